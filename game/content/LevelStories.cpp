/*
 * Builds the story table's column list from its field macro and finds a story by picture ID or
 * clue key.
 */
#include "game/content/LevelStories.h"

namespace {
VF_CONTENT_COLUMNS(LevelStoriesData, VF_LEVEL_STORIES_FIELDS);
}  // namespace

std::span<const ContentColumn<LevelStoriesData>> LevelStories::Columns() { return ColumnList; }

const LevelStoriesData* LevelStories::FindByObjectID(std::string_view objectID) const {
    return FindLast(&LevelStoriesData::objectimageid, objectID);
}
