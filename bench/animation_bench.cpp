// SPDX-License-Identifier: MIT
// End-to-end benchmark of the animation. It drives the real main window with
// typed texts and mouse clicks and measures each phase beside a bare 1 ms
// timer in an empty shown window: the least that any program ticking at that
// rate costs on this platform.
//
// The phases, in the main window's order (a fresh TForm1 per round), each
// paired with a phase of the bare timer:
//   1. the empty window before any input, for the idle time  | idle time
//   2. "5000", "100", OK, until Fi reaches FiLimit            | N ticks
//   3. the finished picture, for the idle time                | idle time
//   4. "Nové zadání", "5000", "1e300", OK, for N ticks         | N ticks
//   5. "Nové zadání", "1e300", "100", OK, for N ticks          | N ticks
// where N is the recommended curve's tick count (the 1e300 angle never ends).
//
// Timings on a loaded 2-core machine drift by tens of percent within seconds.
// So that both sides see the same load, the window and the bare timer run side
// by side in two worker processes ("--worker=program", "--worker=bare") that
// this program starts and steps through the phases in lockstep. Each worker's
// CPU time is its own. Figures are medians over the rounds, and a ratio is the
// median of the rounds' own ratios.
//
// Start-up and peak memory need a process per sample, run one at a time
// ("--child=form", "--child=bare", alternately). Start-up ends with the first
// painted frame; the peak memory is that of the whole child, which after the
// first frame runs for half a second more, the program drawing the curve.
//
// The platform is offscreen unless DISPLAY names an X server. Progress goes to
// stderr; stdout receives one tab-separated line per figure, "ROW <platform>
// <figure> <program> <baseline> <ratio> <target> <verdict>", for bench/run.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QEventLoop>
#include <QLineEdit>
#include <QPushButton>
#include <QSocketNotifier>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "display.h"
#include "fonts.h"
#include "spiral_model.h"
#include "unit1.h"

namespace {

// The main window's size, given to the bare window too: the cost of a frame
// grows with the window's area.
constexpr QSize kWindowSize(995, 670);
// Lets the first frames and the activation pass before the first phase.
constexpr int kSettleMilliseconds = 300;
// A phase that should end on its own is abandoned after this long.
constexpr double kPhaseLimitSeconds = 120.0;
// How long a start-up child keeps running after its first frame, drawing in
// the program's case, before it reports and exits.
constexpr int kChildRunMilliseconds = 500;
constexpr int kPhaseCount = 5;

struct Options {
    int rounds = 3;
    int startupRounds = 5;
    double idleSeconds = 5.0;
};

double clockSeconds(clockid_t clock) {
    timespec time{};
    clock_gettime(clock, &time);
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) * 1e-9;
}

double wallSeconds() { return clockSeconds(CLOCK_MONOTONIC); }

// All threads of the process: Qt's X11 event reader counts too.
double cpuSeconds() { return clockSeconds(CLOCK_PROCESS_CPUTIME_ID); }

struct KernelUsage {
    double system;  // seconds
    long switches;
    long faults;  // minor page faults
};

KernelUsage kernelUsage() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return {static_cast<double>(usage.ru_stime.tv_sec) +
                static_cast<double>(usage.ru_stime.tv_usec) * 1e-6,
            usage.ru_nvcsw + usage.ru_nivcsw, usage.ru_minflt};
}

void progress(const std::string& text) {
    std::fprintf(stderr, "animation_bench: %s\n", text.c_str());
}

std::string format(const char* pattern, double value) {
    char text[64];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

// --- Driving a window ---

// Counts the Paint events that a widget receives.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* widget) : QObject(widget) { widget->installEventFilter(this); }
    long count() const { return count_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++count_;
        return QObject::eventFilter(watched, event);
    }

private:
    long count_ = 0;
};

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

struct Sample {
    double wall = 0.0;    // seconds
    double cpu = 0.0;     // seconds
    double system = 0.0;  // seconds of the CPU time spent in the kernel
    long ticks = 0;
    long paints = 0;
    long switches = 0;     // context switches, voluntary or not, of all threads
    long faults = 0;       // minor page faults, shown in the worker's log only
    bool complete = true;  // false: a phase that should end by itself ran into its limit
};

struct Phase {
    const char* name;
    std::function<void()> prepare;       // before the measurement: typing, "Nové zadání"
    std::function<void()> begin;         // what the measurement starts with: the OK click
    std::function<bool(long)> finished;  // after each tick; none: runs for `seconds`
    double seconds = kPhaseLimitSeconds;
};

