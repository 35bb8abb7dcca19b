#pragma once

#include <string_view>

namespace engine {

/// A system library opened when it is first needed rather than linked, so a run that never needs
/// it never maps it (nor what it pulls in) at start-up. Opened libraries stay loaded.
class SharedLibrary {
public:
    /// The library of that file name ("libcurl.so.4"), or null with one log line
    /// "<label> could not be loaded (<why>); <consequence>".
    static void* Open(const char* file, std::string_view label, std::string_view consequence,
                      std::string_view category);
    /// Points `function` at the symbol of that name; false when the library has none.
    template <class Function>
    static bool Resolve(void* library, const char* name, Function& function) {
        function = reinterpret_cast<Function>(Symbol(library, name));
        return function != nullptr;
    }
    static void Close(void* library);

private:
    static void* Symbol(void* library, const char* name);
};

}  // namespace engine
