/*
 * Plays sounds through the manager and the clip components and checks what would be heard. A
 * component builds a clip record, the manager gives the record a source and one or more channels,
 * and the audio listener drives a backend that records each voice instead of sounding it. Short
 * silent WAV files of known length make repeats predictable when the clock is advanced by hand.
 * Recorded voices are never removed, so a count of starts covers the whole test, including sounds
 * that were stopped since. The remaining tests cover focus loss, missing clips and the stored mute
 * switch.
 */
#include <gtest/gtest.h>


#include "engine/audio/AudioListener.h"
#include "engine/time/Time.h"
#include "game/inventory/ORBPackageable.h"
#include "game/sound/ButtonSoundOnOff.h"
#include "game/sound/GenericSoundClipArrayIndex.h"
#include "game/sound/GenericSoundClipPackageable.h"
#include "game/sound/GenericSoundClipRandom.h"
#include "game/sound/GenericSoundClipStartOnActivate.h"
#include "game/sound/GenericSoundManager.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WavFixture.h"
#include "tests/support/WorldTest.h"

namespace {

namespace fs = std::filesystem;
using Data = std::shared_ptr<GenericSoundClipData>;

/// Every play, stop and volume change a player would hear, in order.
class RecordingBackend final : public engine::AudioBackend {
public:
    // The playing flag is cleared by Stop alone, so a voice counts as playing from its start until
    // the engine stops it.
    struct Voice {
        std::string clip;
        engine::VoiceSettings settings;
        bool playing = true;
    };
    engine::VoiceId Play(const std::shared_ptr<const engine::AudioClip>& clip,
                         const engine::VoiceSettings& settings) override {
        voices.push_back({clip->Name(), settings});
        // The id is the new size of the list, so the first voice is 1 and its entry is at id - 1.
        // Entries are never erased, which keeps earlier ids valid.
        return voices.size();
    }
    void Stop(engine::VoiceId voice) override { voices[voice - 1].playing = false; }
    // Pausing is not recorded; a paused voice still appears in Playing.
    void SetPaused(engine::VoiceId, bool) override {}
    void Update(engine::VoiceId voice, const engine::VoiceSettings& settings) override {
        // New settings replace the old ones, so a voice shows its current volume, not the one it
        // started with.
        voices[voice - 1].settings = settings;
    }
    void SetMasterVolume(float volume) override { master = volume; }

    // Names come in the order in which the voices started, and the tests compare that order.
    std::vector<std::string> Playing() const {
        std::vector<std::string> names;
        for (const auto& v : voices) {
            if (v.playing) names.push_back(v.clip);
        }
        return names;
    }
    int Starts(const std::string& clip) const {
        return static_cast<int>(std::count_if(voices.begin(), voices.end(), [&](auto& v) { return v.clip == clip; }));
    }
    // The search runs from the newest voice back. The clip must have been played at least once,
    // and the reference holds until the next Play, which may move the list.
    const Voice& Last(const std::string& clip) const {
        return *std::find_if(voices.rbegin(), voices.rend(), [&](auto& v) { return v.clip == clip; });
    }

    std::vector<Voice> voices;
    float master = 1;
};

/// An assets folder with four silent sounds of known lengths.
struct SoundAssets {
    testing_support::TempFolder folder{"vf-sound"};
    // Declared after the folder because it is initialised from it; the constructor body then
    // writes the files into a folder that exists.
    fs::path root = folder.Path();
    SoundAssets() {
        fs::create_directories(root / "Sounds");
        // The clips are later asked for as "Sounds/Tap", without the assets folder and without the
        // .wav ending.
        for (auto [name, seconds] : {std::pair{"Tap", 0.1}, {"Right", 0.5}, {"Wrong", 0.4}, {"Music", 4.0}})
            testing_support::WriteSilentWav(root / "Sounds" / (std::string(name) + ".wav"), seconds);
    }
};

engine::HeadlessRuntime::Options WithAssets(const fs::path& assets) {
    engine::HeadlessRuntime::Options options;
    options.assetsDir = assets;
    return options;
}

// SoundAssets is the first base, so the files are written before WorldTest receives the path and
// are still there while the world is torn down.
class SoundTest : protected SoundAssets, public testing_support::WorldTest {
protected:
    SoundTest() : WorldTest(WithAssets(root)) {
        auto backend = std::make_unique<RecordingBackend>();
        // The plain pointer is taken before ownership moves to the listener; it stays valid while
        // the listener keeps this backend.
        audio = backend.get();
        World().Service<engine::AudioListener>().SetBackend(std::move(backend));
        scene = &LoadScene("Sounds", [](engine::Scene&) {});
    }

