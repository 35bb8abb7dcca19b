/*
 * Keeps a typed line and its display in step. Enabling the field takes the keyboard focus, whose
 * callbacks lead to Type and Erase; pasted text goes through Type as well. Each change of the
 * value refreshes the shown text before the listeners are called.
 */
#include "engine/ui/InputField.h"

#include "engine/core/World.h"

namespace engine {

namespace {

std::string PrintableAscii(const std::string& typed) {
    std::string kept;
    for (char c : typed)
        if (c >= ' ' && c <= '~') kept += c;
    return kept;
}

}  // namespace

// The filter is applied in Type, not here. Listeners are called even when the value stays the
// same.
void InputField::SetValue(std::string value) {
    value_ = std::move(value);
    if (value_.size() > maxLength) value_.resize(maxLength);
    Show();
    onValueChanged.Invoke(value_);
}

bool InputField::Paste() {
    const auto clipboard = GetWorld().Service<TextEntry>().ReadClipboard();
    if (!clipboard || clipboard->empty()) return false;
    // True means the clipboard had text, even if the filter then drops it.
    Type(*clipboard);
    return true;
}

void InputField::Type(const std::string& typed) {
    const std::string kept = filter ? filter(typed) : PrintableAscii(typed);
    if (kept.empty() || value_.size() >= maxLength) return;
    SetValue(value_ + kept);
}

void InputField::Erase() {
    if (value_.empty()) return;
    // One character: the continuation bytes of a UTF-8 sequence go with it.
    std::size_t end = value_.size() - 1;
    while (end > 0 && (static_cast<unsigned char>(value_[end]) & 0xC0) == 0x80) --end;
    value_.resize(end);
    Show();
    onValueChanged.Invoke(value_);
}

void InputField::OnEnable() {
    focus_ = GetWorld().Service<TextEntry>().Take({[this](const std::string& typed) { Type(typed); },
                                                  [this] { Erase(); }});
    Show();
}

// The callbacks capture this field, so the focus is held just while it is enabled.
void InputField::OnDisable() { focus_.Reset(); }

void InputField::Show() {
    if (text) text->SetText(value_.empty() && !placeholder.empty() ? placeholder : value_ + CARET);
}

}  // namespace engine
