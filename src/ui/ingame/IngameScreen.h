#pragma once
// The in-run HUD "IngameUI": the run's score (six digits), coins and multiplier, the pause button and
// the resume countdown that ends every pause. While it shows, it turns the run's distance into score
// once per frame: the score grows only while the HUD is up.
//
// Other features reach the live screen through the statics; they do nothing while no HUD is loaded.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Script.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/ui/Atlas.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Sprite.h"
#include "events/collection/WeeklyHuntManager.h"
#include "events/lottery/TreasureCells.h"
#include "ui/framework/UIScreen.h"

namespace eng {
class Node;
class ParticleEmitter;
}  // namespace eng
namespace ui {
class Anchor;
class TweenPosition;
}  // namespace ui
class IngameScreen_RealPVP;
class SlideinPowerupHelper;

class IngameScreen : public UIScreen {
    ENG_MESSAGES(IngameScreen, M("DebugButtonOnclick", &IngameScreen::DebugButtonOnclick),
                 M("SetScoreboosterTimePeriodIsActive", &IngameScreen::SetScoreboosterTimePeriodIsActive),
                 M("DeactivateScoreboosterSpeedometer", &IngameScreen::DeactivateScoreboosterSpeedometer))
  public:
    // One player's head in the trophy duel's top group: name, picture, score and the plain frame that
    // a previous-season rank frame replaces.
    class PVPHeadHelper : public eng::Script {
      public:
        ui::Label* NickLabel = nullptr;
        ui::Sprite* RoleSprite = nullptr;
        ui::Picture* RoleTexture = nullptr;  // a downloaded picture, shown instead of the sprite
        ui::Label* ScoreLabel = nullptr;
        eng::Node* FrameObj = nullptr;
        static void registerType();
    };

    // The score box grows to the left by DIST_PR_DIGIT layout units for every digit past the sixth,
    // taking the score label and the multiplier box with it; the coin box is sized by its digits.
    static constexpr int DIGITS_THAT_FIT_WITHOUT_CHANGEING_THE_BOX_SIZE = 6;
    static constexpr int DIST_PR_DIGIT = 11;

    ui::Label* scoreLabel = nullptr;
    ui::Sprite* scoreBG = nullptr;
    // The multiplier box (its label inside), moved with the score box.
    eng::Node* _multiplier = nullptr;
    ui::Label* coinLabel = nullptr;
    ui::Sprite* coinBG = nullptr;
    // Moved clear of a screen notch: bottom sides up, top sides down.
    std::vector<ui::Anchor*> screenAnchors;
    // Opens the debug panel; shown only while the debug system is switched on.
    eng::Node* debugButton = nullptr;
    // Pulses on the hoverboard button for a new player's first runs.
    ui::Sprite* HoverboardGlow = nullptr;
    ui::Label* multiplierLabel = nullptr;
    ui::Label* countdownStartingLabel = nullptr;
    ui::Label* countdownLabel = nullptr;
    ui::Label* pickupTipLable = nullptr;
    // The pause button's group, shown only in a normal run, and the button itself.
    eng::Node* PauseButtonObj = nullptr;
    eng::Node* pauseButton = nullptr;
    // The weekly hunt's group, shown only in a normal run.
    eng::Node* ItemHuntObj = nullptr;
    // The run-start offer of head starts and score boosters.
    SlideinPowerupHelper* slideinPowerupHelper = nullptr;
    // The hoverboard button; hidden while a head start flies.
    eng::Node* hoverboardButton = nullptr;

    // The live HUD, null until one is loaded.
    static IngameScreen* Current() { return current_; }
    // Shows or hides the pause button in a normal run; the duel and the race never show it.
    static void SetPauseButtonVisibility(bool visible);
    void DebugButtonOnclick();
    void SetHoverBoardActive(bool active);
    // Raised once after the application starts, the first time a run's score passes 500.
    static eng::Event<>& checkCanSpawnHongBao();
    static inline bool checkCanPickupHongbao = true;
    // The online switch that lets the run-start power-ups be used after a revive (unread).
    static constexpr std::string_view ONLINESETTINGS_ALLOW_POWERUPS_ON_REVIVE_KEY =
        "consumables_allow_on_revive";
    static constexpr bool ONLINESETTINGS_ALLOW_POWERUPS_ON_REVIVE_DEFAULT = true;
    static bool allowPowerupsOnRevive();
    // The UI object under the pointer as of the last frame (null when none).
    eng::Node* hoveredObject() const { return hovered_.get(); }
    ui::Label* pickupTipSubLable = nullptr;
    ui::Sprite* spriteActivityIcon = nullptr;
    ui::Sprite* spriteActivityIconBg = nullptr;
    ui::Sprite* spriteActivityBg = nullptr;
    // The row of collected golden boxes and the box that flies into it.
    eng::Node* GoldenBoxFrame = nullptr;
    // The row's slots, slot 0 first.
    std::vector<eng::Node*> GoldenBoxList;
    // Slides the row in (forward) and out again (reverse).
    ui::TweenPosition* GoldenBoxTween = nullptr;
    eng::Node* GoldenBoxMiddle = nullptr;
    // The flying box's sparkle.
    eng::ParticleEmitter* GoldenBoxParticle = nullptr;
    float goldenBoxAnimTime = 0.8f;

