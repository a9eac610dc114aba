// SPDX-License-Identifier: MIT
// The window under hostile input: huge pastes, long typing, control
// characters, diacritics and emoji, numbers beyond every range, and ticks
// that arrive while a dialog is open. Whatever happens, the ticks go on
// wherever a tick can still change something, at most one dialog is open at
// a time, and the state and the picture are
// exactly what the spiral model gives for the texts in the fields.
// Timer2 runs throughout, and the checks that the ticks go on wait for it in
// real time; behind an open dialog its clock is the test's, moved on by a
// known amount; the ticks that only take a curve to its end are run by the
// test itself (windowtestbase.h).
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <memory>
#include <optional>

#include "dialoganswerer.h"
#include "spiral_model.h"
#include "waiting.h"
#include "windowtestbase.h"

namespace {

constexpr qsizetype kMebibyte = 1 << 20;
constexpr int kCurveTimeout = 30000;
// Enough ticks to show that the animation goes on.
constexpr int kSomeTicks = 300;
// How long a refused click is watched for a dialog or a close it should not
// have caused: many event loop passes.
constexpr int kRefusalWait = 100;

const QString kOverflowReport = QStringLiteral("Floating point overflow.");

// What OK does to the state, by the model alone: the state afterwards, the
// text of the dialog it opens (none when the inputs are valid), and whether it
// draws the axes.
struct Commit {
    spiral::SpiralState state;
    QString dialog;
    bool axes = false;
};

Commit commitByModel(spiral::SpiralState state, const QString& angle, const QString& coefficient) {
    Commit commit{state, {}, false};
    const QByteArray angleBytes = angle.toUtf8();
    const QByteArray coefficientBytes = coefficient.toUtf8();
    try {
        switch (spiral::CommitInputs(
            commit.state, {angleBytes.constData(), static_cast<std::size_t>(angleBytes.size())},
            {coefficientBytes.constData(), static_cast<std::size_t>(coefficientBytes.size())})) {
            case spiral::CommitOutcome::Ok:
                commit.axes = true;
                break;
            case spiral::CommitOutcome::AngleInvalid:
                commit.dialog = kAngleMessage;
                break;
            case spiral::CommitOutcome::CoefficientInvalid:
                commit.dialog = kCoefficientMessage;
                break;
        }
    } catch (const spiral::FloatingPointOverflow&) {
        commit.dialog = kOverflowReport;
    }
    return commit;
}

// The picture of one OK on a fresh surface, followed by the ticks that took
// the angle to fiNow; a null image where nothing has been drawn yet.
QImage pictureByModel(const Commit& commit, double fiNow) {
    QImage picture = commit.axes ? axesPicture() : QImage();
    if (drawTicksByModel(picture, commit.state, fiNow)) return picture;
    // No run of ticks reaches fiNow: a picture that matches no window.
    QImage impossible(1, 1, QImage::Format_RGB32);
    impossible.fill(Qt::red);
    return impossible;
}

int openMessageBoxes() {
    int open = 0;
    for (QWidget* widget : QApplication::topLevelWidgets())
        open += qobject_cast<QMessageBox*>(widget) && widget->isVisible();
    return open;
}

QString repeated(const QString& piece, qsizetype length) {
    QString text;
    text.reserve(length);
    while (text.size() < length) text += piece;
    text.truncate(length);
    return text;
}

}  // namespace

class WindowHostileTest : public QObject, private WindowTestBase {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void hostileInput_data();
    void hostileInput();
    void longTyping();
    void tickDuringDialog_data();
    void tickDuringDialog();
    void quitBlockedByMessage_data();
    void quitBlockedByMessage();

private:
    void enter(const char* editName, const QString& text, bool paste) {
        auto* edit = control<QLineEdit>(editName);
        edit->setFocus();
        edit->selectAll();
        if (paste) {
            QApplication::clipboard()->setText(text);
            QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        } else {
            type(editName, text);
        }
        QVERIFY2(edit->text() == text, "the field holds exactly what was entered");
    }
    // True when the state and the picture are what the model gives for commit.
    bool matchesModel(const Commit& commit) const {
        return state().FiLimit == commit.state.FiLimit && state().A == commit.state.A &&
               picture() == pictureByModel(commit, state().Fi);
    }

    QTimer dialogCounter_;
    int mostDialogsAtOnce_ = 0;
};

void WindowHostileTest::init() {
    QVERIFY(showForm());
    mostDialogsAtOnce_ = 0;
    connect(&dialogCounter_, &QTimer::timeout, this,
            [this] { mostDialogsAtOnce_ = std::max(mostDialogsAtOnce_, openMessageBoxes()); });
    dialogCounter_.start(1);
}

void WindowHostileTest::cleanup() {
    dialogCounter_.stop();
    dialogCounter_.disconnect();
    QVERIFY(mostDialogsAtOnce_ <= 1);
    form_.reset();
}

