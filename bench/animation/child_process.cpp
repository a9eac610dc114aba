// SPDX-License-Identifier: MIT
// Child: posix_spawn of /proc/self/exe with two pipes.
#include "child_process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

#include "measuring.h"

namespace bench {
namespace {

// Starts this same executable again in another mode and exchanges lines with it over two pipes.
// The constructor spawns it, readLine and writeLine carry the talk, and finish closes the pipes
// before it waits for the exit. After finish the members are reset, so the destructor's second
// call does nothing.
std::string selfPath() {
    char path[4096];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    return length > 0 ? std::string(path, static_cast<std::size_t>(length)) : std::string();
}

}  // namespace

Child::Child(const std::string& mode, const Options& options) {
    int toChild[2];
    int fromChild[2];
    // Without O_CLOEXEC, workers spawned later would inherit these ends and keep the pipes open.
    // The dup2 copies made for the child do not carry the flag.
    if (pipe2(toChild, O_CLOEXEC) != 0) return;
    if (pipe2(fromChild, O_CLOEXEC) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, toChild[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, fromChild[1], STDOUT_FILENO);
    std::string program = selfPath();
    std::vector<std::string> texts = {program, mode,
                                      format("--idle-seconds=%g", options.idleSeconds)};
    std::vector<char*> arguments;
    // The pointers lead into texts, which must stay unchanged until the spawn.
    for (std::string& text : texts) arguments.push_back(text.data());
    arguments.push_back(nullptr);

    spawned_ = wallSeconds();
    if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, arguments.data(), environ) != 0) {
        pid_ = 0;
    }
    posix_spawn_file_actions_destroy(&actions);
    close(toChild[0]);
    // While this end stayed open here, readLine would never see the end of a dead child's output.
    close(fromChild[1]);
    input_ = toChild[1];
    output_ = fdopen(fromChild[0], "r");
}

std::string Child::readLine() {
    char line[256];
    if (!output_ || !std::fgets(line, sizeof line, output_)) return {};
    return line;
}

void Child::writeLine(const char* text) {
    const std::string line = std::string(text) + "\n";
    if (input_ >= 0 && write(input_, line.data(), line.size()) < 0) progress("a worker is gone");
}

int Child::finish(rusage* usage) {
    if (input_ >= 0) close(input_);
    if (output_) std::fclose(output_);
    input_ = -1;
    output_ = nullptr;
    if (pid_ <= 0) return -1;
    int status = 0;
    rusage ignored{};
    wait4(pid_, &status, 0, usage ? usage : &ignored);
    pid_ = 0;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace bench
