/*
 * Turns the value of a weighted draw into text and writes it to the labels. The base class calls
 * OnDrawn during a draw, before the entry's listeners, so those already find the new value and
 * text.
 */
#include "game/rewards/RandomValueText.h"

#include <charconv>
#include <cmath>

#include "engine/util/NumberText.h"

std::string RandomValueText::Format(float value, const std::string& pattern) {
    const std::size_t point = pattern.find('.');
    const std::string whole = pattern.substr(0, point);
    const std::string fraction = point == std::string::npos ? "" : pattern.substr(point + 1);
    const auto onlyZeros = [](const std::string& part) { return part.find_first_not_of('0') == std::string::npos; };
    // Infinite, NaN or huge values and patterns with other characters take the plain form.
    if (whole.empty() || !onlyZeros(whole) || !onlyZeros(fraction) || !std::isfinite(value) ||
        std::fabs(value) >= 1e15f)
        return engine::DecimalText(value);
    char digits[64];
    // The magnitude is written without its sign, so zeros are padded behind it: -5 in "00" becomes
    // "-05".
    const auto result = std::to_chars(digits, digits + sizeof digits, std::fabs(static_cast<double>(value)),
                                      std::chars_format::fixed, static_cast<int>(fraction.size()));
    std::string text(digits, result.ptr);
    const std::size_t wholeDigits = text.find('.') == std::string::npos ? text.size() : text.find('.');
    if (wholeDigits < whole.size()) text.insert(0, whole.size() - wholeDigits, '0');
    // A value rounded to zero loses its sign: -0.3 in "00" is "00".
    const bool negative = value < 0 && text.find_first_not_of("0.") != std::string::npos;
    return negative ? "-" + text : text;
}

void RandomValueText::OnDrawn(const WeightRandomNumber& chosen) {
    value_ = chosen.value;
    const std::string shown = Format(value_, format);
    for (const auto& label : texts) {
        if (engine::Text* target = label.Get()) target->SetText(shown);
    }
}
