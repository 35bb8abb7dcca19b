#include "game/core/VFTFillLevelInfo.h"

#include <unordered_map>

#include "engine/core/StaticState.h"
#include "engine/core/World.h"
#include "engine/resources/Resources.h"
#include "game/content/ContentBundleSource.h"

namespace {

std::unordered_map<std::string, std::shared_ptr<engine::Sprite>> objectIdsSprite;
const engine::StaticState::Registrar g_reset([] { objectIdsSprite.clear(); });

std::string ShippedPath(const std::string& objectImageID) { return "FilmsObjects/" + objectImageID; }

}  // namespace

std::shared_ptr<engine::Sprite> VFTFillLevelInfo::GetImageFilmByObjectImageID(const std::string& objectImageID) {
    if (const auto cached = objectIdsSprite.find(objectImageID); cached != objectIdsSprite.end()) return cached->second;
    std::shared_ptr<engine::Texture> texture;
    if (ContentBundleSource* bundles = ContentBundleSource::Current()) texture = bundles->LoadTexture(objectImageID);
    if (!texture) texture = engine::World::Current().Service<engine::Resources>().LoadTexture(ShippedPath(objectImageID));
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
