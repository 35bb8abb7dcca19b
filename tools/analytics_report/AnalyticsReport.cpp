/*
 * Turns players' analytics logs into totals and prints them as a text table or an SVG bar chart.
 * Reading goes folder by folder: the lines become JSON records, oldest file first, and one pass
 * over them adds to the shared totals while tracking that player's highest started level and last
 * session. Those per-player values are added only after the pass, since they depend on all the
 * records. The text and chart functions then just read the finished totals.
 */
#include "AnalyticsReport.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/util/NumberText.h"

namespace {

using Json = nlohmann::json;

/// Seconds since year 1 of a record's "YYYY-MM-DD HH:MM:SS" time, or -1.
long long Seconds(const std::string& time) {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (std::sscanf(time.c_str(), "%d-%d-%d %d:%d:%d", &year, &month, &day, &hour, &minute, &second) != 6) return -1;
    // Days from civil date (proleptic Gregorian).
    const int y = year - (month <= 2);
    // Years here start in March, so January and February count to the year before and a leap day
    // falls at the year's end. An era is 400 such years, which always have 146097 days.
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yoe = y - era * 400;
    // Day of the March-based year, from 0: March 1 gives 0, January 1 gives 1532 / 5 = 306, and
    // February 29 gives 1685 / 5 + 28 = 365.
    const int doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    const long long days = static_cast<long long>(era) * 146097 + doe;
    return ((days * 24 + hour) * 60 + minute) * 60 + second;
}

// Finds the first entry in "params" with this name and a value. The result points into `record`,
// so it must not outlive it; null means there is no such entry.
const Json* Param(const Json& record, const std::string& name) {
    if (!record.contains("params") || !record["params"].is_array()) return nullptr;
    for (const Json& parameter : record["params"])
        if (parameter.value("name", "") == name && parameter.contains("value")) return &parameter["value"];
    return nullptr;
}

// A missing or non-numeric parameter counts as 0, so callers can add the result without checking.
int IntParam(const Json& record, const std::string& name) {
    const Json* value = Param(record, name);
    return value && value->is_number() ? value->get<int>() : 0;
}

double NumberParam(const Json& record, const std::string& name) {
    const Json* value = Param(record, name);
    if (!value) return 0;
    if (value->is_number()) return value->get<double>();
    // Some values may be logged as text, so a string is parsed too; one that is no number gives 0.
    return value->is_string() ? engine::ParseDouble(value->get<std::string>()).value_or(0) : 0;
}

/// One player's records, oldest first: the moved-aside file, then the current one.
std::vector<Json> ReadPlayer(const std::filesystem::path& folder, int& unreadable) {
    std::vector<Json> records;
    for (const char* name : {"platform.jsonl.1", "platform.jsonl"}) {
        // A file that does not exist simply yields no lines, so a player without a moved-aside
        // file needs no special case.
        std::ifstream in(folder / "analytics" / name);
        for (std::string line; std::getline(in, line);) {
            // The false turns off exceptions: a broken line, such as one cut off mid-write, comes
            // back as discarded and is counted instead of ending the report.
            Json record = Json::parse(line, nullptr, false);
            if (record.is_discarded() || !record.is_object() || !record.contains("event")) {
                ++unreadable;
                continue;
            }
            records.push_back(std::move(record));
        }
    }
    return records;
}

}  // namespace

AnalyticsReport AnalyticsReport::Read(const std::vector<std::filesystem::path>& dataFolders) {
    AnalyticsReport report;
    for (const auto& folder : dataFolders) {
        const auto records = ReadPlayer(folder, report.unreadableLines);
        // A folder without one readable record is not counted as a player, though its unreadable
        // lines still are.
        if (records.empty()) continue;
        ++report.players;
        int lastLevel = 0;
        double hoursAtStart = 0;
        long long startSeconds = -1, lastSeconds = -1;
        for (const Json& record : records) {
            const std::string event = record.value("event", "");
            const int level = IntParam(record, "levelIndex");
            const long long when = Seconds(record.value("time", ""));
            // Records without a valid time leave the previous one standing, so the session ends at
            // the last time that could be read.
            if (when >= 0) lastSeconds = when;
            if (event == "game_start") {
                // Each start replaces the one before, so only the last session is measured by its
                // times; earlier play comes from the hours this event carries.
                hoursAtStart = NumberParam(record, "GamePlayHours");
                startSeconds = when;
            } else if (event == "level_start") {
                lastLevel = std::max(lastLevel, level);
            } else if (event == "level_fail") {
                // Counts events, not players: one player failing a level three times adds 3.
                // Indexing also creates the level's row if it is new.
                ++report.levels[level].fails;
            } else if (event == "level_complete") {
                auto& stats = report.levels[level];
                stats.livesUsed += IntParam(record, "PULivesUsed");
                stats.starsUsed += IntParam(record, "PUStarUsed");
                stats.glassesUsed += IntParam(record, "PUGlassesUsed");
            } else if (event == "level_report" || event.ends_with("_level_report")) {
                // Reported in every mode: the endless modes prefix the event with their name.
                const Json* object = Param(record, "objectID");
                // Without an object ID there is nothing to file the report under, so the record is
                // skipped.
                if (!object || !object->is_string() || object->get<std::string>().empty()) continue;
                auto& flagged = report.reported[object->get<std::string>()];
                ++flagged.reports;
                // A later report with a film ID overwrites the earlier one, while reports and
                // reasons add up.
                if (const Json* film = Param(record, "filmID"); film && film->is_string()) flagged.film = *film;
                const Json* reason = Param(record, "reason");
                ++flagged.reasons[reason && reason->is_string() ? reason->get<std::string>() : "unknown"];
            } else if (event == "referralFirst" || event == "referralOther") {
                ++report.referrals[event];
                if (const Json* from = Param(record, "from"); from && from->is_string())
                    ++report.referrers[from->get<std::string>()];
            }
        }
        // The hours played before the last start, and that session up to its last record.
        report.playHours += hoursAtStart;
        if (startSeconds >= 0 && lastSeconds > startSeconds)
            report.playHours += static_cast<double>(lastSeconds - startSeconds) / 3600.0;
        // The highest started level counts as reaching all levels below it, even those without
        // events of their own. A player whose highest is 5 adds 1 to `reached` on levels 1 to 5
        // and 1 to `stopped` on level 5.
        for (int level = 1; level <= lastLevel; ++level) ++report.levels[level].reached;
        if (lastLevel > 0) ++report.levels[lastLevel].stopped;
    }
    return report;
}

