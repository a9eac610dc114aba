// SPDX-License-Identifier: MIT
// Timer2's clock alone, on a bare window: a frame delivers the ticks that the
// clock says are due, within its work budget, and what a stall leaves stays
// due; it rests once its condition says so; and a frame's period follows the
// screen's rate. The clock is the
// test's own, so "10 s pass" means exactly that.
#include "drawing/animationtimer.h"

#include <QAbstractEventDispatcher>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>
#include <chrono>
#include <limits>

using namespace std::chrono_literals;

class AnimationTimerTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void catchUpIsBounded();
    void restsWhenTheConditionSaysSo();
    void framePeriod_data();
    void framePeriod();

private:
    // A timer on a window of its own, resting once `ticks` have come.
    void start(long long ticks);

    std::unique_ptr<QWidget> window_;
    AnimationTimer* timer_ = nullptr;
    std::unique_ptr<QSignalSpy> ticks_;
    std::chrono::nanoseconds now_{0};
};

void AnimationTimerTest::init() {
    window_ = std::make_unique<QWidget>();
    timer_ = new AnimationTimer(window_.get());
    timer_->setClock([this] { return now_; });
    ticks_ = std::make_unique<QSignalSpy>(timer_, &AnimationTimer::timeout);
    now_ = 0ns;
}

void AnimationTimerTest::cleanup() {
    ticks_.reset();
    window_.reset();
}

void AnimationTimerTest::start(long long ticks) {
    timer_->setRestCondition([this, ticks] { return ticks_->count() >= ticks; });
    timer_->wake();
    QVERIFY(timer_->isActive());
}

void AnimationTimerTest::catchUpIsBounded() {
    start(5001);
    // A machine so slow that every look at the clock finds a millisecond
    // more, after a stall of ten seconds: a frame stops once 8 ms (half a
    // 60 Hz frame) have passed since it began, after 8 ticks; the rest stays
    // due for the next frames.
    timer_->setClock([this] { return now_ += 1ms; });
    now_ = 10s;
    timer_->runFrame();
    QCOMPARE(ticks_->count(), 8);
    int frames = 1;
    while (timer_->isActive() && frames < 10000) {
        timer_->runFrame();
        ++frames;
    }
    QVERIFY(!timer_->isActive());
    // 5,001 ticks: 625 frames of 8, and one of the last one.
    QCOMPARE(ticks_->count(), 5001);
    QCOMPARE(frames, 626);
}

// Asked after every tick: the tick that makes it true is the last, within
// the same frame, and at rest nothing is scheduled any more. A wake that
// finds it true delivers nothing.
void AnimationTimerTest::restsWhenTheConditionSaysSo() {
    start(20);
    now_ += 1s;
    timer_->runFrame();
    QCOMPARE(ticks_->count(), 20);
    QVERIFY(!timer_->isActive());
    QVERIFY(QAbstractEventDispatcher::instance()->registeredTimers(timer_).isEmpty());
    timer_->wake();
    QVERIFY(!timer_->isActive());
    now_ += 1s;
    timer_->runFrame();
    QCOMPARE(ticks_->count(), 20);
}

void AnimationTimerTest::framePeriod_data() {
    QTest::addColumn<double>("hertz");
    QTest::addColumn<int>("milliseconds");
    QTest::newRow("60 Hz") << 60.0 << 17;
    QTest::newRow("59.94 Hz") << 59.94 << 17;
    QTest::newRow("75 Hz") << 75.0 << 13;
    QTest::newRow("144 Hz") << 144.0 << 7;
    // 2.5 ms rounds half up.
    QTest::newRow("400 Hz") << 400.0 << 3;
    // Faster than a millisecond: a frame a millisecond, a tick each.
    QTest::newRow("5000 Hz") << 5000.0 << 1;
    QTest::newRow("1 Hz") << 1.0 << 1000;
    // A screen that tells no rate, or none that makes sense: 60 Hz.
    QTest::newRow("none") << 0.0 << 17;
    QTest::newRow("below 1 Hz") << 0.5 << 17;
    QTest::newRow("negative") << -60.0 << 17;
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << 17;
}

void AnimationTimerTest::framePeriod() {
    QFETCH(double, hertz);
    QFETCH(int, milliseconds);
    QCOMPARE(AnimationTimer::framePeriod(hertz), std::chrono::milliseconds(milliseconds));
}

QTEST_MAIN(AnimationTimerTest)

#include "animationtimer_test.moc"
