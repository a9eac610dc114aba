// SPDX-License-Identifier: MIT
// The window under hostile input: huge pastes, long typing, control
// characters, diacritics and emoji, numbers beyond every range, and ticks
// that arrive while a dialog is open. Whatever happens, the ticks go on
// wherever a tick can still change something, at most one dialog is open at
// a time, and the state and the picture are exactly what the rows, worked
// out by hand for the texts in the fields, say.
// Timer2 runs throughout, and the checks that the ticks go on wait for it in
// real time; behind an open dialog its clock is the test's, moved on by a
// known amount; the ticks that only take a curve to its end are run by the
// test itself (windowtestbase.h).
#include <QApplication>
#include <QClipboard>
#include <QDeadlineTimer>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <memory>
#include <optional>

#include "spiral_model.h"
#include "support/dialoganswerer.h"
#include "support/waiting.h"
#include "support/windowtestbase.h"

namespace {

constexpr qsizetype kMebibyte = 1 << 20;
constexpr int kCurveTimeout = 30000;
// Enough ticks to show that the animation goes on.
constexpr int kSomeTicks = 300;
// How long a refused click is watched for a dialog or a close it should not
// have caused: many event loop passes.
constexpr int kRefusalWait = 100;

const QString kOverflowReport = QStringLiteral("Floating point overflow.");

// What OK shows: the yellow axes, or one of the three dialogs.
enum class Shown { Axes, AngleMessage, CoefficientMessage, OverflowReport };

// What one OK on a window that has just become active gives, worked out by
// hand from the two texts: what it shows, and FiLimit and A afterwards. The
// angle's value is stored, then divided by 100 if the text is valid; the
// coefficient's is stored only after a valid angle; an invalid text leaves
// the digits read before the first offending character, and an overflow
// leaves the field it was storing as it was.
struct Commit {
    Shown shown = Shown::Axes;
    double fiLimit = 0;
    double a = 0;

    // Activation set Fi to 0, and OK leaves it there.
    spiral::SpiralState state() const { return {fiLimit, 0.0, a}; }
    // The text of the dialog, none for the axes.
    QString dialog() const {
        switch (shown) {
            case Shown::Axes:
                break;
            case Shown::AngleMessage:
                return kAngleMessage;
            case Shown::CoefficientMessage:
                return kCoefficientMessage;
            case Shown::OverflowReport:
                return kOverflowReport;
        }
        return {};
    }
};

// The recommended input: FiLimit 5000 / 100.
constexpr Commit kRecommended{.shown = Shown::Axes, .fiLimit = 50, .a = 100};

// The picture of one OK on a fresh surface, followed by the ticks that took
// the angle to fiNow; a null image where nothing has been drawn yet.
QImage pictureByModel(const Commit& commit, double fiNow) {
    QImage picture = commit.shown == Shown::Axes ? axesPicture() : QImage();
    if (drawTicksByModel(picture, commit.state(), fiNow)) return picture;
    // No run of ticks reaches fiNow: a picture that matches no window.
    QImage impossible(1, 1, QImage::Format_RGB32);
    impossible.fill(Qt::red);
    return impossible;
}

QString repeated(const QString& piece, qsizetype length) {
    QString text;
    text.reserve(length);
    while (text.size() < length) text += piece;
    text.truncate(length);
    return text;
}

struct HostileRow {
    QString angle;
    QString coefficient;
    bool paste = false;  // through the clipboard; otherwise typed, a key event a character
    Commit expected;
};

// A dialog opened, by the button, over the recommended curve as it grows.
struct DialogRow {
    QString angle;
    QString coefficient;
    const char* button = "";
    QString dialog;
};

}  // namespace

Q_DECLARE_METATYPE(HostileRow)
Q_DECLARE_METATYPE(DialogRow)

class WindowInputTest : public QObject, private WindowTestBase {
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
        return state().FiLimit == commit.fiLimit && state().A == commit.a &&
               picture() == pictureByModel(commit, state().Fi);
    }

    QTimer dialogCounter_;
    int mostDialogsAtOnce_ = 0;
};

void WindowInputTest::init() {
    QVERIFY(showForm());
    mostDialogsAtOnce_ = 0;
    connect(&dialogCounter_, &QTimer::timeout, this,
            [this] { mostDialogsAtOnce_ = std::max(mostDialogsAtOnce_, openMessageBoxes()); });
    dialogCounter_.start(1);
}

void WindowInputTest::cleanup() {
    dialogCounter_.stop();
    dialogCounter_.disconnect();
    QVERIFY(mostDialogsAtOnce_ <= 1);
    form_.reset();
}

