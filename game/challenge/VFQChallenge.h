#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/EventList.h"
#include "game/challenge/ChallengeRow.h"
#include "game/rewards/UITimer.h"
#include "game/services/remote/RemoteDriveable.h"

namespace Challenge {

class ChallengeMenuUpdater;

/// The main menu's challenge panel: takes the catalogue text from the remote settings (and
/// keeps it for the next start), chooses the current challenge and gives the panel one of its
/// three faces: locked until a level is reached, waiting for the challenge to open, or open
/// with its time left. The scene ends the open challenge (StartWaiting) when its time-left
/// timer runs out and ends the wait (StopWaiting) when the wait timer does. The remote settings
/// drive its "Csv" (a setter bound as a string).
class VFQChallenge : public engine::Component, public RemoteDriveable {
public:
    static constexpr std::string_view CSV_FIELD = "Csv";

    static constexpr int ACTIVATE_LOCKED_LEVEL = 0;
    static constexpr int ACTIVATE_TIMER_WAIT = 1;
    static constexpr int ACTIVATE_TIMER_LEFT = 2;
    static constexpr std::string_view CSV_CACHED = "CSVCHA";
    static constexpr std::string_view WAIT_NEXT_CHALLENGE_ID = "WNCID";
    static constexpr std::string_view WAIT_NEXT_CHALLENGE_TIMER_ID = "nextCT";
    static constexpr std::string_view SHOWED_TIMES = ChallengeRow::SHOWED_TIMES;
    static constexpr std::string_view REPEAT_FAIL = ChallengeRow::REPEAT_FAIL;
    static constexpr std::string_view THERE_IS_AN_ACTUAL_CHALLENGE = "TIAC";
    static constexpr std::string_view ANIMATOR_TIME_OVER_PARAM = "timeOver";
    /// The longest a timer of the panel waits, in seconds (what a timer can hold).
    static constexpr std::int64_t MAX_TIMER_SECONDS = 2'000'000'000;

    // Authored fields.
    /// The key of the rotation index and the stem of the cached catalogue's key.
    std::string indexID = "ChallengeIndex";
    /// The panel's look; a component that is a ChallengeMenuUpdater.
    engine::Handle<engine::Component> uiUpdater;
    engine::Handle<UITimer> timerTimeLeft;
    engine::Handle<UITimer> timerWaitForNextChallenge;
    /// Shown while the player's level is too low.
    engine::Handle<engine::SceneObject> lockedByLevel;
    /// The whole panel: hidden while there is no challenge.
    engine::Handle<engine::SceneObject> parent;
    /// Optional; its bool "timeOver" is set while waiting.
    engine::Handle<engine::Animator> animator;
    bool initInStart = true;
    /// The current challenge changed or was set again (the screens that show it refresh).
    engine::EventList<> onChallengeUpdated;

    VFQChallenge();
    const RemoteFields& DrivenFields() const override { return fields_; }

    const std::string& Csv() const { return csv_; }
    /// A new catalogue text: evaluated at once and kept for the next start; the text already
    /// held changes nothing.
    void SetCsv(const std::string& text);
    /// No catalogue: the panel is hidden and nothing is kept.
    void ClearCsv();
    void InitFromCache();
    void Init(const std::string& csv);

    const std::string& ActualChallengeID() const { return actualChallengeID_; }
    const std::optional<ChallengeRow>& ActualChallenge() const { return actualChallenge_; }
    /// The face the panel shows now.
    int Face() const { return face_; }

    /// Waiting for the next challenge ("WNCID", 1 when absent).
    static bool IsWaiting();
    static bool ThereIsActualChallenge();
    static void SetThereIsActualChallenge(bool value);

    /// The open challenge has ended: its attempts are reset and the next one is waited for.
    void StartWaiting();
    /// The wait is over: the current challenge opens and counts one showing.
    void StopWaiting();
    void ChangeWaiting(bool newWaitingStatus);

    int IncrementIndex();
    void SetIndex(int index);
    void ResetVariablesForNextChallenge();
    void IncrementVariablesByActivation(const ChallengeRow* row);

    /// The first (or, with `last`, the last) loaded panel with a current challenge, among the
    /// active ones only or (with `includeInactive`) all.
    static VFQChallenge* FindWithChallenge(engine::World& world, bool includeInactive, bool last = false);

    /// Sets the face for `row` and starts its timer unless one is already running.
    void UpdateTimers(const ChallengeRow& row);
    void ActivateTimerLeftWaitOrLockedLevel(int face);

protected:
    void OnEnable() override;
    void OnStart() override;

private:
    ChallengeMenuUpdater* Updater() const;
    void SetParentActive(bool active);
    void StartTimer(UITimer& timer, std::string key, std::int64_t seconds);

    RemoteFields fields_;
    std::string csv_;
    bool hasCsv_ = false;
    std::string actualChallengeID_;
    std::optional<ChallengeRow> actualChallenge_;
    int face_ = ACTIVATE_TIMER_WAIT;
};

}  // namespace Challenge
