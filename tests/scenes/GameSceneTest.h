#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/StaticState.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/SqlitePreferenceStore.h"
#include "engine/runtime/HeadlessRuntime.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIPointer.h"
#include "game/core/VFTFillLevelInfo.h"
#include "game/core/VFTGameManager.h"
#include "game/services/remote/RemoteDocumentSource.h"
#include "game/ui/ActivateSceneAndObjectByTime.h"
#include "game/ui/InitUIFlow.h"
#include "game/ui/PopupCatalogue.h"
#include "scenes/PopupScenes.h"
#include "scenes/SceneRegistry.h"

namespace scenes_test {

/// The headless game on the built content with its saved game in a fresh data folder, in a
/// chosen language, with taps that take the mouse's way in. It can be quit and started again on
/// the same data folder, as a player does.
class GameSceneTest : public ::testing::Test {
protected:
    GameSceneTest() { Launch({}); }
    ~GameSceneTest() override {
        runtime_.reset();
        engine::StaticState::ResetAll();
        if (!keptDataDir_.empty()) std::filesystem::remove_all(keptDataDir_);
    }

    engine::HeadlessRuntime& Runtime() { return *runtime_; }
    engine::World& World() { return runtime_->GetWorld(); }
    engine::CaptureSink& Log() { return runtime_->Captured(); }
    void Step(int frames = 1) { runtime_->Step(frames); }

    /// Loads the start scene as the app does and lets it start.
    void StartGame(const std::string& language) {
        language_ = language;
        World().Service<engine::Platform>().SetLanguageOverride(language);
        if (!remoteAddress_.empty()) World().Service<RemoteDocumentSource>().SetAddress(remoteAddress_);
        scenes::RegisterAll(World().Scenes());
        ASSERT_NE(World().Scenes().LoadScene(scenes::StartSceneName(World())), nullptr);
        Step(2);
    }

    /// Where the remote settings come from in this launch and the next ones, as `--remote` says.
    void UseRemoteAddress(std::string address) { remoteAddress_ = std::move(address); }

    /// Quits the game and starts it again on the same data folder.
    void Relaunch() {
        keptDataDir_ = runtime_->Shutdown();
        runtime_.reset();
        Launch(keptDataDir_);
        StartGame(language_);
    }

    static engine::SceneObject* Screen(ObjectsNames name) {
        return InitUIFlow::Instance() ? InitUIFlow::Instance()->GetUI(name) : nullptr;
    }
    /// A minigame popup opened outside a level plays the first shipped row of its kind that names
    /// its object, as that level's action would (a random draw may find no object it can use).
    void ChooseMiniGameFor(ObjectsNames popup) {
        const PopupRow* row = PopupCatalogue::Find(popup);
        auto* gameManager = World().Scenes().FindComponent<VFTGameManager>(true);
        if (!row || row->minigame.empty() || !gameManager || !gameManager->miniGameActions) return;
        for (const auto& minigame : gameManager->miniGameActions->dataArray) {
            if (minigame.Minigame() == row->minigame && minigame.Film1() != VFTGameManager::RANDOM_GENERIC) {
                gameManager->SetActualMiniGame(minigame);
                return;
            }
        }
    }

    static bool Showing(ObjectsNames name) {
        engine::SceneObject* screen = Screen(name);
        return screen && screen->ActiveInHierarchy();
    }
    /// The text of the label at `path` under `root`; "<none>" when there is no such label.
    static std::string TextAt(const engine::SceneObject* root, const std::string& path) {
        const engine::SceneObject* object = root ? root->FindChild(path) : nullptr;
        const auto* text = object ? object->GetComponent<engine::Text>() : nullptr;
        return text ? text->GetText() : "<none>";
    }

    /// Opens `popup` the way the game does (its scene loaded on first need), then time for it to show.
    void OpenPopup(ObjectsNames popup, ScenesName scene, double settleSeconds = 0.6) {
        auto& opener =
            World().Scenes().PersistentScene().CreateObject("Opener").AddComponent<ActivateSceneAndObjectByTime>();
        opener.objectsToActivate = std::vector{ActivateSceneObjectInTime{nullptr, popup, scene, 0.0f}};
        opener.ActivateObjects(true);
        Runtime().AdvanceRealTime(settleSeconds);
    }

    /// A tap in the middle of `object`, as the mouse gives it, then time for it to act.
    void Tap(const engine::SceneObject* object, double settleSeconds = 0.5) {
        ASSERT_NE(object, nullptr);
        const engine::Rect box = object->GetComponent<engine::RectTransform>()->WorldRect();
        const engine::Vector2 centre{box.x + box.width * 0.5f, box.y + box.height * 0.5f};
        auto& pointer = World().Service<engine::UIPointer>();
        pointer.Down(centre);
        pointer.Up(centre);
        Runtime().AdvanceRealTime(settleSeconds);
    }

    VFTFillLevelInfo* Fill() {
        engine::SceneObject* screen = Screen(ObjectsNames::UI_GamePlay);
        return screen ? screen->GetComponent<VFTFillLevelInfo>() : nullptr;
    }
    /// Answers the level on screen, right or wrong, as a tap would, and lets what follows run.
    void Answer(bool right) {
        VFTFillLevelInfo* fill = Fill();
        ASSERT_TRUE(fill && fill->LevelData());
        for (const auto& label : {fill->answer1, fill->answer2, fill->answer3, fill->answer4}) {
            if (!label->Owner().Parent()->ActiveSelf()) continue;
            if ((label->TranslationKey() == fill->LevelData()->Filmid()) == right) {
                fill->Answered(label.Get());
                Runtime().AdvanceRealTime(0.8);
                // The story card that follows a right answer: read, then on to the next level.
                if (right && Showing(ObjectsNames::UI_LevelStory))
                    Tap(Screen(ObjectsNames::UI_LevelStory)->FindChild(scenes::PopupScenes::CloseButtonPath));
                return;
            }
        }
        FAIL() << "no " << (right ? "right" : "wrong") << " answer on screen";
    }
    /// Levels tell no story from here on: no story card comes between them.
    void NoStoryCards() {
        if (auto* gameManager = World().Scenes().FindComponent<VFTGameManager>(true)) gameManager->levelStories = nullptr;
    }

    /// The error lines of the run, shown when a check fails.
    std::vector<std::string> Errors() {
        std::vector<std::string> errors;
        for (const auto& entry : Log().Entries()) {
            if (entry.level == engine::LogLevel::Error) errors.push_back(entry.message);
        }
        return errors;
    }

private:
    void Launch(const std::filesystem::path& dataDir) {
        engine::StaticState::ResetAll();
        engine::HeadlessRuntime::Options options;
        options.assetsDir = VF_BINARY_DIR "/assets";
        options.dataDir = dataDir;
        options.makePrefs = [](const std::filesystem::path& dir) {
            return engine::SqlitePreferenceStore::ForDataDir(dir);
        };
        runtime_ = std::make_unique<engine::HeadlessRuntime>(std::move(options));
    }

    std::unique_ptr<engine::HeadlessRuntime> runtime_;
    std::filesystem::path keptDataDir_;
    std::string language_ = "en";
    std::string remoteAddress_;
};

}  // namespace scenes_test
