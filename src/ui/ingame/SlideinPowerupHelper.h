#pragma once
// The run-start offer on the in-run HUD: a score-booster button (1, upper) and a head-start button
// (2, lower) slide in from the left once the run's intro is done. Each shows the stock, or the coin
// price when the stock is empty; a tap uses one (buying it first), up to three of each per offer, each
// use raising that kind's gear. Untouched they leave after 5 s; the head start's button also leaves at
// 80 % of its flight, both leave when the revive offer opens and when the run goes back to the menu.
// Short of coins, the run pauses and the sale popup offers the item.
//
// One scene component on "IngameUI"; its timers and slides run on the engine's scaled time, so they
// stand still while the run is paused.
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Script.h"
#include "engine/math/Vec3.h"
#include "engine/ui/Label.h"
#include "engine/ui/Widget.h"
#include "meta/progression/PowerupType.h"

class SlideinPowerupHelper : public eng::Script {
    ENG_MESSAGES(SlideinPowerupHelper, M("OnClickPowerup1", &SlideinPowerupHelper::OnClickPowerup1),
                 M("OnClickPowerup2", &SlideinPowerupHelper::OnClickPowerup2))
  public:
    static constexpr float _DELAY_AMOUNT_FOR_HIDING_THE_POWERUP_BUTTONS = 5.0f;
    static constexpr float DELAY_AMOUNT_FOR_HIDING_THE_POWERUP_BUTTONS =
        _DELAY_AMOUNT_FOR_HIDING_THE_POWERUP_BUTTONS;
    // The offer's buttons: 1 the score booster, 2 the head start.
    enum class SlideinPowerup { _notset = 0, powerup1 = 1, powerup2 = 2 };
    static constexpr int MAX_AMOUNT_OF_SCOREBOOSTER_GEARS = 3;
    // Raised with the new gear (1 to 3) of the kind just used.
    static inline eng::Event<int> OnHeadstartActivated, OnScoreBoostActivated;

    eng::Node* powerup1Button = nullptr;
    eng::Node* powerup2Button = nullptr;
    ui::Widget* powerup1Collider = nullptr;
    ui::Widget* powerup2Collider = nullptr;
    ui::Label* powerup1AmountLabel = nullptr;
    ui::Label* powerup2AmountLabel = nullptr;
    eng::Node* goPanelPrice1 = nullptr;
    eng::Node* goPanelPrice2 = nullptr;
    ui::Label* labelPrice1 = nullptr;
    ui::Label* labelPrice2 = nullptr;
    eng::Vec3 powerup1PositionOff{-100, 160, 0}, powerup1PositionOn{50, 160, 0};
    eng::Vec3 powerup2PositionOff{-100, 60, 0}, powerup2PositionOn{50, 60, 0};
    ui::Widget* _powerup1ButtonGlow = nullptr;
    ui::Widget* _powerup2ButtonGlow = nullptr;
    // The item picture on each button, placed and sized apart while the price shows beneath it.
    eng::Node* scoreBoosterModel = nullptr;
    eng::Node* headstartModel = nullptr;
    eng::Vec3 defaultPosition{0, 8, 0}, defaultScale{1, 1, 1};
    eng::Vec3 transformPosition{0, 13, 0}, transformScale{0.9f, 0.9f, 1};
    static constexpr float ANIMATE_GLOW_SPEED = 5.0f;
    static constexpr float SHORT_TIME_BETWEEN_ANIMATION = 0.1f;
    static constexpr float LONG_TIME_BETWEEN_ANIMATION = 0.5f;
    static constexpr float PAUSE_BETWEEN_ANIMATIONs = 1.4f;

    // The live offer; null while no HUD is loaded.
    static SlideinPowerupHelper* Instance() { return instance; }

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void update() override;

