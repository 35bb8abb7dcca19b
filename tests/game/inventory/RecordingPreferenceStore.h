#pragma once

#include <vector>

#include "engine/prefs/PreferenceStore.h"
#include "engine/runtime/HeadlessRuntime.h"

namespace inventory_testing {

/// Keeps every change set handed to Commit: what a saved game on disk would have received,
/// frame by frame. A crash keeps whole change sets or none.
class RecordingPreferenceStore : public engine::PreferenceStore {
public:
    std::vector<ChangeSet> commits;

    /// Runtime options whose world saves into a recording store.
    static engine::HeadlessRuntime::Options Options() {
        engine::HeadlessRuntime::Options options;
        options.makePrefs = [](const std::filesystem::path&) { return std::make_unique<RecordingPreferenceStore>(); };
        return options;
    }

protected:
    void Commit(ChangeSet changes) override { commits.push_back(std::move(changes)); }
};

}  // namespace inventory_testing
