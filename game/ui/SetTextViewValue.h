#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/ui/Text.h"

/// Writes one authored text into a label when asked.
class SetTextViewValue : public engine::Component {
public:
    std::string value;
    engine::Handle<engine::Text> text;

    void Value() {
        if (text) text->SetText(value);
    }
};
