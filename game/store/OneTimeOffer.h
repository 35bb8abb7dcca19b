#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/EventList.h"
#include "game/rewards/UITimer.h"
#include "game/services/remote/RemoteDriveable.h"
#include "game/store/ListViewStoreList.h"
#include "game/store/ORBPurchasablePack.h"
#include "game/store/OneTimeOfferRow.h"

/// The main menu's time-limited pack. The offer table arrives through `Csv` (the remote settings
/// drive it; it is kept for the next start); the offers are taken in a stored order, each first
/// waited for (the waiting countdown) and then live (the live countdown), while its count of
/// times gone live is below its limit. The live offer's amounts are written into the offer pack.
/// The scene ends the wait (StopWaiting) when the waiting countdown runs out and ends the offer
/// (StartWaiting) when the live one does.
class OneTimeOffer : public engine::Component, public RemoteDriveable {
public:
    static constexpr std::string_view CSV_FIELD = "Csv";
    static constexpr std::string_view CSV_CACHED = "CSVOTO";
    static constexpr std::string_view WAIT_NEXT_OFFER_ID = "WNOID";
    static constexpr std::string_view WAIT_NEXT_OFFER_TIMER_ID = "nextT";
    static constexpr std::string_view SHOWED_TIMES = OneTimeOfferRow::SHOWED_TIMES;
    static constexpr std::string_view ANIMATOR_TIME_OVER_PARAM = "timeOver";
    /// Seconds after an offer goes live before its pack's list is shown once more.
    static constexpr float LIST_REFRESH_SECONDS = 5.0f;

    // Authored fields.
    /// The key of the current row and the stem of the cached table's key.
    std::string indexID = "OTOIndex";
    bool initInStart = true;
    engine::EventList<> onWaitForOneTimeOffer;
    engine::EventList<> onGotOneTimeOffer;
    engine::Handle<UITimer> timerTimeLeft;
    engine::Handle<UITimer> timerWaitForNextOffer;
    engine::Handle<ListViewStoreList> listViewPack;
    /// The offer's visible root: shown while an offer is live.
    engine::Handle<engine::SceneObject> parent;
    engine::Handle<ORBPurchasablePack> purchasablePack;
    engine::Handle<engine::Animator> animator;

    OneTimeOffer();
    const RemoteFields& DrivenFields() const override { return fields_; }

    const std::string& Csv() const { return csv_; }
    /// A new table: evaluated at once and kept for the next start; the table already held
    /// changes nothing.
    void SetCsv(const std::string& table);
    /// No table: the offer is hidden.
    void ClearCsv();
    void Init(const std::string& table);

    /// The live countdown ended: the next offer is waited for.
    void StartWaiting();
    /// The waiting countdown ended: the offer goes live and counts one showing.
    void StopWaiting();
    void ChangeWaiting(bool newWaitingStatus);
    /// The stored index plus one, stored and returned.
    int IncrementIndex();

    /// The offer last chosen (empty before any), for the analytics.
    static const std::string& ActualOfferID();
    /// Whether the offer chosen now is live ("WNOID" is 0).
    static bool IsLive();
    const std::optional<OneTimeOfferRow>& ActualOffer() const { return actualOffer_; }

protected:
    void OnStart() override;

private:
    void SetParentActive(bool active);
    void StartTimer(UITimer& timer, std::string key, std::int64_t seconds);
    int StoredIndex() const;

    RemoteFields fields_;
    std::string csv_;
    bool hasCsv_ = false;
    std::optional<OneTimeOfferRow> actualOffer_;
};
