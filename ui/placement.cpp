// SPDX-License-Identifier: MIT
#include "placement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <QWindow>

QMargins reportedFrame(const QWidget* window) {
    // The handle is null until the native window has been created; a hidden window counts as
    // unframed too.
    const QWindow* handle = window->windowHandle();
    return handle && handle->isVisible() ? handle->frameMargins() : QMargins();
}

namespace {

// The whole frame's rectangle, not the client area's: a client of 800x600 with a frame of 4 at the
// sides and bottom and 30 on top makes 808x634, which on a free area of 1920x1040 at (0, 0) lands
// at (556, 203). Null without a screen, and the callers then leave the window alone.
QRect centredFrame(QSize clientSize, QMargins frame) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return {};
    return QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, clientSize.grownBy(frame),
                               screen->availableGeometry());
}

}  // namespace

void centreOnScreen(QWidget* window, QMargins expectedFrame) {
    const QMargins reported = reportedFrame(window);
    const QMargins frame = reported.isNull() ? expectedFrame : reported;
    const QRect outer = centredFrame(window->size(), frame);
    if (outer.isNull()) return;
    // Once framed, a window is moved by its frame; before, by its client area.
    window->move(reported.isNull() ? outer.topLeft() + QPoint(frame.left(), frame.top())
                                   : outer.topLeft());
}

void resizeAndCentre(QWidget* window, QSize clientSize) {
    const QMargins frame = reportedFrame(window);
    const QRect outer = centredFrame(clientSize, frame);
    if (outer.isNull()) return;
    // setGeometry takes the client area, so the frame's left and top are added: (556, 203) becomes
    // (560, 233) with that frame.
    window->setGeometry(QRect(outer.topLeft() + QPoint(frame.left(), frame.top()), clientSize));
}

bool framedNow(const QWidget* window, const QEvent* event, bool& seen) {
    if (seen) return false;
    switch (event->type()) {
        // Framing moves or resizes the window, or exposes or activates it anew.
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Expose:
        case QEvent::WindowActivate:
            // While the margins are still null, seen stays false and the next such event asks
            // again.
            seen = !reportedFrame(window).isNull();
            return seen;
        default:
            return false;
    }
}