    // A tip line that stays until rewritten; the text background is sized to the text.
    static void ShowPickupTipText(const std::string& text, const std::string& subText, bool showIcon,
                                  bool showBg);
    // A tip for 1.5 s: the caller runs the routine on an object of its own. Overlapping tips are not
    // queued: a later one overwrites the texts and the earlier one's end clears them.
    static eng::Routine SetPickupTipText(std::string text, std::string subText, bool showIcon, bool showBg);
    // The same, with a named icon (the layout's own icon when the name is empty).
    static eng::Routine SetPickupTipTextByIcon(std::string text, std::string subText, bool showIcon,
                                               std::string iconName);
    // Runs the 1.5 s tip on the HUD itself; nothing while no HUD is loaded.
    static void ShowTimedTip(const std::string& text, const std::string& subText, bool showIcon = false,
                             bool showBg = false);
    // Runs the 1.5 s tip with a named icon on the HUD itself; nothing while no HUD is loaded.
    static void ShowTimedIconTip(const std::string& text, const std::string& subText, bool showIcon,
                                 const std::string& iconName);
    // A picked-up golden box flies from the bottom into its slot of the row.
    static void OnPickupGoldenBox();
    // A picked-up video mystery box: no animation (VideoBoxAnimation is kept for a fly-in of its own).
    static void OnPickupVideoMysteryBox() {}
    // The video mystery box, the spot it flies to and its sparkle. The fly-in has no caller: the box
    // rises from the bottom and settles on VideoTarge; the HUD snaps a shown box onto its spot at Show.
    eng::Node* VideoObject = nullptr;
    eng::Node* VideoTarge = nullptr;
    eng::ParticleEmitter* VideoBoxParticle = nullptr;
    eng::Routine VideoBoxAnimation();
    // A widget's position relative to the screen: its local position plus its ancestors' below the screen.
    eng::Vec3 GetRootPosition(const eng::Node* n) const;
    bool goldenBoxFlying() const { return goldenBoxFlying_; }

    void Init() override;
    void Show() override;
    bool ShouldShowTopBar() override { return false; }
    void Hide() override;
    void update() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    // The multiplier label counts up one step at a time while a boost lasts, flashing, and rests in
    // light blue; without a boost it changes at once. The coin label blinks purple under double coins.
    void resetMultiplierLabel();
    void UpdateMultiplierLable();
    static void ResetMultiplierLabelColour();
    void AnimateCoinsLabelIfDoubleCoins();
    static bool BoostActive();
    static constexpr eng::Color32 MULTIPLIER_LABEL_ORIGINAL_COLOR{255, 219, 0, 255};
    static constexpr eng::Color32 SCOREBOOSTER_WHITE{255, 255, 255, 255};
    static constexpr eng::Color32 SCOREBOOSTER_ELECTRICBLUE{0, 156, 255, 255};
    static constexpr eng::Color32 SCOREBOOSTER_ACTIVE_COLOR{191, 233, 253, 255};
    // The duel's coin label blinks the same under double coins (a festival's doubling is not the duel's).
    void AnimateCoinsLabelIfDoubleCoins_Pvp();

    bool countingDown() const { return _countingDown; }
    float countdownSeconds() const { return _countdownSeconds; }
    // "000042": six digits with leading zeros; longer scores as they are.
    static std::string ScoreText(int score);
    static void registerType();

