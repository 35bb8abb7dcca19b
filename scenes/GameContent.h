#pragma once

#include <memory>

#include "engine/core/World.h"
#include "game/content/FilmChallengeLevels.h"
#include "game/content/FilmLevels.h"
#include "game/content/Films.h"
#include "game/content/MiniGamesActions.h"
#include "game/content/Translation.h"

namespace scenes {

/// The shipped content set of one running game: the five tables, read once from the world's
/// assets folder when first asked for and kept for as long as the world lives, so every scene
/// (and a main scene loaded again) hands the same tables to its components.
class GameContent : public engine::WorldService {
public:
    explicit GameContent(engine::World& world);

    std::shared_ptr<const Films> films;
    std::shared_ptr<const FilmLevels> filmLevels;
    std::shared_ptr<const FilmChallengeLevels> filmChallengeLevels;
    std::shared_ptr<const MiniGamesActions> miniGameActions;
    std::shared_ptr<const Translation> translation;
};

}  // namespace scenes
