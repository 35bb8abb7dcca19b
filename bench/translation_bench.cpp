// Building the translation dictionary from 10,000 film rows and 10,000 text rows, beside
// inserting the same pairs into a plain hash map: the ratio is what the builder's checks cost.
#include <benchmark/benchmark.h>

#include <string>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/runtime/HeadlessRuntime.h"
#include "game/content/Films.h"
#include "game/content/Translation.h"
#include "game/localisation/VFTTranslation.h"

namespace {

constexpr int kRows = 10'000;

// Row 7 gives the pairs "film7" to "Película 7" and "TEXT_7" to "Texto 7". The prefixes differ and
// the number is unique per table, so all 20,000 keys are distinct and no insert meets a duplicate.
struct Tables {
    Films films;
    Translation texts;
    Tables() {
        for (int i = 0; i < kRows; ++i) {
            const std::string n = std::to_string(i);
            films.dataArray.push_back(FilmsData{.filmid = "film" + n, .en = "Film " + n, .es = "Película " + n});
            texts.dataArray.push_back(TranslationData{.key = "TEXT_" + n, .es = "Texto " + n, .en = "Text " + n});
        }
    }
};

// Built on the first call, which both benchmarks make before their timed loop, so making the rows
// is not measured. The static lasts until exit, which keeps the pointers given to the component
// valid.
const Tables& SharedTables() {
    static const Tables tables;
    return tables;
}

void BM_BuildDictionary(benchmark::State& state) {
    engine::HeadlessRuntime runtime;
    auto& component = runtime.GetWorld().Scenes().ActiveScene().CreateObject("t", false).AddComponent<VFTTranslation>();
    component.films = &SharedTables().films;
    component.translation = &SharedTables().texts;
    for (auto _ : state) {
        auto dictionary = component.InitActualLanguajeTranslationsData("Es");
        benchmark::DoNotOptimize(dictionary);
    }
}
BENCHMARK(BM_BuildDictionary)->Unit(benchmark::kMillisecond);

void BM_PlainHashMapInsert(benchmark::State& state) {
    const Tables& tables = SharedTables();
    for (auto _ : state) {
        std::unordered_map<std::string, std::string> map;
        // Room for both tables up front, so no rehash falls inside the inserts and the floor holds
        // only the map's own allocation, hashing and string copies.
        map.reserve(2 * kRows);
        for (const auto& film : tables.films.dataArray) map.emplace(film.Filmid(), film.Es());
        for (const auto& text : tables.texts.dataArray) map.emplace(text.Key(), text.Es());
        benchmark::DoNotOptimize(map);
    }
}
BENCHMARK(BM_PlainHashMapInsert)->Unit(benchmark::kMillisecond);

}  // namespace
