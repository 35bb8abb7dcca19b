#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/EventList.h"
#include "engine/graphics/Texture.h"
#include "engine/time/Routine.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "game/services/games/GamesServiceClient.h"
#include "game/services/games/GoogleGamesLeaderBoardMinigame.h"

/// The base of the leaderboard panels: it waits for the player to be signed in, follows the scores
/// posted to its leaderboard and shows a player of the service (picture, name, score).
///
/// Answers to its queries come frames later: a panel destroyed or switched off in between, or one
/// that asked again since, drops them.
class UIParentLeatherBoardMinigame : public engine::Component {
public:
    engine::Handle<engine::SceneObject> userInfoPanel;
    engine::Handle<engine::RawImage> nextUserImage;
    engine::Handle<engine::Text> nextUserScore;
    engine::Handle<engine::Text> nextUserName;
    std::string leaderBoardID;
    std::shared_ptr<engine::Texture> userDefaultTexture;
    GoogleGamesLeaderBoardMinigame* leaderBoardMinigame = &GoogleGamesLeaderBoardMinigame::Instance();
    /// Above 0, the display is refreshed at this period.
    float updateUISeconds = 0.0f;
    std::int64_t actualNextScore = 0;
    std::int64_t previousUserScore = 0;
    int authTries = 60;
    float secondsBetweenAuthTry = 2.0f;
    /// The panel stays hidden until the player it shows is known (it has nothing to show before).
    bool hiddenUntilKnown = false;
    std::optional<GamesUserProfile> nextUser;
    std::int64_t userActualScore = 0;

    /// Checks for a picture this often while it is on its way, this many times.
    static constexpr double PictureCheckSeconds = 0.5;
    static constexpr int PictureChecks = 10;

    /// Shows the panel and starts again (for scene events such as a defeat, to load the next player).
    void InitGeneric();
    void Init();
    void ShowInfoPanel(bool show);
    void OnScorePosted(std::int64_t score, const std::string& leaderBoardID);

    virtual void UpdateUI(bool loadNextUser) = 0;
    virtual void ReportScore(std::int64_t scoreUpdated) = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;

    /// Shows `user` and puts their picture in place once it has arrived (the default one if it does
    /// not). Shown again, the same player keeps the picture that arrived before while the service
    /// sends it anew.
    void ShowUser(GamesUserProfile user);
    /// Puts the shown player's picture in place once it has arrived (the default one if it does not).
    void StartLoadingUserImage();
    /// A number for the query about to start; only the answer to the latest one is used.
    int NextQuery() { return ++query_; }
    /// The answer to query `query` is still wanted.
    bool Wants(int query) const { return query == query_ && IsActiveAndEnabled(); }

private:
    static engine::Routine LoadingUserImage(engine::Handle<UIParentLeatherBoardMinigame> self);

    engine::EventList<std::int64_t, std::string>::ScopedListener scores_;
    engine::RoutineHandle picture_;
    int query_ = 0;
};
