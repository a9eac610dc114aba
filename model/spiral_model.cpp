// SPDX-License-Identifier: MIT
#include "spiral_model.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>

namespace spiral {
namespace {

// The mantissa is accumulated in 80-bit extended precision where the machine
// has it: 64 mantissa bits keep any 19-digit input exact and long inputs close.
#if defined(__x86_64__) || defined(__i386__)
static_assert(std::numeric_limits<long double>::digits == 64,
              "x86 long double is expected to be the 80-bit extended format");
#endif
using Extended = long double;

// FiLimit is the angle field in hundreds of degrees: 5000 gives 50.
constexpr double kAngleDivisor = 100.0;
// Angle advance per tick; together with the divisor, 5000 degrees take about
// 5000 ticks.
constexpr double kFiStep = 0.01;
constexpr double kFiAfterActivate = 0.0;
// A new input restarts slightly off the centre, not at it.
constexpr double kFiAfterNewInput = 0.1;
// The radius scales fi by this approximation of pi over 180, exactly as
// written (not full-precision pi): the curve's shape depends on it.
constexpr Extended kPi = 3.141592L;
constexpr Extended kDegrees = 180.0L;
// Axis ends keep this many pixels from the surface's edges.
constexpr std::int32_t kAxisMargin = 10;

// Offsets at least this large do not fit a 32-bit coordinate ...
constexpr Extended kOffsetLimit = 2147483648.0L;  // 2^31
// ... and are scaled so that the larger one becomes this, far outside any
// surface yet leaving room for the centre.
constexpr Extended kScaledOffset = 1073741824.0L;  // 2^30

// Exponent digits stop counting here: any scale this large over- or
// underflows anyway, and saturating keeps the arithmetic free of overflow.
constexpr std::int64_t kExponentSaturation = 1'000'000'000'000LL;

// The smallest magnitude that rounds to infinity as a double: DBL_MAX plus
// half of its last place (ties round to even, which is infinity here).
constexpr Extended kDoubleOverflow = static_cast<Extended>(DBL_MAX) + 0x1p970L;

double ToDouble(Extended value) {
    if (!(std::fabs(value) < kDoubleOverflow)) throw FloatingPointOverflow();
    return static_cast<double>(value);
}

// 10^exponent for exponent >= 0; infinity once beyond the extended range.
Extended PowerOfTen(std::int64_t exponent) {
    if (exponent > LDBL_MAX_10_EXP) return std::numeric_limits<Extended>::infinity();
    return std::pow(10.0L, static_cast<Extended>(exponent));
}

// mantissa * 10^scale for a mantissa >= 1.
Extended Scale(Extended mantissa, std::int64_t scale) {
    if (scale >= 0) return mantissa * PowerOfTen(scale);
    // A quotient of two exact values rounds once; past the extended range the
    // division is split, and beyond any subnormal the result is 0.
    if (scale < -2 * (LDBL_MAX_10_EXP + 40)) return 0.0L;
    const std::int64_t divisor = -scale;
    if (divisor <= LDBL_MAX_10_EXP) return mantissa / PowerOfTen(divisor);
    return mantissa / PowerOfTen(LDBL_MAX_10_EXP) / PowerOfTen(divisor - LDBL_MAX_10_EXP);
}

std::int32_t Position(std::size_t index) {
    // 1-based; texts beyond 2^31 characters report the last representable one.
    constexpr auto kMax = static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max());
    return static_cast<std::int32_t>(index < kMax ? index + 1 : kMax);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::int32_t Truncate(Extended value) { return static_cast<std::int32_t>(std::trunc(value)); }

}  // namespace

FloatingPointOverflow::FloatingPointOverflow() : std::overflow_error("Floating point overflow") {}

ParseResult ParseNumber(std::string_view text) {
    std::size_t i = 0;
    const std::size_t n = text.size();
    const auto invalidAt = [](Extended mantissa, std::size_t index) {
        return ParseResult{ToDouble(mantissa), Position(index)};
    };

    while (i < n && text[i] == ' ') ++i;
    bool negative = false;
    if (i < n && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    if (i == n) return invalidAt(0.0L, n);

    Extended mantissa = 0.0L;
    std::int64_t fractionDigits = 0;
    for (; i < n && IsDigit(text[i]); ++i) mantissa = mantissa * 10 + (text[i] - '0');
    if (i < n && text[i] == '.') {
        for (++i; i < n && IsDigit(text[i]); ++i) {
            mantissa = mantissa * 10 + (text[i] - '0');
            ++fractionDigits;
        }
    }

    std::int64_t exponent = 0;
    if (i < n && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        bool negativeExponent = false;
        if (i < n && (text[i] == '-' || text[i] == '+')) negativeExponent = text[i++] == '-';
        if (i == n || !IsDigit(text[i])) return invalidAt(mantissa, i);
        for (; i < n && IsDigit(text[i]); ++i) {
            if (exponent < kExponentSaturation) exponent = exponent * 10 + (text[i] - '0');
        }
        if (negativeExponent) exponent = -exponent;
    }
    if (i < n) return invalidAt(mantissa, i);

    // Mantissa digits beyond the extended range leave no finite value.
    if (std::isinf(mantissa)) throw FloatingPointOverflow();
    const Extended magnitude = mantissa == 0.0L ? 0.0L : Scale(mantissa, exponent - fractionDigits);
    return ParseResult{ToDouble(negative ? -magnitude : magnitude), 0};
}

void ActivateReset(SpiralState& state) { state.Fi = kFiAfterActivate; }

CommitOutcome CommitInputs(SpiralState& state, std::string_view angleText,
                           std::string_view coefficientText) {
    const ParseResult angle = ParseNumber(angleText);
    state.FiLimit = angle.Value;
    if (angle.ErrorPos != 0) return CommitOutcome::AngleInvalid;
    state.FiLimit = state.FiLimit / kAngleDivisor;

    const ParseResult coefficient = ParseNumber(coefficientText);
    state.A = coefficient.Value;
    if (coefficient.ErrorPos != 0) return CommitOutcome::CoefficientInvalid;
    return CommitOutcome::Ok;
}

void NewInputReset(SpiralState& state) {
    state.FiLimit = 0.0;
    state.A = 0.0;
    state.Fi = kFiAfterNewInput;
}

std::pair<Segment, Segment> AxisLines(std::int32_t clientWidth, std::int32_t clientHeight) {
    const std::int32_t cx = clientWidth / 2;
    const std::int32_t cy = clientHeight / 2;
    const Segment vertical{{cx, kAxisMargin}, {cx, clientHeight - kAxisMargin}};
    const Segment horizontal{{clientWidth - kAxisMargin, cy}, {kAxisMargin, cy}};
    return {vertical, horizontal};
}

Point SpiralPoint(double fi, double a, Point center) {
    const Extended fiExtended = fi;
    const Extended r = std::sqrt(kPi * fiExtended / kDegrees) * a;
    // One call for both: the same values as cos and sin, for half the cost of
    // reducing the angle.
    Extended sine = 0.0L;
    Extended cosine = 0.0L;
    ::sincosl(fiExtended, &sine, &cosine);
    Extended dx = r * cosine;
    Extended dy = r * sine;
    if (std::isnan(dx) || std::isnan(dy)) return center;

    constexpr Extended kLowest = std::numeric_limits<std::int32_t>::min();
    constexpr Extended kHighest = std::numeric_limits<std::int32_t>::max();
    const auto coordinate = [](std::int32_t origin, Extended offset) {
        return static_cast<Extended>(origin) + std::trunc(offset);
    };
    const auto fits = [&](std::int32_t origin, Extended offset) {
        const Extended value = coordinate(origin, offset);
        return std::fabs(offset) < kOffsetLimit && value >= kLowest && value <= kHighest;
    };
    if (!fits(center.X, dx) || !fits(center.Y, -dy)) {
        const Extended factor = kScaledOffset / std::fmax(std::fabs(dx), std::fabs(dy));
        dx *= factor;
        dy *= factor;
    }
    // A centre within 2^30 of the origin (every surface's) always fits now;
    // any other is clamped rather than wrapped.
    const auto place = [&](std::int32_t origin, Extended offset) {
        return Truncate(std::clamp(coordinate(origin, offset), kLowest, kHighest));
    };
    return Point{place(center.X, dx), place(center.Y, -dy)};
}

namespace {

// Steps 2 to 5: `from` is the point at state.Fi.
Segment StepFrom(SpiralState& state, Point center, Point from) {
    if (state.Fi < state.FiLimit) state.Fi = state.Fi + kFiStep;
    return Segment{from, SpiralPoint(state.Fi, state.A, center)};
}

}  // namespace

std::optional<Segment> StepSegment(SpiralState& state, Point center) {
    if (!(state.FiLimit > 0.0)) return std::nullopt;
    return StepFrom(state, center, SpiralPoint(state.Fi, state.A, center));
}

std::optional<Segment> StepSegment(SpiralState& state, Point center, std::optional<CurveEnd>& end) {
    if (!(state.FiLimit > 0.0)) return std::nullopt;
    const bool known = end && end->Fi == state.Fi && end->A == state.A && end->Center == center;
    const Point from = known ? end->At : SpiralPoint(state.Fi, state.A, center);
    const Segment segment = StepFrom(state, center, from);
    end = CurveEnd{state.Fi, state.A, center, segment.To};
    return segment;
}

}  // namespace spiral