void WindowInputTest::hostileInput_data() {
    QTest::addColumn<HostileRow>("row");

    const QString digits = repeated(QStringLiteral("9"), kMebibyte);
    // More digits than any accumulator holds: the angle overflows before it
    // is stored, and the coefficient is never read.
    QTest::newRow("mebibyte of digits as the angle")
        << HostileRow{.angle = digits,
                      .coefficient = "100",
                      .paste = true,
                      .expected = {.shown = Shown::OverflowReport, .fiLimit = 0, .a = 0}};
    QTest::newRow("mebibyte of digits as the coefficient")
        << HostileRow{.angle = "5000",
                      .coefficient = digits,
                      .paste = true,
                      .expected = {.shown = Shown::OverflowReport, .fiLimit = 50, .a = 0}};
    // Valid and 5000 only if no character is lost on the way to the model.
    QTest::newRow("mebibyte of zeros before 5000") << HostileRow{
        .angle = repeated(QStringLiteral("0"), kMebibyte - 4) + QStringLiteral("5000"),
        .coefficient = "100",
        .paste = true,
        .expected = kRecommended};
    // Nothing read before the first letter: 0.
    QTest::newRow("mebibyte of letters")
        << HostileRow{.angle = repeated(QStringLiteral("ab"), kMebibyte),
                      .coefficient = "100",
                      .paste = true,
                      .expected = {.shown = Shown::AngleMessage, .fiLimit = 0, .a = 0}};
    QTest::newRow("mebibyte of emoji and diacritics")
        << HostileRow{.angle = "5000",
                      .coefficient = repeated(QStringLiteral("😀čř"), kMebibyte),
                      .paste = true,
                      .expected = {.shown = Shown::CoefficientMessage, .fiLimit = 50, .a = 0}};
    // The 50 before the tab, undivided.
    QTest::newRow("tab") << HostileRow{
        .angle = QStringLiteral("50\t00"),
        .coefficient = "100",
        .paste = true,
        .expected = {.shown = Shown::AngleMessage, .fiLimit = 50, .a = 0}};
    QTest::newRow("tab after the number")
        << HostileRow{.angle = "5000",
                      .coefficient = QStringLiteral("100\t"),
                      .paste = true,
                      .expected = {.shown = Shown::CoefficientMessage, .fiLimit = 50, .a = 100}};
    QTest::newRow("control characters")
        << HostileRow{.angle = QStringLiteral("5\x01\x02\x1b\x7f"),
                      .coefficient = "100",
                      .paste = true,
                      .expected = {.shown = Shown::AngleMessage, .fiLimit = 5, .a = 0}};
    QTest::newRow("line break") << HostileRow{
        .angle = QStringLiteral("5000\n"),
        .coefficient = "100",
        .paste = true,
        .expected = {.shown = Shown::AngleMessage, .fiLimit = 5000, .a = 0}};
    // Every letter of Czech with a diacritic, one key event each.
    QTest::newRow("diacritics") << HostileRow{
        .angle = QStringLiteral("spirála popisující pootočení zadání ěščřžýáíéůúťďň"),
        .coefficient = "100",
        .expected = {.shown = Shown::AngleMessage, .fiLimit = 0, .a = 0}};
    QTest::newRow("emoji after digits")
        << HostileRow{.angle = QStringLiteral("5000😀"),
                      .coefficient = "100",
                      .expected = {.shown = Shown::AngleMessage, .fiLimit = 5000, .a = 0}};
    // Arabic-Indic digits are not digits of a number.
    QTest::newRow("coefficient in other digits")
        << HostileRow{.angle = "5000",
                      .coefficient = QStringLiteral("١٠٠"),
                      .expected = {.shown = Shown::CoefficientMessage, .fiLimit = 50, .a = 0}};
    // The 10^309 read before the letter is beyond a double.
    const QString beyondDouble =
        QStringLiteral("1") + QString(309, QChar('0')) + QStringLiteral("x");
    QTest::newRow("310 digits and a letter as the angle")
        << HostileRow{.angle = beyondDouble,
                      .coefficient = "100",
                      .expected = {.shown = Shown::OverflowReport, .fiLimit = 0, .a = 0}};
    QTest::newRow("310 digits and a letter as the coefficient")
        << HostileRow{.angle = "5000",
                      .coefficient = beyondDouble,
                      .expected = {.shown = Shown::OverflowReport, .fiLimit = 50, .a = 0}};
    QTest::newRow("coefficient 1e9")
        << HostileRow{.angle = "5000",
                      .coefficient = "1e9",
                      .expected = {.shown = Shown::Axes, .fiLimit = 50, .a = 1e9}};
    QTest::newRow("coefficient 1e15")
        << HostileRow{.angle = "5000",
                      .coefficient = "1e15",
                      .expected = {.shown = Shown::Axes, .fiLimit = 50, .a = 1e15}};
    QTest::newRow("coefficient 1e300")
        << HostileRow{.angle = "5000",
                      .coefficient = "1e300",
                      .expected = {.shown = Shown::Axes, .fiLimit = 50, .a = 1e300}};
    QTest::newRow("coefficient -1e300")
        << HostileRow{.angle = "5000",
                      .coefficient = "-1e300",
                      .expected = {.shown = Shown::Axes, .fiLimit = 50, .a = -1e300}};
    // Never finishes; the segments run from the centre out along their rays,
    // off the surface. The double nearest 1e300, divided by 100 and rounded
    // once, is the double above the one nearest 1e298 (worked out exactly
    // with Python's fractions).
    QTest::newRow("angle 1e300") << HostileRow{
        .angle = "1e300",
        .coefficient = "100",
        .expected = {.shown = Shown::Axes, .fiLimit = 1.0000000000000001e298, .a = 100}};
    QTest::newRow("angle 1e300, coefficient -1e300") << HostileRow{
        .angle = "1e300",
        .coefficient = "-1e300",
        .expected = {.shown = Shown::Axes, .fiLimit = 1.0000000000000001e298, .a = -1e300}};
}

