#pragma once
// The revive offer "SaveMePopup" a downed runner sees: a clock that runs down for 4 s (and stays empty
// 0.2 s more) before the revive is declined, and one revive action chosen by a fixed priority: the
// revive relay (owned, not yet used in the run), the VIP free revive, an extra revive from run
// bonuses, the five-revive pack, the first-revive offer, or the plain offer to pay keys (with the free
// daily revive and the video button when they apply). The cancel button only answers once less than
// 3 s are left; the back key declines at once. Each revive action closes the popup, which stops the
// clock.
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec3.h"
#include "engine/ui/Anchor.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Widget.h"
#include "ui/framework/UIScreen.h"
#include "ui/framework/widgets/Layout.h"

class IngameScreen;

// The revive offer's radial countdown clock; the race's disconnect popup uses it too.
class SaveMeAnimateClock : public eng::Script {
  public:
    ui::Sprite* clockSprite = nullptr;
    // The clock's fill, 0 to 1; logged and nothing more without a sprite.
    void FillSpriteAmount(float amount);
    static void registerType();
};

class SaveMePopup;

// The offer's close button: it declines the revive, but not in the countdown's first second.
class SaveMeCancelButton : public eng::Script {
    ENG_MESSAGES(SaveMeCancelButton, M("OnClick", &SaveMeCancelButton::OnClick))
  public:
    SaveMePopup* saveMePopup = nullptr;
    void OnClick();
    // Declines now: the time scale back to 1, the popup on screen closed, the run on to game over and
    // the revive bookkeeping reset. The back key declines through it at any time.
    static void CloseSaveMe();
    static void registerType();
};

// The free-recovery button: the day's free revive, while there is one.
class SaveMeFreeRecovery : public eng::Script {
    ENG_MESSAGES(SaveMeFreeRecovery, M("OnClick", &SaveMeFreeRecovery::OnClick))
  public:
    SaveMePopup* saveMePopup = nullptr;
    void OnClick();
    static void registerType();
};

// The coin-shop button: the offer closes for the quick coin shop and comes back when the shop closes.
class SaveMeCoinScreenButton : public eng::Script {
    ENG_MESSAGES(SaveMeCoinScreenButton, M("OnClick", &SaveMeCoinScreenButton::OnClick))
  public:
    void OnClick() { OpenCoinScreen(); }
    static void OpenCoinScreen();
    static void registerType();
};

class SaveMePopup : public UIPopUpScreen {
    ENG_MESSAGES(SaveMePopup, M("OnClickSaveMe", &SaveMePopup::OnClickSaveMe),
                 M("OnClickCancel", &SaveMePopup::OnClickCancel),
                 M("OnClickFreeRecovery", &SaveMePopup::OnClickFreeRecovery),
                 M("OnClickCoinScreen", &SaveMePopup::OnClickCoinScreen),
                 M("OnClickButtonFirstRevive", &SaveMePopup::OnClickButtonFirstRevive),
                 M("OnClickButtonCloseFirstRevive", &SaveMePopup::OnClickButtonCloseFirstRevive),
                 M("OnClickButtonVIPFreeRevive", &SaveMePopup::OnClickButtonVIPFreeRevive),
                 M("OnClickButtonReviveRelay", &SaveMePopup::OnClickButtonReviveRelay),
                 M("ReviveRelay", &SaveMePopup::ReviveRelayFromLayout),
                 M("OnClickButton5tReviveRelay", &SaveMePopup::OnClickButton5tReviveRelay),
                 M("OnClickAdditionReviveButton", &SaveMePopup::OnClickAdditionReviveButton),
                 M("OnClickVideo", &SaveMePopup::OnClickVideo))
  public:
    ~SaveMePopup() override { *vipAlive_ = false; }
    static constexpr float ANIMATION_DURATION = 4.0f;
    static inline bool hasShownFirstRevivePopup = false;
    // Which revive action the popup offers; the first that applies wins.
    enum class Variant { ReviveRelay, VIPFreeRevive, AdditionRevive, FiveRevive, FirstRevive, Keys };

