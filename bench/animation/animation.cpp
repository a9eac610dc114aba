// SPDX-License-Identifier: MIT
// The rounds and rows of animation.h.
#include "animation.h"

#include <algorithm>
#include <string>
#include <vector>

#include "lockstep.h"
#include "measuring.h"
#include "table.h"

namespace bench {
namespace {

// Runs the lockstep rounds and turns their samples into rows of the table. measureAnimation
// regroups each round's samples by worker, so that entry r of the three vectors comes from the
// same round, and calls reportAnimation only once the last round has succeeded. The helpers reduce
// a phase to medians and ratios. They pick samples by PhaseIndex, whose order has to be the order
// in which the workers run their phases.
enum PhaseIndex { kEmpty, kCurve, kFinished, kHugeCoefficient, kHugeAngle };
enum WorkerIndex { kProgram, kBare, kRepaint, kWorkerCount };
// Same order as WorkerIndex: runRound stores the samples of the i-th mode at index i, and
// measureAnimation reads them back by that enum.
const std::vector<const char*> kWorkerModes = {"--worker=program", "--worker=bare",
                                               "--worker=repaint"};

// A phase without a tick is divided by 1, not by 0, and so yields its whole CPU time.
double cpuPerTick(const Sample& sample) { return sample.cpu / double(std::max(sample.ticks, 1L)); }

// Each figure is a median of its own, so the four in one text may stem from different rounds. The
// last is the kernel's share: 0.5 s of 2 s CPU gives "25% sys".
std::string counts(const std::vector<Round>& rounds, int phase) {
    const auto median = [&](auto field) {
        return medianOf(rounds, [&](const Round& round) { return field(round[phase]); });
    };
    return format("%.0f ticks, ", median([](const Sample& s) { return double(s.ticks); })) +
           format("%.0f paints, ", median([](const Sample& s) { return double(s.paints); })) +
           format("%.0f cs, ", median([](const Sample& s) { return double(s.switches); })) +
           format("%.0f%% sys", median([](const Sample& s) { return 100 * s.system / s.cpu; }));
}

// One round that ran into its limit is enough to make this false.
bool allComplete(const std::vector<Round>& rounds, int phase) {
    return std::all_of(rounds.begin(), rounds.end(),
                       [phase](const Round& round) { return round[phase].complete; });
}

// A phase's wall or CPU time against a baseline's at the same time.
Table::Comparison sideBySide(const std::vector<Round>& program, const std::vector<Round>& baseline,
                             int phase, double Sample::*field) {
    const auto value = [&](const Round& round) { return round[phase].*field; };
    // The third figure is a median of ratios, not the ratio of the two medians. Times of 1, 2, 3
    // against 1, 1, 3 give the ratios 1, 2, 1 and so 1, while the medians 2 and 1 would give 2.
    return {medianOf(program, value), medianOf(baseline, value),
            medianOf(program, baseline, [&](const Round& ours, const Round& theirs) {
                return value(ours) / value(theirs);
            })};
}

// CPU per tick of a phase against the recommended curve's. Each is first
// divided by the bare timer's CPU per tick beside it, which cancels the
// change of load between the two phases.
Table::Comparison againstCurve(const std::vector<Round>& program, const std::vector<Round>& bare,
                               int phase) {
    const auto relative = [](const Round& ours, const Round& theirs, int index) {
        return cpuPerTick(ours[index]) / cpuPerTick(theirs[index]);
    };
    // The first two figures are the program's plain CPU per tick; only the ratio is corrected by
    // the bare timer, so it need not be their quotient.
    return {medianOf(program, [&](const Round& round) { return cpuPerTick(round[phase]); }),
            medianOf(program, [&](const Round& round) { return cpuPerTick(round[kCurve]); }),
            medianOf(program, bare, [&](const Round& ours, const Round& theirs) {
                // With 30 us against the bare timer's 10 in the phase, and 10 against 5 in the
                // curve, this is 3 / 2 = 1.5, where the plain quotient would be 3.
                return relative(ours, theirs, phase) / relative(ours, theirs, kCurve);
            })};
}

void reportAnimation(const Table& table, const std::vector<Round>& program,
                     const std::vector<Round>& bare, const std::vector<Round>& repaint,
                     double idleSeconds) {
    const std::string bareTimer = "bare timer";
    const bool curveComplete = allComplete(program, kCurve);
    table.compare("recommended curve (5000, 100): wall", "s", 1.0,
                  sideBySide(program, bare, kCurve, &Sample::wall), 1.02, bareTimer, curveComplete);
    table.compare("recommended curve: CPU", "s", 1.0,
                  sideBySide(program, bare, kCurve, &Sample::cpu), 2.0, bareTimer, curveComplete);
    table.row("recommended curve: ticks, repaints of Image1, ...", counts(program, kCurve),
              counts(bare, kCurve));
    // No target yet: the next one is set from this ratio.
    table.compare("recommended curve: CPU vs bare timer + 60 Hz repaint", "s", 1.0,
                  sideBySide(program, repaint, kCurve, &Sample::cpu));
    table.row("recommended curve: ticks, repaints vs bare timer + 60 Hz repaint",
              counts(program, kCurve), counts(repaint, kCurve));

    // Becomes part of the row names: the default of 5.0 gives "finished state, 5 s: CPU".
    const std::string idle = format(", %g s", idleSeconds);
    const struct {
        const char* name;
        int phase;
    } idlePhases[] = {{"finished state", kFinished}, {"empty window before input", kEmpty}};
    for (const auto& phase : idlePhases) {
        // Only CPU time is compared, because the length of an idle phase is a setting and not a
        // result.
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
        // Per tick, so that phases with different numbers of ticks can be compared; 1e6 turns
        // seconds into microseconds. The name is wrapped in std::string because two character
        // pointers cannot be added.
        table.compare(std::string(phase.name) + ": CPU per tick", "us", 1e6,
                      againstCurve(program, bare, phase.phase), 1.5, "recommended curve *",
                      allComplete(program, phase.phase));
        const auto wall = [&](const Round& round) { return round[phase.phase].wall; };
        table.row(std::string(phase.name) + ": wall, ticks, repaints",
                  format("%.3f s, ", medianOf(program, wall)) + counts(program, phase.phase),
                  format("%.3f s, ", medianOf(bare, wall)) + counts(bare, phase.phase));
    }
    const auto curvePerTick = [](const Round& round) { return cpuPerTick(round[kCurve]); };
    // A row takes finished texts and no scale, so the conversion to microseconds is done here.
    table.row("CPU per tick, recommended curve vs bare timer",
              format("%.2f us", 1e6 * medianOf(program, curvePerTick)),
              format("%.2f us", 1e6 * medianOf(bare, curvePerTick)));
}

}  // namespace

bool measureAnimation(const Options& options, const Table& table) {
    std::vector<Round> byWorker[kWorkerCount];
    for (int round = 0; round < options.rounds; ++round) {
        progress(format("round %.0f", double(round + 1)) + format(" of %.0f", options.rounds));
        std::vector<Round> samples;
        // A failed round ends the measurement before any row of the animation is printed, and the
        // earlier rounds are dropped with it.
        if (!runRound(options, kWorkerModes, samples)) {
            progress("a worker failed");
            return false;
        }
        for (int worker = 0; worker < kWorkerCount; ++worker)
            byWorker[worker].push_back(samples[static_cast<std::size_t>(worker)]);
    }
    reportAnimation(table, byWorker[kProgram], byWorker[kBare], byWorker[kRepaint],
                    options.idleSeconds);
    return true;
}

}  // namespace bench
