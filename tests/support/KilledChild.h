#pragma once

#include <chrono>
#include <random>
#include <string>
#include <vector>

namespace testing_support {

/// What a child process printed before it was killed.
struct ChildRun {
    std::string output;   ///< what the child printed on its standard output before it died
    bool killed = false;  ///< died of the kill, not of an exit of its own
};

/// When to kill a run: as soon as it has printed `reports` lines (0: no such limit), and at the
/// latest after `playFor`.
struct KillMoment {
    long reports = 0;
    std::chrono::milliseconds playFor{0};
};

/// Half the time right after one of the first `maxReports` lines (waiting at most `reportWait` for
/// it), else at a moment between `minPlay` and `maxPlay`.
KillMoment RandomKillMoment(std::mt19937& random, long maxReports, std::chrono::milliseconds reportWait,
                            std::chrono::milliseconds minPlay, std::chrono::milliseconds maxPlay);

/// Starts `argv` (the program first) and kills it with SIGKILL after `playFor`, or as soon as it
/// has printed `reports` lines when that is not 0: right after a report is where a report made
/// before the fact would show.
ChildRun PlayAndKill(const std::vector<std::string>& argv, std::chrono::milliseconds playFor, long reports);

}  // namespace testing_support
