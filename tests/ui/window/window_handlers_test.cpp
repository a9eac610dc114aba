// SPDX-License-Identifier: MIT
// The running window, driven by real key and mouse events: input and its
// messages, the animation and its picture, new input, quitting and errors.
// One recommended curve grows through Timer2's own frames, on a clock that
// the test moves; elsewhere the test stops that clock and runs the ticks
// itself (windowtestbase.h). That the curve grows behind every message box is
// window_input_test.cpp's; behind the menu and the file dialog,
// pictureactions_test.cpp's.
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>
#include <memory>
#include <stdexcept>
#include <utility>

#include "support/dialoganswerer.h"
#include "support/waiting.h"
#include "support/windowtestbase.h"

namespace {

// This test program is "WINDOW.handlers-tests"; the dialogs' caption is the
// name up to its first '.', in lower case after the first letter.
const QString kTitle = QStringLiteral("Window");

// Points of the recommended curve (a = 100) after a number of ticks from
// fi = 0, worked out by hand: r = 100 sqrt(3.141592 fi / 180), the point
// (280 + trunc(r cos fi), 288 - trunc(r sin fi)).
struct CurvePoint {
    int ticks;
    QPoint at;
};
constexpr CurvePoint kCurvePoints[] = {
    {10, {284, 288}},    // fi 0.1: r 4.178, dx 4.157, dy 0.417
    {157, {280, 272}},   // fi 1.57: r 16.553, dx 0.013, dy 16.553: up
    {314, {257, 288}},   // fi 3.14: r 23.410, dx -23.410, dy 0.037
    {471, {280, 316}},   // fi 4.71: r 28.671, dx -0.068, dy -28.671: down
    {1000, {245, 310}},  // fi 10: r 41.777, cos -0.8391, sin -0.5440
    {2500, {345, 296}},  // fi 25: r 66.055, cos 0.9912, sin -0.1324
    {4000, {225, 226}},  // fi 40: r 83.554, cos -0.6669, sin 0.7451
    {5001, {370, 311}},  // fi 50.01, the end: r 93.426, cos 0.9675, sin -0.2527
};
// Where the curve passes after 30 ticks: fi 0.3, r 7.236, dx 6.913, dy 2.138.
constexpr QPoint kAfter30Ticks(286, 286);
constexpr QPoint kEnd(370, 311);

// Fi after a number of ticks from 0. Each tick adds the double nearest 0.01
// and rounds the sum to the nearest double, so Fi drifts off the decimal
// multiples of 0.01. Worked out once with Python's fractions on the exact
// binary values, each exact sum rounded once by converting it to a float.
constexpr double kFiAfter10Ticks = 0.09999999999999999;
constexpr double kFiAfter30Ticks = 0.3000000000000001;
constexpr double kFiAtTheEnd = 50.00999999999862;  // after the 5001 ticks of the recommended curve

// A double as the shortest text that reads back as exactly it: QCOMPARE lets
// two doubles differ by a part in 10^12, and these differ in the last bits.
QString exactly(double value) {
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

// An invalid text in a field: the message OK opens, the key that closes
// it, and FiLimit and A afterwards.
struct InvalidInputRow {
    QString angle{};
    QString coefficient{};
    QString message{};
    Qt::Key dismissKey = Qt::Key_Return;
    double fiLimit = 0;
    double a = 0;
};

struct OverflowRow {
    QString angle{};
    QString coefficient{};
    double fiLimit = 0;
};

// What escapes a handler, and the error report's text.
struct ErrorTextRow {
    bool standard = true;  // a std::exception, or anything else
    QString what{};
    QString shown{};
};

struct QuitRow {
    bool byWindowClose = false;  // close box, system menu, Alt+F4; otherwise Konec
    DialogAnswerer::Answer answer{};
    bool closes = false;
};

// How a request to close reaches the window.
enum class CloseRequest {
    Konec,        // a click on Konec
    KonecByKey,   // Space on the focused Konec, through the window
    WindowClose,  // the window system's request: the close box, Alt+F4
};

struct CloseWhileOpenRow {
    const char* angle = "";  // what OK is pressed with; none: the quit question opens the dialog
    CloseRequest opener = CloseRequest::Konec;
    QString dialog;            // the one dialog that must show
    CloseRequest further = CloseRequest::WindowClose;  // while it is open
    DialogAnswerer::Answer answer{};
    bool closes = false;
};

struct KeyRow {
    const char* widget = "";
    Qt::Key key = Qt::Key_unknown;
    int repeats = 0;  // auto-repeated presses while held
    bool pressesOk = false;
};

}  // namespace

Q_DECLARE_METATYPE(InvalidInputRow)
Q_DECLARE_METATYPE(OverflowRow)
Q_DECLARE_METATYPE(ErrorTextRow)
Q_DECLARE_METATYPE(QuitRow)
Q_DECLARE_METATYPE(CloseWhileOpenRow)
Q_DECLARE_METATYPE(KeyRow)

class WindowHandlersTest : public QObject, private WindowTestBase {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void recommendedCurve();
    void invalidInput_data();
    void invalidInput();
    void correctedCoefficientGrowsOverWhatIsLeft();
    void newInput_data();
    void newInput();
    void secondOkAfterFinish();
    void overflow_data();
    void overflow();
    void oneErrorReportAtATime();
    void errorReportText_data();
    void errorReportText();
    void quitConfirmation_data();
    void quitConfirmation();
    void closeRequestWhileDialogOpen_data();
    void closeRequestWhileDialogOpen();
    void keys_data();
    void keys();
    void activatesOnce();
};

void WindowHandlersTest::init() { QVERIFY(showForm()); }

void WindowHandlersTest::cleanup() { form_.reset(); }

void WindowHandlersTest::recommendedCurve() {
    QCOMPARE(QApplication::focusWidget(), control("Edit1"));
    QVERIFY(image()->isVisible());
    QVERIFY(!image()->hasBitmap());  // nothing drawn before the first input

    stopTimer();
    QVERIFY(commit("5000", "100"));
    QCOMPARE(state().FiLimit, 50.0);
    QCOMPARE(state().A, 100.0);
    QVERIFY(image()->isVisible());
    QCOMPARE(picture(), axesPicture());  // the axes alone, before the first tick

    // Six seconds of Timer2's clock: its frames deliver the 5001 ticks of
    // the curve, and it rests once the curve has finished.
    const auto* timer = control<AnimationTimer>("Timer2");
    QSignalSpy ticks(timer, &AnimationTimer::timeout);
    moveClock(std::chrono::seconds(6));
    QVERIFY(waitUntil([timer] { return !timer->isActive(); }));
    QCOMPARE(ticks.count(), 5001);
    QCOMPARE(exactly(state().Fi), exactly(kFiAtTheEnd));
    const QImage drawn = picture();
    QCOMPARE(drawn.pixel(kCentre), kBlack);  // the curve starts at the centre
    for (const CurvePoint& point : kCurvePoints)
        QVERIFY2(drawn.pixel(point.at) == kBlack, qPrintable(QString::number(point.ticks)));
    // Counter-clockwise on the screen: a quarter turn goes up, three go down;
    // clockwise, each would be mirrored across the horizontal axis.
    for (const QPoint mirrored : {QPoint(280, 304), QPoint(280, 260)})
        QVERIFY(drawn.pixel(mirrored) != kBlack);
    // Width 2: each segment's start is painted with its neighbours up and left.
    const QPoint start = kCurvePoints[5].at;
    for (const QPoint corner : {QPoint(0, 0), QPoint(-1, 0), QPoint(0, -1), QPoint(-1, -1)})
        QCOMPARE(drawn.pixel(start + corner), kBlack);

    // The finished picture stands still, and nothing wakes for it: more
    // time passes, and no tick comes.
    moveClock(std::chrono::seconds(1));
    QCoreApplication::processEvents();
    QVERIFY(!timer->isActive());
    QCOMPARE(ticks.count(), 5001);
    QCOMPARE(picture(), drawn);
    QCOMPARE(exactly(state().Fi), exactly(kFiAtTheEnd));
}

void WindowHandlersTest::invalidInput_data() {
    QTest::addColumn<InvalidInputRow>("row");
    QTest::newRow("letters") << InvalidInputRow{.angle = "abc",
                                                .coefficient = "100",
                                                .message = kAngleMessage,
                                                .dismissKey = Qt::Key_Return,
                                                .fiLimit = 0,
                                                .a = 0};
    QTest::newRow("empty") << InvalidInputRow{.angle = "",
                                              .coefficient = "",
                                              .message = kAngleMessage,
                                              .dismissKey = Qt::Key_Escape,
                                              .fiLimit = 0,
                                              .a = 0};
    // The partial angle stays undivided, and the animation runs on it.
    QTest::newRow("angle 50x") << InvalidInputRow{.angle = "50x",
                                                  .coefficient = "100",
                                                  .message = kAngleMessage,
                                                  .dismissKey = Qt::Key_Escape,
                                                  .fiLimit = 50,
                                                  .a = 0};
    QTest::newRow("trailing space") << InvalidInputRow{.angle = "5000 ",
                                                       .coefficient = "100",
                                                       .message = kAngleMessage,
                                                       .dismissKey = Qt::Key_Return,
                                                       .fiLimit = 5000,
                                                       .a = 0};
    QTest::newRow("coefficient x") << InvalidInputRow{.angle = "5000",
                                                      .coefficient = "x",
                                                      .message = kCoefficientMessage,
                                                      .dismissKey = Qt::Key_Return,
                                                      .fiLimit = 50,
                                                      .a = 0};
    QTest::newRow("decimal comma") << InvalidInputRow{.angle = "5000",
                                                      .coefficient = "2,5",
                                                      .message = kCoefficientMessage,
                                                      .dismissKey = Qt::Key_Escape,
                                                      .fiLimit = 50,
                                                      .a = 2};
}

void WindowHandlersTest::invalidInput() {
    QFETCH(InvalidInputRow, row);
    stopTimer();

    DialogAnswerer answerer(DialogAnswerer::pressKey(row.dismissKey));
    QVERIFY(commit(row.angle, row.coefficient));
    QVERIFY(answerer.waitForAnswers(1));
    QCOMPARE(answerer.seen().size(), 1);
    const SeenDialog& dialog = answerer.seen().front();
    QCOMPARE(dialog.title, kTitle);
    QCOMPARE(dialog.text, row.message);
    QCOMPARE(dialog.icon, QMessageBox::NoIcon);
    QCOMPARE(dialog.buttons, QStringList{"OK"});
    QCOMPARE(dialog.defaultButton, QStringLiteral("OK"));
    QCOMPARE(dialog.escapeButton, QStringLiteral("OK"));
    QVERIFY(dialog.modal);
    QVERIFY(!QApplication::activeModalWidget());

    QCOMPARE(state().FiLimit, row.fiLimit);
    QCOMPARE(state().A, row.a);
    QVERIFY(image()->isVisible());
    tick(10);
    if (row.fiLimit > 0) {
        // The ticks advanced on the stored values.
        QCOMPARE(exactly(state().Fi), exactly(kFiAfter10Ticks));
        QVERIFY(image()->hasBitmap());
        QCOMPARE(picture().pixel(280, 10), kWhite);  // no axes
        QCOMPARE(picture().pixel(551, 288), kWhite);
        if (row.a == 0) QVERIFY(picture() == blankPicture());
    } else {
        QCOMPARE(state().Fi, 0.0);
        QVERIFY(!image()->hasBitmap());
    }
}

void WindowHandlersTest::correctedCoefficientGrowsOverWhatIsLeft() {
    stopTimer();
    DialogAnswerer answerer(DialogAnswerer::pressKey(Qt::Key_Return));
    QVERIFY(commit("5000", "x"));
    QVERIFY(answerer.waitForAnswers(1));
    QCOMPARE(answerer.seen().size(), 1);
    tick(51);
    QVERIFY(state().Fi > 0.5);
    const double reached = state().Fi;

    QVERIFY(type("Edit2", "100"));
    clickOk();
    QCOMPARE(answerer.seen().size(), 1);
    QCOMPARE(picture().pixel(280, 10), kYellow);
    QVERIFY(tickUntilFinished());
    const QImage drawn = picture();
    QCOMPARE(drawn.pixel(kAfter30Ticks), kWhite);  // passed over with a = 0
    // The curve resumes at its own point, not at the centre, where the ticks
    // with a = 0 left their segments.
    QCOMPARE(drawn.pixel(kCentre), kYellow);
    QVERIFY(kFiAfter30Ticks < reached);
    QCOMPARE(drawn.pixel(kEnd), kBlack);
}

void WindowHandlersTest::newInput_data() {
    QTest::addColumn<bool>("afterCurve");
    QTest::newRow("before any OK") << false;
    QTest::newRow("after a curve") << true;
}

void WindowHandlersTest::newInput() {
    QFETCH(bool, afterCurve);
    stopTimer();
    if (afterCurve) QVERIFY(drawRecommendedCurve());

    QTest::mouseClick(control("Button3"), Qt::LeftButton);
    QVERIFY(control<QLineEdit>("Edit1")->text().isEmpty());
    QVERIFY(control<QLineEdit>("Edit2")->text().isEmpty());
    QCOMPARE(QApplication::focusWidget(), control("Edit1"));
    QCOMPARE(state().FiLimit, 0.0);
    QCOMPARE(state().A, 0.0);
    QCOMPARE(state().Fi, 0.1);
    QVERIFY(image()->isHidden());
    QVERIFY(image()->hasBitmap());
    QVERIFY(picture() == blankPicture());
    tick(10);
    QCOMPARE(state().Fi, 0.1);  // stopped

    QVERIFY(drawRecommendedCurve());
    QVERIFY(image()->isVisible());
    QCOMPARE(exactly(state().Fi), exactly(kFiAtTheEnd));
    const QImage drawn = picture();
    // From 0.1 the curve starts about 4 px out, where 10 ticks from 0 reach,
    // and never touches the centre; 4991 ticks bring it to the same end.
    QCOMPARE(drawn.pixel(kCurvePoints[0].at), kBlack);
    QCOMPARE(drawn.pixel(kCentre), kYellow);
    QCOMPARE(drawn.pixel(kEnd), kBlack);
}

void WindowHandlersTest::secondOkAfterFinish() {
    stopTimer();
    QVERIFY(drawRecommendedCurve());
    const double fi = state().Fi;
    const QImage expected = withAxesOver(picture());
    QVERIFY(expected != picture());  // the curve crosses the axes

    clickOk();
    QCOMPARE(picture(), expected);
    tick(20);
    QCOMPARE(picture(), expected);  // an unchanged limit draws nothing more
    QCOMPARE(state().Fi, fi);
}

void WindowHandlersTest::overflow_data() {
    QTest::addColumn<OverflowRow>("row");
    // FiLimit keeps its earlier value.
    QTest::newRow("angle") << OverflowRow{.angle = "1e400", .coefficient = "100", .fiLimit = 50};
    // The angle is stored before the coefficient overflows; A keeps its value.
    QTest::newRow("coefficient") << OverflowRow{
        .angle = "6000", .coefficient = "1e400", .fiLimit = 60};
}

void WindowHandlersTest::overflow() {
    QFETCH(OverflowRow, row);
    stopTimer();
    // A small curve that crosses the axes near the centre: axes drawn again
    // would show on it.
    QVERIFY(commit("5000", "7"));
    QVERIFY(tickUntilFinished());
    const QImage drawn = picture();

    DialogAnswerer answerer(DialogAnswerer::pressKey(Qt::Key_Return));
    QVERIFY(commit(row.angle, row.coefficient));
    QVERIFY(answerer.waitForAnswers(1));
    QCOMPARE(answerer.seen().size(), 1);
    const SeenDialog& report = answerer.seen().front();
    QCOMPARE(report.title, kTitle);
    QCOMPARE(report.text, QStringLiteral("Floating point overflow."));
    QCOMPARE(report.icon, QMessageBox::Critical);
    QCOMPARE(report.buttons, QStringList{"OK"});
    QCOMPARE(state().FiLimit, row.fiLimit);
    QCOMPARE(state().A, 7.0);
    QCOMPARE(picture(), drawn);
    QVERIFY(form_->isVisible());
}

void WindowHandlersTest::oneErrorReportAtATime() {
    stopTimer();  // no tick draws meanwhile: an empty surface means no axes
    QVERIFY(type("Edit1", "1e400"));
    // An OK whose coefficient overflows stores its angle first: the new
    // FiLimit, with A still 0 and no axes, shows that its error was raised.
    int raisedMeanwhile = 0;
    const auto raiseError = [&](const char* angle, double fiLimit) {
        control<QLineEdit>("Edit1")->setText(QString::fromLatin1(angle));
        control<QLineEdit>("Edit2")->setText(QStringLiteral("1e400"));
        form_->Button1Click();
        if (state().FiLimit == fiLimit && state().A == 0 && !image()->hasBitmap())
            ++raisedMeanwhile;
    };
    bool firstReport = true;
    DialogAnswerer answerer([&](QMessageBox& box) {
        // More errors while the report is open are not stacked on it.
        if (std::exchange(firstReport, false)) {
            raiseError("6000", 60);
            raiseError("7000", 70);
        }
        QTest::keyClick(&box, Qt::Key_Return);
        return true;
    });
    clickOk();
    QVERIFY(answerer.waitForAnswers(1));
    QCOMPARE(answerer.seen().size(), 1);
    QCOMPARE(raisedMeanwhile, 2);
    // A report left waiting would open within a few passes of the event loop.
    waitUntil([&] { return answerer.seen().size() > 1; }, 100);
    QCOMPARE(answerer.seen().size(), 1);

    clickOk();  // once it is closed, the next error is reported again
    QVERIFY(answerer.waitForAnswers(2));
    QCOMPARE(answerer.seen().size(), 2);
}

void WindowHandlersTest::errorReportText_data() {
    QTest::addColumn<ErrorTextRow>("row");
    QTest::newRow("a letter last") << ErrorTextRow{
        .standard = true, .what = "Floating point overflow", .shown = "Floating point overflow."};
    QTest::newRow("a full stop last")
        << ErrorTextRow{.standard = true, .what = "Chyba.", .shown = "Chyba."};
    // '/' is the character right above '.', '-' the one right below.
    QTest::newRow("'/' last") << ErrorTextRow{.standard = true, .what = "a/b/", .shown = "a/b/."};
    QTest::newRow("'-' last") << ErrorTextRow{.standard = true, .what = "x-", .shown = "x-"};
    QTest::newRow("'!' last") << ErrorTextRow{
        .standard = true, .what = "Chyba!", .shown = "Chyba!"};
    QTest::newRow("a letter with a diacritic last") << ErrorTextRow{
        .standard = true, .what = QStringLiteral("příliš"), .shown = QStringLiteral("příliš.")};
    QTest::newRow("no text") << ErrorTextRow{.standard = true, .what = "", .shown = ""};
    QTest::newRow("not a standard exception")
        << ErrorTextRow{.standard = false, .what = "", .shown = "Unknown error."};
}

// Whatever escapes a handler is reported with its text, a full stop
// appended where its last character comes after '.'.
void WindowHandlersTest::errorReportText() {
    QFETCH(ErrorTextRow, row);
    DialogAnswerer answerer(DialogAnswerer::pressKey(Qt::Key_Return));
    ErrorReport report(form_.get());
    const QByteArray text = row.what.toUtf8();
    QVERIFY(!report.guard([&] {
        if (row.standard) throw std::runtime_error(text.toStdString());
        throw 42;
    }));
    QVERIFY(waitUntil([&] { return !answerer.seen().isEmpty(); }));
    QCOMPARE(answerer.seen().front().text, row.shown);
    QCOMPARE(answerer.seen().front().icon, QMessageBox::Critical);
}

void WindowHandlersTest::quitConfirmation_data() {
    QTest::addColumn<QuitRow>("row");
    QTest::newRow("Konec, Yes") << QuitRow{
        .byWindowClose = false, .answer = DialogAnswerer::clickButton("&Yes"), .closes = true};
    QTest::newRow("Konec, Enter") << QuitRow{
        .byWindowClose = false, .answer = DialogAnswerer::pressKey(Qt::Key_Return), .closes = true};
    QTest::newRow("Konec, No") << QuitRow{
        .byWindowClose = false, .answer = DialogAnswerer::clickButton("&No"), .closes = false};
    QTest::newRow("Konec, Esc") << QuitRow{.byWindowClose = false,
                                           .answer = DialogAnswerer::pressKey(Qt::Key_Escape),
                                           .closes = false};
    QTest::newRow("Konec, dialog closed")
        << QuitRow{.byWindowClose = false, .answer = DialogAnswerer::closeBox(), .closes = false};
    QTest::newRow("window, Yes") << QuitRow{
        .byWindowClose = true, .answer = DialogAnswerer::clickButton("&Yes"), .closes = true};
    QTest::newRow("window, No") << QuitRow{
        .byWindowClose = true, .answer = DialogAnswerer::clickButton("&No"), .closes = false};
}

void WindowHandlersTest::quitConfirmation() {
    QFETCH(QuitRow, row);
    stopTimer();
    QVERIFY(commit("5000", "100"));

    // That the curve grows behind the question is window_input_test.cpp's
    // tickDuringDialog; here the clock stands, and the state stays whole.
    const spiral::SpiralState before = state();
    DialogAnswerer answerer(row.answer);
    if (row.byWindowClose) {
        form_->windowHandle()->close();
    } else {
        QTest::mouseClick(control("Button2"), Qt::LeftButton);
    }
    QVERIFY(answerer.waitForAnswers(1));
    QCOMPARE(answerer.seen().size(), 1);
    const SeenDialog& dialog = answerer.seen().front();
    QCOMPARE(dialog.title, QStringLiteral("Confirm"));
    QCOMPARE(dialog.text, QStringLiteral("Opravdu chcete skončit?"));
    QCOMPARE(dialog.icon, QMessageBox::Question);
    QCOMPARE(QSet<QString>(dialog.buttons.begin(), dialog.buttons.end()),
             QSet<QString>({"&Yes", "&No"}));
    QCOMPARE(dialog.defaultButton, QStringLiteral("&Yes"));
    QCOMPARE(dialog.escapeButton, QStringLiteral("&No"));

    QCOMPARE(form_->isVisible(), !row.closes);
    QCOMPARE(exactly(state().Fi), exactly(before.Fi));
    QCOMPARE(state().FiLimit, 50.0);
    QCOMPARE(state().A, 100.0);
}

void WindowHandlersTest::closeRequestWhileDialogOpen_data() {
    QTest::addColumn<CloseWhileOpenRow>("row");
    const QString question = QStringLiteral("Opravdu chcete skončit?");
    const auto yes = DialogAnswerer::clickButton("&Yes");
    const auto no = DialogAnswerer::clickButton("&No");
    const auto ok = DialogAnswerer::pressKey(Qt::Key_Return);
    QTest::newRow("Konec, the close box, Yes") << CloseWhileOpenRow{
        "", CloseRequest::Konec, question, CloseRequest::WindowClose, yes, true};
    QTest::newRow("Konec, the close box, No") << CloseWhileOpenRow{
        "", CloseRequest::Konec, question, CloseRequest::WindowClose, no, false};
    QTest::newRow("Konec, Konec again, Yes") << CloseWhileOpenRow{
        "", CloseRequest::Konec, question, CloseRequest::KonecByKey, yes, true};
    QTest::newRow("the close box, Konec, No") << CloseWhileOpenRow{
        "", CloseRequest::WindowClose, question, CloseRequest::KonecByKey, no, false};
    QTest::newRow("the close box twice, Yes") << CloseWhileOpenRow{
        "", CloseRequest::WindowClose, question, CloseRequest::WindowClose, yes, true};
    QTest::newRow("a message, the close box") << CloseWhileOpenRow{
        "abc", CloseRequest::Konec, kAngleMessage, CloseRequest::WindowClose, ok, false};
    QTest::newRow("an error report, the close box") << CloseWhileOpenRow{
        "1e400", CloseRequest::Konec, QStringLiteral("Floating point overflow."),
        CloseRequest::WindowClose, ok, false};
}

// A request to close while a dialog is open, by any way there is: the
// dialog stays, alone, the window stays, and only the dialog's answer
// decides. The window system's request is delivered as the platform
// delivers it (QWindow::close through the platform window).
void WindowHandlersTest::closeRequestWhileDialogOpen() {
    QFETCH(CloseWhileOpenRow, row);
    stopTimer();
    const auto request = [this](CloseRequest how) {
        if (how == CloseRequest::WindowClose) {
            form_->windowHandle()->close();
        } else if (how == CloseRequest::KonecByKey) {
            control("Button2")->setFocus();
            QTest::keyClick(form_->windowHandle(), Qt::Key_Space);
        } else {
            QTest::mouseClick(control("Button2"), Qt::LeftButton);
        }
    };
    bool stayedAlone = false;
    DialogAnswerer answerer([&](QMessageBox& box) {
        request(row.further);
        // Many passes of the loop: a close, or a second dialog, would come.
        stayedAlone = !waitUntil(
            [&] { return !form_->isVisible() || !box.isVisible() || openMessageBoxes() > 1; }, 100);
        return row.answer(box);
    });
    if (*row.angle) {
        QVERIFY(commit(row.angle, "100"));
    } else {
        request(row.opener);
    }
    QVERIFY(answerer.waitForAnswers(1));
    QVERIFY(stayedAlone);
    QCOMPARE(answerer.seen().size(), 1);
    QCOMPARE(answerer.seen().front().text, row.dialog);
    QVERIFY(!waitUntil([&] { return answerer.seen().size() > 1; }, 100));
    QCOMPARE(form_->isVisible(), !row.closes);
}

void WindowHandlersTest::keys_data() {
    QTest::addColumn<KeyRow>("row");
    QTest::newRow("Enter in the angle field")
        << KeyRow{.widget = "Edit1", .key = Qt::Key_Return, .repeats = 0, .pressesOk = false};
    QTest::newRow("keypad Enter in the angle field")
        << KeyRow{.widget = "Edit1", .key = Qt::Key_Enter, .repeats = 0, .pressesOk = false};
    QTest::newRow("Esc in the angle field")
        << KeyRow{.widget = "Edit1", .key = Qt::Key_Escape, .repeats = 0, .pressesOk = false};
    QTest::newRow("Enter in the coefficient field")
        << KeyRow{.widget = "Edit2", .key = Qt::Key_Return, .repeats = 0, .pressesOk = false};
    QTest::newRow("Space on OK") << KeyRow{
        .widget = "Button1", .key = Qt::Key_Space, .repeats = 0, .pressesOk = true};
    QTest::newRow("Enter on OK") << KeyRow{
        .widget = "Button1", .key = Qt::Key_Return, .repeats = 0, .pressesOk = true};
    QTest::newRow("keypad Enter on OK")
        << KeyRow{.widget = "Button1", .key = Qt::Key_Enter, .repeats = 0, .pressesOk = true};
    // Held down, the key repeats; the button is pressed once.
    QTest::newRow("Enter held on OK")
        << KeyRow{.widget = "Button1", .key = Qt::Key_Return, .repeats = 3, .pressesOk = true};
    QTest::newRow("keypad Enter held on OK")
        << KeyRow{.widget = "Button1", .key = Qt::Key_Enter, .repeats = 3, .pressesOk = true};
}

void WindowHandlersTest::keys() {
    QFETCH(KeyRow, row);
    // With both fields empty, OK answers with the message about fi.
    DialogAnswerer answerer(DialogAnswerer::pressKey(Qt::Key_Return));
    QWidget* target = control(row.widget);
    target->setFocus();
    const Qt::KeyboardModifiers modifiers =
        row.key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
    const QString text = row.key == Qt::Key_Space ? QStringLiteral(" ") : QStringLiteral("\r");
    for (int press = 0; press <= row.repeats; ++press) {
        QKeyEvent event(QEvent::KeyPress, row.key, modifiers, text, press > 0);
        QApplication::sendEvent(target, &event);
    }
    QKeyEvent release(QEvent::KeyRelease, row.key, modifiers, text);
    QApplication::sendEvent(target, &release);
    // A press opens the message at once; a second, or one that should not
    // come, would come within a few passes of the event loop.
    waitUntil([&] { return answerer.seen().size() > (row.pressesOk ? 1 : 0); }, 100);
    QCOMPARE(answerer.seen().size(), row.pressesOk ? 1 : 0);
    if (row.pressesOk) QCOMPARE(answerer.seen().front().text, kAngleMessage);
}

void WindowHandlersTest::activatesOnce() {
    QTest::mouseClick(control("Button3"), Qt::LeftButton);
    QCOMPARE(state().Fi, 0.1);
    control("Button1")->setFocus();

    QWidget other;
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    form_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));

    DialogAnswerer answerer(DialogAnswerer::pressKey(Qt::Key_Escape));
    clickOk();  // empty fields: a message, then the focus comes back
    QVERIFY(answerer.waitForAnswers(1));
    QCOMPARE(answerer.seen().size(), 1);
    QTRY_VERIFY(form_->isActiveWindow());
    QCOMPARE(state().Fi, 0.1);  // not reset again
    QCOMPARE(QApplication::focusWidget(), control("Button1"));
}

WINDOW_TEST_MAIN(WindowHandlersTest)

#include "window_handlers_test.moc"
