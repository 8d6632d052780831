/*
 * Offers to double a box prize, either for watching a video or for a store purchase. In both,
 * TryEnable tests the prize's origin and kind and makes a random roll, then keeps a copy of the
 * prize with a map of actions by reward type. The player's choice starts a video or an order and
 * subscribes to the event that answers it; on success the action for the prize's type is run. A
 * small confirm popup can stand between the paid offer and the order.
 */
#include "ui/celebration/MysteryBoxDoubleUp.h"

#include <algorithm>
#include <utility>

#include "data/settings/OnlineSettings.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Rng.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Widget.h"
#include "events/holiday/RedPacketManager.h"
#include "framework/analytics/EventLog.h"
#include "framework/analytics/Flurry.h"
#include "framework/analytics/TapReasonEvent.h"
#include "framework/events/TimeScaleManager.h"
#include "framework/random/Easings.h"
#include "framework/util/EnumNames.h"
#include "meta/catalogue/Characters.h"
#include "meta/catalogue/ItemData.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "online/platform/Corvala.h"
#include "online/platform/CorvalaSDKController.h"
#include "shop/ads/AdManager.h"
#include "shop/iap/InAppManager.h"
#include "shop/store/Currencys.h"

using O = CelebrationRewardOrigin;
using T = CelebrationRewardType;

namespace {

// Both offers accept these origins and no others.
bool IsBoxOrigin(O o) {
    return o == O::MysteryBox || o == O::SuperMysteryBox || o == O::BirthdayBox || o == O::RedPacket;
}

bool TokenUseful(const CelebrationReward& reward) {
    return PlayerInfo::Instance().Collection().IsTokenUseful(
        static_cast<Characters::CharacterType>(reward.characterType), &reward, true);
}

// The action doubles a copy: what it starts may enable the offer again, which drops the held prize (and
// replaces the map the action came from, so the action is copied too).
void DoubleHeldReward(const DoubleRewardCallbacks& callbacks, const CelebrationReward& held) {
    const auto it = callbacks.find(held.rewardType);
    // A reward type with no action, or with an empty one, is passed over silently.
    if (it == callbacks.end() || !it->second) return;
    const CelebrationReward reward = held;
    const auto action = it->second;
    action(reward);
}

}  // namespace

// ---- the video offer ---------------------------------------------------------------------------------

bool MysteryBoxDoubleUpButton::IsValidOrigin(const CelebrationReward& reward) {
    return IsBoxOrigin(reward.origin);
}

// Decides by kind whether a prize may be doubled. The coin limits are exclusive and depend on the
// box: 4999 from a MysteryBox passes, 5000 does not, while a SuperMysteryBox goes up to 7999.
// OnDoubleReward asks again when the video has ended, so the answer has to hold at both moments.
bool MysteryBoxDoubleUpButton::IsDoublable(const CelebrationReward& reward) {
    switch (reward.rewardType) {
        case T::coins:
            switch (reward.origin) {
                case O::MysteryBox:
                case O::BirthdayBox:
                case O::RedPacket:
                    return reward.amount < 5000;
                case O::SuperMysteryBox:
                    return reward.amount < 8000;
                case O::MysteryBoxMini:
                    return reward.amount < 2000;
                default:
                    return false;
            }
        case T::powerup:
            return reward.powerupType == PowerupType::hoverboard ||
                   reward.powerupType == PowerupType::headstart2000 ||
                   reward.powerupType == PowerupType::scorebooster;
        case T::token:
            return TokenUseful(reward);
        case T::keys:
            if (reward.origin == O::RedPacket) return RedPacketManager::instance().IsFree();
            // From a SuperMysteryBox exactly three keys are refused; any other number passes.
            return !(reward.origin == O::SuperMysteryBox && reward.amount == 3);
        default:
            return false;
    }
}

int MysteryBoxDoubleUpButton::chance() {
    return OnlineSettings::instance().GetValue(ONLINESETTINGS_MYSTERY_BOX_DOUBLE_REWARD_CHANCE_KEY,
                                               DEFAULT_MYSTERY_BOX_DOUBLE_REWARD_CHANCE);
}

bool MysteryBoxDoubleUpButton::ChanceRoll() {
    // The comparison is strict: with a chance of 30 the rolls 0 to 29 pass, and with a chance of 0
    // none does.
    return eng::Rng::global().range(0, 100) < chance();
}

