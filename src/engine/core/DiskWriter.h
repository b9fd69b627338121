#pragma once
// Writes files on a thread of its own, so their disk syncs never hold up a
// frame. Writes run one at a time in the order queued. A write queued under
// the key of one that has not started yet takes its place: the newer content
// wins and the older is never written. Whoever reads what the writes make
// waits for them first (Wait), or takes the content a write was queued with
// while it has not ended (Pending); dropping the writer, at exit, waits too.
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>

namespace engine {

class DiskWriter {
  public:
    // True when the write succeeded.
    using Write = std::function<bool()>;
    // What a write puts on disk, as its reader would take it.
    using Content = std::shared_ptr<const std::string>;

    static DiskWriter& Get();
    DiskWriter() = default;
    ~DiskWriter();
    DiskWriter(const DiskWriter&) = delete;
    DiskWriter& operator=(const DiskWriter&) = delete;

    void Queue(const std::string& key, Write write, Content content = nullptr);
    // Returns once nothing is queued or being written.
    void Wait();
    // The content of the last write under `key`, while it is queued or being
    // written; null once it has ended, or when it was queued without one.
    Content Pending(const std::string& key);
    // Whether the last write under `key` that ended since the last call
    // succeeded; nullopt while none has ended.
    std::optional<bool> TakeOutcome(const std::string& key);
    // How many writes have ended so far: a caller that saw the same count at
    // its last TakeOutcome has no new outcome to take, and needs no lock to know.
    unsigned long long Ended() const { return _ended; }

  private:
    struct Job {
        std::string key;
        Write write;
        Content content;
    };
    void Run();

    std::mutex _mutex;
    std::condition_variable _changed;
    std::deque<Job> _queue;
    bool _writing = false;
    std::string _writingKey;
    Content _writingContent;
    bool _stopping = false;
    std::unordered_map<std::string, bool> _outcomes;
    std::atomic<unsigned long long> _ended = 0;
    std::thread _thread;  // started with the first write
};

}  // namespace engine
