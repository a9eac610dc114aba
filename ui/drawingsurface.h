// SPDX-License-Identifier: MIT
// The picture control of the window: it shows nothing until the first use of
// its canvas creates a white bitmap of the widget's current size, at the
// screen's pixel density; from then on
// every drawing goes into that bitmap, which shows while the widget is visible
// and is kept while it is hidden.
//
// The canvas may change a thousand times a second. Changes are collected and
// flushed to the screen at most once per display frame: the first change after
// a quiet frame shows at once, later ones within a frame.
#pragma once

#include <QBasicTimer>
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

protected:
    void paintEvent(QPaintEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    void changed(const QRect& rect);

    std::optional<Canvas> canvas_;
    QRect pending_;           // changed since the last flush, not yet on screen
    QBasicTimer frameTimer_;  // runs while changes arrive faster than frames
};
