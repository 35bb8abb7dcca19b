/*
 * Checks locks that stop canvas groups from taking input while some object is active. A lock
 * component acts when its object is switched on and lets go when it is switched off or destroyed,
 * and the CanvasGroupLocks service counts the locks over each group. A group becomes usable again
 * only when its last lock ends, and then returns to its own settings. Tests build locks on
 * inactive objects, so that each lock begins at a chosen moment.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/CanvasGroup.h"
#include "game/ui/CanvasGroupLocks.h"
#include "game/ui/EnableCanvasGroupInteraction.h"
#include "game/ui/EnableCanvasGroupInteractionMe.h"
#include "game/ui/EnableCanvasGroupInteractionRepeated.h"
#include "tests/support/WorldTest.h"

namespace {

class CanvasGroupLocksTest : public testing_support::WorldTest {
protected:
    CanvasGroupLocksTest() {
        scene_ = &LoadScene("Main", [](engine::Scene&) {});
        Step();
        menu_ = &Object("Menu").AddComponent<engine::CanvasGroup>();
        store_ = &Object("Store").AddComponent<engine::CanvasGroup>();
    }

    engine::SceneObject& Object(const std::string& name, bool active = true) {
        return scene_->CreateObject(name, active);
    }

    /// A lock over the two groups on an inactive object of its own.
    template <class Lock = EnableCanvasGroupInteraction>
    Lock& MakeLock(const std::string& name) {
        auto& lock = Object(name, false).AddComponent<Lock>();
        // The list is filled while the object is still inactive, since activation is what takes
        // the locks.
        lock.canvasGroups = std::vector<engine::Handle<engine::CanvasGroup>>{menu_, store_};
        return lock;
    }

    // Usable and Locked are not opposites: a group with just one of the two flags on is neither,
    // so the tests check the flags singly where they can differ.
    static bool Usable(const engine::CanvasGroup& group) { return group.Interactable() && group.BlocksRaycasts(); }
    static bool Locked(const engine::CanvasGroup& group) { return !group.Interactable() && !group.BlocksRaycasts(); }

    engine::Scene* scene_ = nullptr;
    engine::CanvasGroup* menu_ = nullptr;
    engine::CanvasGroup* store_ = nullptr;
};

TEST_F(CanvasGroupLocksTest, NestedLocksEndInAnyOrder) {
    for (const bool innerEndsFirst : {true, false}) {
        SCOPED_TRACE(innerEndsFirst ? "inner first" : "outer first");
        auto& outer = MakeLock("Outer");
        auto& inner = MakeLock("Inner");
        outer.Owner().SetActive(true);
        inner.Owner().SetActive(true);
        // Each lock counts once on the group, so ending either one leaves a count of 1 and the
        // group stays locked.
        EXPECT_EQ(World().Service<CanvasGroupLocks>().LockCount(*menu_), 2);

        (innerEndsFirst ? inner : outer).Owner().SetActive(false);
        EXPECT_TRUE(Locked(*menu_));
        EXPECT_TRUE(Locked(*store_));
        (innerEndsFirst ? outer : inner).Owner().SetActive(false);
        EXPECT_TRUE(Usable(*menu_));
        EXPECT_TRUE(Usable(*store_));
    }
}

TEST_F(CanvasGroupLocksTest, UnlockingKeepsAGroupLockedForAReasonOfItsOwn) {
    store_->SetInteractable(false);  // switched off by the screen itself
    auto& lock = MakeLock("Wait");
    lock.Owner().SetActive(true);
    lock.Owner().SetActive(false);
    EXPECT_TRUE(Usable(*menu_));
    // Unlocking restores each flag to what it was before the lock: interaction was already off and
    // stays off, while raycasts come back.
    EXPECT_FALSE(store_->Interactable());
    EXPECT_TRUE(store_->BlocksRaycasts());

    // An unlock with nothing locked changes nothing; locking twice from one component is one lock.
    lock.SetInteractable(true);
    EXPECT_FALSE(store_->Interactable());
    lock.SetInteractable(false);
    lock.SetInteractable(false);
    EXPECT_EQ(World().Service<CanvasGroupLocks>().LockCount(*menu_), 1);
    // One unlock is enough after two lock calls, because the component held a single lock.
    lock.SetInteractable(true);
    EXPECT_TRUE(Usable(*menu_));
}

TEST_F(CanvasGroupLocksTest, RepeatedLockLocksOnActivationAgainOnceAfterASecondAndUnlocksOnDeactivation) {
    auto& lock = MakeLock<EnableCanvasGroupInteractionRepeated>("Loading");
    lock.Owner().SetActive(true);
    EXPECT_TRUE(Locked(*menu_));
    menu_->SetInteractable(true);  // something lets the menu go meanwhile
    // The second lock falls at 1 s: at 0.9 s the menu is still free, at 1.1 s it is locked again.
    Runtime().AdvanceGameTime(0.9);
    EXPECT_TRUE(menu_->Interactable());
    Runtime().AdvanceGameTime(0.2);
    EXPECT_TRUE(Locked(*menu_));  // locked again after 1 s
    EXPECT_FALSE(lock.IsInvoking());
    EXPECT_LE(lock._timeToCallActual, 0.0f);
    menu_->SetInteractable(true);
    // Waits another full second, to 2.1 s, where a repeating timer would have locked again.
    Runtime().AdvanceGameTime(1.0);
    EXPECT_TRUE(menu_->Interactable());  // only once

    lock.Owner().SetActive(false);
    EXPECT_TRUE(Usable(*menu_));
    EXPECT_TRUE(Usable(*store_));
}

TEST_F(CanvasGroupLocksTest, RepeatedLockEndedEarlyNeverLocksAgainLater) {
    auto& lock = MakeLock<EnableCanvasGroupInteractionRepeated>("Loading");
    lock._timeToCall = 3.0f;
    lock.Owner().SetActive(true);
    Runtime().AdvanceGameTime(0.5);
    lock.Owner().SetActive(false);
    Runtime().AdvanceGameTime(2.0);
    EXPECT_TRUE(Usable(*menu_));
}

TEST_F(CanvasGroupLocksTest, WithoutAListEveryLoadedGroupIsTakenOnFirstUse) {
    auto& hidden = Object("Hidden", false).AddComponent<engine::CanvasGroup>();
    auto& lock = Object("Everything", false).AddComponent<EnableCanvasGroupInteraction>();
    lock.Owner().SetActive(true);
    // Created after the lock collected its groups, so it is not among them, whereas the group on
    // an inactive object is.
    auto& later = Object("Later").AddComponent<engine::CanvasGroup>();
    EXPECT_TRUE(Locked(*menu_));
    EXPECT_TRUE(Locked(hidden));
    EXPECT_TRUE(Usable(later));
    lock.Owner().SetActive(false);
    EXPECT_TRUE(Usable(*menu_));
    EXPECT_TRUE(Usable(hidden));

    auto& manual = MakeLock("Manual");
    // With this off, activation takes no lock, and SetInteractable has to be called by hand.
    manual.modifyOnActivate = false;
    manual.Owner().SetActive(true);
    EXPECT_TRUE(Usable(*menu_));
    manual.SetInteractable(false);
    World().Destroy(manual.Owner());  // a lock destroyed while holding gives its groups back
    Step();
    EXPECT_TRUE(Usable(*menu_));
}

TEST_F(CanvasGroupLocksTest, AScreenLetGoOnFirstShowWaitsForTheLocksOverIt) {
    auto& screen = Object("Screen", false);
    auto& group = screen.AddComponent<engine::CanvasGroup>();
    // The screen starts with both flags off, and the component added below is to switch them on at
    // the first activation.
    group.SetInteractable(false);
    group.SetBlocksRaycasts(false);
    screen.AddComponent<EnableCanvasGroupInteractionMe>();
    auto& lock = Object("Popup", false).AddComponent<EnableCanvasGroupInteraction>();
    lock.canvasGroups = std::vector<engine::Handle<engine::CanvasGroup>>{&group};
    // The lock is taken before the screen is first shown, so the release on first show must wait
    // until it ends.
    lock.Owner().SetActive(true);

    screen.SetActive(true);
    EXPECT_TRUE(Locked(group));
    lock.Owner().SetActive(false);
    EXPECT_TRUE(Usable(group));

    // Switched off by hand to see whether a second activation would switch it on again.
    group.SetInteractable(false);
    screen.SetActive(false);
    screen.SetActive(true);  // only the first activation
    EXPECT_FALSE(group.Interactable());
}

}  // namespace