bool MysteryBoxDoubleUpButton::IsVideoAvailable() {
    return AdManager::Instance().ShouldShowVedioAd(Corvala::videoAd_03);
}

// Groups small amounts into tens to keep the number of distinct log values low: 7 becomes 0-9, 137
// becomes 130-139 and 499 becomes 490-499. From 500 on the exact number is logged.
std::string MysteryBoxDoubleUpButton::GroupCoinsForFlurryLogging(int coins) {
    if (coins > 499) return std::to_string(coins);
    const int low = coins / 10 * 10;
    return std::to_string(low) + "-" + std::to_string(low + 9);
}

ui::Widget* MysteryBoxDoubleUpButton::buttonWidget() const {
    return _doubleButton ? _doubleButton->get<ui::Widget>() : nullptr;
}

void MysteryBoxDoubleUpButton::onEnable() {
    // Comes before the reset: DisableButton needs the held prize to log an offer that was left
    // unused. A video still awaited is not affected, as it has its own copy of the prize.
    DisableButton();
    _rewardToDouble.reset();
}

bool MysteryBoxDoubleUpButton::TryEnable(const CelebrationReward& reward,
                                         const DoubleRewardCallbacks& callbacks, bool isBuyDisable) {
    // Cleared for the new offer, so that closing it without a tap is logged as not doubled.
    _wasRewardDoubled = false;
    const bool validOrigin = IsValidOrigin(reward);
    const bool doublable = IsDoublable(reward);
    // The roll and the video test are kept in variables instead of being chained in the condition,
    // because the log at the end names both results, even when one alone would have refused the
    // offer.
    const int c = chance();
    const int r = eng::Rng::global().range(0, 100);
    const bool video = IsVideoAvailable();
    _isButtonEnabled = doublable && validOrigin && r < c && video;
    if (_doubleButton) _doubleButton->activate(_isButtonEnabled);
    if (_isButtonEnabled) {
        _rewardToDouble = reward;
        _doubleRewardCallbacks = callbacks;
        if (auto* w = buttonWidget()) {
            // An earlier fade is stopped first, or two routines would write the same alpha.
            if (_animateAlphaRoutine) stopRoutine(_animateAlphaRoutine);
            _animateAlphaRoutine = startRoutine(AnimateAlpha(w, FADE_DURATION, 0, 1), "DoubleUpFade");
        }
        Flurry::LogEvent("Double up button shown");
        if (_btnDoubleLong) _btnDoubleLong->activate(isBuyDisable);
        if (_btnDoubleShort) _btnDoubleShort->activate(!isBuyDisable);
        // Only the long form bounces its sticker. AnimateButton then replaces the fade started
        // above with its own.
        if (isBuyDisable && _stickerObject) {
            if (_animateButtonRoutine) stopRoutine(_animateButtonRoutine);
            _animateButtonRoutine = startRoutine(AnimateButton(), "DoubleUpBounce");
        }
        SetDefaultButtonColorOnce();
    }
    // Logged only for prizes that could have been offered, whether or not the button is shown. A
    // passed roll without a video gives Chance - No Fill.
    if (validOrigin && doublable)
        Flurry::LogEventWithAParameter(
            "Attempted to show double up button", "Result",
            std::string(r < c ? "Chance" : "No Chance") + " - " + (video ? "Fill" : "No Fill"));
    return _isButtonEnabled;
}

void MysteryBoxDoubleUpButton::DisableButton() {
    // An offer that was open and not taken is logged as declined. The held prize is not cleared
    // here, since OnRelease still reads it after this call.
    if (_isButtonEnabled && _rewardToDouble && !_wasRewardDoubled)
        FlurryLogDoubleUpResultAs(*_rewardToDouble, false);
    _wasRewardDoubled = false;
    _isButtonEnabled = false;
    if (_doubleButton) _doubleButton->activate(false);
}

