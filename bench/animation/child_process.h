// SPDX-License-Identifier: MIT
// Another process of this benchmark in one of its modes ("--worker=...",
// "--child=..."), with its stdin and stdout on pipes: the driver writes
// lines to it and reads its answers, then waits for its exit and its
// resource usage.
#pragma once

#include <sys/resource.h>
#include <sys/types.h>

#include <cstdio>
#include <string>

#include "options.h"

namespace bench {

class Child {
public:
    Child(const std::string& mode, const Options& options);
    ~Child() { finish(); }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    // When the process was spawned, by wallSeconds().
    double spawned() const { return spawned_; }
    // The next line with its '\n'; empty once the child is gone.
    std::string readLine();
    void writeLine(const char* text);
    // Closes the pipes and waits; the exit status, and the child's rusage.
    int finish(rusage* usage = nullptr);

private:
    pid_t pid_ = 0;
    double spawned_ = 0.0;
    FILE* output_ = nullptr;  // the child's stdout
    int input_ = -1;          // the child's stdin
};

}  // namespace bench
