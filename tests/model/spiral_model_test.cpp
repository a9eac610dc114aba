// SPDX-License-Identifier: MIT
// Tests of the spiral model: number conversion, the state changes of the
// window's events, the axis geometry, the point formula, the animation step
// and the animation's phase and progress.
//
// Every behaviour is one table of rows checked by one shared checker that
// compares every field exactly; doubles are compared bit for bit, so -0 is not
// 0. Expected points were computed independently with 60-digit arithmetic from
// r = a * sqrt(3.141592 * fi / 180); every offset lies far enough from the
// next whole number that rounding in the last bits cannot change its truncation.
#include "spiral_model.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace spiral {
// Readable failure messages for the model's own types.
void PrintTo(const Point& point, std::ostream* os) {
    *os << "(" << point.X << ", " << point.Y << ")";
}
void PrintTo(const Segment& segment, std::ostream* os) {
    PrintTo(segment.From, os);
    *os << " -> ";
    PrintTo(segment.To, os);
}
}  // namespace spiral

namespace {

using spiral::ActivateReset;
using spiral::AnimationPhase;
using spiral::AxisLines;
using spiral::Center;
using spiral::CommitInputs;
using spiral::CommitOutcome;
using spiral::CurveProgress;
using spiral::FloatingPointOverflow;
using spiral::NewInputReset;
using spiral::ParseNumber;
using spiral::ParseResult;
using spiral::Phase;
using spiral::Point;
using spiral::Segment;
using spiral::SpiralPoint;
using spiral::SpiralState;
using spiral::StepSegment;

constexpr double kMaxDouble = std::numeric_limits<double>::max();
constexpr double kMinSubnormal = std::numeric_limits<double>::denorm_min();
constexpr std::size_t kMiB = std::size_t{1} << 20;
constexpr std::int32_t kTwoTo30 = 1 << 30;
// The centre of the 561 x 577 drawing surface.
constexpr Point kCenter{280, 288};

// head, then count copies of c, then tail.
std::string Text(std::string_view head, char c, std::size_t count, std::string_view tail) {
    std::string text(head);
    text.append(count, c);
    text += tail;
    return text;
}

// The text as a C-like literal, shortened: some rows are a mebibyte long.
std::string Printable(std::string_view text) {
    constexpr std::size_t kShown = 40;
    std::string shown = "\"";
    for (const char c : text.substr(0, kShown)) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7f) {
            shown += c;
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            shown += escaped;
        }
    }
    shown += "\"";
    if (text.size() > kShown) shown += "... (" + std::to_string(text.size()) + " bytes)";
    return shown;
}