    // ---- the head-start and score-booster speedometers ----
    // A dial with a needle and three gears per power-up, one gear lit per use from the run-start
    // offer. A use fades its speedometer in (a third of a second), swings the needle to the gear
    // (about 0.83 s) and flashes the gear's glow; the other kind's speedometer comes in dimmed beside
    // it. The score booster's shows for 3 s (5 s while an offer button is still up), the head start's
    // until its flight ends; leaving the run fades both out. The fades and the gear colour and size
    // routines run on the shared runner; the needles, the fade-out's panel fade and the scheduled calls
    // are the screen's own and stop with it.
    enum class PowerUpType { _notset = 0, headstart = 1, scorebooster = 2 };
    // inactive: shown dimmed, needle hidden; fadingIn: a fade-in runs, a further use restarts it;
    // active: shown lit; fadingOut: fading away, deaf to every change until hidden; hidden: not shown.
    enum class SpeedometerState { inactive = 0, fadingIn = 1, active = 2, fadingOut = 3, hidden = 4 };
    static constexpr float ANIMATE_TO_NEXT_GEAR_SPEED_FACTOR = 1.2f;
    static constexpr float ANIMATE_SPEEDOMETER_PANEL_ALPHA_SPEED_FACTOR = 3.0f;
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
    static constexpr float SCOREBOOSTER_TIMEPERIOD_THIRD_TIER = 3.0f;

    eng::Node* _turboHeadstartUI = nullptr;
    eng::Node* _scoreBoosterUI = nullptr;
    eng::Node* _turboHeadstartIndicator = nullptr;
    eng::Node* _scoreBoosterIndicator = nullptr;
    // Gear 1 first.
    std::vector<ui::Sprite*> _turboHeadstartGearBackgrounds, _scoreBoosterGearBackgrounds;
    std::vector<ui::Label*> _turboHeadstartGearLabels, _scoreBoosterGearLabels;
    std::vector<ui::Sprite*> _turboHeadstartGearsGlow, _scoreBoosterGearsGlow;
    ui::Sprite* _turboHeadstartBase = nullptr;
    ui::Sprite* _scoreBoosterBase = nullptr;
    // Carry the speedometers' alpha.
    ui::Panel* _turboHeadstartPanel = nullptr;
    ui::Panel* _scoreBoosterPanel = nullptr;
    // The gear shown, 0 while hidden, and the needle's angle about the screen axis.
    int _currentHeadstartGear = 0, _currentScoreBoosterGear = 0;
    float _currentHeadstartIndicatorZRotation = 74.0f, _currentScoreBoosterIndicatorZRotation = -74.0f;
    // Needle angles at rest and for gears 1 to 3.
    std::array<int, 4> _turboHeadstartGearZRotations{74, 69, 41, 12};
    std::array<int, 4> _scoreBoosterGearZRotations{-74, -69, -41, -12};
    SpeedometerState _currentHeadstartState = SpeedometerState::hidden;
    SpeedometerState _currentScoreboosterState = SpeedometerState::hidden;
    // The state before the last fade-in and the one it leads to.
    SpeedometerState _storedHeadstartState = SpeedometerState::hidden;
    SpeedometerState _storedScoreboosterState = SpeedometerState::hidden;
    SpeedometerState _headstartStateAfterFadeIn = SpeedometerState::hidden;
    SpeedometerState _scoreboosterStateAfterFadeIn = SpeedometerState::hidden;

    void OnHeadstartActivated(int headstartTier);
    void OnScoreboosterActivated(int scoreboosterTier);
    void OnHeadstartDeactivated();
    void OnGameEnded();
    void HideTurboHeadstartSpeedoMeter();
    void HideScoreboosterSpeedoMeter();
    // Scheduled when a score booster is used; cancelled by the next use.
    void SetScoreboosterTimePeriodIsActive();
    void DeactivateScoreboosterSpeedometer();
    bool jetpackIsActive() const { return _jetpackIsActive; }
    // The live HUD's head-start speedometer is on screen (false without a HUD).
    static bool HeadstartSpeedometerShown();
    bool scoreboosterTimePeriodIsActive() const { return _scoreboosterTimePeriodIsActive; }

    // Fades a panel's alpha from start to end; the shared animation routines of the HUD.
    static eng::Routine AnimatePanelAlpha(float start, float end, float speed, eng::Ref<ui::Panel> panel);
    // Waits 0.2 s, then blends the sprite's colour from start to end.
    static eng::Routine AnimateSpriteColor(eng::Ref<ui::Sprite> sprite, eng::Color32 start, eng::Color32 end,
                                           float speed);
    static eng::Routine AnimateSpriteSize(eng::Ref<ui::Sprite> sprite, int startHeight, int endHeight,
                                          int startWidth, int endWidth, float speed);

