// SPDX-License-Identifier: MIT
#include "spiral_model.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace spiral {
namespace {

// Extended (the header says which type it is) holds every intermediate
// result: in the 80-bit format, 64 mantissa bits keep any 19-digit input exact
// and long inputs close. Every function below is called with Extended
// arguments, so that its overload of that type is the one used.
using Limits = std::numeric_limits<Extended>;
// The largest power of ten the type holds: 4932 (80-bit) or 308 (double).
constexpr std::int64_t kMaxExponent10 = Limits::max_exponent10;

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
constexpr auto kPi = static_cast<Extended>(3.141592L);
constexpr Extended kDegrees = 180;
// Axis ends keep this many pixels from the surface's edges.
constexpr std::int32_t kAxisMargin = 10;

// Offsets at least this large do not fit a 32-bit coordinate ...
constexpr Extended kOffsetLimit = 2147483648.0;  // 2^31
// ... and are scaled so that the larger one becomes this, far outside any
// surface yet leaving room for the centre.
constexpr Extended kScaledOffset = 1073741824.0;  // 2^30

// Exponent digits stop counting here: any scale this large over- or
// underflows anyway, and saturating keeps the arithmetic free of overflow.
constexpr std::int64_t kExponentSaturation = 1'000'000'000'000LL;

constexpr double kMaxDouble = std::numeric_limits<double>::max();

// The smallest magnitude that rounds to infinity as a double: the largest
// double plus half of its last place (ties round to even, which is infinity
// here). The 80-bit format holds it exactly; in double it is infinity itself.
constexpr Extended kDoubleOverflow =
    kExtendedIs80Bit ? static_cast<Extended>(kMaxDouble) + static_cast<Extended>(0x1p970)
                     : Limits::infinity();

double ToDouble(Extended value) {
    if (!(std::fabs(value) < kDoubleOverflow)) throw FloatingPointOverflow();
    return static_cast<double>(value);
}

// 10^exponent for exponent >= 0; infinity once beyond Extended's range.
Extended PowerOfTen(std::int64_t exponent) {
    if (exponent > kMaxExponent10) return Limits::infinity();
    return std::pow(Extended{10}, static_cast<Extended>(exponent));
}

// mantissa * 10^scale for a mantissa >= 1.
Extended Scale(Extended mantissa, std::int64_t scale) {
    if (scale >= 0) return mantissa * PowerOfTen(scale);
    // Any mantissa is below 10^(kMaxExponent10 + 1), so past this scale the
    // value lies beyond any subnormal of either type and is 0.
    if (scale < -2 * (kMaxExponent10 + 40)) return 0;
    // A quotient of two exact values rounds once; a divisor past Extended's
    // range is split into steps it holds (at most three).
    std::int64_t divisor = -scale;
    Extended value = mantissa;
    for (; divisor > kMaxExponent10; divisor -= kMaxExponent10) {
        value /= PowerOfTen(kMaxExponent10);
    }
    return value / PowerOfTen(divisor);
}

std::int32_t Position(std::size_t index) {
    // 1-based; texts beyond 2^31 characters report the last representable one.
    constexpr auto kMax = static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max());
    return static_cast<std::int32_t>(index < kMax ? index + 1 : kMax);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::int32_t Truncate(Extended value) { return static_cast<std::int32_t>(std::trunc(value)); }

// A step draws a segment only under a positive limit.
bool StepDraws(const SpiralState& state) { return state.FiLimit > 0.0; }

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
    if (i == n) return invalidAt(0, n);

    Extended mantissa = 0;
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
    const Extended magnitude = mantissa == 0 ? 0 : Scale(mantissa, exponent - fractionDigits);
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

Point Center(std::int32_t clientWidth, std::int32_t clientHeight) {
    return Point{clientWidth / 2, clientHeight / 2};
}

std::pair<Segment, Segment> AxisLines(std::int32_t clientWidth, std::int32_t clientHeight) {
    const auto [cx, cy] = Center(clientWidth, clientHeight);
    const Segment vertical{{cx, kAxisMargin}, {cx, clientHeight - kAxisMargin}};
    const Segment horizontal{{clientWidth - kAxisMargin, cy}, {kAxisMargin, cy}};
    return {vertical, horizontal};
}

Point SpiralPoint(double fi, double a, Point center) {
    const Extended fiExtended = fi;
    const Extended r = std::sqrt(kPi * fiExtended / kDegrees) * a;
    // GCC merges the two calls into one sincos where the C library has it
    // (glibc), which reduces the angle once.
    Extended dx = r * std::cos(fiExtended);
    Extended dy = r * std::sin(fiExtended);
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

std::optional<Segment> StepSegment(SpiralState& state, Point center) {
    if (!StepDraws(state)) return std::nullopt;
    const Point from = SpiralPoint(state.Fi, state.A, center);
    if (state.Fi < state.FiLimit) state.Fi = state.Fi + kFiStep;
    return Segment{from, SpiralPoint(state.Fi, state.A, center)};
}

AnimationPhase Phase(const SpiralState& state) {
    if (!StepDraws(state)) return AnimationPhase::Idle;
    return state.Fi < state.FiLimit ? AnimationPhase::Drawing : AnimationPhase::Finished;
}

double CurveProgress(const SpiralState& state) {
    if (!StepDraws(state)) return 0.0;
    return std::clamp(state.Fi / state.FiLimit, 0.0, 1.0);
}

}  // namespace spiral
