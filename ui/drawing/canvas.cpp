// SPDX-License-Identifier: MIT
#include "drawing/canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "drawing/drawingrecord.h"

namespace {

using Wide = __int128;  // products of two 33-bit distances

std::int64_t ceilDiv(Wide numerator, Wide denominator) {  // denominator > 0
    const Wide quotient = numerator >= 0 ? (numerator + denominator - 1) / denominator
                                         : -((-numerator) / denominator);
    return static_cast<std::int64_t>(quotient);
}

int sign(std::int64_t value) { return (value > 0) - (value < 0); }

// Range [first, last] of steps i whose coordinate start + direction * i lies in
// [low, high]; direction is -1, 0 or +1.
void clampSteps(std::int64_t start, int direction, std::int64_t low, std::int64_t high,
                std::int64_t& first, std::int64_t& last) {
    if (direction > 0) {
        first = std::max(first, low - start);
        last = std::min(last, high - start);
    } else if (direction < 0) {
        first = std::max(first, start - high);
        last = std::min(last, start - low);
    } else if (start < low || start > high) {
        last = first - 1;
    }
}

}  // namespace

Canvas::Canvas(QSize size, ChangeHandler changed, qreal ratio)
    : size_(size), changed_(std::move(changed)), ratio_(ratio > 0 ? ratio : 1) {
    // Every device pixel the widget covers, the last one partly covered too.
    const auto deviceLength = [this](int logical) {
        return static_cast<int>(std::ceil(logical * ratio_ - 1e-9));
    };
    image_ = QImage(deviceLength(size.width()), deviceLength(size.height()), QImage::Format_RGB32);
    image_.setDevicePixelRatio(ratio_);
    image_.fill(Qt::white);
    endGap_ = std::max(1, deviceInt(1));
    measurePen();
}

bool Canvas::redrawAt(qreal ratio, const DrawingRecord& record) {
    // Asked on every paint while the ratio differs: a drawing too long for
    // its record makes no bitmap in vain.
    if (record.tooLong()) return false;
    Canvas fresh(size_, {}, ratio);
    record.drawOn(fresh);
    fresh.setPenWidth(penWidth_);
    fresh.penPixel_ = penPixel_;
    fresh.brushPixel_ = brushPixel_;
    fresh.current_ = current_;
    fresh.changed_ = std::move(changed_);
    fresh.record_ = record_;
    *this = std::move(fresh);
    return true;
}

void Canvas::setPenWidth(int width) {
    width = std::max(width, 1);
    // Every tick sets the curve's pen: the same width needs no new square.
    if (width == penWidth_) return;
    penWidth_ = width;
    measurePen();
}

void Canvas::measurePen() {
    penDevice_ = std::max(1, deviceInt(penWidth_));
    // A logical pen reaches width / 2 pixels up and left of its pixel.
    penReach_ = std::min(deviceInt(penWidth_ / 2), penDevice_ - 1);
}

int Canvas::deviceInt(int logical) const { return static_cast<int>(toDevice(logical)); }

std::int64_t Canvas::toDevice(std::int64_t logical) const {
    if (ratio_ == 1) return logical;
    return static_cast<std::int64_t>(std::floor(static_cast<double>(logical) * ratio_ + 0.5));
}

void Canvas::lineTo(QPoint point) {
    if (record_) record_->addLine(current_, point, penPixel_, penWidth_);
    const QRect touched = walkLine(current_, point);
    current_ = point;
    if (!touched.isEmpty() && changed_) changed_(toLogical(touched));
}

int Canvas::deviceEnd(std::int64_t end, int logicalLength, int deviceLength) const {
    if (end >= logicalLength) return deviceLength;
    // Below the widget's edge, so within the bitmap unless before its start.
    return static_cast<int>(std::max<std::int64_t>(toDevice(end), 0));
}

void Canvas::fillRect(const QRect& rect) {
    if (record_) record_->addFill(rect, brushPixel_);
    const int right = deviceEnd(std::int64_t{rect.right()} + 1, size_.width(), image_.width());
    const int bottom = deviceEnd(std::int64_t{rect.bottom()} + 1, size_.height(), image_.height());
    const QRect area =
        QRect(QPoint(deviceInt(rect.left()), deviceInt(rect.top())), QPoint(right - 1, bottom - 1))
            .intersected(image_.rect());
    if (area.isEmpty()) return;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image_.scanLine(y));
        std::fill(line + area.left(), line + area.right() + 1, brushPixel_);
    }
    if (changed_) changed_(toLogical(area));
}

// The logical pixels that hold any of the device pixels of rect: device
// pixel x spans x / r up to (x + 1) / r.
QRect Canvas::toLogical(const QRect& device) const {
    if (ratio_ == 1) return device;
    const auto first = [this](int x) { return static_cast<int>(std::floor(x / ratio_)); };
    const auto last = [this](int x) { return static_cast<int>(std::ceil((x + 1) / ratio_)) - 1; };
    return {QPoint(first(device.left()), first(device.top())),
            QPoint(last(device.right()), last(device.bottom()))};
}

