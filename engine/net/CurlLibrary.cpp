/*
 * Loads libcurl at run time, starts it and hands out a table of its functions. The first call to
 * Get runs Load and keeps the outcome for the life of the process, so neither the load nor the
 * global start-up is repeated, even after a failure. Load returns a table only when every symbol
 * was found and global_init succeeded, so a caller needs to check just the one pointer.
 */
#include "engine/net/CurlLibrary.h"

#include <optional>

#include "engine/core/Log.h"
#include "engine/platform/SharedLibrary.h"

namespace engine {

namespace {

std::optional<CurlLibrary> Load() {
    void* library = SharedLibrary::Open("libcurl.so.4", "libcurl", "nothing is fetched from the network", "web");
    if (!library) return std::nullopt;
    CurlLibrary curl;
    const bool all = SharedLibrary::Resolve(library, "curl_global_init", curl.global_init) &&
                     SharedLibrary::Resolve(library, "curl_easy_init", curl.easy_init) &&
                     SharedLibrary::Resolve(library, "curl_easy_setopt", curl.easy_setopt) &&
                     SharedLibrary::Resolve(library, "curl_easy_getinfo", curl.easy_getinfo) &&
                     SharedLibrary::Resolve(library, "curl_easy_strerror", curl.easy_strerror) &&
                     SharedLibrary::Resolve(library, "curl_easy_cleanup", curl.easy_cleanup) &&
                     SharedLibrary::Resolve(library, "curl_slist_append", curl.slist_append) &&
                     SharedLibrary::Resolve(library, "curl_slist_free_all", curl.slist_free_all) &&
                     SharedLibrary::Resolve(library, "curl_multi_init", curl.multi_init) &&
                     SharedLibrary::Resolve(library, "curl_multi_add_handle", curl.multi_add_handle) &&
                     SharedLibrary::Resolve(library, "curl_multi_remove_handle", curl.multi_remove_handle) &&
                     SharedLibrary::Resolve(library, "curl_multi_perform", curl.multi_perform) &&
                     SharedLibrary::Resolve(library, "curl_multi_info_read", curl.multi_info_read) &&
                     SharedLibrary::Resolve(library, "curl_multi_poll", curl.multi_poll) &&
                     SharedLibrary::Resolve(library, "curl_multi_wakeup", curl.multi_wakeup) &&
                     SharedLibrary::Resolve(library, "curl_multi_cleanup", curl.multi_cleanup);
    // The order matters: global_init is called only when all symbols resolved, since its own
    // pointer may be null otherwise. Both failures share one log line and close the library.
    if (!all || curl.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        Log::Error("libcurl is too old or failed to start; nothing is fetched from the network", "web");
        SharedLibrary::Close(library);
        return std::nullopt;
    }
    return curl;  // kept loaded for the rest of the process
}

}  // namespace

// The static is initialised once even when threads call this together, which matters because
// global_init must not run twice side by side here.
const CurlLibrary* CurlLibrary::Get() {
    static const std::optional<CurlLibrary> loaded = Load();
    return loaded ? &*loaded : nullptr;
}

}  // namespace engine
