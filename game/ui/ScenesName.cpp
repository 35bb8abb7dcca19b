/*
 * Turns a scene value into the name its scene is loaded by, through a table indexed by the value.
 */
#include "game/ui/ScenesName.h"

#include "game/ui/EnumNames.h"

namespace {
// The order must match the enum's values: value 3 picks the fourth entry, "ScenePopUps". A name
// inserted midway would shift those after it.
constexpr std::array<std::string_view, 22> kNames = {
    "SceneMainMenuGamePlayShareDialogScreenshot",
    "SceneForceDownload",
    "SceneNoMoreLives",
    "ScenePopUps",
    "SceneRoulette",
    "SceneStore",
    "SceneSurprise",
    "SceneHelp",
    "SceneTest",
    "SceneLogInfo",
    "SceneTutorial",
    "SceneOneTimeOffer",
    "SceneChallenger",
    "SceneMinigame01Gif",
    "SceneMinigame02X4Objects",
    "SceneMinigame03Pixel",
    "SceneMinigame04Coloring",
    "SceneSettings",
    "SceneDailyReward",
    "SceneGoogleGameMainMenuTopUser",
    "SceneGoogleGameMinigame",
    "SceneGamesService",
};
}  // namespace

std::string ToString(ScenesName name) { return EnumName(kNames, static_cast<int>(name)); }
