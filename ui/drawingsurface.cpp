#include "drawingsurface.h"

#include <QPaintEvent>
#include <QPainter>
#include <QTimerEvent>

namespace {
// About one display frame at 60 Hz.
constexpr int kFrameMilliseconds = 16;
}  // namespace

DrawingSurface::DrawingSurface(QWidget* parent) : QWidget(parent) {}

Canvas& DrawingSurface::canvas() {
    if (!canvas_) {
        canvas_.emplace(size(), [this](const QRect& rect) { changed(rect); });
        // From now on the bitmap covers the widget: no background to paint.
        setAttribute(Qt::WA_OpaquePaintEvent);
        update();
    }
    return *canvas_;
}

void DrawingSurface::changed(const QRect& rect) {
    if (frameTimer_.isActive()) {
        pending_ |= rect;
        return;
    }
    update(rect);
    frameTimer_.start(kFrameMilliseconds, Qt::PreciseTimer, this);
}

void DrawingSurface::timerEvent(QTimerEvent* event) {
    if (event->timerId() != frameTimer_.timerId()) {
        QWidget::timerEvent(event);
        return;
    }
    if (pending_.isEmpty()) {
        frameTimer_.stop();
        return;
    }
    update(pending_);
    pending_ = QRect();
}

void DrawingSurface::paintEvent(QPaintEvent* event) {
    if (!canvas_) return;
    QPainter painter(this);
    const QRect area = event->rect();
    painter.drawImage(area, canvas_->image(), area);
}
