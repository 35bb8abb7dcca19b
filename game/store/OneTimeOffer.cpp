/*
 * Runs the offer as a two-state cycle kept in the preferences: waiting, then live. Init is the
 * centre: it picks a row of the table, writes its amounts into the offer pack and starts the
 * countdown of the current state. SetCsv runs it for a new table and ChangeWaiting after switching
 * the state. StartWaiting moves the stored index on before it switches; StopWaiting switches to
 * live and then counts the showing.
 */
#include "game/store/OneTimeOffer.h"

#include <algorithm>
#include <climits>

#include "engine/core/Log.h"
#include "engine/core/StaticState.h"
#include "engine/core/World.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/util/Trim.h"

namespace {

std::string& ActualOfferIDStore() {
    static std::string id;
    return id;
}
const engine::StaticState::Registrar g_reset([] { ActualOfferIDStore().clear(); });

engine::PreferenceStore& Prefs() { return engine::World::Current().Prefs(); }

}  // namespace

OneTimeOffer::OneTimeOffer() {
    fields_.Add(std::string(CSV_FIELD), RemoteFields::StringSetter([this](const std::string& table) { SetCsv(table); }));
}

const std::string& OneTimeOffer::ActualOfferID() { return ActualOfferIDStore(); }

// The default of 1 means that a player with nothing stored begins by waiting.
bool OneTimeOffer::IsLive() { return Prefs().GetInt(std::string(WAIT_NEXT_OFFER_ID), 1) == 0; }

void OneTimeOffer::SetCsv(const std::string& table) {
    // `hasCsv_` tells "no table yet" from an empty table; without it a first empty table would
    // match the initial `csv_` and Init would not run to hide the offer.
    if (hasCsv_ && table == csv_) return;
    csv_ = table;
    hasCsv_ = true;
    Init(csv_);
    GetWorld().Prefs().SetString(indexID + std::string(CSV_CACHED), csv_);
}

void OneTimeOffer::ClearCsv() { SetParentActive(false); }

void OneTimeOffer::OnStart() {
    if (!initInStart) return;
    const std::string cached = GetWorld().Prefs().GetString(indexID + std::string(CSV_CACHED));
    engine::Log::Info("Start csvCached " + cached, "offer");
    if (cached.empty()) {
        SetParentActive(false);
        return;
    }
    SetCsv(cached);
}

int OneTimeOffer::StoredIndex() const { return std::max(0, GetWorld().Prefs().GetInt(indexID, 0)); }