// Runs the event loop from `begin` until `finished` holds after a tick of
// `timer`, or for `seconds`. The tick counter is connected after the window's
// own handler, so it sees the state that the tick left.
Sample measure(QTimer* timer, const PaintCounter& paints, const Phase& phase) {
    QEventLoop loop;
    Sample sample;
    bool over = false;
    const long paintsBefore = paints.count();
    double wallBefore = 0.0;
    double cpuBefore = 0.0;
    KernelUsage kernelBefore{};
    const auto end = [&](bool complete) {
        if (over) return;
        over = true;
        sample.wall = wallSeconds() - wallBefore;
        sample.cpu = cpuSeconds() - cpuBefore;
        const KernelUsage kernel = kernelUsage();
        sample.system = kernel.system - kernelBefore.system;
        sample.switches = kernel.switches - kernelBefore.switches;
        sample.faults = kernel.faults - kernelBefore.faults;
        sample.paints = paints.count() - paintsBefore;
        sample.complete = complete;
        loop.quit();
    };
    const QMetaObject::Connection counting = QObject::connect(timer, &QTimer::timeout, &loop, [&] {
        if (over) return;
        ++sample.ticks;
        if (phase.finished && phase.finished(sample.ticks)) end(true);
    });
    QTimer limit;
    limit.setSingleShot(true);
    limit.setTimerType(Qt::PreciseTimer);
    QObject::connect(&limit, &QTimer::timeout, &loop, [&] { end(!phase.finished); });

    wallBefore = wallSeconds();
    cpuBefore = cpuSeconds();
    kernelBefore = kernelUsage();
    if (phase.begin) phase.begin();
    limit.start(static_cast<int>(phase.seconds * 1000.0));
    loop.exec();
    QObject::disconnect(counting);
    return sample;
}

template <typename Control>
Control* control(QWidget& window, const char* name) {
    auto* found = window.findChild<Control*>(QLatin1String(name));
    if (!found) {
        progress(std::string("the window has no ") + name);
        std::exit(2);
    }
    return found;
}

void showAndSettle(QWidget& window) {
    window.show();
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window)) progress("the window did not become active");
    QTest::qWait(kSettleMilliseconds);
}

void enterInputs(QWidget& form, const char* angle, const char* coefficient) {
    QTest::keyClicks(control<QLineEdit>(form, "Edit1"), QString::fromUtf8(angle));
    QTest::keyClicks(control<QLineEdit>(form, "Edit2"), QString::fromUtf8(coefficient));
}

void click(QWidget& form, const char* button) {
    QTest::mouseClick(control<QPushButton>(form, button), Qt::LeftButton);
}

// Ticks from OK to the end of the recommended curve, as the model counts them.
long recommendedCurveTicks() {
    spiral::SpiralState state;
    spiral::ActivateReset(state);
    spiral::CommitInputs(state, "5000", "100");
    long ticks = 0;
    do {
        spiral::StepSegment(state, {280, 288});
        ++ticks;
    } while (state.Fi < state.FiLimit);
    return ticks;
}

// --- Workers: one side of the lockstep ---

// Waits, with the event loop running, for the next line from the driver.
bool awaitGo() {
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QEventLoop loop;
    QObject::connect(&input, &QSocketNotifier::activated, &loop, &QEventLoop::quit);
    loop.exec();
    char text[16];
    return read(STDIN_FILENO, text, sizeof text) > 0;
}

// Prepares, waits for the driver, measures and reports each phase in turn.
int runPhases(QWidget& window, QTimer* timer, const PaintCounter& paints,
              const std::array<Phase, kPhaseCount>& phases) {
    showAndSettle(window);
    for (const Phase& phase : phases) {
        if (phase.prepare) phase.prepare();
        std::printf("ready\n");
        std::fflush(stdout);
        if (!awaitGo()) return 1;
        const Sample sample = measure(timer, paints, phase);
        std::printf("%.9f %.9f %.9f %ld %ld %ld %d\n", sample.wall, sample.cpu, sample.system,
                    sample.ticks, sample.paints, sample.switches, sample.complete ? 1 : 0);
        std::fflush(stdout);
        progress(std::string(phase.name) + format(": wall %.3f s", sample.wall) +
                 format(", CPU %.4f s", sample.cpu) + format(" (kernel %.4f s)", sample.system) +
                 format(", %.0f ticks", double(sample.ticks)) +
                 format(", %.0f repaints", double(sample.paints)) +
                 format(", %.0f context switches", double(sample.switches)) +
                 format(", %.0f page faults", double(sample.faults)) +
                 (sample.complete ? "" : " (unfinished)"));
    }
    return 0;
}

