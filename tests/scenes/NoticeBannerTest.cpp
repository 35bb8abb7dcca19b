/*
 * Checks the strip that warns a player when progress may not be kept. The fixture runs the game
 * with a save whose status the test writes through save_; the next step lets the banner read it,
 * and the test then looks at the strip's text and at the key on show. Warnings come one at a time,
 * go away by themselves or by a tap, and are not repeated.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/StaticState.h"
#include "engine/platform/Platform.h"
#include "engine/runtime/HeadlessRuntime.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIPointer.h"
#include "scenes/NoticeBanner.h"
#include "scenes/SceneRegistry.h"

namespace {

/// A saved game in memory whose status the test sets, as a full or read-only disk would.
class ScriptedSave final : public engine::PreferenceStore {
public:
    Status status;
    Status SaveStatus() const override { return status; }
};

/// The game in English with the banner over it, as the app builds them.
class NoticeBannerTest : public ::testing::Test {
protected:
    // Old static state is cleared before the world is built, and the language is set before the
    // scenes load. The banner lives in the persistent scene, outside the scene loaded as the
    // start.
    NoticeBannerTest() {
        engine::StaticState::ResetAll();
        engine::HeadlessRuntime::Options options;
        options.assetsDir = VF_BINARY_DIR "/assets";
        options.makePrefs = [this](const std::filesystem::path&) {
            auto save = std::make_unique<ScriptedSave>();
            // The runtime gets ownership of the save; this raw pointer only lets the test change
            // the status, and is valid as long as runtime_ exists.
            save_ = save.get();
            return save;
        };
        runtime_ = std::make_unique<engine::HeadlessRuntime>(std::move(options));
        auto& world = runtime_->GetWorld();
        world.Service<engine::Platform>().SetLanguageOverride("en");
        scenes::RegisterAll(world.Scenes());
        world.Scenes().LoadScene(scenes::StartSceneName(world));
        banner_ = &scenes::NoticeBanner::Build(world.Scenes().PersistentScene());
        runtime_->Step(2);
    }
    ~NoticeBannerTest() override {
        // The world goes first, so its objects can still use the static state while they are
        // destroyed. After this save_ and banner_ point at nothing.
        runtime_.reset();
        engine::StaticState::ResetAll();
    }

    // Asks for the state in the hierarchy, so a strip under a switched-off parent also counts as
    // hidden.
    bool StripShown() const { return banner_->strip && banner_->strip->ActiveInHierarchy(); }
    std::string Text() const {
        const auto* label = banner_->strip->FindChild("Text")->GetComponent<engine::Text>();
        return label ? label->GetText() : "";
    }

    std::unique_ptr<engine::HeadlessRuntime> runtime_;
    ScriptedSave* save_ = nullptr;
    scenes::NoticeBanner* banner_ = nullptr;
};

TEST_F(NoticeBannerTest, EachRiskToProgressIsToldOnceInThePlayersLanguageWithoutStoppingPlay) {
    EXPECT_FALSE(StripShown()) << "a sound save says nothing";

    save_->status.writeFailing = true;
    runtime_->Step();
    ASSERT_TRUE(StripShown());
    EXPECT_EQ(banner_->Showing(), "NOTICE_SAVE_NOT_WRITTEN");
    EXPECT_NE(Text().find("the disk may be full"), std::string::npos) << Text();

    // A second risk waits for the first to go; the first goes by itself.
    save_->status.persistent = false;
    runtime_->Step();
    EXPECT_EQ(banner_->Showing(), "NOTICE_SAVE_NOT_WRITTEN");
    // Just past the time a notice stays up: the first one goes and the waiting one takes its place
    // without a tap.
    runtime_->AdvanceRealTime(scenes::NoticeBanner::ShowSeconds + 0.1);
    EXPECT_EQ(banner_->Showing(), "NOTICE_SAVE_READ_ONLY");
    EXPECT_NE(Text().find("cannot be saved"), std::string::npos) << Text();

    // A tap takes it away; the same risks again are not told again.
    const engine::Rect box = banner_->strip->GetComponent<engine::RectTransform>()->WorldRect();
    // The tap needs a point in world space. A strip at x 100 and 40 wide would be tapped at x 120.
    const engine::Vector2 centre{box.x + box.width * 0.5f, box.y + box.height * 0.5f};
    auto& pointer = runtime_->GetWorld().Service<engine::UIPointer>();
    pointer.Down(centre);
    pointer.Up(centre);
    runtime_->Step(2);
    EXPECT_FALSE(StripShown());
    // The risk ends and comes back, with a frame in between so the banner can see it gone. Coming
    // back must not bring the notice back.
    save_->status.writeFailing = false;
    runtime_->Step();
    save_->status.writeFailing = true;
    runtime_->AdvanceRealTime(1.0);
    EXPECT_FALSE(StripShown());

    // A risk not told before still shows, so the silence above belongs to the notices already
    // given and not to the banner as a whole.
    save_->status.startedAfresh = true;
    runtime_->Step();
    EXPECT_EQ(banner_->Showing(), "NOTICE_SAVE_DAMAGED");
}

}  // namespace
