// SPDX-License-Identifier: MIT
#include "drawingsurface.h"

#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>

DrawingSurface::DrawingSurface(QWidget* parent) : QWidget(parent) {}

Canvas& DrawingSurface::canvas() {
    if (!canvas_) {
        // One bitmap pixel for each of the screen's pixels.
        canvas_.emplace(
            size(), [this](const QRect& rect) { changed(rect); }, devicePixelRatioF());
        // From now on the bitmap covers the widget: no background to paint.
        setAttribute(Qt::WA_OpaquePaintEvent);
        update();
    }
    return *canvas_;
}

void DrawingSurface::changed(const QRect& rect) {
    if (pending_.isEmpty())
        QMetaObject::invokeMethod(this, &DrawingSurface::flush, Qt::QueuedConnection);
    pending_ |= rect;
}

void DrawingSurface::flush() {
    update(pending_);
    pending_ = QRect();
}

void DrawingSurface::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    emit resized();
}

void DrawingSurface::paintEvent(QPaintEvent* event) {
    if (!canvas_) return;
    QPainter painter(this);
    // The whole bitmap at the origin, cut to the changed part: its pixels land
    // one on one on the screen's, also at a fractional ratio, where a part
    // of it would start between two device pixels.
    painter.setClipRect(event->rect());
    painter.drawImage(QPoint(0, 0), canvas_->image());
}
