/*
 * Runs each request on a thread of its own and hands the result to the coroutine that waits for
 * it. Run moves the request into a shared Pending and starts a worker; Perform drives curl and
 * fills the response; the worker then sets `done`, which the coroutine polls. The response belongs
 * to the worker until `done` is set and to the coroutine afterwards, so it needs no lock. `_lock`
 * guards the thread list, and the shared stop flag ends running transfers early.
 */
#include "player/CloudTransfer.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <mutex>
#include <stdexcept>

#include "engine/services/package/NetLibrary.h"

namespace tarnel {

namespace {

struct Upload {
    const std::string* body;
    // Bytes already handed to curl; it stays at or below the body's size, so the subtraction in
    // ReadBody cannot wrap.
    size_t offset = 0;
};

// A result of 0 tells curl that the body has ended: with 10 bytes and room for 4, the calls return
// 4, 4, 2 and then 0.
size_t ReadBody(char* buffer, size_t size, size_t count, void* user) {
    auto* upload = static_cast<Upload*>(user);
    size_t n = std::min(size * count, upload->body->size() - upload->offset);
    std::memcpy(buffer, upload->body->data() + upload->offset, n);
    upload->offset += n;
    return n;
}

size_t WriteBody(char* data, size_t size, size_t count, void* user) {
    static_cast<std::string*>(user)->append(data, size * count);
    return size * count;
}

size_t ReadHeader(char* data, size_t size, size_t count, void* user) {
    std::string line(data, size * count);
    // The colon belongs to the name, so a longer header name with the same start does not match.
    // The comparison is in lower case because HTTP header names ignore case.
    constexpr std::string_view name = "etag:";
    if (line.size() > name.size()) {
        std::string head = line.substr(0, name.size());
        std::transform(head.begin(), head.end(), head.begin(),
                       [](unsigned char c) { return std::tolower(c); });
        if (head == name) {
            std::string value = line.substr(name.size());
            value.erase(0, value.find_first_not_of(" \t"));
            // Drops the line end that curl passes along; quotes around the tag stay. For a blank
            // value the search gives npos, npos + 1 is 0, and the value becomes empty.
            value.erase(value.find_last_not_of(" \t\r\n") + 1);
            *static_cast<std::string*>(user) = value;
        }
    }
    return size * count;
}

// curl calls this during the transfer; a nonzero result makes easy_perform end with an error.
int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<const std::atomic<bool>*>(user)->load() ? 1 : 0;
}

}  // namespace

struct CloudTransfers::Pending {
    CloudRequest request;
    CloudResponse response;
    std::atomic<bool> done = false;
};

CloudTransfers::~CloudTransfers() {
    // Set before the joins, or each would wait for its transfer to end by itself. The workers do
    // not take _lock, so holding it while joining cannot deadlock.
    _stop->store(true);
    std::lock_guard guard(_lock);
    for (auto& [pending, thread] : _threads) thread.join();
}

void CloudTransfers::JoinFinished() {
    std::lock_guard guard(_lock);
    for (auto entry = _threads.begin(); entry != _threads.end();) {
        if (!entry->first->done.load()) {
            ++entry;
            continue;
        }
        entry->second.join();
        entry = _threads.erase(entry);
    }
}

engine::Task<CloudResponse> CloudTransfers::Run(CloudRequest request) {
    JoinFinished();
    auto pending = std::make_shared<Pending>();
    pending->request = std::move(request);
    // Copied to a local because the code after co_await may run when this object is gone.
    auto stop = _stop;
    {
        std::lock_guard guard(_lock);
        _threads.emplace_back(pending, std::thread([pending, stop] {
                                  Perform(pending->request, pending->response, *stop);
                                  pending->done.store(true);
                              }));
    }
    // A named awaiter: GCC 12 destroys a temporary's captures twice when the
    // temporary sits inside the co_await expression.
    engine::WaitUntil finished{[pending] { return pending->done.load(); }};
    co_await finished;
    // The owner may be gone by now; only the shared pieces are touched.
    if (stop->load()) throw std::runtime_error("The transfer was stopped");
    co_return std::move(pending->response);
}

