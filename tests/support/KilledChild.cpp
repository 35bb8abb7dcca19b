/*
 * Runs a program as a child process, gathers its standard output through a pipe and ends it with
 * SIGKILL. The random picker supplies the line limit and time limit that such a run takes. A run
 * goes from spawning to reading, killing, draining the pipe and reaping; if the pipe or the spawn
 * fails, the result is empty with `killed` false.
 */
#include "tests/support/KilledChild.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>

extern char** environ;

namespace testing_support {

KillMoment RandomKillMoment(std::mt19937& random, long maxReports, std::chrono::milliseconds reportWait,
                            std::chrono::milliseconds minPlay, std::chrono::milliseconds maxPlay) {
    if (std::bernoulli_distribution(0.5)(random))
        return {std::uniform_int_distribution<long>(1, maxReports)(random), reportWait};
    return {0, std::chrono::milliseconds(std::uniform_int_distribution<long>(minPlay.count(), maxPlay.count())(random))};
}

ChildRun PlayAndKill(const std::vector<std::string>& argv, std::chrono::milliseconds playFor, long reports) {
    using Clock = std::chrono::steady_clock;
    ChildRun run;
    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0) return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    std::vector<std::string> args = argv;
    std::vector<char*> pointers;
    for (auto& arg : args) pointers.push_back(arg.data());
    pointers.push_back(nullptr);
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, args.front().c_str(), &actions, nullptr, pointers.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // With the parent's write end closed, the pipe can reach end of file once the child is dead;
    // otherwise the drain after the kill would wait forever.
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        return run;
    }

    char buffer[4096];
    const auto killAt = Clock::now() + playFor;
    for (auto now = Clock::now(); now < killAt; now = Clock::now()) {
        pollfd readable{out[0], POLLIN, 0};
        // Rounding up keeps a last fraction of a millisecond from becoming a zero timeout, which
        // would make the loop spin.
        const auto wait = std::chrono::ceil<std::chrono::milliseconds>(killAt - now);
        if (poll(&readable, 1, static_cast<int>(wait.count())) <= 0) continue;
        const ssize_t got = read(out[0], buffer, sizeof buffer);
        if (got <= 0) break;  // the child ended early: its status says why
        run.output.append(buffer, static_cast<std::size_t>(got));
        if (reports > 0 && std::count(run.output.begin(), run.output.end(), '\n') >= reports) break;
    }
    // The child is not reaped until waitpid below, so its pid cannot yet belong to another
    // process, even if it has already exited.
    kill(pid, SIGKILL);
    for (ssize_t got; (got = read(out[0], buffer, sizeof buffer)) > 0;)
        run.output.append(buffer, static_cast<std::size_t>(got));
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    run.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    return run;
}

}  // namespace testing_support
