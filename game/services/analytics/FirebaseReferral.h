#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/EventList.h"

/// Follows the links the game is opened with (invitations from other players): each one becomes
/// `lastURL` and is announced through `onDinalmicLinkReceived`.
class FirebaseReferral : public engine::Component {
public:
    static constexpr std::string_view INTERROGATION_SEPARATOR = "?";
    static constexpr std::string_view AND_SEPARATOR = "&";
    static constexpr std::string_view EQUALS_SEPARATOR = "=";
    static constexpr std::string_view URL_PARAM = "URL";
    /// A link is outside input: longer ones are cut here, and pairs past the limit are ignored.
    static constexpr std::size_t MaxLinkLength = 2048;
    static constexpr std::size_t MaxPairs = 32;

    /// The link's parameters in order: "URL" with the part before "?", then each key=value pair
    /// of the query (a piece without "=" is ignored; the first of two equal keys wins). Control
    /// characters are dropped.
    static std::vector<std::pair<std::string, std::string>> GetParamettersFromURL(std::string_view url);

    /// Spelled so in the scenes.
    engine::EventList<> onDinalmicLinkReceived;
    /// The last link received in this run, as it arrived.
    static std::string lastURL;

protected:
    void OnStart() override;

private:
    engine::EventList<const std::string&>::ScopedListener links_;
};
