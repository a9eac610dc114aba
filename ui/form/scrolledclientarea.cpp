// SPDX-License-Identifier: MIT
#include "form/scrolledclientarea.h"

#include <QApplication>
#include <QEvent>
#include <QScrollArea>

#include "dialogs/placement.h"
#include "form/fingerscrolling.h"

ScrolledClientArea::ScrolledClientArea(QWidget* window, QScrollArea* scrollBox, QWidget* area,
                                       QSize outerSize)
    : QObject(window), window_(window), area_(area), outerSize_(outerSize), fullClient_(outerSize) {
    area->resize(fullClient_);
    scrollBox->viewport()->setAutoFillBackground(false);
    area->setAutoFillBackground(false);
    scrollByFinger(scrollBox->viewport());
    connect(qApp, &QApplication::focusChanged, this, [scrollBox, area](QWidget*, QWidget* now) {
        if (now && area->isAncestorOf(now)) scrollBox->ensureWidgetVisible(now);
    });
    window->installEventFilter(this);
}

bool ScrolledClientArea::eventFilter(QObject* watched, QEvent* event) {
    if (watched != window_) return false;
    if (framedNow(window_, event, framed_)) {
        fullClient_ = outerSize_.shrunkBy(reportedFrame(window_));
        fit();
        resizeAndCentre(window_, fullClient_);
    }
    if (event->type() == QEvent::Resize) fit();
    return false;
}

// On a screen of a fractional scale the frame's size in logical pixels is
// rounded, and a full-size window's client area can come out a pixel smaller
// than reckoned; that pixel is not worth a scroll bar.
void ScrolledClientArea::fit() {
    QSize size = fullClient_;
    if (size.width() - window_->width() == 1) size.setWidth(window_->width());
    if (size.height() - window_->height() == 1) size.setHeight(window_->height());
    area_->resize(size);
}
