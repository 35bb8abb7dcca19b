#pragma once

#include <map>
#include <string>
#include <vector>

#include "game/challenge/ChallengeRow.h"

namespace challenge_testing {

/// One catalogue row: the 30 fields of a plain open challenge (24 hours open, no wait, eight
/// levels, any film, three attempts, shows without end), with `changes` by field position.
inline std::string Row(const std::string& id, const std::map<int, std::string>& changes = {}) {
    std::vector<std::string> fields = {id, "TITLE_" + id, "", "", "24", "0", "2", "2", "2", "2", "1", "", "", "",
                                       "-1", "2", "Inapps", "", "", "", "icon_" + id, "3", "2", "1", "1", "0", "100",
                                       "0", "2", "1"};
    for (const auto& [index, text] : changes) fields[static_cast<std::size_t>(index)] = text;
    std::string row;
    for (std::size_t i = 0; i < fields.size(); ++i) row += (i ? "," : "") + fields[i];
    return row;
}

inline std::string Catalogue(const std::vector<std::string>& rows) {
    std::string text;
    for (std::size_t i = 0; i < rows.size(); ++i) text += (i ? ";" : "") + rows[i];
    return text;
}

}  // namespace challenge_testing