int runProgramWorker(const Options& options) {
    installFontSubstitutes();
    TForm1 form;
    QTimer* timer = control<QTimer>(form, "Timer2");
    const PaintCounter paints(control<QWidget>(form, "Image1"));
    const long ticks = recommendedCurveTicks();
    const auto clickOk = [&form] { click(form, "Button1"); };
    const auto untilTicks = [ticks](long delivered) { return delivered >= ticks; };
    const auto curveFinished = [&form](long) {
        return !(form.spiralState().Fi < form.spiralState().FiLimit);
    };
    const auto newInput = [&form](const char* angle, const char* coefficient) {
        return [&form, angle, coefficient] {
            click(form, "Button3");
            enterInputs(form, angle, coefficient);
        };
    };
    const double idle = options.idleSeconds;
    return runPhases(
        form, timer, paints,
        {{{"program: empty window", {}, {}, {}, idle},
          {"program: recommended curve", [&form] { enterInputs(form, "5000", "100"); }, clickOk,
           curveFinished},
          {"program: finished state", {}, {}, {}, idle},
          {"program: coefficient 1e300", newInput("5000", "1e300"), clickOk, untilTicks},
          {"program: angle 1e300", newInput("1e300", "100"), clickOk, untilTicks}}});
}

int runBareWorker(const Options& options) {
    QWidget window;
    window.resize(kWindowSize);
    const PaintCounter paints(&window);
    // Like the window's Timer2, it ticks from the start.
    QTimer timer;
    timer.setInterval(1);
    timer.setTimerType(Qt::PreciseTimer);
    timer.start();
    const long ticks = recommendedCurveTicks();
    const auto untilTicks = [ticks](long delivered) { return delivered >= ticks; };
    const double idle = options.idleSeconds;
    return runPhases(window, &timer, paints,
                     {{{"bare: idle", {}, {}, {}, idle},
                       {"bare: curve's ticks", {}, {}, untilTicks},
                       {"bare: idle", {}, {}, {}, idle},
                       {"bare: curve's ticks", {}, {}, untilTicks},
                       {"bare: curve's ticks", {}, {}, untilTicks}}});
}

// --- Start-up children ---