void WindowInputTest::hostileInput() {
    QFETCH(HostileRow, row);
    const Commit& expected = row.expected;
    const QString dialog = expected.dialog();

    DialogAnswerer answerer(DialogAnswerer::pressKey(Qt::Key_Return));
    enter("Edit1", row.angle, row.paste);
    enter("Edit2", row.coefficient, row.paste);
    clickOk();
    if (dialog.isEmpty()) {
        QVERIFY(answerer.seen().isEmpty());
    } else {
        QVERIFY(waitUntil([&] { return !answerer.seen().isEmpty(); }));
        QCOMPARE(answerer.seen().front().text, dialog);
    }
    QVERIFY(waitUntil([] { return !QApplication::activeModalWidget(); }));

    const bool finishes = expected.fiLimit > 0 && expected.fiLimit < 100;
    if (finishes) QVERIFY(tickUntilFinished());
    QVERIFY(ticksGoOn(kSomeTicks, kCurveTimeout));
    QCOMPARE(answerer.seen().size(), dialog.isEmpty() ? 0 : 1);
    QVERIFY(matchesModel(expected));
    if (!finishes && expected.fiLimit > 0) QVERIFY(state().Fi > expected.state().Fi);
}

// A hundred thousand characters, typed a thousand at a time into one field
// or the other, each thousand confirmed with OK and cleared again.
void WindowInputTest::longTyping() {
    // Each piece goes into one field, and OK then gives what is worked out
    // here by hand; every round starts from "Nové zadání" (FiLimit and A 0).
    struct Piece {
        QString text;
        bool intoAngle;
        Commit expected;
    };
    const Piece pieces[] = {
        // A 999-digit number, beyond a double.
        {.text = QStringLiteral("0123456789"),
         .intoAngle = true,
         .expected = {.shown = Shown::OverflowReport, .fiLimit = 0, .a = 0}},
        // The second sign ends the number, with no digit read.
        {.text = QStringLiteral("+-.eE "),
         .intoAngle = false,
         .expected = {.shown = Shown::CoefficientMessage, .fiLimit = 50, .a = 0}},
        {.text = QStringLiteral("áčďéěíňóřšťúůýž"),
         .intoAngle = true,
         .expected = {.shown = Shown::AngleMessage, .fiLimit = 0, .a = 0}},
        {.text = QStringLiteral("😀\u00a0,;"),
         .intoAngle = false,
         .expected = {.shown = Shown::CoefficientMessage, .fiLimit = 50, .a = 0}},
    };
    DialogAnswerer answerer(DialogAnswerer::pressKey(Qt::Key_Escape));
    qsizetype dialogs = 0;
    for (int round = 0; round < 100; ++round) {
        const Piece& piece = pieces[round % 4];
        const QString text = repeated(piece.text, 1000);
        const QString angle = piece.intoAngle ? text : QStringLiteral("5000");
        const QString coefficient = piece.intoAngle ? QStringLiteral("100") : text;
        const Commit& expected = piece.expected;
        enter("Edit1", angle, !piece.intoAngle);
        enter("Edit2", coefficient, piece.intoAngle);
        clickOk();
        if (!expected.dialog().isEmpty()) {
            ++dialogs;
            QVERIFY(waitUntil([&] { return answerer.seen().size() == dialogs; }));
            QCOMPARE(answerer.seen().back().text, expected.dialog());
        }
        QVERIFY(waitUntil([] { return !QApplication::activeModalWidget(); }));
        QCOMPARE(answerer.seen().size(), dialogs);
        QCOMPARE(state().FiLimit, expected.fiLimit);
        QCOMPARE(state().A, expected.a);
        QTest::mouseClick(control("Button3"), Qt::LeftButton);
        QCOMPARE(state().Fi, 0.1);
    }
    QVERIFY(ticksGoOn(kSomeTicks, kCurveTimeout));
}

