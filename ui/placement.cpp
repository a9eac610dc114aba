#include "placement.h"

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

void centreOnScreen(QWidget* window, QMargins expectedFrame) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    const QMargins reported = reportedFrame(window);
    const QMargins frame = reported.isNull() ? expectedFrame : reported;
    const QRect outer =
        QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, window->size().grownBy(frame),
                            screen->availableGeometry());
    // Once framed, a window is moved by its frame; before, by its client area.
    window->move(reported.isNull() ? outer.topLeft() + QPoint(frame.left(), frame.top())
                                   : outer.topLeft());
}

bool framedNow(const QWidget* window, const QEvent* event, bool& seen) {
    if (seen) return false;
    switch (event->type()) {
        // Framing moves or resizes the window, or exposes or activates it anew.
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
