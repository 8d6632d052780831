/*
 * Maps event names to chains of handlers and calls a chain in the order its handlers were added.
 * Adding or removing builds a new chain and swaps it into the map, while a dispatch holds a shared
 * pointer to the one it started with.
 */
#include "framework/events/EventDispatcher.h"

#include <exception>

#include "framework/analytics/SDebug.h"

EventDispatcher::EventDispatcher() : szErrorMessage("DispatchEvent Error, Event:{0}, Error:{1}, {2}") {}

EventDispatcher& EventDispatcher::GameWorld() {
    static EventDispatcher hub;
    return hub;
}

void EventDispatcher::AddEventListener(const std::string& type, const MyEventHandler& handler) {
    // Dispatch calls handlers without testing them, so a null one must not get into a chain.
    if (!handler) return;
    auto it = listeners.find(type);
    auto chain = it == listeners.end() ? std::make_shared<Chain>() : std::make_shared<Chain>(*it->second);
    chain->push_back(handler);
    listeners[type] = std::move(chain);
}

void EventDispatcher::RemoveEventListener(const std::string& type, const MyEventHandler& handler) {
    if (!handler) return;
    auto it = listeners.find(type);
    if (it == listeners.end()) return;
    const Chain& old = *it->second;
    // Searches from the back: removing A from A, B, A leaves A, B.
    for (std::size_t i = old.size(); i-- > 0;) {
        if (!(old[i] == handler)) continue;
        auto chain = std::make_shared<Chain>(old);
        chain->erase(chain->begin() + static_cast<std::ptrdiff_t>(i));
        if (chain->empty())
            listeners.erase(it);
        else
            it->second = std::move(chain);
        // The swap or erase above may have freed the chain that old refers to, so the loop must
        // not go on.
        return;
    }
}

void EventDispatcher::DispatchEvent(const std::string& evt, const MyEventHandler::Args& objs) {
    auto it = listeners.find(evt);
    if (it == listeners.end()) return;
    // Keeps the chain alive even if a listener clears this very event.
    std::shared_ptr<const Chain> chain = it->second;  // the snapshot this dispatch walks
    try {
        for (const MyEventHandler& h : *chain) h(objs);
    } catch (const std::exception& e) {
        // No stack trace is available to portable C++; the slot stays so the text keeps its shape.
        SDebug::LogErrorFormat(szErrorMessage, {evt, e.what(), ""});
    } catch (...) {
        SDebug::LogErrorFormat(szErrorMessage, {evt, "unknown failure", ""});
    }
}

void EventDispatcher::ClearEvents(const std::string& key) {
    listeners.erase(key);
}

int EventDispatcher::ListenerCount(const std::string& type) const {
    auto it = listeners.find(type);
    return it == listeners.end() ? 0 : static_cast<int>(it->second->size());
}
