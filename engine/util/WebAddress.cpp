/*
 * Checks an address by its form alone: scheme, separator, then every character.
 */
#include "engine/util/WebAddress.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace engine {

bool IsWebAddress(std::string_view url) {
    // Without a colon the whole text becomes the scheme, so a bare "http" passes the next test and
    // fails on "://".
    std::string scheme(url.substr(0, url.find(':')));
    for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (scheme != "http" && scheme != "https") return false;
    if (url.substr(scheme.size()).rfind("://", 0) != 0 || url.size() == scheme.size() + 3) return false;
    return std::none_of(url.begin(), url.end(),
                        [](char c) { return static_cast<unsigned char>(c) <= ' ' || c == 0x7f; });
}

}  // namespace engine
