#pragma once

#include <cstddef>
#include <string_view>
#include <utility>

#include "game/content/ContentText.h"

/// Declares a content row field `field` together with its property: `Property()` reads it and
/// `SetProperty(value)` writes it. The field keeps the authored column name so that a table's
/// header reads the same as the row type.
///
/// A row names its fields once, in a field list: a macro taking a macro `X` and calling
/// `X(Type, field, Property)` for each field in column order (`X(Type, field, Property, allowed)`
/// for a text column that accepts only the values in `allowed`). The row declares its members
/// with `FIELDS(VF_CONTENT_FIELD)` and its table builds the column list from the same list
/// (`VF_CONTENT_COLUMNS`), so a field and its column cannot be added one without the other.
#define VF_CONTENT_FIELD(Type, field, Property, ...) \
    Type field{};                                    \
    const Type& Property() const { return field; }   \
    void Set##Property(Type value) { field = std::move(value); }

/// Declares `ReadFrom(cells)`, which builds a `RowType` from the cells of one table row in the
/// order of its field list `FIELDS`: `cells.Next<Type>(allowed)` gives each field's value in turn.
/// The table loader builds each row whole this way, every field from its cell.
#define VF_CONTENT_READER(RowType, FIELDS)       \
    template <class Cells>                       \
    static RowType ReadFrom(Cells& cells) {      \
        return RowType{FIELDS(VF_CONTENT_CELL)}; \
    }

/// One field of `VF_CONTENT_READER`.
#define VF_CONTENT_CELL(Type, field, Property, ...) cells.template Next<Type>(__VA_ARGS__),

namespace content_detail {

/// Stands in for any field in an unevaluated brace initialisation, to count a row's fields.
struct AnyField {
    template <class T>
    operator T() const;  // NOLINT(google-explicit-constructor): converts to whatever the field is
};

template <class Row, std::size_t... I>
constexpr bool BraceInitialisableWith(std::index_sequence<I...>) {
    return requires { Row{(void(I), AnyField{})...}; };
}

}  // namespace content_detail

/// The number of data members of the row aggregate `Row` (fields with their defaults included).
template <class Row, std::size_t N = 0>
constexpr std::size_t ContentFieldCount() {
    if constexpr (content_detail::BraceInitialisableWith<Row>(std::make_index_sequence<N + 1>{})) {
        return ContentFieldCount<Row, N + 1>();
    } else {
        return N;
    }
}

/// The text of a row with `es` and `en` columns in the language whose ID is `languageId` ("Es" or
/// "En", the names of the properties); none for any other ID.
template <class Row>
const ContentText* TextInLanguage(const Row& row, std::string_view languageId) {
    if (languageId == "Es") return &row.es;
    if (languageId == "En") return &row.en;
    return nullptr;
}
