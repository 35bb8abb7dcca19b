/*
 * Checks the two jobs of InitUIFlow: finding popups by name, and passing the popup openers on to
 * the game manager. The first fixture starts with a running registry and fills it directly or
 * through reports in scenes loaded later, which register when their scene starts. The second
 * builds the registry inactive, because activation is the moment it hands over its fields and
 * starts listening for remote updates. A frame is stepped after each destruction before the result
 * is read.
 */
#include <gtest/gtest.h>

#include "game/services/remote/RemoteSettingsService.h"
#include "game/ui/PopupCatalogue.h"
#include "tests/game/ui/PopUpFlowTest.h"

namespace {

using popup_testing::PopUpFlowTest;

class InitUIFlowTest : public PopUpFlowTest {
protected:
    // The base class has stepped one frame by the time this returns, so each test begins with a
    // started registry.
    InitUIFlowTest() { BuildMain(); }

    engine::SceneObject& MainObject(const std::string& name) {
        return World().Scenes().GetScene("Main")->CreateObject(name);
    }
};

TEST_F(InitUIFlowTest, RegistryFindsPopUpsByNameWhileTheyLive) {
    engine::SceneObject& win = MainObject("Win");
    engine::SceneObject& rate = MainObject("Rate");
    EXPECT_EQ(registry_->GetUI(ObjectsNames::UI_PopUpWin), nullptr);

    registry_->AddUIs(ObjectsNames::UI_PopUpWin, win);
    registry_->AddUIs(ObjectsNames::UI_PopUpRate, rate);
    EXPECT_EQ(registry_->GetUI(ObjectsNames::UI_PopUpWin), &win);
    EXPECT_EQ(registry_->GetUI(ObjectsNames::UI_PopUpRate), &rate);
    EXPECT_EQ(registry_->GetUI(ObjectsNames::UI_PopUpShare), nullptr);

    World().Destroy(win);
    // After this frame the destroyed popup must read as nullptr, while the other entry stays
    // untouched.
    Step();
    EXPECT_EQ(registry_->GetUI(ObjectsNames::UI_PopUpWin), nullptr);
    EXPECT_EQ(registry_->GetUI(ObjectsNames::UI_PopUpRate), &rate);
}

TEST_F(InitUIFlowTest, LaterReportOfANameTakesItsPlace) {
    engine::SceneObject& first = MainObject("First");
    engine::SceneObject& second = MainObject("Second");
    registry_->AddUIs(ObjectsNames::UI_Store, first);
    registry_->AddUIs(ObjectsNames::UI_Store, second);
    EXPECT_EQ(registry_->GetUI(ObjectsNames::UI_Store), &second);
}

TEST_F(InitUIFlowTest, LastRegistryCreatedIsTheInstanceUntilItIsDestroyed) {
    EXPECT_EQ(InitUIFlow::Instance(), registry_);
    auto& later = MainObject("LaterFlow").AddComponent<InitUIFlow>();
    EXPECT_EQ(InitUIFlow::Instance(), &later);
    // Destroys the component and not its object. The instance then becomes nullptr and does not
    // fall back to registry_, which is still alive.
    World().Destroy(later);
    Step();
    EXPECT_EQ(InitUIFlow::Instance(), nullptr);
}

TEST_F(InitUIFlowTest, NewlyLoadedSceneReportsItsPopUpsWhenItStarts) {
    // Each round uses its own scene and popup name, so the second cannot be satisfied by what the
    // first registered.
    for (const bool hideOnLoad : {false, true}) {
        SCOPED_TRACE(hideOnLoad);
        const ScenesName scene = hideOnLoad ? ScenesName::SceneStore : ScenesName::SceneRoulette;
        const ObjectsNames popUp = hideOnLoad ? ObjectsNames::UI_Store : ObjectsNames::UI_Roulette;
        RegisterPopUpScene(scene, {popUp}, hideOnLoad);
        World().Scenes().LoadScene(ToString(scene), engine::SceneManager::LoadMode::Additive);
        EXPECT_EQ(PopUp(popUp), nullptr);  // reports register before the scene's first frame

        Step();
        engine::SceneObject* registered = PopUp(popUp);
        ASSERT_NE(registered, nullptr);
        EXPECT_EQ(registered->Name(), ToString(popUp));
        // Rules out an object of the same name from another scene.
        EXPECT_EQ(&registered->GetScene(), World().Scenes().GetScene(ToString(scene)));
        EXPECT_EQ(registered->ActiveSelf(), !hideOnLoad);
    }
}

TEST_F(InitUIFlowTest, ReportEntryWithoutAnObjectIsLoggedAndTheOthersStillRegister) {
    LoadScene("SceneHelp", [](engine::Scene& scene) {
        auto& report = scene.CreateObject("Report").AddComponent<ReportCachedUIToInitUIFlow>();
        ActivateSceneObjectInTime missing;
        missing.objectToLoadName = ObjectsNames::UI_Help;
        ActivateSceneObjectInTime info;
        info.objectToLoadName = ObjectsNames::UI_PopUpInfo;
        info.objectCachedToActivate = &scene.CreateObject("Info");
        // The entry without an object comes first, so a report that stopped at it would leave Info
        // unregistered.
        report._uisLoadedInThisScene = {missing, info};
    });
    Step();
    EXPECT_EQ(Log().Count("There is a uiLoadedInThisScene without objectCachedToActivate"), 1);
    EXPECT_EQ(PopUp(ObjectsNames::UI_Help), nullptr);
    ASSERT_NE(PopUp(ObjectsNames::UI_PopUpInfo), nullptr);
    // forceUnactivatedOnLoad was not set on this report, so registering leaves the popup switched
    // on.
    EXPECT_TRUE(PopUp(ObjectsNames::UI_PopUpInfo)->ActiveSelf());
}

TEST_F(InitUIFlowTest, ReportWithoutARegistryLeavesItsPopUpsAlone) {
    // From here on registry_ points to a destroyed component, so this test must not use it or
    // PopUp().
    World().Destroy(*registry_);
    Step();
    RegisterPopUpScene(ScenesName::SceneSettings, {ObjectsNames::UI_Settings}, /*hideOnLoad=*/true);
    engine::Scene* scene = World().Scenes().LoadScene("SceneSettings", engine::SceneManager::LoadMode::Additive);
    Step();
    // The builder creates the report first and the popup after it, so the last root is the popup.
    // It stays on although hideOnLoad was requested, because without a registry the report does
    // not hide it.
    EXPECT_TRUE(scene->Roots().back()->ActiveSelf());
    EXPECT_TRUE(LinesExcept("remote").empty());
}

/// The popups the registry hands over: those the game manager opens.
std::vector<const PopupRow*> HandedOver() {
    // Holds pointers into the catalogue and keeps its order, so index i means the same popup in
    // the fixture and in the tests.
    std::vector<const PopupRow*> rows;
    for (const PopupRow& row : PopupCatalogue::Rows())
        if (row.OpenedByGameManager()) rows.push_back(&row);
    return rows;
}

/// A registry built inactive, so each test sets its fields before it becomes active.
class InitUIFlowHandOverTest : public testing_support::WorldTest {
protected:
    InitUIFlowHandOverTest() {
        LoadScene("Main", [&](engine::Scene& scene) {
            gameManager_ = &scene.CreateObject("GameManager").AddComponent<VFTGameManager>();
            engine::SceneObject& popUps = scene.CreateObject("PopUps");
            // One separate opener per row, so a popup that reached the wrong field would be
            // noticed.
            for (std::size_t i = 0; i < HandedOver().size(); ++i) {
                popUps_.push_back(&popUps.AddComponent<ActivateSceneAndObjectByTime>());
            }
            flow_ = &scene.CreateObject("UIFlow", false).AddComponent<InitUIFlow>();
            flow_->gameManager = gameManager_;
            // Added before activation, because the registry raises this event as soon as it
            // becomes active.
            flow_->onRemoteUpdate.Add([&] { ++remoteUpdates_; });
        });
    }

