#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/World.h"
#include "engine/graphics/Sprite.h"

/// The pictures of the level objects in use, by object picture ID. A picture comes from a
/// downloaded content bundle when one has it, else from the shipped "FilmsObjects/<id>" file; it
/// is kept until the cache is cleared (at every level fill). One cache per world.
class ObjectPictureCache final : public engine::WorldService {
public:
    /// Folder of the shipped object pictures under the assets folder.
    static constexpr std::string_view Folder = "FilmsObjects";

    explicit ObjectPictureCache(engine::World& world) : world_(world) {}

    static ObjectPictureCache& Of(engine::World& world) { return world.Service<ObjectPictureCache>(); }

    /// The picture of an object: from the cache, else a downloaded bundle, else the shipped file;
    /// entered in the cache when found. None when nowhere.
    std::shared_ptr<engine::Sprite> Get(const std::string& objectImageID);
    /// Releases every cached picture and frees what nothing uses any more.
    void Clear();
    std::size_t Count() const { return sprites_.size(); }

    /// "FilmsObjects/<id>": where the shipped picture of an object is.
    static std::string ShippedPath(std::string_view objectImageID);

private:
    engine::World& world_;
    std::unordered_map<std::string, std::shared_ptr<engine::Sprite>> sprites_;
};
