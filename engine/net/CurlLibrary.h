#pragma once

#include <curl/curl.h>

namespace engine {

/// libcurl, loaded the first time a request is sent: a game that fetches nothing (remote settings
/// read from a file, no collector address) never maps it, nor the two dozen libraries it pulls in
/// (TLS, Kerberos, LDAP, SSH...), which are a good part of start-up and of resident memory.
struct CurlLibrary {
    /// The loaded library, initialised once; null (with one log line) when it cannot be loaded.
    static const CurlLibrary* Get();

    CURLcode (*global_init)(long flags) = nullptr;
    CURL* (*easy_init)() = nullptr;
    CURLcode (*easy_setopt)(CURL* easy, CURLoption option, ...) = nullptr;
    CURLcode (*easy_getinfo)(CURL* easy, CURLINFO info, ...) = nullptr;
    const char* (*easy_strerror)(CURLcode code) = nullptr;
    void (*easy_cleanup)(CURL* easy) = nullptr;
    curl_slist* (*slist_append)(curl_slist* list, const char* text) = nullptr;
    void (*slist_free_all)(curl_slist* list) = nullptr;
    CURLM* (*multi_init)() = nullptr;
    CURLMcode (*multi_add_handle)(CURLM* multi, CURL* easy) = nullptr;
    CURLMcode (*multi_remove_handle)(CURLM* multi, CURL* easy) = nullptr;
    CURLMcode (*multi_perform)(CURLM* multi, int* running) = nullptr;
    CURLMsg* (*multi_info_read)(CURLM* multi, int* left) = nullptr;
    CURLMcode (*multi_poll)(CURLM* multi, curl_waitfd* extra, unsigned int count, int timeoutMs, int* ready) = nullptr;
    CURLMcode (*multi_wakeup)(CURLM* multi) = nullptr;
    CURLMcode (*multi_cleanup)(CURLM* multi) = nullptr;
};

}  // namespace engine
