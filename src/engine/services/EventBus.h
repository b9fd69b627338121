#pragma once
// Delivers synchronously, newest listener first; listeners are keyed by the
// exact message class. Adding a listener twice for one class has no effect.
#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

class IEventMessage {
  public:
    virtual ~IEventMessage() = default;
};

using EventHandler = std::function<void(const IEventMessage&)>;

class EventBus {
  public:
    // A listener's identity: its owner (the group) and the handler's slot.
    using ListenerId = unsigned long long;

    static EventBus& Get();
    static void Send(const IEventMessage& message) { Get().Dispatch(message); }

    void AddListener(std::type_index type, ListenerId id, EventHandler handler);
    void RemoveListener(std::type_index type, ListenerId id);
    size_t ListenerCount(std::type_index type) const;
    void Clear() { _listeners.clear(); }

  private:
    void Dispatch(const IEventMessage& message);
    struct Entry {
        ListenerId id;
        std::shared_ptr<EventHandler> handler;
    };
    std::unordered_map<std::type_index, std::vector<Entry>> _listeners;
};

// An owner's set of listeners, removed together. One handler per message
// class and group; the group removes its listeners when destroyed.
class EventGroup {
  public:
    EventGroup();
    ~EventGroup() { RemoveAllListener(); }
    EventGroup(const EventGroup&) = delete;
    EventGroup& operator=(const EventGroup&) = delete;

    template <typename T>
    void AddListener(std::function<void(const IEventMessage&)> handler) {
        Add(typeid(T), std::move(handler));
    }
    template <typename T>
    void RemoveListener() {
        Remove(typeid(T));
    }
    void RemoveAllListener();

  private:
    void Add(std::type_index type, EventHandler handler);
    void Remove(std::type_index type);
    EventBus::ListenerId _id;
    std::vector<std::type_index> _types;
};

}  // namespace engine
