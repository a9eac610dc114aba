// SPDX-License-Identifier: MIT
#include "drawing/drawingrecord.h"

#include "drawing/canvas.h"

#include <QColor>
#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// Points are written as they were drawn up to this far outside the surface;
// a stroke reaching further is cut there. Renderers that keep coordinates in
// 24.8 fixed point (cairo, hence rsvg) go wrong beyond 2^23.
constexpr double kFarMargin = 1 << 20;

struct Box {
    double left;
    double top;
    double right;
    double bottom;
};

// Liang-Barsky: the part [t0, t1] of from + t (to - from), t in [0, 1], that
// lies within box; false when none does.
bool clip(QPointF from, QPointF to, const Box& box, double& t0, double& t1) {
    const double dx = to.x() - from.x();
    const double dy = to.y() - from.y();
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {from.x() - box.left, box.right - from.x(), from.y() - box.top,
                         box.bottom - from.y()};
    t0 = 0;
    t1 = 1;
    for (int k = 0; k < 4; ++k) {
        if (p[k] == 0) {
            if (q[k] < 0) return false;
            continue;
        }
        const double t = q[k] / p[k];
        if (p[k] < 0) {
            t0 = std::max(t0, t);
        } else {
            t1 = std::min(t1, t);
        }
    }
    return t0 <= t1;
}

// Three decimals are a thousandth of a pixel; whole numbers need none.
void appendNumber(QByteArray& out, double value) {
    if (value == std::floor(value)) {
        out += QByteArray::number(static_cast<qint64>(value));
        return;
    }
    QByteArray text = QByteArray::number(value, 'f', 3);
    while (text.endsWith('0')) text.chop(1);
    if (text.endsWith('.')) text.chop(1);
    out += text;
}

void appendPoint(QByteArray& out, QPointF point) {
    if (!out.isEmpty()) out += ' ';
    appendNumber(out, point.x());
    out += ',';
    appendNumber(out, point.y());
}

QByteArray colourName(QRgb colour) { return QColor(colour).name().toLatin1(); }

QPointF lerp(QPointF from, QPointF to, double t) { return from + (to - from) * t; }

}  // namespace

DrawingRecord::DrawingRecord(QSize size) : size_(size) {}

std::size_t DrawingRecord::bytes() const {
    return elements_.capacity() * sizeof(Element) + points_.capacity() * sizeof(QPoint);
}

void DrawingRecord::addLine(QPoint from, QPoint to, QRgb colour, int width) {
    if (tooLong_ || from == to || !reaches(from, to, width)) return;
    if (!elements_.empty()) {
        Element& last = elements_.back();
        if (last.kind == Element::Kind::Stroke && last.colour == colour && last.width == width &&
            points_.back() == from) {
            if (!makeRoom(1, 0)) return markTooLong();
            points_.push_back(to);
            ++last.count;
            return;
        }
    }
    if (!makeRoom(2, 1)) return markTooLong();
    elements_.push_back(
        {Element::Kind::Stroke, colour, width, static_cast<std::uint32_t>(points_.size()), 2});
    points_.push_back(from);
    points_.push_back(to);
}

void DrawingRecord::addFill(const QRect& rect, QRgb colour) {
    const QRect surface(QPoint(0, 0), size_);
    const QRect area = rect.intersected(surface);
    if (area.isEmpty()) return;
    if (area == surface) {
        *this = DrawingRecord(size_);
        background_ = colour;
        return;
    }
    if (tooLong_) return;
    if (!makeRoom(2, 1)) return markTooLong();
    elements_.push_back(
        {Element::Kind::Fill, colour, 0, static_cast<std::uint32_t>(points_.size()), 2});
    points_.push_back(area.topLeft());
    points_.push_back(area.bottomRight() + QPoint(1, 1));
}

// Whether the pen's squares along the segment can touch the surface: the
// segment against the surface widened by the pen on every side.
bool DrawingRecord::reaches(QPoint from, QPoint to, int width) const {
    const Box widened{-double(width), -double(width), double(size_.width() + width),
                      double(size_.height() + width)};
    double t0 = 0;
    double t1 = 1;
    return clip(from, to, widened, t0, t1);
}

// Room for more points and elements within the budget; each vector grows by
// doubling, its last growth only as far as the budget lets it.
bool DrawingRecord::makeRoom(std::size_t morePoints, std::size_t moreElements) {
    const auto grow = [](auto& items, std::size_t needed, std::size_t budgetLeft) {
        if (needed <= items.capacity()) return true;
        const std::size_t most = budgetLeft / sizeof(items[0]);
        if (needed > most) return false;
        items.reserve(std::min(most, std::max({needed, items.capacity() * 2, std::size_t{64}})));
        return true;
    };
    return grow(points_, points_.size() + morePoints,
                kRecordBudgetBytes - elements_.capacity() * sizeof(Element)) &&
           grow(elements_, elements_.size() + moreElements,
                kRecordBudgetBytes - points_.capacity() * sizeof(QPoint));
}

