// Plays frames against the saved game in a data folder until it is killed, writing in every frame
// keys that must always agree, and prints "durable <counter>" on stdout each time more frames are
// on disk. The test kills it at random moments and checks the file against what it printed.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "engine/prefs/SqlitePreferenceStore.h"

namespace {

constexpr int kSlots = 8;
/// A child left behind by a test that died stops by itself.
constexpr auto kLifetime = std::chrono::seconds(20);

void Report(int counter) {
    const std::string line = "durable " + std::to_string(counter) + "\n";
    // One short write to a pipe is atomic, so a kill never leaves half a line.
    if (write(STDOUT_FILENO, line.data(), line.size()) != static_cast<ssize_t>(line.size())) _exit(3);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DATA_DIR\n", argv[0]);
        return 2;
    }
    auto store = engine::SqlitePreferenceStore::ForDataDir(argv[1]);
    if (!store->IsPersistent()) return 4;
    const int start = store->GetInt("counter");
    Report(start);  // read back from the file, so durable already
    std::uint64_t reported = 0;
    const auto end = std::chrono::steady_clock::now() + kLifetime;
    for (int counter = start + 1; std::chrono::steady_clock::now() < end; ++counter) {
        // Now and then the frame starts over from nothing, as a save reset does.
        if (counter % 16 == 0) store->DeleteAll();
        store->SetInt("counter", counter);
        store->SetInt("pairA", counter);
        store->SetString("pairB", std::to_string(counter));
        for (int slot = 0; slot < kSlots; ++slot)
            store->SetFloat("slot " + std::to_string(slot), static_cast<float>(counter));
        store->EndFrame();
        // Every frame changed something, so durable frame n is the one that wrote start + n.
        if (const std::uint64_t durable = store->DurableFrames(); durable > reported) {
            reported = durable;
            Report(start + static_cast<int>(durable));
        }
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    store->Save();
    return 0;
}
