/*
 * Thin wrappers over dlopen, dlsym and dlclose: the handle that Open returns is what Symbol and
 * Close take, and only Open logs a failure.
 */
#include "engine/platform/SharedLibrary.h"

#include <dlfcn.h>

#include <string>

#include "engine/core/Log.h"

namespace engine {

void* SharedLibrary::Open(const char* file, std::string_view label, std::string_view consequence,
                          std::string_view category) {
    void* library = dlopen(file, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        // Reading dlerror also clears it, so the message is fetched once and kept.
        const char* why = dlerror();
        Log::Error(std::string(label) + " could not be loaded (" + (why ? why : "not found") + "); " +
                       std::string(consequence),
                   category);
    }
    return library;
}

void* SharedLibrary::Symbol(void* library, const char* name) { return dlsym(library, name); }

void SharedLibrary::Close(void* library) { dlclose(library); }

}  // namespace engine
