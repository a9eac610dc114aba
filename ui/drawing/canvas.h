// SPDX-License-Identifier: MIT
// A bitmap with a pen, a brush and a current position, drawn like a classic
// desktop canvas: moveTo sets the current point; lineTo draws from it to the
// given point, leaving that end point unpainted, and makes it current, so
// consecutive segments join without gaps or double-painted joints.
//
// Lines are drawn without anti-aliasing: the exact pixels of a Bresenham walk,
// each stamped as a pen-width square. A line is clipped to the bitmap before it
// is walked, so ends a billion pixels away cost no more than a short line.
//
// Coordinates, sizes and pen widths are logical pixels. On a high-density
// screen of device pixel ratio r the bitmap holds one pixel per device pixel,
// ceil(size x r) of them, and is shown without resampling. A logical
// coordinate v is device pixel round(v x r) (halves up); a line is walked in
// device pixels, which keeps its steps fine, from its start to its end, the
// last round(r) device steps (at least one) left unpainted as the end's own
// logical pixel is at scale 1, and stamped with squares of
// max(1, round(width x r)) device pixels. So every device pixel along a
// horizontal or vertical line has the same thickness, and at a whole ratio
// such a line covers exactly the logical pixels it covers at ratio 1.
//
// Where size x r is not whole, the bitmap's last column and row lie partly
// outside the widget, beyond device pixel round(size x r); a pen square near
// the edge paints them all the same. They belong to the last logical pixel: a
// fill that reaches the widget's right or bottom edge covers them too.
#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <cstdint>
#include <functional>
#include <utility>

class DrawingRecord;

class Canvas {
public:
    // Called with the rectangle of every change to the bitmap.
    using ChangeHandler = std::function<void(const QRect&)>;

    // changed receives logical rectangles; ratio is the screen's device pixel
    // ratio, above 0: a page zoomed out to show the whole form has one
    // below 1.
    explicit Canvas(QSize size, ChangeHandler changed = {}, qreal ratio = 1);

    // The bitmap in device pixels, its device pixel ratio set to the ratio.
    const QImage& image() const { return image_; }
    qreal ratio() const { return ratio_; }

    void setPenColor(QColor color) { penPixel_ = color.rgb(); }
    void setPenWidth(int width);
    void setBrushColor(QColor color) { brushPixel_ = color.rgb(); }
    int penWidth() const { return penWidth_; }
    QPoint currentPoint() const { return current_; }

    // Every line and fill from now on is also added to record (may be null).
    void setRecord(DrawingRecord* record) { record_ = record; }

    // The bitmap made anew at another ratio from record, the record of what
    // this canvas drew: the bitmap a canvas of that ratio would hold, with
    // the pen, the brush and the current point kept. False, changing
    // nothing, where the record is too long to hold the drawing.
    bool redrawAt(qreal ratio, const DrawingRecord& record);

    void moveTo(QPoint point) { current_ = point; }
    void lineTo(QPoint point);
    // Fills the pixels of rect (right and bottom edges exclusive, as
    // QRect(left, top, width, height) states them) with the brush; an edge at
    // or beyond the widget's own reaches the end of the bitmap.
    void fillRect(const QRect& rect);

private:
    QRect walkLine(QPoint logicalFrom, QPoint logicalTo);
    void stamp(int x, int y);
    QRect penSquare(int x, int y) const;

    // Logical coordinate v as device pixel round(v x ratio), halves up.
    std::int64_t toDevice(std::int64_t logical) const;
    int deviceInt(int logical) const;
    // The device edge of a fill ending before logical pixel `end`, on an axis
    // of `logicalLength` logical and `deviceLength` device pixels.
    int deviceEnd(std::int64_t end, int logicalLength, int deviceLength) const;
    // The pen square's side and reach for the pen width at this ratio.
    void measurePen();
    QRect toLogical(const QRect& device) const;

    QSize size_;  // logical
    QImage image_;
    ChangeHandler changed_;
    qreal ratio_ = 1;
    int endGap_ = 1;     // device steps left unpainted at a line's end
    int penDevice_ = 1;  // the pen square's side in device pixels
    int penReach_ = 0;   // how far the square reaches up and left of its pixel
    QRgb penPixel_ = qRgb(0, 0, 0);
    QRgb brushPixel_ = qRgb(255, 255, 255);
    int penWidth_ = 1;
    QPoint current_;
    DrawingRecord* record_ = nullptr;
};
