/*
 * Ties scene names to the functions that build them, and picks the first scene to load by whether
 * the game content reports a problem.
 */
#include "scenes/SceneRegistry.h"

#include "scenes/ChallengeScreens.h"
#include "scenes/ContentFaultScreen.h"
#include "scenes/GameContent.h"
#include "scenes/GamesServiceScreens.h"
#include "scenes/LevelStoryCard.h"
#include "scenes/MoveProgressScreen.h"
#include "scenes/MainScene.h"
#include "scenes/MiniGameScreens.h"
#include "scenes/OfferScreens.h"
#include "scenes/PopupScenes.h"
#include "scenes/RewardScreens.h"
#include "scenes/StoreScreen.h"

namespace scenes {

void RegisterAll(engine::SceneManager& scenes) {
    scenes.RegisterBuilder(MainScene::Name, MainScene::Build);
    scenes.RegisterBuilder(ContentFaultScreen::Name, ContentFaultScreen::Build);
    PopupScenes::RegisterAll(scenes);
    MiniGameScreens::RegisterPopups();
    // Takes no scene manager, unlike the calls above: it sets the builders of the present, wheel
    // and wait popups itself.
    RewardScreens::RegisterPopups();
    ChallengeScreens::RegisterPopups();
    StoreScreen::RegisterPopup();
    OfferScreens::RegisterPopup();
    GamesServiceScreens::RegisterPopups();
    LevelStoryCard::RegisterPopup();
    MoveProgressScreen::RegisterPopup();
}

std::string StartSceneName(engine::World& world) {
    // Asking for the service comes first because, per the header, that loads the content whose
    // problem is tested.
    return world.Service<GameContent>().problem ? ContentFaultScreen::Name : MainScene::Name;
}

}  // namespace scenes
