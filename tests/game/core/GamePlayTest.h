/*
 * Sets up a playable game scene for the game manager's tests and gives them short ways to steer
 * and inspect it. The constructor installs the picture source, settings and switches; a test then
 * calls BuildGame, which registers the popup scenes, loads the game scene and runs one frame. When
 * the manager asks for a popup, its opener waits, its scene is built on demand, and that scene
 * reports the popup to the registry, where Shown and its relatives look it up. The scene pointers
 * are null until BuildGame has run.
 */
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Slider.h"
#include "game/content/ContentBundleSource.h"
#include "game/core/RoutineCaller.h"
#include "game/core/VFTFillLevelInfo.h"
#include "game/core/VFTGameManager.h"
#include "game/core/VFTGameManagerWaitUntilActionFinish.h"
#include "game/core/VFTNextLevelIn.h"
#include "game/core/VFTSurpriseChecker.h"
#include "game/inventory/ORBPackageable.h"
#include "game/services/remote/RemoteConfigService.h"
#include "game/services/remote/RemoteSettingsService.h"
#include "game/services/remote/VFQABTesting.h"
#include "game/ui/AnimationModifyParameter.h"
#include "game/ui/InitUIFlow.h"
#include "game/ui/PopupCatalogue.h"
#include "game/ui/ReportCachedUIToInitUIFlow.h"
#include "tests/game/core/ContentFixtures.h"
#include "tests/support/WorldTest.h"

namespace core_testing {

/// Remote settings the test sets by hand.
class ScriptedSettings final : public RemoteSettingsService {
public:
    // Feeds HasKey and GetInt only; the bool, float and string getters hand back the caller's
    // default whatever is stored here.
    std::map<std::string, int> ints;

    bool HasKey(const std::string& key) const override { return ints.contains(key); }
    bool GetBool(const std::string&, bool defaultValue) const override { return defaultValue; }
    float GetFloat(const std::string&, float defaultValue) const override { return defaultValue; }
    int GetInt(const std::string& key, int defaultValue) const override {
        const auto it = ints.find(key);
        return it == ints.end() ? defaultValue : it->second;
    }
    std::string GetString(const std::string&, const std::string& defaultValue) const override { return defaultValue; }
    void FetchNow() override {}
    engine::EventList<>& Updated() override { return updated_; }

private:
    engine::EventList<> updated_;
};

/// A challenge with a fixed prize that counts how often its timer was run out.
struct ScriptedChallenge final : ChallengeInPlay {
    int hearts = 2, stars = 1, share = 3, glasses = 4, repeatFail = 0;
    int timeUps = 0;
    int Hearts() const override { return hearts; }
    int Stars() const override { return stars; }
    int Share() const override { return share; }
    int Glasses() const override { return glasses; }
    int RepeatFail() const override { return repeatFail; }
    void ForceTimeUp() override { ++timeUps; }
};

/// The popups the game manager opens, as the popup catalogue lists them.
inline std::vector<const PopupRow*> GamePopUps() {
    std::vector<const PopupRow*> popUps;
    for (const PopupRow& row : PopupCatalogue::Rows())
        if (row.OpenedByGameManager()) popUps.push_back(&row);
    return popUps;
}

/// The game scene: the game manager with its items and its 14 popups in additive scenes (built by
/// registered builders that count their builds), the level screen with its next-level animation
/// and surprise bar, and the remote switches and settings set by the test.
class GamePlayTest : public testing_support::WorldTest {
protected:
    // Shared by the openers and Settle, so a changed delay carries over to the time that tests
    // wait.
    static constexpr float PopUpDelay = 0.3f;

    GamePlayTest() {
        // The current source is a global raw pointer to a member of this fixture. The destructor
        // sets it back to null before the member dies, so that a later test can't reach a
        // destroyed object.
        ContentBundleSource::SetCurrent(&pictures_);
        auto settings = std::make_unique<ScriptedSettings>();
        // The raw pointer is taken before the move hands ownership to the world; SetSetting needs
        // it later to change values.
        settings_ = settings.get();
        World().SetService<RemoteSettingsService>(std::move(settings));
        SetSwitches(1, VFQABTesting::SHOW_MINIGAMES_ALWAYS);
    }
    ~GamePlayTest() override { ContentBundleSource::SetCurrent(nullptr); }

    // Both switches are handed over together, so a test that changes one must state the other
    // again.
    void SetSwitches(std::int64_t inmortalUntilLevel, std::int64_t minigames) {
        RemoteConfigService::Of(World()).SetDefaults(
            {{VFQABTesting::INMORTAL_ULTIL_LEVEL, inmortalUntilLevel}, {VFQABTesting::SHOW_MINIGAMES, minigames}});
    }
    /// New remote settings arrive.
    void SetSetting(const std::string& key, int value) {
        // The value is stored before the event fires, so a listener that reads the setting back
        // gets the new one.
        settings_->ints[key] = value;
        settings_->Updated().Invoke();
    }

