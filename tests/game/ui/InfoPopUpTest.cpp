/*
 * Runs the info popup from loading to dismissal. Activating the shower in the main scene loads the
 * popup's scene through a loader, and a report in that scene enters the popup in the InitUIFlow
 * registry. The tests then send messages through the shower and read the result from the popup
 * that DebugLogInfo::Instance() returns. Unlocking and closing depend on game time, so the tests
 * advance the clock to just before or just past a limit. The last fixture skips the loading and
 * checks how Instance() and DebugLogInfoInit treat popups placed inactive in the main scene.
 */
#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/RoutineCaller.h"
#include "game/localisation/ORBTranslation.h"
#include "game/localisation/ORBUITranslatedText.h"
#include "game/ui/ActivateObjects.h"
#include "game/ui/ActivateObjectsByTime.h"
#include "game/ui/ActivateSceneAndObjectByTime.h"
#include "game/ui/AnimationModifyParameter.h"
#include "game/ui/DebugLogInfo.h"
#include "game/ui/DebugLogInfoInit.h"
#include "game/ui/InitUIFlow.h"
#include "game/ui/ReportCachedUIToInitUIFlow.h"
#include "game/ui/ShowDebugLogInfo.h"
#include "tests/support/WorldTest.h"

namespace {

using testing_support::WorldTest;

// Shared by the delayed hide in BuildPopUp and the wait in the dismiss test, so both change
// together.
constexpr float kClosingSeconds = 0.25f;

/// A main scene with the registry and a shower, and the info popup in its own scene, built as the
/// scenes build it: message label, dismiss button, closing animation and delayed hide.
class InfoPopUpTest : public WorldTest {
protected:
    InfoPopUpTest() {
        ORBTranslation::Instance().InitTranslation({{"LOADING_ADS", "Cargando anuncio"}, {"NO_ADS", "Sin anuncios"}},
                                                   "Es");
        // The name has to match the scene the loader entry asks for. Registering builds nothing
        // yet; BuildPopUp runs when the scene is loaded.
        World().Scenes().RegisterBuilder("SceneLogInfo", [this](engine::Scene& scene) { BuildPopUp(scene); });
    }

    /// Loads the main scene; the shower loads the popup's scene, hidden, when it is created.
    void BuildMain(bool loadsThePopUp = true) {
        LoadScene("Main", [&](engine::Scene& scene) {
            scene.CreateObject("Routines").AddComponent<RoutineCaller>();
            scene.CreateObject("UIFlow").AddComponent<InitUIFlow>();
            auto& loader = scene.CreateObject("PopUpLoader").AddComponent<ActivateSceneAndObjectByTime>();
            loader.forceCache = true;
            ActivateSceneObjectInTime entry;
            entry.objectToLoadName = ObjectsNames::UI_PopUpInfo;
            entry.sceneToLoadIfNotCachedName = ScenesName::SceneLogInfo;
            loader.objectsToActivate = std::vector{entry};
            // Created inactive so that its loader can be set before activation, which is when it
            // loads the popup.
            auto& shower = scene.CreateObject("Shower", false).AddComponent<ShowDebugLogInfo>();
            if (loadsThePopUp) shower.activateDebugLogInfoByScene = &loader;
            shower_ = &shower;
        });
        // Gives the routine caller, the registry and the loader a frame to start before the shower
        // needs them.
        Step();
        shower_->Owner().SetActive(true);
        // The popup is not ready at once: its scene has to load, and the report inside it
        // registers when that scene starts.
        Step(3);
    }

