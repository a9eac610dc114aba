// SPDX-License-Identifier: MIT
// The names Windows does not take as typed, told apart from those it does:
// on every system, since the rule is the same text everywhere; a save on
// Windows refuses them before it writes (picturefile.h).
#include "picture/windowsfilenames.h"

#include <QTest>

Q_DECLARE_METATYPE(WindowsNameProblem)

class WindowsFileNamesTest : public QObject {
    Q_OBJECT

private slots:
    void problem_data();
    void problem();
};

void WindowsFileNamesTest::problem_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<WindowsNameProblem>("expected");
    using P = WindowsNameProblem;
    const auto row = [](const char* name, P expected) {
        QTest::newRow(name) << QString::fromUtf8(name) << expected;
    };
    row("kresba.png", P::None);
    row("kresba", P::None);
    row(".png", P::None);
    row("spirála č. 2.svg", P::None);
    // A device's name, whatever the case and the suffix; a longer word is not.
    row("nul.png", P::ReservedName);
    row("CON.svg", P::ReservedName);
    row("aux.png", P::ReservedName);
    row("Prn", P::ReservedName);
    row("nul.tar.png", P::ReservedName);
    row("CON .svg", P::ReservedName);
    row("com1.png", P::ReservedName);
    row("LPT9.svg", P::ReservedName);
    row("com0.png", P::None);
    row("COM10.png", P::None);
    row("nula.png", P::None);
    row("console.svg", P::None);
    row("kresba.nul", P::None);
    // Each character that no name may hold.
    for (const char* name :
         {"a<b.png", "a>b.png", "a:b.png", "a\"b.png", "a|b.png", "a?b.png", "a*b.png", "a\tb.png"})
        row(name, P::ForbiddenCharacter);
    row("kresba.png.", P::TrailingDotOrSpace);
    row("kresba.png ", P::TrailingDotOrSpace);
    row("kresba...", P::TrailingDotOrSpace);
}

void WindowsFileNamesTest::problem() {
    QFETCH(QString, name);
    QFETCH(WindowsNameProblem, expected);
    QCOMPARE(windowsNameProblem(name), expected);
}

QTEST_APPLESS_MAIN(WindowsFileNamesTest)

#include "windowsfilenames_test.moc"
