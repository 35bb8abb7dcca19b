/*
 * Turns the text of a play script into a list of typed commands, or into one message that tells
 * where parsing stopped. Load reads a file whole and hands it to Parse, which goes line by line:
 * Words finds blank lines and comments, ParseLine turns what is left into a ScriptCommand, and the
 * first error ends the parse, so a caller gets a complete script or none. ParseLine picks a branch
 * by the first word, and each branch checks its own arguments.
 */
#include "app/Script.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <fstream>
#include <optional>
#include <sstream>

namespace app {

namespace {

// Splits at whitespace, which takes the '\r' of a Windows line ending as well, so the last word
// compares clean even though files are read in binary.
std::vector<std::string> Words(std::string_view line) {
    std::istringstream stream{std::string(line)};
    std::vector<std::string> words;
    for (std::string word; stream >> word;) words.push_back(word);
    return words;
}

/// A number of a script line, read the same in every locale (a decimal point, never a comma).
std::optional<double> Number(const std::string& text) {
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole word has to be used up, so "5s" is refused, and so are "inf" and "nan", which
    // from_chars itself accepts.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

/// Screenshot names become file names in the screenshot folder: no separators, no dot files.
bool IsSafeFileName(const std::string& name) {
    if (name.empty() || name.front() == '.') return false;
    // The cast to unsigned char matters: isalnum is undefined for negative values, which bytes
    // above 127 become where char is signed.
    for (const char c : name) {
        const bool ok = std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '.';
        if (!ok) return false;
    }
    return true;
}

/// The rest of the line after the command word, trimmed: object names may hold spaces.
std::string Rest(std::string_view line, const std::string& command) {
    // `command` must be the first word of the line; its first occurrence is then the word itself,
    // even with blanks before it. "  tap Play Button" gives "Play Button", with inner spaces kept
    // as written.
    std::string_view rest = line.substr(line.find(command) + command.size());
    const auto first = rest.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    rest = rest.substr(first);
    return std::string(rest.substr(0, rest.find_last_not_of(" \t\r") + 1));
}

/// The command of one line, or the reason it does not parse.
std::variant<ScriptCommand, std::string> ParseLine(std::string_view line) {
    // Needs a line with at least one word, since front() is read unchecked; Parse skips blank
    // lines before calling.
    const auto words = Words(line);
    ScriptCommand command;
    const std::string& verb = words.front();
    const std::size_t arguments = words.size() - 1;
    if (verb == "tap") {
        if (arguments == 0) return "tap needs an object name or x and y";
        // Two words may be a point or a name: "tap 100 200" is a point, while "tap Play Button"
        // and "tap 3 Stars" fall through to an object's name because not both words are numbers.
        if (arguments == 2) {
            const auto x = Number(words[1]);
            const auto y = Number(words[2]);
            if (x && y) {
                command.kind = ScriptCommand::Kind::TapPoint;
                command.point = {static_cast<float>(*x), static_cast<float>(*y)};
                return command;
            }
        }
        command.kind = ScriptCommand::Kind::TapObject;
        command.name = Rest(line, verb);
        return command;
    }
    if (verb == "wait") {
        const auto seconds = arguments == 1 ? Number(words[1]) : std::nullopt;
        if (!seconds || *seconds < 0) return "wait needs one number of seconds, 0 or more";
        command.kind = ScriptCommand::Kind::Wait;
        command.seconds = *seconds;
        return command;
    }
    if (verb == "screenshot") {
        if (arguments != 1 || !IsSafeFileName(words[1]))
            return "screenshot needs one file name of letters, digits, '-', '_' and '.'";
        command.kind = ScriptCommand::Kind::Screenshot;
        command.name = words[1];
        return command;
    }
    if (verb == "key") {
        if (arguments != 1 || words[1] != "back") return "key knows only 'key back'";
        command.kind = ScriptCommand::Kind::Back;
        return command;
    }
    if (verb == "clock") {
        // 100 * 366 * 86,400 = 3,162,240,000 seconds, counting each year as a leap year. The limit
        // holds in both directions, as a negative value moves the clock back.
        constexpr double kHundredYears = 100.0 * 366 * 86'400;
        const auto seconds = arguments == 1 ? Number(words[1]) : std::nullopt;
        if (!seconds || !(std::abs(*seconds) <= kHundredYears))
            return "clock needs one number of seconds to move the clock by (within 100 years)";
        command.kind = ScriptCommand::Kind::Clock;
        command.seconds = *seconds;
        return command;
    }
    if (verb == "type") {
        if (arguments == 0) return "type needs the text to type";
        command.kind = ScriptCommand::Kind::Type;
        command.name = Rest(line, verb);
        return command;
    }
    if (verb == "quit") {
        if (arguments != 0) return "quit takes nothing after it";
        command.kind = ScriptCommand::Kind::Quit;
        return command;
    }
    return "unknown command '" + verb + "'";
}

}  // namespace

std::variant<Script, std::string> Script::Parse(std::string_view text, std::string_view source) {
    Script script;
    std::istringstream stream{std::string(text)};
    int number = 0;
    for (std::string line; std::getline(stream, line);) {
        // Counted before blank lines and comments are skipped, so the number in a message matches
        // the one an editor shows.
        ++number;
        const auto words = Words(line);
        // A '#' counts only at the start of the first word: "tap #1" still taps an object named
        // "#1".
        if (words.empty() || words.front().starts_with('#')) continue;
        auto parsed = ParseLine(line);
        if (auto* error = std::get_if<std::string>(&parsed))
            return std::string(source) + ":" + std::to_string(number) + ": " + *error;
        auto& command = std::get<ScriptCommand>(parsed);
        command.line = number;
        script.commands_.push_back(std::move(command));
    }
    return script;
}

std::variant<Script, std::string> Script::Load(const std::filesystem::path& file) {
    // Only opening the file is checked here; an empty file parses to an empty script, which is not
    // an error.
    std::ifstream in(file, std::ios::binary);
    if (!in) return "cannot read the script '" + file.string() + "'";
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), file.string());
}

bool Script::TakesScreenshots() const {
    for (const auto& command : commands_) {
        if (command.kind == ScriptCommand::Kind::Screenshot) return true;
    }
    return false;
}

}  // namespace app
