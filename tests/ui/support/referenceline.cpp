// SPDX-License-Identifier: MIT
#include "support/referenceline.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace {

// Along the major axis, where the walk moves by direction (1 or -1) a step
// from start: the steps i in [0, last] whose square, from reach before the
// walked pixel to side - reach - 1 after it, meets [0, size).
std::pair<long long, long long> stepsWithin(long long start, int direction, long long last,
                                            int reach, int side, int size) {
    const long long low = reach - side + 1;  // the lowest centre whose square meets 0
    const long long high = size - 1 + reach;
    const long long first = direction > 0 ? low - start : start - high;
    const long long final = direction > 0 ? high - start : start - low;
    return {std::max(first, 0LL), std::min(final, last)};
}

}  // namespace

void referenceLine(QImage& image, qreal ratio, spiral::Segment segment, int width, QRgb colour) {
    const auto device = [ratio](std::int32_t v) {
        return static_cast<long long>(std::floor(v * ratio + 0.5));
    };
    const long long x0 = device(segment.From.X);
    const long long y0 = device(segment.From.Y);
    const long long dx = device(segment.To.X) - x0;
    const long long dy = device(segment.To.Y) - y0;
    const long long major = std::max(std::llabs(dx), std::llabs(dy));
    if (major == 0) return;
    const long long minor = std::min(std::llabs(dx), std::llabs(dy));
    const int side = std::max(1, static_cast<int>(std::lround(width * ratio)));
    const int reach = std::min(static_cast<int>(std::lround(ratio * (width / 2))), side - 1);
    const long long gap = std::max(1L, std::lround(ratio));
    const bool xMajor = std::llabs(dx) >= std::llabs(dy);
    const int sx = dx > 0 ? 1 : (dx < 0 ? -1 : 0);
    const int sy = dy > 0 ? 1 : (dy < 0 ? -1 : 0);
    const auto [first, last] =
        xMajor ? stepsWithin(x0, sx, std::max(major - gap, 0LL), reach, side, image.width())
               : stepsWithin(y0, sy, std::max(major - gap, 0LL), reach, side, image.height());
    for (long long i = first; i <= last; ++i) {
        // Halfway across the minor axis rounds up; 128 bits hold the product
        // of two 33-bit lengths.
        const auto across = static_cast<long long>((2 * static_cast<__int128>(i) * minor + major) /
                                                   (2 * static_cast<__int128>(major)));
        const long long x = x0 + sx * (xMajor ? i : across);
        const long long y = y0 + sy * (xMajor ? across : i);
        for (long long row = y - reach; row < y - reach + side; ++row) {
            for (long long column = x - reach; column < x - reach + side; ++column) {
                if (column >= 0 && row >= 0 && column < image.width() && row < image.height())
                    image.setPixel(static_cast<int>(column), static_cast<int>(row), colour);
            }
        }
    }
}
