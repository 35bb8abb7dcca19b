/*
 * Reads a label as a 64-bit integer, multiplies it and writes it back, leaving the label untouched
 * if any step fails.
 */
#include "game/ui/MultiplyTextValue.h"

#include <charconv>
#include <string>

#include "engine/util/Trim.h"

std::optional<std::int64_t> MultiplyTextValue::ParseWholeNumber(std::string_view text) {
    text = engine::Trim(text, " \t\r\n");
    // std::from_chars accepts no leading plus, so one is removed here; "++7" is still refused.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty() || text.front() == '+') return std::nullopt;
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up: "15.5" stops at the point and gives none.
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

void MultiplyTextValue::MultiplyTextValueNow(int multiplyBy) {
    if (!_text) return;
    const auto value = ParseWholeNumber(_text->GetText());
    if (!value) return;
    std::int64_t product = 0;
    if (__builtin_mul_overflow(*value, static_cast<std::int64_t>(multiplyBy), &product)) return;
    // The longest 64-bit value takes 20 characters with its sign, so 24 are enough.
    char buffer[24];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, product);
    if (error == std::errc{}) _text->SetText(std::string(buffer, end));
}
