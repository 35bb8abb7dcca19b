/*
 * Sets up the level bundle's downloader beside the component that puts its tables into the game,
 * and builds the bar that shows a download. Build describes the bundle by its setting names and
 * hands that description to the downloader. Two of the downloader's events then lead to the same
 * call on the updater, so the game manager and the translation are refreshed through one path. The
 * bar is separate: its component gets the widgets and the full width, and needs nothing from
 * Build's caller.
 */
#include "scenes/ContentBundles.h"

#include "game/core/UpdateGameManagerLeveling.h"
#include "game/core/VFTGameManager.h"
#include "game/localisation/VFTTranslation.h"
#include "scenes/BundleDownloadBar.h"
#include "scenes/UiFactory.h"

namespace scenes {

Generic::Remote::AssetBundleDownloadManager& ContentBundles::Build(engine::SceneObject& systems,
                                                                   VFTGameManager& gameManager,
                                                                   VFTTranslation& translation) {
    auto& holder = systems.AddChild("ContentBundles");
    auto& update = holder.AddComponent<UpdateGameManagerLeveling>();
    update.gameManager = &gameManager;
    update.translation = &translation;
    // The bundle's tables carry the names of the shipped ones.
    update.filmLevelsDataTemplateName = "FilmLevels";
    update.filmDataTemplateName = "Films";

    auto& manager = holder.AddComponent<Generic::Remote::AssetBundleDownloadManager>();
    // Filled in before the push_back, because the move hands its contents over to the manager's
    // list.
    Generic::Remote::RemoteAssetBundle levels;
    levels.versionKeyName = LEVELS_KEY;
    levels.remoteSettingVersionVariable = VERSION_SETTING;
    levels.remoteSettingsAssetBundlesPartsVariable = PARTS_SETTING;
    levels.remoteSettingUrlVariable = URL_SETTING;
    manager._assetBundles.push_back(std::move(levels));
    // Holds a handle and tests it when the event fires, so an event that comes after the updater
    // is gone does nothing.
    const auto take = [update = engine::Handle<UpdateGameManagerLeveling>(&update)] {
        if (update) update->UpdateGameManagerLevelingNow();
    };
    manager.onUpToDate.Add(take);
    // An old version in store is applied as well, so its tables are in use while the newer one is
    // awaited.
    manager.onOldVersionChargedWaitingForNewVersion.Add(take);
    return manager;
}

void ContentBundles::AddDownloadBar(engine::SceneObject& parent, engine::Rect at) {
    auto& holder = parent.AddChild("BundleDownload");
    ui::Place(holder, at);
    auto& bar = holder.AddChild("Bar");
    // A child of the object that carries the component, so the bar can be hidden without switching
    // off what shows it again.
    ui::Place(bar, {0, 0, at.width, at.height});
    const float track = 8;
    ui::Panel(bar, "Track", {0, at.height - track, at.width, track}, palette::Panel, track * 0.5f);
    // Starts with no width; the component is given `fullWidth` as the width of a complete
    // download.
    auto& fill = ui::Panel(bar, "Fill", {0, at.height - track, 0, track}, palette::Accent, track * 0.5f);
    // Grows from the left edge.
    auto* fillRect = fill.GetRectTransform();
    // With the pivot on the left edge a wider fill extends only to the right. The position is then
    // the middle of that edge: for a height of 40 and a track of 8, y is 36, the track's centre
    // line.
    fillRect->SetPivot({0.0f, 0.5f});
    fillRect->SetAnchoredPosition({0.0f, at.height - track * 0.5f});
    auto& label = ui::Label(bar, "Text", {0, 0, at.width, at.height - track - 4}, "", palette::SmallSize,
                            palette::Muted, ui::Align::MiddleCenter);
    auto& shower = holder.AddComponent<BundleDownloadBar>();
    shower.bar = &bar;
    shower.fill = fillRect;
    shower.label = &label;
    shower.fullWidth = at.width;
}

}  // namespace scenes