void WindowHostileTest::hostileInput_data() {
    QTest::addColumn<QString>("angle");
    QTest::addColumn<QString>("coefficient");
    QTest::addColumn<bool>("paste");

    const QString digits = repeated(QStringLiteral("9"), kMebibyte);
    QTest::newRow("mebibyte of digits as the angle") << digits << "100" << true;
    QTest::newRow("mebibyte of digits as the coefficient") << "5000" << digits << true;
    // Valid and 5000 only if no character is lost on the way to the model.
    QTest::newRow("mebibyte of zeros before 5000")
        << repeated(QStringLiteral("0"), kMebibyte - 4) + QStringLiteral("5000") << "100" << true;
    QTest::newRow("mebibyte of letters")
        << repeated(QStringLiteral("ab"), kMebibyte) << "100" << true;
    QTest::newRow("mebibyte of emoji and diacritics")
        << "5000" << repeated(QStringLiteral("😀čř"), kMebibyte) << true;
    QTest::newRow("tab") << QStringLiteral("50\t00") << "100" << true;
    QTest::newRow("tab after the number") << "5000" << QStringLiteral("100\t") << true;
    QTest::newRow("control characters") << QStringLiteral("5\x01\x02\x1b\x7f") << "100" << true;
    QTest::newRow("line break") << QStringLiteral("5000\n") << "100" << true;
    // Every letter of Czech with a diacritic, one key event each.
    QTest::newRow("diacritics") << QStringLiteral(
                                       "spirála popisující pootočení zadání ěščřžýáíéůúťďň")
                                << "100" << false;
    QTest::newRow("emoji after digits") << QStringLiteral("5000😀") << "100" << false;
    QTest::newRow("coefficient in other digits") << "5000" << QStringLiteral("١٠٠") << false;
    const QString beyondDouble =
        QStringLiteral("1") + QString(309, QChar('0')) + QStringLiteral("x");
    QTest::newRow("310 digits and a letter as the angle") << beyondDouble << "100" << false;
    QTest::newRow("310 digits and a letter as the coefficient") << "5000" << beyondDouble << false;
    QTest::newRow("coefficient 1e9") << "5000"
                                     << "1e9" << false;
    QTest::newRow("coefficient 1e15") << "5000"
                                      << "1e15" << false;
    QTest::newRow("coefficient 1e300") << "5000"
                                       << "1e300" << false;
    QTest::newRow("coefficient -1e300") << "5000"
                                        << "-1e300" << false;
    // Never finishes; the segments run from the centre out along their rays,
    // off the surface.
    QTest::newRow("angle 1e300") << "1e300"
                                 << "100" << false;
    QTest::newRow("angle 1e300, coefficient -1e300") << "1e300"
                                                     << "-1e300" << false;
}

void WindowHostileTest::hostileInput() {
    QFETCH(QString, angle);
    QFETCH(QString, coefficient);
    QFETCH(bool, paste);
    const Commit expected = commitByModel(state(), angle, coefficient);

    DialogAnswerer answerer(DialogAnswerer::pressKey(Qt::Key_Return));
    enter("Edit1", angle, paste);
    enter("Edit2", coefficient, paste);
    clickOk();
    if (expected.dialog.isEmpty()) {
        QVERIFY(answerer.seen().isEmpty());
    } else {
        QVERIFY(waitUntil([&] { return !answerer.seen().isEmpty(); }));
        QCOMPARE(answerer.seen().front().text, expected.dialog);
    }
    QVERIFY(waitUntil([] { return !QApplication::activeModalWidget(); }));

    const bool finishes = expected.state.FiLimit > 0 && expected.state.FiLimit < 100;
    if (finishes) QVERIFY(tickUntilFinished());
    QVERIFY(ticksGoOn(kSomeTicks, kCurveTimeout));
    QCOMPARE(answerer.seen().size(), expected.dialog.isEmpty() ? 0 : 1);
    QVERIFY(matchesModel(expected));
    if (!finishes && expected.state.FiLimit > 0) QVERIFY(state().Fi > expected.state.Fi);
}

// A hundred thousand characters, typed a thousand at a time into one field
// or the other, each thousand confirmed with OK and cleared again.
void WindowHostileTest::longTyping() {
    const QString pieces[] = {QStringLiteral("0123456789"), QStringLiteral("+-.eE "),
                              QStringLiteral("áčďéěíňóřšťúůýž"), QStringLiteral("😀\u00a0,;")};
    DialogAnswerer answerer(DialogAnswerer::pressKey(Qt::Key_Escape));
    qsizetype dialogs = 0;
    for (int round = 0; round < 100; ++round) {
        const QString text = repeated(pieces[round % 4], 1000);
        const bool angleField = round % 2 == 0;
        const QString angle = angleField ? text : QStringLiteral("5000");
        const QString coefficient = angleField ? QStringLiteral("100") : text;
        const Commit expected = commitByModel(state(), angle, coefficient);
        enter("Edit1", angle, !angleField);
        enter("Edit2", coefficient, angleField);
        clickOk();
        if (!expected.dialog.isEmpty()) {
            ++dialogs;
            QVERIFY(waitUntil([&] { return answerer.seen().size() == dialogs; }));
            QCOMPARE(answerer.seen().back().text, expected.dialog);
        }
        QVERIFY(waitUntil([] { return !QApplication::activeModalWidget(); }));
        QCOMPARE(answerer.seen().size(), dialogs);
        QCOMPARE(state().FiLimit, expected.state.FiLimit);
        QCOMPARE(state().A, expected.state.A);
        QTest::mouseClick(control("Button3"), Qt::LeftButton);
        QCOMPARE(state().Fi, 0.1);
    }
    QVERIFY(ticksGoOn(kSomeTicks, kCurveTimeout));
}