    // ---- live events on the HUD ----
    bool needToShowSpecificActivityMessage = false;
    std::string specificActivityMessage;
    int specificActivityScoreRequire = 0;
    eng::Node* itemHuntCounter = nullptr;
    ui::Label* _huntAmountLabel = nullptr;
    ui::Sprite* _huntLabelBg = nullptr;
    eng::Node* _huntIcon = nullptr;
    // The hunt period last read.
    WeeklyHuntManager::HuntPrizeData _currentWeekHuntPrize;
    int _huntCollectedItems = 0, _huntMaxItems = 0;
    bool _hasCalculatedHuntLabelOffsets = false;
    float _huntLabelFrontOffset = 0.0f, _huntLabelBackOffset = 0.0f;
    static constexpr float HUNT_BG_EXTRA_SCALE = 20.0f;
    // One cell per worn treasure slot (the first three are filled) and its cooldown overlay.
    std::vector<TreasureDesItem*> TreasureDesItemSet;
    std::vector<ui::Sprite*> TreasureCDSet;
    // Holds the treasure row: placed lower in the duel, shown once the tutorial is done.
    eng::Node* m_treasurePosTran = nullptr;
    // The preference key that marks a score goal as announced on this device.
    static std::string ScoreGoalKey(int itemId) {
        return "ScoreActivitySlideInMessage" + std::to_string(itemId);
    }
    void InitSpecificActivityMessage();
    void UpdateHuntLabel();
    void UpdateTreasureCDTime();

    // ---- the trophy duel's top group ----
    eng::Node* AnchorTop = nullptr;
    eng::Node* AnchorTopLeft = nullptr;
    eng::Node* AnchorTopRight = nullptr;
    PVPHeadHelper* PvpHeadLeft = nullptr;
    PVPHeadHelper* PvpHeadRight = nullptr;
    ui::Label* PvpCoinLabel = nullptr;
    ui::Sprite* PvpCoinBg = nullptr;
    ui::Label* PvpMultiplyLabel = nullptr;
    ui::Label* PvpOtherMultiplyLabel = nullptr;
    ui::Sprite* PvpProgressBar = nullptr;
    ui::Label* PvpTimeLabel = nullptr;
    ui::Sprite* MyRankTex = nullptr;
    ui::Sprite* OtherRankTex = nullptr;
    // The opponent's head: its picture's shader while it runs and once it has finished; the atlas of
    // its sprite and the grey material a copy of that atlas draws a finished opponent with.
    std::string PvpHeadNormalShader;
    std::string PvpHeadDeadShader;
    std::shared_ptr<ui::Atlas> PvpHeadNormalAtlas;
    std::shared_ptr<const eng::Material> PvpHeadGrayMat;
    // The duel's countdown, shown instead of the pause button and the hunt counter outside normal runs.
    eng::Node* PVPCountDownObj = nullptr;
    // The real-time race's panel (countdowns, progress, prop controls, name tags, chat) and its
    // script, shown instead of the score in a race.
    eng::Node* objRealPVP = nullptr;
    IngameScreen_RealPVP* scriptRealPVP = nullptr;
    // Everything of the HUD but the race's panel: shown in normal runs and duels.
    eng::Node* objNormal = nullptr;
    eng::Node* AnchorBottomRight = nullptr;
    // The screen preview of a race (velmor --open IngameUI.Race) shows the race panel without a race.
    static inline bool previewRace = false;
    // "mm:ss" of the whole seconds left.
    static std::string DuelTimeText(float secondsLeft);
    // The player's side of the duel as both the bar and the head label count it: the score with the
    // coins' share.
    static int DuelOwnScore();
    void OnPvpScoreMultiplierChanged();
    void ResizePvpCoinBox();
    float progressBarValue() const { return PvpProgressBar ? PvpProgressBar->fillAmount : 0.5f; }

