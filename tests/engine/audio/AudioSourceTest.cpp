/*
 * Plays one-second clips through a backend that makes no sound, and compares what the source
 * reports with the voices the backend holds. The fixture loads a scene with one source and steps
 * once, so tests start with a source that is already running in the world. Play makes a voice
 * appear, while reaching the end, stopping, changing the clip, deactivating or destroying makes it
 * go. Time is advanced by the headless runtime, so nothing waits for a real clock.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SilentAudioBackend.h"
#include "tests/support/WorldTest.h"

namespace {

constexpr double kFrame = engine::HeadlessRuntime::FrameSeconds;

class AudioSourceTest : public testing_support::WorldTest {
protected:
    // Member initializers run before this body, so oneSecond already exists when it is given to
    // the source.
    AudioSourceTest() {
        LoadScene("Sound", [&](engine::Scene& scene) {
            object = &scene.CreateObject("Speaker");
            source = &object->AddComponent<engine::AudioSource>();
        });
        source->SetClip(oneSecond);
        Step();
    }

    engine::AudioListener& Listener() { return World().Service<engine::AudioListener>(); }
    // A cast to a reference throws std::bad_cast if another kind of backend is installed.
    engine::SilentAudioBackend& Backend() { return dynamic_cast<engine::SilentAudioBackend&>(Listener().Backend()); }

    std::shared_ptr<const engine::AudioClip> oneSecond = std::make_shared<engine::AudioClip>("click", 1.0);
    // Both pointers refer to objects the scene owns and dangle once these are destroyed.
    engine::SceneObject* object = nullptr;
    engine::AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, TimeAdvancesAndStopsAtTheEnd) {
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    ASSERT_EQ(Backend().Voices().size(), 1u);
    EXPECT_EQ(Backend().Voices().begin()->second.clip, oneSecond);

    Runtime().AdvanceGameTime(0.5);
    EXPECT_NEAR(source->Time(), 0.5, 1e-6);
    EXPECT_TRUE(source->IsPlaying());

    // This brings the position to 0.95 s, just short of the end. The following 0.1 s would make
    // 1.05 s, so the source stops and its time returns to 0.
    Runtime().AdvanceGameTime(0.45);
    EXPECT_TRUE(source->IsPlaying());
    Runtime().AdvanceGameTime(0.1);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(source->Time(), 0);
    EXPECT_TRUE(Backend().Voices().empty());
}

TEST_F(AudioSourceTest, LoopingWrapsAroundAndKeepsItsVoice) {
    source->SetLoop(true);
    source->Play();
    // The key is copied so that it can be looked up later: a loop that started a new voice at each
    // turn would lose this one.
    const auto voice = Backend().Voices().begin()->first;
    // In 2.5 s the clip wraps twice and stands at 0.5 s.
    Runtime().AdvanceGameTime(2.5);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(source->Time(), 0.5, kFrame);
    EXPECT_NE(Backend().Find(voice), nullptr);

    // Turning the loop off during play lets the current pass finish. From about 0.5 s, another 0.6
    // s goes past the end.
    source->SetLoop(false);
    EXPECT_FALSE(Backend().Find(voice)->settings.loop);
    Runtime().AdvanceGameTime(0.6);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, PlayCountsOnlyTimeAfterIt) {
    source->Play();  // between frames: the next frame's whole time counts
    Step();
    EXPECT_NEAR(source->Time(), kFrame, 1e-9);

    // Earlier in a frame than the source's own update: that frame adds nothing.
    struct Restarter : engine::Component {
        engine::AudioSource* target = nullptr;
        void OnUpdate() override { target->Play(); }
    };
    auto& restarter = object->GetScene().CreateObject("Restarter").AddComponent<Restarter>();
    restarter.target = source;
    object->SetParent(&restarter.Owner());  // the source now updates after the restarter
    Step();
    EXPECT_EQ(source->Time(), 0);
}

TEST_F(AudioSourceTest, PlaybackFollowsRealTimeWhileTheGameIsPaused) {
    source->Play();
    World().GetTime().SetTimeScale(0);
    Runtime().AdvanceRealTime(0.5);
    EXPECT_NEAR(source->Time(), 0.5, 1e-6);
}

TEST_F(AudioSourceTest, PitchChangesTheRate) {
    source->SetPitch(2);
    source->Play();
    // At pitch 2, a quarter of a second moves the position by 0.5 s.
    Runtime().AdvanceGameTime(0.25);
    EXPECT_NEAR(source->Time(), 0.5, 1e-6);
    EXPECT_FLOAT_EQ(Backend().Voices().begin()->second.settings.pitch, 2.0f);
}

TEST_F(AudioSourceTest, PauseHoldsThePositionAndStopRewinds) {
    source->Play();
    Runtime().AdvanceGameTime(0.3);
    source->Pause();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(source->IsPaused());
    EXPECT_TRUE(Backend().Voices().begin()->second.paused);
    // Five seconds would end the one-second clip many times over if the pause did not hold it. The
    // voice is kept while paused, so UnPause goes on from 0.3 s.
    Runtime().AdvanceGameTime(5);
    EXPECT_NEAR(source->Time(), 0.3, 1e-6);

    source->UnPause();
    EXPECT_FALSE(Backend().Voices().begin()->second.paused);
    Runtime().AdvanceGameTime(0.2);
    EXPECT_NEAR(source->Time(), 0.5, 1e-6);

    source->Play();  // restarts
    EXPECT_EQ(source->Time(), 0);
    // The restart must not leave the earlier voice playing beside the new one.
    EXPECT_EQ(Backend().Voices().size(), 1u);
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_FALSE(source->IsPaused());
    EXPECT_TRUE(Backend().Voices().empty());
}

TEST_F(AudioSourceTest, VolumeAndMuteReachThePlayingVoice) {
    source->SetVolume(0.4f);
    source->Play();
    // This refers to the backend's own entry, so the later checks see each change without looking
    // the voice up again.
    const auto& voice = Backend().Voices().begin()->second;
    EXPECT_FLOAT_EQ(voice.settings.volume, 0.4f);
    source->SetMute(true);
    EXPECT_FLOAT_EQ(voice.settings.volume, 0.0f);
    // Muting sends 0 to the voice but leaves the source's own volume alone, which is how unmuting
    // can bring back 0.4.
    EXPECT_FLOAT_EQ(source->Volume(), 0.4f);
    Runtime().AdvanceGameTime(0.5);
    EXPECT_TRUE(source->IsPlaying()) << "muted sounds still run";
    source->SetMute(false);
    EXPECT_FLOAT_EQ(voice.settings.volume, 0.4f);

    // Pairs of the volume given and the volume kept: values are limited to 0 to 1, and NaN becomes
    // 0.
    const float volumes[][2] = {{1.5f, 1}, {-1, 0}, {std::numeric_limits<float>::quiet_NaN(), 0}, {0.25f, 0.25f}};
    for (const auto& [given, kept] : volumes) {
        source->SetVolume(given);
        EXPECT_FLOAT_EQ(source->Volume(), kept);
    }
}

TEST_F(AudioSourceTest, ListenerVolumeReachesTheBackend) {
    EXPECT_FLOAT_EQ(Listener().Volume(), 1.0f);
    Listener().SetVolume(0.3f);
    EXPECT_FLOAT_EQ(Backend().MasterVolume(), 0.3f);
    Listener().SetVolume(4);
    EXPECT_FLOAT_EQ(Listener().Volume(), 1.0f);

    Listener().SetVolume(0);
    auto replacement = std::make_unique<engine::SilentAudioBackend>();
    // The reference is taken before the move. Moving a unique_ptr does not move the object itself,
    // so it stays usable while the listener owns the backend.
    auto& installed = *replacement;
    Listener().SetBackend(std::move(replacement));
    EXPECT_FLOAT_EQ(installed.MasterVolume(), 0.0f) << "a new backend starts at the listener's volume";
}

TEST_F(AudioSourceTest, InactiveSourceDoesNotPlay) {
    object->SetActive(false);
    source->Play();
    EXPECT_FALSE(source->IsPlaying());
    // The refused call is logged with the names of the object and the clip.
    EXPECT_TRUE(Log().Contains("Audio source on Speaker is inactive: click not played"));
    EXPECT_TRUE(Backend().Voices().empty());
}

TEST_F(AudioSourceTest, DeactivatingOrDestroyingStopsTheVoice) {
    source->Play();
    object->SetActive(false);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(Backend().Voices().empty());

    object->SetActive(true);
    source->Play();
    // The voice is checked after a step, which gives the world a frame to carry out the
    // destruction.
    World().Destroy(*object);
    Step();
    EXPECT_TRUE(Backend().Voices().empty());
}

TEST_F(AudioSourceTest, ChangingTheClipStopsTheOldOne) {
    source->Play();
    source->SetClip(std::make_shared<engine::AudioClip>("music", 30.0));
    // The new clip does not take over the playing state; it needs its own Play.
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(Backend().Voices().empty());
    source->SetClip(nullptr);
    source->Play();
    EXPECT_FALSE(source->IsPlaying()) << "nothing to play";
}

// A negative length is kept as 0. Such a clip has no position to wrap around to, so it must end
// even when looping is on.
TEST_F(AudioSourceTest, ClipWithoutLengthEndsAtOnceEvenLooping) {
    source->SetClip(std::make_shared<engine::AudioClip>("broken", -3.0));
    EXPECT_EQ(source->Clip()->Length(), 0);
    source->SetLoop(true);
    source->Play();
    Step();
    EXPECT_FALSE(source->IsPlaying());
}

}  // namespace