    GenericSoundManager& Manager() { return GenericSoundManager::Instance(); }
    // An empty channel list leaves the record on the default channel of its kind. Music differs
    // from an effect in two flags, the second and fifth arguments.
    static Data Effect(const std::string& path, std::vector<int> channels = {}) {
        return std::make_shared<GenericSoundClipData>(path, false, false, 1.0f, false, 1, std::move(channels));
    }
    static Data Music(const std::string& path) {
        return std::make_shared<GenericSoundClipData>(path, true, false, 1.0f, true, 1, std::vector<int>{});
    }
    template <class T>
    T& Clip(const std::string& path) {
        // Each call makes a new object, so two calls with the same path give independent
        // components. The path is set before the first play, because the record built then keeps
        // it.
        auto& clip = scene->CreateObject(path).AddComponent<T>();
        clip._clipPath = path;
        return clip;
    }

    RecordingBackend* audio = nullptr;
    engine::Scene* scene = nullptr;
};

TEST_F(SoundTest, EffectsCutEachOtherOnTheirDefaultChannelWhileMusicPlaysOn) {
    Manager().Play(Music("Sounds/Music"));
    Manager().Play(Effect("Sounds/Tap"));
    // Neither effect names a channel, so both use the default one for effects and this stops Tap.
    // The music is held elsewhere and plays on.
    Manager().Play(Effect("Sounds/Right"));
    EXPECT_EQ(audio->Playing(), (std::vector<std::string>{"Sounds/Music", "Sounds/Right"}));
    // Three plays, two sounds at once: the stopped source was reused, the pool has two.
    EXPECT_EQ(Manager()._audioSources.size(), 2u);
}

TEST_F(SoundTest, ARecordOnSeveralChannelsStopsWhatHeldAnyOfThemAndOwnsThemAll) {
    Manager().Play(Effect("Sounds/Tap", {3}));
    Manager().Play(Effect("Sounds/Wrong", {4}));
    Manager().Play(Effect("Sounds/Right", {5}));
    // The new record needs channels 3 and 4, so Tap and Wrong are both stopped, while Right on
    // channel 5 is left alone.
    const Data both = Effect("Sounds/Music", {3, 4});
    Manager().Play(both);
    EXPECT_EQ(audio->Playing(), (std::vector<std::string>{"Sounds/Right", "Sounds/Music"}));
    // Both channels must point to the same record, or a later sound on one of them could not find
    // what to stop.
    EXPECT_EQ(Manager()._channel.at(3), both);
    EXPECT_EQ(Manager()._channel.at(4), both);
}

TEST_F(SoundTest, RepeatsFollowTheClipLengthInRealTime) {
    World().GetTime().SetTimeScale(0);  // the game paused: sound goes on
    auto data = Effect("Sounds/Right");
    // Three is the total number of plays, not the repeats after the first.
    data->_timesToPlay = 3;
    data->Play();
    EXPECT_EQ(audio->Starts("Sounds/Right"), 1);
    // The clip lasts 0.5 seconds: one start at 0.45, a second by 0.55, a third by 1.05, and still
    // three at 3.05.
    Runtime().AdvanceRealTime(0.45);
    EXPECT_EQ(audio->Starts("Sounds/Right"), 1);
    Runtime().AdvanceRealTime(0.1);
    EXPECT_EQ(audio->Starts("Sounds/Right"), 2);
    Runtime().AdvanceRealTime(0.5);
    EXPECT_EQ(audio->Starts("Sounds/Right"), 3);
    Runtime().AdvanceRealTime(2.0);
    EXPECT_EQ(audio->Starts("Sounds/Right"), 3);
}

TEST_F(SoundTest, VolumesAreEachRecordsFactorTimesItsKindsFactorAndFollowChanges) {
    auto effect = Effect("Sounds/Tap");
    effect->_loop = true;
    effect->_volume = 0.5f;
    auto music = Music("Sounds/Music");
    music->_volume = 0.6f;
    // Set before anything plays, so the effect starts at 0.5 x 0.8 = 0.4, while the music keeps
    // 0.6 x 1 = 0.6.
    Manager().SetVolumeSFX(0.8f);
    Manager().Play(effect);
    Manager().Play(music);
    EXPECT_FLOAT_EQ(audio->Last("Sounds/Tap").settings.volume, 0.4f);
    EXPECT_FLOAT_EQ(audio->Last("Sounds/Music").settings.volume, 0.6f);

    // The music drops to 0.6 x 0.5 = 0.3 and the effect stays at 0.4. Raising the effects factor
    // to 1 below then gives 0.5 x 1 = 0.5 and leaves the music at 0.3.
    Manager().SetVolumeMusic(0.5f);  // playing sounds follow, each by its own factors
    EXPECT_FLOAT_EQ(audio->Last("Sounds/Tap").settings.volume, 0.4f);
    EXPECT_FLOAT_EQ(audio->Last("Sounds/Music").settings.volume, 0.3f);
    Manager().SetVolumeSFX(1.0f);
    EXPECT_FLOAT_EQ(audio->Last("Sounds/Tap").settings.volume, 0.5f);
    EXPECT_FLOAT_EQ(audio->Last("Sounds/Music").settings.volume, 0.3f);
}

TEST_F(SoundTest, LosingFocusStopsEverythingAndRegainingItRestartsOnlyTheLoops) {
    Manager().Play(Music("Sounds/Music"));
    auto effect = Effect("Sounds/Right");
    effect->_timesToPlay = 2;
    effect->Play();
    // Focus is lost 0.2 seconds into a clip of 0.5, with the second play still to come.
    Runtime().AdvanceRealTime(0.2);
    World().SetAppFocused(false);
    EXPECT_TRUE(audio->Playing().empty());
    Runtime().AdvanceRealTime(1.0);  // the pending repeat was dropped
    EXPECT_EQ(audio->Starts("Sounds/Right"), 1);

    World().SetAppFocused(true);
    EXPECT_EQ(audio->Playing(), (std::vector<std::string>{"Sounds/Music"}));
    // Restarting makes a new voice, so the music now counts two starts, while the effect is not
    // brought back.
    EXPECT_EQ(audio->Starts("Sounds/Music"), 2);
    EXPECT_EQ(Manager()._audioSources.front()->Time(), 0.0);  // from the beginning
}

TEST_F(SoundTest, AMissingClipIsReportedOnceAndPlaysNothing) {
    EXPECT_EQ(Manager().Play("Sounds/Nothing"), nullptr);
    // The second attempt also returns null, but the failure is not logged again.
    EXPECT_EQ(Manager().Play("Sounds/Nothing"), nullptr);
    EXPECT_EQ(Log().Count("Sounds/Nothing --  LoadAudioClip --> False"), 1);
    EXPECT_TRUE(audio->voices.empty());
    const auto clip = Manager().Play("Sounds/Tap");
    ASSERT_NE(clip, nullptr);
    // The length comes from the WAV written by the fixture, so this also shows that the file
    // itself was loaded.
    EXPECT_NEAR(clip->Length(), 0.1, 1e-9);
}

TEST_F(SoundTest, ClipComponentsBuildTheirRecordOnceAndStopTheirOwnSound) {
    auto& tap = Clip<GenericSoundClip>("Sounds/Tap");
    tap._audioChannels = {7};
    tap.Play();
    tap._clipPath = "Sounds/Wrong";  // too late: the record is built
    EXPECT_EQ(tap.ClipPath(), "Sounds/Tap");
    auto& other = Clip<GenericSoundClip>("Sounds/Tap");
    other._audioChannels = {8};
    other.Play();
    // Stopping has to go by the record: going by the clip's name would silence the sound on
    // channel 8 as well.
    tap.Stop();  // the other record plays the same clip and keeps playing
    EXPECT_EQ(audio->Playing(), (std::vector<std::string>{"Sounds/Tap"}));
    // Source 0 was taken by the first component and source 1 by the second, so this is the one
    // that must still play.
    EXPECT_TRUE(Manager()._audioSources[1]->IsPlaying());

    auto& random = Clip<GenericSoundClipRandom>("Sounds/Tap");
    random._clipPaths = {"Sounds/Right", "Sounds/Wrong"};
    random._audioChannels = {9};
    random.Play();
    // After a play, ClipPath gives the path that was drawn. "Sounds/Tap", set by the helper, is
    // not in the list and must not be drawn.
    const std::string drawn = random.ClipPath();
    EXPECT_TRUE(drawn == "Sounds/Right" || drawn == "Sounds/Wrong");
    random.Stop();  // stops what it played rather than a new draw
    EXPECT_FALSE(audio->Last(drawn).playing);
}

TEST_F(SoundTest, PackageableClipStaysSilentWithoutTheItem) {
    auto& stars = scene->CreateObject("Stars").AddComponent<ORBPackageable>();
    stars.id = 77;
    auto& clip = Clip<GenericSoundClipPackageable>("Sounds/Right");
    clip._packageable = &stars;
    clip.Play();
    EXPECT_TRUE(audio->voices.empty());
    // The quantity is looked at on each play, so the same component sounds as soon as one item is
    // owned.
    stars.SetQuantity(1);
    clip.Play();
    EXPECT_EQ(audio->Starts("Sounds/Right"), 1);
}

TEST_F(SoundTest, StartOnActivatePlaysEachTimeItIsShownAndDelayedPlaysWait) {
    // Created inactive so that the path can be set before the first activation, which already
    // plays the clip.
    auto& object = scene->CreateObject("Jingle", false);
    auto& jingle = object.AddComponent<GenericSoundClipStartOnActivate>();
    jingle._clipPath = "Sounds/Right";
    object.SetActive(true);
    object.SetActive(false);
    object.SetActive(true);
    EXPECT_EQ(audio->Starts("Sounds/Right"), 2);

    // The delay runs in game time: nothing new at 0.4 seconds, and the third start by 0.6. Repeats
    // of a record follow real time instead.
    jingle.PlayAfterTime(0.5f);
    Runtime().AdvanceGameTime(0.4);
    EXPECT_EQ(audio->Starts("Sounds/Right"), 2);
    Runtime().AdvanceGameTime(0.2);
    EXPECT_EQ(audio->Starts("Sounds/Right"), 3);
}

TEST_F(SoundTest, IndexedClipsReportWrongIndicesAndMissingEntries) {
    auto& list = scene->CreateObject("Prizes").AddComponent<GenericSoundClipArrayIndex>();
    auto& right = Clip<GenericSoundClip>("Sounds/Right");
    // Valid indices are 0 and 1, and entry 1 is null. The loop below tries the first wrong index
    // on either side, and the calls after it reach the null entry, which is reported with
    // different text when playing and when stopping.
    list.genericSoundClips = {&right, nullptr};
    for (int index : {-1, 2}) list.Play(index);
    list.Play(1);
    list.Stop(1);
    list.Stop(5);
    list.PlayAfterTime(0.0f, 9);
    EXPECT_EQ(Log().Count("Prizes There is no Sound for -1"), 1);
    EXPECT_EQ(Log().Count("Prizes There is no Sound for 2"), 1);
    EXPECT_EQ(Log().Count("Prizes is null is no Sound for 1"), 1);
    EXPECT_EQ(Log().Count("ERROR stopping a sound NULL in: Prizes with index 1"), 1);
    // None of the bad calls may start a voice; the good entry at index 0 still plays afterwards.
    EXPECT_TRUE(audio->voices.empty());
    list.Play(0);
    EXPECT_EQ(audio->Starts("Sounds/Right"), 1);
}

TEST_F(SoundTest, TheSwitchMutesStoresAndRestores) {
    // Created inactive so that the cross is assigned before the switch becomes active and sets it.
    auto& object = scene->CreateObject("SoundSwitch", false);
    auto& cross = object.AddChild("Cross");
    auto& button = object.AddComponent<ButtonSoundOnOff>();
    button.crossSound = &cross;
    object.SetActive(true);
    EXPECT_TRUE(ButtonSoundOnOff::IsSoundEnable());
    EXPECT_FALSE(cross.ActiveSelf());
    EXPECT_FLOAT_EQ(audio->master, 1.0f);

    // A volume other than 1 shows that switching the sound back on returns the earlier level
    // instead of full volume.
    World().Service<engine::AudioListener>().SetVolume(0.7f);
    button.PushButton();
    // The fallback is the opposite of the expected value here and in the check after the second
    // push, so a missing key would fail both.
    EXPECT_EQ(World().Prefs().GetInt("SoundButtonONOFF", 1), 0);
    EXPECT_TRUE(cross.ActiveSelf());
    EXPECT_FLOAT_EQ(audio->master, 0.0f);

    button.PushButton();
    EXPECT_EQ(World().Prefs().GetInt("SoundButtonONOFF", 0), 1);
    EXPECT_FALSE(cross.ActiveSelf());
    EXPECT_FLOAT_EQ(audio->master, 0.7f);
}

TEST_F(SoundTest, AStoredMuteHoldsFromTheFirstSoundAndSwitchingOnGivesFullVolume) {
    World().Prefs().SetInt("SoundButtonONOFF", 0);  // as a muted player's saved game at launch
    // There is no switch object in this scene; the stored mute has to be applied by the time the
    // first sound is played.
    Manager().Play("Sounds/Tap");
    EXPECT_FLOAT_EQ(audio->master, 0.0f);
    // The mute came from the preferences, with no earlier volume set in this run, so the sound
    // returns at 1 and the new state is stored.
    ButtonSoundOnOff::Sound(true);
    EXPECT_FLOAT_EQ(audio->master, 1.0f);
    EXPECT_EQ(World().Prefs().GetInt("SoundButtonONOFF", 0), 1);
}

}  // namespace
