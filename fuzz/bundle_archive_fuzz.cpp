// Content bundles are downloads: any bytes must be refused or read within the caps, and whatever
// is read must be a name that stays inside the bundle's folder with the bytes it was read with.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "engine/core/Log.h"
#include "engine/net/BundleArchive.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (engine::Log::SetEcho(false), true);  // a refusal logs one line per input
    (void)quiet;

    // Small caps, so an input that unpacks to a lot reaches them in a few milliseconds.
    engine::BundleArchiveLimits limits;
    limits.maxEntries = 64;
    limits.maxEntryBytes = 256 * 1024;
    limits.maxTotalBytes = 1024 * 1024;
    const auto bundle = engine::BundleArchive::Read(std::span(data, size), limits, "fuzz input");
    if (!bundle) return 0;

    if (bundle->Names().size() > limits.maxEntries) __builtin_trap();
    std::uint64_t total = 0;
    for (const auto& name : bundle->Names()) {
        std::string why;
        const auto checked = engine::BundleArchive::CheckedName(name, why);
        if (!checked || *checked != name || name.empty()) __builtin_trap();
        const auto* bytes = bundle->Find(name);
        if (!bytes || !bundle->Contains(name) || bytes->size() > limits.maxEntryBytes) __builtin_trap();
        total += bytes->size();
    }
    if (total > limits.maxTotalBytes) __builtin_trap();
    return 0;
}