void OneTimeOffer::Init(const std::string& table) {
    // Dropped first, so that each early return below leaves no offer chosen.
    actualOffer_.reset();
    if (engine::Trim(table, " \t\r\n").empty()) {
        SetParentActive(false);
        return;
    }
    auto& prefs = GetWorld().Prefs();
    const auto rows = OneTimeOfferRow::SplitRows(table);
    const int count = static_cast<int>(rows.size());
    // IncrementIndex does not know the row count, so the wrap happens here: after the last of 3
    // rows the stored 3 becomes 0.
    int index = prefs.GetInt(indexID, 0);
    // A negative index (a damaged save) reads as the first row, as one past a shorter table does.
    if (index < 0 || index >= count) {
        index = 0;
        prefs.SetInt(indexID, 0);
    }
    const int start = index;
    // While an offer is live, the row at the stored index is that offer: its showing has been
    // counted already, so its limit cannot pass it over (which would put the next offer live
    // without its wait).
    const bool wasLive = IsLive();
    bool firstRow = true;
    std::optional<OneTimeOfferRow> selected;
    // Makes at most one turn through the table: with 3 rows and a start at 2 it tries 2, 0 and 1,
    // then gives up with the index back at 2.
    while (true) {
        const std::string_view line = rows[static_cast<std::size_t>(index)];
        if (!engine::Trim(line, " \t\r\n").empty()) {
            auto row = OneTimeOfferRow::CreateRow(line);
            if (!row) {
                engine::Log::Error("otto row was null " + std::to_string(index), "offer");
            } else {
                ActualOfferIDStore() = row->offerID;
                const bool unlimited = row->showTimes < 0;
                const bool stillLive = wasLive && firstRow;
                // With `showTimes` 2, counts of 0 and 1 pass and 2 does not. A limit of 0 passes
                // only for the row that is still live.
                if (!row->IsEmpty() &&
                    (stillLive || unlimited || prefs.GetInt(row->ShowedTimesKey(), 0) < row->showTimes)) {
                    selected = std::move(row);
                    break;
                }
            }
            SetParentActive(false);
        }
        firstRow = false;
        index = index + 1 >= count ? 0 : index + 1;
        // Stored at every step, so the chosen row is also the one the next Init starts from.
        prefs.SetInt(indexID, index);
        if (index == start) {
            engine::Log::Info("No offer of the table may go live", "offer");
            return;
        }
    }

    // The live offer is gone from the table: the one chosen instead waits its turn.
    if (wasLive && !firstRow) prefs.SetInt(std::string(WAIT_NEXT_OFFER_ID), 1);
    actualOffer_ = selected;
    if (ORBPurchasablePack* pack = purchasablePack.Get()) {
        pack->data = selected->offerID;
        // Matched by position: the pack's entries must be authored in this order. Entries past the
        // fourth keep their quantity.
        const int amounts[] = {selected->hearts, selected->starts, selected->share, selected->glasses};
        for (std::size_t i = 0; i < 4 && i < pack->packageableObjects.size(); ++i)
            pack->packageableObjects[i].quantity = static_cast<float>(amounts[i]);
    }
    // Read again instead of reusing `wasLive`, because the state may just have been set to
    // waiting.
    if (IsLive()) {
        SetParentActive(true);
        if (timerTimeLeft) StartTimer(*timerTimeLeft, selected->offerID, selected->SecondsLeft());
        if (listViewPack) listViewPack->UpdateUI();
        // Drops a refresh still pending from an earlier Init, so that only the latest one runs.
        CancelInvoke("RefreshOfferList");
        Invoke("RefreshOfferList", LIST_REFRESH_SECONDS, [this] {
            if (listViewPack) listViewPack->UpdateUI();
        });
        onGotOneTimeOffer.Invoke();
    } else {
        SetParentActive(false);
        // The suffix keeps the two countdowns of an offer apart: "promo1" for live, "promo1nextT"
        // for waiting.
        if (timerWaitForNextOffer)
            StartTimer(*timerWaitForNextOffer, selected->offerID + std::string(WAIT_NEXT_OFFER_TIMER_ID),
                       selected->SecondsWaitForNext());
        onWaitForOneTimeOffer.Invoke();
    }
}

void OneTimeOffer::StartTimer(UITimer& timer, std::string key, std::int64_t seconds) {
    timer.SetTimerKey(std::move(key));
    timer.SetSecondsToWaitActual(static_cast<float>(seconds));
    timer.InitTimerIfThereIsNoTimeNow();
}

void OneTimeOffer::StartWaiting() {
    // Must precede ChangeWaiting, whose Init starts from the stored index.
    IncrementIndex();
    if (timerTimeLeft) timerTimeLeft->PrizeGotten();
    // The next offer is waited for from this frame on: a quit now can neither skip its wait nor
    // leave the offer live.
    ChangeWaiting(true);
    if (animator) animator->SetBool(std::string(ANIMATOR_TIME_OVER_PARAM), true);
}

void OneTimeOffer::StopWaiting() {
    if (timerWaitForNextOffer) timerWaitForNextOffer->PrizeGotten();
    // Goes live before the showing is counted. With a limit of 1 and a count of 0, Init accepts
    // the row and the count then becomes 1; later Inits keep the row because it is live.
    ChangeWaiting(false);
    // Read after the switch, since Init may have moved to another row and its id.
    const std::string& id = ActualOfferID();
    if (!id.empty()) {
        auto& prefs = GetWorld().Prefs();
        const std::string key = id + std::string(SHOWED_TIMES);
        const int shown = prefs.GetInt(key, 0);
        // Stays at INT_MAX, as adding one would overflow.
        prefs.SetInt(key, shown == INT_MAX ? shown : shown + 1);
    }
    if (animator) animator->SetBool(std::string(ANIMATOR_TIME_OVER_PARAM), false);
}

void OneTimeOffer::ChangeWaiting(bool newWaitingStatus) {
    if (ActualOfferID().empty()) return;
    GetWorld().Prefs().SetInt(std::string(WAIT_NEXT_OFFER_ID), newWaitingStatus ? 1 : 0);
    Init(csv_);
}

int OneTimeOffer::IncrementIndex() {
    const int index = StoredIndex();
    const int next = index == INT_MAX ? 0 : index + 1;
    GetWorld().Prefs().SetInt(indexID, next);
    return next;
}

void OneTimeOffer::SetParentActive(bool active) {
    if (parent) parent->SetActive(active);
}
