#include <SDL.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/MixerAudioBackend.h"

namespace {

/// What the stand-in library was asked to do, in order ("open", "play 0 loops -1", "pause 0"...).
struct Calls {
    std::vector<std::string> log;
    int loads = 0;
    int openResult = 0;
    int nextChannel = 0;
    std::function<void()> openGate;  ///< opening the device waits for it
};
Calls* g_calls = nullptr;

void Note(std::string line) { g_calls->log.push_back(std::move(line)); }

/// SDL_mixer's functions as the backend calls them, recording instead of playing.
const app::MixerLibrary& StandIn() {
    static const app::MixerLibrary library = [] {
        app::MixerLibrary mix;
        mix.Init = [](int) { return 0; };
        mix.Quit = [] { Note("quit"); };
        mix.OpenAudio = [](int, Uint16, int, int) {
            Note("open");
            if (g_calls->openGate) g_calls->openGate();
            return g_calls->openResult;
        };
        mix.CloseAudio = [] { Note("close"); };
        mix.AllocateChannels = [](int) { return 8; };
        mix.LoadWAV_RW = [](SDL_RWops* source, int freeSource) {
            if (freeSource && source) SDL_RWclose(source);
            return new Mix_Chunk{};
        };
        mix.FreeChunk = [](Mix_Chunk* chunk) { delete chunk; };
        mix.PlayChannelTimed = [](int, Mix_Chunk*, int loops, int) {
            const int channel = g_calls->nextChannel++;
            Note("play " + std::to_string(channel) + " loops " + std::to_string(loops));
            return channel;
        };
        mix.HaltChannel = [](int channel) {
            Note("halt " + std::to_string(channel));
            return 0;
        };
        mix.GetChunk = [](int) -> Mix_Chunk* { return nullptr; };
        mix.Pause = [](int channel) { Note("pause " + std::to_string(channel)); };
        mix.Resume = [](int channel) { Note("resume " + std::to_string(channel)); };
        mix.Volume = [](int channel, int volume) {
            Note("volume " + std::to_string(channel) + " " + std::to_string(volume));
            return 0;
        };
        return mix;
    }();
    return library;
}

class MixerAudioBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_calls = &calls;
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    }
    void TearDown() override { g_calls = nullptr; }

    std::unique_ptr<app::MixerAudioBackend> Backend(bool available = true) {
        return std::make_unique<app::MixerAudioBackend>([this, available]() -> const app::MixerLibrary* {
            ++calls.loads;
            return available ? &StandIn() : nullptr;
        });
    }
    static std::shared_ptr<const engine::AudioClip> Clip(const std::string& name, double seconds) {
        auto bytes = std::make_shared<const std::vector<std::uint8_t>>(std::vector<std::uint8_t>{1, 2, 3, 4});
        return std::make_shared<const engine::AudioClip>(name, seconds, std::filesystem::path{}, bytes);
    }

    Calls calls;
};

/// The first frame is never held up by the sound card: the library is loaded and the device
/// opened only once the front end allows it, and the music asked for before then starts then,
/// at its volume.
TEST_F(MixerAudioBackendTest, OpensOnlyWhenAllowedAndStartsTheVoicesStillPlaying) {
    auto backend = Backend();
    const auto music = Clip("music", 60);
    const engine::VoiceId id = backend->Play(music, {0.5f, 1, true});
    const engine::VoiceId ended = backend->Play(Clip("click", 0), {1, 1, false});
    const engine::VoiceId stopped = backend->Play(Clip("whoosh", 60), {1, 1, false});
    backend->Stop(stopped);
    EXPECT_NE(id, 0u);
    EXPECT_NE(ended, 0u);
    EXPECT_EQ(calls.loads, 0);
    EXPECT_FALSE(backend->Open());

    backend->Allow();
    backend->WaitForDevice();
    ASSERT_TRUE(backend->Open());
    EXPECT_EQ(calls.loads, 1);
    // Only the music: the click has ended and the whoosh was stopped while they waited.
    EXPECT_EQ(calls.log, (std::vector<std::string>{"open", "play 0 loops -1", "volume 0 64"}));

    calls.log.clear();
    const engine::VoiceId effect = backend->Play(Clip("tap", 1), {1, 1, false});
    backend->Stop(id);
    backend->Update(effect, {0.25f, 1, false});
    EXPECT_EQ(calls.log, (std::vector<std::string>{"play 1 loops 0", "volume 1 128", "halt 0", "volume 1 32"}));
    backend.reset();
    EXPECT_EQ(calls.log.back(), "quit");
}