void MysteryBoxDoubleUpButton::OnRelease() {
    if (!_isButtonEnabled) return;
    // AnimateButton may have left the menu's time scale in force.
    eng::Time::setTimeScale(1);
    // Set before DisableButton, which would otherwise log the prize as not doubled.
    _wasRewardDoubled = true;
    Flurry::LogEvent("Double up button clicked");
    DisableButton();
    // The video's answer doubles the prize it was watched for, also when it comes after the reveal moved
    // on and a later prize is offered. A failed or skipped video leaves the subscription in place: the
    // next finished video of any slot removes it.
    _videoReward = _rewardToDouble;
    _videoCallbacks = _doubleRewardCallbacks;
    // Subscribed before the video is shown, so even an immediate answer is received. Assigning the
    // new subscription replaces one left over from an earlier video.
    _video = CorvalaSDKController::VideoFinishEvent.subscribeScoped(
        [this](const std::string& id) { VideoSuccess(id); });
    Corvala::ShowVideo(Corvala::videoAd_03);
    EventLog::LogStr(EventLogType::Ad, std::string(ToString(EventLogTypeDetail::VideoAd)), "13");
}

void MysteryBoxDoubleUpButton::VideoSuccess(const std::string& id) {
    // Taken before the wait ends: ending it drops the handler this runs in.
    const std::optional<CelebrationReward> reward = std::move(_videoReward);
    const DoubleRewardCallbacks callbacks = std::move(_videoCallbacks);
    StopWaitingForVideo();
    // The wait is over whichever video finished, but only this slot's video doubles the prize.
    if (id == Corvala::videoAd_03 && reward) OnDoubleReward(*reward, callbacks);
}

void MysteryBoxDoubleUpButton::StopWaitingForVideo() {
    _video.reset();
    _videoReward.reset();
    _videoCallbacks.clear();
}

bool MysteryBoxDoubleUpButton::awaitingVideoFor(std::int64_t uid) const {
    // The prize is matched by Uid, so a wait for an earlier prize is not taken for one on the
    // prize asked about.
    return awaitingVideo() && _videoReward && _videoReward->Uid == uid;
}

void MysteryBoxDoubleUpButton::OnDoubleReward(const CelebrationReward& reward,
                                              const DoubleRewardCallbacks& callbacks) {
    // Asked again because the answer can have changed since the offer, for instance whether a
    // token is still useful.
    if (IsDoublable(reward)) {
        DoubleHeldReward(callbacks, reward);
        FlurryLogDoubleUpResultAs(reward, true);
    }
    // An offer made meanwhile for a later prize still stands.
    if (_rewardToDouble && _rewardToDouble->Uid == reward.Uid) _rewardToDouble.reset();
    TapReasonEvent::ReportCustomEvent(std::string(TapReasonEventName::OpenDoubleMysterbox),
                                      TapReasonCustomEventResult::POSITIVE);
}

void MysteryBoxDoubleUpButton::FlurryLogDoubleUpResultAs(const CelebrationReward& r, bool doubledUp) {
    // Coins are logged as a group and other prizes by their exact amount, so 137 coins that were
    // declined begin with 130-139 and end with Not Doubled.
    const std::string amount =
        r.rewardType == T::coins ? GroupCoinsForFlurryLogging(r.amount) : std::to_string(r.amount);
    const std::string kind =
        r.rewardType == T::powerup ? std::string(::NameOf(r.powerupType)) : std::string(NameOf(r.rewardType));
    Flurry::LogEventWithAParameter("Double up choice", "Result",
                                   amount + " " + kind + " " + (doubledUp ? "Doubled" : "Not Doubled"));
}

eng::Routine MysteryBoxDoubleUpButton::AnimateAlpha(ui::Widget* widget, float duration, float from,
                                                    float to) {
    widget->color.a = from;
    float f = 0;
    while (f < 1) {
        // Progress is a fraction of the duration: with 0.5 seconds and a frame of 0.1 it grows by
        // 0.2. The clamp makes the last step land exactly on the target alpha. The duration must
        // be above zero, and the widget must live as long as the routine runs.
        f = std::clamp(f + eng::Time::delta() / duration, 0.0f, 1.0f);
        widget->color.a = from + (to - from) * f;
        co_yield eng::NextFrame{};
    }
}

