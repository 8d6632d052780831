#pragma once
// The contract of one kind of server-scheduled event: its type and id, whether it runs for this player
// now, and the element (character or hoverboard) it is about. The controller owns the one manager of
// the running event; features ask it for the manager of their type and act on the answer.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>

#include "data/store/EnumNames.h"

#include "meta/catalogue/Characters.h"
#include "meta/catalogue/Rovurirediz.h"

enum class TGEventType {
    None = 0,
    SpecialPowerBoard = 1,
    SuperMysteryBox = 2,
    ExpiredLimitedCharacter = 3,
    BiggerJackpot = 4,
    MysteryPowerup = 5,
    WechatHongbao = 6,
    ExpiredLimitedBoard = 7,
    CharacterDay = 8,
    CharacterName = 9,
    RouteEvent = 10
};

template <>
struct Tovrik::Common::EnumNames<TGEventType> {
    using E = TGEventType;
    static constexpr std::array<std::pair<E, std::string_view>, 11> entries{{
        {E::None, "None"},
        {E::SpecialPowerBoard, "SpecialPowerBoard"},
        {E::SuperMysteryBox, "SuperMysteryBox"},
        {E::ExpiredLimitedCharacter, "ExpiredLimitedCharacter"},
        {E::BiggerJackpot, "BiggerJackpot"},
        {E::MysteryPowerup, "MysteryPowerup"},
        {E::WechatHongbao, "WechatHongbao"},
        {E::ExpiredLimitedBoard, "ExpiredLimitedBoard"},
        {E::CharacterDay, "CharacterDay"},
        {E::CharacterName, "CharacterName"},
        {E::RouteEvent, "RouteEvent"},
    }};
};

class IEventManager {
  public:
    // The two element families a caller may ask for.
    enum class ValueKind { Character, Board };

    virtual ~IEventManager() = default;
    virtual TGEventType GetEventType() const = 0;
    virtual std::int64_t GetEventID() const = 0;
    virtual bool IsEventActive() const = 0;
    // The element read as T (a character or board type); found tells whether the event holds one. Never
    // throws: a missing or unreadable value answers the type's default (its first member).
    template <typename T>
    T GetEventValue(bool& found) const {
        static_assert(std::is_same_v<T, Characters::CharacterType> ||
                      std::is_same_v<T, Rovurirediz::BoardType>);
        const auto v =
            ValueOf(std::is_same_v<T, Characters::CharacterType> ? ValueKind::Character : ValueKind::Board);
        found = v.has_value();
        return v ? static_cast<T>(*v) : T{};
    }
    template <typename T>
    std::optional<T> GetEventValue() const {
        bool found = false;
        T v = GetEventValue<T>(found);
        return found ? std::optional<T>(v) : std::nullopt;
    }
    // Detach from the game and store progress; the controller calls it before every re-evaluation.
    virtual void UnHookFromGameEvents() = 0;

  protected:
    // The element as the enumeration's number, or nothing (each kind logs as its family says).
    virtual std::optional<int> ValueOf(ValueKind kind) const = 0;
};
