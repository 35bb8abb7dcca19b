#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/World.h"
#include "game/content/FilmChallengeLevels.h"
#include "game/content/FilmLevels.h"
#include "game/content/Films.h"
#include "game/content/LevelStories.h"
#include "game/content/MiniGamesActions.h"
#include "game/content/Translation.h"

namespace scenes {

/// The shipped content set of one running game: the five tables, read once from the world's
/// assets folder when first asked for and kept for as long as the world lives, so every scene
/// (and a main scene loaded again) hands the same tables to its components. Loading reports what
/// play would show as raw IDs (see PlayableContent) and whether the content can be played at all.
class GameContent : public engine::WorldService {
public:
    explicit GameContent(engine::World& world);

    std::shared_ptr<const Films> films;
    std::shared_ptr<const FilmLevels> filmLevels;
    std::shared_ptr<const FilmChallengeLevels> filmChallengeLevels;
    std::shared_ptr<const MiniGamesActions> miniGameActions;
    std::shared_ptr<const Translation> translation;
    /// The stories told once a level is answered; empty (and one warning) when the assets have none.
    std::shared_ptr<const LevelStories> levelStories;
    /// Why the films and levels cannot be played (logged as an error at load); none when they can.
    std::optional<std::string> problem;
};

}  // namespace scenes
