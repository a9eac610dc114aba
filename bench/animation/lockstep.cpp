// SPDX-License-Identifier: MIT
// Both sides of the lockstep of lockstep.h: the worker's measurement of a
// phase and its lines to the driver, and the driver's round.
#include "lockstep.h"

#include <unistd.h>

#include <QEventLoop>
#include <QSocketNotifier>
#include <QTimer>
#include <cstdio>
#include <memory>
#include <string>

#include "child_process.h"
#include "measuring.h"
#include "window_driving.h"

namespace bench {
namespace {

// Runs one phase. The tick counter is connected after the window's own
// handler, so it sees the state that the tick left.
Sample measure(QTimer* timer, const PaintCounter& paints, const Phase& phase) {
    QEventLoop loop;
    Sample sample;
    bool over = false;
    const long paintsBefore = paints.count();
    double wallBefore = 0.0;
    double cpuBefore = 0.0;
    KernelUsage kernelBefore{};
    const auto end = [&](bool complete) {
        // Both a tick and the limit can get here before the loop has quit; the first one fixes the
        // sample.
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
    // Qt's default coarse timer may be off by 5 percent, which is 250 ms in a phase of 5 s.
    limit.setTimerType(Qt::PreciseTimer);
    // Reaching the limit is the regular end of a phase without a finished function, and leaves one
    // that has it incomplete.
    QObject::connect(&limit, &QTimer::timeout, &loop, [&] { end(!phase.finished); });

    // Read after the connections are made and just before begin, so the work of begin is measured
    // but the setup is not.
    wallBefore = wallSeconds();
    cpuBefore = cpuSeconds();
    kernelBefore = kernelUsage();
    if (phase.begin) phase.begin();
    limit.start(static_cast<int>(phase.seconds * 1000.0));
    loop.exec();
    // The timer serves the following phases too, while the lambda refers to locals of this call.
    QObject::disconnect(counting);
    return sample;
}

// Waits, with the event loop running, for the next line from the driver.
bool awaitGo() {
    // A plain blocking read would stop the window's timers and repaints while the worker waits.
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QEventLoop loop;
    QObject::connect(&input, &QSocketNotifier::activated, &loop, &QEventLoop::quit);
    loop.exec();
    char text[16];
    // End of file, when the driver has closed the pipe, gives 0 and makes runPhases return 1.
    return read(STDIN_FILENO, text, sizeof text) > 0;
}

void reportSample(const Phase& phase, const Sample& sample) {
    // The seven fields and their order must match the sscanf in readSample; page faults go to the
    // log only.
    std::printf("%.9f %.9f %.9f %ld %ld %ld %d\n", sample.wall, sample.cpu, sample.system,
                sample.ticks, sample.paints, sample.switches, sample.complete ? 1 : 0);
    // Stdout is a pipe here and fully buffered, so without the flush the driver would wait for a
    // line that never leaves.
    std::fflush(stdout);
    progress(std::string(phase.name) + format(": wall %.3f s", sample.wall) +
             format(", CPU %.4f s", sample.cpu) + format(" (kernel %.4f s)", sample.system) +
             format(", %.0f ticks", double(sample.ticks)) +
             format(", %.0f repaints", double(sample.paints)) +
             format(", %.0f context switches", double(sample.switches)) +
             format(", %.0f page faults", double(sample.faults)) +
             (sample.complete ? "" : " (unfinished)"));
}

bool readSample(Child& worker, Sample& sample) {
    int complete = 0;
    // A worker that is gone yields an empty line, which fails to give seven fields.
    const bool parsed = std::sscanf(worker.readLine().c_str(), "%lf %lf %lf %ld %ld %ld %d",
                                    &sample.wall, &sample.cpu, &sample.system, &sample.ticks,
                                    &sample.paints, &sample.switches, &complete) == 7;
    sample.complete = complete != 0;
    return parsed;
}

}  // namespace

int runPhases(QWidget& window, QTimer* timer, const PaintCounter& paints,
              const std::array<Phase, kPhaseCount>& phases) {
    showAndSettle(window);
    for (const Phase& phase : phases) {
        // Done before "ready", so that no worker is still preparing while another is already
        // measured.
        if (phase.prepare) phase.prepare();
        std::printf("ready\n");
        std::fflush(stdout);
        if (!awaitGo()) return 1;
        reportSample(phase, measure(timer, paints, phase));
    }
    return 0;
}

bool runRound(const Options& options, const std::vector<const char*>& modes,
              std::vector<Round>& rounds) {
    std::vector<std::unique_ptr<Child>> workers;
    for (const char* mode : modes) workers.push_back(std::make_unique<Child>(mode, options));
    rounds.assign(workers.size(), Round{});
    for (int phase = 0; phase < kPhaseCount; ++phase) {
        for (const auto& worker : workers) {
            // Every worker has to be ready before the first "go" is written. An early return
            // destroys the Child objects, which closes their pipes and waits for them.
            if (worker->readLine() != "ready\n") return false;
        }
        for (const auto& worker : workers) worker->writeLine("go");
        for (std::size_t i = 0; i < workers.size(); ++i) {
            if (!readSample(*workers[i], rounds[i][static_cast<std::size_t>(phase)])) return false;
        }
    }
    bool finished = true;
    // finish stands first in the condition so that it runs for each worker, even after one has
    // failed.
    for (const auto& worker : workers) finished = worker->finish() == 0 && finished;
    return finished;
}

}  // namespace bench
