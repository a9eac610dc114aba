// SPDX-License-Identifier: MIT
#include "windowtestbase.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "waiting.h"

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
    QSignalSpy ticks(control<QTimer>("Timer2"), &QTimer::timeout);
    return waitUntil([&] { return ticks.count() >= count; }, milliseconds);
}

void WindowTestBase::stopTimer() const { control<QTimer>("Timer2")->stop(); }

void WindowTestBase::tick(int count) const {
    for (int i = 0; i < count; ++i) form_->Timer2Timer();
    QCoreApplication::processEvents();
}

bool WindowTestBase::tickUntilFinished(int limit) const {
    for (int i = 0; i < limit && state().Fi < state().FiLimit; ++i) form_->Timer2Timer();
    QCoreApplication::processEvents();
    return state().Fi >= state().FiLimit;
}
