#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/graphics/Sprite.h"

/// The level screen. For now it owns the class-wide cache of object pictures, which level
/// selection, the challenge screens and the minigames share.
class VFTFillLevelInfo : public engine::Component {
public:
    /// The picture of an object: from the cache, else a downloaded bundle, else the shipped
    /// "FilmsObjects/<id>" file; entered in the cache when found. None when nowhere.
    static std::shared_ptr<engine::Sprite> GetImageFilmByObjectImageID(const std::string& objectImageID);
    /// Releases every cached picture and frees what nothing uses any more (run at every level fill).
    static void ClearImagesFilmObjects();
    static std::size_t CachedImageCount();
};
