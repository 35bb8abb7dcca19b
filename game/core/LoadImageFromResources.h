#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/graphics/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/util/Random.h"
#include "game/content/FilmLevels.h"

/// Shows the shipped picture of a random level in an image (a decorative picture on a menu).
/// Pictures come from the game's own files only, never from a downloaded bundle, and are not kept
/// in any cache: the image holds the one it shows.
class LoadImageFromResources : public engine::Component {
public:
    /// Where the picture goes.
    engine::Handle<engine::Image> imageFilm;
    /// The level table the picture is drawn from.
    std::shared_ptr<const FilmLevels> filmsLevels;
    /// Draw a new picture each time the component becomes active.
    bool changeOnActivate = false;

    /// Shows the picture of a random level that has one; each level is tried at most once, so
    /// every level with a picture is equally likely. With none, the image keeps what it shows and
    /// one warning is logged.
    void LoadRandomImage();
    /// Loads the shipped picture `imageToLoad` and, when found, shows it; returns it or none.
    std::shared_ptr<engine::Sprite> LoadImageFromResourcesNow(const std::string& imageToLoad);
    /// The shipped picture "FilmsObjects/<imageToLoad>", or none; left out of the resource cache.
    static std::shared_ptr<engine::Sprite> LoadImageFromResourcesStatic(const std::string& imageToLoad);

protected:
    void OnEnable() override;

private:
    /// Seeded from the wall clock on first use.
    std::optional<engine::Random> random_;
};
