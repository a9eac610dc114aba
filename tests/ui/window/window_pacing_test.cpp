// SPDX-License-Identifier: MIT
// Timer2's pace: a tick is one millisecond of the curve's clock, delivered
// in frames, and nothing is scheduled while no tick can change anything.
// The tests give Timer2 a clock of their own and run its frames by hand, so
// "17 ms pass" means exactly that.
#include <QAbstractEventDispatcher>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <chrono>

#include "support/dialoganswerer.h"
#include "support/waiting.h"
#include "support/windowtestbase.h"

using namespace std::chrono_literals;

namespace {

struct RestRow {
    QString angle{};
    QString coefficient{};
    bool ticking = false;  // after OK, Timer2 delivers ticks, and they change the angle
};

}  // namespace

Q_DECLARE_METATYPE(RestRow)

class WindowPacingTest : public QObject, private WindowTestBase {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void framesRunTheDueTicks();
    void sameCurveAsTickByTick_data();
    void sameCurveAsTickByTick();
    void restsWhereNoTickChangesAnything_data();
    void restsWhereNoTickChangesAnything();
    void secondOkOnFinishedCurve();
    void wakeWhileTickingKeepsTheOrigin();
    void framesAtTheScreensRate();

private:
    AnimationTimer* timer() const { return control<AnimationTimer>("Timer2"); }
    // Moves the test's clock on and runs one frame.
    void frameAfter(std::chrono::nanoseconds passed) {
        now_ += passed;
        timer()->runFrame();
    }
    // The timers that would wake the program, apart from a focused field's
    // blinking cursor, which any window with a field has.
    int wakingTimers() const;
    // The recommended curve drawn by 5,001 ticks of another window's handler.
    static QImage curveTickByTick();

    std::chrono::nanoseconds now_{0};
};

void WindowPacingTest::init() {
    QVERIFY(showForm());
    now_ = 0ns;
    timer()->setClock([this] { return now_; });
}

void WindowPacingTest::cleanup() { form_.reset(); }

int WindowPacingTest::wakingTimers() const {
    int count = 0;
    QList<QObject*> objects = form_->findChildren<QObject*>();
    objects << form_.get();
    for (QObject* object : objects) {
        if (object->parent() && object->parent()->inherits("QLineEdit")) continue;
        count +=
            static_cast<int>(QAbstractEventDispatcher::instance()->registeredTimers(object).size());
    }
    return count;
}

QImage WindowPacingTest::curveTickByTick() {
    WindowPacingTest other;
    if (!other.showForm()) return {};
    other.stopTimer();
    if (!other.commit(QStringLiteral("5000"), QStringLiteral("100"))) return {};
    other.tick(5001);
    return other.picture();
}

void WindowPacingTest::framesRunTheDueTicks() {
    QSignalSpy ticks(timer(), &AnimationTimer::timeout);
    QVERIFY(commit(QStringLiteral("5000"), QStringLiteral("100")));
    QVERIFY(timer()->isActive());
    QCOMPARE(ticks.count(), 0);  // the ticks come with the frames

    spiral::SpiralState model;
    spiral::CommitInputs(model, "5000", "100");
    const auto stepModel = [&](int count) {
        for (int i = 0; i < count; ++i) spiral::StepSegment(model, {kCentre.x(), kCentre.y()});
    };
    frameAfter(17ms);
    QCOMPARE(ticks.count(), 17);
    stepModel(17);
    QCOMPARE(state().Fi, model.Fi);
    frameAfter(500us);  // half a tick is not yet due
    QCOMPARE(ticks.count(), 17);
    frameAfter(500us);
    QCOMPARE(ticks.count(), 18);
    stepModel(1);
    QCOMPARE(state().Fi, model.Fi);
}

void WindowPacingTest::sameCurveAsTickByTick_data() {
    QTest::addColumn<bool>("hidden");
    QTest::addColumn<bool>("oneFrame");
    QTest::newRow("shown, 60 frames a second") << false << false;
    // A minimised window keeps to the clock: shown again, it shows the curve
    // that the time since OK gives.
    QTest::newRow("minimised, 60 frames a second") << true << false;
    // After a long stall the curve finishes inside one catch-up, which stops
    // there although more ticks were due.
    QTest::newRow("ten seconds in one frame") << false << true;
}

