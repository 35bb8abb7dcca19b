#pragma once

#include "engine/core/Object.h"
#include "game/ui/ActivateSceneAndObjectByTime.h"

/// The popups that level actions open (win, share, prize, rate, roulette, no more lives, the
/// challenge's loss and prize, end of game, tutorial, the four minigames). The game manager holds
/// them; InitUIFlow is authored with them and hands them over when it becomes active.
struct GameManagerPopUps {
    engine::Handle<ActivateSceneAndObjectByTime> showWin;
    engine::Handle<ActivateSceneAndObjectByTime> showShare;
    engine::Handle<ActivateSceneAndObjectByTime> showPrize;
    engine::Handle<ActivateSceneAndObjectByTime> showRate;
    engine::Handle<ActivateSceneAndObjectByTime> showRoulette;
    engine::Handle<ActivateSceneAndObjectByTime> showUINoMoreLives;
    engine::Handle<ActivateSceneAndObjectByTime> showUIChallengeModeLose;
    engine::Handle<ActivateSceneAndObjectByTime> showUIChallengeModePrize;
    engine::Handle<ActivateSceneAndObjectByTime> showUIGameEnd;
    engine::Handle<ActivateSceneAndObjectByTime> showUITutorial;
    engine::Handle<ActivateSceneAndObjectByTime> showGame01Gif;
    engine::Handle<ActivateSceneAndObjectByTime> showGame02_4Obj;
    engine::Handle<ActivateSceneAndObjectByTime> showGame03_Pixel;
    engine::Handle<ActivateSceneAndObjectByTime> showGame04_Color;
};
