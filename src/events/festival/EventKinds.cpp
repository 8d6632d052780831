/*
 * Decides for each kind of event whether it is running and what it is about, and builds the
 * manager that fits an event type. The value comes as text from the online settings and is parsed
 * into a character or board on request, so a missing or unreadable value reaches the checks as an
 * empty optional. Most checks then combine a positive event id with what the player still lacks.
 * Route events differ: they keep a table of allowed routes and a summary flag that must agree with
 * it.
 */
#include "events/festival/EventKinds.h"

#include "data/settings/OnlineSettings.h"
#include "data/store/Globals.h"
#include "engine/core/Log.h"
#include "events/festival/CharacterNameEventManager.h"
#include "events/festival/TGEventsManagerController.h"
#include "framework/util/EnumNames.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoBoards.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "ui/framework/Strings.h"

namespace {
const char* KindName(IEventManager::ValueKind kind) {
    return kind == IEventManager::ValueKind::Character ? "Characters.CharacterType" : "Rovurirediz.BoardType";
}

// Both enums come back as a plain int so that one return type serves both; the caller has to read
// it as the kind it asked for.
std::optional<int> ParseElement(const std::string& text, IEventManager::ValueKind kind) {
    if (kind == IEventManager::ValueKind::Character) {
        if (auto c = EnumFromName<Characters::CharacterType>(text, true)) return static_cast<int>(*c);
    } else if (auto b = EnumFromName<Rovurirediz::BoardType>(text, true)) {
        return static_cast<int>(*b);
    }
    return std::nullopt;
}
}  // namespace

std::string eventkinds::EventValueText() {
    return OnlineSettings::instance().GetValue(TGEventsManagerController::ONLINE_SETTING_EVENT_VALUE,
                                               std::string());
}

// Events of this sort carry no value, so asking for one is logged as an error and the caller gets
// nothing.
std::optional<int> ValuelessEventManager::ValueOf(ValueKind kind) const {
    eng::Log::error(std::string(errorText_) + KindName(kind));
    return std::nullopt;
}

std::optional<int> ElementEventManager::ValueOf(ValueKind kind) const {
    const std::string text = ValueText();
    // An absent value is ordinary and stays silent; a text that names no element of the kind is
    // logged below. The caller sees an empty optional either way.
    if (text.empty()) return std::nullopt;
    if (auto v = ParseElement(text, kind)) return v;
    eng::Log::error(std::string("The current event does not contain a value of the specified type: ") +
                    KindName(kind) + ", stack trace: event_value \"" + text + "\"");
    return std::nullopt;
}

bool SpecialPowerBoardEventManager::IsEventActive() const {
    const auto board = GetEventValue<Rovurirediz::BoardType>();
    // The board is tested first because the last term dereferences it. Unlocking the board ends
    // the event for this player, even while the id is still set.
    return board && _eventID > 0 && !PlayerInfo::Instance().Boards().isHoverboardUnlocked(*board);
}

bool ExpiredLimitedBoardEventManager::ShouldEventBeAvailable() const {
    // Leaves the event id out: this answers whether the player could still use the offer, and
    // IsEventActive adds the id.
    const auto board = GetEventValue<Rovurirediz::BoardType>();
    return board && !PlayerInfo::Instance().Boards().isHoverboardUnlocked(*board);
}

bool ExpiredLimitedBoardEventManager::IsEventActive() const {
    // The debug switch skips the id and the value too, so an active event may have no board here;
    // code that reads the value still has to check it.
    if (Globals::DEBUG_SHOW_EXPIRED_LIMITED_BOARD) return true;
    return _eventID > 0 && ShouldEventBeAvailable();
}

bool ExpiredLimitedCharacterEventManager::ShouldEventBeAvailable() const {
    const auto c = GetEventValue<Characters::CharacterType>();
    // Owning part of the character's collection keeps the event available; only a complete one
    // ends it.
    return c && !PlayerInfo::Instance().Collection().IsCollectionComplete(*c);
}

bool ExpiredLimitedCharacterEventManager::IsEventActive() const {
    if (Globals::DEBUG_SHOW_EXPIRED_LIMITED_CHARACTER) return true;
    return _eventID > 0 && ShouldEventBeAvailable();
}

std::string CharacterDayEventManager::ValueText() const {
    std::string text = eventkinds::EventValueText();
    if (text.empty()) text = std::string(NameOf(Characters::GetUniqueCharacterInCurrentVersion()));
    return text;
}

bool CharacterDayEventManager::IsEventActive() const {
    // Ownership plays no part, so the event also runs for players who already have the character.
    return _eventID > 0 && GetEventValue<Characters::CharacterType>().has_value();
}

