#include "game/inventory/AddPackageableByTextViewValue.h"

#include <charconv>
#include <cmath>

#include "engine/core/Log.h"

std::optional<float> AddPackageableByTextViewValue::ParseNumber(std::string_view text) {
    constexpr std::string_view kSpace = " \t\r\n";
    const auto first = text.find_first_not_of(kSpace);
    if (first == std::string_view::npos) return std::nullopt;
    text = text.substr(first, text.find_last_not_of(kSpace) - first + 1);
    float value = 0.0f;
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
    const auto amount = text.empty() ? std::optional<float>(0.0f) : ParseNumber(text);
    if (!amount) {
        engine::Log::Warning("Not a number in " + label->Name() + ": " + text);
        return;
    }
    item->SetQuantity(item->GetQuantity() + *amount);
}
