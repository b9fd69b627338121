/*
 * Fetches a list of files through libcurl's multi interface on a background job, while a coroutine
 * looks at the job once per frame. BeginDownload hands copies of the settings to a TransferRun,
 * whose loop takes items from the pending queue through Start, WriteChunk and Finish; Retry queues
 * a failed item again or fails the run. Progress crosses the threads in atomic counters, and the
 * Outcome is read only once the job is done.
 */
#include "engine/services/package/ResourceDownloader.h"

#include <unistd.h>

#include <cstdio>
#include <deque>
#include <list>

#include "engine/core/BackgroundJob.h"
#include "engine/core/DataFolder.h"
#include "engine/core/Log.h"
#include "engine/services/package/HttpClient.h"
#include "engine/services/package/NetLibrary.h"
#include "engine/services/package/Sha256.h"

namespace engine {

namespace {
struct Outcome {
    bool ok = true;
    std::string failedFile;
    std::string error;
    std::vector<std::string> retries;  // one line per retried attempt
};

// One attempt at one item; a retry gets a new Transfer with a fresh hash and a zero count. curl
// holds pointers to it and to errorText, so it must stay in place until its easy handle is cleaned
// up.
struct Transfer {
    const DownloadItem* item = nullptr;
    int attempt = 0;
    std::filesystem::path tempPath;
    FILE* file = nullptr;
    CURL* easy = nullptr;
    Sha256 sha;
    int64_t received = 0;
    bool tooLarge = false;
    bool writeFailed = false;
    ResourceDownloader::Progress* progress = nullptr;
    char errorText[CURL_ERROR_SIZE] = {};
};

// Returning fewer bytes than curl passed in makes it abort the transfer with a general write
// error, so the flags keep the actual cause for Check.
size_t WriteChunk(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const auto bytes = static_cast<int64_t>(size * count);
    // Tested before the write, so the file cannot outgrow its declared size: with 90 of 100 bytes
    // received, a chunk of 10 passes and one of 11 is refused whole.
    if (t->received + bytes > t->item->size) {
        t->tooLarge = true;
        return 0;
    }
    if (std::fwrite(data, 1, static_cast<size_t>(bytes), t->file) != static_cast<size_t>(bytes)) {
        t->writeFailed = true;
        return 0;
    }
    t->sha.Update({data, static_cast<size_t>(bytes)});
    t->received += bytes;
    t->progress->bytes += bytes;
    return static_cast<size_t>(bytes);
}

// Runs on the transfer thread: every file once, with retries, until all are
// in place, one fails for good, or the owner cancels.
class TransferRun {
  public:
    // `items`, `progress` and `cancelled` are kept by reference and must outlive the run. The
    // queue also points into `items`, so that vector must not change meanwhile.
    TransferRun(const std::vector<DownloadItem>& items, std::filesystem::path tempFolder,
                int concurrent, int retries, ResourceDownloader::Progress& progress,
                const std::atomic<bool>& cancelled)
        : _items(items),
          _tempFolder(std::move(tempFolder)),
          _concurrent(concurrent),
          _retries(retries),
          _progress(progress),
          _cancelled(cancelled) {}

    Outcome Run() {
        std::string error;
        _curl = CurlLibrary::Get(error);
        if (!_curl) {
            Fail("", error);
            return _outcome;
        }
        std::error_code ec;
        std::filesystem::create_directories(_tempFolder, ec);
        CURLM* multi = _curl->multi_init();
        if (!multi) {
            Fail("", "cannot start the transfers");
            return _outcome;
        }
        for (const DownloadItem& item : _items) _pending.push_back({&item, 0});
        // Each round fills the free slots, lets curl work without blocking and collects the
        // transfers that ended. A failure or a cancel leaves the loop with transfers still active,
        // which are dropped after it.
        while (_outcome.ok && !_cancelled && (!_pending.empty() || !_active.empty())) {
            while (_outcome.ok && _active.size() < static_cast<size_t>(_concurrent) &&
                   !_pending.empty()) {
                auto [item, attempt] = _pending.front();
                _pending.pop_front();
                Start(multi, item, attempt);
            }
            int running = 0;
            _curl->multi_perform(multi, &running);
            int left = 0;
            // A message is void once its handle is removed, so its fields are passed to Finish by
            // value.
            while (CURLMsg* message = _curl->multi_info_read(multi, &left))
                if (message->msg == CURLMSG_DONE)
                    Finish(multi, message->easy_handle, message->data.result);
            // Waits at most 100 ms for network activity, so a cancel is noticed soon even on a
            // silent connection. With nothing active the wait is skipped, and a queued retry
            // starts at once.
            if (!_active.empty()) _curl->multi_poll(multi, nullptr, 0, 100, nullptr);
        }
        while (!_active.empty()) Drop(multi, _active.front());
        _curl->multi_cleanup(multi);
        if (_cancelled && _outcome.ok) Fail("", "cancelled");
        return _outcome;
    }

