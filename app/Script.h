#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/util/Vector2.h"

namespace app {

/// One line of a play script.
struct ScriptCommand {
    enum class Kind { TapObject, TapPoint, Wait, Screenshot, Back, Clock, Type, Quit };
    Kind kind = Kind::Quit;
    std::string name;       ///< the object to tap, the screenshot's file name without ".png", or the text to type
    engine::Vector2 point;  ///< logical pixels, for TapPoint
    double seconds = 0;     ///< for Wait, and how far Clock moves the game's clock (back when negative)
    int line = 0;           ///< where it was written, for messages
};

/// A play script: commands that the game runs as if a player did them. Blank lines and lines
/// starting with '#' are ignored.
class Script {
public:
    /// The commands of `text`, or a message naming the first line that does not parse.
    static std::variant<Script, std::string> Parse(std::string_view text, std::string_view source);
    static std::variant<Script, std::string> Load(const std::filesystem::path& file);

    const std::vector<ScriptCommand>& Commands() const { return commands_; }
    bool Empty() const { return commands_.empty(); }
    bool TakesScreenshots() const;

private:
    std::vector<ScriptCommand> commands_;
};

}  // namespace app
