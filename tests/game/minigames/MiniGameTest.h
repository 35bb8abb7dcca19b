#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/content/MiniGamesActions.h"
#include "game/core/VFTGameManager.h"
#include "game/inventory/ORBPackageable.h"
#include "game/minigames/MiniGameGenericManager.h"
#include "tests/game/core/ContentFixtures.h"
#include "tests/support/WorldTest.h"

namespace minigame_testing {

using core_testing::Cells;

/// A game manager over small tables, on a level past the first (where wrong answers cost lives),
/// with pictures for the objects the test names, and minigames built on inactive objects so the
/// test decides when their screen opens.
class MiniGameTest : public testing_support::WorldTest {
protected:
    static constexpr int Level = 5;

    MiniGameTest() { ContentBundleSource::SetCurrent(&pictures_); }
    ~MiniGameTest() override { ContentBundleSource::SetCurrent(nullptr); }

    /// `levels`: object ID -> film ID, one level row each, in order; every object has a picture
    /// unless listed in `withoutPicture`.
    void BuildGame(const std::vector<std::pair<std::string, std::string>>& levels,
                   const std::vector<std::string>& withoutPicture = {}) {
        std::vector<Cells> rows;
        std::vector<Cells> films;
        for (const auto& [object, film] : levels) {
            rows.push_back(core_testing::Level(film, object));
            films.push_back(core_testing::Film(film));
            if (std::find(withoutPicture.begin(), withoutPicture.end(), object) == withoutPicture.end())
                pictures_.names.insert(object);
        }
        LoadGame(rows, films);
    }

    /// The game scene with a game manager playing `rows` of `films`, three lives, at `Level`.
    void LoadGame(const std::vector<Cells>& rows, const std::vector<Cells>& films) {
        scene_ = &LoadScene("Game", [&](engine::Scene& scene) {
            gm_ = &scene.CreateObject("GameManager").AddComponent<VFTGameManager>();
            gm_->filmLevels = core_testing::Table<FilmLevels>(rows);
            gm_->filmsData = core_testing::Table<Films>(films);
            lives_ = &scene.CreateObject("Lives").AddComponent<ORBPackageable>();
            lives_->id = 1;
            lives_->initQuantity = 3.0f;
            gm_->lives = lives_;
        });
        VFTGameManager::SetActualLevel(Level);
    }

    /// The minigame row being shown: its slots `film1` … in order.
    void SetRow(const std::vector<std::string>& slots, const std::string& kind = "Game01_Gif") {
        Cells row{{"actionid", "MinigameTest"}, {"minigame", kind}};
        for (std::size_t i = 0; i < slots.size(); ++i) row["film" + std::to_string(i + 1)] = slots[i];
        rows_ = core_testing::Table<MiniGamesActions>({row});
        gm_->SetActualMiniGame(rows_->dataArray.front());
    }

    /// A minigame of kind T on its own inactive object, counting its outcomes.
    template <class T>
    T& AddMiniGame(const std::string& name = "Minigame") {
        auto& object = scene_->CreateObject(name, /*active=*/false);
        T& game = object.AddComponent<T>();
        game.gameManager = gm_;
        game.onCorrect.Add([this] { outcomes_.push_back("correct"); });
        game.onWrong.Add([this] { outcomes_.push_back("wrong"); });
        game.onFail.Add([this] { outcomes_.push_back("fail"); });
        return game;
    }

    static void Open(engine::Component& game) { game.Owner().SetActive(true); }
    static void Close(engine::Component& game) { game.Owner().SetActive(false); }

    std::string UsedList() { return World().Prefs().GetString("ALRUIG"); }
    void SetUsedList(const std::string& list) { World().Prefs().SetString("ALRUIG", list); }
    float Lives() const { return lives_->GetQuantity(); }
    void SetLives(float lives) { lives_->SetQuantity(lives); }
    std::vector<std::string> Warnings() {
        std::vector<std::string> lines;
        for (const auto& entry : Log().Entries()) {
            if (entry.category == "minigames") lines.push_back(entry.message);
        }
        return lines;
    }

    core_testing::FakePictures pictures_;
    engine::Scene* scene_ = nullptr;
    VFTGameManager* gm_ = nullptr;
    ORBPackageable* lives_ = nullptr;
    std::shared_ptr<const MiniGamesActions> rows_;
    std::vector<std::string> outcomes_;
};

}  // namespace minigame_testing