void WindowHostileTest::tickDuringDialog_data() {
    QTest::addColumn<QString>("angle");
    QTest::addColumn<QString>("coefficient");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("dialog");
    // Each opens its dialog while the recommended curve grows and leaves the
    // state as it was, so the model's picture is that of the first OK.
    QTest::newRow("information") << "5000"
                                 << "100x"
                                 << "Button1" << kCoefficientMessage;
    QTest::newRow("error report") << "1e400"
                                  << "100"
                                  << "Button1" << kOverflowReport;
    QTest::newRow("confirmation") << "5000"
                                  << "100"
                                  << "Button2" << QStringLiteral("Opravdu chcete skončit?");
}

void WindowHostileTest::tickDuringDialog() {
    QFETCH(QString, angle);
    QFETCH(QString, coefficient);
    QFETCH(QString, button);
    QFETCH(QString, dialog);
    const Commit expected = commitByModel(state(), QStringLiteral("5000"), QStringLiteral("100"));
    stopTimer();
    QVERIFY(commit("5000", "100"));

    // Thirty ticks arrive while the dialog is open: Timer2's clock moves on
    // by 30 ms, and its frames run in the dialog's event loop.
    QSignalSpy ticks(control<AnimationTimer>("Timer2"), &AnimationTimer::timeout);
    bool clockMoved = false;
    bool consistentWhileOpen = false;
    DialogAnswerer answerer([&](QMessageBox& box) {
        if (!clockMoved) moveClock(std::chrono::milliseconds(30));
        clockMoved = true;
        if (ticks.count() < 30) return false;
        consistentWhileOpen = matchesModel(expected);
        QTest::keyClick(&box, Qt::Key_Escape);
        return true;
    });
    enter("Edit1", angle, false);
    enter("Edit2", coefficient, false);
    QTest::mouseClick(control(button.toLatin1().constData()), Qt::LeftButton);
    QVERIFY(waitUntil([&] { return !answerer.seen().isEmpty(); }));
    QVERIFY(waitUntil([] { return !QApplication::activeModalWidget(); }));
    QCOMPARE(answerer.seen().size(), 1);
    QCOMPARE(answerer.seen().front().text, dialog);
    QCOMPARE(ticks.count(), 30);
    QVERIFY(consistentWhileOpen);
    QVERIFY(form_->isVisible());

    QVERIFY(tickUntilFinished());
    QVERIFY(matchesModel(expected));
}

void WindowHostileTest::quitBlockedByMessage_data() {
    QTest::addColumn<bool>("byMouse");
    QTest::newRow("Konec clicked") << true;
    QTest::newRow("Space on the focused Konec") << false;
}

// While the information message is open, the window takes no input: Konec
// does nothing, and only Yes in the confirmation that Konec opens afterwards
// ends the program.
void WindowHostileTest::quitBlockedByMessage() {
    QFETCH(bool, byMouse);
    bool refusedInTime = false;
    DialogAnswerer answerer([&](QMessageBox& box) {
        // Through the window, as the window system delivers input.
        QWidget* konec = control("Button2");
        if (byMouse) {
            QTest::mouseClick(form_->windowHandle(), Qt::LeftButton, {},
                              konec->mapTo(form_.get(), konec->rect().center()));
        } else {
            QTest::keyClick(form_->windowHandle(), Qt::Key_Space);
        }
        // The window system's input is delivered at once; a confirmation
        // or a close posted on the way would come within a few events.
        refusedInTime =
            !waitUntil([&] { return openMessageBoxes() > 1 || !form_->isVisible(); }, kRefusalWait);
        QTest::keyClick(&box, Qt::Key_Return);
        return true;
    });
    control("Button2")->setFocus();
    form_->Button1Click();  // empty fields: the message about fi
    QVERIFY(waitUntil([] { return !QApplication::activeModalWidget(); }));
    QCOMPARE(answerer.seen().size(), 1);
    QCOMPARE(answerer.seen().front().text, kAngleMessage);
    QVERIFY(refusedInTime);
    QVERIFY(form_->isVisible());

    DialogAnswerer yes(DialogAnswerer::clickButton(QStringLiteral("&Yes")));
    QTest::mouseClick(control("Button2"), Qt::LeftButton);
    QCOMPARE(yes.seen().size(), 1);
    QVERIFY(!form_->isVisible());
}

WINDOW_TEST_MAIN(WindowHostileTest)

#include "window_hostile_test.moc"
