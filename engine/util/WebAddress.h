#pragma once

#include <string_view>

namespace engine {

/// Whether `url` is an http or https address (the scheme in any case) with something after
/// "://" and no space or control character: the only addresses the game fetches or opens, so no
/// local file, other protocol or text that could split a log line ever gets through.
bool IsWebAddress(std::string_view url);

}  // namespace engine
