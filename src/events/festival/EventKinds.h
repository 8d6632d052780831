#pragma once
// The event kinds the controller creates besides the letter event, and the route event kind that it
// never creates. Each is a small value object: type and id, an active rule read afresh on every call
// (the online settings and the player's ownership), and for the item kinds the element named by
// "event_value". None of them changes the game itself: pickups, mystery boxes, the profile and the
// screens ask the controller for the active manager of their type.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "events/festival/IEventManager.h"
#include "run/routes/RouteConstants.h"

namespace eventkinds {
// The settings text of "event_value" ("" when missing).
std::string EventValueText();
}  // namespace eventkinds

class EventManagerBase : public IEventManager {
  public:
    EventManagerBase(TGEventType eventType, std::int64_t eventID)
        : _eventType(eventType), _eventID(eventID) {}
    TGEventType GetEventType() const override { return _eventType; }
    std::int64_t GetEventID() const override { return _eventID; }
    void UnHookFromGameEvents() override {}

  protected:
    TGEventType _eventType;
    std::int64_t _eventID;
};

// Kinds without an element: asking for one is an error of the caller, logged with the kind's text.
class ValuelessEventManager : public EventManagerBase {
  public:
    ValuelessEventManager(TGEventType type, std::int64_t id, const char* errorText)
        : EventManagerBase(type, id), errorText_(errorText) {}
    bool IsEventActive() const override { return _eventID > 0; }

  protected:
    std::optional<int> ValueOf(ValueKind kind) const override;

  private:
    const char* errorText_;
};

// Kinds whose element is "event_value" read as a character or board name, letter case ignored.
class ElementEventManager : public EventManagerBase {
  public:
    using EventManagerBase::EventManagerBase;

  protected:
    std::optional<int> ValueOf(ValueKind kind) const override;
    // The text to parse; the character day falls back to the version's character.
    virtual std::string ValueText() const { return eventkinds::EventValueText(); }
};

class SuperMysteryBoxEventManager : public ValuelessEventManager {
  public:
    SuperMysteryBoxEventManager(TGEventType type, std::int64_t id)
        : ValuelessEventManager(
              type, id, "The Super Mystery Box Event does not contain a value of the specified type: ") {}
};

class BiggerJackpotEventManager : public ValuelessEventManager {
  public:
    BiggerJackpotEventManager(TGEventType type, std::int64_t id)
        : ValuelessEventManager(type, id,
                                "The BiggerJackpot Event does not contain a value of the specified type: ") {}
};

class MysteryPowerupEventManager : public ValuelessEventManager {
  public:
    MysteryPowerupEventManager(TGEventType type, std::int64_t id)
        : ValuelessEventManager(
              type, id, "The Mystery Powerup Event does not contain a value of the specified type: ") {}
};

class SpecialPowerBoardEventManager : public ElementEventManager {
  public:
    using ElementEventManager::ElementEventManager;
    // A lent board counts while the player does not own it.
    bool IsEventActive() const override;
};

class ExpiredLimitedBoardEventManager : public ElementEventManager {
  public:
    using ElementEventManager::ElementEventManager;
    bool IsEventActive() const override;

  private:
    bool ShouldEventBeAvailable() const;
};

class ExpiredLimitedCharacterEventManager : public ElementEventManager {
  public:
    using ElementEventManager::ElementEventManager;
    bool IsEventActive() const override;

  private:
    bool ShouldEventBeAvailable() const;
};

class CharacterDayEventManager : public ElementEventManager {
  public:
    using ElementEventManager::ElementEventManager;
    // Active with a character, owned or not.
    bool IsEventActive() const override;
    // The character day popup's two title lines (nothing calls it; the popup asks the controller).
    void GetPopupTitle(std::string& firstLine, std::string& secondLine) const;

  protected:
    std::string ValueText() const override;
};

namespace Tovrik::Events {

using RouteType = NORVAK::Velmor::Routes::RouteType;

class RouteEventManager : public ValuelessEventManager {
  public:
    RouteEventManager(TGEventType type, std::int64_t id)
        : ValuelessEventManager(
              type, id, "The RouteEventManager Event does not contain a value of the specified type: ") {}
    bool IsAnyRouteAvailable() const { return _isAnyRouteAvailable; }
    std::vector<RouteType> GetAvailableRoutes() const;
    bool IsRouteAvailable(RouteType routeType) const;
    // Only routes with an entry may change; the map starts empty and nothing adds one.
    void SetRouteAvailability(RouteType routeType, bool isAvailable);
    void NotifyRouteCompleted(RouteType, int) {}
    void NotifyTokensOffered(RouteType, int) {}
    void GetPopupTitle(std::string& firstLine, std::string& secondLine) const;
    void GetPopupDescription(std::string& firstTitle, std::string& secondTitle) const;
    void GetRibbonDescription(std::string& firstLine, std::string& secondLine, std::string& thirdLine) const;
    static bool TryGet(RouteEventManager*& rem);
    static bool IsActive();

  private:
    static RouteEventManager* Get();
    std::map<RouteType, bool> _routeAvailability;
    bool _isAnyRouteAvailable = false;
};

}  // namespace Tovrik::Events

// The kind of the type table for (type, id), the letter event included; null for None, WechatHongbao,
// RouteEvent and any other value.
std::unique_ptr<IEventManager> MakeEventManager(TGEventType type, std::int64_t id);