// Walks the device pixels i = 0 .. n-g of the line from `from` towards `to`,
// both turned into device pixels, where n is the length in device pixels
// along the major axis and g the end gap: the end point's own logical pixel
// is not painted. Along the major axis pixel i is i steps from the start; across it,
// round(i * minor / major) with halves rounded up. Only the steps whose pen
// square can reach the bitmap are visited: their range is solved exactly in
// integers, so clipping never moves a pixel. Returns the touched device pixels.
QRect Canvas::walkLine(QPoint logicalFrom, QPoint logicalTo) {
    const std::int64_t fromX = toDevice(logicalFrom.x());
    const std::int64_t fromY = toDevice(logicalFrom.y());
    const std::int64_t dx = toDevice(logicalTo.x()) - fromX;
    const std::int64_t dy = toDevice(logicalTo.y()) - fromY;
    const bool xMajor = std::abs(dx) >= std::abs(dy);
    const std::int64_t major = xMajor ? std::abs(dx) : std::abs(dy);
    const std::int64_t minor = xMajor ? std::abs(dy) : std::abs(dx);
    if (major == 0) return {};

    const std::int64_t majorStart = xMajor ? fromX : fromY;
    const std::int64_t minorStart = xMajor ? fromY : fromX;
    const int majorDirection = sign(xMajor ? dx : dy);
    const int minorDirection = sign(xMajor ? dy : dx);
    const std::int64_t majorSize = xMajor ? image_.width() : image_.height();
    const std::int64_t minorSize = xMajor ? image_.height() : image_.width();

    // A pen square at c covers c - reach .. c - reach + side - 1.
    const std::int64_t reachLow = std::int64_t{penReach_} - penDevice_ + 1;
    const std::int64_t reachHigh = std::int64_t{penReach_} - 1;

    std::int64_t first = 0;
    // A line shorter than the gap still paints its first pixel, which the
    // next line of a curve does not paint again.
    std::int64_t last = std::max<std::int64_t>(major - endGap_, 0);
    clampSteps(majorStart, majorDirection, reachLow, majorSize + reachHigh, first, last);

    // Offsets k across the major axis that stay within reach.
    std::int64_t kFirst = 0;
    std::int64_t kLast = minor;
    clampSteps(minorStart, minorDirection, reachLow, minorSize + reachHigh, kFirst, kLast);
    if (kFirst > kLast) return {};
    const Wide twiceMajor = Wide{2} * major;
    if (minor > 0) {
        // k(i) = floor((2 i minor + major) / (2 major)) is non-decreasing in i.
        first = std::max(first, ceilDiv(twiceMajor * kFirst - major, Wide{2} * minor));
        last = std::min(last, ceilDiv(twiceMajor * (kLast + 1) - major, Wide{2} * minor) - 1);
    }
    if (first > last) return {};

    const Wide numerator = Wide{2} * first * minor + major;
    std::int64_t k = static_cast<std::int64_t>(numerator / twiceMajor);
    std::int64_t remainder = static_cast<std::int64_t>(numerator % twiceMajor);
    const std::int64_t step = 2 * minor;
    const auto twiceMajorNarrow = static_cast<std::int64_t>(twiceMajor);

    QPoint firstPixel;
    QPoint lastPixel;
    for (std::int64_t i = first; i <= last; ++i) {
        const std::int64_t along = majorStart + majorDirection * i;
        const std::int64_t across = minorStart + minorDirection * k;
        // Both lie within the bitmap's reach here, so they fit an int.
        lastPixel = xMajor ? QPoint(static_cast<int>(along), static_cast<int>(across))
                           : QPoint(static_cast<int>(across), static_cast<int>(along));
        if (i == first) firstPixel = lastPixel;
        stamp(lastPixel.x(), lastPixel.y());
        remainder += step;
        if (remainder >= twiceMajorNarrow) {
            remainder -= twiceMajorNarrow;
            ++k;
        }
    }
    // The walk is monotonic on both axes: its two ends span everything it painted.
    return (penSquare(firstPixel.x(), firstPixel.y()) | penSquare(lastPixel.x(), lastPixel.y()))
        .intersected(image_.rect());
}

QRect Canvas::penSquare(int x, int y) const {
    return {x - penReach_, y - penReach_, penDevice_, penDevice_};
}

void Canvas::stamp(int x, int y) {
    // Clamped by hand: this runs for every pixel a line walks.
    const QRect square = penSquare(x, y);
    const int left = std::max(square.left(), 0);
    const int right = std::min(square.right(), image_.width() - 1);
    const int top = std::max(square.top(), 0);
    const int bottom = std::min(square.bottom(), image_.height() - 1);
    if (left > right) return;
    uchar* const bits = image_.bits();
    const qsizetype stride = image_.bytesPerLine();
    for (int row = top; row <= bottom; ++row) {
        auto* line = reinterpret_cast<QRgb*>(bits + row * stride);
        std::fill(line + left, line + right + 1, penPixel_);
    }
}
