#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace testing_support {

/// A tar archive (ustar) held in memory with these regular files, in order: small bundles for
/// tests, built where the test shows what they hold.
std::vector<std::uint8_t> TarArchive(const std::vector<std::pair<std::string, std::string>>& files);

}  // namespace testing_support
