// SPDX-License-Identifier: MIT
// The spiral model and the canvas under Google Benchmark, each beside a
// standard counterpart with the same name after its first part, so that
// compare.py (libbenchmark-tools) can set them side by side: ParseNumber/X
// beside strtod/X on the same text, Canvas::lineTo/X beside
// QPainter::drawLine/X on the same bitmap with the same pen. StepSegment,
// one tick's step, has no counterpart.
//
// Long texts: ParseNumber keeps every mantissa digit, so a long text of
// significant digits would overflow after about 4932 digits; the long texts
// are "0." and 300 digits (about 0.1235), and zeros followed by "5000" up to
// 1 MiB, also as a series of lengths with its O(N) fit.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <QPen>
#include <cstdlib>
#include <string>

#include "drawing/canvas.h"
#include "spiral_model.h"

namespace {

constexpr std::int64_t kKibibyte = std::int64_t{1} << 10;
constexpr std::int64_t kMebibyte = std::int64_t{1} << 20;
// A surface of about the window's size and a pen of a few pixels: what a
// segment costs depends on them only through the pixels it touches.
constexpr QSize kSurface(561, 577);
constexpr int kPenWidth = 2;
constexpr int kFar = 1'000'000'000;  // pixels

std::string zeroPadded(std::int64_t length) {
    std::string text(static_cast<std::size_t>(length), '0');
    text.replace(text.size() - 4, 4, "5000");
    return text;
}

std::string fraction() {
    std::string text = "0.";
    for (std::size_t i = 0; i < 300; ++i) text += "1234567890"[i % 10];
    return text;
}

void parseNumber(benchmark::State& state, const std::string& text) {
    for (auto _ : state) benchmark::DoNotOptimize(spiral::ParseNumber(text));
    state.SetComplexityN(static_cast<std::int64_t>(text.size()));
}

void standardStrtod(benchmark::State& state, const std::string& text) {
    for (auto _ : state) {
        char* end = nullptr;
        benchmark::DoNotOptimize(std::strtod(text.c_str(), &end));
        benchmark::DoNotOptimize(end);
    }
    state.SetComplexityN(static_cast<std::int64_t>(text.size()));
}

// One tick's step, as the window takes it; the curve starts over at its end
// so that every step draws.
void stepSegment(benchmark::State& state, double coefficient) {
    spiral::SpiralState spiral{50.0, 0.0, coefficient};
    const spiral::Point center = spiral::Center(kSurface.width(), kSurface.height());
    for (auto _ : state) {
        benchmark::DoNotOptimize(spiral::StepSegment(spiral, center));
        if (spiral::Phase(spiral) == spiral::AnimationPhase::Finished) spiral.Fi = 0.0;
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
}

void registerBenchmarks() {
    const auto both = [](const std::string& name, const std::string& text) {
        benchmark::RegisterBenchmark(("ParseNumber/" + name).c_str(), parseNumber, text);
        benchmark::RegisterBenchmark(("strtod/" + name).c_str(), standardStrtod, text);
    };
    for (const char* text : {"5000", "100", " 1e2", "-12.5e1"}) both(text, text);
    both("300 digits", fraction());
    both("1 MiB", zeroPadded(kMebibyte));
    const auto series = [](const char* name, void (*parse)(benchmark::State&, const std::string&)) {
        benchmark::RegisterBenchmark(
            name, [parse](benchmark::State& state) { parse(state, zeroPadded(state.range(0))); })
            ->RangeMultiplier(16)
            ->Range(kKibibyte, kMebibyte)
            ->Complexity(benchmark::oN);
    };
    series("ParseNumber/length", parseNumber);
    series("strtod/length", standardStrtod);
    benchmark::RegisterBenchmark("StepSegment/a=100", stepSegment, 100.0);
    benchmark::RegisterBenchmark("StepSegment/a=1e300", stepSegment, 1e300);

    const struct {
        const char* name;
        QPoint from, to;
    } lines[] = {
        // One step of the recommended curve near its end.
        {"short", {280, 288}, {283, 286}},
        // Through the centre, both ends 10^9 pixels out: about 577 pixels remain.
        {"1e9 px ends, crossing", {280 - kFar, 288 + kFar}, {280 + kFar, 288 - kFar}},
        // A chord far above the surface, like a huge coefficient's segments.
        {"1e9 px ends, outside", {280 - kFar, 288 - kFar}, {280 + kFar, 288 - kFar + 3}},
    };
    for (const auto& line : lines) {
        benchmark::RegisterBenchmark((std::string("Canvas::lineTo/") + line.name).c_str(),
                                     canvasLineTo, line.from, line.to);
        benchmark::RegisterBenchmark((std::string("QPainter::drawLine/") + line.name).c_str(),
                                     painterDrawLine, line.from, line.to);
    }
}

}  // namespace

int main(int argc, char* argv[]) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    registerBenchmarks();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
