#pragma once
// The offers to double a revealed mystery box prize, on the celebration popup:
//  - MysteryBoxDoubleUpButton: the video offer, shown by chance for doublable prizes of the box
//    origins when a rewarded video is ready; a video that finishes for the double-up slot doubles;
//  - MysteryBoxDoubleUpPopup (with MysterBoxDoubleUpConfirmP): the paid offer, sold as its own
//    product, with an optional confirm step.
// Neither pays anything: doubling hands the offer's own copy of the prize to the caller's action for the
// prize's type; the celebration popup owns the payout. Main thread only.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/Script.h"
#include "framework/analytics/EventLogType.h"
#include "ui/celebration/CelebrationReward.h"

namespace eng {
class ClipPlayer;
}
namespace ui {
class Button;
class Label;
class Widget;
}  // namespace ui

// Who doubles a prize: the celebration popup, and the lucky holiday's double-up button it feeds. The prize
// is the offer's own copy, taken when the offer was made: a video or purchase answered after the reveal
// moved on still doubles the prize it was offered for.
class DoubleRewardHandler {
  public:
    virtual void DoubleReward(const CelebrationReward& reward) = 0;

  protected:
    ~DoubleRewardHandler() = default;
};

// The caller's doubling action per reward type. The offers are children of the celebration popup and
// keep the map while an offer stands, so what the actions capture must outlive the offers (the popup).
using DoubleRewardCallbacks = std::map<CelebrationRewardType, std::function<void(const CelebrationReward&)>>;

class MysteryBoxDoubleUpButton : public eng::Script {
    ENG_MESSAGES(MysteryBoxDoubleUpButton, M("OnRelease", &MysteryBoxDoubleUpButton::OnRelease))
  public:
    static constexpr std::string_view ONLINESETTINGS_MYSTERY_BOX_DOUBLE_REWARD_CHANCE_KEY =
        "mystery_box_double_reward_chance";
    static constexpr int DEFAULT_MYSTERY_BOX_DOUBLE_REWARD_CHANCE = 100;
    static constexpr float FADE_DURATION = 0.2f;
    static constexpr float BOUNCE_DURATION = 1.0f;

    // Layout fields.
    eng::Node* _doubleButton = nullptr;
    eng::Node* _btnDoubleShort = nullptr;
    eng::Node* _btnDoubleLong = nullptr;
    eng::Node* _stickerObject = nullptr;
    // The sticker's own animation, played once its bounce ends; the shipped layout has none.
    eng::ClipPlayer* _stickerAnimation = nullptr;

    // Decides whether to offer the video doubling and shows or hides the button; isBuyDisable is true
    // when no buy-again button stands beside it (the long look with the sticker). A reward type without an
    // action in the map is offered with nothing to double.
    bool TryEnable(const CelebrationReward& reward, const DoubleRewardCallbacks& callbacks,
                   bool isBuyDisable);
    void DisableButton();
    void OnRelease();
    void VideoSuccess(const std::string& id);

    static bool IsDoublable(const CelebrationReward& reward);
    static bool IsValidOrigin(const CelebrationReward& reward);
    static int chance();
    static bool ChanceRoll();
    static bool IsVideoAvailable();
    static std::string GroupCoinsForFlurryLogging(int coins);

    // State the popup and the tests read.
    bool isButtonEnabled() const { return _isButtonEnabled; }
    bool wasRewardDoubled() const { return _wasRewardDoubled; }
    const std::optional<CelebrationReward>& rewardToDouble() const { return _rewardToDouble; }
    // A press is waiting for its video to finish.
    bool awaitingVideo() const { return _video.connected(); }
    // A press made for the prize of this id is waiting for its video.
    bool awaitingVideoFor(std::int64_t uid) const;
    // Drops the wait for the video, whose answer then doubles nothing.
    void StopWaitingForVideo();

    void onEnable() override;
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

