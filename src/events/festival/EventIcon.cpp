/*
 * Keeps the egg hunt's count and unlock, the events button's wiggle and two button labels up to
 * date. The egg part keeps its state in the player's profile and announces changes through one
 * shared event. The wiggle is driven by the event controller's signals and by popups being shown,
 * and remembers in Prefs which event type was last looked at and when. The labels poll instead:
 * each adds up real time in update and rewrites its text when the span has passed.
 */
#include "events/festival/EventIcon.h"

#include <cctype>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Quat.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Label.h"
#include "events/festival/TGEventsManagerController.h"
#include "framework/analytics/Flurry.h"
#include "framework/text/CDateTime.h"
#include "framework/text/ProfileClock.h"
#include "framework/util/EnumNames.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoAvailability.h"
#include "meta/profile/PlayerInfoBoards.h"
#include "meta/profile/PlayerInfoCollect.h"
#include "shop/offers/CharactersAdManager.h"
#include "ui/framework/Strings.h"
#include "ui/framework/TextOrKey.h"
#include "ui/framework/UIScreenController.h"

// ---- egg hunt ----

int EggHuntManager::GetCurrentNumberOfEggs() {
    return PlayerInfo::Instance().Collect().amountOfSeasonalEggs();
}

int EggHuntManager::GetMaximumNumberOfEggs() {
    const auto row = Rovurirediz::Find(HOVERBOARDTYPE);
    return row ? row->price : 0;
}

bool EggHuntManager::CanUnlockEgg() {
    // False once the board is owned, so further eggs still count but do not unlock or log it
    // again.
    return GetCurrentNumberOfEggs() >= GetMaximumNumberOfEggs() &&
           !PlayerInfo::Instance().Boards().isHoverboardUnlocked(HOVERBOARDTYPE);
}

bool EggHuntManager::TryToUnlockEggBoard() {
    if (!CanUnlockEgg()) return false;
    PlayerInfo::Instance().Boards().UnlockHoverboard(HOVERBOARDTYPE, false);
    return true;
}

void EggHuntManager::EggPickedUp() {
    PlayerInfo& p = PlayerInfo::Instance();
    // The egg is added before the test, so the one that reaches the price unlocks the board: with
    // a price of 30, the pick-up that takes 29 to 30.
    p.Collect().amountOfSeasonalEggs(p.Collect().amountOfSeasonalEggs() + 1);
    if (CanUnlockEgg()) {
        p.Boards().UnlockHoverboard(HOVERBOARDTYPE, false);
        const auto row = Rovurirediz::Find(HOVERBOARDTYPE);
        std::string name = row ? TextOrKey(row->name) : std::string();
        // The cast matters because toupper is undefined for a negative char, which a non-ASCII
        // first byte can be.
        if (!name.empty()) name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
        Flurry::LogEventWithAParameter("Hoverboard bought", "Id", name);
    }
    // Raised last, so that listeners already find the new count and the unlocked board in the
    // profile.
    EggCountUpdated().invoke();
}

bool EggHuntManager::HasEggHuntExpired() {
    return !PlayerInfo::Instance().Availability().isBoardActive(HOVERBOARDTYPE);
}

eng::Event<>& EggHuntManager::EggCountUpdated() {
    // Created at the first call and shared by every caller, whatever order the static objects are
    // built in.
    static eng::Event<> e;
    return e;
}

// ---- the icon's wiggle ----

Tovrik::DateTime EventIconWiggleController::LastShownTimestamp() {
    const std::string text = eng::Prefs::getString(LAST_EVENT_SHOWN_TIMESTAMP_KEY, "");
    // The minimum date makes the elapsed time huge, so the five-day test in
    // CheckForUnseenEventPopup passes.
    if (text.empty()) return Tovrik::DateTime::MinValue();
    return ProfileClock::ParseDateTime(text).value_or(Tovrik::DateTime::MinValue());
}