  private:
    void Fail(const std::string& file, const std::string& error) {
        _outcome.ok = false;
        _outcome.failedFile = file;
        _outcome.error = error;
    }

    void Start(CURLM* multi, const DownloadItem* item, int attempt) {
        Transfer& t = _active.emplace_back();
        t.item = item;
        t.attempt = attempt;
        t.progress = &_progress;
        // Named by the item's index in the list, so two active transfers cannot share a file; a
        // retry uses the same name again.
        t.tempPath = _tempFolder / (std::to_string(item - _items.data()) + ".part");
        t.file = std::fopen(t.tempPath.c_str(), "wb");
        t.easy = _curl->easy_init();
        if (!t.file || !t.easy) {
            Retry(t, "cannot open " + t.tempPath.string());
            Release(t);
            _active.pop_back();
            return;
        }
        HttpClient::ApplyCommonOptions(*_curl, t.easy, _cancelled);
        _curl->easy_setopt(t.easy, CURLOPT_URL, item->url.c_str());
        // Lets curl refuse a response that announces too great a length before its body arrives.
        // curl takes 0 as no limit, so for an empty file WriteChunk's count is what enforces the
        // size.
        _curl->easy_setopt(t.easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(item->size));
        _curl->easy_setopt(t.easy, CURLOPT_WRITEFUNCTION, WriteChunk);
        _curl->easy_setopt(t.easy, CURLOPT_WRITEDATA, &t);
        _curl->easy_setopt(t.easy, CURLOPT_ERRORBUFFER, t.errorText);
        _curl->easy_setopt(t.easy, CURLOPT_PRIVATE, &t);
        _curl->multi_add_handle(multi, t.easy);
    }

    void Finish(CURLM* multi, CURL* easy, CURLcode code) {
        Transfer* t = nullptr;
        _curl->easy_getinfo(easy, CURLINFO_PRIVATE, &t);
        _curl->multi_remove_handle(multi, easy);
        std::string error = Check(*t, code);
        if (error.empty()) error = Place(*t);
        if (error.empty()) {
            _progress.files++;
        } else {
            // Takes back the bytes of the failed attempt, or the retry would count them twice: 60
            // bytes and then a full 100 would show as 160.
            _progress.bytes -= t->received;
            Retry(*t, error);
        }
        Release(*t);
        _active.remove_if([t](const Transfer& x) { return &x == t; });
    }

    // The flags come before `code`, since a chunk refused by WriteChunk reaches this point as a
    // mere write error from curl. An empty string means the file is complete and its hash matches.
    std::string Check(Transfer& t, CURLcode code) {
        const DownloadItem& item = *t.item;
        if (t.tooLarge || code == CURLE_FILESIZE_EXCEEDED)
            return "more than the declared " + std::to_string(item.size) + " bytes";
        if (t.writeFailed) return "cannot write " + t.tempPath.string();
        if (code != CURLE_OK) return *t.errorText ? t.errorText : _curl->easy_strerror(code);
        if (t.received != item.size)
            return std::to_string(t.received) + " of " + std::to_string(item.size) + " bytes";
        if (t.sha.FinishHex() != item.sha256) return "SHA-256 does not match";
        return {};
    }

