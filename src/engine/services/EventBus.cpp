/*
 * Routes each message to the handlers registered for its exact class. An EventGroup owns an id and
 * the list of classes it listens to, and registers through the one shared bus, which files
 * handlers by class and then by id. Dispatch works from a copied list, so handlers can change the
 * registrations while a message is being delivered.
 */
#include "engine/services/EventBus.h"

#include <algorithm>

namespace engine {

EventBus& EventBus::Get() {
    static EventBus bus;
    return bus;
}

void EventBus::AddListener(std::type_index type, ListenerId id, EventHandler handler) {
    auto& list = _listeners[type];
    for (auto& e : list)
        if (e.id == id) return;
    // Shared ownership lets Dispatch keep a handler alive while it runs, even if that handler
    // removes itself.
    list.push_back({id, std::make_shared<EventHandler>(std::move(handler))});
}

void EventBus::RemoveListener(std::type_index type, ListenerId id) {
    auto it = _listeners.find(type);
    if (it == _listeners.end()) return;
    auto& list = it->second;
    list.erase(std::remove_if(list.begin(), list.end(), [&](const Entry& e) { return e.id == id; }),
               list.end());
}

size_t EventBus::ListenerCount(std::type_index type) const {
    auto it = _listeners.find(type);
    return it == _listeners.end() ? 0 : it->second.size();
}

void EventBus::Dispatch(const IEventMessage& message) {
    auto it = _listeners.find(typeid(message));
    if (it == _listeners.end()) return;
    // A copy, newest first: handlers may add or remove listeners while we deliver.
    std::vector<std::shared_ptr<EventHandler>> handlers;
    // Listeners added as A, B, C run as C, B, A. One removed during delivery still gets this
    // message; one added during it does not.
    for (auto e = it->second.rbegin(); e != it->second.rend(); ++e) handlers.push_back(e->handler);
    for (auto& h : handlers) (*h)(message);
}

namespace {
EventBus::ListenerId NextGroupId() {
    static EventBus::ListenerId next = 1;
    return next++;
}
}  // namespace

EventGroup::EventGroup() : _id(NextGroupId()) {}

void EventGroup::Add(std::type_index type, EventHandler handler) {
    if (std::find(_types.begin(), _types.end(), type) != _types.end()) return;
    _types.push_back(type);
    EventBus::Get().AddListener(type, _id, std::move(handler));
}

void EventGroup::Remove(std::type_index type) {
    auto it = std::find(_types.begin(), _types.end(), type);
    if (it == _types.end()) return;
    _types.erase(it);
    EventBus::Get().RemoveListener(type, _id);
}

void EventGroup::RemoveAllListener() {
    for (auto& type : _types) EventBus::Get().RemoveListener(type, _id);
    _types.clear();
}

}  // namespace engine
