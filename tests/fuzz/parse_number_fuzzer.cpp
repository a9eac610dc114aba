// SPDX-License-Identifier: MIT
// libFuzzer target for ParseNumber: every input is one field's text.
//
//   make fuzz                      60 s on a scratch corpus, build-fuzz/corpus
//   make fuzz FUZZ_SECONDS=600     a longer run
//   build-fuzz/bin/parse_number_fuzzer FILE...   replays saved inputs
//
// Built with -fsanitize=fuzzer,address,undefined (UB halts). Every input is
// checked against an independent reading of the grammar and against glibc's
// strtod in the C locale, which rounds correctly for any number of digits; a
// broken rule prints the text and both results and aborts:
//  - ParseNumber returns or throws FloatingPointOverflow, nothing else;
//  - ErrorPos lies in 0 .. length + 1 and is the position the reading finds;
//  - a valid text's Value has the text's sign and lies within one step
//    between neighbouring doubles of strtod's value for the same text, when
//    the mantissa has at most 100 significant digits (its digits from the
//    first nonzero one on, trailing zeros included, as all of them pass
//    through the accumulator), a few steps more for longer ones;
//  - a valid text without mantissa digits is a zero with the text's sign;
//  - an invalid text's Value is a whole number, not negative, and as close to
//    strtod's value for the digits read as a valid text's;
//  - the overflow error counts as infinity in those comparisons, so it is
//    right exactly where strtod overflows, give or take the allowed steps at
//    the threshold. A mantissa of more than 4932 significant digits may
//    overflow whatever its scale: extended precision holds no more.
//
// strtod is asked only about texts both conversions accept: ParseNumber's
// valid texts whose mantissa has a digit. strtod would also skip other white
// space and take hex, inf and nan, but none of those is valid here; it needs
// a digit, so ".", "-." and "E5" are left to the zero rule.
#include <locale.h>

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <limits>
#include <string>
#include <string_view>

#include "spiral_model.h"

namespace {

// The grammar, read independently of the model: what ParseNumber should find.
struct Reading {
    std::int32_t ErrorPos = 0;
    bool Negative = false;
    bool MantissaDigits = false;  // strtod needs at least one
    // The mantissa's digits up to the error or the end, from the first nonzero
    // one: the integer M without its leading zeros.
    std::string Significant;
};

Reading Read(std::string_view text) {
    Reading reading;
    const std::size_t n = text.size();
    std::size_t i = 0;
    const auto isAny = [&](std::string_view set) {
        return i < n && set.find(text[i]) != std::string_view::npos;
    };
    const auto isDigit = [&] { return i < n && text[i] >= '0' && text[i] <= '9'; };
    const auto errorAt = [&] { reading.ErrorPos = static_cast<std::int32_t>(i + 1); };
    const auto mantissaDigit = [&] {
        reading.MantissaDigits = true;
        if (!reading.Significant.empty() || text[i] != '0') reading.Significant += text[i];
        ++i;
    };

    while (isAny(" ")) ++i;
    if (isAny("+-")) reading.Negative = text[i++] == '-';
    if (i == n) {
        errorAt();
        return reading;
    }
    while (isDigit()) mantissaDigit();
    if (isAny(".")) {
        ++i;
        while (isDigit()) mantissaDigit();
    }
    if (isAny("eE")) {
        ++i;
        if (isAny("+-")) ++i;
        if (!isDigit()) {
            errorAt();
            return reading;
        }
        while (isDigit()) ++i;
    }
    if (i < n) errorAt();
    return reading;
}

// Up to this many significant digits the accumulator's rounding (two roundings
// of 2^-64 per digit), pow's and the scaling's (a few more) add up to less
// than 2^-56 of the value, far below the 2^-53 between neighbouring doubles:
// only the final rounding can land on the other neighbour.
constexpr std::size_t kCloseDigits = 100;
// Beyond this many significant digits M can exceed the extended range.
constexpr std::size_t kExtendedDigits = std::numeric_limits<spiral::Extended>::max_exponent10;
static_assert(spiral::kExtendedIs80Bit, "the tolerances here are those of the 80-bit accumulator");

// Steps allowed between ParseNumber's and strtod's results: one for up to
// kCloseDigits digits; beyond, the accumulated (2n + 10) * 2^-64 of the value
// spans up to (2n + 10) / 2^11 steps more, which n / 1024 + 1 covers.
std::uint64_t AllowedSteps(std::size_t significantDigits) {
    if (significantDigits <= kCloseDigits) return 1;
    return 2 + significantDigits / 1024;
}

// Distance between the magnitudes in steps between neighbouring doubles, with
// infinity as the step after the largest double.
std::uint64_t Steps(double a, double b) {
    const auto x = std::bit_cast<std::uint64_t>(std::fabs(a));
    const auto y = std::bit_cast<std::uint64_t>(std::fabs(b));
    return x > y ? x - y : y - x;
}

double Strtod(const std::string& text) {
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", nullptr);
    char* end = nullptr;
    const double value = strtod_l(text.c_str(), &end, cLocale);
    if (end != text.c_str() + text.size()) {
        std::fprintf(stderr, "oracle: strtod stopped at %td of %zu characters\n",
                     end - text.c_str(), text.size());
        std::abort();
    }
    return value;
}

// What ParseNumber did with one text; an overflow counts as infinity.
struct Outcome {
    double Value = 0.0;
    std::int32_t ErrorPos = 0;
    bool Overflow = false;
};

void PrintText(std::string_view text) {
    constexpr std::size_t kShown = 200;
    std::fprintf(stderr, "text (%zu bytes): \"", text.size());
    for (const char c : text.substr(0, kShown)) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7f && c != '"' && c != '\\') {
            std::fputc(c, stderr);
        } else {
            std::fprintf(stderr, "\\x%02X", byte);
        }
    }
    std::fprintf(stderr, "\"%s\n", text.size() > kShown ? "..." : "");
}

