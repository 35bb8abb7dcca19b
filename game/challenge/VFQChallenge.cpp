/*
 * Picks the current challenge from a catalogue text and moves the panel between waiting and open.
 * The text reaches SetCsv from the remote field or the cache; SetCsv calls Init, which chooses a
 * row, and UpdateTimers sets the face and timer for it. StartWaiting and StopWaiting store the
 * waiting flag through ChangeWaiting, which runs Init again and may replace the current row. The
 * waiting flag has one preference key for all panels, while the rotation index and the cached text
 * are keyed by indexID.
 */
#include "game/challenge/VFQChallenge.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/util/Printable.h"
#include "game/challenge/ChallengeCatalogue.h"
#include "game/challenge/ChallengeMenuUpdater.h"
#include "game/core/RoutineCaller.h"
#include "game/core/VFTGameManager.h"
#include "game/rewards/DataTimer.h"

namespace Challenge {

namespace {

engine::PreferenceStore& Prefs() { return engine::World::Current().Prefs(); }

}  // namespace

VFQChallenge::VFQChallenge() {
    fields_.Add(std::string(CSV_FIELD), RemoteFields::StringSetter([this](const std::string& text) { SetCsv(text); }));
}

bool VFQChallenge::IsWaiting() { return Prefs().GetInt(std::string(WAIT_NEXT_CHALLENGE_ID), 1) != 0; }

bool VFQChallenge::ThereIsActualChallenge() { return Prefs().GetInt(std::string(THERE_IS_AN_ACTUAL_CHALLENGE), 0) == 1; }

void VFQChallenge::SetThereIsActualChallenge(bool value) {
    Prefs().SetInt(std::string(THERE_IS_AN_ACTUAL_CHALLENGE), value ? 1 : 0);
}

void VFQChallenge::SetCsv(const std::string& text) {
    // hasCsv_ lets a first empty text through: csv_ starts empty, so comparing alone would take it
    // for the text already held.
    if (hasCsv_ && text == csv_) return;
    // Stored before Init, because Init can end the open challenge, and ChangeWaiting then
    // evaluates csv_ again: it has to find the new text there.
    csv_ = text;
    hasCsv_ = true;
    Init(csv_);
    GetWorld().Prefs().SetString(indexID + std::string(CSV_CACHED), csv_);
}

void VFQChallenge::ClearCsv() { SetParentActive(false); }

void VFQChallenge::InitFromCache() {
    const std::string cached = GetWorld().Prefs().GetString(indexID + std::string(CSV_CACHED));
    if (cached.empty()) {
        SetParentActive(false);
        return;
    }
    SetCsv(cached);
}

void VFQChallenge::Init(const std::string& csv) {
    // An open challenge whose time ran out while no timer showed it ends first: choosing again
    // before that would open the next one at once, without its wait, and never count the end.
    if (actualChallenge_ && !IsWaiting()) {
        const DataTimer timer(GetWorld());
        if (timer.UpdateTime(actualChallengeID_) <= 0 && !timer.IsTimerPrizeGotten(actualChallengeID_)) {
            // StartWaiting reaches Init again through ChangeWaiting. The flag then says waiting,
            // so the nested call skips this block and chooses the next challenge, and nothing is
            // left to do here.
            StartWaiting();
            return;
        }
    }
    if (!csv.empty()) {
        auto& prefs = GetWorld().Prefs();
        const ChallengeCatalogue catalogue(csv, prefs);
        auto choice = catalogue.ChooseCurrent(prefs, indexID, GetWorld().GetClock().Now());
        // The row is copied into the callback because `choice` ends with this call.
        if (choice.passedOver) {
            // Out of its window or its attempts: it starts afresh when its turn comes again.
            RoutineCaller::HostOr(*this).Invoke("ResetRepeatFail " + choice.passedOver->challengeID, 1.0f,
                                                [row = *choice.passedOver]() mutable { row.ResetRepeatFail(); });
        }
        if (choice.challenge) {
            SetParentActive(true);
            actualChallengeID_ = choice.challenge->challengeID;
            actualChallenge_ = std::move(choice.challenge);
            UpdateTimers(*actualChallenge_);
            // Raised last, so listeners already find the new ID, row and face.
            onChallengeUpdated.Invoke();
            return;
        }
        engine::Log::Info("No challenge of the catalogue can open now", "challenge");
    }
    SetParentActive(false);
}

void VFQChallenge::StartWaiting() {
    if (actualChallenge_) actualChallenge_->ResetRepeatFail();
    SetThereIsActualChallenge(false);
    ActivateTimerLeftWaitOrLockedLevel(ACTIVATE_TIMER_WAIT);
    IncrementIndex();
    // Must come before ChangeWaiting, whose Init may put the next challenge's ID in
    // actualChallengeID_; the mark would then go to the wrong timer. The index is moved on before
    // it for the same reason: Init chooses by it.
    DataTimer(GetWorld()).SetTimerPrizeGotten(actualChallengeID_, 1);  // the time-left run's end is taken
    ChangeWaiting(true);
    if (animator) animator->SetBool(std::string(ANIMATOR_TIME_OVER_PARAM), true);
}

void VFQChallenge::StopWaiting() {
    ActivateTimerLeftWaitOrLockedLevel(ACTIVATE_TIMER_LEFT);
    if (timerWaitForNextChallenge) timerWaitForNextChallenge->PrizeGotten();
    ChangeWaiting(false);
    // Runs after ChangeWaiting, so the showing is counted on the row that Init has just left
    // current.
    if (actualChallenge_) actualChallenge_->UpdateShowTimes();
    if (animator) animator->SetBool(std::string(ANIMATOR_TIME_OVER_PARAM), false);
}

void VFQChallenge::ChangeWaiting(bool newWaitingStatus) {
    // Before any challenge has been chosen the flag is not stored, so IsWaiting keeps its earlier
    // answer.
    if (actualChallengeID_.empty()) return;
    GetWorld().Prefs().SetInt(std::string(WAIT_NEXT_CHALLENGE_ID), newWaitingStatus ? 1 : 0);
    if (!csv_.empty()) Init(csv_);
}

int VFQChallenge::IncrementIndex() {
    auto& prefs = GetWorld().Prefs();
    // A negative stored index counts as 0, so -3 is followed by 1; the largest int wraps to 0
    // instead of overflowing.
    const int index = std::max(0, prefs.GetInt(indexID, 0));
    const int next = index == INT_MAX ? 0 : index + 1;
    prefs.SetInt(indexID, next);
    return next;
}

void VFQChallenge::SetIndex(int index) { GetWorld().Prefs().SetInt(indexID, index); }

void VFQChallenge::ResetVariablesForNextChallenge() { SetThereIsActualChallenge(false); }

void VFQChallenge::IncrementVariablesByActivation(const ChallengeRow* row) {
    if (row) SetThereIsActualChallenge(true);
}

// The level is tested first, so a challenge above the player's level shows as locked whether or
// not the wait is running, and neither timer is started for it.
void VFQChallenge::UpdateTimers(const ChallengeRow& row) {
    if (VFTGameManager::ActualLevel(true) < row.minLevelToActivate) {
        ActivateTimerLeftWaitOrLockedLevel(ACTIVATE_LOCKED_LEVEL);
    } else if (!IsWaiting()) {
        ActivateTimerLeftWaitOrLockedLevel(ACTIVATE_TIMER_LEFT);
        if (timerTimeLeft) StartTimer(*timerTimeLeft, row.challengeID, row.SecondsLeft());
    } else {
        ActivateTimerLeftWaitOrLockedLevel(ACTIVATE_TIMER_WAIT);
        // Never opened yet: a negative wait opens it at once the first time.
        const bool firstOpening = row.hoursWaitForNext < 0 && row.showTimes == row.defaultShowTimes;
        // With hoursWaitForNext at -2 and showTimes still at its default, the wait is 1 second;
        // once showTimes differs, the sign is dropped and the full wait applies. The wait timer's
        // key adds a suffix to the ID, which keeps it apart from the time-left timer that Init
        // reads under the bare ID.
        const std::int64_t seconds = firstOpening ? 1 : std::llabs(row.SecondsWaitForNext());
        if (timerWaitForNextChallenge)
            StartTimer(*timerWaitForNextChallenge, row.challengeID + std::string(WAIT_NEXT_CHALLENGE_TIMER_ID),
                       seconds);
    }
    if (ChallengeMenuUpdater* updater = Updater()) updater->UpdateMainMenuUI(row);
}

void VFQChallenge::StartTimer(UITimer& timer, std::string key, std::int64_t seconds) {
    timer.SetTimerKey(std::move(key));
    // Clamped while still an integer: -5 becomes 0 and 3,000,000,000 becomes 2,000,000,000, a
    // value a float holds exactly.
    timer.SetSecondsToWaitActual(static_cast<float>(std::clamp<std::int64_t>(seconds, 0, MAX_TIMER_SECONDS)));
    timer.InitTimerIfThereIsNoTimeNow();
}

// Shows at most one of the three objects; a value other than the three constants hides them all.
void VFQChallenge::ActivateTimerLeftWaitOrLockedLevel(int face) {
    face_ = face;
    if (timerWaitForNextChallenge) timerWaitForNextChallenge->Owner().SetActive(face == ACTIVATE_TIMER_WAIT);
    if (timerTimeLeft) timerTimeLeft->Owner().SetActive(face == ACTIVATE_TIMER_LEFT);
    if (lockedByLevel) lockedByLevel->SetActive(face == ACTIVATE_LOCKED_LEVEL);
    if (ChallengeMenuUpdater* updater = Updater()) updater->UpdateBackgroundAlpha();
}

// Null when the handle is empty or holds another kind of component, so callers test the result.
ChallengeMenuUpdater* VFQChallenge::Updater() const { return dynamic_cast<ChallengeMenuUpdater*>(uiUpdater.Get()); }

void VFQChallenge::SetParentActive(bool active) {
    if (parent) parent->SetActive(active);
}

VFQChallenge* VFQChallenge::FindWithChallenge(engine::World& world, bool includeInactive, bool last) {
    VFQChallenge* found = nullptr;
    for (VFQChallenge* panel : world.Scenes().FindComponents<VFQChallenge>(includeInactive)) {
        if (!panel->ActualChallenge()) continue;
        found = panel;
        if (!last) break;
    }
    return found;
}

void VFQChallenge::OnEnable() {
    // Time may have run out while the panel was disabled, so the choice is made again. The first
    // choice is left to OnStart or SetCsv.
    if (actualChallenge_ && !csv_.empty()) Init(csv_);
}

void VFQChallenge::OnStart() {
    if (initInStart) InitFromCache();
}

}  // namespace Challenge