    // The frame the key counter box stands against, and the popup's background.
    ui::Widget* _outline = nullptr;
    ui::Widget* m_background = nullptr;
    // The radial countdown clock.
    SaveMeAnimateClock* saveMeAnimateClock = nullptr;
    ui::Label* keysLabel = nullptr;
    eng::Node* saveMeButton = nullptr;
    eng::Node* freeRecoveryButton = nullptr;
    eng::Node* goFirstRevive = nullptr;
    ui::Label* labelFirstReviveRewardKeys = nullptr;
    ui::Label* labelFirstReviveRewardCoins = nullptr;
    ui::Label* labelFirstReviveButton = nullptr;
    ui::Sprite* spriteBGFill = nullptr;
    // The content's anchor: 70 lower while the first-revive panel shows.
    ui::Anchor* contentAnchor = nullptr;
    // The key counter box, made under the popup on its first opening, and the box's first child.
    eng::Node* goCoinbox = nullptr;
    eng::Node* trfCoinbox = nullptr;
    eng::Node* goReviveRelayButton = nullptr;
    ui::Label* labelReviveRelayButton = nullptr;
    eng::Node* goVIPFreeReviveButton = nullptr;
    ui::Label* labelVIPFreeReviveButton = nullptr;
    eng::Node* videoButton = nullptr;
    ui::Label* saveMeTitle = nullptr;
    // The in-run screen as the popup found it when it woke up (null when it was not on top).
    eng::Ref<IngameScreen> ingameScreen;
    eng::Node* FiveRevives = nullptr;
    ui::Label* FiveRevivesLabel1 = nullptr;
    ui::Label* FiveRevivesLabel2 = nullptr;
    eng::Node* m_additionReviveButton = nullptr;
    ui::Label* m_additionReviveTimesLabel = nullptr;
    // The button row (keys and video): its widget is 256 wide with the video button, 180 without.
    UI::Generic::Layout::HorizontalLayout* _buttonLayout = nullptr;
    // The video button's animated television: a copy of the template fitted into the container.
    ui::Widget* _animatedTVIconContainer = nullptr;
    std::string _animatedTVIconPrefab;

    // False while a VIP free revive request is in flight.
    bool canClickButtonVIPFreeRevive = true;

    // Once, when the popup is first loaded: the in-run screen on top and the television icon.
    void Init() override;
    void Show() override;
    void Hide() override;
    bool ShouldShowTopBar() override { return false; }
    float timeLeft() const { return timeLeft_; }
    float getAnimationTimeLeft() const { return timeLeft_; }
    static float getAnimationDuration() { return ANIMATION_DURATION; }
    Variant variant() const { return variant_; }
    // The day's free revive: reading it on a new device day grants it.
    static bool FreeSave();
    static Variant ChooseVariant();

    // The keys button (pay or buy keys).
    void OnClickSaveMe();
    // Declines, but only once less than 3 s are left on the clock.
    void OnClickCancel();
    void OnClickFreeRecovery();
    // Closes the offer and queues the quick coin shop, then the offer again.
    void OnClickCoinScreen();
    void OnClickButtonFirstRevive();
    void OnClickButtonCloseFirstRevive();
    void OnClickButtonVIPFreeRevive();
    void UpdateVIPFreeReviveTimesCallback(int code);
    void OnClickButtonReviveRelay();
    // The relay's revive comes back as another owned character than the current one.
    static void ReviveRelay();
    // The relay button's first call: the run goes on with another owned character.
    void ReviveRelayFromLayout() { ReviveRelay(); }
    void OnClickButton5tReviveRelay();
    void OnClickAdditionReviveButton();
    void OnClickVideo();
    void VideoSuccess(const std::string& id);
    static void registerType();

  private:
    eng::Routine startClockAnimation();
    // One routine per variant; each ends three frames later by showing the popup's panel again, once
    // its buttons have settled.
    eng::Routine SetReviveRelay();
    eng::Routine SetVIPFreeRevive();
    eng::Routine SetAdditionReviveButton();
    eng::Routine SetFiveRevive();
    eng::Routine SetFirstRevive();
    eng::Routine SettleAndShow();
    void SetRelayOrVIPButton(eng::Node* button, ui::Label* label, std::string_view textId);
    eng::Routine CheckVideoButton();
    void FillSpriteAmount(float amount);
    void SetVideoButton(bool available);
    // The common end of a revive action: pause button back, revive, popup closed, purchase flags cleared.
    void ReviveClose();

    float timeLeft_ = ANIMATION_DURATION;
    Variant variant_ = Variant::Keys;
    bool coinboxMade_ = false;
    eng::ScopedConnection videoFinished_;
    // False once the popup is gone, so a late answer of its free revive reaches no one.
    std::shared_ptr<bool> vipAlive_ = std::make_shared<bool>(true);
};
