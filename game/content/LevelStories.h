#pragma once

#include <span>
#include <string_view>

#include "game/content/ContentTable.h"
#include "game/content/LevelStoriesData.h"

/// The story table: one row per level picture or clue of both level tables, by `objectimageid`.
class LevelStories : public ContentTable<LevelStories, LevelStoriesData> {
public:
    static constexpr std::string_view TableName = "LevelStories";
    static std::span<const ContentColumn<LevelStoriesData>> Columns();

    /// The last row whose non-empty `objectimageid` equals `objectID`; none if no row has it.
    const LevelStoriesData* FindByObjectID(std::string_view objectID) const;
};
