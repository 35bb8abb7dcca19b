#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "tests/support/WorldTest.h"

namespace {

/// Misuse of the engine stops a debug build at once, with a line that says what was wrong,
/// instead of leaving a half-built scene or a second saved game behind.
class MisuseDeathTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
#ifdef NDEBUG
        GTEST_SKIP() << "the engine's checks of misuse are compiled out of this build";
#endif
        // The child that dies starts afresh: no thread of this process is copied into it.
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        scene_ = &LoadScene("Misuse", [](engine::Scene&) {});
    }

    engine::Scene* scene_ = nullptr;
};

TEST_F(MisuseDeathTest, EachMisuseStopsWithItsMessage) {
    struct Case {
        std::string what;
        std::function<void()> misuse;
        std::string message;
    };
    const Case cases[] = {
        {"a component added to a destroyed object",
         [this] {
             engine::SceneObject& object = scene_->CreateObject("Gone");
             World().Destroy(object);
             object.AddComponent<engine::Component>();
         },
         "a component cannot be added to a destroyed object"},
        {"a second world while one runs", [] { engine::World second{engine::WorldOptions{}}; },
         "only one world may exist at a time"},
        {"an object moved under its own child",
         [this] {
             engine::SceneObject& parent = scene_->CreateObject("Parent");
             engine::SceneObject& child = parent.AddChild("Child");
             parent.SetParent(&child);
         },
         "an object cannot become its own descendant"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_DEATH(c.misuse(), c.message);
    }
}

TEST(WorldMisuseDeathTest, ReachingTheWorldWhenNoneRunsStopsWithItsMessage) {
#ifdef NDEBUG
    GTEST_SKIP() << "the engine's checks of misuse are compiled out of this build";
#endif
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    ASSERT_FALSE(engine::World::HasCurrent());
    EXPECT_DEATH(engine::World::Current(), "no world is running");
}

}  // namespace
