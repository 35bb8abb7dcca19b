#include "game/content/Translation.h"

#include <array>

namespace {
using Row = TranslationData;
const std::array<ContentColumn<Row>, 3> ColumnList{{
    {"key", &Row::key},
    {"es", &Row::es},
    {"en", &Row::en},
}};
}  // namespace

std::span<const ContentColumn<TranslationData>> Translation::Columns() { return ColumnList; }
