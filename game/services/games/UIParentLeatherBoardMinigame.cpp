/*
 * Drives what leaderboard panels share: waiting for sign-in, hearing of posted scores and showing
 * a player's picture. Init tries again on a timer until the manager is authenticated, then lets
 * the derived panel load through UpdateUI. Posted scores pass through OnScorePosted to the derived
 * ReportScore. Disabling the panel cancels both timers and the score subscription.
 */
#include "game/services/games/UIParentLeatherBoardMinigame.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/services/games/GoogleGameServicesManager.h"
#include "game/services/games/VFQGoogleGameServices.h"

namespace {
constexpr std::string_view kCategory = "games";
constexpr const char* kInit = "Init";
constexpr const char* kUpdateUI = "UpdateUI";
}  // namespace

void UIParentLeatherBoardMinigame::OnEnable() {
    ShowInfoPanel(!hiddenUntilKnown);
    Init();
}

void UIParentLeatherBoardMinigame::OnDisable() {
    CancelInvoke(kUpdateUI);
    CancelInvoke(kInit);
    scores_.Reset();
}

void UIParentLeatherBoardMinigame::InitGeneric() {
    ShowInfoPanel(!hiddenUntilKnown);
    Init();
}

void UIParentLeatherBoardMinigame::Init() {
    GoogleGameServicesManager* manager = GoogleGameServicesManager::Instance();
    if (manager && manager->IsAuthenticated()) {
        if (VFQGoogleGameServices* rules = VFQGoogleGameServices::Instance()) {
            scores_ = engine::EventList<std::int64_t, std::string>::ScopedListener(
                rules->onScorePosted,
                [self = engine::Handle<UIParentLeatherBoardMinigame>(this)](std::int64_t score, std::string id) {
                    if (self) self->OnScorePosted(score, id);
                });
            UpdateUI(true);
            return;
        }
        UpdateUI(true);
    }
    --authTries;
    // The count drops before the test, so starting from 3 there are three attempts in all, and the
    // panel is hidden after the last.
    if (authTries > 0) {
        CancelInvoke(kInit);
        Invoke(kInit, secondsBetweenAuthTry, [this] { Init(); });
        return;
    }
    engine::Log::Error(std::string("GGame --> GoogleGameServicesManager.Instance --> ") +
                           (manager ? "GoogleGameServicesManager" : ""),
                       kCategory);
    ShowInfoPanel(false);
}

void UIParentLeatherBoardMinigame::ShowInfoPanel(bool show) {
    if (userInfoPanel) userInfoPanel->SetActive(show);
}

void UIParentLeatherBoardMinigame::OnScorePosted(std::int64_t score, const std::string& postedTo) {
    // The event carries scores of other boards too.
    if (postedTo != leaderBoardID) return;
    userActualScore = score;
    ReportScore(score);
}

void UIParentLeatherBoardMinigame::ShowUser(GamesUserProfile user) {
    const bool samePlayer = nextUser && nextUser->id == user.id;
    // Keeping the picture already held for the same player avoids falling back to the default
    // image while the new copy loads.
    if (samePlayer && nextUser->picture && nextUser->picture->Arrived() && !(user.picture && user.picture->Arrived())) {
        user.picture = nextUser->picture;
    }
    nextUser = std::move(user);
    StartLoadingUserImage();
}

void UIParentLeatherBoardMinigame::StartLoadingUserImage() {
    // An earlier wait is stopped so that two routines never compete to set the image.
    StopRoutine(picture_);
    picture_ = StartRoutine(LoadingUserImage(engine::Handle<UIParentLeatherBoardMinigame>(this)));
}

engine::Routine UIParentLeatherBoardMinigame::LoadingUserImage(engine::Handle<UIParentLeatherBoardMinigame> self) {
    const auto arrived = [&self] {
        return self->nextUser && self->nextUser->picture && self->nextUser->picture->Arrived();
    };
    for (int check = 0; check < PictureChecks && !arrived(); ++check) {
        engine::Log::Info("IMAGE NOT FOUND", kCategory);
        co_await engine::WaitForSeconds(PictureCheckSeconds);
        // The panel may be destroyed during the wait, and the loop's next test reads through self.
        if (!self) co_return;
    }
    if (!self->nextUserImage) co_return;
    // If the checks run out before the picture arrives, the default texture is shown.
    self->nextUserImage->SetTexture(arrived() ? self->nextUser->picture->ToTexture() : self->userDefaultTexture);
}
