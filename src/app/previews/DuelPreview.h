#pragma once
// The duel's screens show a sample season: a ranking page and a history taken in as their replies would
// bring them, and for the match, wait and result screens a duel just played against 金币猎手. Their own
// requests go to a closed loopback port and fail at once, which keeps what was taken in; the reach
// policy lets them count as online.
#include <string>

namespace duelpreview {
bool Is(const std::string& name);
void Prepare(const std::string& name);
// Once the screen shows: the duel or rival run started, the match popup stopped on its pairing, the
// history's rows built.
void Finish(const std::string& name);
}  // namespace duelpreview
