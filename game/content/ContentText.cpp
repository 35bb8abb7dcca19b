/*
 * Gives a text its own heap copy of its bytes and writes texts to streams.
 */
#include "game/content/ContentText.h"

#include <cstring>
#include <ostream>

void ContentText::Own(std::string_view text) {
    // Nothing is allocated here, so the null, zero-size defaults stay.
    if (text.empty()) return;
    char* bytes = new char[text.size()];
    std::memcpy(bytes, text.data(), text.size());
    data_ = bytes;
    size_ = text.size() | OwnedBit;
}

std::ostream& operator<<(std::ostream& out, const ContentText& text) { return out << text.View(); }
