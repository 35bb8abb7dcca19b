#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/graphics/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/localisation/ORBUITranslatedText.h"
#include "game/services/games/GamesServiceClient.h"

/// The games service's own achievements screen: every achievement of the game with its name, what
/// earns it, and the player's progress (unlocked, or steps towards it). Signed out, the screen says
/// so instead.
class GamesAchievementsScreen : public engine::Component {
public:
    struct Entry {
        std::string id;
        std::string nameKey;
        std::string textKey;
    };
    struct Row {
        engine::Handle<engine::Image> background;
        engine::Handle<engine::Text> icon;
        engine::Handle<ORBUITranslatedText> name;
        engine::Handle<ORBUITranslatedText> text;
        engine::Handle<engine::Text> progress;
    };
    /// Counts the game keeps towards an achievement (done, needed), shown while it is locked and the
    /// service has no steps of its own for it; none for an achievement without a count.
    using LocalProgress = std::function<std::optional<std::pair<int, int>>(const std::string& id)>;

    std::vector<Entry> entries;
    /// One per entry, in the same order.
    std::vector<Row> rows;
    engine::Handle<engine::SceneObject> signedOutNotice;
    engine::Handle<engine::SceneObject> list;
    engine::Color lockedColor;
    engine::Color unlockedColor;
    LocalProgress localProgress;

    static constexpr const char* UnlockedKey = "ACHIEVEMENT_UNLOCKED";
    static constexpr const char* LockedKey = "ACHIEVEMENT_LOCKED";
    static constexpr const char* UnlockedIcon = "🏆";
    static constexpr const char* LockedIcon = "🔒";

    void Refresh();

protected:
    void OnEnable() override { Refresh(); }
    void OnUpdate() override;

private:
    void Fill(const std::vector<GamesAchievement>& achievements);

    int query_ = 0;
    bool shownSignedIn_ = false;
};