[[noreturn]] void Fail(const char* rule, std::string_view text, const Outcome& outcome,
                       const Reading& reading, double reference) {
    std::fprintf(stderr, "\nParseNumber breaks a rule: %s\n", rule);
    PrintText(text);
    if (outcome.Overflow) {
        std::fprintf(stderr, "ParseNumber: FloatingPointOverflow\n");
    } else {
        std::fprintf(stderr, "ParseNumber: Value %.17g (%a), ErrorPos %d\n", outcome.Value,
                     outcome.Value, outcome.ErrorPos);
    }
    std::fprintf(stderr, "expected: ErrorPos %d, %zu significant digits, reference %.17g (%a)\n",
                 reading.ErrorPos, reading.Significant.size(), reference, reference);
    std::abort();
}

// ParseNumber's value, or its overflow, against the correctly rounded reference.
void CheckClose(std::string_view text, const Outcome& outcome, const Reading& reading,
                double reference) {
    const std::size_t digits = reading.Significant.size();
    if (outcome.Overflow && digits > kExtendedDigits) return;
    const double value = outcome.Overflow ? std::copysign(HUGE_VAL, reference) : outcome.Value;
    if (Steps(value, reference) > AllowedSteps(digits)) {
        Fail(outcome.Overflow ? "overflow where strtod finds a double"
                              : "value too far from strtod's",
             text, outcome, reading, reference);
    }
}

void CheckValid(std::string_view text, const Outcome& outcome, const Reading& reading) {
    if (!reading.MantissaDigits) {
        const double zero = reading.Negative ? -0.0 : 0.0;
        if (outcome.Overflow ||
            std::bit_cast<std::uint64_t>(outcome.Value) != std::bit_cast<std::uint64_t>(zero)) {
            Fail("a mantissa without digits is a signed zero", text, outcome, reading, zero);
        }
        return;
    }
    const double reference = Strtod(std::string(text));
    if (!outcome.Overflow && std::signbit(outcome.Value) != std::signbit(reference)) {
        Fail("the value has the text's sign", text, outcome, reading, reference);
    }
    CheckClose(text, outcome, reading, reference);
}

void CheckInvalid(std::string_view text, const Outcome& outcome, const Reading& reading) {
    const double reference = reading.Significant.empty() ? 0.0 : Strtod(reading.Significant);
    if (!outcome.Overflow &&
        (std::signbit(outcome.Value) || std::trunc(outcome.Value) != outcome.Value)) {
        Fail("a partial value is a whole number, not negative", text, outcome, reading, reference);
    }
    CheckClose(text, outcome, reading, reference);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const Reading reading = Read(text);
    Outcome outcome;
    try {
        const spiral::ParseResult result = spiral::ParseNumber(text);
        outcome.Value = result.Value;
        outcome.ErrorPos = result.ErrorPos;
    } catch (const spiral::FloatingPointOverflow&) {
        outcome.Overflow = true;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "\nParseNumber threw something else: %s\n", error.what());
        PrintText(text);
        std::abort();
    }

    if (!outcome.Overflow) {
        if (outcome.ErrorPos < 0 || static_cast<std::size_t>(outcome.ErrorPos) > size + 1) {
            Fail("ErrorPos lies in 0 .. length + 1", text, outcome, reading, 0.0);
        }
        if (outcome.ErrorPos != reading.ErrorPos) {
            Fail("ErrorPos is the first character that cannot be accepted", text, outcome, reading,
                 0.0);
        }
    }
    if (reading.ErrorPos == 0) {
        CheckValid(text, outcome, reading);
    } else {
        CheckInvalid(text, outcome, reading);
    }
    return 0;
}
