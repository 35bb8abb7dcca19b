#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/graphics/Color.h"
#include "engine/graphics/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "game/services/games/GamesServiceClient.h"

/// The games service's own leaderboard screen: one of the game's leaderboards, today's, this
/// week's or all-time scores, of everybody or of the player's friends. The best scores are listed
/// with rank, picture, name and score; the player is highlighted, and when they rank below the list
/// their own row takes its last place. Pictures fill in as they arrive. Signed out, the screen says
/// so instead (the scene offers the sign-in there).
class GamesLeaderboardScreen : public engine::Component {
public:
    struct Row {
        engine::Handle<engine::SceneObject> object;
        engine::Handle<engine::Image> background;
        engine::Handle<engine::Text> rank;
        engine::Handle<engine::RawImage> picture;
        engine::Handle<engine::Text> name;
        engine::Handle<engine::Text> score;
    };

    /// The leaderboards, in the order of their tabs.
    std::vector<std::string> leaderboardIDs;
    std::vector<Row> rows;
    /// The tabs of the leaderboards, the spans (today, week, all time) and the collections
    /// (everybody, friends), in that order; the chosen one of each takes `selectedTabColor`.
    std::vector<engine::Handle<engine::Image>> boardTabs;
    std::vector<engine::Handle<engine::Image>> spanTabs;
    std::vector<engine::Handle<engine::Image>> collectionTabs;
    engine::Handle<engine::SceneObject> signedOutNotice;
    engine::Handle<engine::SceneObject> emptyNotice;
    engine::Color rowColor;
    engine::Color playerRowColor;
    engine::Color tabColor;
    engine::Color selectedTabColor;
    std::shared_ptr<engine::Texture> defaultPicture;

    /// Opens on this leaderboard (an ID not listed keeps the one shown last).
    void ShowBoard(const std::string& leaderboardID);
    /// The leaderboard the screen shows the next time it opens (asked before its scene is loaded).
    static void RequestBoard(std::string leaderboardID);
    void SelectBoard(int index);
    void SelectSpan(LeaderboardTimeSpan span);
    void SelectCollection(LeaderboardCollection collection);
    void Refresh();

    int Board() const { return board_; }
    LeaderboardTimeSpan Span() const { return span_; }
    LeaderboardCollection Collection() const { return collection_; }

protected:
    void OnEnable() override;
    void OnUpdate() override;

private:
    void Fill(const LeaderboardScores& scores, int query);
    void ColourTabs();

    int board_ = 0;
    LeaderboardTimeSpan span_ = LeaderboardTimeSpan::Daily;
    LeaderboardCollection collection_ = LeaderboardCollection::Public;
    int query_ = 0;
    bool shownSignedIn_ = false;
    struct Waiting {
        std::size_t row;
        std::shared_ptr<GamesUserPicture> picture;
    };
    std::vector<Waiting> waiting_;
};
