// SPDX-License-Identifier: MIT
#include "windowtestbase.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>
#include <chrono>

#include "waiting.h"

// Builds the form for the window tests and drives its animation in two ways. waitForTicks() and
// ticksGoOn() let the real timer run, while tick() and tickUntilFinished() call the form's tick
// handler directly and need no time to pass. form_ is null until showForm() has run, so that call
// comes first.
bool WindowTestBase::showForm() {
    form_ = std::make_unique<TForm1>();
    form_->show();
    return QTest::qWaitForWindowActive(form_.get());
}

QImage WindowTestBase::picture() const {
    return image()->hasBitmap() ? image()->canvas().image() : QImage();
}

void WindowTestBase::clickOk() const { QTest::mouseClick(control("Button1"), Qt::LeftButton); }

bool WindowTestBase::waitForTicks(int count, int milliseconds) const {
    // The spy counts from here on; earlier ticks do not matter.
    QSignalSpy ticks(control<AnimationTimer>("Timer2"), &AnimationTimer::timeout);
    return waitUntil([&] { return ticks.count() >= count; }, milliseconds);
}

bool WindowTestBase::ticksGoOn(int count, int milliseconds) const {
    const auto* timer = control<AnimationTimer>("Timer2");
    QSignalSpy ticks(timer, &AnimationTimer::timeout);
    if (!waitUntil([&] { return ticks.count() >= count || !timer->isActive(); }, milliseconds))
        return false;
    if (timer->isActive()) return true;
    // The timer rested before count ticks came. That is accepted only if one more tick by hand
    // leaves FiLimit, Fi, A and the picture unchanged.
    const spiral::SpiralState before = state();
    const QImage picture = this->picture();
    tick();
    return state().FiLimit == before.FiLimit && state().Fi == before.Fi && state().A == before.A &&
           this->picture() == picture;
}

void WindowTestBase::stopTimer() const {
    // Time stands still for Timer2: no tick ever becomes due.
    control<AnimationTimer>("Timer2")->setClock([] { return std::chrono::nanoseconds(0); });
}

void WindowTestBase::tick(int count) const {
    for (int i = 0; i < count; ++i) form_->Timer2Timer();
    QCoreApplication::processEvents();
}

bool WindowTestBase::tickUntilFinished(int limit) const {
    // The limit keeps a curve that does not reach FiLimit from looping forever.
    for (int i = 0; i < limit && state().Fi < state().FiLimit; ++i) form_->Timer2Timer();
    QCoreApplication::processEvents();
    return state().Fi >= state().FiLimit;
}
