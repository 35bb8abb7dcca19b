#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/ui/Text.h"

/// Multiplies the whole number a label shows (a prize doubled by a video, say).
class MultiplyTextValue : public engine::Component {
public:
    engine::Handle<engine::Text> _text;

    /// A label showing a whole number shows it times `multiplyBy`; anything else (a fraction,
    /// letters, a product beyond 64 bits) is left as it is.
    void MultiplyTextValueNow(int multiplyBy);

    /// The whole number of a text ("15", " -3 ", "+7"), or none.
    static std::optional<std::int64_t> ParseWholeNumber(std::string_view text);
};