    // Builds everything in the order the parts need each other: popup scene builders first, then
    // the manager, its tables and items, the registry with its openers, and last the level screen.
    // Tests call this before they use any of the scene pointers.
    void BuildGame(const std::vector<Cells>& levels) {
        // Popups that share a scene register it once per row, each time with an equivalent
        // builder, because the builder itself collects all popups of its scene. Each of these rows
        // must name a scene, as the optional is read unchecked.
        for (const PopupRow* row : GamePopUps()) RegisterPopUpScene(*row->scene);
        LoadScene("Game", [&](engine::Scene& scene) {
            scene.CreateObject("Routines").AddComponent<RoutineCaller>();
            // Set before anything else that needs it: Item creates its objects in the manager's
            // scene, and the registry and level screen store this pointer.
            gm_ = &scene.CreateObject("GameManager").AddComponent<VFTGameManager>();
            gm_->filmsData = Table<Films>({Film("kid", "Child"), Film("adult", "Adult")});
            gm_->filmLevels = Table<FilmLevels>(levels);
            // The rows cover several minigame names and, at the end, an action whose minigame cell
            // is left out and so reaches the parser as empty text.
            gm_->miniGameActions = Table<MiniGamesActions>({
                {{"actionid", "MinigameGif"}, {"minigame", "Game01_Gif"}},
                {{"actionid", "Minigame4Obj"}, {"minigame", "Game02_4Obj"}},
                {{"actionid", "MinigamePixel"}, {"minigame", "Game03_Pixel"}},
                {{"actionid", "MinigameColor"}, {"minigame", "Game04_Color"}},
                {{"actionid", "MinigameOdd"}, {"minigame", "Game05_Maze"}},
                {{"actionid", "MinigameNone"}},
            });
            // Only the lives start above zero, at 3; the other three items start at 0.
            gm_->lives = &Item(1, 3.0f);
            gm_->starts = &Item(2, 0.0f);
            gm_->help = &Item(3, 0.0f);
            gm_->glasses = &Item(4, 0.0f);

            // The registry is authored with the popups and hands them over when it becomes active.
            auto& flow = scene.CreateObject("UIFlow", /*active=*/false);
            registry_ = &flow.AddComponent<InitUIFlow>();
            registry_->gameManager = gm_;
            // Looks up gm_ when the event fires, through the captured fixture, so the fixture has
            // to outlive the registry's use of this listener.
            registry_->onRemoteUpdate.Add([this] { gm_->HandleRemoteUpdate(); });
            for (const PopupRow* row : GamePopUps()) {
                auto& opener =
                    scene.CreateObject("Open " + ToString(row->name)).AddComponent<ActivateSceneAndObjectByTime>();
                ActivateSceneObjectInTime entry;
                entry.objectToLoadName = row->name;
                entry.sceneToLoadIfNotCachedName = *row->scene;
                entry.timeInSeconds = PopUpDelay;
                // One group with a single entry, so each opener brings up just its own popup.
                opener.objectsToActivate = {{entry}};
                registry_->PopUpOf(*row) = &opener;
            }
            // Has to follow the loop: activation hands the openers over, so the slots must be
            // filled by then.
            flow.SetActive(true);
            BuildLevelScreen(scene);
        });
        // The listeners need the manager that the scene builder has just created, and they are
        // added before the first frame so that reports made during it are counted too.
        gm_->analytics.addLivesUsedInActualLevel.Add([this] { ++reports_["lives used"]; });
        gm_->analytics.eventFailLevel.Add([this] { ++reports_["fail level"]; });
        gm_->analytics.eventChallengeLose.Add([this] { ++reports_["challenge lose"]; });
        gm_->analytics.eventChallengeComplete.Add([this] { ++reports_["challenge complete"]; });
        // The action ID becomes part of the key, so starts are counted per action: a start of
        // MinigameGif raises "minigame MinigameGif".
        gm_->analytics.eventMinigameStart.Add(
            [this](const MiniGamesActionsData& row) { ++reports_["minigame " + row.Actionid()]; });
        Step();
    }

    /// An item on an object of its own beside the game manager.
    ORBPackageable& Item(int id, float initQuantity) {
        auto& item = gm_->Owner().GetScene().CreateObject("Item " + std::to_string(id)).AddComponent<ORBPackageable>();
        item.id = id;
        item.initQuantity = initQuantity;
        return item;
    }

    /// Lets the delayed popups open (and their scenes load).
    void Settle() { Runtime().AdvanceGameTime(PopUpDelay + 0.2); }