int runChild(bool form, double entered) {
    const double constructing = wallSeconds();
    std::unique_ptr<QWidget> window;
    if (form) {
        installFontSubstitutes();
        window = std::make_unique<TForm1>();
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

// --- The driver ---

// A process of this program with its stdin and stdout on pipes.
class Child {
public:
    Child(const std::string& mode, const Options& options);
    ~Child() { finish(); }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    double spawned() const { return spawned_; }
    std::string readLine();
    void writeLine(const char* text);
    // Closes the pipes and waits; the exit status, and the child's rusage.
    int finish(rusage* usage = nullptr);

private:
    pid_t pid_ = 0;
    double spawned_ = 0.0;
    FILE* output_ = nullptr;  // the child's stdout
    int input_ = -1;          // the child's stdin
};

std::string selfPath() {
    char path[4096];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    return length > 0 ? std::string(path, static_cast<std::size_t>(length)) : std::string();
}

Child::Child(const std::string& mode, const Options& options) {
    int toChild[2];
    int fromChild[2];
    if (pipe2(toChild, O_CLOEXEC) != 0) return;
    if (pipe2(fromChild, O_CLOEXEC) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, toChild[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, fromChild[1], STDOUT_FILENO);
    std::string program = selfPath();
    std::vector<std::string> texts = {program, mode,
                                      format("--idle-seconds=%g", options.idleSeconds)};
    std::vector<char*> arguments;
    for (std::string& text : texts) arguments.push_back(text.data());
    arguments.push_back(nullptr);

    spawned_ = wallSeconds();
    if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, arguments.data(), environ) != 0) {
        pid_ = 0;
    }
    posix_spawn_file_actions_destroy(&actions);
    close(toChild[0]);
    close(fromChild[1]);
    input_ = toChild[1];
    output_ = fdopen(fromChild[0], "r");
}

std::string Child::readLine() {
    char line[256];
    if (!output_ || !std::fgets(line, sizeof line, output_)) return {};
    return line;
}

void Child::writeLine(const char* text) {
    const std::string line = std::string(text) + "\n";
    if (input_ >= 0 && write(input_, line.data(), line.size()) < 0) progress("a worker is gone");
}

int Child::finish(rusage* usage) {
    if (input_ >= 0) close(input_);
    if (output_) std::fclose(output_);
    input_ = -1;
    output_ = nullptr;
    if (pid_ <= 0) return -1;
    int status = 0;
    rusage ignored{};
    wait4(pid_, &status, 0, usage ? usage : &ignored);
    pid_ = 0;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

struct StartupSample {
    double fromProcessStart = 0.0;  // seconds from spawning to the first frame
    double fromConstruction = 0.0;  // seconds from before the window's construction
    double peakMebibytes = 0.0;
    bool ok = false;
};

StartupSample startupSample(bool form, const Options& options) {
    StartupSample sample;
    Child child(form ? "--child=form" : "--child=bare", options);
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

using Round = std::array<Sample, kPhaseCount>;

bool readSample(Child& worker, Sample& sample) {
    int complete = 0;
    const bool parsed = std::sscanf(worker.readLine().c_str(), "%lf %lf %lf %ld %ld %ld %d",
                                    &sample.wall, &sample.cpu, &sample.system, &sample.ticks,
                                    &sample.paints, &sample.switches, &complete) == 7;
    sample.complete = complete != 0;
    return parsed;
}

// Starts both workers and steps them through the phases together.
bool runRound(const Options& options, Round& program, Round& bare) {
    Child programWorker("--worker=program", options);
    Child bareWorker("--worker=bare", options);
    for (int phase = 0; phase < kPhaseCount; ++phase) {
        if (programWorker.readLine() != "ready\n" || bareWorker.readLine() != "ready\n") {
            return false;
        }
        programWorker.writeLine("go");
        bareWorker.writeLine("go");
        if (!readSample(programWorker, program[phase]) || !readSample(bareWorker, bare[phase])) {
            return false;
        }
    }
    return programWorker.finish() == 0 && bareWorker.finish() == 0;
}

// --- Figures ---
//
// Program and baseline figures are medians over the rounds. A ratio is the
// median of the rounds' own ratios, each taken between samples measured side
// by side (or, for start-up, one after the other), so that the load of the
// moment cancels out.

double median(std::vector<double> values) {
    if (values.empty()) return NAN;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// The median of measure(program[i], baseline[i]) over the rounds i.
template <typename Item, typename Measure>
double medianOf(const std::vector<Item>& program, const std::vector<Item>& baseline,
                Measure measure) {
    std::vector<double> values;
    for (std::size_t i = 0; i < program.size() && i < baseline.size(); ++i) {
        values.push_back(measure(program[i], baseline[i]));
    }
    return median(values);
}

template <typename Item, typename Measure>
double medianOf(const std::vector<Item>& items, Measure measure) {
    return medianOf(items, items, [&](const Item& item, const Item&) { return measure(item); });
}

class Table {
public:
    explicit Table(std::string platform) : platform_(std::move(platform)) {}

    void row(const std::string& figure, const std::string& program, const std::string& baseline,
             const std::string& ratio = "-", const std::string& target = "-",
             const std::string& verdict = "-") const {
        std::printf("ROW\t%s\t%s\t%s\t%s\t%s\t%s\t%s\n", platform_.c_str(), figure.c_str(),
                    program.c_str(), baseline.c_str(), ratio.c_str(), target.c_str(),
                    verdict.c_str());
    }

    struct Comparison {
        double program, baseline, ratio;
    };

    // A figure beside its baseline, with the ratio that the target bounds.
    void compare(const std::string& figure, const char* unit, double scale, Comparison values,
                 double limit, const std::string& against, bool complete = true) const {
        const std::string pattern = std::string("%.3f ") + unit;
        const char* verdict = !complete               ? "MISS (unfinished)"
                              : values.ratio <= limit ? "PASS"
                                                      : "MISS";
        row(figure, format(pattern.c_str(), values.program * scale),
            format(pattern.c_str(), values.baseline * scale), format("%.3f", values.ratio),
            format("<= %.2f x ", limit) + against, verdict);
    }

private:
    std::string platform_;
};

double cpuPerTick(const Sample& sample) { return sample.cpu / double(std::max(sample.ticks, 1L)); }

std::string counts(const std::vector<Round>& rounds, int phase) {
    const auto median = [&](auto field) {
        return medianOf(rounds, [&](const Round& round) { return field(round[phase]); });
    };
    return format("%.0f ticks, ", median([](const Sample& s) { return double(s.ticks); })) +
           format("%.0f paints, ", median([](const Sample& s) { return double(s.paints); })) +
           format("%.0f cs, ", median([](const Sample& s) { return double(s.switches); })) +
           format("%.0f%% sys", median([](const Sample& s) { return 100 * s.system / s.cpu; }));
}

bool allComplete(const std::vector<Round>& rounds, int phase) {
    return std::all_of(rounds.begin(), rounds.end(),
                       [phase](const Round& round) { return round[phase].complete; });
}

// A phase's wall or CPU time against the bare timer's at the same time.
Table::Comparison sideBySide(const std::vector<Round>& program, const std::vector<Round>& bare,
                             int phase, double Sample::*field) {
    const auto value = [&](const Round& round) { return round[phase].*field; };
    return {medianOf(program, value), medianOf(bare, value),
            medianOf(program, bare, [&](const Round& ours, const Round& theirs) {
                return value(ours) / value(theirs);
            })};
}

enum PhaseIndex { kEmpty, kCurve, kFinished, kHugeCoefficient, kHugeAngle };

// CPU per tick of a phase against the recommended curve's. Each is first
// divided by the bare timer's CPU per tick beside it, which cancels the
// change of load between the two phases.
Table::Comparison againstCurve(const std::vector<Round>& program, const std::vector<Round>& bare,
                               int phase) {
    const auto relative = [](const Round& ours, const Round& theirs, int index) {
        return cpuPerTick(ours[index]) / cpuPerTick(theirs[index]);
    };
    return {medianOf(program, [&](const Round& round) { return cpuPerTick(round[phase]); }),
            medianOf(program, [&](const Round& round) { return cpuPerTick(round[kCurve]); }),
            medianOf(program, bare, [&](const Round& ours, const Round& theirs) {
                return relative(ours, theirs, phase) / relative(ours, theirs, kCurve);
            })};
}

void reportAnimation(const Table& table, const std::vector<Round>& program,
                     const std::vector<Round>& bare, double idleSeconds) {
    const std::string bareTimer = "bare timer";
    const bool curveComplete = allComplete(program, kCurve);
    table.compare("recommended curve (5000, 100): wall", "s", 1.0,
                  sideBySide(program, bare, kCurve, &Sample::wall), 1.02, bareTimer, curveComplete);
    table.compare("recommended curve: CPU", "s", 1.0,
                  sideBySide(program, bare, kCurve, &Sample::cpu), 2.0, bareTimer, curveComplete);
    table.row("recommended curve: ticks, repaints of Image1, ...", counts(program, kCurve),
              counts(bare, kCurve));

    const std::string idle = format(", %g s", idleSeconds);
    const struct {
        const char* name;
        int phase;
    } idlePhases[] = {{"finished state", kFinished}, {"empty window before input", kEmpty}};
    for (const auto& phase : idlePhases) {
        table.compare(phase.name + idle + ": CPU", "s", 1.0,
                      sideBySide(program, bare, phase.phase, &Sample::cpu), 1.2, bareTimer);
        table.row(std::string(phase.name) + ": ticks, repaints", counts(program, phase.phase),
                  counts(bare, phase.phase));
    }

    const struct {
        const char* name;
        int phase;
    } hugePhases[] = {{"coefficient 1e300 (angle 5000)", kHugeCoefficient},
                      {"angle 1e300 (coefficient 100)", kHugeAngle}};
    for (const auto& phase : hugePhases) {
        table.compare(std::string(phase.name) + ": CPU per tick", "us", 1e6,
                      againstCurve(program, bare, phase.phase), 1.5, "recommended curve *",
                      allComplete(program, phase.phase));
        const auto wall = [&](const Round& round) { return round[phase.phase].wall; };
        table.row(std::string(phase.name) + ": wall, ticks, repaints",
                  format("%.3f s, ", medianOf(program, wall)) + counts(program, phase.phase),
                  format("%.3f s, ", medianOf(bare, wall)) + counts(bare, phase.phase));
    }
    const auto curvePerTick = [](const Round& round) { return cpuPerTick(round[kCurve]); };
    table.row("CPU per tick, recommended curve vs bare timer",
              format("%.2f us", 1e6 * medianOf(program, curvePerTick)),
              format("%.2f us", 1e6 * medianOf(bare, curvePerTick)));
}

void reportStartup(const Table& table, const std::vector<StartupSample>& form,
                   const std::vector<StartupSample>& bare) {
    const auto compared = [&](double StartupSample::*field) {
        const auto value = [field](const StartupSample& sample) { return sample.*field; };
        return Table::Comparison{medianOf(form, value), medianOf(bare, value),
                                 medianOf(form, bare, [&](const auto& ours, const auto& theirs) {
                                     return value(ours) / value(theirs);
                                 })};
    };
    const std::string bareWindow = "bare window";
    table.compare("start-up: process start -> first painted frame", "ms", 1e3,
                  compared(&StartupSample::fromProcessStart), 1.2, bareWindow);
    table.compare("start-up: window construction -> first painted frame", "ms", 1e3,
                  compared(&StartupSample::fromConstruction), 1.2, bareWindow);
    table.compare("peak memory (ru_maxrss): shown, +0.5 s (drawing)", "MiB", 1.0,
                  compared(&StartupSample::peakMebibytes), 1.2, bareWindow);
}

bool measureStartup(const Options& options, const Table& table) {
    std::vector<StartupSample> form;
    std::vector<StartupSample> bare;
    for (int round = 0; round < options.startupRounds; ++round) {
        for (const bool program : {round % 2 == 1, round % 2 == 0}) {
            const StartupSample sample = startupSample(program, options);
            if (!sample.ok) {
                progress("a start-up child failed");
                return false;
            }
            (program ? form : bare).push_back(sample);
        }
    }
    progress("start-up and peak memory measured");
    reportStartup(table, form, bare);
    return true;
}

bool measureAnimation(const Options& options, const Table& table) {
    std::vector<Round> program(static_cast<std::size_t>(options.rounds));
    std::vector<Round> bare(program.size());
    for (std::size_t round = 0; round < program.size(); ++round) {
        progress(format("round %.0f", double(round + 1)) + format(" of %.0f", options.rounds));
        if (!runRound(options, program[round], bare[round])) {
            progress("a worker failed");
            return false;
        }
    }
    reportAnimation(table, program, bare, options.idleSeconds);
    return true;
}

Options parseOptions(int argc, char* argv[], std::string& mode) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        const auto value = [&](const char* name) {
            const std::string prefix = std::string("--") + name + "=";
            return argument.rfind(prefix, 0) == 0 ? argument.c_str() + prefix.size() : nullptr;
        };
        if (const char* rounds = value("rounds")) {
            options.rounds = std::max(1, std::atoi(rounds));
        } else if (const char* startupRounds = value("startup-rounds")) {
            options.startupRounds = std::max(1, std::atoi(startupRounds));
        } else if (const char* idle = value("idle-seconds")) {
            options.idleSeconds = std::max(0.1, std::atof(idle));
        } else if (argument.rfind("--worker=", 0) == 0 || argument.rfind("--child=", 0) == 0) {
            mode = argument;
        } else {
            std::fprintf(stderr,
                         "usage: animation_bench [--rounds=N] [--startup-rounds=N] "
                         "[--idle-seconds=S]\n");
            std::exit(2);
        }
    }
    return options;
}

}  // namespace

int main(int argc, char* argv[]) {
    const double entered = wallSeconds();
    const char* display = std::getenv("DISPLAY");
    const bool x11 = display && *display;
    setenv("QT_QPA_PLATFORM", x11 ? "xcb" : "offscreen", 1);
    std::string mode;
    const Options options = parseOptions(argc, argv, mode);

    if (mode.empty()) {
        const Table table(x11 ? "x11" : "offscreen");
        return measureStartup(options, table) && measureAnimation(options, table) ? 0 : 1;
    }
    // The program's side connects to the display as the program does; the
    // bare side keeps Qt's defaults.
    if (mode == "--worker=program" || mode == "--child=form") prepareDisplay();
    int qtArgumentCount = 1;  // Qt sees only the program's name
    QApplication application(qtArgumentCount, argv);
    if (mode == "--worker=program") return runProgramWorker(options);
    if (mode == "--worker=bare") return runBareWorker(options);
    return runChild(mode == "--child=form", entered);
}