eng::Routine MysteryBoxDoubleUpButton::AnimateButton() {
    // Leaves the sticker hidden and the button's alpha at 1; the fade below then starts again from
    // 0.
    ResetAnimationState();
    if (auto* w = buttonWidget()) {
        if (_animateAlphaRoutine) stopRoutine(_animateAlphaRoutine);
        _animateAlphaRoutine = startRoutine(AnimateAlpha(w, FADE_DURATION, 0, 1), "DoubleUpFade");
    }
    // Waits in scaled time, as the fade does, so the sticker appears about when the fade ends at
    // any time scale.
    co_yield eng::ScaledSeconds{FADE_DURATION};
    if (!_stickerObject) co_return;
    _stickerObject->activate(true);
    float p = 0;
    // The bounce below adds up scaled time, so from here it runs at the menu's speed.
    eng::Time::setTimeScale(NORVAK::Common::Managers::TimeScaleManager::Instance().TimeScaleInMenuDefault());
    while (p < BOUNCE_DURATION) {
        const float s = Tovrik::Common::Utility::Easings::ElasticEaseOut(p / BOUNCE_DURATION);
        _stickerObject->xform().setLocalScale({s, s, s});
        p += eng::Time::delta();
        co_yield eng::NextFrame{};
    }
    if (_stickerAnimation) _stickerAnimation->play();
    // The routine is at its end, so the next TryEnable has no bounce to stop.
    _animateButtonRoutine = 0;
}

void MysteryBoxDoubleUpButton::ResetAnimationState() {
    if (_stickerObject) {
        _stickerObject->activate(false);
        _stickerObject->xform().setLocalScale({1, 1, 1});
    }
    if (auto* w = buttonWidget()) w->color.a = 1;
    if (!_stickerAnimation) return;
    _stickerAnimation->stop();
    // The sticker stands as its clip's first frame has it.
    const auto& clip = _stickerAnimation->defaultClip();
    if (eng::ClipState* first = clip ? _stickerAnimation->state(clip->name()) : nullptr) {
        // The state is enabled with full weight just long enough for sample to apply the pose at
        // time 0. Switching it off again keeps the clip from running on before AnimateButton plays
        // it.
        first->setTime(0);
        first->setWeight(1);
        first->setEnabled(true);
        _stickerAnimation->sample();
        first->setEnabled(false);
    }
}

void MysteryBoxDoubleUpButton::SetDefaultButtonColorOnce() {
    if (_hasSetDefaultButtonColorOnce || !_doubleButton) return;
    // Marked before the Button is looked up, so the work is tried once even if the node has none.
    _hasSetDefaultButtonColorOnce = true;
    if (auto* b = _doubleButton->get<ui::Button>()) {
        auto c = b->defaultColor();
        c.a = 1;
        b->setDefaultColor(c);
    }
}

void MysteryBoxDoubleUpButton::remapReferences(const eng::CloneMap& map) {
    _doubleRewardCallbacks.clear();  // the source's actions are not the copy's
    // The copy must point at its own nodes, or its offer would show and hide the source's button.
    _doubleButton = map.map(_doubleButton);
    _btnDoubleShort = map.map(_btnDoubleShort);
    _btnDoubleLong = map.map(_btnDoubleLong);
    _stickerObject = map.map(_stickerObject);
    _stickerAnimation = map.map(_stickerAnimation);
}

void MysteryBoxDoubleUpButton::registerType() {
    eng::TypeRegistry::add<MysteryBoxDoubleUpButton>(
        "MysteryBoxDoubleUpButton", {ENG_FIELD(MysteryBoxDoubleUpButton, _doubleButton),
                                     ENG_FIELD(MysteryBoxDoubleUpButton, _btnDoubleShort),
                                     ENG_FIELD(MysteryBoxDoubleUpButton, _btnDoubleLong),
                                     ENG_FIELD(MysteryBoxDoubleUpButton, _stickerObject),
                                     ENG_FIELD(MysteryBoxDoubleUpButton, _stickerAnimation)});
}

// ---- the paid offer -----------------------------------------------------------------------------------

bool MysteryBoxDoubleUpPopup::IsValidOrigin(const CelebrationReward& reward) {
    const bool valid = IsBoxOrigin(reward.origin);
    // Besides answering, the test sets the cost to 0 when the origin is not accepted.
    if (!valid) cost = 0;
    return valid;
}

