#include "engine/services/package/HttpClient.h"

#include <curl/curl.h>

#include <mutex>

namespace engine {

namespace {
// A transfer that delivers nothing for this long has stalled.
constexpr long kStallSeconds = 60;
constexpr long kConnectSeconds = 20;

int StopWhenCancelled(void* cancelled, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<const std::atomic<bool>*>(cancelled)->load() ? 1 : 0;
}

struct TextSink {
    std::string* body;
    size_t maxBytes;
    bool overflow = false;
};

size_t WriteText(char* data, size_t size, size_t count, void* user) {
    auto* sink = static_cast<TextSink*>(user);
    const size_t bytes = size * count;
    if (sink->body->size() + bytes > sink->maxBytes) {
        sink->overflow = true;
        return 0;  // stops the transfer
    }
    sink->body->append(data, bytes);
    return bytes;
}
}  // namespace

void HttpClient::GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

void HttpClient::ApplyCommonOptions(CURL* easy, const std::atomic<bool>& cancelled) {
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, kConnectSeconds);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, kStallSeconds);
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "Tarnel");
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, StopWhenCancelled);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &cancelled);
}

HttpText HttpClient::GetText(const std::string& url, long timeoutSeconds, size_t maxBytes,
                             const std::atomic<bool>& cancelled) {
    GlobalInit();
    HttpText result;
    CURL* easy = curl_easy_init();
    if (!easy) {
        result.error = "cannot start a transfer";
        return result;
    }
    TextSink sink{&result.body, maxBytes};
    char errorText[CURL_ERROR_SIZE] = {};
    ApplyCommonOptions(easy, cancelled);
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_TIMEOUT, timeoutSeconds);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, WriteText);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &sink);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorText);
    CURLcode code = curl_easy_perform(easy);
    curl_easy_cleanup(easy);
    result.ok = code == CURLE_OK;
    if (sink.overflow)
        result.error = url + ": more than " + std::to_string(maxBytes) + " bytes";
    else if (!result.ok)
        result.error = url + ": " + (*errorText ? errorText : curl_easy_strerror(code));
    return result;
}

}  // namespace engine
