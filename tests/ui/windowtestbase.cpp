// SPDX-License-Identifier: MIT
#include "windowtestbase.h"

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
