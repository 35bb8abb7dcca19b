#include "game/ui/ObjectsNames.h"

#include "game/ui/EnumNames.h"

namespace {
constexpr std::array<std::string_view, 30> kNames = {
    "UI_Roulette",
    "UI_Help",
    "UI_Store",
    "UI_PopUpShare",
    "UI_PopUpWin",
    "UI_Surprise",
    "UI_PopUpRate",
    "UI_NoMoreLives",
    "UI_WaitUntilRouleteCounterEnds",
    "UI_PopUpForceDownload",
    "UI_EndGame",
    "UI_QuitAreYouSure",
    "UI_Screenshot",
    "UI_Test",
    "UI_PopUpInfo",
    "UI_MainMenu",
    "UI_GamePlay",
    "UI_TutorialTemplate",
    "UI_OneTimeOffer",
    "UI_ChallengeInfo",
    "UI_ChallengePrize",
    "UI_ChallengeLose",
    "UI_Minigame01Gif",
    "UI_Minigame02X4Object",
    "UI_Minigame03Pixel",
    "UI_Minigame04Coloring",
    "UI_Settings",
    "UI_DailyReward",
    "UI_GoogleGamesTopPhoto",
    "UI_GoogleGamesScoreMinigame",
};
}  // namespace

std::string ToString(ObjectsNames name) { return EnumName(kNames, static_cast<int>(name)); }
