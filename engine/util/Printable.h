#pragma once

#include <string>
#include <string_view>

namespace engine {

/// Outside text (an address, a name from remote settings) made safe for one log line: control
/// characters become '?', and very long text is cut with "...".
std::string Printable(std::string_view text);

}  // namespace engine