std::string Describe(double value) {
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

// Bit-for-bit equality: tells -0 from 0 and shows both values on failure.
void ExpectSameDouble(double actual, double expected, const char* what) {
    EXPECT_EQ(std::bit_cast<std::uint64_t>(actual), std::bit_cast<std::uint64_t>(expected))
        << what << " is " << Describe(actual) << ", expected " << Describe(expected);
}

void ExpectSameState(const SpiralState& actual, const SpiralState& expected) {
    ExpectSameDouble(actual.FiLimit, expected.FiLimit, "FiLimit");
    ExpectSameDouble(actual.Fi, expected.Fi, "Fi");
    ExpectSameDouble(actual.A, expected.A, "A");
}

void ExpectParseOverflow(std::string_view text) {
    SCOPED_TRACE(Printable(text));
    try {
        const ParseResult result = ParseNumber(text);
        ADD_FAILURE() << "no overflow; Value " << Describe(result.Value) << ", ErrorPos "
                      << result.ErrorPos;
    } catch (const FloatingPointOverflow& error) {
        EXPECT_STREQ(error.what(), "Floating point overflow");
    }
}

// ---------------------------------------------------------------------------
// ParseNumber

struct ParseCase {
    std::string text;
    double value;
    std::int32_t errorPos;
};

void CheckParse(const ParseCase& row) {
    SCOPED_TRACE(Printable(row.text));
    try {
        const ParseResult result = ParseNumber(row.text);
        ExpectSameDouble(result.Value, row.value, "Value");
        EXPECT_EQ(result.ErrorPos, row.errorPos);
    } catch (const FloatingPointOverflow&) {
        ADD_FAILURE() << "overflow; expected Value " << Describe(row.value) << ", ErrorPos "
                      << row.errorPos;
    }
}

TEST(ParseNumber, ConvertsValidAndInvalidTexts) {
    const std::vector<ParseCase> rows = {
        // Valid texts.
        {"5000", 5000, 0},
        {" 1e2", 100, 0},
        {"-12.5e1", -125, 0},
        {"+7", 7, 0},
        {"   42", 42, 0},
        {"007", 7, 0},
        {".", 0, 0},  // both digit runs may be empty
        {"5.", 5, 0},
        {".5", 0.5, 0},
        {"E5", 0, 0},  // an exponent may follow an empty mantissa
        {"1E+2", 100, 0},
        {"1e-2", 0.01, 0},
        {"0.1", 0.1, 0},
        {"-0", -0.0, 0},  // the sign is kept on a zero
        {"-.", -0.0, 0},
        {"1.7976931348623157e308", kMaxDouble, 0},  // the largest double
        // Fraction digits and exponent cancel before scaling: 10^401 is never formed.
        {Text("0.", '0', 400, "1e401"), 1, 0},
        // Too small for a double: subnormal or 0, never an error.
        {"1e-400", 0, 0},
        {"-1e-400", -0.0, 0},
        {"1e-310", 1e-310, 0},
        {"5e-324", kMinSubnormal, 0},
        {"2.5e-324", kMinSubnormal, 0},  // just above half the smallest subnormal
        {"2.4e-324", 0, 0},              // just below it
        // A zero mantissa is 0 whatever the exponent (not 0 * infinity).
        {"0e99999", 0, 0},
        {"-0e999999999999999999999999999999", -0.0, 0},
        // A 30-digit exponent: leading zeros do not count towards saturation ...
        {"1e000000000000000000000000000002", 100, 0},
        // ... and a saturated negative one underflows instead of wrapping around.
        {"1e-999999999999999999999999999999", 0, 0},
        // 2^64 + 2 and a 30-digit multiple of 2^64 plus 2: a wrapping exponent would be 2.
        {"1e-18446744073709551618", 0, 0},
        {"1e-999999999994923055729694736386", 0, 0},

        // Invalid texts: the digits read so far as one integer, and the position.
        {"", 0, 1},
        {" ", 0, 2},  // ends after the spaces: length + 1
        {"   ", 0, 4},
        {"+", 0, 2},
        {"-", 0, 2},
        {" -", 0, 3},
        {"12x", 12, 3},
        {"1.5x", 15, 4},     // no decimal point applied
        {"-5x", 5, 3},       // no sign applied
        {"2,5", 2, 2},       // the decimal separator is '.' only
        {"5000 ", 5000, 5},  // trailing spaces are not skipped
        {"  12x", 12, 5},
        {"1e", 1, 3},  // the text ends where exponent digits were required
        {"1e+", 1, 4},
        {"1e-", 1, 4},
        {"1ex", 1, 3},
        {"e", 0, 2},
        {"abc", 0, 1},
        {"\t5", 0, 1},  // only code 32 counts as a leading space
        {"5\t", 5, 2},
        {"1.2.3", 12, 4},     // a second '.'
        {"12.5e1x", 125, 7},  // neither point nor exponent applied
        {"1e5 ", 1, 4},
        {"1e400x", 1, 6},  // the exponent is not applied, so nothing overflows
        {"--5", 0, 2},
        // UTF-8: the position is that of the first byte of the offending character.
        {"5\xE2\x82\xAC", 5, 2},  // "5€"
        {"\xCF\x80", 0, 1},       // "π"
        {"\342\210\2225", 0, 1},  // "−5": a typographic minus is no sign
        {"12\xC2\xA0", 12, 3},    // a no-break space is no space
    };
    for (const ParseCase& row : rows) CheckParse(row);
}

// What ParseNumber gives for a text: its result, or nothing for the overflow.
using Outcome = std::optional<ParseResult>;
const Outcome kOverflow = std::nullopt;

struct PrecisionCase {
    std::string text;
    Outcome extended80;  // with the 80-bit accumulator
    Outcome inDouble;    // with a double one
};

// The rows whose answer depends on the accumulator's precision. Each build
// checks its own column; the others of this file hold in both.
TEST(ParseNumber, GivesWhatTheAccumulatorsPrecisionGives) {
    SCOPED_TRACE(spiral::kExtendedIs80Bit ? "80-bit accumulator" : "double accumulator");
    // 20 digits fit the 64-bit mantissa exactly and are rounded once; the
    // double accumulator rounds on the way and ends one ulp higher.
    constexpr double k20Digits = 12345678901234567890.0;
    const double k20DigitsRoundedTwice = std::nextafter(k20Digits, kMaxDouble);
    const std::vector<PrecisionCase> rows = {
        {"12345678901234567890", ParseResult{k20Digits, 0}, ParseResult{k20DigitsRoundedTwice, 0}},
        {"12345678901234567890x", ParseResult{k20Digits, 21},
         ParseResult{k20DigitsRoundedTwice, 21}},
        // Above the largest double but below the halfway point to infinity: in
        // double, 17976931348623158 times 10^292 is past it.
        {"1.7976931348623158e308", ParseResult{kMaxDouble, 0}, kOverflow},
        // A mantissa beyond the double range is fine while the value fits, where
        // the accumulator is wider than a double: 10^309 and 10^400 are not.
        {Text("1", '0', 309, "e-309"), ParseResult{1, 0}, kOverflow},
        {Text("1", '0', 400, "e-400"), ParseResult{1, 0}, kOverflow},
        // 10^4900 / 10^5223: the divisor is beyond even the 80-bit range, yet the
        // value is a subnormal, twice the smallest.
        {Text("1", '0', 4900, "e-5223"), ParseResult{2 * kMinSubnormal, 0}, kOverflow},
        // 10^308 still fits a double, after 308 roundings two ulps low.
        {Text("1", '0', 308, "e-308"), ParseResult{1, 0}, ParseResult{0.99999999999999978, 0}},
        // 10^300 / 10^617: a divisor twice beyond the double range, divided in
        // steps; the subnormal's last bit differs.
        {Text("1", '0', 300, "e-617"), ParseResult{std::bit_cast<double>(0x1ee257ULL), 0},
         ParseResult{std::bit_cast<double>(0x1ee256ULL), 0}},
    };
    for (const PrecisionCase& row : rows) {
        const Outcome& expected = spiral::kExtendedIs80Bit ? row.extended80 : row.inDouble;
        if (expected) {
            CheckParse({row.text, expected->Value, expected->ErrorPos});
        } else {
            ExpectParseOverflow(row.text);
        }
    }
}

TEST(ParseNumber, RaisesOverflowBeyondDoubleRange) {
    const std::vector<std::string> texts = {
        "1e400",
        "-1e400",
        "1.7976931348623159e308",  // past the halfway point above the largest double
        "1e99999999999999999999",
        "1e18446744073709551618",  // 2^64 + 2: a wrapping exponent would give 100
        "1e999999999994923055729694736386",
        "1e999999999999999999999999999999",  // a saturated exponent still overflows
        Text("", '9', 310, "x"),             // an invalid text whose partial value is too large
        Text("", '9', 5000, ""),             // a mantissa beyond the extended range
        Text("", '9', 5000, "x"),
        // The mantissa itself overflows, even though the value would be 1.
        Text("1", '0', 5000, "e-5000"),
    };
    for (const std::string& text : texts) ExpectParseOverflow(text);
}

// Texts of a mebibyte: conversion is linear in the text's length.
TEST(ParseNumber, HandlesMebibyteTexts) {
    const std::vector<ParseCase> rows = {
        {Text("", ' ', kMiB, "5"), 5, 0},
        {Text("0.", '0', kMiB, "1"), 0, 0},  // underflows
        {Text("0.", '0', kMiB, "1e1048577"), 1, 0},
        {Text("", '0', kMiB, "x"), 0, static_cast<std::int32_t>(kMiB + 1)},
    };
    for (const ParseCase& row : rows) CheckParse(row);
    ExpectParseOverflow(Text("", '7', kMiB, "x"));
}

// ---------------------------------------------------------------------------
// The state changes: ActivateReset, CommitInputs and NewInputReset

enum class Event { Activate, Commit, NewInput };

// What a state change reports: a commit's outcome or its overflow, or nothing
// (the resets).
enum class Reported { Nothing, Ok, AngleInvalid, CoefficientInvalid, Overflow };

void PrintTo(Reported reported, std::ostream* os) {
    constexpr const char* kNames[] = {"Nothing", "Ok", "AngleInvalid", "CoefficientInvalid",
                                      "Overflow"};
    *os << kNames[static_cast<int>(reported)];
}

Reported Apply(Event event, SpiralState& state, std::string_view angle,
               std::string_view coefficient) {
    switch (event) {
        case Event::Activate:
            ActivateReset(state);
            return Reported::Nothing;
        case Event::NewInput:
            NewInputReset(state);
            return Reported::Nothing;
        case Event::Commit:
            break;
    }
    try {
        switch (CommitInputs(state, angle, coefficient)) {
            case CommitOutcome::Ok:
                return Reported::Ok;
            case CommitOutcome::AngleInvalid:
                return Reported::AngleInvalid;
            case CommitOutcome::CoefficientInvalid:
                return Reported::CoefficientInvalid;
        }
    } catch (const FloatingPointOverflow& error) {
        EXPECT_STREQ(error.what(), "Floating point overflow");
        return Reported::Overflow;
    }
    ADD_FAILURE() << "CommitInputs returned no known outcome";
    return Reported::Nothing;
}

struct TransitionCase {
    SpiralState before;
    Event event;
    std::string angle;
    std::string coefficient;
    Reported reported;
    SpiralState after;
};

TEST(StateChanges, FollowTheStateTable) {
    // Every field differs from anything a commit writes, so an untouched field
    // shows as untouched; Fi in particular is never written by a commit.
    constexpr SpiralState kBusy{7.5, 3.25, -2.0};
    const std::string kTooLarge = Text("", '9', 310, "x");
    const std::vector<TransitionCase> rows = {
        {kBusy, Event::Commit, "5000", "100", Reported::Ok, {50, 3.25, 100}},
        {kBusy, Event::Commit, " 5000", "1e2", Reported::Ok, {50, 3.25, 100}},
        {kBusy, Event::Commit, "-5000", "100", Reported::Ok, {-50, 3.25, 100}},
        // Divided by 100 in double: multiplying by 0.01 would give 0.35000000000000003.
        {kBusy, Event::Commit, "35", "-0", Reported::Ok, {0.35, 3.25, -0.0}},
        // An invalid angle leaves its partial value undivided; A is not converted.
        {kBusy, Event::Commit, "50x", "100", Reported::AngleInvalid, {50, 3.25, -2}},
        {kBusy, Event::Commit, "5000 ", "100", Reported::AngleInvalid, {5000, 3.25, -2}},
        {kBusy, Event::Commit, "abc", "100", Reported::AngleInvalid, {0, 3.25, -2}},
        {kBusy, Event::Commit, "-12.5x", "100", Reported::AngleInvalid, {125, 3.25, -2}},
        {kBusy, Event::Commit, "", "", Reported::AngleInvalid, {0, 3.25, -2}},
        // The coefficient is never converted after an invalid angle, so it cannot overflow.
        {kBusy, Event::Commit, "abc", "1e400", Reported::AngleInvalid, {0, 3.25, -2}},
        // An invalid coefficient leaves its partial value; FiLimit is already divided.
        {kBusy, Event::Commit, "5000", "x", Reported::CoefficientInvalid, {50, 3.25, 0}},
        {kBusy, Event::Commit, "5000", "12x", Reported::CoefficientInvalid, {50, 3.25, 12}},
        // An overflow leaves the field being converted at its earlier value.
        {kBusy, Event::Commit, "1e400", "100", Reported::Overflow, kBusy},
        {kBusy, Event::Commit, kTooLarge, "100", Reported::Overflow, kBusy},
        {kBusy, Event::Commit, "5000", "1e400", Reported::Overflow, {50, 3.25, -2}},
        {kBusy, Event::Commit, "5000", kTooLarge, Reported::Overflow, {50, 3.25, -2}},
        {kBusy, Event::Activate, "", "", Reported::Nothing, {7.5, 0, -2}},
        {kBusy, Event::NewInput, "", "", Reported::Nothing, {0, 0.1, 0}},
    };
    for (const TransitionCase& row : rows) {
        SCOPED_TRACE("event " + std::to_string(static_cast<int>(row.event)) + " with " +
                     Printable(row.angle) + ", " + Printable(row.coefficient));
        SpiralState state = row.before;
        EXPECT_EQ(Apply(row.event, state, row.angle, row.coefficient), row.reported);
        ExpectSameState(state, row.after);
    }
}

// ---------------------------------------------------------------------------
// Center and AxisLines

struct CenterCase {
    std::int32_t width;
    std::int32_t height;
    Point expected;
};

TEST(Center, HalvesTheSizeTruncatingTowardZero) {
    const std::vector<CenterCase> rows = {
        {561, 577, {280, 288}},  // the drawing surface
        {560, 576, {280, 288}},
        {1, 1, {0, 0}},
        {0, 0, {0, 0}},
        // Toward zero, not down: -3 div 2 is -1 (flooring would give -2).
        {-3, -5, {-1, -2}},
        {2147483647, 2147483646, {1073741823, 1073741823}},
    };
    for (const CenterCase& row : rows) {
        SCOPED_TRACE(std::to_string(row.width) + " x " + std::to_string(row.height));
        EXPECT_EQ(Center(row.width, row.height), row.expected);
    }
}

struct AxisCase {
    std::int32_t width;
    std::int32_t height;
    Segment vertical;
    Segment horizontal;
};

TEST(AxisLines, CrossTheCentreTenPixelsFromTheEdges) {
    const std::vector<AxisCase> rows = {
        // The drawing surface: odd sizes, so the centre is truncated.
        {561, 577, {{280, 10}, {280, 567}}, {{551, 288}, {10, 288}}},
        {560, 576, {{280, 10}, {280, 566}}, {{550, 288}, {10, 288}}},
        {101, 40, {{50, 10}, {50, 30}}, {{91, 20}, {10, 20}}},  // odd width, even height
    };
    for (const AxisCase& row : rows) {
        SCOPED_TRACE(std::to_string(row.width) + " x " + std::to_string(row.height));
        const auto [vertical, horizontal] = AxisLines(row.width, row.height);
        EXPECT_EQ(vertical, row.vertical);
        EXPECT_EQ(horizontal, row.horizontal);
    }
}

// ---------------------------------------------------------------------------
// SpiralPoint

struct PointCase {
    double fi;
    double a;
    Point center;
    Point expected;
};

TEST(SpiralPoint, FollowsFermatSpiralAroundTheCentre) {
    const std::vector<PointCase> rows = {
        {0, 100, kCenter, kCenter},    // r = 0: exactly the centre
        {0, 1e300, kCenter, kCenter},  // whatever the coefficient
        {-1, 100, kCenter, kCenter},   // a negative angle has no radius
        // The recommended end: r = 93.4165; offsets (90.144, -24.510). The negative
        // one truncates toward zero to -24, so Y is 312 and not 313.
        {50, 100, kCenter, {370, 312}},
        // A negative coefficient mirrors the point through the centre.
        {50, -100, kCenter, {190, 264}},
        // Offsets (-22.653, 3.229): X truncates toward zero to -22, not -23.
        {3, 100, kCenter, {258, 285}},
        // Offsets (1.145, 16.140): a positive sine goes up the screen.
        {1.5, 100, kCenter, {281, 272}},
        // The first point after a new input, about 4 pixels out: (4.157, 0.417).
        {0.1, 100, kCenter, {284, 288}},
        // The radius uses 3.141592, not pi: offsets (901437591.867, -245101432.906);
        // full-precision pi would give (901437965, 245101746).
        {50, 1e9, kCenter, {280 + 901437591, 288 + 245101432}},

        // Offsets that do not fit 32-bit coordinates are scaled by one factor so that
        // the larger becomes 2^30; the smaller is the true ray's (to 0.07 px).
        {50, 1e12, kCenter, {280 + kTwoTo30, 288 + 291951059}},
        {1.5, 1e300, kCenter, {280 + 76144234, 288 - kTwoTo30}},
        {50, -1e300, kCenter, {280 - kTwoTo30, 288 - 291951059}},
        // Near a full turn: offset 2147483000.5 still fits, as X = 2147483280 ...
        {6.283185307179586, 6484868319.945992, kCenter, {2147483280, 288}},
        // ... 2147483500.5 does not (X would pass 2^31 - 1), though the offset is below 2^31.
        {6.283185307179586, 6484869829.822513, kCenter, {280 + kTwoTo30, 288}},
        // Near half a turn, centre far right: offset -2147483600.5 is below 2^31 ...
        {3.141592653589793, 9170991290.616673, {1000000000, 288}, {1000000000 - 2147483600, 288}},
        // ... -2147483700.5 reaches it and is scaled, though X itself would fit.
        {3.141592653589793, 9170991717.674244, {1000000000, 288}, {1000000000 - kTwoTo30, 288}},
    };
    for (const PointCase& row : rows) {
        SCOPED_TRACE("fi " + Describe(row.fi) + ", a " + Describe(row.a));
        EXPECT_EQ(SpiralPoint(row.fi, row.a, row.center), row.expected);
    }
}

// ---------------------------------------------------------------------------
// StepSegment

TEST(StepSegment, DoesNothingWithoutPositiveLimit) {
    SpiralState afterNewInput{50, 12.5, 100};
    NewInputReset(afterNewInput);
    const std::vector<SpiralState> rows = {
        {0, 0, 100},    // angle 0
        {-50, 0, 100},  // a negative angle
        {-0.0, 0.5, 100},
        afterNewInput,
    };
    for (const SpiralState& row : rows) {
        SCOPED_TRACE("FiLimit " + Describe(row.FiLimit) + ", Fi " + Describe(row.Fi));
        SpiralState state = row;
        for (int tick = 0; tick < 3; ++tick) EXPECT_EQ(StepSegment(state, kCenter), std::nullopt);
        ExpectSameState(state, row);
    }
}

struct AnimationCase {
    SpiralState start;
    int increments;  // ticks on which Fi moves
    double finalFi;
    Point firstFrom;
    Point lastTo;
    bool allAtCentre;
};

// Runs more ticks than any row needs, checking on every tick that the segment
// starts where the last one ended and that a tick that leaves Fi unchanged
// yields a zero-length segment; once Fi stops it never moves again. The
// curve is finished exactly when the next step would leave Fi where it is:
// the window rests from then on.
void CheckAnimation(const AnimationCase& row) {
    constexpr int kTicks = 5100;
    SpiralState state = row.start;
    int increments = 0;
    bool stopped = false;
    std::optional<Point> lastTo;
    for (int tick = 0; tick < kTicks; ++tick) {
        SCOPED_TRACE("tick " + std::to_string(tick));
        const double fiBefore = state.Fi;
        const bool finishedBefore = Phase(state) == AnimationPhase::Finished;
        const std::optional<Segment> segment = StepSegment(state, kCenter);
        ASSERT_TRUE(segment.has_value());
        ASSERT_EQ(finishedBefore, state.Fi == fiBefore);
        if (lastTo) {
            ASSERT_EQ(segment->From, *lastTo);
        } else {
            EXPECT_EQ(segment->From, row.firstFrom);
        }
        if (state.Fi != fiBefore) {
            ASSERT_FALSE(stopped) << "Fi moved again after it had stopped";
            ++increments;
        } else {
            stopped = true;
            ASSERT_EQ(segment->To, segment->From);
        }
        if (row.allAtCentre) {
            ASSERT_EQ(*segment, (Segment{kCenter, kCenter}));
        }
        lastTo = segment->To;
    }
    EXPECT_EQ(increments, row.increments);
    ExpectSameState(state, {row.start.FiLimit, row.finalFi, row.start.A});
    EXPECT_EQ(lastTo, row.lastTo);
}

TEST(StepSegment, AdvancesUntilTheLimitThenRepeatsTheEnd) {
    // 5000 additions of 0.01 in double arithmetic stay just below 50, so the
    // curve takes 5001 steps and ends at 50.00999999999862, (90.393, -23.610)
    // from the centre.
    constexpr double kEnd = 50.00999999999862;
    const std::vector<AnimationCase> rows = {
        // After activation: the curve starts exactly at the centre.
        {{50, 0, 100}, 5001, kEnd, kCenter, {370, 311}, false},
        // After a new input the curve starts about 4 pixels out.
        {{50, 0.1, 100}, 4991, kEnd, {284, 288}, {370, 311}, false},
        // A zero coefficient: every segment is the centre, before and after the end.
        {{50, 0, 0}, 5001, kEnd, kCenter, kCenter, true},
        // Fi equal to the limit is not below it: no step at all.
        {{50, 50, 100}, 0, 50, {370, 312}, {370, 312}, false},
        // A second commit with a smaller limit after a finished curve: nothing grows.
        {{50, 60, 100}, 0, 60, {183, 319}, {183, 319}, false},
        // A limit below one increment still takes one step: Fi may pass it by < 0.01.
        {{0.005, 0, 100}, 1, 0.01, kCenter, {281, 288}, false},
    };
    for (const AnimationCase& row : rows) {
        SCOPED_TRACE("FiLimit " + Describe(row.start.FiLimit) + ", Fi " + Describe(row.start.Fi) +
                     ", A " + Describe(row.start.A));
        CheckAnimation(row);
    }
}

// ---------------------------------------------------------------------------
// Phase, CurveProgress

struct ProgressCase {
    SpiralState state;
    AnimationPhase phase;
    double progress;
};

TEST(AnimationQuestions, FollowTheLimitAndTheAngle) {
    constexpr AnimationPhase kIdle = AnimationPhase::Idle;
    constexpr AnimationPhase kDrawing = AnimationPhase::Drawing;
    constexpr AnimationPhase kFinished = AnimationPhase::Finished;
    const std::vector<ProgressCase> rows = {
        // No positive limit: nothing draws, whatever the angle.
        {{0, 0, 0}, kIdle, 0},      // at start
        {{0, 0.1, 0}, kIdle, 0},    // after a new input
        {{-50, 0, 100}, kIdle, 0},  // a negative angle
        {{-0.0, 0.5, 100}, kIdle, 0},
        // Drawing: the share of the angle reached.
        {{50, 0, 100}, kDrawing, 0},
        {{50, 12.5, 100}, kDrawing, 0.25},
        {{50, 0.1, 100}, kDrawing, 0.002},
        // A limit far below one increment still draws one step.
        {{1e-300, 0, 100}, kDrawing, 0},
        // The last step before the limit still moves the curve on.
        {{50, std::nextafter(50.0, 0.0), 100}, kDrawing, std::nextafter(50.0, 0.0) / 50},
        // Reaching the limit finishes the curve; passing it stays at the whole.
        {{50, 50, 100}, kFinished, 1},
        {{50, 50.00999999999862, 100}, kFinished, 1},
        // A second commit with a smaller limit after a finished curve.
        {{50, 60, 100}, kFinished, 1},
    };
    for (const ProgressCase& row : rows) {
        SCOPED_TRACE("FiLimit " + Describe(row.state.FiLimit) + ", Fi " + Describe(row.state.Fi));
        EXPECT_EQ(Phase(row.state), row.phase);
        EXPECT_EQ(CurveProgress(row.state), row.progress);
    }
}

}  // namespace