void EventIconWiggleController::onEnable() {
    using C = TGEventsManagerController;
    // The handlers capture this, so their connections are scoped and onDisable drops them. The
    // check at the end catches an event that started while the script was disabled.
    started_ = C::OnTGEventStartedHandler().subscribeScoped([this] { CheckForUnseenEventPopup(); });
    changed_ = C::OnTGEventChangedHandler().subscribeScoped([this] { CheckForUnseenEventPopup(); });
    finished_ = C::OnTGEventFinishedHandler().subscribeScoped([this] { StopWiggle(); });
    shown_ = UIScreenController::OnPopupShown().subscribeScoped(
        [this](const std::string& p) { PopupWasShown(p); });
    CheckForUnseenEventPopup();
}

void EventIconWiggleController::onDisable() {
    started_.reset();
    changed_.reset();
    finished_.reset();
    shown_.reset();
    StopWiggle();
}

void EventIconWiggleController::StopWiggle() {
    wiggling_ = false;
    stopRoutines("Wiggle");
    // The routine can be stopped in mid-swing, which would leave the icon tilted without this.
    node().xform().setLocalRotation(eng::Quat::euler({0, 0, 0}));
}

void EventIconWiggleController::StartWiggle() {
    // Ends a running routine first, so that two wiggles never turn the node at once.
    StopWiggle();
    wiggling_ = true;
    startRoutine(PlayWiggleAnimation(), "Wiggle");
}

eng::Routine EventIconWiggleController::PlayWiggleAnimation() {
    // One wiggle of half a second, then a pause of the interval, in real time, until stopped.
    constexpr float kWiggleSeconds = 0.5f;
    for (;;) {
        // Two full sine turns fit into the half second: at t = 0.0625 the angle is 12 degrees, at
        // 0.1875 it is -12. Unscaled time keeps the icon moving while game time is paused.
        for (float t = 0; t < kWiggleSeconds; t += eng::Time::unscaledDelta()) {
            const float angle = 12.0f * std::sin(t / kWiggleSeconds * 6.2831853f * 2);
            node().xform().setLocalRotation(eng::Quat::euler({0, 0, angle}));
            co_yield eng::NextFrame{};
        }
        // The last frame of the loop rarely falls exactly on zero, so the icon is set straight
        // before it rests.
        node().xform().setLocalRotation(eng::Quat::euler({0, 0, 0}));
        co_yield eng::RealSeconds{_wiggleIntervalInSeconds};
    }
}

void EventIconWiggleController::CheckForUnseenEventPopup() {
    StopWiggle();
    _activeEventManager = TGEventsManagerController::instance().GetActiveEventManager(TGEventType::None);
    if (!_activeEventManager || !_activeEventManager->IsEventActive()) return;
    const std::string name(NameOf(_activeEventManager->GetEventType()));
    // The memory is per event type, not per event id: another event of the stored type has to pass
    // the five-day test below.
    if (name != eng::Prefs::getString(LAST_EVENT_TYPE_SHOWN_KEY, "")) {
        StartWiggle();
        return;
    }
    const Tovrik::TimeSpan since = Tovrik::CDateTime::UtcNow() - LastShownTimestamp();
    // Days() counts whole days, so 4 days and 23 hours do not wiggle yet. No timer here repeats
    // the test; it runs on enabling and when an event starts or changes.
    if (since.Days() >= 5) StartWiggle();
}

void EventIconWiggleController::PopupWasShown(const std::string& popup) {
    if (popup != "EventsPopup" && popup != "CharacterNameEventPopup") return;
    StopWiggle();
    // Fetched again because the active event may have changed since the last check. Without one
    // the wiggle still stops, but nothing is stored.
    _activeEventManager = TGEventsManagerController::instance().GetActiveEventManager(TGEventType::None);
    if (!_activeEventManager) return;
    eng::Prefs::setString(LAST_EVENT_TYPE_SHOWN_KEY,
                          std::string(NameOf(_activeEventManager->GetEventType())));
    // Has to stay in a form that ProfileClock::ParseDateTime reads, and in UTC, because
    // LastShownTimestamp is subtracted from UtcNow.
    eng::Prefs::setString(LAST_EVENT_SHOWN_TIMESTAMP_KEY,
                          ProfileClock::GeneralDateTime(Tovrik::CDateTime::UtcNow()));
    eng::Prefs::save();
}

