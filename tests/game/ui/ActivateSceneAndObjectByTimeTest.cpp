/*
 * Drives a requester that shows or hides popups after a delay and loads a popup's scene when it is
 * needed. The tests fill the requester's lists, call ActivateObjects, then advance the clock to
 * either side of a delay. Loaded scenes, build counts, active flags and log lines tell what
 * happened. A second, parameterized fixture checks whether the delays go on when the requester is
 * switched off.
 */
#include <gtest/gtest.h>

#include "tests/game/ui/PopUpFlowTest.h"

namespace {

using popup_testing::PopUpFlowTest;

constexpr ObjectsNames kWin = ObjectsNames::UI_PopUpWin;
constexpr ScenesName kPopUps = ScenesName::ScenePopUps;

class ActivateSceneAndObjectByTimeTest : public PopUpFlowTest {
protected:
    ActivateSceneAndObjectByTimeTest() {
        BuildMain();
        // Two popups share the scene, so a test can tell showing the requested one from showing
        // everything that was loaded.
        RegisterPopUpScene(kPopUps, {kWin, ObjectsNames::UI_PopUpShare});
    }
};

TEST_F(ActivateSceneAndObjectByTimeTest, PopUpSceneIsLoadedAndPopUpShownOnlyAfterTheDelay) {
    requester_->objectsToActivate = {{Entry(kWin, kPopUps, 1.0f)}};
    requester_->ActivateObjects(true);

    // At 0.95 s not even the scene may be loaded; the load belongs to the end of the delay, not to
    // the call.
    Runtime().AdvanceGameTime(0.95);
    EXPECT_FALSE(World().Scenes().IsLoaded("ScenePopUps"));

    Runtime().AdvanceGameTime(0.1);
    EXPECT_EQ(Builds(kPopUps), 1);
    EXPECT_TRUE(Shown(kWin));
    // Only the popup asked for is shown; its neighbour in the scene stays hidden.
    ASSERT_NE(PopUp(ObjectsNames::UI_PopUpShare), nullptr);
    EXPECT_FALSE(Shown(ObjectsNames::UI_PopUpShare));
}

TEST_F(ActivateSceneAndObjectByTimeTest, DelayIsCountedInGameTime) {
    struct Case {
        double timeScale;
        double realSecondsHidden;  ///< still hidden after this much real time
        double realSecondsShown;   ///< shown after this much more
    };
    // Each pair of times brackets the 1 s delay in game time. At scale 0.5, 1.9 s of real time is
    // 0.95 s and 0.2 s more makes 1.05 s; at scale 2, 0.45 s is 0.9 s and 0.1 s more makes 1.1 s.
    // At scale 0 game time stands still, and -1 skips the second check.
    const Case cases[] = {{1.0, 0.95, 0.1}, {0.5, 1.9, 0.2}, {2.0, 0.45, 0.1}, {0.0, 5.0, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.timeScale);
        // The popup shown by the previous case is still registered and would fail the hidden check
        // if left on.
        if (PopUp(kWin)) PopUp(kWin)->SetActive(false);
        World().GetTime().SetTimeScale(c.timeScale);
        requester_->objectsToActivate = {{Entry(kWin, kPopUps, 1.0f)}};
        requester_->ActivateObjects(true);

        Runtime().AdvanceRealTime(c.realSecondsHidden);
        EXPECT_FALSE(Shown(kWin));
        // This is the last case, so its delay, which never runs out, cannot disturb another one.
        if (c.realSecondsShown < 0) continue;
        Runtime().AdvanceRealTime(c.realSecondsShown);
        EXPECT_TRUE(Shown(kWin));
    }
}

TEST_F(ActivateSceneAndObjectByTimeTest, RegisteredPopUpIsReusedWithoutBuildingItsSceneAgain) {
    requester_->objectsToActivate = {{Entry(kWin, kPopUps, 0.5f)}};
    requester_->ActivateObjects(true);
    Runtime().AdvanceGameTime(1.0);
    engine::SceneObject* first = PopUp(kWin);
    ASSERT_NE(first, nullptr);

    // Passing false hides the entries of the same list, after the same 0.5 s delay.
    requester_->ActivateObjects(false);
    Runtime().AdvanceGameTime(1.0);
    EXPECT_FALSE(first->ActiveSelf());

    requester_->ActivateObjects(true);
    // The reused popup still waits its full delay: hidden at 0.45 s, shown at 0.55 s.
    Runtime().AdvanceGameTime(0.45);
    EXPECT_FALSE(first->ActiveSelf());
    Runtime().AdvanceGameTime(0.1);
    EXPECT_TRUE(first->ActiveSelf());
    // The same pointer and a build count of 1 together show that the popup was reused rather than
    // replaced by an equal one.
    EXPECT_EQ(PopUp(kWin), first);
    EXPECT_EQ(Builds(kPopUps), 1);
}

TEST_F(ActivateSceneAndObjectByTimeTest, HidingAPopUpNeverLoadedLoadsItsSceneOnlyWithForceCache) {
    // The false case goes first and loads nothing, so the true case also begins without the scene.
    for (const bool forceCache : {false, true}) {
        SCOPED_TRACE(forceCache);
        RegisterPopUpScene(kPopUps, {kWin}, /*hideOnLoad=*/false);  // a loaded popup would show
        if (World().Scenes().IsLoaded("ScenePopUps")) World().Scenes().UnloadScene("ScenePopUps");
        Step();
        Log().Clear();
        requester_->forceCache = forceCache;
        requester_->objectsToActivate = {{Entry(kWin, kPopUps, 0.2f)}};
        requester_->ActivateObjects(false);
        Runtime().AdvanceGameTime(0.5);

        EXPECT_EQ(World().Scenes().IsLoaded("ScenePopUps"), forceCache);
        EXPECT_EQ(PopUp(kWin) != nullptr, forceCache);
        EXPECT_FALSE(Shown(kWin));
        // Having nothing to hide is not reported as an error, in contrast to a popup that was to
        // be shown and could not be found.
        EXPECT_TRUE(LinesExcept("remote").empty());
    }
}

TEST_F(ActivateSceneAndObjectByTimeTest, PopUpThatCannotBeFoundIsReportedWithSceneAndName) {
    struct Case {
        ScenesName scene;
        ObjectsNames popUp;
        const char* engineLine;  ///< what the engine adds, or nullptr
    };
    const Case cases[] = {
        // The scene loads, but nothing in it reports this popup.
        {kPopUps, ObjectsNames::UI_PopUpRate, nullptr},
        // No scene of that name can be built.
        {ScenesName::SceneTest, ObjectsNames::UI_Test,
         "Scene 'SceneTest' couldn't be loaded because it has no builder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToString(c.scene));
        // The log is cleared for each case so that the count below covers this request alone.
        Log().Clear();
        requester_->objectsToActivate = {{Entry(c.popUp, c.scene, 0.1f)}};
        requester_->ActivateObjects(true);
        Runtime().AdvanceGameTime(0.3);

        // The message joins "Requester" to the text without a space and ends with the requested
        // state, here "True". The count of 1 also rules out a repeated report.
        EXPECT_EQ(Log().Count("RequesterTHERE IS NO OBJECT IN SCENE " + ToString(c.scene) + " with the name " +
                              ToString(c.popUp) + " True"),
                  1);
        if (c.engineLine) {
            EXPECT_TRUE(Log().Contains(c.engineLine));
        }
    }
}

TEST_F(ActivateSceneAndObjectByTimeTest, OneCallShowsOneListAndHidesTheOtherEachAfterItsDelay) {
    ActivateSceneObjectInTime authored;
    // This entry holds its object directly, so hiding it needs neither a scene load nor a lookup
    // by name.
    authored.objectCachedToActivate = &World().Scenes().GetScene("Main")->CreateObject("Banner");
    authored.timeInSeconds = 0.5f;
    requester_->objectsToActivate = {{Entry(kWin, kPopUps, 1.0f)}};
    requester_->objectsToDeactivate = {{authored}};
    requester_->ActivateObjects(true);

    // At 0.6 s the 0.5 s hide is done and the 1 s show is still waiting; at 1.1 s both are done.
    Runtime().AdvanceGameTime(0.6);
    EXPECT_FALSE(authored.objectCachedToActivate->ActiveSelf());
    EXPECT_FALSE(World().Scenes().IsLoaded("ScenePopUps"));
    Runtime().AdvanceGameTime(0.5);
    EXPECT_TRUE(Shown(kWin));
}

TEST_F(ActivateSceneAndObjectByTimeTest, NoListToShowStopsTheCallBeforeTheListToHide) {
    ActivateSceneObjectInTime authored;
    authored.objectCachedToActivate = &World().Scenes().GetScene("Main")->CreateObject("Banner");
    // With the list absent rather than empty, the call ends before it reaches objectsToDeactivate,
    // and the banner stays on.
    requester_->objectsToActivate.reset();
    requester_->objectsToDeactivate = {{authored}};
    requester_->ActivateObjects(true);
    Runtime().AdvanceGameTime(0.5);
    EXPECT_TRUE(authored.objectCachedToActivate->ActiveSelf());
}

TEST_F(ActivateSceneAndObjectByTimeTest, StartedDelaysAllCompleteInTheOrderOfTheirDelays) {
    requester_->objectsToActivate = {{Entry(kWin, kPopUps, 0.2f)}};
    requester_->ActivateObjects(true);
    // The list is replaced while the first delay is still running, and that delay must go on with
    // the entry it started with. The checks at 0.4 s and 0.8 s lie on either side of the 0.6 s
    // hide.
    requester_->objectsToActivate = {{Entry(kWin, kPopUps, 0.6f)}};
    requester_->ActivateObjects(false);

    Runtime().AdvanceGameTime(0.4);
    EXPECT_TRUE(Shown(kWin));
    Runtime().AdvanceGameTime(0.4);
    EXPECT_FALSE(Shown(kWin));
    EXPECT_EQ(Builds(kPopUps), 1);
}

// One combination of where the delay can run and when the requester is active. The name becomes
// part of the test's name, so it may hold only letters, digits and underscores.
struct HostCase {
    const char* name;
    bool routineCaller;
    bool requesterActiveAtCall;
    bool requesterActiveAfterCall;
    bool shown;
};

// Derives from PopUpFlowTest directly because the other fixture already builds the main scene in
// its constructor, while here the parameter decides how it is built.
class ActivateSceneAndObjectByTimeHostTest : public PopUpFlowTest, public ::testing::WithParamInterface<HostCase> {};

TEST_P(ActivateSceneAndObjectByTimeHostTest, DelaysRunOnTheRoutineCallerOrOnAnActiveRequester) {
    const HostCase& c = GetParam();
    BuildMain(c.routineCaller);
    RegisterPopUpScene(kPopUps, {kWin});
    requester_->objectsToActivate = {{Entry(kWin, kPopUps, 0.5f)}};
    requester_->Owner().SetActive(c.requesterActiveAtCall);
    requester_->ActivateObjects(true);
    // Switching the requester off at this point hits the delay while it is pending, before any
    // game time has passed.
    requester_->Owner().SetActive(c.requesterActiveAfterCall);
    Runtime().AdvanceGameTime(1.0);

    EXPECT_EQ(Shown(kWin), c.shown);
    EXPECT_EQ(World().Scenes().IsLoaded("ScenePopUps"), c.shown);
    EXPECT_TRUE(LinesExcept("remote").empty());
}

// With a routine caller the popup appears whatever happens to the requester. Without one, the
// requester has to be active at the call and stay so until the delay ends; otherwise the request
// is dropped without a log line.
INSTANTIATE_TEST_SUITE_P(Hosts, ActivateSceneAndObjectByTimeHostTest,
                         ::testing::Values(HostCase{"CallerRequesterSwitchedOffWhileWaiting", true, true, false, true},
                                           HostCase{"CallerRequesterOffFromTheStart", true, false, false, true},
                                           HostCase{"NoCallerActiveRequester", false, true, true, true},
                                           HostCase{"NoCallerRequesterSwitchedOffWhileWaiting", false, true, false,
                                                    false},
                                           HostCase{"NoCallerRequesterOffFromTheStart", false, false, false, false}),
                         [](const ::testing::TestParamInfo<HostCase>& param) { return std::string(param.param.name); });

}  // namespace
