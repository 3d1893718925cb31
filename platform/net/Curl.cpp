#include "platform/net/Curl.h"

namespace platform::net {

bool InitialiseCurl() {
    // A function-local static is initialised once, thread-safely.
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    return initialised;
}

} // namespace platform::net
