// Reads the analytics files of players' data folders and prints the level funnel:
//   analytics_report [--svg FILE] DATA_FOLDER...
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "AnalyticsReport.h"

int main(int argc, char** argv) {
    std::vector<std::filesystem::path> folders;
    std::string svg;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        // Steps over the file name so that it is not taken for a folder. A trailing --svg without
        // a name falls through to the next branch and ends in the usage message.
        if (argument == "--svg" && i + 1 < argc) {
            svg = argv[++i];
        } else if (argument.starts_with("-")) {
            // Dropping the folders gathered so far is what makes an unknown option reach the usage
            // exit below.
            folders.clear();
            break;
        } else {
            folders.emplace_back(argument);
        }
    }
    if (folders.empty()) {
        std::cerr << "usage: analytics_report [--svg FILE] DATA_FOLDER...\n";
        return 2;
    }
    const AnalyticsReport report = AnalyticsReport::Read(folders);
    std::cout << report.Text();
    if (!svg.empty()) {
        std::ofstream out(svg, std::ios::binary);
        out << report.Svg();
        if (!out) {
            std::cerr << "analytics_report: cannot write " << svg << "\n";
            return 1;
        }
        std::cout << "chart: " << svg << "\n";
    }
    // Without a single player the exit code is 1, even though the text has been printed.
    return report.players > 0 ? 0 : 1;
}
