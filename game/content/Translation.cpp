/*
 * Builds the translation table's column list from its field macro.
 */
#include "game/content/Translation.h"

namespace {
VF_CONTENT_COLUMNS(TranslationData, VF_TRANSLATION_FIELDS);
}  // namespace

std::span<const ContentColumn<TranslationData>> Translation::Columns() { return ColumnList; }
