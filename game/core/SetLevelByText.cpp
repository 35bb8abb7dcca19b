/*
 * Hands the typed number to the game manager only when the whole text reads as one.
 */
#include "game/core/SetLevelByText.h"

#include <charconv>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/util/Trim.h"
#include "game/core/VFTGameManager.h"

void SetLevelByText::SetLevelByTextNow() {
    if (!text) return;
    std::string_view typed = engine::Trim(text->GetText(), " ");
    // from_chars accepts no leading plus, so one is dropped: "+7" gives 7, while "++7" is still
    // refused.
    if (!typed.empty() && typed.front() == '+') typed.remove_prefix(1);
    int level = 0;
    const char* end = typed.data() + typed.size();
    // "12a" parses as 12 but stops before the end, so it is refused.
    const auto [stop, error] = std::from_chars(typed.data(), end, level);
    // A negative level would count up towards 0 and never reach a row.
    if (typed.empty() || error != std::errc{} || stop != end || level < VFTGameManager::NO_LEVEL) {
        engine::Log::Warning("SetLevelByText: \"" + text->GetText() + "\" is not a level; nothing changes");
        return;
    }
    VFTGameManager::SetActualLevel(level);
}
