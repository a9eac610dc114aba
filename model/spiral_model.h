// SPDX-License-Identifier: MIT
// The spiral model: the program-wide numbers of the drawing and every
// computation on them that does not touch the window.
//
// ParseNumber accepts: optional leading spaces (code 32 only), an optional
// sign, a mantissa of digits with at most one '.', an optional exponent
// ('E' or 'e', optional sign, at least one digit), and nothing after it.
// Both digit runs of the mantissa may be empty ("." and "E5" are 0). The
// decimal point is always '.', whatever the locale.
//  - Valid text: Value = M * 10^(E - F) with its sign, ErrorPos = 0, where M
//    is the mantissa's digits taken as one integer and F the count of digits
//    after the point. A zero mantissa gives (signed) 0 whatever the exponent;
//    a value too small for a double becomes 0 or a subnormal.
//  - Invalid text: ErrorPos = 1-based position of the first character that
//    cannot be accepted, or length + 1 where the text ends while more was
//    required (empty text, spaces and sign only, "1e", "1e-"). Value = M as
//    read up to that point, with no point, exponent or sign applied.
//  - A Value (valid or partial) beyond the range of a double throws
//    FloatingPointOverflow instead of returning. So does a mantissa of more
//    digits than the accumulator's type can hold (about 4932 in the 80-bit
//    format, 308 in double), whatever the exponent.
// M is accumulated digit by digit, M := M * 10 + d, in Extended (below).
// Texts are UTF-8; every accepted character is ASCII, so the byte position of
// the first offending character is its character position.
//
// The state changes follow the window's events: ActivateReset when the window
// first becomes active, CommitInputs on OK, NewInputReset on "new input", and
// StepSegment once per animation tick.
#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <type_traits>
#include <utility>

namespace spiral {

// The precision of the model's intermediate results: ParseNumber's
// accumulator and scaling, SpiralPoint's radius, sine and cosine. It is the
// 80-bit extended format where long double is that format (64 mantissa bits:
// x86 and x86-64 with GCC, Clang or mingw-w64), and double everywhere else:
// aarch64's long double is a 128-bit format computed in software, MSVC's is
// double itself. The stored state is double in every build.
// SPIRALA_EXTENDED_IS_DOUBLE builds the model as for a machine without the
// 80-bit format, so that an x86 machine can test that branch too.
#ifdef SPIRALA_EXTENDED_IS_DOUBLE
inline constexpr bool kExtendedIs80Bit = false;
#else
inline constexpr bool kExtendedIs80Bit = std::numeric_limits<long double>::digits == 64;
#endif
using Extended = std::conditional_t<kExtendedIs80Bit, long double, double>;

struct SpiralState {
    double FiLimit = 0.0;  // end value of Fi; the animation steps only while FiLimit > 0
    double Fi = 0.0;       // current angle, in radians for cos and sin
    double A = 0.0;        // spiral coefficient
};

struct ParseResult {
    double Value;
    std::int32_t ErrorPos;  // 0 when the whole text is a valid number
};

enum class CommitOutcome { Ok, AngleInvalid, CoefficientInvalid };

// Pixel coordinates of the drawing surface: origin top-left, Y downwards.
struct Point {
    std::int32_t X;
    std::int32_t Y;
    friend bool operator==(const Point&, const Point&) = default;
};

struct Segment {
    Point From;
    Point To;
    friend bool operator==(const Segment&, const Segment&) = default;
};

// A number beyond the range of a double. what() is "Floating point overflow".
class FloatingPointOverflow : public std::overflow_error {
public:
    FloatingPointOverflow();
};

ParseResult ParseNumber(std::string_view text);

// Fi := 0.
void ActivateReset(SpiralState& state);

// Stores the fields into the state, each before its validity is tested:
// FiLimit := angle (then / 100 when valid), A := coefficient. An overflow
// from ParseNumber propagates and leaves the field being stored unchanged.
// Fi is untouched.
CommitOutcome CommitInputs(SpiralState& state, std::string_view angleText,
                           std::string_view coefficientText);

// FiLimit := 0, A := 0, Fi := 0.1.
void NewInputReset(SpiralState& state);

// The centre of a drawing surface of that client size: (w div 2, h div 2),
// div truncating toward zero.
Point Center(std::int32_t clientWidth, std::int32_t clientHeight);

// (vertical, horizontal) around Center(w, h) = (cx, cy):
// (cx, 10) -> (cx, h - 10) and (w - 10, cy) -> (10, cy).
std::pair<Segment, Segment> AxisLines(std::int32_t clientWidth, std::int32_t clientHeight);

// The point at angle fi of r = a * sqrt(3.141592 * fi / 180), mathematically
// oriented around center. An offset too large for 32-bit coordinates is
// scaled, together with the other one, so that the larger becomes 2^30: the
// point stays on its ray, far outside any surface. An undefined radius (a
// negative fi) gives the centre.
Point SpiralPoint(double fi, double a, Point center);

// One animation step: nothing while !(FiLimit > 0); otherwise the segment from
// the point at Fi to the point at Fi + 0.01, where Fi advances only while it is
// below FiLimit (so a finished curve yields zero-length segments).
std::optional<Segment> StepSegment(SpiralState& state, Point center);

// What the animation is doing; the window rests in every phase but Drawing,
// and a screen reader is told the phase.
//  - Idle: no step draws (FiLimit is not above 0): at start, after a new
//    input, after an invalid or non-positive angle.
//  - Drawing: a step draws and Fi is below FiLimit, so it moves the curve on.
//  - Finished: a step draws, but Fi has reached FiLimit: every further step
//    draws the same point again, and only NewInputReset or a larger limit
//    lets the curve grow.
enum class AnimationPhase { Idle, Drawing, Finished };
AnimationPhase Phase(const SpiralState& state);
// How much of the angle the curve has reached, Fi / FiLimit within [0, 1];
// 0 while Idle.
double CurveProgress(const SpiralState& state);

}  // namespace spiral
