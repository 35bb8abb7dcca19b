// Outside text that names a place (web addresses, bundle names, locale names) must never pass
// the checks in a form that could reach somewhere else.
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/net/BundleCache.h"
#include "engine/platform/Platform.h"
#include "engine/util/Printable.h"

namespace {

// Aborts in every build, whereas assert would vanish once NDEBUG is defined and let a broken rule
// go unnoticed.
void Require(bool condition) {
    if (!condition) std::abort();
}

// Reading bytes as unsigned keeps those from 0x80 up out of the control range; as signed chars
// they would compare below the space.
bool HasControlOrSpace(const std::string& text) {
    for (unsigned char c : text) {
        if (c <= ' ' || c == 0x7f) return true;
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);

    if (engine::Platform::IsOpenableURL(text)) {
        std::string lower;
        for (char c : text.substr(0, 8)) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        Require(lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0);
        Require(!HasControlOrSpace(text));
    }

    if (engine::BundleCache::IsValidName(text)) {
        const std::filesystem::path root = "/cache/bundles";
        const auto joined = (root / text).lexically_normal();
        // "a/b" fails on the parent, ".." normalises to "/cache", and an absolute path would
        // replace the root altogether.
        Require(joined.parent_path() == root && joined.filename() == text);
    }

    // Either no language at all or exactly two lowercase letters is accepted.
    const std::string language = engine::Platform::LanguageOfLocale(text);
    Require(language.empty() || (language.size() == 2 && std::islower(static_cast<unsigned char>(language[0])) &&
                                 std::islower(static_cast<unsigned char>(language[1]))));

    for (unsigned char c : engine::Printable(text)) Require(c >= ' ' && c != 0x7f);
    return 0;
}
