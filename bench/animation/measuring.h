// SPDX-License-Identifier: MIT
// Clocks and counters of this process, and the benchmark's progress lines:
// wall and CPU time, the kernel's share of the CPU time, context switches
// and page faults.
#pragma once

#include <string>

namespace bench {

double wallSeconds();
// All threads of the process: Qt's X11 event reader counts too.
double cpuSeconds();

struct KernelUsage {
    double system;  // seconds
    long switches;  // voluntary and involuntary
    long faults;    // minor page faults
};

KernelUsage kernelUsage();

// One line on stderr, "animation_bench: text".
void progress(const std::string& text);

// One number formatted by a printf pattern.
std::string format(const char* pattern, double value);

}  // namespace bench
