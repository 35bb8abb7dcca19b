/*
 * Listens for links, keeps the last one and announces it, and splits a link into key and value
 * pairs. OnStart registers the callback; GetParamettersFromURL touches no shared state and can be
 * used on its own. The last link is static, so CallVFTAnalytics reads it without a reference to
 * the component.
 */
#include "game/services/analytics/FirebaseReferral.h"

#include <algorithm>

#include "engine/core/StaticState.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"

namespace {

// The pieces are views into the text, which must outlive them. There is at least one piece, so
// parts[0] exists even without a separator; "a&&b" gives "a", "" and "b".
std::vector<std::string_view> Split(std::string_view text, std::string_view separator) {
    std::vector<std::string_view> pieces;
    for (std::size_t start = 0;;) {
        const std::size_t stop = text.find(separator, start);
        pieces.push_back(text.substr(start, stop == std::string_view::npos ? std::string_view::npos : stop - start));
        if (stop == std::string_view::npos) return pieces;
        start = stop + separator.size();
    }
}

const engine::StaticState::Registrar g_reset([] { FirebaseReferral::lastURL.clear(); });

}  // namespace

std::string FirebaseReferral::lastURL;

void FirebaseReferral::OnStart() {
    links_ = GetWorld().Service<engine::Platform>().ListenForLinks([this](const std::string& url) {
        // Stored before the announcement, because a listener may read lastURL.
        lastURL = url;
        onDinalmicLinkReceived.Invoke();
    });
}

std::vector<std::pair<std::string, std::string>> FirebaseReferral::GetParamettersFromURL(std::string_view url) {
    std::string clean;
    for (const char c : url.substr(0, MaxLinkLength)) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte != 0x7f) clean += c;
    }
    std::vector<std::pair<std::string, std::string>> parameters;
    const auto add = [&](std::string_view key, std::string_view value) {
        const bool known =
            std::any_of(parameters.begin(), parameters.end(), [&](const auto& p) { return p.first == key; });
        // The extra place is for the URL entry, which does not count as a pair.
        if (!known && parameters.size() < MaxPairs + 1) parameters.emplace_back(key, value);
    };
    if (clean.empty()) return parameters;
    const auto parts = Split(clean, INTERROGATION_SEPARATOR);
    if (!parts[0].empty()) add(URL_PARAM, parts[0]);
    if (parts.size() < 2) return parameters;
    // For x?a=1&b&a=2 this adds only a=1: b has no equals sign and a is already known.
    for (const std::string_view piece : Split(parts[1], AND_SEPARATOR)) {
        if (piece.empty()) continue;
        const auto pair = Split(piece, EQUALS_SEPARATOR);
        if (pair.size() >= 2) add(pair[0], pair[1]);
    }
    return parameters;
}
