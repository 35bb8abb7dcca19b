#include "scenes/AutoPlayer.h"

#include <algorithm>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIPointer.h"
#include "game/core/VFTFillLevelInfo.h"
#include "game/core/VFTGameManager.h"
#include "game/ui/InitUIFlow.h"
#include "scenes/GameContent.h"
#include "scenes/PopupScenes.h"

namespace scenes {

namespace {

/// The highest value of ObjectsNames.
constexpr int LastObjectName = static_cast<int>(ObjectsNames::UI_GoogleGamesScoreMinigame);

int Lives(const VFTFillLevelInfo& fill) {
    return fill.gameManager && fill.gameManager->lives ? static_cast<int>(fill.gameManager->lives->GetQuantity()) : 0;
}

}  // namespace

void AutoPlayer::OnUpdate() {
    if (finished_) return;
    cooldown_ -= GetWorld().GetTime().RealDeltaTime();
    if (cooldown_ > 0.0) return;
    // Content that cannot be played shows its fault screen and nothing else.
    if (const auto* content = GetWorld().FindService<GameContent>(); content && content->problem) {
        Finish("autoplay: the content cannot be played (" + *content->problem + ")");
        return;
    }
    InitUIFlow* registry = InitUIFlow::Instance();
    if (!registry) return;
    // A finished game (or a save past this table's levels) has nothing left to play: every way
    // back to the gameplay screen would show the end of the game again.
    engine::SceneObject* gamePlay = registry->GetUI(ObjectsNames::UI_GamePlay);
    if (gamePlay && gamePlay->ActiveInHierarchy() && registry->gameManager && registry->gameManager->IsPastLastLevel()) {
        Finish("autoplay: the game is finished at level " + std::to_string(VFTGameManager::ActualLevel(true)));
        return;
    }
    if (ClosePopup(*registry)) return;
    engine::SceneObject* menu = registry->GetUI(ObjectsNames::UI_MainMenu);
    if (menu && menu->ActiveInHierarchy()) {
        if (engine::SceneObject* play = menu->FindChild("PlayButton")) Tap(*play);
        return;
    }
    if (!gamePlay || !gamePlay->ActiveInHierarchy()) return;
    if (auto* fill = gamePlay->GetComponent<VFTFillLevelInfo>()) PlayLevel(*fill);
}

bool AutoPlayer::ClosePopup(InitUIFlow& registry) {
    for (int i = 0; i <= LastObjectName; ++i) {
        const auto name = static_cast<ObjectsNames>(i);
        // The main screens are not popups; the tutorial leaves the level playable and goes with
        // its right answer.
        if (name == ObjectsNames::UI_MainMenu || name == ObjectsNames::UI_GamePlay ||
            name == ObjectsNames::UI_TutorialTemplate)
            continue;
        engine::SceneObject* popup = registry.GetUI(name);
        if (!popup || !popup->ActiveInHierarchy()) continue;
        engine::SceneObject* close = popup->FindChild(PopupScenes::CloseButtonPath);
        if (!close) continue;
        Tap(*close);
        if (name == ObjectsNames::UI_NoMoreLives) Finish("autoplay: out of lives");
        return true;
    }
    return false;
}

void AutoPlayer::PlayLevel(VFTFillLevelInfo& fill) {
    if (!fill.LevelData()) return;
    const int level = VFTGameManager::ActualLevel();
    if (rightDone_) {
        if (level == level_) {
            // The right answer is in; a level that stays once the screen lets taps count again
            // is the last one the game has.
            if (!fill.TransitionUntilNextLevel())
                Finish("autoplay: there is no level after level " + std::to_string(level));
            return;
        }
        ++levelsPlayed_;
        if (levelsPlayed_ >= levelsToPlay) {
            Finish("");
            return;
        }
    }
    if (level != level_) {
        level_ = level;
        wrongPlanned_ = GetWorld().GetRandom().Value() < wrongAnswerChance;
        rightDone_ = false;
    }
    if (fill.TransitionUntilNextLevel()) return;
    // A wrong answer only while it cannot cost the last life.
    if (wrongPlanned_) {
        wrongPlanned_ = false;
        if (ORBUITranslatedText* wrong = FindAnswer(fill, false); wrong && Lives(fill) > 1) {
            Tap(wrong->Owner());
            return;
        }
    }
    ORBUITranslatedText* right = FindAnswer(fill, true);
    if (!right) return;
    const int wrongs = static_cast<int>(fill.IdsAlreadyPushed().size());
    Tap(right->Owner());
    rightDone_ = true;
    const std::string title = right->Text() ? right->Text()->GetText() : right->TranslationKey();
    onReport.Invoke("autoplay: level " + std::to_string(level) + " " + title +
                    (wrongs ? ", after a wrong answer" : "") + ", lives " + std::to_string(Lives(fill)));
    onLevelAnswered.Invoke(level);
}

ORBUITranslatedText* AutoPlayer::FindAnswer(VFTFillLevelInfo& fill, bool right) const {
    const std::string& film = fill.LevelData()->Filmid();
    const auto& pushed = fill.IdsAlreadyPushed();
    for (const auto& handle : {fill.answer1, fill.answer2, fill.answer3, fill.answer4}) {
        ORBUITranslatedText* label = handle.Get();
        if (!label || !label->Owner().ActiveInHierarchy() || label->TranslationKey().empty()) continue;
        const std::string& key = label->TranslationKey();
        if (right ? key == film : key != film && std::find(pushed.begin(), pushed.end(), key) == pushed.end())
            return label;
    }
    return nullptr;
}

void AutoPlayer::Tap(const engine::SceneObject& object) {
    const auto* rect = object.GetComponent<engine::RectTransform>();
    if (!rect) return;
    const engine::Rect box = rect->WorldRect();
    const engine::Vector2 centre{box.x + box.width * 0.5f, box.y + box.height * 0.5f};
    auto& pointer = GetWorld().Service<engine::UIPointer>();
    pointer.Down(centre);
    pointer.Up(centre);
    cooldown_ = secondsBetweenTaps;
}

void AutoPlayer::Finish(const std::string& why) {
    if (finished_) return;
    finished_ = true;
    if (!why.empty()) onReport.Invoke(why);
    onReport.Invoke("autoplay: played " + std::to_string(levelsPlayed_) + " levels, reached level " +
                    std::to_string(VFTGameManager::ActualLevel(true)));
    onFinished.Invoke();
}

}  // namespace scenes
