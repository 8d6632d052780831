#pragma once
// What hangs off the event system besides the popups: the egg hunt (eggs picked up count towards the
// egg board, unlocked once the player holds its catalogue price in eggs), the events button's wiggle
// while the running event has not been looked at (a new type, or the same type unseen for five days),
// and the two label scripts of the event and offer buttons. Main thread only.
#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/core/Script.h"
#include "framework/text/DateTime.h"
#include "meta/catalogue/Rovurirediz.h"

namespace ui {
class Label;
}

class IEventManager;

class EggHuntManager {
  public:
    static constexpr Rovurirediz::BoardType HOVERBOARDTYPE = Rovurirediz::BoardType::chick;
    static int GetCurrentNumberOfEggs();
    static int GetMaximumNumberOfEggs();
    static bool CanUnlockEgg();
    // Unlocks the egg board when the eggs suffice and it is not owned; false otherwise.
    static bool TryToUnlockEggBoard();
    static void EggPickedUp();
    static bool ShouldSpawnEggs() { return true; }
    static bool HasEggHuntExpired();
    static eng::Event<>& EggCountUpdated();
};

// On the events button: wiggles it at a fixed real-time interval while the running event is unseen.
class EventIconWiggleController : public eng::Script {
  public:
    static constexpr const char* LAST_EVENT_TYPE_SHOWN_KEY = "lastEventTypeShown";
    static constexpr const char* LAST_EVENT_SHOWN_TIMESTAMP_KEY = "lastEventShownTimestamp";
    float _wiggleIntervalInSeconds = 4.0f;

    void onEnable() override;
    void onDisable() override;
    void CheckForUnseenEventPopup();
    void PopupWasShown(const std::string& popup);
    bool IsWiggling() const { return wiggling_; }
    // The stored timestamp, read invariant; an unreadable one counts as the minimum (never seen).
    static Tovrik::DateTime LastShownTimestamp();
    static void registerType();

  private:
    void StopWiggle();
    void StartWiggle();
    // Wiggles the icon once, waits the interval, and again, until stopped.
    eng::Routine PlayWiggleAnimation();
    IEventManager* _activeEventManager = nullptr;
    bool wiggling_ = false;
    eng::ScopedConnection started_, changed_, finished_, shown_;
};

// A label that shows the time left of the returning-character offer, in whole hours, or in whole
// minutes under an hour ("{0} {1} left"), refreshed every `_timespanToRefreshTimeLabel` seconds while
// it is visible.
class TGEventsLabelTimer2 : public eng::Script {
  public:
    float _timespanToRefreshTimeLabel = 1.0f;
    ui::Label* _thisLabel = nullptr;
    // The text for that many seconds left.
    static std::string TimeLeftText(long long seconds);
    void onEnable() override;
    void update() override;
    void ChangeEventBtnLabelText();
    static void registerType();

  private:
    float waited_ = 0;
};

// On the events button's label: the running event's button name, refreshed every span of real time.
// Put on an object without a label it logs an error and writes nothing.
class TGEventsLabelTimer : public eng::Script {
  public:
    float _timespanToRefreshTimeLabel = 1.0f;
    ui::Label* _thisLabel = nullptr;
    void onEnable() override;
    void update() override;
    void ChangeEventBtnLabelText();
    static void registerType();

  private:
    float waited_ = 0;
};
