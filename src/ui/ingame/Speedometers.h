#pragma once
// The head-start and score-booster speedometers of the in-run HUD: a dial with a needle and three
// gears, one gear lit per use from the run-start offer. A use fades its speedometer in (a third of a
// second), swings the needle to the gear (about 0.83 s) and flashes the gear's glow; the other kind's
// speedometer comes in dimmed beside it. The score booster's shows for 3 s (5 s while an offer button
// is still up), the head start's until its flight ends; leaving the run fades both out.
//
// One scene component on "IngameUI"; everything runs on the engine's scaled time.
#include <array>

#include "engine/core/Event.h"
#include "engine/core/Script.h"
#include "engine/math/Color.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"

class Speedometers : public eng::Script {
  public:
    enum class PowerUpType { _notset = 0, headstart = 1, scorebooster = 2 };
    enum class SpeedometerState { inactive = 0, fadingIn = 1, active = 2, fadingOut = 3, hidden = 4 };

    static constexpr float ANIMATE_TO_NEXT_GEAR_SPEED_FACTOR = 1.2f;
    static constexpr float ANIMATE_SPEEDOMETER_PANEL_ALPHA_SPEED_FACTOR = 3.0f;
    // The lit gear's background flash and the glow's fade and growth.
    static constexpr float ANIMATE_IN_SPEEDOMETER_GLOW_SPEED_FACTOR = 100.0f;
    static constexpr float ANIMATE_OUT_SPEEDOMETER_GLOW_SPEED_FACTOR = 1.5f;
    static constexpr float INACTIVE_SPEEDOMETER_ALPHA = 0.35f;
    static constexpr float ACTIVE_SPEEDOMETER_ALPHA = 1.0f;
    static constexpr float HIDDEN_SPEEDOMETER_ALPHA = 0.0f;
    static constexpr int GEAR_GLOW_INITIAL_WIDTH = 40;
    static constexpr int GEAR_GLOW_FINAL_WIDTH = 61;
    static constexpr int GEAR_GLOW_INITIAL_HEIGHT = 46;
    static constexpr int GEAR_GLOW_FINAL_HEIGHT = 70;
    // Score added for a head start's gear 1, 2 and 3.
    static constexpr int SCORE_ADJUST_GEAR_1_AMOUNT = 1000;
    static constexpr int SCORE_ADJUST_GEAR_2_AMOUNT = 400;
    static constexpr int SCORE_ADJUST_GEAR_3_AMOUNT = 250;
    static constexpr int SCORE_ADJUST_GEAR_AMOUNTS[3] = {
        SCORE_ADJUST_GEAR_1_AMOUNT, SCORE_ADJUST_GEAR_2_AMOUNT, SCORE_ADJUST_GEAR_3_AMOUNT};
    static constexpr float SCOREBOOSTER_TIMEPERIOD_THIRD_TIER = 3.0f;
    static constexpr eng::Color32 ACTIVE_HEADSTART_GEAR_BACKGROUND_COLOR{254, 235, 0, 255};
    static constexpr eng::Color32 ACTIVE_HEADSTART_GEAR_COUNT_COLOR{153, 21, 7, 255};
    static constexpr eng::Color32 ACTIVE_SCOREBOOSTER_GEAR_BACKGROUND_COLOR{96, 214, 255, 255};
    static constexpr eng::Color32 ACTIVE_SCOREBOOSTER_GEAR_COUNT_COLOR{26, 62, 162, 255};
    static constexpr eng::Color32 INACTIVE_GEAR_BACKGROUND_COLOR{0, 0, 0, 102};
    static constexpr eng::Color32 INACTIVE_GEAR_COUNT_COLOR{255, 255, 255, 255};

    // One dial; the layout sets its widgets, gear 1 first.
    struct Dial {
        eng::Node* root = nullptr;
        eng::Node* indicator = nullptr;
        std::array<ui::Sprite*, 3> gearBackgrounds{};
        std::array<ui::Label*, 3> gearLabels{};
        std::array<ui::Sprite*, 3> gearsGlow{};
        ui::Sprite* base = nullptr;
        ui::Panel* panel = nullptr;
        // Needle angles at rest and for gears 1 to 3.
        std::array<float, 4> gearZRotations{};
        int gear = 0;
        float needle = 0.0f;
        SpeedometerState state = SpeedometerState::hidden;
        // Running fade and needle swing, stepped per frame.
        float fadeFrom = 0, fadeTo = 0, fadeT = 1;
        bool fading = false, fadeShowsActive = false, hideAfterFade = false;
        int fadeGear = 0;
        float needleFrom = 0, needleTo = 0, needleT = 1;
        std::array<float, 3> glowT{1, 1, 1};
        // A lit gear's background turns white, then takes the kind's colour after a short flash.
        std::array<float, 3> gearBackgroundT{1, 1, 1};
    };

    Dial headstart, scorebooster;

    static Speedometers* Instance() { return instance_; }
    void awake() override;
    void onDestroy() override;
    void update() override;

    void OnHeadstartActivated(int tier);
    void OnScoreboosterActivated(int tier);
    void OnHeadstartDeactivated();
    void OnGameEnded();
    void HideTurboHeadstartSpeedoMeter();
    void HideScoreboosterSpeedoMeter();
    bool jetpackIsActive() const { return _jetpackIsActive; }
    bool scoreboosterTimePeriodIsActive() const { return _scoreboosterTimePeriodIsActive; }
    // Binds the dials' widgets from the nodes named "Headstart" and "Scorebooster" below this one.
    void BindDials();
    static void registerType();

  private:
    void ChangeSpeedometerState(Dial& d, SpeedometerState next, PowerUpType type);
    void StartFade(Dial& d, bool setActive, float from, float to, bool hideAfter);
    void Hide(Dial& d, bool isHeadstart);
    void AnimateIndicator(Dial& d);
    void ActivateGear(Dial& d, PowerUpType type, int gear);
    void Step(Dial& d, PowerUpType type, float dt);

    bool _jetpackIsActive = false;
    bool _scoreboosterTimePeriodIsActive = false;
    float periodEndsAt_ = -1.0f;
    eng::ScopedConnection headUsed_, boostUsed_, ended_, headEnded_;
    static inline Speedometers* instance_ = nullptr;
};
