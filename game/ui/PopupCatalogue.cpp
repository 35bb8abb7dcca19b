/*
 * Holds the table that ties each popup name to its scene, its handle in GameManagerPopUps and the
 * actions that concern it. The shipped rows are built on first use into one shared vector, which
 * the lookups search from the front and Add can change. Lookups return pointers into that vector,
 * or null when nothing matches, so a pointer should be used at once and not kept across Add or a
 * static state reset.
 */
#include "game/ui/PopupCatalogue.h"

#include <algorithm>

#include "engine/core/StaticState.h"
#include "game/core/VFTGameManager.h"

namespace {

using Name = ObjectsNames;
using Scene = ScenesName;
using PopUps = GameManagerPopUps;
using GM = VFTGameManager;

// The value and its text, written once.
#define VF_NAME(value) .name = Name::value, .text = #value

// Each ObjectsNames value has one row here, in enum order, though lookups compare names and do not
// rely on position. Designated initialisers must follow the order in which PopupRow declares its
// members, so a new entry has to keep that order. The text is the enumerator's own spelling, so
// renaming an enumerator also changes what ToString returns. A row without `.field` gets its
// handle from `otherPopUps`.
std::vector<PopupRow> ShippedRows() {
    return {
        {VF_NAME(UI_Roulette), .scene = Scene::SceneRoulette, .field = &PopUps::showRoulette,
         .actions = {GM::ACTION_SHOW_ROULETTE}, .waits = true},
        {VF_NAME(UI_Help), .scene = Scene::SceneHelp},
        {VF_NAME(UI_Store), .scene = Scene::SceneStore},
        {VF_NAME(UI_PopUpShare), .scene = Scene::ScenePopUps, .field = &PopUps::showShare,
         .actions = {GM::ACTION_SHOW_SHARE}, .waits = true, .gate = PopupGate::ShareSetting},
        {VF_NAME(UI_PopUpWin), .scene = Scene::ScenePopUps, .field = &PopUps::showWin, .actions = {GM::ACTION_SHOW_WIN},
         .waits = true, .gate = PopupGate::NotAfterPowerUp},
        {VF_NAME(UI_Surprise), .scene = Scene::SceneSurprise, .field = &PopUps::showPrize,
         .actions = {GM::ACTION_SHOW_PRIZE}, .waits = true},
        {VF_NAME(UI_PopUpRate), .scene = Scene::ScenePopUps, .field = &PopUps::showRate,
         .actions = {GM::ACTION_SHOW_RATE}, .waits = true, .gate = PopupGate::RateSetting},
        {VF_NAME(UI_NoMoreLives), .scene = Scene::SceneNoMoreLives, .field = &PopUps::showUINoMoreLives, .delay = 0.4f},
        {VF_NAME(UI_WaitUntilRouleteCounterEnds), .scene = Scene::SceneRoulette},
        {VF_NAME(UI_PopUpForceDownload), .scene = Scene::SceneForceDownload},
        {VF_NAME(UI_EndGame), .scene = Scene::ScenePopUps, .field = &PopUps::showUIGameEnd,
         .actions = {GM::ACTION_SHOW_END_GAME}, .waits = true},
        {VF_NAME(UI_QuitAreYouSure), .scene = Scene::ScenePopUps},
        {VF_NAME(UI_Screenshot), .scene = Scene::SceneMainMenuGamePlayShareDialogScreenshot},
        {VF_NAME(UI_Test), .scene = Scene::SceneTest},
        {VF_NAME(UI_PopUpInfo), .scene = Scene::SceneLogInfo},
        {VF_NAME(UI_MainMenu)},
        {VF_NAME(UI_GamePlay)},
        {VF_NAME(UI_TutorialTemplate), .scene = Scene::SceneTutorial, .field = &PopUps::showUITutorial,
         .actions = {GM::ACTION_SHOW_TUTORIAL_GAMEPLAY, GM::ACTION_SHOW_TUTORIAL_GLASSES, GM::ACTION_SHOW_TUTORIAL_STAR,
                     GM::ACTION_SHOW_TUTORIAL_SHARE, GM::ACTION_SHOW_TUTORIAL_LIVE_PER_STAR,
                     GM::ACTION_SHOW_TUTORIAL_GOOGLE_GAMES},
         .closeAction = GM::ACTION_DISMISS_TUTORIAL, .delay = 0.2f, .gate = PopupGate::TutorialPage},
        {VF_NAME(UI_OneTimeOffer), .scene = Scene::SceneOneTimeOffer},
        {VF_NAME(UI_ChallengeInfo), .scene = Scene::SceneChallenger},
        {VF_NAME(UI_ChallengePrize), .scene = Scene::SceneChallenger, .field = &PopUps::showUIChallengeModePrize},
        {VF_NAME(UI_ChallengeLose), .scene = Scene::SceneChallenger, .field = &PopUps::showUIChallengeModeLose,
         .delay = 0.4f},
        {VF_NAME(UI_Minigame01Gif), .scene = Scene::SceneMinigame01Gif, .field = &PopUps::showGame01Gif,
         .minigame = GM::ACTION_MINI_GAME_01_GIF, .delay = 0.2f},
        {VF_NAME(UI_Minigame02X4Object), .scene = Scene::SceneMinigame02X4Objects, .field = &PopUps::showGame02_4Obj,
         .minigame = GM::ACTION_MINI_GAME_02_4OBJECTS, .delay = 0.2f},
        {VF_NAME(UI_Minigame03Pixel), .scene = Scene::SceneMinigame03Pixel, .field = &PopUps::showGame03_Pixel,
         .minigame = GM::ACTION_MINI_GAME_03_PIXEL, .delay = 0.2f},
        {VF_NAME(UI_Minigame04Coloring), .scene = Scene::SceneMinigame04Coloring, .field = &PopUps::showGame04_Color,
         .minigame = GM::ACTION_MINI_GAME_04_COLOR, .delay = 0.2f},
        {VF_NAME(UI_Settings), .scene = Scene::SceneSettings},
        {VF_NAME(UI_DailyReward), .scene = Scene::SceneDailyReward},
        // The best player on the menu and the next player to beat in an endless run are panels of
        // the two main screens, not popups.
        {VF_NAME(UI_GoogleGamesTopPhoto)},
        {VF_NAME(UI_GoogleGamesScoreMinigame)},
        {VF_NAME(UI_ResetProgressAreYouSure), .scene = Scene::SceneSettings},
        {VF_NAME(UI_Credits), .scene = Scene::SceneSettings},
        {VF_NAME(UI_GamesSignIn), .scene = Scene::SceneGamesService},
        {VF_NAME(UI_GamesAchievements), .scene = Scene::SceneGamesService},
        {VF_NAME(UI_GamesLeaderboards), .scene = Scene::SceneGamesService},
        {VF_NAME(UI_LevelStory), .scene = Scene::ScenePopUps, .field = &PopUps::showLevelStory, .waits = true},
        {VF_NAME(UI_MoveProgress), .scene = Scene::SceneSettings},
    };
}

#undef VF_NAME

// A function-local static is built on the first call, so other static initialisers can use the
// catalogue whatever order they run in.
std::vector<PopupRow>& MutableRows() {
    static std::vector<PopupRow> rows = ShippedRows();
    return rows;
}

// Puts the shipped rows back, dropping those added or replaced since; pointers to earlier rows end
// here.
const engine::StaticState::Registrar g_reset([] { MutableRows() = ShippedRows(); });

// Returns the first match in table order. With shipped rows, two that listed the same action would
// leave the later one unreachable through that action.
template <typename Matches>
const PopupRow* FindRow(Matches matches) {
    const auto& rows = MutableRows();
    const auto it = std::find_if(rows.begin(), rows.end(), matches);
    return it == rows.end() ? nullptr : &*it;
}

}  // namespace

