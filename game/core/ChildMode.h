#pragma once

#include <string_view>

/// The audience of a film. Film rows hold it as text, so only the names matter: a film may be
/// shown in the child mode when its text is present and is not the name of `Adult`.
enum class ChildMode : int {
    Child = 0,
    Adult = 1,
    All = 2,
};

/// The name a film row writes ("Adult").
constexpr std::string_view ChildModeName(ChildMode mode) {
    switch (mode) {
        case ChildMode::Child:
            return "Child";
        case ChildMode::Adult:
            return "Adult";
        case ChildMode::All:
            return "All";
    }
    return "Unknown";
}