    // The dismiss path set up here runs from the button to OnDismissByUser, and dismissal then
    // uses the Close trigger and the delayed hide.
    void BuildPopUp(engine::Scene& scene) {
        auto& popUp = scene.CreateObject("UI_PopUpInfo");
        auto& info = popUp.AddComponent<DebugLogInfo>();
        auto& message = popUp.AddChild("Message");
        message.AddComponent<engine::Text>();
        info.translatedText = &message.AddComponent<ORBUITranslatedText>();
        info.dismissButton = &popUp.AddChild("Dismiss").AddComponent<engine::Button>();
        info.dismissButton->OnClick().Add([&info] { info.OnDismissByUser(); });
        auto& show = popUp.AddComponent<ActivateObjects>();
        // The popup lists itself, so showing a message can switch its own object back on after it
        // was hidden.
        show.activateObjects = std::vector<engine::Handle<engine::SceneObject>>{&popUp};
        info.activateIfDeactivated = &show;
        auto& animator = popUp.AddComponent<engine::Animator>();
        // No transition is added for this trigger, and the dismiss test reads it back to see that
        // closing was started.
        animator.AddTrigger("Close");
        animator.AddState("Open", 0.1f);
        auto& close = popUp.AddComponent<AnimationModifyParameter>();
        close.animator = &animator;
        close.parameter = "Close";
        info.animationModifyParameterDismiss = &close;
        auto& hide = popUp.AddComponent<ActivateObjectsByTime>();
        // Dismissal leaves the popup visible for this long, which is the time the closing
        // animation has to play.
        hide.objectsToActivate->push_back({&popUp, kClosingSeconds});
        info.activateObjectByTimeDismiss = &hide;
        // The report is not told to hide what it registers. The popup still starts hidden because
        // DebugLogInfo switches itself off as it registers.
        auto& report = scene.CreateObject("Report").AddComponent<ReportCachedUIToInitUIFlow>();
        report._uisLoadedInThisScene.push_back(
            {.objectCachedToActivate = &popUp, .objectToLoadName = ObjectsNames::UI_PopUpInfo});
    }

    // Needs a popup to exist, because the pointer is dereferenced. Tests that expect none compare
    // Instance() with nullptr themselves.
    DebugLogInfo& PopUp() {
        DebugLogInfo* info = DebugLogInfo::Instance();
        EXPECT_NE(info, nullptr);
        return *info;
    }
    bool Shown() { return PopUp().Owner().ActiveSelf(); }
    std::string Message() { return PopUp().Owner().FindChild("Message")->GetComponent<engine::Text>()->GetText(); }
    bool Dismissable() { return PopUp().dismissButton->IsInteractable(); }