void WindowInputTest::tickDuringDialog_data() {
    QTest::addColumn<DialogRow>("row");
    // Each opens its dialog while the recommended curve grows and leaves the
    // state as it was, so the model's picture is that of the first OK.
    QTest::newRow("information") << DialogRow{
        .angle = "5000", .coefficient = "100x", .button = "Button1", .dialog = kCoefficientMessage};
    QTest::newRow("error report") << DialogRow{
        .angle = "1e400", .coefficient = "100", .button = "Button1", .dialog = kOverflowReport};
    QTest::newRow("confirmation") << DialogRow{.angle = "5000",
                                               .coefficient = "100",
                                               .button = "Button2",
                                               .dialog = QStringLiteral("Opravdu chcete skončit?")};
}

void WindowInputTest::tickDuringDialog() {
    QFETCH(DialogRow, row);
    const Commit expected = kRecommended;
    stopTimer();
    QVERIFY(commit("5000", "100"));

    // Thirty ticks arrive while the dialog is open: Timer2's clock moves on
    // by 30 ms, and its frames run in the window's loop behind the dialog.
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
    enter("Edit1", row.angle, false);
    enter("Edit2", row.coefficient, false);
    QTest::mouseClick(control(row.button), Qt::LeftButton);
    QVERIFY(waitUntil([&] { return !answerer.seen().isEmpty(); }));
    QVERIFY(waitUntil([] { return !QApplication::activeModalWidget(); }));
    QCOMPARE(answerer.seen().size(), 1);
    QCOMPARE(answerer.seen().front().text, row.dialog);
    QCOMPARE(ticks.count(), 30);
    QVERIFY(consistentWhileOpen);
    QVERIFY(form_->isVisible());

    QVERIFY(tickUntilFinished());
    QVERIFY(matchesModel(expected));
}

void WindowInputTest::quitBlockedByMessage_data() {
    QTest::addColumn<bool>("byMouse");
    QTest::newRow("Konec clicked") << true;
    QTest::newRow("Space on the focused Konec") << false;
}

// While the information message is open, the window takes no input: Konec
// does nothing, and only Yes in the confirmation that Konec opens afterwards
// ends the program.
void WindowInputTest::quitBlockedByMessage() {
    QFETCH(bool, byMouse);
    bool refusedInTime = true;
    {
        std::optional<QDeadlineTimer> watched;
        // Called on every poll of the box's own loop until it returns true:
        // the answer runs no loop of its own, which in a browser would keep
        // the box's loop from ever returning once the box has closed.
        DialogAnswerer answerer([&](QMessageBox& box) {
            if (!watched) {
                // Through the window, as the window system delivers input.
                QWidget* konec = control("Button2");
                if (byMouse) {
                    QTest::mouseClick(form_->windowHandle(), Qt::LeftButton, {},
                                      konec->mapTo(form_.get(), konec->rect().center()));
                } else {
                    QTest::keyClick(form_->windowHandle(), Qt::Key_Space);
                }
                // The window system's input is delivered at once; a
                // confirmation or a close posted on the way would come
                // within a few events.
                watched = QDeadlineTimer(kRefusalWait);
            }
            if (openMessageBoxes() > 1 || !form_->isVisible()) refusedInTime = false;
            if (refusedInTime && !watched->hasExpired()) return false;
            QTest::keyClick(&box, Qt::Key_Return);
            return true;
        });
        control("Button2")->setFocus();
        form_->Button1Click();  // empty fields: the message about fi
        QVERIFY(answerer.waitForAnswers(1));
        QCOMPARE(answerer.seen().size(), 1);
        QCOMPARE(answerer.seen().front().text, kAngleMessage);
    }
    QVERIFY(refusedInTime);
    QVERIFY(form_->isVisible());

    DialogAnswerer yes(DialogAnswerer::clickButton(QStringLiteral("&Yes")));
    QTest::mouseClick(control("Button2"), Qt::LeftButton);
    QVERIFY(yes.waitForAnswers(1));
    QCOMPARE(yes.seen().size(), 1);
    QVERIFY(!form_->isVisible());
}

WINDOW_TEST_MAIN(WindowInputTest)

#include "window_input_test.moc"
