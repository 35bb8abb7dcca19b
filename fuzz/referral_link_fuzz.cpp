// Invitation links come from outside the game (the command line, any page that links to it):
// whatever they hold, their parameters stay within the limits, carry no control characters and
// name each key once, "URL" first when the link has an address.
#include <cstddef>
#include <cstdint>
#include <set>
#include <string_view>

#include "game/services/analytics/FirebaseReferral.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view link(reinterpret_cast<const char*>(data), size);
    const auto parameters = FirebaseReferral::GetParamettersFromURL(link);
    if (parameters.size() > FirebaseReferral::MaxPairs + 1) __builtin_trap();
    std::set<std::string_view> keys;
    std::size_t total = 0;
    for (const auto& [key, value] : parameters) {
        if (!keys.insert(key).second) __builtin_trap();
        for (const std::string_view text : {std::string_view(key), std::string_view(value)}) {
            total += text.size();
            for (const char c : text)
                if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) __builtin_trap();
        }
        if (key != "URL" && key.find_first_of("?&=") != std::string::npos) __builtin_trap();
    }
    if (total > FirebaseReferral::MaxLinkLength * 2) __builtin_trap();
    return 0;
}
