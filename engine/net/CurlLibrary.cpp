#include "engine/net/CurlLibrary.h"

#include <dlfcn.h>

#include <optional>
#include <string>

#include "engine/core/Log.h"

namespace engine {

namespace {

template <class Function>
bool Resolve(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

std::optional<CurlLibrary> Load() {
    void* library = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* why = dlerror();
        Log::Error(std::string("libcurl could not be loaded (") + (why ? why : "not found") +
                       "); nothing is fetched from the network",
                   "web");
        return std::nullopt;
    }
    CurlLibrary curl;
    const bool all = Resolve(library, "curl_global_init", curl.global_init) &&
                     Resolve(library, "curl_easy_init", curl.easy_init) &&
                     Resolve(library, "curl_easy_setopt", curl.easy_setopt) &&
                     Resolve(library, "curl_easy_getinfo", curl.easy_getinfo) &&
                     Resolve(library, "curl_easy_strerror", curl.easy_strerror) &&
                     Resolve(library, "curl_easy_cleanup", curl.easy_cleanup) &&
                     Resolve(library, "curl_slist_append", curl.slist_append) &&
                     Resolve(library, "curl_slist_free_all", curl.slist_free_all) &&
                     Resolve(library, "curl_multi_init", curl.multi_init) &&
                     Resolve(library, "curl_multi_add_handle", curl.multi_add_handle) &&
                     Resolve(library, "curl_multi_remove_handle", curl.multi_remove_handle) &&
                     Resolve(library, "curl_multi_perform", curl.multi_perform) &&
                     Resolve(library, "curl_multi_info_read", curl.multi_info_read) &&
                     Resolve(library, "curl_multi_poll", curl.multi_poll) &&
                     Resolve(library, "curl_multi_wakeup", curl.multi_wakeup) &&
                     Resolve(library, "curl_multi_cleanup", curl.multi_cleanup);
    if (!all || curl.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        Log::Error("libcurl is too old or failed to start; nothing is fetched from the network", "web");
        dlclose(library);
        return std::nullopt;
    }
    return curl;  // kept loaded for the rest of the process
}

}  // namespace

const CurlLibrary* CurlLibrary::Get() {
    static const std::optional<CurlLibrary> loaded = Load();
    return loaded ? &*loaded : nullptr;
}

}  // namespace engine
