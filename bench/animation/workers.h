// SPDX-License-Identifier: MIT
// The sides of the animation's lockstep (lockstep.h), each a process of its
// own, with the five phases it runs; the phases pair up across the workers:
//
//    main window ("--worker=program")        | bare timer, bare timer + 60 Hz repaint
//   1. the empty window before any input,     | idle time
//      for the idle time                      |
//   2. "5000", "100", OK, until Fi reaches    | N ticks
//      FiLimit                                |
//   3. the finished picture, for the idle time| idle time
//   4. "Nové zadání", "5000", "1e300", OK,     | N ticks
//      for N ticks                            |
//   5. "Nové zadání", "1e300", "100", OK,      | N ticks
//      for N ticks                            |
//
// where N is the recommended curve's tick count (the 1e300 angle never ends).
//
// The baselines: a bare 1 ms timer in an empty shown window ("--worker=bare"),
// the least that any program ticking at that rate costs on this platform;
// and the same with a small rectangle repainted at 60 Hz ("--worker=repaint"),
// the least that any visible 1 ms animation costs. Both tick from the start,
// like the main window's Timer2.
#pragma once

#include "options.h"

namespace bench {

int runProgramWorker(const Options& options);
int runBareWorker(const Options& options);
int runRepaintWorker(const Options& options);

}  // namespace bench