const std::vector<PopupRow>& PopupCatalogue::Rows() { return MutableRows(); }

const PopupRow* PopupCatalogue::Find(ObjectsNames name) {
    return FindRow([name](const PopupRow& row) { return row.name == name; });
}

// One row may answer several actions: the six tutorial actions all lead to UI_TutorialTemplate,
// while ACTION_SHOW_WIN leads to UI_PopUpWin.
const PopupRow* PopupCatalogue::FindByAction(std::string_view action) {
    return FindRow([action](const PopupRow& row) {
        return std::find(row.actions.begin(), row.actions.end(), action) != row.actions.end();
    });
}

const PopupRow* PopupCatalogue::FindByCloseAction(std::string_view action) {
    // Many rows have no close action; without the empty check, an empty `action` would match the
    // first of them instead of giving null.
    return FindRow([action](const PopupRow& row) { return !row.closeAction.empty() && row.closeAction == action; });
}

const PopupRow* PopupCatalogue::FindByMinigame(std::string_view minigame) {
    // The same guard as for close actions: an empty `minigame` finds nothing rather than the first
    // row that is no minigame.
    return FindRow([minigame](const PopupRow& row) { return !row.minigame.empty() && row.minigame == minigame; });
}

// Keeps names unique. A row with a known name overwrites the old one in place, so the table's
// order and size stay as they were; a new name goes to the end. The row is replaced whole and not
// merged, so members left out of `row` take their defaults instead of the earlier values. For
// example, adding a UI_Help row to the 37 shipped ones leaves 37, with the second one changed.
void PopupCatalogue::Add(PopupRow row) {
    auto& rows = MutableRows();
    const auto it = std::find_if(rows.begin(), rows.end(), [&](const PopupRow& r) { return r.name == row.name; });
    if (it == rows.end()) {
        // Growing the vector may move its storage, which invalidates row pointers handed out
        // earlier.
        rows.push_back(std::move(row));
    } else {
        *it = std::move(row);
    }
}
