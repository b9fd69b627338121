#pragma once
// One HTTP(S) or file:// request made with libcurl on a worker thread; the
// task resumes on the main thread once the transfer has ended. Connecting
// may take 10 s and the whole transfer 60 s. Only http, https and file are
// spoken, redirects are not followed (they could carry the credentials
// elsewhere) and TLS certificates are verified.
#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Task.h"

namespace tarnel {

struct CloudRequest {
    enum class Method { Get, Head, Put };
    Method method = Method::Get;
    std::string url;
    std::string user;
    std::string password;
    std::vector<std::string> headers;
    std::string body;  // sent by Put
    long connectTimeoutSeconds = 10;
    long transferTimeoutSeconds = 60;
};

struct CloudResponse {
    bool transferred = false;  // false: no answer (see error)
    bool missing = false;      // file://: there is no file
    long status = 0;           // HTTP status; 0 for file://
    std::string body;
    std::string etag;
    long long fileTime = -1;  // Unix seconds of Last-Modified, or -1
    std::string error;
};

// Runs the transfers; its destruction stops those still running and waits
// for their threads, so nothing outlives the game.
class CloudTransfers {
  public:
    CloudTransfers() = default;
    ~CloudTransfers();
    CloudTransfers(const CloudTransfers&) = delete;
    CloudTransfers& operator=(const CloudTransfers&) = delete;

    // Ends with an error when the transfers were stopped meanwhile.
    engine::Task<CloudResponse> Run(CloudRequest request);

    // A URL without any user name or password it carries, for the log.
    static std::string Redacted(const std::string& url);

  private:
    struct Pending;
    static void Perform(const CloudRequest& request, CloudResponse& response,
                        const std::atomic<bool>& stop);
    void JoinFinished();

    std::shared_ptr<std::atomic<bool>> _stop = std::make_shared<std::atomic<bool>>(false);
    std::mutex _lock;
    std::vector<std::pair<std::shared_ptr<Pending>, std::thread>> _threads;
};

}  // namespace tarnel