    engine::EventList<>& RemoteUpdated() { return RemoteSettingsService::Of(World()).Updated(); }

    VFTGameManager* gameManager_ = nullptr;
    std::vector<ActivateSceneAndObjectByTime*> popUps_;
    InitUIFlow* flow_ = nullptr;
    int remoteUpdates_ = 0;
};

TEST_F(InitUIFlowHandOverTest, EveryPopUpReachesTheGameManagerFieldOfTheSameName) {
    const auto rows = HandedOver();
    // The fields have to be filled before the activation below, which is when they are copied to
    // the game manager.
    for (std::size_t i = 0; i < rows.size(); ++i) flow_->PopUpOf(*rows[i]) = popUps_[i];
    flow_->Owner().SetActive(true);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(ToString(rows[i]->name));
        EXPECT_EQ(gameManager_->PopUpOf(*rows[i]), popUps_[i]);
    }
}

TEST_F(InitUIFlowHandOverTest, GameManagerFollowsRemoteUpdatesOnceForAsLongAsTheRegistryLives) {
    flow_->Owner().SetActive(true);
    EXPECT_EQ(remoteUpdates_, 1);  // at once, before any notification
    RemoteUpdated().Invoke();
    EXPECT_EQ(remoteUpdates_, 2);

    // Switching off and on raises the event once more, giving 3. A listener left over from the
    // first activation would make the next notification count twice and give 5 where 4 is
    // expected.
    flow_->Owner().SetActive(false);
    flow_->Owner().SetActive(true);
    EXPECT_EQ(remoteUpdates_, 3);
    RemoteUpdated().Invoke();
    EXPECT_EQ(remoteUpdates_, 4);  // one listener, not two

    World().Destroy(flow_->Owner());
    Step();
    RemoteUpdated().Invoke();
    EXPECT_EQ(remoteUpdates_, 4);
    // The unchanged count shows that nothing ran, and this shows that the listener itself was
    // removed.
    EXPECT_FALSE(RemoteUpdated().HasListeners());
}

TEST_F(InitUIFlowHandOverTest, RegistryWithoutAGameManagerSaysSoAndHandsNothingOver) {
    flow_->gameManager = nullptr;
    // Gives the registry something to hand over, so the nullptr found in the game manager below
    // means that it was held back.
    flow_->showWin = popUps_[0];
    flow_->Owner().SetActive(true);
    EXPECT_TRUE(Log().Contains("UIFlow InitUIFlow without gameManager"));
    EXPECT_EQ(gameManager_->showWin, nullptr);
    EXPECT_EQ(remoteUpdates_, 0);
    EXPECT_FALSE(RemoteUpdated().HasListeners());
    EXPECT_EQ(InitUIFlow::Instance(), flow_);  // still the popup registry
}

}  // namespace
