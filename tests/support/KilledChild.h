#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace testing_support {

/// What a child process printed before it was killed.
struct ChildRun {
    std::string output;   ///< what the child printed on its standard output before it died
    bool killed = false;  ///< died of the kill, not of an exit of its own
};

/// Starts `argv` (the program first) and kills it with SIGKILL after `playFor`, or as soon as it
/// has printed `reports` lines when that is not 0: right after a report is where a report made
/// before the fact would show.
ChildRun PlayAndKill(const std::vector<std::string>& argv, std::chrono::milliseconds playFor, long reports);

}  // namespace testing_support
