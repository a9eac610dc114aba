// SPDX-License-Identifier: MIT
#include "drawing/animationtimer.h"

#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace {

// What a screen that does not tell its rate most likely runs at.
constexpr double kDefaultRefreshHertz = 60;

std::chrono::nanoseconds steadyNow() { return std::chrono::steady_clock::now().time_since_epoch(); }

}  // namespace

AnimationTimer::AnimationTimer(QWidget* window)
    : QObject(window), window_(window), clock_(steadyNow) {
    frames_.setTimerType(Qt::PreciseTimer);
    connect(&frames_, &QTimer::timeout, this, &AnimationTimer::runFrame);
}

void AnimationTimer::setClock(Clock clock) {
    clock_ = std::move(clock);
    // Counting restarts at the new clock's time; an origin from the old clock would make the next
    // frame's due count meaningless.
    origin_ = clock_();
    delivered_ = 0;
}

std::chrono::milliseconds AnimationTimer::framePeriod(double hertz) {
    // Written as a negation so that NaN takes the default too.
    if (!(hertz >= 1)) hertz = kDefaultRefreshHertz;
    // At 60 Hz 16.67 rounds to 17 ms, at 144 Hz 6.94 to 7 ms.
    const auto milliseconds = static_cast<long long>(std::lround(1000 / hertz));
    return std::chrono::milliseconds(std::max(milliseconds, 1LL));
}

void AnimationTimer::wake() {
    if (atRest_()) {
        if (active_) rest();
        return;
    }
    // Already running: resetting the origin here would drop ticks that are due.
    if (active_) return;
    active_ = true;
    origin_ = clock_();
    delivered_ = 0;
    const QScreen* screen = window_->screen();
    frames_.start(framePeriod(screen ? screen->refreshRate() : 0));
}

void AnimationTimer::rest() {
    active_ = false;
    frames_.stop();
}

void AnimationTimer::runFrame() {
    if (!active_) return;
    const std::chrono::nanoseconds start = clock_();
    // Whole ticks since the origin, rounded down: 17.4 ms gives 17, and with 15 delivered the loop
    // has two to run.
    const long long due = (start - origin_) / kTick;
    while (delivered_ < due) {
        ++delivered_;
        emit timeout();
        if (atRest_()) {
            rest();
            break;
        }
        // Checked after the tick, so a frame with work due makes progress even when one tick
        // overruns the budget.
        if (clock_() - start >= kFrameWorkBudget) break;
    }
    emit frameEnded();
}
