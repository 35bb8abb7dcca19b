#pragma once

#include <map>

#include "engine/core/Object.h"
#include "game/ui/ActivateSceneAndObjectByTime.h"
#include "game/ui/ObjectsNames.h"

struct PopupRow;

/// The popups that level actions open (win, share, prize, rate, roulette, no more lives, the
/// challenge's loss and prize, end of game, tutorial, the four minigames). The game manager holds
/// them; InitUIFlow is authored with them and hands them over when it becomes active.
struct GameManagerPopUps {
    using PopUp = engine::Handle<ActivateSceneAndObjectByTime>;
    using Field = PopUp GameManagerPopUps::*;

    PopUp showWin;
    PopUp showShare;
    PopUp showPrize;
    PopUp showRate;
    PopUp showRoulette;
    PopUp showUINoMoreLives;
    PopUp showUIChallengeModeLose;
    PopUp showUIChallengeModePrize;
    PopUp showUIGameEnd;
    PopUp showUITutorial;
    PopUp showGame01Gif;
    PopUp showGame02_4Obj;
    PopUp showGame03_Pixel;
    PopUp showGame04_Color;
    /// The story card told after each answered level.
    PopUp showLevelStory;
    /// What opens each catalogue popup that has no field of its own above.
    std::map<ObjectsNames, PopUp> otherPopUps;

    /// What opens `row`'s popup: its field, or its entry among the others.
    PopUp& PopUpOf(const PopupRow& row);
};
