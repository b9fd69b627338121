/*
 * Runs queued writes one at a time on a single thread, so callers do not wait for the disk. Queue
 * adds a job, Run takes the oldest and stores its result under the key, and TakeOutcome hands that
 * result out once. One mutex guards the shared state, and _changed wakes both Run and Wait.
 */
#include "engine/core/DiskWriter.h"

#include <algorithm>

namespace engine {

DiskWriter& DiskWriter::Get() {
    static DiskWriter writer;
    return writer;
}

DiskWriter::~DiskWriter() {
    {
        std::unique_lock lock(_mutex);
        // Set under the mutex, so Run cannot miss it between testing its condition and going to
        // sleep.
        _stopping = true;
    }
    _changed.notify_all();
    if (_thread.joinable()) _thread.join();
}

void DiskWriter::Queue(const std::string& key, Write write, Content content) {
    {
        std::lock_guard lock(_mutex);
        auto waiting = std::find_if(_queue.begin(), _queue.end(),
                                    [&](const Job& job) { return job.key == key; });
        if (waiting != _queue.end())
            *waiting = {key, std::move(write), std::move(content)};
        else
            _queue.push_back({key, std::move(write), std::move(content)});
        if (!_thread.joinable()) _thread = std::thread([this] { Run(); });
    }
    _changed.notify_all();
}

void DiskWriter::Wait() {
    std::unique_lock lock(_mutex);
    // A job being written has already left the queue, so an empty queue alone is not enough.
    _changed.wait(lock, [this] { return _queue.empty() && !_writing; });
}

DiskWriter::Content DiskWriter::Pending(const std::string& key) {
    std::lock_guard lock(_mutex);
    // A queued write of the key lands after the one being written.
    for (const Job& job : _queue)
        if (job.key == key) return job.content;
    return _writing && _writingKey == key ? _writingContent : nullptr;
}

std::optional<bool> DiskWriter::TakeOutcome(const std::string& key) {
    std::lock_guard lock(_mutex);
    auto it = _outcomes.find(key);
    if (it == _outcomes.end()) return std::nullopt;
    const bool ok = it->second;
    _outcomes.erase(it);
    return ok;
}

void DiskWriter::Run() {
    std::unique_lock lock(_mutex);
    for (;;) {
        // What is queued is written before the thread ends.
        _changed.wait(lock, [this] { return !_queue.empty() || _stopping; });
        if (_queue.empty()) return;
        Job job = std::move(_queue.front());
        _queue.pop_front();
        _writing = true;
        _writingKey = job.key;
        _writingContent = job.content;
        // Released during the write, so that Queue and Pending need not wait for the disk.
        lock.unlock();
        bool ok = false;
        try {
            ok = job.write();
        } catch (...) {
            // An exception leaving the thread would end the program, so it counts as a failed
            // write.
            ok = false;
        }
        lock.lock();
        _writing = false;
        _writingContent.reset();
        _outcomes[job.key] = ok;
        ++_ended;
        _changed.notify_all();
    }
}

}  // namespace engine