void CloudTransfers::Perform(const CloudRequest& request, CloudResponse& response,
                             const std::atomic<bool>& stop) {
    const engine::CurlLibrary* lib = engine::CurlLibrary::Get(response.error);
    if (!lib) return;
    CURL* curl = lib->easy_init();
    if (!curl) {
        response.error = "curl_easy_init failed";
        return;
    }
    char errorBuffer[CURL_ERROR_SIZE] = {};
    Upload upload{&request.body};
    curl_slist* headers = nullptr;
    for (const std::string& header : request.headers)
        headers = lib->slist_append(headers, header.c_str());

    lib->easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    lib->easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https,file");
    lib->easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    lib->easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    lib->easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    // Keeps curl from using signals for its timeouts, which do not suit a process with several
    // threads.
    lib->easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    lib->easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, request.connectTimeoutSeconds);
    lib->easy_setopt(curl, CURLOPT_TIMEOUT, request.transferTimeoutSeconds);
    lib->easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
    lib->easy_setopt(curl, CURLOPT_FILETIME, 1L);
    // Progress calls are off by default; without this line OnProgress would not run and a stop
    // would go unnoticed.
    lib->easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    lib->easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
    lib->easy_setopt(curl, CURLOPT_XFERINFODATA, &stop);
    lib->easy_setopt(curl, CURLOPT_WRITEFUNCTION, WriteBody);
    lib->easy_setopt(curl, CURLOPT_WRITEDATA, &response.body);
    lib->easy_setopt(curl, CURLOPT_HEADERFUNCTION, ReadHeader);
    lib->easy_setopt(curl, CURLOPT_HEADERDATA, &response.etag);
    if (headers) lib->easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    if (!request.user.empty()) {
        lib->easy_setopt(curl, CURLOPT_HTTPAUTH, CURLAUTH_BASIC);
        lib->easy_setopt(curl, CURLOPT_USERNAME, request.user.c_str());
        lib->easy_setopt(curl, CURLOPT_PASSWORD, request.password.c_str());
    }
    switch (request.method) {
        case CloudRequest::Method::Get:
            break;
        case CloudRequest::Method::Head:
            lib->easy_setopt(curl, CURLOPT_NOBODY, 1L);
            break;
        case CloudRequest::Method::Put:
            lib->easy_setopt(curl, CURLOPT_UPLOAD, 1L);
            lib->easy_setopt(curl, CURLOPT_READFUNCTION, ReadBody);
            lib->easy_setopt(curl, CURLOPT_READDATA, &upload);
            lib->easy_setopt(curl, CURLOPT_INFILESIZE_LARGE,
                             static_cast<curl_off_t>(request.body.size()));
            break;
    }

    CURLcode code = lib->easy_perform(curl);
    // An HTTP status such as 404 also lands here, since curl counts any answered request as a
    // success; callers must look at `status`.
    if (code == CURLE_OK) {
        response.transferred = true;
        lib->easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.status);
        curl_off_t fileTime = -1;
        lib->easy_getinfo(curl, CURLINFO_FILETIME_T, &fileTime);
        response.fileTime = fileTime;
    } else if (code == CURLE_FILE_COULDNT_READ_FILE) {
        response.transferred = true;
        response.missing = true;
    } else {
        response.error = errorBuffer[0] ? errorBuffer : lib->easy_strerror(code);
    }
    // curl keeps a pointer to this list instead of a copy, so it is freed only after the transfer.
    lib->slist_free_all(headers);
    lib->easy_cleanup(curl);
}

std::string CloudTransfers::Redacted(const std::string& url) {
    size_t scheme = url.find("://");
    if (scheme == std::string::npos) return url;
    size_t hostStart = scheme + 3;
    size_t hostEnd = url.find_first_of("/?#", hostStart);
    size_t at = url.rfind('@', hostEnd == std::string::npos ? url.size() : hostEnd);
    if (at == std::string::npos || at < hostStart) return url;
    return url.substr(0, hostStart) + url.substr(at + 1);
}

}  // namespace tarnel
