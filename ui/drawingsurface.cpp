// SPDX-License-Identifier: MIT
#include "drawingsurface.h"

#include <QPaintEvent>
#include <QPainter>
#include <QTimerEvent>
#include <cmath>

namespace {
// About one display frame at 60 Hz.
constexpr int kFrameMilliseconds = 16;
}  // namespace

DrawingSurface::DrawingSurface(QWidget* parent) : QWidget(parent) {}

Canvas& DrawingSurface::canvas() {
    if (!canvas_) {
        // As many bitmap pixels as the screen has for each logical one, rounded
        // up to a whole number so that lines stay on whole device pixels.
        const int scale = std::max(1, static_cast<int>(std::ceil(devicePixelRatioF() - 1e-9)));
        canvas_.emplace(
            size(), [this](const QRect& rect) { changed(rect); }, scale);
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
    const int scale = canvas_->scale();
    painter.drawImage(area, canvas_->image(), QRect(area.topLeft() * scale, area.size() * scale));
}
