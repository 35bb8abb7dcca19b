#pragma once

#include <span>
#include <string_view>

#include "game/content/ContentTable.h"
#include "game/content/TranslationData.h"

/// The translation table: every on-screen text that is not a film title, by key.
class Translation : public ContentTable<Translation, TranslationData> {
public:
    static constexpr std::string_view TableName = "Translation";
    static std::span<const ContentColumn<TranslationData>> Columns();
};
