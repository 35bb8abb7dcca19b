/*
 * Exercises small components that switch scene objects on and off: at once, after delays, by name
 * lookup, or behind a lock. Each test creates its objects in the fixture's scene, wires the
 * component's public fields by hand, calls it and compares the objects' own active flags. Lookup
 * tests depend on the order of calls, because an object that is off can be reached only if it was
 * cached or listed before. ForceDeactivateTest builds on the same fixture and records the events
 * the component raises.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/RoutineCaller.h"
#include "game/ui/ActivateIfDeactivated.h"
#include "game/ui/ActivateObjects.h"
#include "game/ui/ActivateObjectsByTime.h"
#include "game/ui/ChangeObjectToActivateByTime.h"
#include "game/ui/FindAndActivate.h"
#include "game/ui/FindAndActivateCached.h"
#include "game/ui/FindAndActivateCachedObjectToFind.h"
#include "game/ui/FindCheckIfActivatedByName.h"
#include "game/ui/ForceDeactivate.h"
#include "tests/support/WorldTest.h"

namespace {

/// A scene "Main" with a started RoutineCaller; objects are added to it by the tests.
class ActivationComponentsTest : public testing_support::WorldTest {
protected:
    ActivationComponentsTest() {
        scene_ = &LoadScene("Main",
                            [](engine::Scene& scene) { scene.CreateObject("Routines").AddComponent<RoutineCaller>(); });
        // Gives the RoutineCaller a step to start in before a test body begins any delay.
        Step();
    }

    engine::SceneObject& Object(const std::string& name, bool active = true) {
        return scene_->CreateObject(name, active);
    }

    // Puts the component on a new object of the given name at each call. Log messages that quote
    // the component show this name.
    template <class T>
    T& Component(const std::string& name) {
        return Object(name).AddComponent<T>();
    }

    engine::Scene* scene_ = nullptr;
};

// Reads each object's own flag, not its state in the hierarchy, in the order given, so that
// several objects can be compared in one expectation.
std::vector<bool> ActiveFlags(const std::vector<engine::SceneObject*>& objects) {
    std::vector<bool> flags;
    for (const engine::SceneObject* object : objects) flags.push_back(object->ActiveSelf());
    return flags;
}

TEST_F(ActivationComponentsTest, TimedSwitchesActEachAfterItsOwnDelayWhileTheirComponentIsOff) {
    engine::SceneObject& early = Object("Early", false);
    engine::SceneObject& late = Object("Late", false);
    engine::SceneObject& hidden = Object("Hidden");
    auto& timed = Component<ActivateObjectsByTime>("Timed");
    *timed.objectsToActivate = {{&early, 0.2f}, {&late, 0.8f}};
    *timed.objectsToDeactivate = {{&hidden, 0.5f}};
    timed.ActivateObjects(true);
    // The waits are already running here and must not depend on the object that started them
    // staying active.
    timed.Owner().SetActive(false);

    // The checks at 0.3, 0.6 and 0.9 s each fall 0.1 s after one of the delays of 0.2, 0.5 and 0.8
    // s, so exactly one flag changes between them.
    Runtime().AdvanceGameTime(0.3);
    EXPECT_EQ(ActiveFlags({&early, &late, &hidden}), (std::vector<bool>{true, false, true}));
    Runtime().AdvanceGameTime(0.3);
    EXPECT_EQ(ActiveFlags({&early, &late, &hidden}), (std::vector<bool>{true, false, false}));
    Runtime().AdvanceGameTime(0.3);
    EXPECT_EQ(ActiveFlags({&early, &late, &hidden}), (std::vector<bool>{true, true, false}));
}

TEST_F(ActivationComponentsTest, TimedSwitchOfAMissingObjectIsLoggedWithTheComponentName) {
    engine::SceneObject& other = Object("Other", false);
    // The null entry comes first with the same delay, to show that it does not keep the valid
    // entry after it from being switched.
    auto& timed = Component<ActivateObjectsByTime>("Timed");
    *timed.objectsToActivate = {{nullptr, 0.1f}, {&other, 0.1f}};
    timed.ActivateObjects(true);
    Runtime().AdvanceGameTime(0.2);
    EXPECT_EQ(Log().Count("Timed ActivateObjectInTime with null object"), 1);
    EXPECT_TRUE(other.ActiveSelf());
}

TEST_F(ActivationComponentsTest, ChangedListsAreSharedAndAnAbsentListKeepsTheTargets) {
    engine::SceneObject& first = Object("First", false);
    engine::SceneObject& second = Object("Second", false);
    engine::SceneObject& kept = Object("Kept");
    auto& timed = Component<ActivateObjectsByTime>("Timed");
    *timed.objectsToDeactivate = {{&kept, 0.0f}};
    // Only objectsToActivate is set on this component. Its missing objectsToDeactivate must leave
    // the target's own list in place, which is why "Kept" still gets hidden.
    auto& change = Component<ChangeObjectToActivateByTime>("Change");
    change.activateObjectByTime = &timed;
    change.objectsToActivate = std::make_shared<std::vector<ActivateObjectInTime>>();
    change.objectsToActivate->push_back({&first, 0.0f});

    change.ChangeObjectToActivateByTimeNow();
    change.objectsToActivate->push_back({&second, 0.0f});  // seen by the target: one list
    timed.ActivateObjects(true);
    // A delay of zero need not act within the call itself, so the switches get two steps to
    // happen.
    Step(2);
    EXPECT_EQ(ActiveFlags({&first, &second, &kept}), (std::vector<bool>{true, true, false}));
}

TEST_F(ActivationComponentsTest, ActivateObjectsSwitchesBothSetsOppositeWays) {
    struct Case {
        bool activate;
        bool unactivateNow;  ///< UnactivateObjectsNow instead of ActivateObjectsNow
        bool shownSet;       ///< what `activateObjects` ends as; `unactivateObjects` the opposite
    };
    // The first set ends up shown when exactly one of the two flags is true: UnactivateObjectsNow
    // turns the meaning of `activate` round, so false with it shows the set and true hides it.
    const Case cases[] = {{true, false, true}, {false, false, false}, {true, true, false}, {false, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.activate << c.unactivateNow);
        // Both objects start in the opposite of their expected state, so a call that did nothing
        // would fail.
        engine::SceneObject& shown = Object("Shown", !c.shownSet);
        engine::SceneObject& hidden = Object("Hidden", c.shownSet);
        auto& component = Component<ActivateObjects>("Switch");
        // The null entry has to be skipped without stopping the call before the second set is
        // handled.
        component.activateObjects = {{&shown, nullptr}};
        component.unactivateObjects = {{&hidden}};
        component.activate = c.activate;
        if (c.unactivateNow) {
            component.UnactivateObjectsNow();
        } else {
            component.ActivateObjectsNow();
        }
        EXPECT_EQ(shown.ActiveSelf(), c.shownSet);
        EXPECT_EQ(hidden.ActiveSelf(), !c.shownSet);
    }
}

TEST_F(ActivationComponentsTest, ChangeVisibilityFlipsEachObjectsOwnFlag) {
    engine::SceneObject& on = Object("On");
    engine::SceneObject& off = Object("Off", false);
    auto& flip = Component<ActivateIfDeactivated>("Flip");
    // The null in the middle checks that the object after it is still flipped.
    flip.objects = {&on, nullptr, &off};
    flip.ChangeVisibility();
    EXPECT_EQ(ActiveFlags({&on, &off}), (std::vector<bool>{false, true}));
    flip.ChangeVisibility();
    EXPECT_EQ(ActiveFlags({&on, &off}), (std::vector<bool>{true, false}));
}

TEST_F(ActivationComponentsTest, FindAndActivateReachesAnObjectFirstSeenActiveThroughItsCache) {
    engine::SceneObject& menu = Object("Menu");
    auto& find = Component<FindAndActivate>("Finder");
    find.sceneObjectName = "Menu";
    // The first lookup happens while the menu is on, which fills the cache. Once the menu is off,
    // a search by name would miss it, so the activation below works only through
    // sceneObjectCached.
    find.FindAndDeactivateNow();
    EXPECT_FALSE(menu.ActiveSelf());
    find.FindAndActivateNow();
    EXPECT_TRUE(menu.ActiveSelf());
    EXPECT_EQ(find.sceneObjectCached, &menu);
}

TEST_F(ActivationComponentsTest, FindAndActivateNeverFindsAnObjectThatIsOffAtTheLookup) {
    engine::SceneObject& menu = Object("Menu", false);
    auto& find = Component<FindAndActivate>("Finder");
    find.sceneObjectName = "Menu";
    // No earlier call has filled the cache, and the lookup skips objects that are off, so there is
    // nothing to switch on.
    find.FindAndActivateNow();
    EXPECT_FALSE(menu.ActiveSelf());
    EXPECT_EQ(find.FindSceneObjectByNameNow("Menu"), nullptr);
}

TEST_F(ActivationComponentsTest, FindAndActivateCachedSwitchesListedObjectsByNameEvenWhenOff) {
    engine::SceneObject& tutorialA = Object("Tutorial", false);
    engine::SceneObject& other = Object("Other", false);
    auto& list = Object("Lists").AddComponent<FindAndActivateCachedObjectToFind>();
    list.gameObjectsToFind = {&tutorialA, &other};
    // A later list joins the first one, with its own object.
    engine::SceneObject& tutorialB = Object("Tutorial");
    // This list names no objects of its own; the object it sits on is what it contributes to the
    // first list.
    auto& laterList = tutorialB.AddComponent<FindAndActivateCachedObjectToFind>();
    // Lets the later list join the first, which stays the instance.
    Step();
    EXPECT_EQ(FindAndActivateCachedObjectToFind::Instance(), &list);
    EXPECT_NE(FindAndActivateCachedObjectToFind::Instance(), &laterList);

    auto& find = Component<FindAndActivateCached>("Finder");
    find.objectToFind = "Tutorial";
    find.FindAndActivateNow(true);
    // Both objects named "Tutorial" are switched, not just the first match, and "Other" is listed
    // but left alone because its name differs.
    EXPECT_EQ(ActiveFlags({&tutorialA, &tutorialB, &other}), (std::vector<bool>{true, true, false}));
    // The same listing lets the call reach objects in either state, so the switch works both ways.
    find.FindAndActivateNow(false);
    EXPECT_EQ(ActiveFlags({&tutorialA, &tutorialB, &other}), (std::vector<bool>{false, false, false}));
}

TEST_F(ActivationComponentsTest, FindAndActivateCachedWithoutAListDoesNothing) {
    engine::SceneObject& tutorial = Object("Tutorial", false);
    auto& find = Component<FindAndActivateCached>("Finder");
    find.objectToFind = "Tutorial";
    // The object exists under the right name, but with no list in the scene there is nowhere to
    // look it up.
    find.FindAndActivateNow(true);
    EXPECT_FALSE(tutorial.ActiveSelf());
}

TEST_F(ActivationComponentsTest, FindCheckTellsWhetherTheNamedObjectIsOn) {
    enum class Target { Missing, Active, SwitchedOffAfterLookup };
    struct Case {
        Target target;
        const char* event;
        bool warned;
    };
    // A missing object and one that is off raise the same event; only the warning tells them
    // apart.
    const Case cases[] = {{Target::Missing, "deactivated", true},
                          {Target::Active, "active", false},
                          {Target::SwitchedOffAfterLookup, "deactivated", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        Log().Clear();
        // Objects from earlier cases stay in the scene, so each case takes a name of its own,
        // Target0 to Target2, to avoid finding an old one.
        const std::string name = "Target" + std::to_string(static_cast<int>(c.target));
        engine::SceneObject* target = c.target == Target::Missing ? nullptr : &Object(name);
        auto& check = Component<FindCheckIfActivatedByName>("Check");
        check.gameObjectToFindName = name;
        std::vector<std::string> events;
        // The handlers hold a reference to this iteration's local vector, so the component must
        // not be triggered after the iteration ends.
        check.onIsActive.Add([&] { events.push_back("active"); });
        check.onIsDeactivated.Add([&] { events.push_back("deactivated"); });
        if (c.target == Target::SwitchedOffAfterLookup) {
            // This lookup caches the object while it is still on. Without it the check would not
            // find the object and would warn as in the missing case.
            check.FindSceneObjectByNameNow(name);
            target->SetActive(false);
        }
        check.FindAndCheckNow();
        EXPECT_EQ(events, std::vector<std::string>{c.event});
        EXPECT_EQ(Log().Contains("We did not found " + name), c.warned);
    }
}

// Records the three events of the component in one list, so a test can check both which were
// raised and in what order.
class ForceDeactivateTest : public ActivationComponentsTest {
protected:
    ForceDeactivateTest() {
        gate_ = &Component<ForceDeactivate>("Gate");
        gate_->onActivate.Add([&] { events_.push_back("activate"); });
        gate_->onDeactivateWasActive.Add([&] { events_.push_back("wasActive"); });
        gate_->onDeactivateWasNotActive.Add([&] { events_.push_back("wasNotActive"); });
    }

    ForceDeactivate* gate_ = nullptr;
    std::vector<std::string> events_;
};

TEST_F(ForceDeactivateTest, ActivateShowsAndHidesTellingWhatWasShown) {
    // Switching the object off directly raises no event, so the expected list begins with
    // "activate".
    gate_->Owner().SetActive(false);
    gate_->SetActivate(true);
    EXPECT_TRUE(gate_->Owner().ActiveSelf());
    gate_->SetActivate(false);
    EXPECT_FALSE(gate_->Owner().ActiveSelf());
    // Hiding an object that is already hidden still raises an event, but the "wasNotActive" one.
    gate_->SetActivate(false);
    EXPECT_EQ(events_, (std::vector<std::string>{"activate", "wasActive", "wasNotActive"}));
}

TEST_F(ForceDeactivateTest, LockKeepsTheObjectHiddenUnlessTesting) {
    gate_->ForceDeactivateNow();
    EXPECT_FALSE(gate_->Owner().ActiveSelf());
    // Under the lock a request to show is handled as a hide. The object is already off, so it adds
    // "wasNotActive" and no "activate".
    gate_->SetActivate(true);
    EXPECT_FALSE(gate_->Owner().ActiveSelf());
    EXPECT_EQ(events_, (std::vector<std::string>{"wasActive", "wasNotActive"}));

    // The test flag overrides the lock; nothing has released it in between.
    gate_->test = true;
    gate_->ActivateNow();
    EXPECT_TRUE(gate_->Owner().ActiveSelf());
    EXPECT_EQ(events_.back(), "activate");
}

}  // namespace

