#include "scenes/GameContent.h"

namespace scenes {

GameContent::GameContent(engine::World& world)
    : films(std::make_shared<const Films>(Films::LoadFromAssets(world.AssetsDir()))),
      filmLevels(std::make_shared<const FilmLevels>(FilmLevels::LoadFromAssets(world.AssetsDir()))),
      filmChallengeLevels(
          std::make_shared<const FilmChallengeLevels>(FilmChallengeLevels::LoadFromAssets(world.AssetsDir()))),
      miniGameActions(std::make_shared<const MiniGamesActions>(MiniGamesActions::LoadFromAssets(world.AssetsDir()))),
      translation(std::make_shared<const Translation>(Translation::LoadFromAssets(world.AssetsDir()))) {}

}  // namespace scenes
