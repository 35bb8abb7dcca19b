#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

/// What the players of some data folders did, read from the analytics files the game writes
/// there ("analytics/platform.jsonl" and its moved-aside ".1"). Only the normal mode's levels make
/// the funnel; each data folder is one player.
struct AnalyticsReport {
    struct Level {
        int reached = 0;  ///< players who started this level or a later one
        int stopped = 0;  ///< players for whom it is the last level started
        int fails = 0;    ///< levels lost here
        int livesUsed = 0;
        int starsUsed = 0;
        int glassesUsed = 0;
    };

    /// A level players reported from its story card, in any mode.
    struct Reported {
        std::string film;
        int reports = 0;
        std::map<std::string, int> reasons;  ///< reason → count
    };
    /// How many levels the text lists, the most reported first.
    static constexpr std::size_t MOST_REPORTED_SHOWN = 10;

    int players = 0;
    std::map<int, Level> levels;
    double playHours = 0;
    std::map<std::string, int> referrals;  ///< "referralFirst" / "referralOther" → count
    std::map<std::string, int> referrers;  ///< the "from" of referral links → count
    std::map<std::string, Reported> reported;  ///< by the level's picture or clue
    int unreadableLines = 0;

    static AnalyticsReport Read(const std::vector<std::filesystem::path>& dataFolders);
    /// The reported levels, the most reported first (ties by picture).
    std::vector<std::pair<std::string, Reported>> MostReported() const;
    /// The report as lines of text.
    std::string Text() const;
    /// The funnel as an SVG bar chart: players per level, with the part that failed there.
    std::string Svg() const;
};
