#pragma once
// Hint icons on menu buttons: the icon grows out of the button once per device and hint type (twice
// for the friends button), then blinks for 1 s every 3 s until the button is pressed. GuidelineButton
// decides whether its hint is due and what a press opens; TutorialIconAnimation is the same
// grow-and-blink without the decisions (the top bar's hoverboard counter).
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Script.h"
#include "engine/math/Curve.h"
#include "engine/math/Vec3.h"
#include "engine/ui/Sprite.h"

class GuidelineButton : public eng::Script {
    ENG_MESSAGES(GuidelineButton, M("OnClick", &GuidelineButton::OnClick))
  public:
    enum class GuidelineButtonType {
        _notSet = 0,
        hoverboard = 1,
        facebookOrCollect = 2,
        mission1 = 3,
        itemHunt = 4,
        playerMenuIntroduction = 5,
        turnToHalvexInterface = 6,
        shopMenuIntroduction = 7,
        loginBox = 8,
        bbs = 9
    };
    enum class AnimationState { NONE = 0, SCALING = 1, BLINKING = 2, WAITING = 3 };
    static constexpr float SCALE_MAX_SIZE = 2.5f;
    static constexpr float WAIT_DURATION = 2.0f;
    static constexpr float BLINK_DURATION = 1.0f;

    ui::Sprite* infoSprite = nullptr;
    ui::Sprite* infoSpriteOverlay = nullptr;
    eng::Node* _breadcrumb = nullptr;
    eng::Node* _discount = nullptr;
    // The weekly top-run reward mark: shown while a reward waits and the hint does not.
    eng::Node* goToprunAward = nullptr;
    int guidelineButtonType = 0;
    // The weekly hunt's bubble key ("WEEKLY_HUNT_BUBBLE_KEY" trimmed, in lower case), refreshed at
    // every enable; a press of the hunt's hint remembers it under "itemHunt" followed by it.
    static inline std::string HAS_SHOWN_INFO_BUBLE_STRING;

    void awake() override;
    void onDestroy() override;
    void onEnable() override;
    void update() override;
    bool ShouldInfoIconShow();
    void EnableInfoIcon();
    void OnClick();
    // A mission set was completed: from the third on, the first mission introduction becomes due.
    void ActivateMissionTutorial();

    GuidelineButtonType type() const { return static_cast<GuidelineButtonType>(guidelineButtonType); }
    bool wiggleNow() const { return _showIcon; }
    // Asks for (or takes back) the hint of this button's feature: its popup flags are armed, then the
    // hint follows its rule.
    void wiggleNow(bool v);
    AnimationState animationState() const { return animationState_; }
    // The preference key counting this type's growths.
    std::string GrowthKey() const;
    // The hint curve's length (its last key): the growth's duration.
    static float ScaleDuration();
    // The hint's growth curve (0 to 1 and back), shared by the other buttons that draw attention.
    static const eng::Curve& GuideCurve();
    // The blink's glow at t seconds into it: a smooth rise to 1 at half a second, back to 0 at one.
    static float BlinkAlpha(float t);
    static void registerType();

  private:
    void EnableLogic();
    void HideHint();
    // The "me" menu entry: the character screen, refreshed for a character-day event on the first use.
    void ClickPlayerMenuIntroductionButton();
    // The collect feature, the awards or (once per button) the mission-level character is new to the
    // player.
    bool PlayerMenuHintDue();
    void Step(float dt);

    eng::ScopedConnection missionCompleted_;
    bool _showIcon = false;
    bool _hasInited = false;
    bool isFirstTimeClickCharacterButton = true;
    bool hasCheckedMissionLevelCharacterUnlock = false;
    // The login box's hint takes one press to go.
    bool showLoginboxI = true;
    eng::Vec3 _startScale{1, 1, 1};
    eng::Vec3 _maxScale{2.5f, 2.5f, 2.5f};
    AnimationState animationState_ = AnimationState::NONE;
    float currentAnimationTime = 0;
};

class TutorialIconAnimation : public eng::Script {
  public:
    using AnimationState = GuidelineButton::AnimationState;
    static constexpr float SCALE_DURATION = 1.0f;
    ui::Sprite* _mainIcon = nullptr;
    ui::Sprite* _blinkIcon = nullptr;

    void InitAnimation(const std::string& id);
    void ShowIcon(bool show);
    void SetAnimationState(AnimationState state) {
        _animationState = state;
        _currentAnimationTime = 0;
    }
    AnimationState animationState() const { return _animationState; }
    void update() override;
    static void registerType();

  private:
    std::string _id;
    eng::Vec3 _startScale{0, 0, 0};
    eng::Vec3 _endScale{1, 1, 1};
    AnimationState _animationState = AnimationState::NONE;
    float _currentAnimationTime = 0;
};
