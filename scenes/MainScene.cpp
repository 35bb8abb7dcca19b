#include "scenes/MainScene.h"

#include <array>

#include "game/core/RoutineCaller.h"
#include "game/localisation/VFTTranslation.h"
#include "game/services/remote/VFQABTesting.h"
#include "game/ui/ActivateSceneAndObjectByTime.h"
#include "game/ui/InitUIFlow.h"
#include "game/ui/ReportCachedUIToInitUIFlow.h"
#include "scenes/GameContent.h"
#include "scenes/GamePlayScreen.h"
#include "scenes/MainMenuScreen.h"
#include "scenes/Navigation.h"

namespace scenes {

namespace {

/// One of the game manager's popups: the field it fills, the popup and its scene, and how long
/// after the action it opens (long enough to see the answer's colour, short enough to feel quick).
struct PopUpEntry {
    engine::Handle<ActivateSceneAndObjectByTime> GameManagerPopUps::*field;
    const char* objectName;
    ObjectsNames popup;
    ScenesName scene;
    float delay;
};

const std::array<PopUpEntry, 14> PopUps{{
    {&GameManagerPopUps::showWin, "ShowWin", ObjectsNames::UI_PopUpWin, ScenesName::ScenePopUps, 0.35f},
    {&GameManagerPopUps::showShare, "ShowShare", ObjectsNames::UI_PopUpShare, ScenesName::ScenePopUps, 0.35f},
    {&GameManagerPopUps::showPrize, "ShowPrize", ObjectsNames::UI_Surprise, ScenesName::SceneSurprise, 0.35f},
    {&GameManagerPopUps::showRate, "ShowRate", ObjectsNames::UI_PopUpRate, ScenesName::ScenePopUps, 0.35f},
    {&GameManagerPopUps::showRoulette, "ShowRoulette", ObjectsNames::UI_Roulette, ScenesName::SceneRoulette, 0.35f},
    {&GameManagerPopUps::showUINoMoreLives, "ShowNoMoreLives", ObjectsNames::UI_NoMoreLives,
     ScenesName::SceneNoMoreLives, 0.4f},
    {&GameManagerPopUps::showUIChallengeModeLose, "ShowChallengeLose", ObjectsNames::UI_ChallengeLose,
     ScenesName::SceneChallenger, 0.4f},
    {&GameManagerPopUps::showUIChallengeModePrize, "ShowChallengePrize", ObjectsNames::UI_ChallengePrize,
     ScenesName::SceneChallenger, 0.35f},
    {&GameManagerPopUps::showUIGameEnd, "ShowGameEnd", ObjectsNames::UI_EndGame, ScenesName::ScenePopUps, 0.35f},
    {&GameManagerPopUps::showUITutorial, "ShowTutorial", ObjectsNames::UI_TutorialTemplate, ScenesName::SceneTutorial,
     0.2f},
    {&GameManagerPopUps::showGame01Gif, "ShowMinigameGif", ObjectsNames::UI_Minigame01Gif,
     ScenesName::SceneMinigame01Gif, 0.2f},
    {&GameManagerPopUps::showGame02_4Obj, "ShowMinigame4Objects", ObjectsNames::UI_Minigame02X4Object,
     ScenesName::SceneMinigame02X4Objects, 0.2f},
    {&GameManagerPopUps::showGame03_Pixel, "ShowMinigamePixel", ObjectsNames::UI_Minigame03Pixel,
     ScenesName::SceneMinigame03Pixel, 0.2f},
    {&GameManagerPopUps::showGame04_Color, "ShowMinigameColoring", ObjectsNames::UI_Minigame04Coloring,
     ScenesName::SceneMinigame04Coloring, 0.2f},
}};

void AddPopUps(engine::SceneObject& systems, InitUIFlow& registry) {
    auto& holder = systems.AddChild("PopUps");
    for (const PopUpEntry& entry : PopUps) {
        auto& show = holder.AddChild(entry.objectName).AddComponent<ActivateSceneAndObjectByTime>();
        ActivateSceneObjectInTime popup;
        popup.objectToLoadName = entry.popup;
        popup.sceneToLoadIfNotCachedName = entry.scene;
        popup.timeInSeconds = entry.delay;
        show.objectsToActivate = std::vector{popup};
        registry.*entry.field = &show;
    }
}

}  // namespace

void MainScene::Build(engine::Scene& scene) {
    auto& content = scene.GetWorld().Service<GameContent>();

    // The services first: they start in this order, before any screen shows a text.
    auto& systems = scene.CreateObject("GameSystems");
    systems.AddComponent<RoutineCaller>();
    auto& eventSystem = systems.AddComponent<engine::EventSystem>();
    systems.AddComponent<VFQABTesting>();
    auto& translation = systems.AddComponent<VFTTranslation>();
    translation.films = content.films.get();
    translation.translation = content.translation.get();
    auto& store = systems.AddComponent<ORBStoreManager>();
    auto& inventory = systems.AddComponent<GameInventory>();
    inventory.Build(store);

    auto& gameManager = systems.AddComponent<VFTGameManager>();
    gameManager.filmsData = content.films;
    gameManager.filmLevels = content.filmLevels;
    gameManager.filmChallengeLevels = content.filmChallengeLevels;
    gameManager.miniGameActions = content.miniGameActions;
    gameManager.lives = &inventory.Lives();
    gameManager.starts = &inventory.Stars();
    gameManager.help = &inventory.Help();
    gameManager.glasses = &inventory.Glasses();

    auto& registry = systems.AddComponent<InitUIFlow>();
    registry.gameManager = &gameManager;
    registry.onRemoteUpdate.Add([manager = engine::Handle<VFTGameManager>(&gameManager)] {
        if (manager) manager->HandleRemoteUpdate();
    });
    AddPopUps(systems, registry);

    const MainSystems wiring{gameManager, inventory, store, eventSystem};
    auto& menu = MainMenuScreen::Build(scene, wiring);
    auto& gamePlay = GamePlayScreen::Build(scene, wiring);

    // The two screens enter the registry too, so popups can go back to the menu.
    auto& report = systems.AddComponent<ReportCachedUIToInitUIFlow>();
    ReportToRegistry(report, menu, ObjectsNames::UI_MainMenu);
    ReportToRegistry(report, gamePlay, ObjectsNames::UI_GamePlay);
}

}  // namespace scenes
