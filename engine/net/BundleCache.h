#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/World.h"

namespace engine {

/// Downloaded content bundles kept in the data folder, one file per name and version, so the
/// next launch loads what it downloaded before without the network. Storing a new version keeps
/// the older ones: the saved game still names the old version until every part of the new one is
/// in, so the caller prunes them (`PruneExcept`) once it has recorded the new version.
class BundleCache final : public WorldService {
public:
    /// Under `<dataDir>/bundles/`.
    explicit BundleCache(World& world);
    explicit BundleCache(std::filesystem::path root);

    bool Has(std::string_view name, std::uint32_t version) const;
    /// Where that version lives (whether stored or not); empty for a name that is refused.
    std::filesystem::path Path(std::string_view name, std::uint32_t version) const;
    /// Writes the bundle whole (a crash leaves the old file or the new one, never half of one);
    /// other stored versions of that name stay. False, with a log line, on failure.
    bool Store(std::string_view name, std::uint32_t version, const std::vector<std::uint8_t>& bytes);
    /// Removes every stored version of that name but `version`, and what an interrupted write
    /// left behind. False, with a log line, when something could not be removed.
    bool PruneExcept(std::string_view name, std::uint32_t version);
    /// The stored bytes, or nothing when that version is not stored or cannot be read.
    std::optional<std::vector<std::uint8_t>> Load(std::string_view name, std::uint32_t version) const;

    /// Bundle names come from remote settings: letters, digits, '_', '-' and '.', not starting
    /// with '.', at most 100 characters, so no name can reach outside the cache folder.
    static bool IsValidName(std::string_view name);

private:
    std::filesystem::path CheckedFolder(std::string_view name) const;

    std::filesystem::path root_;
};

}  // namespace engine
