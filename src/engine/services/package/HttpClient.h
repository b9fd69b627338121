#pragma once
// The HTTP side of content updates, through libcurl (loaded with the first
// transfer, see NetLibrary). Every call here blocks
// and belongs on a background thread. Only http and https are spoken, also
// across redirects, and every transfer has a byte ceiling, so an address
// from a setting can neither reach local files nor stream without end.
#include <atomic>
#include <string>

typedef void CURL;

namespace engine {

struct CurlLibrary;

struct HttpText {
    bool ok = false;
    std::string body;
    std::string error;
};

class HttpClient {
  public:
    // The options every transfer shares: protocols, redirects, connect and
    // stall limits, no signals. `cancelled` stops the transfer when set.
    static void ApplyCommonOptions(const CurlLibrary& curl, CURL* easy,
                                   const std::atomic<bool>& cancelled);
    // A GET of at most `maxBytes` within `timeoutSeconds`; a status of 400
    // or above is a failure.
    static HttpText GetText(const std::string& url, long timeoutSeconds, size_t maxBytes,
                            const std::atomic<bool>& cancelled);
};

}  // namespace engine
