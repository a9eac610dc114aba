// SPDX-License-Identifier: MIT
// Timer2, the animation's clock: a tick is one millisecond of the curve's
// time, but ticks are not delivered one by one as milliseconds pass. While
// the timer is active, a frame comes at the screen's refresh rate (60 Hz
// where the screen does not say); each frame emits timeout() once for every
// millisecond that a monotonic clock says has passed since the last tick,
// then frameEnded(). So the curve keeps its pace whatever the load, a hidden
// window keeps to the clock too, and the program wakes once a frame instead
// of once a millisecond.
//
// After every tick the rest condition is asked whether another tick could
// still change anything; once it says no, the timer rests: nothing is
// scheduled, and the process does not wake for it at all. wake() asks the
// rest condition again and starts the delivery from now, or ends it.
//
// A frame spends at most about 8 ms running ticks; after a stall (a suspended
// machine, a debugger) the ticks left over stay due for the next frames.
#pragma once

#include <QObject>
#include <QTimer>
#include <chrono>
#include <functional>

class QWidget;

class AnimationTimer : public QObject {
    Q_OBJECT

public:
    // A monotonic clock, as time since some fixed start.
    using Clock = std::function<std::chrono::nanoseconds()>;

    // window: the window whose screen sets the frame rate; also the parent.
    explicit AnimationTimer(QWidget* window);

    // True while ticks are being delivered, false at rest.
    bool isActive() const { return active_; }
    std::chrono::nanoseconds now() const { return clock_(); }

    // Asked after every tick: true once no further tick can change anything.
    void setRestCondition(std::function<bool()> atRest) { atRest_ = std::move(atRest); }
    // Something changed what a tick does: deliver ticks from now on, or rest
    // at once if no tick can change anything now.
    void wake();
    // Replaces the clock, for instance by one that a test moves by hand.
    void setClock(Clock clock);
    // Runs the ticks that are due; the frame timer calls it once a frame.
    void runFrame();

    // The period of a frame on a screen of this refresh rate, in whole
    // milliseconds, at least one; a rate below 1 Hz, or none, counts as 60 Hz.
    static std::chrono::milliseconds framePeriod(double hertz);

    static constexpr std::chrono::milliseconds kTick{1};
    // Half a 60 Hz frame: the other half is left for painting and input.
    static constexpr std::chrono::milliseconds kFrameWorkBudget{8};

signals:
    // One tick of the curve's clock.
    void timeout();
    // The ticks of a frame have run; the timer may have come to rest in it.
    void frameEnded();

private:
    void rest();

    QWidget* window_;
    Clock clock_;
    std::function<bool()> atRest_ = [] { return false; };
    QTimer frames_{this};
    bool active_ = false;
    std::chrono::nanoseconds origin_{0};  // the clock's time when delivery started
    long long delivered_ = 0;             // ticks delivered since then
};
