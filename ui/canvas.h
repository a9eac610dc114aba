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
// screen the bitmap holds scale x scale device pixels for each of them: a
// line is walked in device pixels, which keeps its steps fine, and stamped
// with squares of scale x pen width, so a horizontal or vertical line covers
// exactly the logical pixels it covers at scale 1.
#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <functional>

class Canvas {
public:
    // Called with the rectangle of every change to the bitmap.
    using ChangeHandler = std::function<void(const QRect&)>;

    // changed receives logical rectangles; scale is a whole number >= 1.
    explicit Canvas(QSize size, ChangeHandler changed = {}, int scale = 1);

    // The bitmap in device pixels, its device pixel ratio set to the scale.
    const QImage& image() const { return image_; }
    int scale() const { return scale_; }

    void setPenColor(QColor color) { penPixel_ = color.rgb(); }
    void setPenWidth(int width) { penWidth_ = width < 1 ? 1 : width; }
    void setBrushColor(QColor color) { brushPixel_ = color.rgb(); }
    QColor penColor() const { return QColor::fromRgb(penPixel_); }
    int penWidth() const { return penWidth_; }
    QColor brushColor() const { return QColor::fromRgb(brushPixel_); }
    QPoint currentPoint() const { return current_; }

    void moveTo(QPoint point) { current_ = point; }
    void lineTo(QPoint point);
    // Fills the pixels of rect (right and bottom edges exclusive, as
    // QRect(left, top, width, height) states them) with the brush.
    void fillRect(const QRect& rect);

private:
    QRect walkLine(QPoint logicalFrom, QPoint logicalTo);
    void stamp(int x, int y);
    QRect penSquare(int x, int y) const;

    QRect toLogical(const QRect& device) const;

    QImage image_;
    ChangeHandler changed_;
    int scale_ = 1;
    QRgb penPixel_ = qRgb(0, 0, 0);
    QRgb brushPixel_ = qRgb(255, 255, 255);
    int penWidth_ = 1;
    QPoint current_;
};
