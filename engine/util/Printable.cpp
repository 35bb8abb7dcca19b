/*
 * Cuts the text to 300 bytes first, then replaces control bytes one for one, so the result has at
 * most 303 bytes.
 */
#include "engine/util/Printable.h"

namespace engine {

std::string Printable(std::string_view text) {
    constexpr std::size_t kMaxLength = 300;
    std::string out(text.substr(0, kMaxLength));
    for (char& c : out) {
        // The cast keeps bytes from 0x80 up, as in UTF-8, from counting as negative and being
        // replaced.
        if (static_cast<unsigned char>(c) < ' ' || c == 0x7f) c = '?';
    }
    if (text.size() > kMaxLength) out += "...";
    return out;
}

}  // namespace engine
