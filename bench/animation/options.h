// SPDX-License-Identifier: MIT
// The benchmark's command-line settings, shared by the driver and the
// processes it starts (which receive the idle time on their command line).
#pragma once

namespace bench {

struct Options {
    int rounds = 3;            // lockstep rounds of the animation's phases
    int startupRounds = 5;     // start-up samples of each window
    double idleSeconds = 5.0;  // length of each idle phase
};

}  // namespace bench
