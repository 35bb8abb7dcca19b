// Checks the shipped content:
//   content_check <assets folder> [<picture manifest> [<answer groups>]]
//                 [--packaged <assets folder>] [--pictures <folder>]... [--manifest <file>]... [--groups <file>]...
// For a composed level bundle, which holds only the tables it adds to and its new pictures,
// --packaged names the packaged assets folder whose tables and pictures go with it; the other
// options add picture folders, manifests and answer groups. Prints one line per problem and exits with status 1 when there is any.
#include <iostream>
#include <string_view>

#include "ContentChecker.h"
#include "engine/core/Log.h"

int main(int argc, char** argv) {
    ContentChecker::Options options;
    std::vector<std::filesystem::path> positional;
    bool usable = true;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--packaged" && hasValue) {
            options.packagedAssets = argv[++i];
        } else if (arg == "--pictures" && hasValue) {
            options.morePictures.emplace_back(argv[++i]);
        } else if (arg == "--manifest" && hasValue) {
            options.moreManifests.emplace_back(argv[++i]);
        } else if (arg == "--groups" && hasValue) {
            options.moreAnswerGroups.emplace_back(argv[++i]);
        } else if (arg.starts_with("--")) {
            usable = false;
        } else {
            positional.emplace_back(argv[i]);
        }
    }
    if (!usable || positional.empty() || positional.size() > 3) {
        std::cerr << "usage: content_check <assets folder> [<picture manifest> [<answer groups>]] "
                     "[--packaged <assets folder>] [--pictures <folder>]... [--manifest <file>]... "
                     "[--groups <file>]...\n";
        return 2;
    }
    options.assetsDir = positional[0];
    if (positional.size() >= 2) options.manifest = positional[1];
    if (positional.size() == 3) options.answerGroups = positional[2];
    engine::Log::SetEcho(false);  // the checker prints each problem itself, once
    const auto problems = ContentChecker::Check(options);
    for (const auto& problem : problems) std::cout << problem << "\n";
    if (problems.empty()) std::cout << "content_check: the content in " << positional[0].string() << " is sound\n";
    return problems.empty() ? 0 : 1;
}
