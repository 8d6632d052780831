#pragma once
// The hoverboard button of the in-run HUD: it shows the stock of boards, or, with none and boards for
// sale during the run, the in-run price "300" with a coin; a tap does what a double tap does while
// running (start a board, buy one, or offer them in the sale popup).
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Script.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "meta/progression/PowerupType.h"

class IngameHoverboard : public eng::Script {
    ENG_MESSAGES(IngameHoverboard, M("OnPowerupClick", &IngameHoverboard::OnPowerupClick))
  public:
    ui::Label* numLabel = nullptr;
    ui::Label* costLabel = nullptr;
    ui::Sprite* coinIcon = nullptr;

    void onEnable() override;
    void onDisable() override;
    void UpdateLabels(PowerupType type, int newAmount);
    void OnPowerupClick();
    static void registerType();

  private:
    bool m_hasLogSecondGameClick = false;
    eng::ScopedConnection amounts_;
};