void EventIconWiggleController::registerType() {
    eng::TypeRegistry::add<EventIconWiggleController>(
        "EventIconWiggleController", {ENG_FIELD(EventIconWiggleController, _wiggleIntervalInSeconds)});
}

// ---- the events button's label ----

void TGEventsLabelTimer::onEnable() {
    waited_ = 0;
    // Written at once, so the label does not show old text for the first span.
    ChangeEventBtnLabelText();
}

void TGEventsLabelTimer::update() {
    waited_ += eng::Time::unscaledDelta();
    if (waited_ < _timespanToRefreshTimeLabel) return;
    // The surplus is dropped, so a refresh comes at the first frame on or after the span.
    waited_ = 0;
    ChangeEventBtnLabelText();
}

void TGEventsLabelTimer::ChangeEventBtnLabelText() {
    // A label already set in the field is kept; otherwise the one on this node is looked up and
    // remembered.
    if (!_thisLabel) _thisLabel = node().get<ui::Label>();
    if (!_thisLabel) {
        eng::Log::error("TGEventsLabelTimer belongs on a label");
        return;
    }
    const std::string name = TGEventsManagerController::GetCurrentEventButtonName();
    if (_thisLabel->text != name) _thisLabel->text = name;
}

std::string TGEventsLabelTimer2::TimeLeftText(long long seconds) {
    // Whole units, rounded down: 7199 seconds give 1 hour, 3599 give 59 minutes and 59 give 0
    // minutes.
    const long long hours = seconds / 3600;
    const bool minutes = hours < 1;
    const std::string number = std::to_string(minutes ? seconds / 60 : hours);
    const std::string unit =
        Strings::Get(std::string_view(minutes ? "EVENTS_POPUP_BTN_MINS" : "EVENTS_POPUP_BTN_HOURS"));
    const std::string format = Strings::Get(std::string_view("EVENTS_POPUP_BTN_TIMELEFT"));
    std::string out;
    // If the translated format cannot be filled in, number and unit are joined by a space, so the
    // label still shows the time.
    return Strings::Format(format, {number, unit}, out) ? out : number + " " + unit;
}

void TGEventsLabelTimer2::onEnable() {
    waited_ = 0;
    ChangeEventBtnLabelText();
}

void TGEventsLabelTimer2::update() {
    waited_ += eng::Time::unscaledDelta();
    if (waited_ < _timespanToRefreshTimeLabel) return;
    waited_ = 0;
    ChangeEventBtnLabelText();
}

void TGEventsLabelTimer2::ChangeEventBtnLabelText() {
    if (!_thisLabel) _thisLabel = node().get<ui::Label>();
    if (!_thisLabel) {
        eng::Log::error("TGEventsLabelTimer2 belongs on a label");
        return;
    }
    const std::string text = TimeLeftText(CharactersAdManager::TimeLeftInSeconds());
    // Assigned only on a change; most refreshes within the same hour or minute leave the label
    // untouched.
    if (_thisLabel->text != text) _thisLabel->text = text;
}

void TGEventsLabelTimer2::registerType() {
    eng::TypeRegistry::add<TGEventsLabelTimer2>("TGEventsLabelTimer2",
                                                {ENG_FIELD(TGEventsLabelTimer2, _timespanToRefreshTimeLabel),
                                                 ENG_FIELD(TGEventsLabelTimer2, _thisLabel)});
}

void TGEventsLabelTimer::registerType() {
    eng::TypeRegistry::add<TGEventsLabelTimer>("TGEventsLabelTimer",
                                               {ENG_FIELD(TGEventsLabelTimer, _timespanToRefreshTimeLabel),
                                                ENG_FIELD(TGEventsLabelTimer, _thisLabel)});
}
