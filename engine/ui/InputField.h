#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/EventList.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextEntry.h"

namespace engine {

/// A line of text the player types: while it is on screen it has the keyboard (TextEntry), shows
/// what was typed with a caret in `text`, and `placeholder` while it is empty.
class InputField : public Component {
public:
    static constexpr const char* CARET = "_";

    Handle<Text> text;
    std::string placeholder;
    /// The longest value, in bytes; typing past it is cut off.
    std::size_t maxLength = 64;
    /// What typed text becomes before it is added (the characters the field takes, in the form it
    /// keeps them); by default printable ASCII, as typed.
    std::function<std::string(const std::string&)> filter;
    EventList<const std::string&> onValueChanged;

    const std::string& Value() const { return value_; }
    void SetValue(std::string value);
    /// Adds the desktop clipboard's text, as if it were typed; false when there is none.
    bool Paste();
    /// Adds `typed` as the keyboard would.
    void Type(const std::string& typed);
    /// Takes off the last character.
    void Erase();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Show();

    std::string value_;
    TextEntry::Focus focus_;
};

}  // namespace engine