// Also stores in detail the kind under which the offer is logged, so it has to run before the
// logging. The rules are wider than those of the video offer: coins pass up to 49999, and keys and
// powerups pass without conditions. A powerup other than the three named ones leaves detail as it
// was.
bool MysteryBoxDoubleUpPopup::IsDoublable(const CelebrationReward& reward) {
    using D = EventLogTypeDetail;
    switch (reward.rewardType) {
        case T::coins:
            detail = D::Coin;
            return reward.amount < 50000;
        case T::powerup:
            if (reward.powerupType == PowerupType::hoverboard) detail = D::Hoverboard;
            if (reward.powerupType == PowerupType::headstart2000) detail = D::HeadStart2000;
            if (reward.powerupType == PowerupType::scorebooster) detail = D::Scorebooster;
            return true;
        case T::token:
            detail = D::Token;
            return TokenUseful(reward);
        case T::keys:
            detail = D::Key;
            return true;
        default:
            return false;
    }
}

int MysteryBoxDoubleUpPopup::chance() {
    return OnlineSettings::instance().GetValue(ONLINESETTINGS_MYSTERY_BOX_DOUBLE_REWARD_CHANCE_KEY,
                                               DEFAULT_MYSTERY_BOX_DOUBLE_REWARD_CHANCE);
}

bool MysteryBoxDoubleUpPopup::ChanceRoll() {
    return eng::Rng::global().range(0, 100) < chance();
}

bool MysteryBoxDoubleUpPopup::TryEnable(const CelebrationReward& reward,
                                        const DoubleRewardCallbacks& callbacks) {
    detail = EventLogTypeDetail::None;
    amount = 0;
    _wasRewardDoubled = false;
    _rewardToDouble.reset();
    // A purchase still on its way belongs to the reward it was started for; a new offer ends the wait.
    _paid.reset();
    _failed.reset();
    const bool valid = IsValidOrigin(reward);
    // Evaluated in sequence: an origin that is refused leaves detail at None, and an unsuitable
    // prize costs no roll.
    const bool doublable = valid && IsDoublable(reward);
    _isButtonEnabled = valid && doublable && ChanceRoll();
    if (_isButtonEnabled) {
        _rewardToDouble = reward;
        _doubleRewardCallbacks = callbacks;
        EventLog::LogInt(EventLogType::DoubleUpPopup, std::string(ToString(detail)), amount);
    }
    if (_doublePopup) _doublePopup->activate(_isButtonEnabled);
    amount = reward.amount;
    return _isButtonEnabled;
}

void MysteryBoxDoubleUpPopup::GotoPay() {
    // One order at a time: while a purchase is pending, further taps are ignored.
    if (!_isButtonEnabled || purchasePending()) return;
    // The online setting decides whether the player first sees the confirm popup or the order
    // starts at once.
    if (OnlineSettings::instance().ShowDoubleRewardConfirm())
        GotoSecondPoup();
    else
        FinnalPay();
}

void MysteryBoxDoubleUpPopup::GotoSecondPoup() {
    if (secondPopup) secondPopup->activate(true);
}

void MysteryBoxDoubleUpPopup::FinnalPay() {
    // Tested here as well, because the confirm popup calls this method directly and the offer may
    // have ended while it was open.
    if (!_isButtonEnabled || purchasePending()) return;
    _wasRewardDoubled = true;
    const std::string product(PRODUCT_ID);
    // Only this popup's own order counts: the same event also reports other double-ups, and an
    // order refused or failed at once has answered before BuyInApp returns.
    // What the double-up pays when this popup is gone by the time the store answers.
    ItemData award;
    // The award is the prize once more, not the doubled total: for a prize of 300 coins it holds
    // 300. Tokens and powerups add nothing to it, so for them no award is passed with the order.
    if (_rewardToDouble && _rewardToDouble->rewardType == T::coins)
        award.AddCurrency(Currencys::CurrencyType::coin, _rewardToDouble->amount);
    else if (_rewardToDouble && _rewardToDouble->rewardType == T::keys)
        award.AddCurrency(Currencys::CurrencyType::key, _rewardToDouble->amount);
    const PurchaseOrder order = InAppManager::Instance().BuyInApp(
        product, "", 0, false, award.currencys ? &award : nullptr, "MysteryBoxDoubleUpPopup");
    // An order that failed at once is read from its state, since the failure event came before
    // anything was subscribed here.
    if (order.state == PurchaseOrder::State::Failed) {
        PayFailed(order.productId);
        return;
    }
    // Stored before the handlers are set up; they compare each reported order with it and ignore
    // the rest.
    _orderId = order.id;
    _paid =
        InAppManager::buyDoubleUpBoxSuccessfullyEventHandle.subscribeScoped([this](const PurchaseOrder& o) {
            if (o.id != _orderId) return;
            InAppManager::TakeOrder(o);
            // Comes last because it ends the subscription this handler runs in; nothing captured
            // may be used after it.
            PaySuccess(o.productId);
        });
    _failed = InAppManager::OnPurchaseFailed.subscribeScoped([this](const PurchaseOrder& o) {
        if (o.id == _orderId) PayFailed(o.productId);
    });
}

