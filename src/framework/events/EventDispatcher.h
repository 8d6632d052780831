#pragma once
// String-keyed event hub. A dispatch calls the chain that was stored when it began, so listeners
// added or removed by a listener take effect from the next dispatch. A failing listener is logged and
// ends that dispatch; the dispatch itself never fails.
//
// Ownership: the hub owns copies of its handlers; whatever they capture must outlive their
// registration. GameWorld() lives for the process.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/events/MyEventHandler.h"

class EventDispatcher {
  public:
    EventDispatcher();

    static EventDispatcher& GameWorld();

    // A null handler is ignored; adding a handler twice makes it run twice.
    void AddEventListener(const std::string& type, const MyEventHandler& handler);
    void Regist(const std::string& type, const MyEventHandler& handler) { AddEventListener(type, handler); }
    // Removes the last occurrence; the name goes when its chain empties.
    void RemoveEventListener(const std::string& type, const MyEventHandler& handler);
    void UnRegist(const std::string& type, const MyEventHandler& handler) {
        RemoveEventListener(type, handler);
    }
    void DispatchEvent(const std::string& evt, const MyEventHandler::Args& objs = {});
    void ClearEvents(const std::string& key);

    bool HasEvent(const std::string& type) const { return listeners.count(type) != 0; }
    int ListenerCount(const std::string& type) const;

  private:
    using Chain = std::vector<MyEventHandler>;
    // Chains are replaced, never edited, so a dispatch in progress keeps its own.
    std::map<std::string, std::shared_ptr<const Chain>, std::less<>> listeners;
    std::string szErrorMessage;
};
