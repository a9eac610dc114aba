// SPDX-License-Identifier: MIT
// The running window, driven by real key and mouse events: input and its
// messages, the animation and its picture, new input, quitting and errors.
// One recommended curve and the curve behind the quit confirmation grow
// through Timer2's own frames, on a clock that the test moves; elsewhere the
// test stops that clock and runs the ticks itself (windowtestbase.h).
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

#include "dialoganswerer.h"
#include "waiting.h"
#include "windowtestbase.h"

Q_DECLARE_METATYPE(DialogAnswerer::Answer)

namespace {

// The surface is 561 x 577, so the centre is (280, 288).
constexpr QPoint kCentre(280, 288);
// This test program is "WINDOW.behaviour-tests"; the dialogs' caption is the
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
constexpr double kFiAfter50Ticks = 0.5000000000000002;
constexpr double kFiAtTheEnd = 50.00999999999862;  // after the 5001 ticks of the recommended curve

// A double as the shortest text that reads back as exactly it: QCOMPARE lets
// two doubles differ by a part in 10^12, and these differ in the last bits.
QString exactly(double value) {
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

}  // namespace

class WindowBehaviourTest : public QObject, private WindowTestBase {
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
    void keys_data();
    void keys();
    void activatesOnce();
};

void WindowBehaviourTest::init() { QVERIFY(showForm()); }

void WindowBehaviourTest::cleanup() { form_.reset(); }

void WindowBehaviourTest::recommendedCurve() {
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
    // the curve and the one that finds it finished, then it rests.
    const auto* timer = control<AnimationTimer>("Timer2");
    QSignalSpy ticks(timer, &AnimationTimer::timeout);
    moveClock(std::chrono::seconds(6));
    QVERIFY(waitUntil([timer] { return !timer->isActive(); }));
    QCOMPARE(ticks.count(), 5002);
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
    QCOMPARE(ticks.count(), 5002);
    QCOMPARE(picture(), drawn);
    QCOMPARE(exactly(state().Fi), exactly(kFiAtTheEnd));
}

void WindowBehaviourTest::invalidInput_data() {
    QTest::addColumn<QString>("angle");
    QTest::addColumn<QString>("coefficient");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("dismissKey");
    QTest::addColumn<double>("fiLimit");
    QTest::addColumn<double>("a");

    QTest::newRow("letters") << "abc"
                             << "100" << kAngleMessage << int(Qt::Key_Return) << 0.0 << 0.0;
    QTest::newRow("empty") << ""
                           << "" << kAngleMessage << int(Qt::Key_Escape) << 0.0 << 0.0;
    // The partial angle stays undivided, and the animation runs on it.
    QTest::newRow("angle 50x") << "50x"
                               << "100" << kAngleMessage << int(Qt::Key_Escape) << 50.0 << 0.0;
    QTest::newRow("trailing space")
        << "5000 "
        << "100" << kAngleMessage << int(Qt::Key_Return) << 5000.0 << 0.0;
    QTest::newRow("coefficient x")
        << "5000"
        << "x" << kCoefficientMessage << int(Qt::Key_Return) << 50.0 << 0.0;
    QTest::newRow("decimal comma")
        << "5000"
        << "2,5" << kCoefficientMessage << int(Qt::Key_Escape) << 50.0 << 2.0;
}

void WindowBehaviourTest::invalidInput() {
    QFETCH(QString, angle);
    QFETCH(QString, coefficient);
    QFETCH(QString, message);
    QFETCH(int, dismissKey);
    QFETCH(double, fiLimit);
    QFETCH(double, a);
    stopTimer();

    DialogAnswerer answerer(DialogAnswerer::pressKey(Qt::Key(dismissKey)));
    QVERIFY(commit(angle, coefficient));
    QCOMPARE(answerer.seen().size(), 1);
    const SeenDialog& dialog = answerer.seen().front();
    QCOMPARE(dialog.title, kTitle);
    QCOMPARE(dialog.text, message);
    QCOMPARE(dialog.icon, QMessageBox::NoIcon);
    QCOMPARE(dialog.buttons, QStringList{"OK"});
    QCOMPARE(dialog.defaultButton, QStringLiteral("OK"));
    QCOMPARE(dialog.escapeButton, QStringLiteral("OK"));
    QVERIFY(dialog.modal);
    QVERIFY(!QApplication::activeModalWidget());

    QCOMPARE(state().FiLimit, fiLimit);
    QCOMPARE(state().A, a);
    QVERIFY(image()->isVisible());
    tick(10);
    if (fiLimit > 0) {
        // The ticks advanced on the stored values.
        QCOMPARE(exactly(state().Fi), exactly(kFiAfter10Ticks));
        QVERIFY(image()->hasBitmap());
        QCOMPARE(picture().pixel(280, 10), kWhite);  // no axes
        QCOMPARE(picture().pixel(551, 288), kWhite);
        if (a == 0) QVERIFY(picture() == blankPicture());
    } else {
        QCOMPARE(state().Fi, 0.0);
        QVERIFY(!image()->hasBitmap());
    }
}

void WindowBehaviourTest::correctedCoefficientGrowsOverWhatIsLeft() {
    stopTimer();
    DialogAnswerer answerer(DialogAnswerer::pressKey(Qt::Key_Return));
    QVERIFY(commit("5000", "x"));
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

void WindowBehaviourTest::newInput_data() {
    QTest::addColumn<bool>("afterCurve");
    QTest::newRow("before any OK") << false;
    QTest::newRow("after a curve") << true;
}

void WindowBehaviourTest::newInput() {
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

void WindowBehaviourTest::secondOkAfterFinish() {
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

void WindowBehaviourTest::overflow_data() {
    QTest::addColumn<QString>("angle");
    QTest::addColumn<QString>("coefficient");
    QTest::addColumn<double>("fiLimit");
    QTest::newRow("angle") << "1e400"
                           << "100" << 50.0;  // FiLimit keeps its earlier value
    // The angle is stored before the coefficient overflows; A keeps its value.
    QTest::newRow("coefficient") << "6000"
                                 << "1e400" << 60.0;
}

void WindowBehaviourTest::overflow() {
    QFETCH(QString, angle);
    QFETCH(QString, coefficient);
    QFETCH(double, fiLimit);
    stopTimer();
    // A small curve that crosses the axes near the centre: axes drawn again
    // would show on it.
    QVERIFY(commit("5000", "7"));
    QVERIFY(tickUntilFinished());
    const QImage drawn = picture();

    DialogAnswerer answerer(DialogAnswerer::pressKey(Qt::Key_Return));
    QVERIFY(commit(angle, coefficient));
    QTRY_COMPARE(answerer.seen().size(), 1);
    const SeenDialog& report = answerer.seen().front();
    QCOMPARE(report.title, kTitle);
    QCOMPARE(report.text, QStringLiteral("Floating point overflow."));
    QCOMPARE(report.icon, QMessageBox::Critical);
    QCOMPARE(report.buttons, QStringList{"OK"});
    QTRY_VERIFY(!QApplication::activeModalWidget());
    QCOMPARE(state().FiLimit, fiLimit);
    QCOMPARE(state().A, 7.0);
    QCOMPARE(picture(), drawn);
    QVERIFY(form_->isVisible());
}

void WindowBehaviourTest::oneErrorReportAtATime() {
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
    QTRY_COMPARE(answerer.seen().size(), 1);
    QTRY_VERIFY(!QApplication::activeModalWidget());
    QCOMPARE(raisedMeanwhile, 2);
    // A report left waiting would open within a few passes of the event loop.
    waitUntil([&] { return answerer.seen().size() > 1; }, 100);
    QCOMPARE(answerer.seen().size(), 1);

    clickOk();  // once it is closed, the next error is reported again
    QTRY_COMPARE(answerer.seen().size(), 2);
}

void WindowBehaviourTest::errorReportText_data() {
    QTest::addColumn<bool>("standard");  // a std::exception, or anything else
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("shown");
    QTest::newRow("a letter last") << true << "Floating point overflow"
                                   << "Floating point overflow.";
    QTest::newRow("a full stop last") << true << "Chyba."
                                      << "Chyba.";
    // '/' is the character right above '.', '-' the one right below.
    QTest::newRow("'/' last") << true << "a/b/"
                              << "a/b/.";
    QTest::newRow("'-' last") << true << "x-"
                              << "x-";
    QTest::newRow("'!' last") << true << "Chyba!"
                              << "Chyba!";
    QTest::newRow("a letter with a diacritic last") << true << "příliš"
                                                    << "příliš.";
    QTest::newRow("no text") << true << ""
                             << "";
    QTest::newRow("not a standard exception") << false << ""
                                              << "Unknown error.";
}

// Whatever escapes a handler is reported with its text, a full stop
// appended where its last character comes after '.'.
void WindowBehaviourTest::errorReportText() {
    QFETCH(bool, standard);
    QFETCH(QString, what);
    QFETCH(QString, shown);
    DialogAnswerer answerer(DialogAnswerer::pressKey(Qt::Key_Return));
    ErrorReport report(form_.get());
    const QByteArray text = what.toUtf8();
    QVERIFY(!report.guard([&] {
        if (standard) throw std::runtime_error(text.toStdString());
        throw 42;
    }));
    QVERIFY(waitUntil([&] { return !answerer.seen().isEmpty(); }));
    QCOMPARE(answerer.seen().front().text, shown);
    QCOMPARE(answerer.seen().front().icon, QMessageBox::Critical);
}

void WindowBehaviourTest::quitConfirmation_data() {
    QTest::addColumn<bool>("byWindowClose");  // close box, system menu, Alt+F4
    QTest::addColumn<DialogAnswerer::Answer>("answer");
    QTest::addColumn<bool>("closes");
    QTest::newRow("Konec, Yes") << false << DialogAnswerer::clickButton("&Yes") << true;
    QTest::newRow("Konec, Enter") << false << DialogAnswerer::pressKey(Qt::Key_Return) << true;
    QTest::newRow("Konec, No") << false << DialogAnswerer::clickButton("&No") << false;
    QTest::newRow("Konec, Esc") << false << DialogAnswerer::pressKey(Qt::Key_Escape) << false;
    QTest::newRow("Konec, dialog closed") << false << DialogAnswerer::closeBox() << false;
    QTest::newRow("window, Yes") << true << DialogAnswerer::clickButton("&Yes") << true;
    QTest::newRow("window, No") << true << DialogAnswerer::clickButton("&No") << false;
}

void WindowBehaviourTest::quitConfirmation() {
    QFETCH(bool, byWindowClose);
    QFETCH(DialogAnswerer::Answer, answer);
    QFETCH(bool, closes);
    stopTimer();
    QVERIFY(commit("5000", "100"));

    // The curve keeps growing behind the open dialog: Timer2's clock moves
    // on by 50 ms while it is open, and its frames deliver those 50 ticks.
    QSignalSpy ticks(control<AnimationTimer>("Timer2"), &AnimationTimer::timeout);
    bool clockMoved = false;
    DialogAnswerer answerer([&](QMessageBox& box) {
        if (!clockMoved) moveClock(std::chrono::milliseconds(50));
        clockMoved = true;
        return ticks.count() >= 50 && answer(box);
    });
    if (byWindowClose) {
        form_->windowHandle()->close();
    } else {
        QTest::mouseClick(control("Button2"), Qt::LeftButton);
    }
    QCOMPARE(answerer.seen().size(), 1);
    const SeenDialog& dialog = answerer.seen().front();
    QCOMPARE(dialog.title, QStringLiteral("Confirm"));
    QCOMPARE(dialog.text, QStringLiteral("Opravdu chcete skončit?"));
    QCOMPARE(dialog.icon, QMessageBox::Question);
    QCOMPARE(QSet<QString>(dialog.buttons.begin(), dialog.buttons.end()),
             QSet<QString>({"&Yes", "&No"}));
    QCOMPARE(dialog.defaultButton, QStringLiteral("&Yes"));
    QCOMPARE(dialog.escapeButton, QStringLiteral("&No"));
    QCOMPARE(ticks.count(), 50);
    QCOMPARE(exactly(state().Fi), exactly(kFiAfter50Ticks));

    QCOMPARE(form_->isVisible(), !closes);
    QCOMPARE(state().FiLimit, 50.0);
    QCOMPARE(state().A, 100.0);
}

void WindowBehaviourTest::keys_data() {
    QTest::addColumn<QString>("widget");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("repeats");  // auto-repeated presses while held
    QTest::addColumn<bool>("pressesOk");
    QTest::newRow("Enter in the angle field") << "Edit1" << int(Qt::Key_Return) << 0 << false;
    QTest::newRow("keypad Enter in the angle field") << "Edit1" << int(Qt::Key_Enter) << 0 << false;
    QTest::newRow("Esc in the angle field") << "Edit1" << int(Qt::Key_Escape) << 0 << false;
    QTest::newRow("Enter in the coefficient field") << "Edit2" << int(Qt::Key_Return) << 0 << false;
    QTest::newRow("Space on OK") << "Button1" << int(Qt::Key_Space) << 0 << true;
    QTest::newRow("Enter on OK") << "Button1" << int(Qt::Key_Return) << 0 << true;
    QTest::newRow("keypad Enter on OK") << "Button1" << int(Qt::Key_Enter) << 0 << true;
    // Held down, the key repeats; the button is pressed once.
    QTest::newRow("Enter held on OK") << "Button1" << int(Qt::Key_Return) << 3 << true;
    QTest::newRow("keypad Enter held on OK") << "Button1" << int(Qt::Key_Enter) << 3 << true;
}

void WindowBehaviourTest::keys() {
    QFETCH(QString, widget);
    QFETCH(int, key);
    QFETCH(int, repeats);
    QFETCH(bool, pressesOk);
    // With both fields empty, OK answers with the message about fi.
    DialogAnswerer answerer(DialogAnswerer::pressKey(Qt::Key_Return));
    QWidget* target = control(widget.toLatin1().constData());
    target->setFocus();
    const Qt::KeyboardModifiers modifiers =
        key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
    const QString text = key == Qt::Key_Space ? QStringLiteral(" ") : QStringLiteral("\r");
    for (int press = 0; press <= repeats; ++press) {
        QKeyEvent event(QEvent::KeyPress, key, modifiers, text, press > 0);
        QApplication::sendEvent(target, &event);
    }
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(target, &release);
    // A press opens the message at once; a second, or one that should not
    // come, would come within a few passes of the event loop.
    waitUntil([&] { return answerer.seen().size() > (pressesOk ? 1 : 0); }, 100);
    QCOMPARE(answerer.seen().size(), pressesOk ? 1 : 0);
    if (pressesOk) QCOMPARE(answerer.seen().front().text, kAngleMessage);
}

void WindowBehaviourTest::activatesOnce() {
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
    QCOMPARE(answerer.seen().size(), 1);
    QTRY_VERIFY(form_->isActiveWindow());
    QCOMPARE(state().Fi, 0.1);  // not reset again
    QCOMPARE(QApplication::focusWidget(), control("Button1"));
}

WINDOW_TEST_MAIN(WindowBehaviourTest)

#include "window_behaviour_test.moc"
