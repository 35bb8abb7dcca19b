/*
 * Loads object pictures on demand and keeps one shared sprite per ID, so repeated requests return
 * the same sprite until `Clear`.
 */
#include "game/core/ObjectPictureCache.h"

#include "engine/resources/Resources.h"
#include "game/content/ContentBundleSource.h"

std::shared_ptr<engine::Sprite> ObjectPictureCache::Get(const std::string& objectImageID) {
    if (const auto cached = sprites_.find(objectImageID); cached != sprites_.end()) return cached->second;
    std::shared_ptr<engine::Texture> texture;
    if (ContentBundleSource* bundles = ContentBundleSource::Current()) texture = bundles->LoadTexture(objectImageID);
    if (!texture) texture = world_.Service<engine::Resources>().LoadTexture(ShippedPath(objectImageID));
    // A miss is not remembered: the next request for this ID searches the bundle and the shipped
    // files again.
    if (!texture) return nullptr;
    auto sprite = engine::Sprite::Whole(std::move(texture));
    sprites_.emplace(objectImageID, sprite);
    return sprite;
}

void ObjectPictureCache::Clear() {
    auto& resources = world_.Service<engine::Resources>();
    for (const auto& [id, sprite] : sprites_) resources.Release(ShippedPath(id));
    // The map must let go of its sprites before `UnloadUnused`, or they would still count as in
    // use.
    sprites_.clear();
    resources.UnloadUnused();
}

std::string ObjectPictureCache::ShippedPath(std::string_view objectImageID) {
    return std::string(Folder) + "/" + std::string(objectImageID);
}
