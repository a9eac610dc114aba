// SPDX-License-Identifier: MIT
// The settings made before the application exists: the X connection sends
// pixels without shared memory unless the user's environment says otherwise,
// and the windows name the program's desktop entry.
#include "startup.h"

#include <QGuiApplication>
#include <QTest>
#include <optional>

Q_DECLARE_METATYPE(std::optional<QByteArray>)

class DisplayTest : public QObject {
    Q_OBJECT

private slots:
    void sharedMemory_data();
    void sharedMemory();
};

void DisplayTest::sharedMemory_data() {
    QTest::addColumn<std::optional<QByteArray>>("before");  // none: unset
    QTest::addColumn<QByteArray>("after");
    QTest::newRow("unset") << std::optional<QByteArray>() << QByteArray("1");
    // The user's value stands, whatever it is.
    QTest::newRow("user's 0") << std::optional<QByteArray>("0") << QByteArray("0");
    // A value other than the program's own "1": kept, not normalised to it.
    QTest::newRow("user's yes") << std::optional<QByteArray>("yes") << QByteArray("yes");
    QTest::newRow("user's empty") << std::optional<QByteArray>("") << QByteArray("");
}

void DisplayTest::sharedMemory() {
    QFETCH(std::optional<QByteArray>, before);
    QFETCH(QByteArray, after);
    if (before) {
        qputenv("QT_XCB_NO_MITSHM", *before);
    } else {
        qunsetenv("QT_XCB_NO_MITSHM");
    }
    prepareDisplay();
    QVERIFY(qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM"));
    QCOMPARE(qgetenv("QT_XCB_NO_MITSHM"), after);
    QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral(SPIRALA_APP_ID));
}

int main(int argc, char* argv[]) {
    // No application, unlike WINDOW_TEST_MAIN: the settings are made before one exists.
    DisplayTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "display_test.moc"