  private:
    // ---- speedometers ----
    void ChangeSpeedometerState(SpeedometerState current, SpeedometerState next, PowerUpType type,
                                ui::Panel* panel);
    void ToggleSpeedoMeterActive(bool setActive, PowerUpType type);
    void AnimateHeadstartIndicator();
    void AnimateScoreboosterIndicator();
    void AnimateGearAndGlow(PowerUpType type, int gear, const std::vector<ui::Sprite*>& glows,
                            const std::vector<ui::Sprite*>& backgrounds,
                            const std::vector<ui::Label*>& labels);
    void ActivateGear(PowerUpType type, ui::Sprite* background, ui::Label* label);
    void DeactivateGears(const std::vector<ui::Sprite*>& backgrounds, const std::vector<ui::Label*>& labels);
    void ResetGlow(const std::vector<ui::Sprite*>& glows);
    SpeedometerState& StateOf(PowerUpType type);
    int GearOf(PowerUpType type) const;
    static eng::Routine ShowSpeedoMeter(PowerUpType type, bool setActive, float start, float end, float speed,
                                        eng::Ref<ui::Panel> panel);
    static eng::Routine DelayHideSpeedoMeter(PowerUpType type, float start, float end,
                                             eng::Ref<ui::Panel> panel);
    // "from;to;speed": the needle routines are started and stopped by name, one per speedometer.
    eng::Routine AnimateHeadstartIndicatorGear(std::string args);
    eng::Routine AnimateScoreboosterIndicatorGear(std::string args);
    eng::Routine AnimateIndicatorGear(std::string args, PowerUpType type);
    void SubscribeSpeedometers();
    void UnsubscribeSpeedometers();
    bool _jetpackIsActive = false;
    bool _scoreboosterTimePeriodIsActive = false;
    eng::ScopedConnection headstartUsed_, scoreboosterUsed_, headstartEnded_, gameEnded_;
    // The tutorial run lets the hoverboard show: the button appears and glows; heard once.
    void OnAllowShowHoverBoard();
    void OnGameStarted();
    void GameStartNewRun();
    void OnCoinsChanged();
    void ResizeScoreBox();
    void MoveForNotch();
    void StartHoverboardGlow();
    void StopHoverboardGlow();
    eng::Routine HoverboardGlowRoutine();
    static eng::Routine GlowFade(eng::Color32 from, eng::Color32 to);
    static void AnimateCoinsLabel(ui::Label* label, bool doubled, float& lerp);
    void UpdateLiveEvents();
    void ShowTreasures(bool shown);
    // The worn treasures show once two missions are done, the treasures are open and there is a SIM card.
    static bool TreasureRules();
    void SetupDuel();
    void ShowRace(bool race);
    void UpdateDuel();
    void UpdateProgressBar();
    std::optional<double> lastUpdateProgressBarTime_;
    // The normal head atlas drawn with the grey material, made at Init, let go with the screen.
    std::shared_ptr<ui::Atlas> pvpHeadGrayAtlas_;
    std::vector<int> shownBonusTypes_;
    std::vector<int> announcedGoals_;
    eng::ScopedConnection huntCountChanged_;
    eng::ScopedConnection resumed_;

    void SetScoreLabel();
    void UpdateCountdown();
    void ResetCountdownClock();

    int score = -1;
    int digits = 0, lastKnowDigits = 0;
    eng::Vec3 _originalScoreLabelPosition{0, 0, 0}, _originalMultiplierPosition{0, 0, 0};
    int _originalWidthForScoreBG = 0;
    float jiange = 0.5f;
    eng::RoutineId glowRoutine_ = 0;
    eng::Ref<eng::Node> hovered_;
    eng::ScopedConnection gameStarted_, allowHoverboard_, coinsChanged_;
    // Set by the run's first show, which takes the missions into the run; cleared by a run's start.
    bool _missionsTakenIntoRun = false;
    float lerpFactorCoinsPvp = 0.0f;
    int coins_ = -1;
    int multiplier_ = -1;
    float _countdownSeconds = 3.0f;
    bool _countingDown = false;
    // The countdown's real-time clock: the reference time, the last whole-millisecond step and the
    // elapsed time not yet stepped.
    double mTimeStart = 0.0;
    float mTimeDelta = 0.0f;
    double mActual = 0.0;
    bool mTimeStarted = false;
    // The score's text, rewritten in place.
    std::string scoreStringBldr = [] {
        std::string text;
        text.reserve(7);
        return text;
    }();
    eng::Routine GoldenBoxAnimation();
    eng::Routine MoveLocal(eng::Node* n, eng::Vec3 to, float seconds);
    std::string defautIcon;
    bool goldenBoxFlying_ = false;
    float lerpFactor = 0.0f;
    bool doLastIteration = false;
    bool _isMultiplierLabelUpdated = false;
    float lerpFactorCoins = 0.0f;
    eng::ScopedConnection multiplierChanged_;
    eng::Vec3 _cachedCountdownLabelScale{0, 0, 0};
    static inline IngameScreen* current_ = nullptr;
};
