// SPDX-License-Identifier: MIT
#include "dialogs/placement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <QWindow>

QMargins reportedFrame(const QWidget* window) {
    const QWindow* handle = window->windowHandle();
    return handle && handle->isVisible() ? handle->frameMargins() : QMargins();
}

QRect fittedFrame(QSize outerSize, const QRect& available) {
    // alignedRect centres a larger rectangle too, at a negative offset.
    return QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter,
                               outerSize.boundedTo(available.size()), available);
}

QRect availableArea(const QWidget* window) {
    const QScreen* screen = window->screen();
    if (!screen) screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

void centreOnScreen(QWidget* window, QMargins expectedFrame) {
    const QMargins reported = reportedFrame(window);
    const QMargins frame = reported.isNull() ? expectedFrame : reported;
    const QRect available = availableArea(window);
    if (available.isNull()) return;
    const QRect outer = fittedFrame(window->size().grownBy(frame), available);
    const QSize client = outer.size().shrunkBy(frame);
    if (client != window->size()) window->resize(client);
    // Once framed, a window is moved by its frame; before, by its client area.
    window->move(reported.isNull() ? outer.topLeft() + QPoint(frame.left(), frame.top())
                                   : outer.topLeft());
}

void resizeAndCentre(QWidget* window, QSize clientSize) {
    const QMargins frame = reportedFrame(window);
    const QRect available = availableArea(window);
    if (available.isNull()) return;
    const QRect outer = fittedFrame(clientSize.grownBy(frame), available);
    window->setGeometry(outer.marginsRemoved(frame));
}

bool framedNow(const QWidget* window, const QEvent* event, bool& seen) {
    if (seen) return false;
    switch (event->type()) {
        // Framing moves or resizes the window, or exposes or activates it anew;
        // a frame that the program draws itself (on Wayland) is there once the
        // window is shown.
        case QEvent::ShowToParent:
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Expose:
        case QEvent::WindowActivate:
            seen = !reportedFrame(window).isNull();
            return seen;
        default:
            return false;
    }
}
