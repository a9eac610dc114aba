// SPDX-License-Identifier: MIT
// End-to-end benchmark of the animation: the real main window, driven with
// typed texts and mouse clicks, measured beside baselines that do the least
// any such program must do. This file reads the options and runs the part
// that the process is started for:
//
//   no mode              the driver: start-up and peak memory (startup.h),
//                        then the animation's phases (animation.h); prints
//                        the rows (table.h)
//   --worker=program     one side of the animation's lockstep (lockstep.h,
//   --worker=bare          workers.h): the main window, the bare 1 ms timer,
//   --worker=repaint       the bare timer with a 60 Hz repaint
//   --child=form         one start-up sample (startup.h): the main window,
//   --child=bare           the empty window, the window with one label
//   --child=labelled
//
// The platform is offscreen unless DISPLAY names an X server. Progress goes to
// stderr; stdout receives the rows for bench/run.
#include <QApplication>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "animation.h"
#include "display.h"
#include "measuring.h"
#include "options.h"
#include "startup.h"
#include "table.h"
#include "workers.h"

namespace {

bench::Options parseOptions(int argc, char* argv[], std::string& mode) {
    bench::Options options;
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
    const double entered = bench::wallSeconds();
    const char* display = std::getenv("DISPLAY");
    const bool x11 = display && *display;
    setenv("QT_QPA_PLATFORM", x11 ? "xcb" : "offscreen", 1);
    std::string mode;
    const bench::Options options = parseOptions(argc, argv, mode);

    if (mode.empty()) {
        const bench::Table table(x11 ? "x11" : "offscreen");
        return bench::measureStartup(options, table) && bench::measureAnimation(options, table) ? 0
                                                                                                : 1;
    }
    // The program's side connects to the display as the program does; the
    // baselines keep Qt's defaults.
    if (mode == "--worker=program" || mode == "--child=form") prepareDisplay();
    int qtArgumentCount = 1;  // Qt sees only the program's name
    QApplication application(qtArgumentCount, argv);
    if (mode == "--worker=program") return bench::runProgramWorker(options);
    if (mode == "--worker=bare") return bench::runBareWorker(options);
    if (mode == "--worker=repaint") return bench::runRepaintWorker(options);
    return bench::runStartupChild(mode, entered);
}
