#pragma once
// The hoverboard button of the in-run HUD and a hoverboard stock label for any screen.
//
// IngameHoverboard shows the stock of boards, or, with none and boards for sale during the run, the
// in-run price "300" with a coin; a tap does what a double tap does while running (start a board, buy
// one, or offer them in the sale popup). UIHoverboardUpdateLabel jumps to a risen stock, flashes and
// floats "+" and the boards just granted; a fall shows at once.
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

class UIHoverboardUpdateLabel : public eng::Script {
  public:
    static constexpr float BLINK_SPEED = 4.0f;
    static constexpr float DELAY_AFTER_BLINK = 0.1f;
    static constexpr float SCROLL_TEXT_DURATION = 1.0f;
    static constexpr float SCROLL_TEXT_FADEOUT_DURATION = 0.5f;

    ui::Label* amountLabel = nullptr;
    ui::Sprite* blinkSprite = nullptr;
    // The floating "+N" text; parked hidden between grants.
    ui::Label* scrollingLabel = nullptr;

    void onEnable() override;
    void onDisable() override;
    void UpdateLabels(PowerupType type, int newAmount);
    int lastAmountSet() const { return _lastAmountSet; }
    static void registerType();

  private:
    eng::Routine CountUpAndFlashCoroutine();
    eng::Routine Scroll(int granted);

    int _lastAmountSet = -1;
    bool _countUpCoroutineRunning = false;
    eng::ScopedConnection amounts_;
};
