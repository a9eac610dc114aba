// SPDX-License-Identifier: MIT
// What was drawn on the drawing surface, kept beside its bitmap so that the
// picture can also be written as a vector drawing: the background, then the
// strokes (pen colour and width, points in logical pixels) and the fills in
// the order they were drawn, so that a later stroke stays above an earlier
// one as in the bitmap.
//
// The record stays small whatever is drawn:
//  - a zero-length segment adds nothing (the canvas paints nothing for it);
//  - a segment whose pen cannot reach the surface adds nothing;
//  - a segment that starts where the last stroke ends, with the same pen,
//    extends that stroke by one point;
//  - a fill of the whole surface makes everything before it invisible: it
//    starts the record afresh, with its colour as the background;
//  - the record never holds more than kRecordBudgetBytes. A drawing that
//    needs more is too long: its strokes are dropped and nothing more is
//    recorded until a fill of the whole surface starts afresh.
//
// toSvg writes the record as an SVG drawing of the surface's size in user
// units. Where the canvas stamps a square pen of width w at a pixel, the SVG
// strokes through the square's centre (the pixel's centre for an odd w, its
// top-left corner for an even one) with square caps; the last point of a
// stroke, which the canvas leaves unpainted, is drawn one step short.
#pragma once

#include <QtGui/qrgb.h>

#include <QByteArray>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

class Canvas;
// A few MiB: half a million points, a curve that fills the surface densely
// many times over; the SVG of a full record is about 6 MB of text.
inline constexpr std::size_t kRecordBudgetBytes = 4 * 1024 * 1024;

class DrawingRecord {
public:
    // An empty record of a white surface of this size (logical pixels).
    explicit DrawingRecord(QSize size = {});

    // The segment from `from` to `to` as the canvas draws it with this pen.
    void addLine(QPoint from, QPoint to, QRgb colour, int width);
    // A fill of rect (right and bottom exclusive) with the brush colour.
    void addFill(const QRect& rect, QRgb colour);

    QSize size() const { return size_; }
    bool tooLong() const { return tooLong_; }
    // The memory the record holds for its strokes and fills.
    std::size_t bytes() const;
    // The SVG document; nothing when the drawing is too long.
    std::optional<QByteArray> toSvg() const;
    // Draws the record on canvas, a new one of the record's size, as the
    // canvas it was recorded from drew it: the same bitmap at canvas's ratio.
    // False, drawing nothing, when the drawing is too long.
    bool drawOn(Canvas& canvas) const;

private:
    struct Element {
        enum class Kind : std::uint8_t { Stroke, Fill };
        Kind kind;
        QRgb colour;
        int width;            // a stroke's pen width
        std::uint32_t first;  // the element's first point in points_
        std::uint32_t count;  // a fill: its top-left and bottom-right corners
    };

    bool reaches(QPoint from, QPoint to, int width) const;
    bool makeRoom(std::size_t morePoints, std::size_t moreElements);
    void markTooLong();
    void writeStroke(QByteArray& svg, const Element& stroke) const;

    QSize size_;
    QRgb background_ = 0xffffffff;
    std::vector<Element> elements_;
    std::vector<QPoint> points_;
    bool tooLong_ = false;
};