/// With the sound switched off nothing is loaded at all, allowed or not; switching it on opens
/// the device and starts what should be playing, a paused voice still paused.
TEST_F(MixerAudioBackendTest, NothingIsLoadedWhileNothingIsHeard) {
    auto backend = Backend();
    backend->SetMasterVolume(0);
    backend->Allow();
    const engine::VoiceId music = backend->Play(Clip("music", 60), {1, 1, true});
    const engine::VoiceId muted = backend->Play(Clip("muted", 60), {0, 1, true});
    backend->Allow();
    EXPECT_EQ(calls.loads, 0);

    backend->SetPaused(music, true);
    backend->SetMasterVolume(1);
    EXPECT_EQ(calls.loads, 0) << "a paused voice and a muted one are not heard";
    backend->Update(muted, {1, 1, true});
    backend->WaitForDevice();
    ASSERT_TRUE(backend->Open());
    EXPECT_EQ(calls.log, (std::vector<std::string>{"open", "play 0 loops -1", "volume 0 128", "pause 0",
                                                   "play 1 loops -1", "volume 1 128"}));
    calls.log.clear();
    backend->SetPaused(music, false);
    EXPECT_EQ(calls.log, (std::vector<std::string>{"resume 0"}));
}

/// Without the library or a sound card the game plays silently, and neither is asked for again.
TEST_F(MixerAudioBackendTest, PlaysSilentlyWithoutTheLibraryOrADevice) {
    for (const bool available : {false, true}) {
        SCOPED_TRACE(available ? "no device" : "no library");
        calls = {};
        calls.openResult = -1;
        auto backend = Backend(available);
        backend->Allow();
        backend->Play(Clip("music", 60), {1, 1, true});
        backend->WaitForDevice();
        EXPECT_FALSE(backend->Open());
        EXPECT_EQ(backend->Play(Clip("tap", 1), {1, 1, false}), 0u);
        backend->SetMasterVolume(0.5f);
        EXPECT_EQ(calls.loads, 1);
        EXPECT_EQ(calls.log, available ? std::vector<std::string>{"open"} : std::vector<std::string>{});
    }
}

/// Opening the device holds up no frame: it opens on a worker while the game goes on, the voices
/// asked for meanwhile are kept, and once the worker has said so they start as the front end
/// takes the device in.
TEST_F(MixerAudioBackendTest, TheDeviceOpensOnAWorkerWhileTheGameGoesOn) {
    std::promise<void> release;
    // A backend that opened on the game's thread would wait here, then fail below.
    calls.openGate = [gate = release.get_future().share()] { gate.wait_for(std::chrono::seconds(2)); };
    std::atomic<bool> told{false};
    auto backend = Backend();
    backend->Play(Clip("music", 60), {1, 1, true});
    backend->Allow([&told] { told = true; });
    const engine::VoiceId tap = backend->Play(Clip("tap", 60), {1, 1, false});
    EXPECT_NE(tap, 0u) << "kept while the device opens";
    backend->Poll();
    EXPECT_FALSE(backend->Open());
    EXPECT_FALSE(told);

    release.set_value();
    for (int i = 0; i < 2000 && !backend->Open(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        backend->Poll();
    }
    ASSERT_TRUE(backend->Open());
    EXPECT_TRUE(told);
    EXPECT_EQ(calls.log,
              (std::vector<std::string>{"open", "play 0 loops -1", "volume 0 128", "play 1 loops 0", "volume 1 128"}));
}

}  // namespace
