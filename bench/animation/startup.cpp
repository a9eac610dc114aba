// SPDX-License-Identifier: MIT
// Both sides of the start-up measurement of startup.h.
#include "startup.h"

#include <sys/resource.h>

#include <QEventLoop>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include "child_process.h"
#include "fonts.h"
#include "measuring.h"
#include "table.h"
#include "unit1.h"
#include "window_driving.h"

namespace bench {
namespace {

// How long a start-up child keeps running after its first frame, drawing in
// the program's case, before it reports and exits.
constexpr int kChildRunMilliseconds = 500;
// The main window's own font: "MS Sans Serif" at 11 pixels, which the
// program's substitution turns into Liberation Sans.
constexpr int kProgramFontPixels = 11;
const QString kLabelText =
    QStringLiteral("Rovnice popisující pohyb po Fermatově spirále je dána vztahem");

// Notes when the window's first paint pass is over: the first Paint event
// reaches the window before its children, so the time is taken once the event
// loop is back, after the children have painted and the frame was flushed.
class FirstFrame : public QObject {
public:
    FirstFrame(QWidget* window, std::function<void()> painted)
        : QObject(window), painted_(std::move(painted)) {
        window->installEventFilter(this);
    }
    bool done() const { return seconds_ > 0.0; }
    double seconds() const { return seconds_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !queued_) {
            queued_ = true;
            QMetaObject::invokeMethod(
                this,
                [this] {
                    seconds_ = wallSeconds();
                    painted_();
                },
                Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> painted_;
    bool queued_ = false;
    double seconds_ = 0.0;
};

std::unique_ptr<QWidget> labelledWindow() {
    installFontSubstitutes();
    auto window = std::make_unique<QWidget>();
    window->resize(kWindowSize);
    auto* label = new QLabel(kLabelText, window.get());
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(kProgramFontPixels);
    label->setFont(font);
    label->move(8, 41);
    label->adjustSize();
    return window;
}

enum Kind { kForm, kBare, kLabelled, kKindCount };
const char* const kModes[kKindCount] = {"--child=form", "--child=bare", "--child=labelled"};

struct StartupSample {
    double fromProcessStart = 0.0;  // seconds from spawning to the first frame
    double fromConstruction = 0.0;  // seconds from before the window's construction
    double peakMebibytes = 0.0;
    bool ok = false;
};

StartupSample startupSample(Kind kind, const Options& options) {
    StartupSample sample;
    Child child(kModes[kind], options);
    const std::string line = child.readLine();
    rusage usage{};
    double entered = 0.0, constructing = 0.0, frame = 0.0;
    if (child.finish(&usage) != 0 ||
        std::sscanf(line.c_str(), "%lf %lf %lf", &entered, &constructing, &frame) != 3) {
        return sample;
    }
    sample.fromProcessStart = frame - child.spawned();
    sample.fromConstruction = frame - constructing;
    sample.peakMebibytes = static_cast<double>(usage.ru_maxrss) / 1024.0;  // ru_maxrss: KiB
    sample.ok = true;
    return sample;
}

using Samples = std::vector<StartupSample>;

// The program's figures against one baseline's, with or without a target.
void reportAgainst(const Table& table, const Samples& form, const Samples& baseline,
                   const std::string& against, const std::string& suffix, bool withTarget) {
    const auto compared = [&](double StartupSample::*field) {
        const auto value = [field](const StartupSample& sample) { return sample.*field; };
        return Table::Comparison{
            medianOf(form, value), medianOf(baseline, value),
            medianOf(form, baseline, [&](const auto& ours, const auto& theirs) {
                return value(ours) / value(theirs);
            })};
    };
    const struct {
        const char* figure;
        const char* unit;
        double scale;
        double StartupSample::*field;
    } figures[] = {
        {"start-up: process start -> first painted frame", "ms", 1e3,
         &StartupSample::fromProcessStart},
        {"start-up: window construction -> first painted frame", "ms", 1e3,
         &StartupSample::fromConstruction},
        {"peak memory (ru_maxrss): shown, +0.5 s (drawing)", "MiB", 1.0,
         &StartupSample::peakMebibytes},
    };
    for (const auto& figure : figures) {
        const std::string name = figure.figure + suffix;
        if (withTarget) {
            table.compare(name, figure.unit, figure.scale, compared(figure.field), 1.2, against);
        } else {
            table.compare(name, figure.unit, figure.scale, compared(figure.field));
        }
    }
}

}  // namespace

int runStartupChild(const std::string& mode, double entered) {
    const double constructing = wallSeconds();
    std::unique_ptr<QWidget> window;
    const bool form = mode == kModes[kForm];
    if (form) {
        installFontSubstitutes();
        window = std::make_unique<TForm1>();
    } else if (mode == kModes[kLabelled]) {
        window = labelledWindow();
    } else {
        window = std::make_unique<QWidget>();
        window->resize(kWindowSize);
    }
    // An event loop of its own: QTest::qWaitFor sleeps 10 ms between its
    // looks, which would round the time of the first frame up.
    QEventLoop loop;
    const FirstFrame firstFrame(window.get(), [&loop] { loop.quit(); });
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    window->show();
    loop.exec();
    if (!firstFrame.done()) return 3;
    if (form) {
        enterInputs(*window, "5000", "100");
        click(*window, "Button1");
    }
    QTest::qWait(kChildRunMilliseconds);
    std::printf("%.9f %.9f %.9f\n", entered, constructing, firstFrame.seconds());
    return 0;
}

bool measureStartup(const Options& options, const Table& table) {
    Samples samples[kKindCount];
    for (int round = 0; round < options.startupRounds; ++round) {
        // Each window in turn comes first.
        for (int i = 0; i < kKindCount; ++i) {
            const auto kind = static_cast<Kind>((round + i) % kKindCount);
            const StartupSample sample = startupSample(kind, options);
            if (!sample.ok) {
                progress("a start-up child failed");
                return false;
            }
            samples[kind].push_back(sample);
        }
    }
    progress("start-up and peak memory measured");
    // Against the empty window, for comparison with earlier runs; the target
    // is set against the window that shows text as the program does.
    reportAgainst(table, samples[kForm], samples[kBare], "bare window", "", false);
    reportAgainst(table, samples[kForm], samples[kLabelled], "labelled window",
                  " vs labelled window", true);
    return true;
}

}  // namespace bench
