#include "scenes/GameContent.h"

#include "engine/core/Log.h"
#include "game/content/PlayableContent.h"

namespace scenes {

GameContent::GameContent(engine::World& world)
    : films(std::make_shared<const Films>(Films::LoadFromAssets(world.AssetsDir()))),
      filmLevels(std::make_shared<const FilmLevels>(FilmLevels::LoadFromAssets(world.AssetsDir()))),
      filmChallengeLevels(
          std::make_shared<const FilmChallengeLevels>(FilmChallengeLevels::LoadFromAssets(world.AssetsDir()))),
      miniGameActions(std::make_shared<const MiniGamesActions>(MiniGamesActions::LoadFromAssets(world.AssetsDir()))),
      translation(std::make_shared<const Translation>(Translation::LoadFromAssets(world.AssetsDir()))),
      problem(PlayableContent::TablesProblem(*films, *filmLevels)) {
    if (problem) {
        engine::Log::Error("The game's content cannot be played (" + *problem + "); the game does not start",
                           "content");
        return;
    }
    PlayableContent::Report(*films, *filmLevels, "FilmLevels");
}

}  // namespace scenes
