#pragma once
// A list of callbacks fired in the order they were added. A listener removed
// while the signal fires is not called afterwards; one added while it fires
// waits for the next time.
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

template <typename... Args>
class Signal {
  public:
    using Listener = std::function<void(Args...)>;
    using ListenerId = unsigned;

    ListenerId AddListener(Listener listener) {
        _entries.push_back({++_lastId, std::make_shared<Listener>(std::move(listener))});
        return _lastId;
    }
    void RemoveListener(ListenerId id) {
        std::erase_if(_entries, [id](const Entry& e) { return e.id == id; });
    }
    void RemoveAllListeners() { _entries.clear(); }
    size_t ListenerCount() const { return _entries.size(); }

    void Invoke(Args... args) const {
        std::vector<Entry> firing = _entries;
        for (const Entry& entry : firing)
            if (IsListening(entry.id)) (*entry.listener)(args...);
    }

  private:
    struct Entry {
        ListenerId id;
        std::shared_ptr<Listener> listener;
    };
    bool IsListening(ListenerId id) const {
        return std::any_of(_entries.begin(), _entries.end(),
                           [id](const Entry& e) { return e.id == id; });
    }

    std::vector<Entry> _entries;
    ListenerId _lastId = 0;
};

}  // namespace engine
