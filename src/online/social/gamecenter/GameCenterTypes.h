#pragma once
// The layout types of the Game Center side: the receiver, the social side, the buttons and the payout
// popup.
namespace gamecenter {
void registerTypes();
}
