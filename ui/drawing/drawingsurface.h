// SPDX-License-Identifier: MIT
// The picture control of the window: it shows nothing until the first use of
// its canvas creates a white bitmap of the widget's current size, at the
// screen's pixel density (and draws it anew from the record below at a new
// density, where the record holds the drawing); from then on
// every drawing goes into that bitmap, which shows while the widget is visible
// and is kept while it is hidden. Beside the bitmap the surface keeps the
// record of what was drawn on it (drawingrecord.h).
//
// The canvas may change many times within one event: the animation draws
// every segment of a display frame at once. The changes are collected into
// one rectangle, repainted once when the event loop is back.
#pragma once

#include <QRect>
#include <QWidget>
#include <optional>

#include "drawing/canvas.h"
#include "drawing/drawingrecord.h"

class DrawingSurface : public QWidget {
    Q_OBJECT

public:
    explicit DrawingSurface(QWidget* parent = nullptr);

    // The canvas, with its bitmap created white on first use.
    Canvas& canvas();
    bool hasBitmap() const { return canvas_.has_value(); }
    // What the canvas has drawn since the bitmap was last filled whole.
    const DrawingRecord& record() const { return record_; }

signals:
    // The first use of the canvas has just created the bitmap.
    void bitmapCreated();
    // The widget's size changed, and with it the centre of what is drawn.
    void resized();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void changed(const QRect& rect);

    std::optional<Canvas> canvas_;
    DrawingRecord record_;
    QRect pending_;  // changed since the last paint, not yet on screen
};
