#pragma once

#include <string>

/// The additive scenes that hold popups; a value's name is the name its scene is loaded by.
enum class ScenesName : int {
    SceneMainMenuGamePlayShareDialogScreenshot = 0,
    SceneForceDownload = 1,
    SceneNoMoreLives = 2,
    ScenePopUps = 3,
    SceneRoulette = 4,
    SceneStore = 5,
    SceneSurprise = 6,
    SceneHelp = 7,
    SceneTest = 8,
    SceneLogInfo = 9,
    SceneTutorial = 10,
    SceneOneTimeOffer = 11,
    SceneChallenger = 12,
    SceneMinigame01Gif = 13,
    SceneMinigame02X4Objects = 14,
    SceneMinigame03Pixel = 15,
    SceneMinigame04Coloring = 16,
    SceneSettings = 17,
    SceneDailyReward = 18,
    SceneGoogleGameMainMenuTopUser = 19,
    SceneGoogleGameMinigame = 20,
    /// The games service's own screens: sign-in, achievements, leaderboards.
    SceneGamesService = 21,
};

/// The scene's name ("ScenePopUps"); a value outside the list reads as its number.
std::string ToString(ScenesName name);
