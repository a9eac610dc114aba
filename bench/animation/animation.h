// SPDX-License-Identifier: MIT
// The animation's measurement: rounds of the lockstep (lockstep.h) of the
// main window and its two baselines (workers.h), and the rows made of them.
// Against the bare timer: the recommended curve's wall and CPU time, the
// idle phases' CPU time, and each 1e300 phase's CPU per tick against the
// recommended curve's. Against the bare timer with its 60 Hz repaint: the
// recommended curve's CPU time.
#pragma once

#include "options.h"

namespace bench {

class Table;

bool measureAnimation(const Options& options, const Table& table);

}  // namespace bench
