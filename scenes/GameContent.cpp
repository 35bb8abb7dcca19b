/*
 * Reads the content tables from the assets folder and finds out whether they can be played. The
 * constructor loads each table in its initialiser list and then works out `problem` from the films
 * and their levels. A problem is logged and kept, not thrown, so the code that starts the game has
 * to look at `problem` itself.
 */
#include "scenes/GameContent.h"

#include <filesystem>

#include "engine/core/Log.h"
#include "game/content/PlayableContent.h"

namespace scenes {

namespace {

std::shared_ptr<const LevelStories> LoadStories(engine::World& world) {
    // A game without stories still plays; its levels just show no story card.
    const auto file = world.AssetsDir() / "tables" / (std::string(LevelStories::TableName) + ".csv");
    if (!std::filesystem::exists(file)) {
        engine::Log::Warning("No level stories in " + file.string() + "; no story card is shown", "content");
        // An empty table rather than a null pointer, so `levelStories` can be dereferenced either
        // way.
        return std::make_shared<const LevelStories>();
    }
    return std::make_shared<const LevelStories>(LevelStories::Load(file));
}

}  // namespace

// Members are initialised in the order the header declares them, so `problem` must stay declared
// after `films` and `filmLevels`, which its initialiser dereferences.
GameContent::GameContent(engine::World& world)
    : films(std::make_shared<const Films>(Films::LoadFromAssets(world.AssetsDir()))),
      filmLevels(std::make_shared<const FilmLevels>(FilmLevels::LoadFromAssets(world.AssetsDir()))),
      filmChallengeLevels(
          std::make_shared<const FilmChallengeLevels>(FilmChallengeLevels::LoadFromAssets(world.AssetsDir()))),
      miniGameActions(std::make_shared<const MiniGamesActions>(MiniGamesActions::LoadFromAssets(world.AssetsDir()))),
      translation(std::make_shared<const Translation>(Translation::LoadFromAssets(world.AssetsDir()))),
      levelStories(LoadStories(world)),
      problem(PlayableContent::TablesProblem(*films, *filmLevels)) {
    if (problem) {
        engine::Log::Error("The game's content cannot be played (" + *problem + "); the game does not start",
                           "content");
        return;
    }
    PlayableContent::Report(*films, *filmLevels, "FilmLevels");
}

}  // namespace scenes
