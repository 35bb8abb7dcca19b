#pragma once

#include <string>

/// The popups that enter the popup registry, each under one name.
enum class ObjectsNames : int {
    UI_Roulette = 0,
    UI_Help = 1,
    UI_Store = 2,
    UI_PopUpShare = 3,
    UI_PopUpWin = 4,
    UI_Surprise = 5,
    UI_PopUpRate = 6,
    UI_NoMoreLives = 7,
    UI_WaitUntilRouleteCounterEnds = 8,
    UI_PopUpForceDownload = 9,
    UI_EndGame = 10,
    UI_QuitAreYouSure = 11,
    UI_Screenshot = 12,
    UI_Test = 13,
    UI_PopUpInfo = 14,
    UI_MainMenu = 15,
    UI_GamePlay = 16,
    UI_TutorialTemplate = 17,
    UI_OneTimeOffer = 18,
    UI_ChallengeInfo = 19,
    UI_ChallengePrize = 20,
    UI_ChallengeLose = 21,
    UI_Minigame01Gif = 22,
    UI_Minigame02X4Object = 23,
    UI_Minigame03Pixel = 24,
    UI_Minigame04Coloring = 25,
    UI_Settings = 26,
    UI_DailyReward = 27,
    UI_GoogleGamesTopPhoto = 28,
    UI_GoogleGamesScoreMinigame = 29,
    /// The settings' confirmation before the progress is erased.
    UI_ResetProgressAreYouSure = 30,
    /// Who made the game, and the licences of its fonts and libraries.
    UI_Credits = 31,
    /// The games service asks whether to sign in; the player may refuse.
    UI_GamesSignIn = 32,
    /// The games service's achievements and the player's progress.
    UI_GamesAchievements = 33,
    /// The games service's leaderboards by span and collection.
    UI_GamesLeaderboards = 34,
    /// The story behind the answer, after each answered level; the player may report the level.
    UI_LevelStory = 35,
    /// The settings' "Move progress": this game's progress code, and a code typed to replace it.
    UI_MoveProgress = 36,
};

/// The value's name in the popup catalogue ("UI_PopUpWin"); a value it does not list reads as its number.
std::string ToString(ObjectsNames name);