void CharacterDayEventManager::GetPopupTitle(std::string& firstLine, std::string& secondLine) const {
    eng::Log::error("GetPopupTitle");
    firstLine.clear();
    secondLine.clear();
    if (const auto c = GetEventValue<Characters::CharacterType>()) {
        const auto row = Characters::Find(*c);
        // A character without a catalogue row is shown by its enum name.
        std::string name = row ? Strings::Get(row->name) : std::string(NameOf(*c));
        for (char& ch : name) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        firstLine = Strings::Get(std::string_view("EVENTS_POPUP_THURSDAY_EVENT_TITLE_LINE_1"), {name});
        secondLine = Strings::Get(std::string_view("EVENTS_POPUP_THURSDAY_EVENT_TITLE_LINE_2"));
    } else {
        eng::Log::error("The CharacterDay Event does not contain a valid character type!");
    }
    std::string text;
    // The settings' titles come last and replace the built lines one by one, even when no
    // character was found. Reading into a separate string keeps a built line intact when its key
    // is absent.
    if (OnlineSettings::instance().TryGetValue(TGEventsManagerController::ONLINE_SETTING_TITLE_FIRST, text))
        firstLine = text;
    if (OnlineSettings::instance().TryGetValue(TGEventsManagerController::ONLINE_SETTING_TITLE_SECOND, text))
        secondLine = text;
}

namespace Tovrik::Events {

std::vector<RouteType> RouteEventManager::GetAvailableRoutes() const {
    std::vector<RouteType> out;
    for (const auto& [route, on] : _routeAvailability)
        if (on) out.push_back(route);
    return out;
}

bool RouteEventManager::IsRouteAvailable(RouteType routeType) const {
    const auto it = _routeAvailability.find(routeType);
    // Uses find so that asking about an unknown route adds no entry; such a route counts as
    // unavailable.
    return it != _routeAvailability.end() && it->second;
}

void RouteEventManager::SetRouteAvailability(RouteType routeType, bool isAvailable) {
    const auto it = _routeAvailability.find(routeType);
    // The table's keys are the allowed routes, so an unknown one is refused instead of added.
    if (it == _routeAvailability.end()) {
        eng::Log::error("Setting availability for unallowed route.");
        return;
    }
    if (it->second == isAvailable) return;
    it->second = isAvailable;
    if (isAvailable) {
        _isAnyRouteAvailable = true;
        return;
    }
    // Turning a route on settles the flag at once, but turning one off needs a look at the rest:
    // with two routes on, switching off the first leaves the flag true, and switching off the
    // second clears it.
    _isAnyRouteAvailable = false;
    for (const auto& [route, on] : _routeAvailability) _isAnyRouteAvailable = _isAnyRouteAvailable || on;
}

void RouteEventManager::GetPopupTitle(std::string& firstLine, std::string& secondLine) const {
    // Route events supply no title; clearing keeps text from an earlier call out of the caller's
    // strings.
    firstLine.clear();
    secondLine.clear();
}

void RouteEventManager::GetPopupDescription(std::string& firstTitle, std::string& secondTitle) const {
    firstTitle.clear();
    secondTitle.clear();
}

void RouteEventManager::GetRibbonDescription(std::string& firstLine, std::string& secondLine,
                                             std::string& thirdLine) const {
    firstLine.clear();
    secondLine.clear();
    thirdLine.clear();
}

RouteEventManager* RouteEventManager::Get() {
    // The cast gives null both when no manager is active and when it is of another class, so
    // callers test the result.
    return dynamic_cast<RouteEventManager*>(
        TGEventsManagerController::instance().GetActiveEventManager(TGEventType::RouteEvent));
}

bool RouteEventManager::TryGet(RouteEventManager*& rem) {
    // Overwrites the caller's pointer on failure too, with null.
    rem = Get();
    return rem != nullptr;
}

bool RouteEventManager::IsActive() {
    RouteEventManager* rem = Get();
    // Looks at the id alone and does not ask IsEventActive.
    return rem && rem->GetEventID() > 0;
}

}  // namespace Tovrik::Events

// The caller owns the manager. The id is passed on unchecked, since the managers test it
// themselves. A type without a case gives a null pointer, so a new kind needs its case here and
// callers must allow for null.
std::unique_ptr<IEventManager> MakeEventManager(TGEventType type, std::int64_t id) {
    switch (type) {
        case TGEventType::SpecialPowerBoard:
            return std::make_unique<SpecialPowerBoardEventManager>(type, id);
        case TGEventType::SuperMysteryBox:
            return std::make_unique<SuperMysteryBoxEventManager>(type, id);
        case TGEventType::ExpiredLimitedCharacter:
            return std::make_unique<ExpiredLimitedCharacterEventManager>(type, id);
        case TGEventType::BiggerJackpot:
            return std::make_unique<BiggerJackpotEventManager>(type, id);
        case TGEventType::MysteryPowerup:
            return std::make_unique<MysteryPowerupEventManager>(type, id);
        case TGEventType::ExpiredLimitedBoard:
            return std::make_unique<ExpiredLimitedBoardEventManager>(type, id);
        case TGEventType::CharacterDay:
            return std::make_unique<CharacterDayEventManager>(type, id);
        case TGEventType::CharacterName:
            return std::make_unique<CharacterNameEventManager>(type, id);
        default:
            return nullptr;
    }
}
