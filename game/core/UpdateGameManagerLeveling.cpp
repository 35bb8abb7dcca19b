#include "game/core/UpdateGameManagerLeveling.h"

#include <memory>

#include "engine/core/Log.h"
#include "game/content/ContentBundleSource.h"
#include "game/core/VFTGameManager.h"

namespace {

/// The table named `assetName` in the bundles, or none. A text cut short or with a wrong header
/// would put a part of a table, or nothing, in place of a good one: it is refused.
template <class Holder>
std::shared_ptr<const Holder> BundleTable(const std::string& assetName) {
    ContentBundleSource* bundles = ContentBundleSource::Current();
    if (!bundles) return nullptr;
    const auto text = bundles->LoadText(assetName);
    if (!text) return nullptr;
    auto table = Holder::FromCompleteCsv(*text, "content bundle " + assetName);
    if (!table || table->dataArray.empty()) {
        engine::Log::Warning("The content bundle's " + assetName + " cannot be read; the " +
                                 std::string(Holder::TableName) + " table in play is kept",
                             "content");
        return nullptr;
    }
    return std::make_shared<const Holder>(std::move(*table));
}

/// "FilmsLevelsData (FilmLevels, 120 rows)"; empty for no table.
template <class Holder>
std::string TextForm(const std::shared_ptr<const Holder>& table, const std::string& assetName) {
    if (!table) return {};
    return assetName + " (" + std::string(Holder::TableName) + ", " + std::to_string(table->dataArray.size()) +
           " rows)";
}

}  // namespace

void UpdateGameManagerLeveling::UpdateGameManagerLevelingNow() {
    if (!gameManager) {
        engine::Log::Error("UpdateGameManagerLeveling on " + Name() +
                           " has no game manager; the tables stay as they are");
        return;
    }
    const auto levels = BundleTable<FilmLevels>(filmLevelsDataTemplateName);
    engine::Log::Info("filmsLevels " + TextForm(levels, filmLevelsDataTemplateName));
    if (levels) {
        gameManager->filmLevels = levels;
        engine::Log::Info("Objectimageid 0 " + levels->dataArray.front().Objectimageid());
    }
    const auto films = BundleTable<Films>(filmDataTemplateName);
    engine::Log::Info("films " + TextForm(films, filmDataTemplateName));
    if (films) gameManager->filmsData = films;
}