void MysteryBoxDoubleUpPopup::PaySuccess(const std::string&) {
    _paid.reset();
    _failed.reset();
    // Logged before the doubling: OnDoubleReward runs IsDoublable, which writes detail again, and
    // the action it starts may open a new offer that resets both values.
    EventLog::LogInt(EventLogType::DoubleUpMysterBox, std::string(ToString(detail)), amount);
    OnDoubleReward();
    if (_doublePopup) _doublePopup->activate(false);
    _isButtonEnabled = false;
}

void MysteryBoxDoubleUpPopup::PayFailed(const std::string&) {
    // The offer stays for another try; the next purchase subscribes again.
    _paid.reset();
    _failed.reset();
    // The offer is still enabled and the prize still held, so GotoPay can be used again.
    _wasRewardDoubled = false;
}

// Ends the offer and the wait together. An answer to an open order that arrives later no longer
// reaches PaySuccess or PayFailed.
void MysteryBoxDoubleUpPopup::Close() {
    _paid.reset();
    _failed.reset();
    _isButtonEnabled = false;
    _rewardToDouble.reset();
    if (_doublePopup) _doublePopup->activate(false);
    if (secondPopup) secondPopup->activate(false);
}

void MysteryBoxDoubleUpPopup::OnDoubleReward() {
    // The kind is tested once more at the time of payment. DoubleHeldReward works on its own copy,
    // so the action may replace the held prize while it runs.
    if (_rewardToDouble && IsDoublable(*_rewardToDouble))
        DoubleHeldReward(_doubleRewardCallbacks, *_rewardToDouble);
    _rewardToDouble.reset();
}

void MysteryBoxDoubleUpPopup::remapReferences(const eng::CloneMap& map) {
    _doubleRewardCallbacks.clear();  // the source's actions are not the copy's
    // Mapped so that the copy opens and closes its own popups instead of the source's.
    _doublePopup = map.map(_doublePopup);
    title = map.map(title);
    subTitle = map.map(subTitle);
    secondPopup = map.map(secondPopup);
}

void MysteryBoxDoubleUpPopup::registerType() {
    eng::TypeRegistry::add<MysteryBoxDoubleUpPopup>(
        "MysteryBoxDoubleUpPopup",
        {ENG_FIELD(MysteryBoxDoubleUpPopup, _doublePopup), ENG_FIELD(MysteryBoxDoubleUpPopup, title),
         ENG_FIELD(MysteryBoxDoubleUpPopup, subTitle), ENG_FIELD(MysteryBoxDoubleUpPopup, secondPopup)});
}

void MysterBoxDoubleUpConfirmP::ClosePopup() {
    // Only hides the question; the offer behind it stays enabled and can be chosen again.
    if (popup) popup->activate(false);
}

void MysterBoxDoubleUpConfirmP::Buy() {
    if (popup) popup->activate(false);
    // Safe to press twice in effect: FinnalPay returns at once when the offer has ended or an
    // order is pending.
    if (doubleP) doubleP->FinnalPay();
}

void MysterBoxDoubleUpConfirmP::remapReferences(const eng::CloneMap& map) {
    closeBtn = map.map(closeBtn);
    buyBtn = map.map(buyBtn);
    popup = map.map(popup);
    // Without this the Buy button of a copy would start the purchase on the source's offer.
    doubleP = map.map(doubleP);
}

void MysterBoxDoubleUpConfirmP::registerType() {
    eng::TypeRegistry::add<MysterBoxDoubleUpConfirmP>(
        "MysterBoxDoubleUpConfirmP",
        {ENG_FIELD(MysterBoxDoubleUpConfirmP, closeBtn), ENG_FIELD(MysterBoxDoubleUpConfirmP, buyBtn),
         ENG_FIELD(MysterBoxDoubleUpConfirmP, popup), ENG_FIELD(MysterBoxDoubleUpConfirmP, doubleP)});
}