    // Set by BuildMain, so a test has to call that before it uses the shower.
    ShowDebugLogInfo* shower_ = nullptr;
};

TEST_F(InfoPopUpTest, ShowerLoadsThePopUpHiddenAndRegistered) {
    BuildMain();
    ASSERT_TRUE(DebugLogInfo::IsRegistered());
    EXPECT_FALSE(Shown());
    // The registry and DebugLogInfo::Instance() are separate lookups, and both have to lead to the
    // same object.
    EXPECT_EQ(InitUIFlow::Instance()->GetUI(ObjectsNames::UI_PopUpInfo), &PopUp().Owner());
    shower_->ShowInfoCanDismiss("NO_ADS");
    EXPECT_TRUE(Shown());
    EXPECT_EQ(Message(), "Sin anuncios");
    EXPECT_TRUE(Dismissable());
}

TEST_F(InfoPopUpTest, DismissButtonUnlocksAfterItsTime) {
    BuildMain();
    shower_->ShowInfoCanDismissAfterTime("LOADING_ADS", 3.0f);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(Message(), "Cargando anuncio");
    EXPECT_FALSE(Dismissable());
    // The unlock is due at 3.0 s: 2.95 s is just short of it, and the further 0.1 s makes 3.05 s.
    Runtime().AdvanceGameTime(2.95);
    EXPECT_FALSE(Dismissable()) << "still locked just before its time";
    Runtime().AdvanceGameTime(0.1);
    EXPECT_TRUE(Dismissable());
}

/// Dismissed some seconds after it was shown with a 3-second unlock.
class InfoPopUpDismissTest : public InfoPopUpTest, public testing::WithParamInterface<float> {};

TEST_P(InfoPopUpDismissTest, DismissPlaysTheClosingHidesAndCancelsTheUnlock) {
    BuildMain();
    shower_->ShowInfoCanDismissAfterTime("LOADING_ADS", 3.0f);
    Runtime().AdvanceGameTime(GetParam());
    shower_->DismissPopUpInfo();
    EXPECT_TRUE(PopUp().animationModifyParameterDismiss->animator->IsTriggerSet("Close"));
    EXPECT_TRUE(Shown()) << "visible while the closing animation plays";
    // The hide is due 0.25 s after the dismissal, and this reaches 0.30 s.
    Runtime().AdvanceGameTime(kClosingSeconds + 0.05);
    EXPECT_FALSE(Shown());
    // Now 3.3 s after the dismissal, so the 3-second unlock would have come due for each
    // parameter. A button still disabled shows that the dismissal cancelled it.
    Runtime().AdvanceGameTime(3.0);
    EXPECT_FALSE(PopUp().dismissButton->Enabled());
}

// All three values lie before the unlock at 3 s. With 2.9 the unlock would fall 0.1 s after the
// dismissal, while the popup is still closing.
INSTANTIATE_TEST_SUITE_P(Seconds, InfoPopUpDismissTest, testing::Values(0.0f, 1.0f, 2.9f));

TEST_F(InfoPopUpTest, ANewMessageDropsAnEarlierUnlock) {
    BuildMain();
    shower_->ShowInfoCanDismissAfterTime("LOADING_ADS", 1.0f);
    Runtime().AdvanceGameTime(0.5);
    shower_->ShowInfo("NO_ADS");
    // This reaches 1.5 s, past the first message's unlock at 1.0 s. ShowInfo asks for no unlock of
    // its own, so the button has to stay locked.
    Runtime().AdvanceGameTime(1.0);
    EXPECT_EQ(Message(), "Sin anuncios");
    EXPECT_FALSE(Dismissable());
}

TEST_F(InfoPopUpTest, PlayerDismissRunsTheHandlersCodeAdded) {
    BuildMain();
    int dismissed = 0;
    // The token is kept because it is what removes this handler again further down.
    const engine::ListenerToken token = PopUp().onDismissByUserEvent.Add([&] { ++dismissed; });
    shower_->ShowInfo("LOADING_ADS");
    PopUp().dismissButton->Click();
    EXPECT_EQ(dismissed, 0) << "a locked button does nothing";
    shower_->CanDismiss();
    PopUp().dismissButton->Click();
    // With the handler gone, the last click must leave the count at 1.
    PopUp().onDismissByUserEvent.Remove(token);
    PopUp().dismissButton->Click();
    EXPECT_EQ(dismissed, 1);
}

TEST_F(InfoPopUpTest, WithoutAPopUpEveryOperationDoesNothing) {
    // The shower gets no loader, so nothing ever loads the popup's scene.
    BuildMain(false);
    ASSERT_EQ(DebugLogInfo::Instance(), nullptr);
    shower_->ShowInfo("LOADING_ADS");
    shower_->ShowInfoCanDismiss("LOADING_ADS");
    shower_->ShowInfoCanDismissAfterTime("LOADING_ADS", 1.0f);
    shower_->CanDismiss();
    shower_->DismissPopUpInfo();
    // Runs past the 1 s asked for above, so a delayed unlock would come due here with no popup to
    // act on.
    Runtime().AdvanceGameTime(2.0);
    EXPECT_FALSE(shower_->IsInvoking());
    EXPECT_FALSE(World().Scenes().IsLoaded("SceneLogInfo"));
}

/// The popup authored inactive in the main scene, never created yet.
class InfoPopUpInMainSceneTest : public InfoPopUpTest {
protected:
    DebugLogInfo& Authored(engine::Scene& scene, const std::string& name) {
        // An inactive object does not run the creation step of its components, so the popup stays
        // unregistered until it is switched on.
        auto& object = scene.CreateObject(name, false);
        return object.AddComponent<DebugLogInfo>();
    }
};

TEST_F(InfoPopUpInMainSceneTest, InstanceFindsAnInactiveOneBeforeAnyWasCreated) {
    DebugLogInfo* authored = nullptr;
    LoadScene("Main", [&](engine::Scene& scene) { authored = &Authored(scene, "Info"); });
    // Asked before Instance(), so that the search made there cannot influence the answer.
    EXPECT_FALSE(DebugLogInfo::IsRegistered());
    EXPECT_EQ(DebugLogInfo::Instance(), authored);
}

TEST_F(InfoPopUpInMainSceneTest, InitSwitchesThePopUpOnOnlyWhenNoneIsRegistered) {
    DebugLogInfo* first = nullptr;
    DebugLogInfo* second = nullptr;
    LoadScene("Main", [&](engine::Scene& scene) {
        first = &Authored(scene, "First");
        second = &Authored(scene, "Second");
        // The first init finds nothing registered and switches First on. The second then finds
        // First registered and leaves Second alone.
        scene.CreateObject("Init").AddComponent<DebugLogInfoInit>().debugLogInfo = first;
        scene.CreateObject("Init again").AddComponent<DebugLogInfoInit>().debugLogInfo = second;
    });
    Step();
    EXPECT_TRUE(DebugLogInfo::IsRegistered());
    EXPECT_EQ(DebugLogInfo::Instance(), first);
    EXPECT_FALSE(first->Owner().ActiveSelf()) << "it hides itself as it registers";
    // Both popups end up inactive for different reasons: First was switched on and hid itself,
    // while Second was never switched on.
    EXPECT_FALSE(second->Owner().ActiveSelf());
    second->Owner().SetActive(true);
    EXPECT_EQ(DebugLogInfo::Instance(), second) << "the last one created is the one registered";
}

}  // namespace
