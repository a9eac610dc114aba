// SPDX-License-Identifier: MIT
// The clocks and counters of measuring.h, read from the kernel.
#include "measuring.h"

#include <sys/resource.h>

#include <cstdio>
#include <ctime>

namespace bench {
namespace {

// Reads the kernel's clocks and counters as plain numbers in seconds and counts. Callers take a
// reading before and after a phase and subtract, so only differences of the monotonic clock have a
// meaning.
double clockSeconds(clockid_t clock) {
    timespec time{};
    clock_gettime(clock, &time);
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) * 1e-9;
}

}  // namespace

double wallSeconds() { return clockSeconds(CLOCK_MONOTONIC); }

double cpuSeconds() { return clockSeconds(CLOCK_PROCESS_CPUTIME_ID); }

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

// The pattern must hold exactly one floating-point conversion, so integers are passed as double;
// text beyond 63 characters is cut off.
std::string format(const char* pattern, double value) {
    char text[64];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

}  // namespace bench
