#pragma once
// The shop's hoverboard pack button: buys 10 boards for coins while the coin switch is on and the
// real-money switch off, and otherwise a pack of 10 or 60 boards for real money (the packs are
// delivered with their orders), and shows the player's stock. Its static count is shared with every
// hoverboard grant: the number of boards of the latest grant, which the hoverboard counters' floating "+N"
// shows.
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Script.h"
#include "meta/progression/PowerupType.h"

namespace ui {
class Label;
}  // namespace ui

class BuyHoverboardButton : public eng::Script {
    ENG_MESSAGES(BuyHoverboardButton, M("OnClick", &BuyHoverboardButton::OnClick))
  public:
    // Set by whoever grants boards, just before the grant; 0: the next rise floats nothing.
    static inline int s_hoverBoardNum = 0;

    ui::Label* amountLabel = nullptr;
    ui::Label* priceLabel = nullptr;
    ui::Label* goods = nullptr;
    int number = 1;
    int price = 0;

    void start() override;
    void onEnable() override;
    void onDisable() override;
    void UpdateLabels(PowerupType type, int newAmount);
    void OnClick();
    static void registerType();

  private:
    eng::ScopedConnection amounts_;
};