  private:
    eng::Routine AnimateAlpha(ui::Widget* widget, float duration, float from, float to);
    eng::Routine AnimateButton();
    void ResetAnimationState();
    void SetDefaultButtonColorOnce();
    void FlurryLogDoubleUpResultAs(const CelebrationReward& reward, bool doubledUp);
    void OnDoubleReward(const CelebrationReward& reward, const DoubleRewardCallbacks& callbacks);
    ui::Widget* buttonWidget() const;

    std::optional<CelebrationReward> _rewardToDouble;
    bool _wasRewardDoubled = false;
    bool _isButtonEnabled = false;
    DoubleRewardCallbacks _doubleRewardCallbacks;
    std::uint64_t _animateButtonRoutine = 0;
    std::uint64_t _animateAlphaRoutine = 0;
    bool _hasSetDefaultButtonColorOnce = false;
    eng::ScopedConnection _video;
    // the prize a press is waiting for its video for, and the actions that double it
    std::optional<CelebrationReward> _videoReward;
    DoubleRewardCallbacks _videoCallbacks;
};

class MysteryBoxDoubleUpPopup : public eng::Script {
    ENG_MESSAGES(MysteryBoxDoubleUpPopup, M("GotoPay", &MysteryBoxDoubleUpPopup::GotoPay),
                 M("Close", &MysteryBoxDoubleUpPopup::Close))
  public:
    static constexpr std::string_view ONLINESETTINGS_MYSTERY_BOX_DOUBLE_REWARD_CHANCE_KEY =
        "mystery_box_double_reward_chance";
    static constexpr int DEFAULT_MYSTERY_BOX_DOUBLE_REWARD_CHANCE = 0;
    static constexpr std::string_view PRODUCT_ID = "com.tovrik.velmorglidders.duMysteryBox";

    // Layout fields.
    eng::Node* _doublePopup = nullptr;
    ui::Label* title = nullptr;
    ui::Label* subTitle = nullptr;
    eng::Node* secondPopup = nullptr;

    bool TryEnable(const CelebrationReward& reward, const DoubleRewardCallbacks& callbacks);
    bool IsDoublable(const CelebrationReward& reward);
    bool IsValidOrigin(const CelebrationReward& reward);
    static int chance();
    static bool ChanceRoll();
    void GotoPay();
    void GotoSecondPoup();
    void FinnalPay();
    void PaySuccess(const std::string& productId);
    void PayFailed(const std::string& productId);
    // Withdraws the offer unbought (its close button, the popup moving on).
    void Close();

    bool isButtonEnabled() const { return _isButtonEnabled; }
    bool wasRewardDoubled() const { return _wasRewardDoubled; }
    bool purchasePending() const { return _paid.connected(); }
    EventLogTypeDetail detail = EventLogTypeDetail::None;
    int32_t amount = 0;
    int32_t cost = 0;

    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

  private:
    void OnDoubleReward();

    std::optional<CelebrationReward> _rewardToDouble;
    bool _wasRewardDoubled = false;
    bool _isButtonEnabled = false;
    DoubleRewardCallbacks _doubleRewardCallbacks;
    eng::ScopedConnection _paid, _failed;
    // the order of the double-up bought here
    std::string _orderId;
};

class MysterBoxDoubleUpConfirmP : public eng::Script {
    ENG_MESSAGES(MysterBoxDoubleUpConfirmP, M("ClosePopup", &MysterBoxDoubleUpConfirmP::ClosePopup),
                 M("Buy", &MysterBoxDoubleUpConfirmP::Buy))
  public:
    // Layout fields; the two buttons call ClosePopup and Buy through their layout.
    ui::Button* closeBtn = nullptr;
    ui::Button* buyBtn = nullptr;
    eng::Node* popup = nullptr;
    MysteryBoxDoubleUpPopup* doubleP = nullptr;

    void ClosePopup();
    void Buy();

    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();
};
