#include "game/core/LoadImageFromResources.h"

#include <numeric>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/resources/Resources.h"
#include "game/core/ObjectPictureCache.h"

void LoadImageFromResources::OnEnable() {
    if (changeOnActivate) LoadRandomImage();
}

void LoadImageFromResources::LoadRandomImage() {
    if (!random_) random_.emplace(static_cast<std::uint32_t>(GetWorld().GetClock().Now().Ticks()));
    const int count = filmsLevels ? static_cast<int>(filmsLevels->dataArray.size()) : 0;
    // A shuffle made one step at a time: a row without a picture is never drawn twice, and the
    // first row with one is as random as with endless redraws.
    std::vector<int> order(static_cast<std::size_t>(count));
    std::iota(order.begin(), order.end(), 0);
    for (int tried = 0; tried < count; ++tried) {
        std::swap(order[static_cast<std::size_t>(tried)],
                  order[static_cast<std::size_t>(random_->Range(tried, count))]);
        const FilmLevelsData& row =
            filmsLevels->dataArray[static_cast<std::size_t>(order[static_cast<std::size_t>(tried)])];
        if (LoadImageFromResourcesNow(row.Objectimageid())) return;
    }
    engine::Log::Warning("LoadImageFromResources on " + Name() +
                         ": no level of the table has a shipped picture; the image is left as it is");
}

std::shared_ptr<engine::Sprite> LoadImageFromResources::LoadImageFromResourcesNow(const std::string& imageToLoad) {
    auto picture = LoadImageFromResourcesStatic(imageToLoad);
    if (picture && imageFilm) imageFilm->SetSprite(picture);
    return picture;
}

std::shared_ptr<engine::Sprite> LoadImageFromResources::LoadImageFromResourcesStatic(const std::string& imageToLoad) {
    if (imageToLoad.empty()) return nullptr;
    auto& resources = engine::World::Current().Service<engine::Resources>();
    const std::string path = ObjectPictureCache::ShippedPath(imageToLoad);
    const std::size_t cachedBefore = resources.CachedTextureCount();
    auto texture = resources.LoadTexture(path);
    // A picture the level screen already holds stays cached for it; one loaded here is not kept.
    if (resources.CachedTextureCount() > cachedBefore) resources.Release(path);
    return texture ? engine::Sprite::Whole(std::move(texture)) : nullptr;
}
