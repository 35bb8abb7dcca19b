#pragma once

#include <fstream>
#include <string>

#include "game/core/VFTGameManager.h"
#include "game/services/remote/RemoteDocumentSource.h"
#include "game/services/remote/VFQABTesting.h"
#include "tests/support/StepUntil.h"
#include "tests/support/WorldTest.h"

namespace remote_testing {

/// A world whose remote document is a file the test writes.
class RemoteTest : public testing_support::WorldTest {
protected:
    RemoteTest() { Source().SetAddress(DocumentPath()); }

    RemoteDocumentSource& Source() { return World().Service<RemoteDocumentSource>(); }
    std::string DocumentPath() { return (Runtime().DataDir() / "remote.json").string(); }

    void WriteDocument(const std::string& text) { std::ofstream(DocumentPath(), std::ios::binary) << text; }

    /// Steps frames until the fetch in flight has been handed out; file reads and transfers need
    /// real time, so each frame waits a moment.
    bool WaitForFetch(double maxSeconds = 10) {
        return testing_support::StepUntil(
            Runtime(), [&] { return !Source().Fetching(); }, maxSeconds);
    }

    /// Lines the remote services wrote.
    int RemoteLines() {
        int count = 0;
        for (const auto& entry : Log().Entries()) count += entry.category == "remote" ? 1 : 0;
        return count;
    }

    /// The player's progress as the switches read it: the stored normal-mode level and the mode.
    void SetNormalLevel(std::int64_t level) { World().Prefs().SetInt("AL", static_cast<int>(level)); }
    static void SetEndless(bool endless) {
        VFTGameManager::SetGameMode(endless ? GameMode::InfiniteMode : GameMode::NormalMode);
    }
};

}  // namespace remote_testing
