#pragma once
// The character and board numbers of other players as the PVP replies carry them: a number this build
// does not define falls back to the first member, and what this device may not show becomes its plain
// form.
#include "pvp/realtime/PvpReply.h"

namespace PvpPlayerTypes {

// 0 (slick) unless a defined character; the pirate becomes nimble on a device without a SIM card.
int Character(const PvpReply::Json& value);
// 0 (normal) unless a defined board, which is given as this device may show it.
int Board(const PvpReply::Json& value);

}  // namespace PvpPlayerTypes
