// Builds the level bundle the game downloads:
//   bundle_pack --tables <shipped tables> --bundle <bundle folder> --pictures <drawn pictures>
//               --out <folder> [--shipped-manifest <manifest>] [--remote-template <remote.json>] [--version N] [--parts N]
//               [--base-url URL]
// Writes <out>/levels-<version>-<part>.tar, <out>/remote.json and the composed tables in
// <out>/content/tables/. One line on stderr and exit status 1 on any problem.
#include <charconv>
#include <iostream>
#include <map>
#include <string>

#include "BundlePacker.h"
#include "engine/core/Log.h"

namespace {

template <class Number>
bool ParseNumber(const std::string& text, Number& out) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc{} && end == text.data() + text.size() && !text.empty();
}

int Usage() {
    std::cerr << "usage: bundle_pack --tables DIR --bundle DIR --pictures DIR --out DIR [--shipped-manifest FILE]"
                 " [--remote-template FILE]"
                 " [--version N] [--parts N] [--base-url URL]\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::map<std::string, std::string> values;
    for (int i = 1; i < argc; i += 2) {
        const std::string option = argv[i];
        if (!option.starts_with("--") || i + 1 >= argc) return Usage();
        values[option.substr(2)] = argv[i + 1];
    }
    BundlePacker::Options options;
    for (const auto& [option, value] : values) {
        if (option == "tables") {
            options.shippedTables = value;
        } else if (option == "bundle") {
            options.bundle = value;
        } else if (option == "pictures") {
            options.pictures = value;
        } else if (option == "out") {
            options.out = value;
        } else if (option == "shipped-manifest") {
            options.shippedManifest = value;
        } else if (option == "remote-template") {
            options.remoteTemplate = value;
        } else if (option == "base-url") {
            options.baseUrl = value;
        } else if (option == "version") {
            if (!ParseNumber(value, options.version)) return Usage();
        } else if (option == "parts") {
            if (!ParseNumber(value, options.parts)) return Usage();
        } else {
            return Usage();
        }
    }
    if (options.shippedTables.empty() || options.bundle.empty() || options.pictures.empty() || options.out.empty()) {
        return Usage();
    }
    engine::Log::SetEcho(false);  // the content loader's lines come back as the one error below
    std::string error;
    if (!BundlePacker::Run(options, error)) {
        std::cerr << "bundle_pack: " << error << "\n";
        return 1;
    }
    std::cout << "bundle_pack: version " << options.version << " in " << options.parts << " parts in "
              << options.out.string() << "\n";
    return 0;
}
