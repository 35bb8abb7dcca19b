/*
 * Drives a world without a display through scene loads, activation, destruction and app events,
 * and compares the exact order of the component hooks. Recorder components append to one shared
 * record, which the fixture empties before each test and which tests empty again once their setup
 * hooks have run. Create, enable and disable are expected as soon as activation changes, while
 * start, update and the removal of destroyed objects need a Step(). The last test uses services
 * instead, which query the world from their destructors.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/runtime/HeadlessRuntime.h"
#include "tests/support/WorldTest.h"

namespace {

using testing_support::WorldTest;

// AddComponent<Recorder>() hands the component no arguments, so the record must be reachable
// without a pointer. Being shared, it also keeps the order between different objects.
std::vector<std::string> g_calls;

/// Records every hook it receives as "<object>.<hook>".
class Recorder : public engine::Component {
protected:
    void OnCreate() override { Record("create"); }
    void OnEnable() override { Record("enable"); }
    void OnDisable() override { Record("disable"); }
    void OnStart() override { Record("start"); }
    void OnUpdate() override { Record("update"); }
    void OnDestroy() override { Record("destroy"); }
    void OnAppPause(bool paused) override { Record(paused ? "pause" : "resume"); }
    void OnAppFocus(bool focused) override { Record(focused ? "focus" : "blur"); }

private:
    void Record(const std::string& hook) { g_calls.push_back(Name() + "." + hook); }
};

class LifecycleTest : public WorldTest {
protected:
    // The base class is built first, so whatever its setup records is dropped too. Without this,
    // entries of an earlier test in the same process would stay in the record.
    LifecycleTest() { g_calls.clear(); }
};

TEST_F(LifecycleTest, BuiltSceneAwakensAfterTheBuilderSoAuthoredFieldsAreSet) {
    LoadScene("Level", [](engine::Scene& scene) {
        auto& a = scene.CreateObject("a");
        a.AddComponent<Recorder>();
        // This entry comes before "a.create" although the component was added a line earlier,
        // which shows that its hooks were held back while the builder ran.
        g_calls.push_back("built a");
        a.AddChild("b").AddComponent<Recorder>();
        // An inactive object leaves no entry, not even a create.
        scene.CreateObject("hidden", false).AddComponent<Recorder>();
    });
    EXPECT_EQ(g_calls, (std::vector<std::string>{"built a", "a.create", "a.enable", "b.create", "b.enable"}));
    g_calls.clear();
    Step();
    // Start and update are separate passes: both objects start before either one updates.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.start", "b.start", "a.update", "b.update"}));
}

TEST_F(LifecycleTest, ActivationRunsThroughTheHierarchyAndCreatesOnlyOnce) {
    auto& parent = World().Scenes().ActiveScene().CreateObject("p", false);
    parent.AddComponent<Recorder>();
    auto& child = parent.AddChild("c");
    child.AddComponent<Recorder>();
    auto& inactiveChild = parent.AddChild("i", false);
    inactiveChild.AddComponent<Recorder>();
    EXPECT_TRUE(g_calls.empty()) << "nothing under an inactive parent is created";
    EXPECT_FALSE(child.ActiveInHierarchy());

    // The parent gets its create and enable before the child gets any hook. "i" stays silent
    // because its own flag is still off.
    parent.SetActive(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"p.create", "p.enable", "c.create", "c.enable"}));
    g_calls.clear();
    // A second round of off and on repeats disable and enable, but not create.
    parent.SetActive(false);
    parent.SetActive(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"p.disable", "c.disable", "p.enable", "c.enable"}));
}

TEST_F(LifecycleTest, DisabledComponentIsCreatedButNotEnabledUntilEnabled) {
    // Made inactive so that SetEnabled(false) comes before the first activation; on an active
    // object the component would already have been enabled.
    auto& object = World().Scenes().ActiveScene().CreateObject("o", false);
    auto& recorder = object.AddComponent<Recorder>();
    recorder.SetEnabled(false);
    object.SetActive(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"o.create"}));
    Step();
    EXPECT_EQ(g_calls.size(), 1u) << "a disabled component neither starts nor updates";
    recorder.SetEnabled(true);
    Step();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"o.create", "o.enable", "o.start", "o.update"}));
}

TEST_F(LifecycleTest, DestroyHappensAtFrameEndAndHandlesThenReadNone) {
    auto& object = World().Scenes().ActiveScene().CreateObject("o");
    auto& recorder = object.AddComponent<Recorder>();
    // Handles are used because they can still be asked after the object is gone, when the
    // references above must no longer be touched.
    engine::Handle<engine::SceneObject> objectHandle(&object);
    engine::Handle<Recorder> componentHandle(&recorder);
    Step();
    g_calls.clear();

    // Destroy only schedules the end: lookup by name stops at once, but the handle stays valid
    // until the Step.
    World().Destroy(object);
    EXPECT_TRUE(objectHandle) << "still there until the frame ends";
    EXPECT_EQ(World().Scenes().FindObject("o"), nullptr) << "but no longer found";
    Step();
    // There is no "o.update" here, so an object waiting to be destroyed gets no further update in
    // that frame.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"o.disable", "o.destroy"}));
    EXPECT_TRUE(objectHandle.IsNone());
    EXPECT_TRUE(componentHandle.IsNone());
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesItsObject) {
    auto& object = World().Scenes().ActiveScene().CreateObject("o");
    engine::Handle<Recorder> recorder(&object.AddComponent<Recorder>());
    World().Destroy(*recorder);
    Step();
    EXPECT_TRUE(recorder.IsNone());
    EXPECT_EQ(object.GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(World().Scenes().FindObject("o"), &object);
}

TEST_F(LifecycleTest, AppPauseAndFocusReachActiveComponentsOnly) {
    World().Scenes().ActiveScene().CreateObject("on").AddComponent<Recorder>();
    World().Scenes().ActiveScene().CreateObject("off", false).AddComponent<Recorder>();
    // Drops the create and enable of "on", so that only the app events are compared.
    g_calls.clear();
    World().SetAppPaused(true);
    World().SetAppFocused(false);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"on.pause", "on.blur"}));
}

TEST_F(LifecycleTest, SingleLoadUnloadsOtherScenesButNotPersistentObjects) {
    World().Scenes().RegisterBuilder("First",
                                     [](engine::Scene& s) { s.CreateObject("first").AddComponent<Recorder>(); });
    World().Scenes().RegisterBuilder("Second", [](engine::Scene& s) { s.CreateObject("second"); });
    World().Scenes().LoadScene("First");
    // The keeper is made in the scene active after loading "First"; marking it persistent is what
    // lets it survive the next load.
    auto& keeper = World().Scenes().ActiveScene().CreateObject("keeper");
    World().Scenes().MarkPersistent(keeper);
    g_calls.clear();

    World().Scenes().LoadScene("Second");
    // "First" counts as unloaded before any Step, while the hooks of its object are compared only
    // after one.
    EXPECT_FALSE(World().Scenes().IsLoaded("First"));
    EXPECT_TRUE(World().Scenes().IsLoaded("Second"));
    Step();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"first.disable", "first.destroy"}));
    EXPECT_EQ(World().Scenes().FindObject("keeper"), &keeper);
}

TEST_F(LifecycleTest, UnknownSceneLogsAndLoadsNothing) {
    EXPECT_EQ(World().Scenes().LoadScene("Nowhere"), nullptr);
    EXPECT_TRUE(Log().Contains("Scene 'Nowhere' couldn't be loaded because it has no builder"));
}

TEST_F(LifecycleTest, FindsObjectsAndComponentsActiveOnlyOrAll) {
    LoadScene("Popups", [](engine::Scene& scene) {
        scene.CreateObject("shown").AddComponent<Recorder>();
        auto& hidden = scene.CreateObject("hidden", false);
        hidden.AddComponent<Recorder>();
        // "deep" is active itself but sits under an inactive parent, so the plain lookups skip it.
        // With `true` the count takes in "shown", "hidden" and "deep": 3 instead of 1.
        hidden.AddChild("deep").AddComponent<Recorder>();
    });
    EXPECT_NE(World().Scenes().FindObject("shown"), nullptr);
    EXPECT_EQ(World().Scenes().FindObject("hidden"), nullptr);
    EXPECT_EQ(World().Scenes().FindObject("deep"), nullptr);
    EXPECT_EQ(World().Scenes().FindComponents<Recorder>().size(), 1u);
    EXPECT_EQ(World().Scenes().FindComponents<Recorder>(true).size(), 3u);
}

TEST_F(LifecycleTest, ReparentingUnderAnInactiveParentDisables) {
    auto& inactive = World().Scenes().ActiveScene().CreateObject("box", false);
    auto& object = World().Scenes().ActiveScene().CreateObject("o");
    object.AddComponent<Recorder>();
    g_calls.clear();
    // The object's own active flag is not touched; the new parent's state alone disables it,
    // without a Step. Moving it back to the root enables it again.
    object.SetParent(&inactive);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"o.disable"}));
    EXPECT_EQ(inactive.FindChild("o"), &object);
    object.SetParent(nullptr);
    EXPECT_EQ(g_calls.back(), "o.enable");
}

/// A service that, as it ends, looks for the services made before and after it.
class LookingService : public engine::WorldService {
public:
    // World and record are held by reference and used in the destructor, so both must outlive the
    // service.
    LookingService(engine::World& world, std::vector<std::string>& seen, std::string name)
        : world_(world), seen_(seen), name_(std::move(name)) {}
    // Defined further down because its body names the two derived services, which can only be
    // declared after this class.
    ~LookingService() override;

private:
    engine::World& world_;
    std::vector<std::string>& seen_;
    std::string name_;
};

// Services are looked up by type, so two services that act alike need two distinct types.
struct FirstService : LookingService {
    using LookingService::LookingService;
};
struct SecondService : LookingService {
    using LookingService::LookingService;
};

LookingService::~LookingService() {
    seen_.push_back(name_ + " sees first: " + (world_.FindService<FirstService>() ? "yes" : "no") +
                    ", second: " + (world_.FindService<SecondService>() ? "yes" : "no"));
}

TEST(WorldServicesTest, ServicesEndNewestFirstAndNoneFindsOneThatEnded) {
    std::vector<std::string> seen;
    {
        // Declared after `seen` and inside its own block, so the runtime and its services end at
        // the brace while the record they write to still lives.
        engine::HeadlessRuntime runtime;
        auto& world = runtime.GetWorld();
        world.SetService(std::make_unique<FirstService>(world, seen, "first"));
        world.SetService(std::make_unique<SecondService>(world, seen, "second"));
    }
    // The newest service ends first and still finds the older one. Neither finds itself, so a
    // service is already out of reach while its destructor runs.
    EXPECT_EQ(seen,
              (std::vector<std::string>{"second sees first: yes, second: no", "first sees first: no, second: no"}));
}

}  // namespace
