#pragma once

#include <optional>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/ui/Text.h"
#include "game/inventory/ORBPackageable.h"

/// Adds the number written in a label to an item (a prize amount shown on screen).
class AddPackageableByTextViewValue : public engine::Component {
public:
    engine::Handle<engine::Text> textWithNumericValue;
    engine::Handle<ORBPackageable> packageable;

    /// An empty label adds 0; a label that is not a number changes nothing. No capping.
    void AddPackageable();

    /// A finite decimal number with a decimal point ("12", "-2.5", " 3 "), or none.
    static std::optional<float> ParseNumber(std::string_view text);
};