    // A popup whose scene hasn't been loaded is unknown to the registry and counts as not shown,
    // so tests can ask about it at any time after BuildGame.
    bool Shown(ObjectsNames name) {
        engine::SceneObject* popUp = registry_->GetUI(name);
        return popUp && popUp->ActiveSelf();
    }
    /// The popups on screen, by name.
    std::set<std::string> ShownPopUps() {
        std::set<std::string> shown;
        for (const PopupRow* row : GamePopUps())
            if (Shown(row->name)) shown.insert(ToString(row->name));
        return shown;
    }
    // Switches popups off but leaves them built and registered, so a later opening can find the
    // cached object. Popups not loaded yet are skipped.
    void CloseAll() {
        for (const PopupRow* row : GamePopUps())
            if (engine::SceneObject* popUp = registry_->GetUI(row->name)) popUp->SetActive(false);
    }
    // A scene that was never built reads as 0, because the map lookup adds a zero entry.
    int Builds(ScenesName scene) { return builds_[ToString(scene)]; }
    float Lives() { return gm_->lives->GetQuantity(); }
    // The default of -1 tells a key that was never saved from one saved as 0.
    int Pref(const std::string& key) { return World().Prefs().GetInt(key, -1); }

    VFTGameManager* gm_ = nullptr;
    InitUIFlow* registry_ = nullptr;
    VFTFillLevelInfo* screen_ = nullptr;
    engine::Animator* nextLevelAnimation_ = nullptr;
    VFTSurpriseChecker* surprise_ = nullptr;
    engine::Slider* bar_ = nullptr;
    FakePictures pictures_;
    // Counts per report name, filled by the listeners that BuildGame adds. Reading a name with []
    // gives 0 when nothing was reported.
    std::map<std::string, int> reports_;

private:
    /// Each popup is built switched off, as a popup scene authors it, so its wait component only
    /// sees it close after it was shown.
    void RegisterPopUpScene(ScenesName scene) {
        const std::string name = ToString(scene);
        // The builder runs later, when the scene is loaded, and reads gm_ at that moment; this is
        // why it can be registered before the manager exists. It captures the fixture, which must
        // still be alive then.
        World().Scenes().RegisterBuilder(name, [this, scene, name](engine::Scene& built) {
            ++builds_[name];
            auto& report = built.CreateObject("Report").AddComponent<ReportCachedUIToInitUIFlow>();
            for (const PopupRow* row : GamePopUps()) {
                if (row->scene != scene) continue;
                auto& popUp = built.CreateObject(ToString(row->name), /*active=*/false);
                // Only rows marked as waiting get the component that tells the manager about the
                // popup closing.
                if (row->waits) popUp.AddComponent<VFTGameManagerWaitUntilActionFinish>().gameManger = gm_;
                ActivateSceneObjectInTime entry;
                entry.objectCachedToActivate = &popUp;
                // The popup's name is what ties the two sides together: the opener asks for it,
                // and this entry gives the registry the built object under the same name.
                entry.objectToLoadName = row->name;
                report._uisLoadedInThisScene.push_back(entry);
            }
        });
    }

    /// The screen's next-level animation: "Idle" until the trigger "next", then "NextLevel" (whose
    /// hook fills the next level) and back.
    void BuildLevelScreen(engine::Scene& scene) {
        auto& object = scene.CreateObject("LevelScreen");
        screen_ = &object.AddComponent<VFTFillLevelInfo>();
        screen_->gameManager = gm_;
        nextLevelAnimation_ = &object.AddComponent<engine::Animator>();
        // The name "next" must be the same here, in the transition and in the parameter below, or
        // the screen's request would not start the animation.
        nextLevelAnimation_->AddTrigger("next");
        nextLevelAnimation_->AddState("Idle", 1.0f);
        nextLevelAnimation_->AddState("NextLevel", 0.2f);
        nextLevelAnimation_->AddTransition("Idle", "NextLevel").WhenTrigger("next");
        // Returns by itself after the 0.2 s state has played, ready for the next trigger.
        nextLevelAnimation_->AddTransition("NextLevel", "Idle").WithExitTime();
        nextLevelAnimation_->AddStateHook("NextLevel", std::make_unique<VFTNextLevelIn>());
        auto& trigger = object.AddComponent<AnimationModifyParameter>();
        trigger.parameter = "next";
        trigger.animator = nextLevelAnimation_;
        screen_->animatorNextLevel = &trigger;

        auto& bar = scene.CreateObject("SurpriseBar");
        bar_ = &bar.AddComponent<engine::Slider>();
        surprise_ = &bar.AddComponent<VFTSurpriseChecker>();
        surprise_->gameManager = gm_;
        surprise_->slider = bar_;
        // The screen and the surprise bar sit on separate objects, so the link between them has to
        // be made by hand.
        screen_->surpriseChecker = surprise_;
    }

    // Owned by the world's service list, not by the fixture.
    ScriptedSettings* settings_ = nullptr;
    std::map<std::string, int> builds_;
};

}  // namespace core_testing
