// Checks the shipped content: content_check <assets folder> [<picture manifest> [<answer groups>]]
// Prints one line per problem and exits with status 1 when there is any.
#include <iostream>

#include "ContentChecker.h"
#include "engine/core/Log.h"

int main(int argc, char** argv) {
    if (argc < 2 || argc > 4) {
        std::cerr << "usage: content_check <assets folder> [<picture manifest> [<answer groups>]]\n";
        return 2;
    }
    engine::Log::SetEcho(false);  // the checker prints each problem itself, once
    const auto problems = ContentChecker::Check({argv[1], argc >= 3 ? argv[2] : "", argc == 4 ? argv[3] : ""});
    for (const auto& problem : problems) std::cout << problem << "\n";
    if (problems.empty()) std::cout << "content_check: the content in " << argv[1] << " is sound\n";
    return problems.empty() ? 0 : 1;
}
