#include "game/inventory/OnPackageableChangeQuantity.h"

#include <array>
#include <charconv>

void OnPackageableChangeQuantity::OnChange(ORBPackageable& packageableChanged) {
    engine::Text* label = quantity.Get();
    if (!label) return;
    // The shortest text that reads back as the same float: no trailing zeros, no rounding noise.
    std::array<char, 32> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), packageableChanged.GetQuantity());
    label->SetText(std::string(buffer.data(), result.ptr));
}
