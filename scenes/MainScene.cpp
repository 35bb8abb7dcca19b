#include "scenes/MainScene.h"

#include "scenes/HouseAdsOverlay.h"

#include "game/core/RoutineCaller.h"
#include "game/localisation/VFTTranslation.h"
#include "game/services/notifications/ORBSendLocalizedClockNotification.h"
#include "game/services/remote/VFQABTesting.h"
#include "game/ui/ActivateSceneAndObjectByTime.h"
#include "game/ui/InitUIFlow.h"
#include "game/ui/PopupCatalogue.h"
#include "game/ui/ReportCachedUIToInitUIFlow.h"
#include "game/ui/TextSizeChoice.h"
#include "scenes/GameAnalytics.h"
#include "scenes/ContentBundles.h"
#include "scenes/GameContent.h"
#include "scenes/GameServices.h"
#include "scenes/GamePlayScreen.h"
#include "scenes/MainMenuScreen.h"
#include "scenes/Navigation.h"

namespace scenes {

namespace {

/// What opens each popup the game manager holds, handed to it by the registry.
void AddPopUps(engine::SceneObject& systems, InitUIFlow& registry) {
    auto& holder = systems.AddChild("PopUps");
    for (const PopupRow& row : PopupCatalogue::Rows()) {
        if (!row.OpenedByGameManager()) continue;
        auto& show = holder.AddChild("Open" + std::string(row.text)).AddComponent<ActivateSceneAndObjectByTime>();
        show.objectsToActivate = std::vector{PopupOpening(row)};
        registry.PopUpOf(row) = &show;
    }
}

/// The daily reminder: at 20:00 on each of the next three days, set again at every start, so a
/// player who comes back daily is only reminded after a day away.
void AddReminders(engine::Scene& scene) {
    auto& object = scene.CreateObject("Reminders");
    auto& manager = object.AddComponent<ORBNotification::ORBNotificationManager>();
    auto& daily = object.AddComponent<ORBNotification::ORBSendLocalizedClockNotification>();
    daily.notificationManager = &manager;
    daily.titleKeyTranslation = "NOTIFICATION_DAILY_TITLE";
    daily.bodyKeyTranslation = "NOTIFICATION_DAILY_BODY";
    daily.hour = 20;
    daily.times = 3;
    daily.fireOnActivate = true;
}

}  // namespace

void MainScene::Build(engine::Scene& scene) {
    auto& content = scene.GetWorld().Service<GameContent>();
    // The player's text size holds for every screen from the first frame.
    TextSizeChoice::Apply();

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
    gameManager.levelStories = content.levelStories;
    gameManager.lives = &inventory.Lives();
    gameManager.starts = &inventory.Stars();
    gameManager.help = &inventory.Help();
    gameManager.glasses = &inventory.Glasses();

    // Before the first level is filled: a stored bundle is loaded before the first frame.
    ContentBundles::Build(systems, gameManager, translation);

    auto& registry = systems.AddComponent<InitUIFlow>();
    registry.gameManager = &gameManager;
    registry.onRemoteUpdate.Add([manager = engine::Handle<VFTGameManager>(&gameManager)] {
        if (manager) manager->HandleRemoteUpdate();
    });
    AddPopUps(systems, registry);
    AddReminders(scene);  // after the translations and the remote switches it reads

    const MainSystems wiring{gameManager, inventory, store, eventSystem};
    auto& menu = MainMenuScreen::Build(scene, wiring);
    auto& gamePlay = GamePlayScreen::Build(scene, wiring);
    GameServices::Build(systems, inventory, *gamePlay.GetComponent<VFTFillLevelInfo>(), menu);
    GameAnalytics::Build(systems, inventory, gameManager, *gamePlay.GetComponent<VFTFillLevelInfo>());
    GameAnalytics::ReportShown(menu);
    GameAnalytics::ReportShown(gamePlay);
    GameAnalytics::ReportClicks(menu, gamePlay);

    // The two screens enter the registry too, so popups can go back to the menu.
    auto& report = systems.AddComponent<ReportCachedUIToInitUIFlow>();
    ReportToRegistry(report, menu, ObjectsNames::UI_MainMenu);
    ReportToRegistry(report, gamePlay, ObjectsNames::UI_GamePlay);

    HouseAdsOverlay::Build(scene);
}

}  // namespace scenes
