#pragma once
// Whether a limited-time character or board is available now: catalogue dates, overridden per item by
// the online settings ("disabled" switches an item off), opened by the running events. Reads no stored
// profile value.
#include <cstdint>
#include <optional>
#include <string_view>

#include "framework/text/DateTime.h"
#include "meta/catalogue/Characters.h"
#include "meta/catalogue/Rovurirediz.h"

class PlayerInfoAvailability {
  public:
    static Tovrik::DateTime MaxValue() { return Tovrik::DateTime::MaxValue(); }

    Tovrik::DateTime DefaultExpirationDateForCharacter(Characters::CharacterType c) const;
    Tovrik::DateTime DefaultExpirationDateForHoverboard(Rovurirediz::BoardType b) const;
    Tovrik::DateTime CharacterExpirationDate(Characters::CharacterType c) const;
    Tovrik::DateTime BoardExpirationDate(Rovurirediz::BoardType b) const;
    Tovrik::DateTime CharacterStartAvailabilityDate(Characters::CharacterType c) const;
    Tovrik::DateTime BoardStartAvailabilityDate(Rovurirediz::BoardType b) const;
    // Time left in 100 ns ticks.
    std::int64_t CharacterExpirationTimespan(Characters::CharacterType c) const;
    std::int64_t BoardExpirationTimespan(Rovurirediz::BoardType b) const;
    bool isCharacterActive(Characters::CharacterType c) const;
    bool isBoardActive(Rovurirediz::BoardType b) const;

    // Server dates are day first ("dd-MM-yyyy", "dd.MM.yyyy" or "dd/MM/yyyy", with an optional
    // " HH:mm[:ss]") or ISO ("yyyy-MM-dd" with an optional "T" or " " and a time).
    static std::optional<Tovrik::DateTime> ParseServerDate(std::string_view text);
};
