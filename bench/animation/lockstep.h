// SPDX-License-Identifier: MIT
// The lockstep of the animation's measurement. Timings on a loaded 2-core
// machine drift by tens of percent within seconds, so that every side sees
// the same load the main window and its baselines run side by side, each in
// a worker process of its own, and the driver steps them through the
// phases together:
//
//   worker: prepares the phase, prints "ready"      driver: reads every "ready"
//   worker: waits for a line                        driver: writes "go" to each
//   worker: measures the phase, prints its Sample   driver: reads every Sample
//
// Each worker's CPU time is its own.
#pragma once

#include <array>
#include <functional>
#include <vector>

#include "options.h"

class QTimer;
class QWidget;

namespace bench {

class PaintCounter;

constexpr int kPhaseCount = 5;
// A phase that should end on its own is abandoned after this long.
constexpr double kPhaseLimitSeconds = 120.0;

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

// The worker's side: shows the window, then prepares, waits for the driver,
// measures and reports each phase in turn. A phase runs the event loop from
// `begin` until `finished` holds after a tick of `timer`, or for `seconds`.
// Returns the worker's exit status.
int runPhases(QWidget& window, QTimer* timer, const PaintCounter& paints,
              const std::array<Phase, kPhaseCount>& phases);

using Round = std::array<Sample, kPhaseCount>;

// The driver's side: starts one worker per mode ("--worker=..."), steps them
// through the phases together and stores worker i's samples in rounds[i].
bool runRound(const Options& options, const std::vector<const char*>& modes,
              std::vector<Round>& rounds);

}  // namespace bench
