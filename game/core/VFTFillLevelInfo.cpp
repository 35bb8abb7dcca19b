#include "game/core/VFTFillLevelInfo.h"

#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/StaticState.h"
#include "engine/core/World.h"
#include "engine/resources/Resources.h"
#include "game/content/ContentBundleSource.h"
#include "game/core/VFTGameManager.h"
#include "game/core/VFTSurpriseChecker.h"

namespace {

std::unordered_map<std::string, std::shared_ptr<engine::Sprite>> objectIdsSprite;
const engine::StaticState::Registrar g_reset([] { objectIdsSprite.clear(); });

std::string ShippedPath(const std::string& objectImageID) { return "FilmsObjects/" + objectImageID; }

}  // namespace

std::shared_ptr<engine::Sprite> VFTFillLevelInfo::GetImageFilmByObjectImageID(const std::string& objectImageID) {
    if (const auto cached = objectIdsSprite.find(objectImageID); cached != objectIdsSprite.end()) return cached->second;
    std::shared_ptr<engine::Texture> texture;
    if (ContentBundleSource* bundles = ContentBundleSource::Current()) texture = bundles->LoadTexture(objectImageID);
    if (!texture)
        texture = engine::World::Current().Service<engine::Resources>().LoadTexture(ShippedPath(objectImageID));
    if (!texture) return nullptr;
    auto sprite = engine::Sprite::Whole(std::move(texture));
    objectIdsSprite.emplace(objectImageID, sprite);
    return sprite;
}

void VFTFillLevelInfo::ClearImagesFilmObjects() {
    auto& resources = engine::World::Current().Service<engine::Resources>();
    for (const auto& [id, sprite] : objectIdsSprite) resources.Release(ShippedPath(id));
    objectIdsSprite.clear();
    resources.UnloadUnused();
}

std::size_t VFTFillLevelInfo::CachedImageCount() { return objectIdsSprite.size(); }

void VFTFillLevelInfo::FillActualLevel() {
    if (!gameManager) {
        engine::Log::Error(Name() + " has no gameManager");
        return;
    }
    if (const auto row = gameManager->GetActualLevel()) FillActualLevel(*row);
}

void VFTFillLevelInfo::FillActualLevel(const FilmLevelsData& levelData) {
    levelData_ = levelData;
    ClearImagesFilmObjects();
    InitActions(levelData);
    if (surpriseChecker) surpriseChecker->UpdateSlider();
}

void VFTFillLevelInfo::InitActions(const FilmLevelsData& levelData) {
    CancelInvoke(TIMED_ACTION_INVOKE_ID);
    if (!levelData.Timedaction().empty())
        Invoke(TIMED_ACTION_INVOKE_ID, levelData.Timeforaction(), [this] { TimedAction(); });
    if (!levelData.Actioninit().empty() && gameManager) gameManager->ExecuteAction(levelData.Actioninit());
}

void VFTFillLevelInfo::TimedAction() {
    const bool usable = (!canvasGroupUIGamePlay || canvasGroupUIGamePlay->Interactable()) && Owner().ActiveSelf();
    if (usable && levelData_ && gameManager) {
        gameManager->ExecuteAction(levelData_->Timedaction());
    } else {
        Invoke(TIMED_ACTION_INVOKE_ID, 1.0f, [this] { TimedAction(); });
    }
}

void VFTFillLevelInfo::FillNextLevel() {
    if (gameManager) {
        if (const auto row = gameManager->GetNextLevel()) FillActualLevel(*row);
    } else {
        engine::Log::Error(Name() + " has no gameManager");
    }
    transitionUntilNextLevel_ = false;
}

void VFTFillLevelInfo::AnimateToNextLevel() {
    // Without its animation the screen would wait for the next level for good.
    if (!animatorNextLevel) {
        engine::Log::Error(Name() + " has no animatorNextLevel");
        return;
    }
    animatorNextLevel->ChangeTrigger();
}
