#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/EventList.h"
#include "game/challenge/ChallengeRow.h"
#include "game/challenge/VFQChallenge.h"
#include "game/content/FilmLevelsData.h"
#include "game/core/VFTGameManager.h"

namespace Challenge {

/// Turns the current challenge into a shuffled list of levels and hands it to the game manager,
/// which plays it in the challenge mode. The list mixes four groups: main-game levels behind the
/// player, main-game levels ahead, challenge-table levels that may repeat and challenge-table
/// levels never selected before, each filtered by the challenge's difficulty range, object types,
/// genres and subgenres.
class VFQChallengeGamePlayManager : public engine::Component {
public:
    static constexpr int IS_ALREADY_PLAYED = 1;
    static constexpr int IS_NOT_PLAYED_YET = 0;
    static constexpr int IS_SELECTED_TO_PLAY_BUT_NOT_PLAYED = -1;
    static constexpr std::string_view ALREADY_PLAYED_PLAYER_PREFS = "CGPMAlreadyP";

    engine::Handle<VFTGameManager> gameManager;
    /// Looked up (the first in the loaded scenes) when not set.
    engine::Handle<VFQChallenge> challenge;
    /// The levels of the selection being made.
    std::vector<FilmLevelsData> selectedLevels;

    /// Asked to show a rewarded video before a challenge that needs one; its reward calls
    /// PlayPushedPlayDirectly. Without a listener no such challenge starts.
    engine::EventList<> showRewardedVideo;
    /// A challenge has started: its first level is to be shown.
    engine::EventList<> onChallengeStarted;

    void PlayPushed();
    void PlayPushed(const ChallengeRow& row);
    void ShowAd();
    void PlayPushedPlayDirectly();
    /// Starts `row` with a fresh selection; false, with one log line, when no level qualifies.
    bool StartGamePlayWithLevels(const ChallengeRow& row);
    void ResetActualChallenge();
    /// The shuffled selection for `row`.
    std::vector<FilmLevelsData> SelectLevels(const ChallengeRow& row);

    static int IsAlreadyPlayed(const std::string& objectID);
    static void SetSelectedToPlay(const std::string& objectID);
    static void SetAlreadyPlayed(const std::string& objectID);
    /// A level of a challenge answered right: it never enters the never-selected group again.
    static void MarkAnsweredRight(const FilmLevelsData& level);

    /// The challenge's current row, or none.
    const ChallengeRow* ActualChallenge();

private:
    VFQChallenge* Challenge();
    void GetNormalGamePlayLevels(int number, bool played, const ChallengeRow& row);
    void GetChallengeLevels(int number, bool played, const ChallengeRow& row);
    /// Tests the levels `from`, `from` + `step`, ... up to `to` and takes the first that passes.
    template <class LevelAt>
    bool TakeFirst(int from, int to, int step, const LevelAt& levelAt, const ChallengeRow& row, bool cantRepeat);
    bool MeetFilter(const ChallengeRow& row, const FilmLevelsData& level, bool isChallengeAndCantRepeat);
    bool Selected(const FilmLevelsData& level) const;
    int MainLevelCount();
};

}  // namespace Challenge
