#pragma once
// What every user of libcurl in the platform needs: the library initialised
// once per process, and owners for its handles.

#include <curl/curl.h>

#include <memory>

namespace platform::net {

// Initialises libcurl on the first call; false when it could not be. Later
// calls give the first call's answer.
bool InitialiseCurl();

struct CurlEasyDeleter {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
struct CurlSlistDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

using CurlEasy = std::unique_ptr<CURL, CurlEasyDeleter>;
using CurlSlist = std::unique_ptr<curl_slist, CurlSlistDeleter>;

} // namespace platform::net
