/*
 * Replaces the game manager's tables with those found in the content bundles, table by table.
 * Throughout, a null pointer means that the bundles gave nothing usable and the table in play
 * stays. Films and film levels are first judged as a pair, and installed only once what would be
 * in play afterwards has passed; challenge levels and stories need only be readable and have rows.
 * The translation comes last, because it receives the films table that survived this check.
 */
#include "game/core/UpdateGameManagerLeveling.h"

#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

#include "engine/core/Log.h"
#include "game/content/ContentBundleSource.h"
#include "game/content/PlayableContent.h"
#include "game/content/Translation.h"
#include "game/core/VFTGameManager.h"
#include "game/localisation/VFTTranslation.h"

namespace {

/// The table named `assetName` in the bundles, or none. A text cut short or with a wrong header
/// would put a part of a table, or nothing, in place of a good one: it is refused.
template <class Holder>
std::shared_ptr<const Holder> BundleTable(const std::string& assetName) {
    ContentBundleSource* bundles = ContentBundleSource::Current();
    if (!bundles) return nullptr;
    const auto text = bundles->LoadText(assetName);
    // A name the bundles do not hold is passed over without a warning here; only a text that is
    // found but is unreadable or has no rows gets one.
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
    auto levels = BundleTable<FilmLevels>(filmLevelsDataTemplateName);
    auto films = BundleTable<Films>(filmDataTemplateName);
    // The pair in play afterwards must still be playable: a bundle table that would leave nothing
    // to play is refused, and the table in play (the shipped one at first) stays.
    const auto pairProblem = [&] {
        // Judges the state after installing: a bundle table where there is one, else the table in
        // play. It captures both pointers by reference, so each call sees what has been refused or
        // set aside since the last.
        const Films* filmsAfter = films ? films.get() : gameManager->filmsData.get();
        const FilmLevels* levelsAfter = levels ? levels.get() : gameManager->filmLevels.get();
        // With one side missing there is no pair to judge, so this counts as no problem.
        if (!filmsAfter || !levelsAfter) return std::optional<std::string>();
        return PlayableContent::TablesProblem(*filmsAfter, *levelsAfter);
    };
    // Takes the table by reference: nulling it makes the next pairProblem call use the table in
    // play instead.
    const auto refuse = [](auto& table, const std::string& assetName, const std::string& problem) {
        using Holder = typename std::remove_reference_t<decltype(table)>::element_type;
        engine::Log::Warning("The content bundle's " + assetName + " cannot be played (" + problem + "); the " +
                                 std::string(Holder::TableName) + " table in play is kept",
                             "content");
        table = nullptr;
    };
    if (levels || films) {
        if (const auto problem = pairProblem()) {
            // Keep whichever bundle table still plays with the other table in play.
            auto keptFilms = std::exchange(films, nullptr);
            // With the bundle's films set aside, this tries its levels against the films in play.
            // If they fail, the levels are dropped first and the films are then tried against the
            // levels in play. If both bundle tables would play alone but not together, the levels
            // win and the films are refused.
            if (const auto levelsProblem = pairProblem(); levels && levelsProblem) {
                refuse(levels, filmLevelsDataTemplateName, *levelsProblem);
                films = std::move(keptFilms);
                if (const auto filmsProblem = pairProblem(); films && filmsProblem)
                    refuse(films, filmDataTemplateName, *filmsProblem);
            } else if (keptFilms) {
                // Put back only so that refuse can log and clear it; the problem given is that of
                // the first check.
                films = std::move(keptFilms);
                refuse(films, filmDataTemplateName, *problem);
            }
        }
    }
    engine::Log::Info("filmsLevels " + TextForm(levels, filmLevelsDataTemplateName));
    if (levels) {
        gameManager->filmLevels = levels;
        // front() has a row to give, since BundleTable turns an empty table into null.
        engine::Log::Info("Objectimageid 0 " + levels->dataArray.front().Objectimageid());
    }
    engine::Log::Info("films " + TextForm(films, filmDataTemplateName));
    if (films) gameManager->filmsData = films;
    auto challengeLevels = BundleTable<FilmChallengeLevels>(filmChallengeLevelsDataTemplateName);
    if (challengeLevels) gameManager->filmChallengeLevels = challengeLevels;
    // Comes after the three assignments, and is skipped when none of these tables was replaced.
    if (levels || films || challengeLevels) gameManager->ForgetCountedTables();
    if (auto stories = BundleTable<LevelStories>(levelStoriesTemplateName)) {
        // Logged before the move below, which leaves the local pointer empty.
        engine::Log::Info("levelStories " + TextForm(stories, levelStoriesTemplateName));
        gameManager->levelStories = std::move(stories);
    }
    if ((levels || films) && gameManager->filmsData && gameManager->filmLevels)
        PlayableContent::Report(*gameManager->filmsData, *gameManager->filmLevels, "content bundle FilmLevels");
    if (translation) {
        auto texts = BundleTable<Translation>(translationDataTemplateName);
        translation->UseTables(films, std::move(texts));
    }
}