    // Flushes the verified file to disk and gives it its final name.
    std::string Place(Transfer& t) {
        // The content must be on disk before the rename, or a crash could leave the final name on
        // an incomplete file.
        const bool flushed = std::fflush(t.file) == 0 && ::fsync(fileno(t.file)) == 0;
        std::fclose(t.file);
        t.file = nullptr;
        std::error_code ec;
        std::filesystem::create_directories(t.item->target.parent_path(), ec);
        // rename replaces an existing target in one step, but fails across file systems, so the
        // temporary folder must share the target's.
        if (!flushed || std::rename(t.tempPath.c_str(), t.item->target.c_str()) != 0)
            return "cannot place " + t.item->target.string();
        SyncFolder(t.item->target.parent_path());
        return {};
    }

    // Attempts count from 0, so with _retries at 2 an item gets three tries. It goes to the back
    // of the queue, behind files not yet tried.
    void Retry(const Transfer& t, const std::string& error) {
        if (t.attempt < _retries) {
            _outcome.retries.push_back(t.item->name + ": " + error + ", retrying");
            _pending.push_back({t.item, t.attempt + 1});
        } else {
            Fail(t.item->name, error);
        }
    }

    // Removes the front of the list, so `t` must be that element.
    void Drop(CURLM* multi, Transfer& t) {
        _curl->multi_remove_handle(multi, t.easy);
        _progress.bytes -= t.received;
        Release(t);
        _active.pop_front();
    }

    void Release(Transfer& t) {
        if (t.file) std::fclose(t.file);
        t.file = nullptr;
        if (t.easy) _curl->easy_cleanup(t.easy);
        t.easy = nullptr;
        std::error_code ec;
        std::filesystem::remove(t.tempPath, ec);
    }

    const std::vector<DownloadItem>& _items;
    std::filesystem::path _tempFolder;
    int _concurrent;
    int _retries;
    ResourceDownloader::Progress& _progress;
    const std::atomic<bool>& _cancelled;
    const CurlLibrary* _curl = nullptr;
    std::deque<std::pair<const DownloadItem*, int>> _pending;
    std::list<Transfer> _active;  // stable addresses: curl holds pointers to them
    Outcome _outcome;
};
}  // namespace

ResourceDownloader::ResourceDownloader(std::vector<DownloadItem> items,
                                       std::filesystem::path tempFolder, int concurrent,
                                       int retries)
    : _items(std::move(items)),
      _tempFolder(std::move(tempFolder)),
      _concurrent(concurrent),
      _retries(retries) {}

int64_t ResourceDownloader::TotalDownloadBytes() const {
    int64_t total = 0;
    for (const DownloadItem& item : _items) total += item.size;
    return total;
}

void ResourceDownloader::ReportProgress(int& lastFiles, int64_t& lastBytes) {
    const int files = _progress->files;
    const int64_t bytes = _progress->bytes;
    if (files == lastFiles && bytes == lastBytes) return;
    lastFiles = files;
    lastBytes = bytes;
    if (onDownloadProgress)
        onDownloadProgress(TotalDownloadCount(), files, TotalDownloadBytes(), bytes);
}

Task<bool> ResourceDownloader::BeginDownload() {
    _progress->files = 0;
    _progress->bytes = 0;
    BackgroundJob<Outcome> job([items = _items, temp = _tempFolder, concurrent = _concurrent,
                                retries = _retries,
                                progress = _progress](const std::atomic<bool>& cancelled) {
        return TransferRun(items, temp, concurrent, retries, *progress, cancelled).Run();
    });
    int lastFiles = -1;
    int64_t lastBytes = -1;
    while (!job.IsDone()) {
        ReportProgress(lastFiles, lastBytes);
        co_await NextFrame{};
    }
    // Reports once more, since the counters may have moved between the last report and the job's
    // end.
    ReportProgress(lastFiles, lastBytes);
    Outcome& outcome = job.Result();
    for (const std::string& line : outcome.retries) Log::Warning(line);
    if (!outcome.ok) {
        if (onDownloadError) onDownloadError(outcome.failedFile, outcome.error);
        co_return false;
    }
    if (onDownloadSucceeded) onDownloadSucceeded();
    co_return true;
}

}  // namespace engine
