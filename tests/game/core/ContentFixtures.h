/*
 * Builds small game tables from short rows and serves pretend pictures to tests. Level and Film
 * pack their arguments into named cells; Table lays such rows out as CSV text in the holder's own
 * column order and has the holder parse it. Tests therefore get tables that went through the
 * holder's parser, with no data file on disk.
 */
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/graphics/Texture.h"
#include "game/content/ContentBundleSource.h"

namespace core_testing {

using Cells = std::map<std::string, std::string>;

/// A table read from CSV built from rows of named cells (missing cells are empty).
template <class Holder>
std::shared_ptr<const Holder> Table(const std::vector<Cells>& rows) {
    const auto columns = Holder::Columns();
    std::string csv;
    for (std::size_t i = 0; i < columns.size(); ++i) csv += (i ? "," : "") + std::string(columns[i].name);
    csv += "\n";
    for (const auto& row : rows) {
        for (const auto& [name, value] : row) {
            // A misspelled column name fails the test here. Without this check the cell would just
            // vanish, since the loop below writes only the names that Columns lists.
            const bool known =
                std::any_of(columns.begin(), columns.end(), [&](const auto& c) { return c.name == name; });
            EXPECT_TRUE(known) << "no column " << name;
        }
        for (std::size_t i = 0; i < columns.size(); ++i) {
            const auto cell = row.find(std::string(columns[i].name));
            // Cell text goes in as it is, unquoted, so a value must hold no comma or line break.
            csv += (i ? "," : "") + (cell == row.end() ? std::string() : cell->second);
        }
        csv += "\n";
    }
    return std::make_shared<const Holder>(Holder::FromCsv(csv, "test table"));
}

inline Cells Level(const std::string& filmid, const std::string& objectimageid, const std::string& film2 = "",
                   const std::string& film3 = "", const std::string& film4 = "") {
    return {{"filmid", filmid}, {"objectimageid", objectimageid}, {"film2", film2}, {"film3", film3}, {"film4", film4}};
}

inline Cells Film(const std::string& filmid, const std::string& childmode = "") {
    return {{"filmid", filmid}, {"childmode", childmode}};
}

/// Downloaded pictures, by name: what the random rows probe.
class FakePictures : public ContentBundleSource {
public:
    // A listed name gives a new 1×1 texture on each call.
    std::shared_ptr<engine::Texture> LoadTexture(const std::string& assetName) override {
        return names.contains(assetName) ? std::make_shared<engine::Texture>(1, 1) : nullptr;
    }
    std::optional<std::string> LoadText(const std::string&) override { return std::nullopt; }
    std::set<std::string> names;
};

}  // namespace core_testing
