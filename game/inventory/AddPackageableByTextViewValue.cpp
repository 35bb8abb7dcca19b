/*
 * Turns a label's text into a number and adds it to an item's quantity, writing to the item only
 * when there is a number to add.
 */
#include "game/inventory/AddPackageableByTextViewValue.h"

#include <charconv>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/util/Trim.h"

std::optional<float> AddPackageableByTextViewValue::ParseNumber(std::string_view text) {
    text = engine::Trim(text, " \t\r\n");
    float value = 0.0f;
    // The fixed format takes no exponent: "1e3" stops at the e and fails the whole-text test
    // below. A leading plus sign is refused too.
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    // Whole text only, and never infinity or not-a-number into the saved game.
    if (result.ec != std::errc{} || result.ptr != text.data() + text.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

void AddPackageableByTextViewValue::AddPackageable() {
    const engine::Text* label = textWithNumericValue.Get();
    ORBPackageable* item = packageable.Get();
    if (!label || !item) {
        engine::Log::Error("AddPackageableByTextViewValue needs a label and an item on " + Name());
        return;
    }
    const std::string& text = label->GetText();
    // ParseNumber gives none for an empty string, so that case is settled here; a label of spaces
    // alone is still refused.
    const auto amount = text.empty() ? std::optional<float>(0.0f) : ParseNumber(text);
    if (!amount) {
        engine::Log::Warning("Not a number in " + label->Name() + ": " + text);
        return;
    }
    item->SetQuantity(item->GetQuantity() + *amount);
}