std::vector<std::pair<std::string, AnalyticsReport::Reported>> AnalyticsReport::MostReported() const {
    std::vector<std::pair<std::string, Reported>> most(reported.begin(), reported.end());
    // The stable sort leaves objects with equal report counts in the order `reported` holds them,
    // so the output does not vary between runs on the same totals.
    std::stable_sort(most.begin(), most.end(),
                     [](const auto& a, const auto& b) { return a.second.reports > b.second.reports; });
    return most;
}

std::string AnalyticsReport::Text() const {
    std::ostringstream out;
    out << "players: " << players << "\n";
    // Rounds to two decimals: 1.23456 becomes 123.456, then 123, then 1.23.
    out << "play time: " << engine::DecimalText(std::round(playHours * 100) / 100) << " hours\n";
    out << "level  reached  stopped  fails  lives  stars  glasses\n";
    for (const auto& [level, stats] : levels) {
        char line[96];
        // The column widths match the words of the heading above, so both must change together.
        std::snprintf(line, sizeof line, "%5d  %7d  %7d  %5d  %5d  %5d  %7d\n", level, stats.reached, stats.stopped,
                      stats.fails, stats.livesUsed, stats.starsUsed, stats.glassesUsed);
        out << line;
    }
    out << "referrals:";
    if (referrals.empty()) out << " none";
    for (const auto& [event, count] : referrals) out << " " << event << " " << count;
    out << "\n";
    for (const auto& [from, count] : referrers) out << "  from " << from << ": " << count << "\n";
    out << "most reported levels:";
    const auto most = MostReported();
    if (most.empty()) out << " none";
    out << "\n";
    for (std::size_t i = 0; i < most.size() && i < MOST_REPORTED_SHOWN; ++i) {
        const auto& [object, level] = most[i];
        out << "  " << object;
        if (!level.film.empty()) out << " (" << level.film << ")";
        out << ": " << level.reports << (level.reports == 1 ? " report" : " reports") << " (";
        bool first = true;
        for (const auto& [reason, count] : level.reasons) {
            out << (first ? "" : ", ") << reason << " " << count;
            first = false;
        }
        out << ")\n";
    }
    if (unreadableLines > 0) out << "unreadable lines skipped: " << unreadableLines << "\n";
    return out.str();
}

std::string AnalyticsReport::Svg() const {
    constexpr int RowHeight = 18, Left = 70, Width = 600, Top = 40;
    // The largest `reached` sets the bar scale. It is at least 1, because levels can have rows
    // from fails alone with nobody counted as reaching them, and the widths below divide by it.
    const int most =
        std::max(1, levels.empty() ? 1 : std::max_element(levels.begin(), levels.end(), [](auto& a, auto& b) {
                                             return a.second.reached < b.second.reached;
                                         })->second.reached);
    // Three levels give 40 + 3 * 18 + 20 = 114.
    const int height = Top + RowHeight * static_cast<int>(levels.size()) + 20;
    std::ostringstream out;
    out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << Left + Width + 120 << "\" height=\"" << height
        << "\" font-family=\"sans-serif\" font-size=\"12\">\n";
    out << "<rect width=\"100%\" height=\"100%\" fill=\"#15121f\"/>\n";
    out << "<text x=\"10\" y=\"24\" fill=\"#f2efe9\" font-size=\"16\">Players per level (" << players
        << " players; red: failed there)</text>\n";
    int row = 0;
    for (const auto& [level, stats] : levels) {
        const int y = Top + row++ * RowHeight;
        // The level reached by most players fills the full 600: with `most` at 20, a level reached
        // by 5 gets 5 * 600 / 20 = 150.
        const int reached = stats.reached * Width / most;
        // Fails can exceed the players who reached the level, as repeats count, so they are capped
        // to keep the red bar within the yellow one. It is drawn later from the same left edge and
        // so lies on top.
        const int failed = std::min(stats.fails, stats.reached) * Width / most;
        out << "<text x=\"10\" y=\"" << y + 13 << "\" fill=\"#b9b3c7\">Level " << level << "</text>\n";
        out << "<rect x=\"" << Left << "\" y=\"" << y + 2 << "\" width=\"" << reached << "\" height=\"" << RowHeight - 4
            << "\" fill=\"#f5b942\"/>\n";
        if (failed > 0)
            out << "<rect x=\"" << Left << "\" y=\"" << y + 2 << "\" width=\"" << failed << "\" height=\""
                << RowHeight - 4 << "\" fill=\"#e0564f\"/>\n";
        // The count sits 6 to the right of its bar; the extra 120 in the image width leaves room
        // for it beside a full bar.
        out << "<text x=\"" << Left + reached + 6 << "\" y=\"" << y + 13 << "\" fill=\"#f2efe9\">" << stats.reached
            << "</text>\n";
    }
    out << "</svg>\n";
    return out.str();
}
