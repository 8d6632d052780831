#pragma once
// A hoverboard stock label for any screen. A rise of the stock while it shows jumps to the new number,
// flashes for a quarter of a second and floats "+" and the boards of the latest grant above the number
// (BuyHoverboardButton::s_hoverBoardNum, which each granter sets; nothing floats while it is 0); a
// rise that comes during the flash is shown the same way after it. A fall, and the first number, show
// at once.
//
// The floating text is an instance of `scrollingLabelPrefab` (it must carry a ScrollingTextLabel) made
// under the label's object for each grant, which destroys itself when its scroll ends.
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Script.h"
#include "engine/math/Vec3.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "meta/progression/PowerupType.h"

class UIHoverboardUpdateLabel : public eng::Script {
  public:
    static constexpr float BLINK_SPEED = 4.0f;
    static constexpr float DELAY_AFTER_BLINK = 0.1f;
    static constexpr float SCROLL_TEXT_DURATION = 1.0f;
    static constexpr float SCROLL_TEXT_FADEOUT_DURATION = 0.5f;
    static constexpr eng::Vec3 SCROLL_TEXT_STARTOFFSET{0, -20, 0};
    static constexpr eng::Vec3 SCROLL_TEXT_ENDOFFSET{0, 20, 0};

    ui::Label* amountLabel = nullptr;
    ui::Sprite* blinkSprite = nullptr;
    std::string scrollingLabelPrefab = "Prefabs/UI/ScrollingPlusLabel";

    void onEnable() override;
    void onDisable() override;
    void UpdateLabels(PowerupType type, int newAmount);
    int lastAmountSet() const { return _lastAmountSet; }
    static void registerType();

  private:
    eng::Routine CountUpAndFlashCoroutine();
    // Floats "+N", N the boards of the latest grant as its granter announced them.
    void SpawnScrollingLabel();

    int _lastAmountSet = -1;
    bool _countUpCoroutineRunning = false;
    eng::ScopedConnection amounts_;
};
