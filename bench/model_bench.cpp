// SPDX-License-Identifier: MIT
// Benchmarks of the spiral model and the canvas, each beside a standard
// counterpart where one exists: ParseNumber beside std::strtod on the same
// texts, Canvas::lineTo beside QPainter::drawLine on the same bitmap.
//
// Google Benchmark's own report goes to stderr. After it, stdout receives one
// tab-separated line per figure, "ROW <group> <figure> <program> <baseline>
// <ratio> <target> <verdict>", which bench/run gathers into its table.
//
// Long texts: ParseNumber accumulates every mantissa digit, so a long text of
// significant digits overflows the extended accumulator after about 4932
// digits. The long texts therefore are
//  - 300 digits: "0." followed by 300 digits 1234567890..., about 0.1235;
//  - 1 MiB: 1048572 zeros followed by "5000" (1048576 characters), 5000;
// and the length series uses the zero-padded shape at 1 KiB .. 1 MiB.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <QPen>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "canvas.h"
#include "spiral_model.h"

namespace {

constexpr std::size_t kMebibyte = std::size_t{1} << 20;
constexpr std::int64_t kSeriesFirst = std::int64_t{1} << 10;
constexpr std::int64_t kSeriesLast = std::int64_t{1} << 20;
// The drawing surface of the window, and the curve's pen.
constexpr QSize kSurface(561, 577);
constexpr int kPenWidth = 2;
constexpr int kFar = 1'000'000'000;  // 10^9 pixels

const std::vector<std::string> kShortTexts = {"5000", "100", " 1e2", "-12.5e1"};

std::string fractionText() {
    std::string text = "0.";
    for (std::size_t i = 0; i < 300; ++i) text += "1234567890"[i % 10];
    return text;
}

std::string zeroPaddedText(std::size_t length) { return std::string(length - 4, '0') + "5000"; }

// ParseNumber and strtod read the same std::string: one as a view, the other
// through its terminating zero.
void parseNumber(benchmark::State& state, const std::string& text) {
    for (auto _ : state) {
        spiral::ParseResult result = spiral::ParseNumber(text);
        benchmark::DoNotOptimize(result);
    }
    state.SetComplexityN(static_cast<std::int64_t>(text.size()));
}

void standardStrtod(benchmark::State& state, const std::string& text) {
    for (auto _ : state) {
        char* end = nullptr;
        double value = std::strtod(text.c_str(), &end);
        benchmark::DoNotOptimize(value);
        benchmark::DoNotOptimize(end);
    }
    state.SetComplexityN(static_cast<std::int64_t>(text.size()));
}

void parseNumberSeries(benchmark::State& state) {
    parseNumber(state, zeroPaddedText(static_cast<std::size_t>(state.range(0))));
}

void strtodSeries(benchmark::State& state) {
    standardStrtod(state, zeroPaddedText(static_cast<std::size_t>(state.range(0))));
}

// The recommended curve, started over at its end so that every step draws.
void stepSegment(benchmark::State& state, double coefficient) {
    spiral::SpiralState spiral{50.0, 0.0, coefficient};
    const spiral::Point center{kSurface.width() / 2, kSurface.height() / 2};
    for (auto _ : state) {
        std::optional<spiral::Segment> segment = spiral::StepSegment(spiral, center);
        benchmark::DoNotOptimize(segment);
        if (!(spiral.Fi < spiral.FiLimit)) spiral.Fi = 0.0;
    }
}

// The same, each step starting at the last one's end, as the window steps.
void stepSegmentFromLastEnd(benchmark::State& state, double coefficient) {
    spiral::SpiralState spiral{50.0, 0.0, coefficient};
    const spiral::Point center{kSurface.width() / 2, kSurface.height() / 2};
    spiral::Point end = spiral::SpiralPoint(spiral.Fi, spiral.A, center);
    for (auto _ : state) {
        std::optional<spiral::Segment> segment = spiral::StepSegment(spiral, center, end);
        benchmark::DoNotOptimize(segment);
        end = segment->To;
        if (!(spiral.Fi < spiral.FiLimit)) {
            spiral.Fi = 0.0;
            end = center;
        }
    }
}

void canvasLineTo(benchmark::State& state, QPoint from, QPoint to) {
    Canvas canvas(kSurface);
    canvas.setPenWidth(kPenWidth);
    for (auto _ : state) {
        canvas.moveTo(from);
        canvas.lineTo(to);
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(canvas.image().constBits());
}

void painterDrawLine(benchmark::State& state, QPoint from, QPoint to) {
    QImage image(kSurface, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(QPen(Qt::black, kPenWidth));
    for (auto _ : state) {
        painter.drawLine(from, to);
        benchmark::ClobberMemory();
    }
    painter.end();
    benchmark::DoNotOptimize(image.constBits());
}

struct Line {
    const char* name;
    QPoint from;
    QPoint to;
};

const Line kLines[] = {
    // One step of the recommended curve near its end.
    {"short (280,288)->(283,286)", {280, 288}, {283, 286}},
    // Through the centre, both ends 10^9 pixels out: about 577 pixels remain.
    {"1e9 px ends, crossing", {280 - kFar, 288 + kFar}, {280 + kFar, 288 - kFar}},
    // A chord far above the surface, like a huge coefficient's segments.
    {"1e9 px ends, outside", {280 - kFar, 288 - kFar}, {280 + kFar, 288 - kFar + 3}},
};

void registerBenchmarks() {
    for (const std::string& text : kShortTexts) {
        benchmark::RegisterBenchmark(("ParseNumber/\"" + text + "\"").c_str(), parseNumber, text);
        benchmark::RegisterBenchmark(("strtod/\"" + text + "\"").c_str(), standardStrtod, text);
    }
    benchmark::RegisterBenchmark("ParseNumber/300 digits", parseNumber, fractionText());
    benchmark::RegisterBenchmark("strtod/300 digits", standardStrtod, fractionText());
    benchmark::RegisterBenchmark("ParseNumber/1 MiB", parseNumber, zeroPaddedText(kMebibyte))
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("strtod/1 MiB", standardStrtod, zeroPaddedText(kMebibyte))
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("ParseNumber/length", parseNumberSeries)
        ->RangeMultiplier(4)
        ->Range(kSeriesFirst, kSeriesLast)
        ->Complexity(benchmark::oN);
    benchmark::RegisterBenchmark("strtod/length", strtodSeries)
        ->RangeMultiplier(4)
        ->Range(kSeriesFirst, kSeriesLast)
        ->Complexity(benchmark::oN);
    benchmark::RegisterBenchmark("StepSegment/a=100", stepSegment, 100.0);
    benchmark::RegisterBenchmark("StepSegment/a=1e300", stepSegment, 1e300);
    benchmark::RegisterBenchmark("StepSegment from the last end/a=100", stepSegmentFromLastEnd,
                                 100.0);
    benchmark::RegisterBenchmark("StepSegment from the last end/a=1e300", stepSegmentFromLastEnd,
                                 1e300);
    for (const Line& line : kLines) {
        benchmark::RegisterBenchmark((std::string("Canvas::lineTo/") + line.name).c_str(),
                                     canvasLineTo, line.from, line.to);
        benchmark::RegisterBenchmark((std::string("QPainter::drawLine/") + line.name).c_str(),
                                     painterDrawLine, line.from, line.to);
    }
}

// Shows the usual console report and keeps, per benchmark, the median of the
// repetitions (or the single run) in nanoseconds of real time, and the RMS of
// each complexity fit.
class CollectingReporter : public benchmark::ConsoleReporter {
public:
    CollectingReporter() : ConsoleReporter(OO_None) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) keep(run);
    }

    double nanoseconds(const std::string& name) const {
        const auto found = nanoseconds_.find(name);
        return found == nanoseconds_.end() ? NAN : found->second;
    }
    double rms(const std::string& family) const {
        const auto found = rms_.find(family);
        return found == rms_.end() ? NAN : found->second;
    }

private:
    void keep(const Run& run) {
        if (run.error_occurred) return;
        const std::string name = run.run_name.str();
        if (run.report_rms) {
            rms_[run.run_name.function_name] = run.GetAdjustedCPUTime();
            return;
        }
        if (run.report_big_o) return;
        const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
        if (run.run_type == Run::RT_Aggregate && !median) return;
        if (run.run_type == Run::RT_Iteration && medians_.count(name)) return;
        if (median) medians_.insert(name);
        nanoseconds_[name] = run.GetAdjustedRealTime() * toNanoseconds(run.time_unit);
    }

    static double toNanoseconds(benchmark::TimeUnit unit) {
        switch (unit) {
            case benchmark::kSecond:
                return 1e9;
            case benchmark::kMillisecond:
                return 1e6;
            case benchmark::kMicrosecond:
                return 1e3;
            case benchmark::kNanosecond:
                return 1.0;
        }
        return NAN;
    }

    std::map<std::string, double> nanoseconds_;
    std::map<std::string, double> rms_;
    std::set<std::string> medians_;
};

std::string format(const char* pattern, double value) {
    char text[64];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

void row(const std::string& figure, const std::string& program, const std::string& baseline,
         const std::string& ratio, const std::string& target, const std::string& verdict) {
    std::cout << "ROW\tmodel\t" << figure << '\t' << program << '\t' << baseline << '\t' << ratio
              << '\t' << target << '\t' << verdict << '\n';
}

std::string ratioText(double program, double baseline) {
    return format("%.2f", program / baseline);
}

void compareRow(const CollectingReporter& results, const std::string& figure,
                const std::string& ours, const std::string& theirs) {
    const double program = results.nanoseconds(ours);
    const double baseline = results.nanoseconds(theirs);
    row(figure, format("%.1f ns", program), format("%.1f ns", baseline),
        ratioText(program, baseline), "-", "-");
}

void parseRows(const CollectingReporter& results) {
    for (const std::string& text : kShortTexts) {
        compareRow(results, "ParseNumber \"" + text + "\" vs strtod",
                   "ParseNumber/\"" + text + "\"", "strtod/\"" + text + "\"");
    }
    compareRow(results, "ParseNumber 300 digits (\"0.\"+300 digits) vs strtod",
               "ParseNumber/300 digits", "strtod/300 digits");

    // Google Benchmark names the length series "<name>/<length>".
    const double megabyte = results.nanoseconds("ParseNumber/1 MiB");
    const double megabyteStrtod = results.nanoseconds("strtod/1 MiB");
    row("ParseNumber 1 MiB (1048572 zeros+\"5000\") vs strtod", format("%.3f ms", megabyte / 1e6),
        format("%.3f ms", megabyteStrtod / 1e6), ratioText(megabyte, megabyteStrtod), "< 10 ms",
        megabyte < 10e6 ? "PASS" : "MISS");

    const auto perCharacter = [&](const char* family, std::int64_t length) {
        return results.nanoseconds(std::string(family) + "/" + std::to_string(length)) /
               static_cast<double>(length);
    };
    const double first = perCharacter("ParseNumber/length", kSeriesFirst);
    const double last = perCharacter("ParseNumber/length", kSeriesLast);
    const double growth = last / first;
    row("ParseNumber time per char, 1 KiB -> 1 MiB (zero-padded)",
        format("%.3f", first) + format(" -> %.3f ns", last) +
            format(", O(N) fit RMS %.0f%%", 100 * results.rms("ParseNumber/length")),
        format("strtod %.3f", perCharacter("strtod/length", kSeriesFirst)) +
            format(" -> %.3f ns", perCharacter("strtod/length", kSeriesLast)),
        format("%.2f", growth), "linear: growth <= 1.5", growth <= 1.5 ? "PASS" : "MISS");
}

void drawRows(const CollectingReporter& results) {
    for (const char* coefficient : {"a=100", "a=1e300"}) {
        const double step = results.nanoseconds(std::string("StepSegment/") + coefficient);
        row(std::string("StepSegment per step, ") + coefficient, format("%.1f ns", step), "-", "-",
            "-", "-");
    }
    for (const char* coefficient : {"a=100", "a=1e300"}) {
        const double step =
            results.nanoseconds(std::string("StepSegment from the last end/") + coefficient);
        row(std::string("StepSegment per step from the last end, ") + coefficient,
            format("%.1f ns", step), "-", "-", "-", "-");
    }
    for (const Line& line : kLines) {
        compareRow(results, std::string("Canvas::lineTo ") + line.name + " vs QPainter::drawLine",
                   std::string("Canvas::lineTo/") + line.name,
                   std::string("QPainter::drawLine/") + line.name);
    }
}

}  // namespace

int main(int argc, char* argv[]) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    registerBenchmarks();
    CollectingReporter results;
    results.SetOutputStream(&std::cerr);
    results.SetErrorStream(&std::cerr);
    benchmark::RunSpecifiedBenchmarks(&results);
    benchmark::Shutdown();
    parseRows(results);
    drawRows(results);
    return 0;
}