void DrawingRecord::markTooLong() {
    tooLong_ = true;
    std::vector<Element>().swap(elements_);
    std::vector<QPoint>().swap(points_);
}

bool DrawingRecord::drawOn(Canvas& canvas) const {
    if (tooLong_) return false;
    canvas.setBrushColor(QColor(background_));
    canvas.fillRect(QRect(QPoint(0, 0), size_));
    for (const Element& element : elements_) {
        const QPoint* points = points_.data() + element.first;
        if (element.kind == Element::Kind::Fill) {
            canvas.setBrushColor(QColor(element.colour));
            canvas.fillRect(QRect(points[0], points[1] - QPoint(1, 1)));
            continue;
        }
        canvas.setPenColor(QColor(element.colour));
        canvas.setPenWidth(element.width);
        canvas.moveTo(points[0]);
        for (std::uint32_t i = 1; i < element.count; ++i) canvas.lineTo(points[i]);
    }
    return true;
}

std::optional<QByteArray> DrawingRecord::toSvg() const {
    if (tooLong_) return std::nullopt;
    const QByteArray width = QByteArray::number(size_.width());
    const QByteArray height = QByteArray::number(size_.height());
    QByteArray svg;
    svg.reserve(static_cast<qsizetype>(256 + points_.size() * 16));
    svg += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" + width +
           "\" height=\"" + height + "\" viewBox=\"0 0 " + width + ' ' + height + "\">\n";
    svg += "<rect width=\"" + width + "\" height=\"" + height + "\" fill=\"" +
           colourName(background_) + "\"/>\n";
    for (const Element& element : elements_) {
        if (element.kind == Element::Kind::Stroke) {
            writeStroke(svg, element);
            continue;
        }
        const QRect area(points_[element.first], points_[element.first + 1] - QPoint(1, 1));
        svg += "<rect x=\"" + QByteArray::number(area.x()) + "\" y=\"" +
               QByteArray::number(area.y()) + "\" width=\"" + QByteArray::number(area.width()) +
               "\" height=\"" + QByteArray::number(area.height()) + "\" fill=\"" +
               colourName(element.colour) + "\"/>\n";
    }
    svg += "</svg>\n";
    return svg;
}

// One stroke as one polyline, or as several where it runs beyond the far
// margin and back.
void DrawingRecord::writeStroke(QByteArray& svg, const Element& stroke) const {
    const QByteArray attributes = "<polyline fill=\"none\" stroke=\"" + colourName(stroke.colour) +
                                  "\" stroke-width=\"" + QByteArray::number(stroke.width) +
                                  "\" stroke-linecap=\"square\" stroke-linejoin=\"miter\" "
                                  "stroke-miterlimit=\"1.5\" points=\"";
    QByteArray points;
    int pointCount = 0;
    const auto flush = [&] {
        if (pointCount >= 2) svg += attributes + points + "\"/>\n";
        points.clear();
        pointCount = 0;
    };
    // The centre of the pen's square, relative to its pixel.
    const double centre = (stroke.width % 2) * 0.5;
    const QPointF offset(centre, centre);
    const Box far{-kFarMargin, -kFarMargin, size_.width() + kFarMargin,
                  size_.height() + kFarMargin};
    for (std::uint32_t i = stroke.first; i + 1 < stroke.first + stroke.count; ++i) {
        const QPointF from = QPointF(points_[i]) + offset;
        const QPointF to = QPointF(points_[i + 1]) + offset;
        double t0 = 0;
        double t1 = 1;
        if (!clip(from, to, far, t0, t1)) {
            flush();
            continue;
        }
        if (t0 > 0 || pointCount == 0) {
            flush();
            appendPoint(points, lerp(from, to, t0));
            ++pointCount;
        }
        QPointF end = lerp(from, to, t1);
        if (t1 == 1 && i + 2 == stroke.first + stroke.count) {
            // The canvas leaves the end's own pixel unpainted: one step
            // along the major axis short of it.
            const QPoint step = points_[i + 1] - points_[i];
            const double major = std::max(std::abs(double(step.x())), std::abs(double(step.y())));
            end -= (to - from) / major;
        }
        appendPoint(points, end);
        ++pointCount;
        if (t1 < 1) flush();
    }
    flush();
}
