// SPDX-License-Identifier: MIT
// The picture control of the window: it shows nothing until the first use of
// its canvas creates a white bitmap of the widget's current size, at the
// screen's pixel density; from then on
// every drawing goes into that bitmap, which shows while the widget is visible
// and is kept while it is hidden.
//
// The canvas may change many times within one event: the animation draws
// every segment of a display frame at once. The changes are collected into
// one rectangle and repainted once, when the event loop is back.
#pragma once

#include <QRect>
#include <QWidget>
#include <optional>

#include "canvas.h"

class DrawingSurface : public QWidget {
    Q_OBJECT

public:
    explicit DrawingSurface(QWidget* parent = nullptr);

    // The canvas, with its bitmap created white on first use.
    Canvas& canvas();
    bool hasBitmap() const { return canvas_.has_value(); }

signals:
    // The widget's size changed, and with it the centre of what is drawn.
    void resized();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void changed(const QRect& rect);
    void flush();

    std::optional<Canvas> canvas_;
    QRect pending_;  // changed since the last flush, not yet on screen
};
