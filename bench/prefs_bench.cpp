// What the saved game costs the frame loop: 20 writes a frame for 10,000 frames, one EndFrame a
// frame and a save at the end, on the SQLite store beside a plain hash map doing the same writes.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/prefs/SqlitePreferenceStore.h"

namespace {

constexpr int kFrames = 10000;
constexpr int kWritesPerFrame = 20;

std::vector<std::string> Keys() {
    std::vector<std::string> keys;
    for (int i = 0; i < kWritesPerFrame; ++i) keys.push_back("Packageable item " + std::to_string(i));
    return keys;
}

/// Every write stores a new value, so every frame has changes to commit.
int ValueFor(int frame, int write) { return frame * kWritesPerFrame + write; }

template <class Store>
void PlayFrames(Store& store, const std::vector<std::string>& keys) {
    for (int frame = 0; frame < kFrames; ++frame) {
        for (int i = 0; i < kWritesPerFrame; ++i) store.SetInt(keys[i], ValueFor(frame, i));
        store.EndFrame();
    }
    store.Save();
}

void Finish(benchmark::State& state) {
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kFrames * kWritesPerFrame);
}

void SqliteStore(benchmark::State& state) {
    const auto keys = Keys();
    for (auto _ : state) {
        state.PauseTiming();
        std::string folder = (std::filesystem::temp_directory_path() / "vantorflick-bench-XXXXXX").string();
        if (mkdtemp(folder.data()) == nullptr) {
            state.SkipWithError("no temporary folder");
            break;
        }
        auto store = engine::SqlitePreferenceStore::ForDataDir(folder);
        state.ResumeTiming();
        PlayFrames(*store, keys);
        state.PauseTiming();
        store.reset();
        std::filesystem::remove_all(folder);
        state.ResumeTiming();
    }
    Finish(state);
}

/// The in-memory base: what tracking a frame's changes costs without any disk.
void MemoryStore(benchmark::State& state) {
    const auto keys = Keys();
    for (auto _ : state) {
        engine::PreferenceStore store;
        PlayFrames(store, keys);
        benchmark::DoNotOptimize(store.Size());
    }
    Finish(state);
}

/// The floor: the same writes into a hash map, with nothing to commit.
void PlainMap(benchmark::State& state) {
    const auto keys = Keys();
    for (auto _ : state) {
        std::unordered_map<std::string, int> values;
        for (int frame = 0; frame < kFrames; ++frame) {
            for (int i = 0; i < kWritesPerFrame; ++i) values[keys[i]] = ValueFor(frame, i);
            benchmark::ClobberMemory();
        }
        benchmark::DoNotOptimize(values.size());
    }
    Finish(state);
}

}  // namespace

BENCHMARK(SqliteStore)->Unit(benchmark::kMillisecond);
BENCHMARK(MemoryStore)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainMap)->Unit(benchmark::kMillisecond);
