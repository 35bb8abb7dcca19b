#pragma once

#include <string>
#include <string_view>
#include <utility>

/// Declares a content row field `field` together with its property: `Property()` reads it and
/// `SetProperty(value)` writes it. The field keeps the authored column name so that a table's
/// header reads the same as the row type.
#define VF_CONTENT_FIELD(Type, field, Property)    \
    Type field{};                                  \
    const Type& Property() const { return field; } \
    void Set##Property(Type value) { field = std::move(value); }

/// The text of a row with `es` and `en` columns in the language whose ID is `languageId` ("Es" or
/// "En", the names of the properties); none for any other ID.
template <class Row>
const std::string* TextInLanguage(const Row& row, std::string_view languageId) {
    if (languageId == "Es") return &row.es;
    if (languageId == "En") return &row.en;
    return nullptr;
}
