// SPDX-License-Identifier: MIT
#include "drawing/drawingsurface.h"

#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>

DrawingSurface::DrawingSurface(QWidget* parent) : QWidget(parent) {}

Canvas& DrawingSurface::canvas() {
    if (!canvas_) {
        // One bitmap pixel for each of the screen's pixels.
        canvas_.emplace(
            size(), [this](const QRect& rect) { changed(rect); }, devicePixelRatioF());
        record_ = DrawingRecord(size());
        canvas_->setRecord(&record_);
        // From now on the bitmap covers the widget: no background to paint.
        setAttribute(Qt::WA_OpaquePaintEvent);
        update();
        emit bitmapCreated();
    }
    return *canvas_;
}

// Asking for the whole rectangle changed since the last paint keeps what
// waits to be painted one rectangle, however many changes come between.
void DrawingSurface::changed(const QRect& rect) {
    pending_ |= rect;
    update(pending_);
}

void DrawingSurface::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    emit resized();
}

void DrawingSurface::paintEvent(QPaintEvent* event) {
    pending_ = QRect();
    if (!canvas_) return;
    // On a screen of another density than the bitmap's (the window moved to
    // another screen; a page zoomed, or its device turned) the bitmap is
    // drawn anew from the record at the new ratio, so that its pixels stay
    // the screen's; a drawing too long for the record keeps its bitmap,
    // shown scaled.
    if (canvas_->ratio() != devicePixelRatioF()) canvas_->redrawAt(devicePixelRatioF(), record_);
    QPainter painter(this);
    // The whole bitmap at the origin, cut to the changed part: its pixels land
    // one on one on the screen's, also at a fractional ratio, where a part
    // of it would start between two device pixels.
    painter.setClipRect(event->rect());
    painter.drawImage(QPoint(0, 0), canvas_->image());
}