void WindowPacingTest::sameCurveAsTickByTick() {
    QFETCH(bool, hidden);
    QFETCH(bool, oneFrame);
    QSignalSpy ticks(timer(), &AnimationTimer::timeout);
    QVERIFY(commit(QStringLiteral("5000"), QStringLiteral("100")));
    if (hidden) form_->showMinimized();
    if (oneFrame) {
        frameAfter(10s);
    } else {
        // 5,000 ms after OK the curve is one tick short of its end.
        while (now_ + 17ms <= 5000ms) frameAfter(17ms);
        frameAfter(5000ms - now_);
        QVERIFY(state().Fi < state().FiLimit);
        frameAfter(1ms);
        QVERIFY(state().Fi >= state().FiLimit);
        frameAfter(17ms);
    }
    // 5,001 steps; once the last has reached the end, rest.
    QCOMPARE(ticks.count(), 5001);
    QVERIFY(!timer()->isActive());
    QCOMPARE(state().Fi, 50.00999999999862);
    if (hidden) form_->showNormal();
    QCOMPARE(picture(), curveTickByTick());
    QCOMPARE(wakingTimers(), 0);
}

void WindowPacingTest::restsWhereNoTickChangesAnything_data() {
    QTest::addColumn<RestRow>("row");
    QTest::newRow("recommended") << RestRow{.angle = "5000", .coefficient = "100", .ticking = true};
    QTest::newRow("angle 0") << RestRow{.angle = "0", .coefficient = "100", .ticking = false};
    QTest::newRow("negative angle")
        << RestRow{.angle = "-5000", .coefficient = "100", .ticking = false};
    QTest::newRow("invalid angle, nothing read")
        << RestRow{.angle = "abc", .coefficient = "100", .ticking = false};
    // The partial value is a limit, and the curve grows on it.
    QTest::newRow("invalid angle, 50 read")
        << RestRow{.angle = "50x", .coefficient = "100", .ticking = true};
    QTest::newRow("invalid coefficient")
        << RestRow{.angle = "5000", .coefficient = "x", .ticking = true};
    QTest::newRow("overflowing angle")
        << RestRow{.angle = "1e400", .coefficient = "100", .ticking = false};
    // The divided angle is stored before the coefficient overflows.
    QTest::newRow("overflowing coefficient")
        << RestRow{.angle = "5000", .coefficient = "1e400", .ticking = true};
}

void WindowPacingTest::restsWhereNoTickChangesAnything() {
    QFETCH(RestRow, row);
    QVERIFY(!timer()->isActive());  // before any input
    QCOMPARE(wakingTimers(), 0);

    DialogAnswerer answerer(DialogAnswerer::pressKey(Qt::Key_Return));
    QVERIFY(commit(row.angle, row.coefficient));
    QVERIFY(waitUntil([] { return !QApplication::activeModalWidget(); }));
    QCOMPARE(timer()->isActive(), row.ticking);
    QCOMPARE(wakingTimers() > 0, row.ticking);
    const double fi = state().Fi;
    frameAfter(20ms);
    QCOMPARE(state().Fi > fi, row.ticking);

    QTest::mouseClick(control("Button3"), Qt::LeftButton);
    QVERIFY(!timer()->isActive());
    QCOMPARE(wakingTimers(), 0);
}

void WindowPacingTest::secondOkOnFinishedCurve() {
    QVERIFY(commit(QStringLiteral("5000"), QStringLiteral("100")));
    frameAfter(6s);
    QVERIFY(!timer()->isActive());
    QImage expected = picture();

    QSignalSpy ticks(timer(), &AnimationTimer::timeout);
    clickOk();
    // A tick would only draw the end again: the curve stays at rest.
    QVERIFY(!timer()->isActive());
    frameAfter(1s);
    QCOMPARE(ticks.count(), 0);
    expected = withAxesOver(expected);
    QCOMPARE(picture(), expected);  // the axes over the curve, nothing else
}

// A second OK while the curve grows wakes Timer2 again: the ticks due since
// the first stay due, none is lost or repeated.
void WindowPacingTest::wakeWhileTickingKeepsTheOrigin() {
    QSignalSpy ticks(timer(), &AnimationTimer::timeout);
    QVERIFY(commit(QStringLiteral("5000"), QStringLiteral("100")));
    frameAfter(10ms);
    QCOMPARE(ticks.count(), 10);
    now_ += 5ms;
    clickOk();
    QVERIFY(timer()->isActive());
    frameAfter(0ms);
    QCOMPARE(ticks.count(), 15);
}

// The frames come at the window's screen's rate: the offscreen screen tells
// 60 Hz, a frame every 16.7 ms, which rounds to 17 whole milliseconds.
void WindowPacingTest::framesAtTheScreensRate() {
    QCOMPARE(form_->screen()->refreshRate(), 60.0);
    QVERIFY(commit(QStringLiteral("5000"), QStringLiteral("100")));
    const auto* frames = timer()->findChild<QTimer*>();
    QVERIFY(frames && frames->isActive());
    QCOMPARE(frames->intervalAsDuration(), 17ms);
}

WINDOW_TEST_MAIN(WindowPacingTest)

#include "window_pacing_test.moc"
