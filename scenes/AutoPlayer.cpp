#include "scenes/AutoPlayer.h"

#include <algorithm>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIPointer.h"
#include "game/core/VFTFillLevelInfo.h"
#include "game/core/VFTGameManager.h"
#include "game/services/ads/AdsService.h"
#include "game/services/ads/HouseAdsBackend.h"
#include "game/ui/InitUIFlow.h"
#include "game/ui/PopupCatalogue.h"
#include "scenes/GameContent.h"
#include "scenes/GameInventory.h"
#include "scenes/HouseAdsOverlay.h"
#include "scenes/PopupScenes.h"
#include "scenes/StoreScreen.h"

namespace scenes {

namespace {

/// The lives pack of the store.
constexpr int LivesPackId = GameInventory::LivesPackId;
/// The store list (its first tab) with that pack.
constexpr int LivesListId = 1;
/// Long enough for the prize wheel to stop.
constexpr double WheelWatchSeconds = 3.5;

int Lives(const VFTFillLevelInfo& fill) {
    return fill.gameManager && fill.gameManager->lives ? static_cast<int>(fill.gameManager->lives->GetQuantity()) : 0;
}

}  // namespace

void AutoPlayer::OnUpdate() {
    if (finished_) return;
    // The bot plays like a player who never stops looking: every frame comes.
    GetWorld().Frames().RequestFrame();
    cooldown_ -= GetWorld().GetTime().RealDeltaTime();
    if (cooldown_ > 0.0) return;
    // Content that cannot be played shows its fault screen and nothing else.
    if (const auto* content = GetWorld().FindService<GameContent>(); content && content->problem) {
        Finish("autoplay: the content cannot be played (" + *content->problem + ")");
        return;
    }
    InitUIFlow* registry = InitUIFlow::Instance();
    if (!registry) return;
    // A finished game (or a save past this table's levels) has nothing left to play: Play would
    // show the end of the game again and again.
    if (VFTGameManager::GetGameMode() == GameMode::NormalMode && registry->gameManager &&
        registry->gameManager->HasFinishedGame()) {
        // The last level's answer counts even though no next level follows it.
        if (rightDone_) {
            rightDone_ = false;
            ++levelsPlayed_;
        }
        Finish("autoplay: the game is finished at level " + std::to_string(VFTGameManager::ActualLevel(true)));
        return;
    }
    // An ad covers everything, popups too: nothing under it can be tapped.
    if (CloseHouseAd()) return;
    if (ClosePopup(*registry)) return;
    engine::SceneObject* menu = registry->GetUI(ObjectsNames::UI_MainMenu);
    if (menu && menu->ActiveInHierarchy()) {
        if (WaitForALife(*menu)) return;
        if (engine::SceneObject* play = menu->FindChild(menuButton)) Tap(*play);
        return;
    }
    engine::SceneObject* gamePlay = registry->GetUI(ObjectsNames::UI_GamePlay);
    if (!gamePlay || !gamePlay->ActiveInHierarchy()) return;
    if (auto* fill = gamePlay->GetComponent<VFTFillLevelInfo>()) PlayLevel(*fill);
}

bool AutoPlayer::ClosePopup(InitUIFlow& registry) {
    for (const PopupRow& row : PopupCatalogue::Rows()) {
        const ObjectsNames name = row.name;
        // The main screens are not popups; the tutorial leaves the level playable and goes with
        // its right answer.
        if (name == ObjectsNames::UI_MainMenu || name == ObjectsNames::UI_GamePlay ||
            name == ObjectsNames::UI_TutorialTemplate)
            continue;
        engine::SceneObject* popup = registry.GetUI(name);
        if (!popup || !popup->ActiveInHierarchy()) continue;
        if (name == ObjectsNames::UI_Store && buyingLives_) {
            buyingLives_ = false;
            if (engine::SceneObject* buy = popup->FindChild(StoreScreen::BuyPath(LivesListId, LivesPackId))) {
                onReport.Invoke("autoplay: out of lives, buying lives in the store");
                Tap(*buy);
                return true;
            }
        }
        // A player spins the wheel before leaving it, and watches it land.
        if (engine::SceneObject* spin = popup->FindChild("Card/Spin"); spin && spin->ActiveInHierarchy()) {
            Tap(*spin);
            cooldown_ = WheelWatchSeconds;
            return true;
        }
        engine::SceneObject* close = popup->FindChild(PopupScenes::CloseButtonPath);
        if (!close) continue;
        Tap(*close);
        return true;
    }
    return false;
}

bool AutoPlayer::CloseHouseAd() {
    auto* house = dynamic_cast<HouseAdsBackend*>(&AdsService::Of(GetWorld()));
    if (!house || house->OnScreen() == HouseAdsBackend::Screen::None) return false;
    const auto* overlay = GetWorld().Scenes().FindComponent<HouseAdsOverlay>(true);
    engine::SceneObject* close = overlay ? overlay->closeButton.Get() : nullptr;
    const bool video = house->OnScreen() == HouseAdsBackend::Screen::Video;
    if (close && close->ActiveInHierarchy() && (!video || house->VideoRewarded())) {
        onReport.Invoke(std::string("autoplay: closing a house ") + (video ? "video" : "ad"));
        Tap(*close);
    }
    return true;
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
    // A wrong answer only while it cannot cost the last life, and never in an endless run, which
    // it would end.
    if (wrongPlanned_ && VFTGameManager::GetGameMode() == GameMode::InfiniteMode) wrongPlanned_ = false;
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

bool AutoPlayer::WaitForALife(engine::SceneObject& menu) {
    auto* inventory = GetWorld().Scenes().FindComponent<GameInventory>(true);
    if (!inventory || inventory->Lives().GetQuantity() >= 1.0f) {
        if (waitingForLife_) fruitlessWaits_ = 0;
        waitingForLife_ = false;
        return false;
    }
    // The store first: coins are there to be spent.
    const auto& packs = inventory->Packs();
    const auto pack = std::find_if(packs.begin(), packs.end(), [](const auto& p) { return p->id == LivesPackId; });
    if (pack != packs.end() && !(*pack)->coinsToPurchase.empty() &&
        inventory->Coins().GetQuantity() >= static_cast<float>((*pack)->coinsToPurchase.front().quantity)) {
        if (engine::SceneObject* store = menu.FindChild("StoreButton")) {
            buyingLives_ = true;
            Tap(*store);
            return true;
        }
    }
    const auto seconds = inventory->Refill().SecondsToNextLife();
    if (!seconds || fruitlessWaits_ >= 3) {
        Finish("autoplay: out of lives");
        return true;
    }
    if (!waitingForLife_) {
        waitingForLife_ = true;
        onReport.Invoke("autoplay: out of lives, waiting " + inventory->Refill().CountdownText() + " for the next one");
    }
    ++fruitlessWaits_;
    // One second past the life's moment, so the refill has surely seen it.
    if (passTime) {
        passTime(*seconds + 1.0);
        cooldown_ = secondsBetweenTaps;
    } else {
        cooldown_ = *seconds + 1.0;
    }
    return true;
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
