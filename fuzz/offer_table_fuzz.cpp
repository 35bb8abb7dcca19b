// The one-time offer table comes from the remote settings and is kept in the saved game: any
// text must split into its rows, and every row must be refused, read as the empty row (which never
// goes live) or read into an offer whose ID may name saved-game keys and whose countdowns fit a
// timer.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/Log.h"
#include "game/store/OneTimeOfferRow.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        engine::Log::SetEcho(false);
        return true;
    }();
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto rows = OneTimeOfferRow::SplitRows(text);
    std::size_t separators = 0;
    for (char c : text) separators += c == OneTimeOfferRow::linesSeparator;
    if (rows.size() != separators + 1) __builtin_trap();
    for (const std::string_view line : rows) {
        const auto row = OneTimeOfferRow::CreateRow(line);
        if (!row || row->IsEmpty()) continue;
        if (!OneTimeOfferRow::IsAcceptableID(row->offerID)) __builtin_trap();
        for (const std::int64_t seconds : {row->SecondsLeft(), row->SecondsWaitForNext()})
            if (seconds < 0 || seconds > OneTimeOfferRow::MAX_TIMER_SECONDS) __builtin_trap();
        if (row->showTimes == OneTimeOfferRow::INT_PARSE_MARKER) __builtin_trap();
    }
    return 0;
}
