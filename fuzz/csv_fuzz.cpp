// Any bytes through the CSV reader and through the film table's loader: neither may crash, read
// outside the text or hold more than the text's worth of cells.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/data/CsvReader.h"
#include "game/content/Films.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (engine::Log::SetEcho(false), true);
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    engine::CsvReader reader(text);
    engine::CsvRecord record;
    std::size_t lastLine = 0;
    std::size_t bytes = 0;
    while (reader.Next(record)) {
        if (record.fields.empty() || record.line <= lastLine) std::abort();
        lastLine = record.line;
        for (const auto& field : record.fields) bytes += field.size();
        if (bytes > size) std::abort();
    }
    if (reader.Next(record)) std::abort();

    const Films films = Films::FromCsv(text, "Films.csv");
    for (const auto& film : films.dataArray) {
        if (!film.childmode.empty() && film.childmode != "Child" && film.childmode != "Adult" &&
            film.childmode != "All")
            std::abort();
        (void)films.FindFilmByFilmLevelsData(FilmLevelsData{film.filmid});
    }
    return 0;
}
