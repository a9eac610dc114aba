// SPDX-License-Identifier: MIT
// Start-up and peak memory of the main window beside two baseline windows:
// an empty one, which shows no text and so never starts the font system, and
// one that shows a single label in the program's font (Liberation Sans in
// the place of MS Sans Serif, through the program's own substitution).
//
// Each sample is a process of its own ("--child=form", "--child=bare",
// "--child=labelled"), run one at a time, the three in turn. Start-up ends
// with the first painted frame; the peak memory is that of the whole child,
// which after the first frame runs for half a second more, the program
// drawing the curve.
#pragma once

#include <string>

#include "options.h"

namespace bench {

class Table;

// The child's side: mode is "--child=form", "--child=bare" or
// "--child=labelled"; entered is when main() began. Returns the exit status.
int runStartupChild(const std::string& mode, double entered);

// The driver's side: samples every window, then prints the rows.
bool measureStartup(const Options& options, const Table& table);

}  // namespace bench
