/*
 * Fetches a text over HTTP into memory, blocking until the transfer ends. GetText prepares a curl
 * handle, and curl calls back into WriteText for data and StopWhenCancelled for progress. Both get
 * pointers to objects that must live until easy_perform returns.
 */
#include "engine/services/package/HttpClient.h"

#include "engine/services/package/NetLibrary.h"

namespace engine {

namespace {
// A transfer that delivers nothing for this long has stalled.
constexpr long kStallSeconds = 60;
constexpr long kConnectSeconds = 20;

// Any nonzero result makes curl abort the transfer.
int StopWhenCancelled(void* cancelled, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<const std::atomic<bool>*>(cancelled)->load() ? 1 : 0;
}

struct TextSink {
    std::string* body;
    size_t maxBytes;
    bool overflow = false;
};

// Returning fewer bytes than were offered makes curl fail. With a limit of 64 and 60 bytes held, 4
// more fit, but 5 give 65 and set `overflow`; none of that chunk is kept.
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

void HttpClient::ApplyCommonOptions(const CurlLibrary& curl, CURL* easy,
                                    const std::atomic<bool>& cancelled) {
    curl.easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl.easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl.easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl.easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    // Keeps curl from using signals for timeouts, which is unsuitable when transfers run on other
    // threads.
    curl.easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // Turns statuses of 400 and above into failures, so an error page is not taken for the answer.
    curl.easy_setopt(easy, CURLOPT_FAILONERROR, 1L);
    curl.easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, kConnectSeconds);
    curl.easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl.easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, kStallSeconds);
    curl.easy_setopt(easy, CURLOPT_USERAGENT, "Tarnel");
    // Curl calls the progress function only with this set to 0; cancelling depends on it.
    curl.easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl.easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, StopWhenCancelled);
    curl.easy_setopt(easy, CURLOPT_XFERINFODATA, &cancelled);
}

HttpText HttpClient::GetText(const std::string& url, long timeoutSeconds, size_t maxBytes,
                             const std::atomic<bool>& cancelled) {
    HttpText result;
    const CurlLibrary* curl = CurlLibrary::Get(result.error);
    if (!curl) return result;
    CURL* easy = curl->easy_init();
    if (!easy) {
        result.error = "cannot start a transfer";
        return result;
    }
    TextSink sink{&result.body, maxBytes};
    char errorText[CURL_ERROR_SIZE] = {};
    ApplyCommonOptions(*curl, easy, cancelled);
    curl->easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl->easy_setopt(easy, CURLOPT_TIMEOUT, timeoutSeconds);
    curl->easy_setopt(easy, CURLOPT_WRITEFUNCTION, WriteText);
    curl->easy_setopt(easy, CURLOPT_WRITEDATA, &sink);
    curl->easy_setopt(easy, CURLOPT_ERRORBUFFER, errorText);
    CURLcode code = curl->easy_perform(easy);
    curl->easy_cleanup(easy);
    result.ok = code == CURLE_OK;
    // Tested first because curl itself would report just a write error. The body may hold partial
    // text after a failure, so callers must check `ok`.
    if (sink.overflow)
        result.error = url + ": more than " + std::to_string(maxBytes) + " bytes";
    else if (!result.ok)
        result.error = url + ": " + (*errorText ? errorText : curl->easy_strerror(code));
    return result;
}

}  // namespace engine
