#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/EventList.h"

/// Runs one of two event lists by the current language, each time it becomes active; so a scene
/// can show or hide things for one language only.
class CallByLanguaje : public engine::Component {
public:
    engine::EventList<> callIfLanguage;
    engine::EventList<> callIfNotLanguage;
    /// Language IDs ("Es", "En"). With no filter at all callIfLanguage always runs; an empty
    /// filter matches no language.
    std::optional<std::vector<std::string>> languageFilter;

protected:
    void OnEnable() override;
};