    void ShowPowerups();
    void HidePowerups();
    void HidePowerups(bool instant);
    bool ScoreboosterButtonIsActive() const { return powerup1Collider && powerup1Collider->collider; }
    bool HeadstartButtonIsActive() const { return powerup2Collider && powerup2Collider->collider; }
    void SlideinPowerupClicked(int powerupAsInt);
    void OnClickPowerup1() { SlideinPowerupClicked(1); }
    void OnClickPowerup2() { SlideinPowerupClicked(2); }
    // Buys one with coins; short of coins the run pauses and the sale popup opens. True when bought.
    bool BuyPowerUp(PowerupType type);
    void RefreshPowerup(PowerupType type);
    void RefreshModel(PowerupType type, bool isdefultScale);
    bool glowLoopRunning() const { return _initialButtonGlowHasStarted; }
    int headstartGear() const { return _currentHeadstartGear; }
    int scoreboosterGear() const { return _currentScoreboosterGear; }
    static void registerType();

  private:
    struct Slide {
        eng::Node* button = nullptr;
        eng::Vec3 target;
        bool moving = false;
        bool deactivateAtEnd = false;
        int number = 0;
    };
    void InitHelper();
    void ShowPowerup(int number);
    void HidePowerup(int number, bool instant);
    void ShowPowerup1() { ShowPowerup(static_cast<int>(SlideinPowerup::powerup1)); }
    void ShowPowerup2() { ShowPowerup(static_cast<int>(SlideinPowerup::powerup2)); }
    void HidePowerup1(bool instant) { HidePowerup(static_cast<int>(SlideinPowerup::powerup1), instant); }
    void HidePowerup2(bool instant) { HidePowerup(static_cast<int>(SlideinPowerup::powerup2), instant); }
    void OnPowerup1ButtonAnimatedOut() {
        OnPowerupButtonAnimatedOut(static_cast<int>(SlideinPowerup::powerup1));
    }
    void OnPowerup2ButtonAnimatedOut() {
        OnPowerupButtonAnimatedOut(static_cast<int>(SlideinPowerup::powerup2));
    }
    void ResetScoreboosterButtonGlowColor() { ResetButtonGlow(static_cast<int>(SlideinPowerup::powerup1)); }
    void ResetHeadstartButtonGlowColor() { ResetButtonGlow(static_cast<int>(SlideinPowerup::powerup2)); }
    // The handlers of the profile's stock changes, the flights, the pogo stick and the screen changes.
    void OnUpgradeUsed(PowerupType type, int newAmount);
    void OnJetpackStart(bool isHeadStart);
    void OnPogostickStart() { HidePowerup2(false); }
    void ScreenDidChange(const std::string& screenOrPopupName);
    void OnMenuScreenShown();
    void OnGameRevived();
    void HideScoreboosterDelayed() { HidePowerup(1, false); }
    void HideHeadstart() { HidePowerup(2, false); }
    void Step(Slide& s, float dt);
    void Subscribe();
    // The flights that take the head-start button away: a jetpack that is no head start, a pogo stick.
    void SubscribeFlights();
    void OnPowerupButtonAnimatedIn();
    void OnPowerupButtonAnimatedOut(int number);
    void ResetButtonGlow(int number);
    eng::Routine AnimateButtonBackground();
    void StopGlowLoop();
    eng::Routine AnimateButtonBackgrounGlow(ui::Widget* glow, bool back);

    bool _hasInited = false;
    bool _initialButtonGlowHasStarted = false;
    eng::RoutineId _glowLoop = 0;  // the pulse loop (AnimateButtonBackground); 0 when none was started
    int _currentHeadstartGear = 0;
    int _currentScoreboosterGear = 0;
    // Engine times of the pending one-shot hides; negative when none is pending.
    float hidePowerupsAt_ = -1.0f, hideScoreboosterAt_ = -1.0f;
    Slide slide1_, slide2_;
    eng::ScopedConnection amounts_, ended_, menu_, revived_, screen_, jetpack_, jetpackHide_, pogo_;
    static inline SlideinPowerupHelper* instance = nullptr;
};
