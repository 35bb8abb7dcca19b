#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "game/content/ContentTable.h"
#include "game/content/FilmChallengeLevelsData.h"
#include "game/content/FilmLevelsData.h"

/// The challenge level table: levels that only challenges draw from.
class FilmChallengeLevels : public ContentTable<FilmChallengeLevels, FilmChallengeLevelsData> {
public:
    static constexpr std::string_view TableName = "FilmChallengeLevels";
    static std::span<const ContentColumn<FilmChallengeLevelsData>> Columns();

    /// The last row whose non-empty `objectimageid` equals `objectID`, converted into a level row;
    /// none if no row has it.
    std::optional<FilmLevelsData> FindConvertedByObjectID(std::string_view objectID) const;
};
