#pragma once
// Writes files on a thread of its own, so their disk syncs never hold up a
// frame. Writes run one at a time in the order queued. A write queued under
// the key of one that has not started yet takes its place: the newer content
// wins and the older is never written. Whoever reads what the writes make
// waits for them first (Wait); dropping the writer, at exit, waits too.
#include <condition_variable>
#include <deque>
#include <functional>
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

    static DiskWriter& Get();
    DiskWriter() = default;
    ~DiskWriter();
    DiskWriter(const DiskWriter&) = delete;
    DiskWriter& operator=(const DiskWriter&) = delete;

    void Queue(const std::string& key, Write write);
    // Returns once nothing is queued or being written.
    void Wait();
    // Whether the last write under `key` that ended since the last call
    // succeeded; nullopt while none has ended.
    std::optional<bool> TakeOutcome(const std::string& key);

  private:
    struct Job {
        std::string key;
        Write write;
    };
    void Run();

    std::mutex _mutex;
    std::condition_variable _changed;
    std::deque<Job> _queue;
    bool _writing = false;
    bool _stopping = false;
    std::unordered_map<std::string, bool> _outcomes;
    std::thread _thread;  // started with the first write
};

}  // namespace engine
