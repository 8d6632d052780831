/*
 * Sells one offer at a time, chiefly the revive relay, and carries the sale from display to the
 * effects of delivery. The ShowIfNeeded calls put the chosen type in class-wide state and queue
 * the popup, and Show then reads that state and the optional package data to fill the widgets. A
 * buy click subscribes to purchase successes and either orders at once or hands over to the second
 * confirmation; OnPurchaseSuccess finishes the sale when the order is this popup's own. Closing by
 * ClosePopup instead may start a separate six-keys purchase, whose answers are held outside the
 * popup, and brings up the revive popups when the runner is dead.
 */
#include "shop/giftpacks/popups/QuicktobuyPopup.h"

#include <algorithm>
#include <charconv>

#include "data/settings/OnlineSettings.h"
#include "data/store/Globals.h"
#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Tween.h"
#include "framework/analytics/CDebugLog.h"
#include "framework/analytics/EventLog.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoDailyRecords.h"
#include "meta/profile/PlayerInfoPurchases.h"
#include "online/platform/Corvala.h"
#include "online/platform/CorvalaSDKController.h"
#include "run/control/Game.h"
#include "shop/giftpacks/rules/GiftManager.h"
#include "shop/iap/InAppData.h"
#include "shop/iap/InAppManager.h"
#include "shop/iap/PayNetwordController.h"
#include "shop/iap/ThirdPaymentManager.h"
#include "shop/offers/CustomizationDataManager.h"
#include "shop/store/SecondConfirmManager.h"
#include "shop/vip/VipCardInShop.h"
#include "ui/framework/Strings.h"
#include "ui/framework/TopPlaceCode.h"
#include "ui/framework/UIScreenController.h"
#include "ui/ingame/SaveMeManager.h"

namespace {
using PT = PopupType;

// The two answers of the six-keys purchase, heard until the first of them comes (the popup itself
// may be gone by then).
struct SixKeysAnswers {
    eng::ScopedConnection success, failure;
};
// The function-local static is built on first use and belongs to no popup, so the connections stay
// alive after the popup that made them closes. Assigning an empty value drops both at once.
SixKeysAnswers& sixKeysAnswers() {
    static SixKeysAnswers answers;
    return answers;
}

std::string priceText(float v) {
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

void setText(ui::Label* l, std::string text) {
    if (l) l->text = std::move(text);
}

// Switches a node's pulsing scale; a stopped pulse leaves the node at its own size.
void pulse(eng::Node* n, bool on) {
    if (!n) return;
    if (auto* tween = n->get<ui::TweenScale>()) {
        tween->setEnabled(on);
        // Disabling the tween freezes the node at whatever scale the pulse had reached, so the
        // start scale is written back. A node without the tween keeps its scale.
        if (!on) n->xform().setLocalScale(tween->from);
    }
}

// Without package data the price reads 0, which the labels and logs show as "0".
float packagePrice() {
    return QuicktobuyPopup::data_ ? QuicktobuyPopup::data_->price : 0.0f;
}

// The product is fixed to the relay's sub-product id whatever type is on show; callers choose just
// the event.
void logRelay(EventLogType type) {
    EventLog::LogStr(type, EventLog::GetPackagePlace(),
                     InAppManager::GetSubProductId(InAppData::reviveRelay()), priceText(packagePrice()));
}

// Both conditions are needed: the in-run screen must be on top and the run must exist with its
// runner dead.
bool deadInRun() {
    const Game* game = Game::Instance();
    return UIScreenController::GetTopScreenName() == "IngameUI" && game && game->isDead;
}
}  // namespace

// An unknown name leaves the current type in place. The logged name is cut to 64 characters so a
// bad configuration value can't flood the log.
bool QuicktobuyPopup::setPopupType(std::string_view name) {
    const auto t = PopupTypeFromName(name);
    if (!t) {
        eng::Log::error("QuicktobuyPopup: no popup type named " + std::string(name.substr(0, 64)));
        return false;
    }
    popupType = *t;
    return true;
}

void QuicktobuyPopup::ShowIfNeeded() {
    // The flags travel as references inside SalesStartFlags, so marks set by the scheduler land in
    // this class's own statics. An empty result leaves popupType as it was and queues nothing.
    const std::optional<PT> next = offerpopups::NextScheduledType(
        popupQueue, {hasShowDoubleCoins, hasShowTenTimesScore, hasShowEffects, hasShowMonthCard,
                     hasShowReviveRelay});
    if (!next) return;
    popupType = *next;
    UIScreenController::QueuePopup(std::string(NAME));
}

// Goes around the schedule: popupQueue is neither read nor changed. A false argument does nothing
// at all; it does not fall back to the scheduled overload.
void QuicktobuyPopup::ShowIfNeeded(bool isReviveRelayPopup) {
    if (!isReviveRelayPopup || !CustomizationDataManager::HasGiftType(CUSTOMIZATIONTYPE::SuperRerive)) return;
    popupType = PT::ReviveRelayPopup;
    UIScreenController::QueuePopup(std::string(NAME));
}

void QuicktobuyPopup::RemovePopup(PopupType popup) {
    // Removes every copy of the type, not just the head: relay, month card, relay becomes month
    // card alone.
    std::erase(popupQueue, popup);
}

int QuicktobuyPopup::GetPopupCount(PopupType popup) {
    return static_cast<int>(std::count(popupQueue.begin(), popupQueue.end(), popup));
}

void QuicktobuyPopup::Show() {
    UIPopUpScreen::Show();
    if (_newCloseButton) {
        const std::string name = PopupManager::GetCloseButtonType(TransforPopType(popupType));
        _newCloseButton->spriteName = name;
        const int side = name == "button_close_big" ? 40 : 30;
        _newCloseButton->setSize(side, side);
        _newCloseButton->node().activate(true);
    }
    const int32_t clickTitle = PopupManager::GetClickTitle(TransforPopType(popupType));
    eng::Node* buyText = _newBuyLabel ? &_newBuyLabel->node() : nullptr;
    // Both pulses are set on each show because the same widgets may last have been shown for
    // another type.
    pulse(buyText, true);
    pulse(retrieveButton, false);
    if (popupType == PT::ReviveRelayPopup) {
        // The relay's whole button pulses, not its text.
        pulse(buyText, false);
        pulse(retrieveButton, true);
        if (clickTitle == 3)
            setText(_newBuyLabel, Strings::Get("POPUP_MANAGER_CLICK_3", {priceText(packagePrice())}));
        else if (clickTitle == 2)
            setText(_newBuyLabel, Strings::Get("POPUP_MANAGER_CLICK_2"));
        else
            setText(_newBuyLabel, Strings::Get("POPUP_MANAGER_CLICK_1"));
        setText(_newNameTitle, Strings::Get("REVIVE_RELAY_TEXT_2"));
        setText(_newNumberLabel, Strings::Get("REVIVE_RELAY_DESCSUBTITLE", {}));
        if (PopupManager::showFirstPayPopupOnceADay())
            PlayerInfo::Instance().DailyRecords().HasShownReviveRelayPopupToday(true);
        product = InAppData::reviveRelay();
    }
    // Has to follow the relay branch, which sets the product this event reports.
    EventLog::LogStr(EventLogType::ExposureRate, TopPlaceCode(), EventLog::GetProduct(product));
    // Package data wins over the texts written above. With a PopupManager click title of 2 but a
    // package click title of 3 and price 6, the button ends up with CUSTOMIZE_NEW_POPUP_PRICE_3
    // filled with "6".
    if (data_) {
        setText(_newNameTitle, data_->name);
        setText(_newNumberLabel, data_->subTitle);
        if (data_->clickTitle == 3)
            setText(_newBuyLabel, Strings::Get("CUSTOMIZE_NEW_POPUP_PRICE_3", {priceText(data_->price)}));
        else if (data_->clickTitle == 2)
            setText(_newBuyLabel, Strings::Get("CUSTOMIZE_NEW_POPUP_PRICE_2"));
        else
            setText(_newBuyLabel, Strings::Get("CUSTOMIZE_NEW_POPUP_PRICE"));
    }
    logRelay(EventLogType::exposure);
}

// The purchase subscription is left alone here, so an order delivered after the popup has closed
// is still handled.
void QuicktobuyPopup::Hide() {
    UIPopUpScreen::Hide();
    stopAllRoutines();
}

void QuicktobuyPopup::OnClickBigCollider() {
    // A hit counts as a buy click when the package's heat is 1 or the online setting allows it.
    // Without package data the setting alone decides.
    if ((data_ && data_->heat == 1) || OnlineSettings::instance().ShowBigCollider()) OnClickBuyButton();
}

void QuicktobuyPopup::OnClickBuyButton() {
    logRelay(EventLogType::cilckBuy);
    EventLog::LogStr(EventLogType::ClickRate, TopPlaceCode(), EventLog::GetProduct(product));
    if (popupType != PT::VipCard_Gold) {
        // Ids from an earlier click are cleared and the old connection is replaced, so repeated
        // clicks leave one handler waiting for one purchase.
        purchase_.orderId.clear();
        purchase_.confirmProduct.clear();
        purchase_.success = InAppManager::buyFirstPaySuccessfullyEventHandle.subscribeScoped(
            [this](const PurchaseOrder& order) { OnPurchaseSuccess(order); });
    }
    if (popupType == PT::ReviveRelayPopup) {
        const std::string id = InAppData::reviveRelay();
        const std::string title = _newNameTitle ? _newNameTitle->text : std::string();
        const auto profile = InAppData::inPurchaseData.find(id);
        // The in-purchase profile is the first source of the price; PriceData is used when the
        // product has no profile.
        const float price = profile != InAppData::inPurchaseData.end()
                                ? profile->second.price
                                : static_cast<float>(InAppData::PriceData(id));
        // The confirmation needs the profile's texts as well as its price, so a product without a
        // profile is bought directly even when third-party payment applies.
        if (FirstPayPopup::ThirdPayApplies() && profile != InAppData::inPurchaseData.end()) {
            SecondConfirmManager& confirm = SecondConfirmManager::instance();
            confirm.clearProfile();
            confirm.confirmType = SecondConfirmType::package;
            confirm.setProfile(profile->second.lastPopup, profile->second.desc, price, id,
                               Strings::Get("BE_STRONGER"));
            const ThirdPaymentStruct* third = ThirdPaymentManager::thirdPayment();
            const int last = PlayerInfo::Instance().Get<PlayerInfo::Key::thirdLastPayType>();
            // A last pay type of 1 or 3 together with confirmType 2 skips the confirmation and
            // orders at once. For example, 3 with confirmType 2 buys here, while 3 with
            // confirmType 1, or a missing configuration, opens the confirmation popup.
            if ((last == 1 || last == 3) && third && third->confirmType == 2) {
                Globals::SetThirdPayType();
                // Set before the order is placed, so that a failure reported during the call
                // already finds it.
                confirm.shouldShowSecondConfirmIfFail = true;
                const PurchaseOrder order =
                    InAppManager::Instance().BuyInApp(id, title, price, false, nullptr, std::string(NAME));
                // A failed order leaves orderId empty, so the popup does not wait for it.
                if (order.state != PurchaseOrder::State::Failed) purchase_.orderId = order.id;
            } else {
                // No order exists yet on this path, so the popup remembers the product and
                // recognises the order the confirmation opens later.
                purchase_.confirmProduct = id;
                UIScreenController::QueuePopup(std::string(UIScreens::SECONDECONFIRM_POPUP), true);
            }
            // Closes through the controller, not through this class's ClosePopup, so the six-keys
            // purchase and the revive popups are not triggered by a buy.
            UIScreenController::ClosePopup(&node());
        } else {
            // No ownership test here: the relay is sold again when asked.
            const PurchaseOrder order =
                InAppManager::Instance().BuyInApp(id, title, price, false, nullptr, std::string(NAME));
            if (order.state != PurchaseOrder::State::Failed) purchase_.orderId = order.id;
        }
    }
    EventLog::LogStr(EventLogType::ClickButton, "ClickButton", std::string(PopupTypeName(popupType)));
}

void QuicktobuyPopup::OnPurchaseSuccess(const PurchaseOrder& order) {
    // The event announces successes of other purchases too; those must leave this popup and the
    // run untouched.
    if (!purchase_.Owns(order)) return;
    logRelay(EventLogType::succeedBuy);
    // Dropping the connection before the effects below makes them run once per purchase.
    purchase_.success = {};
    purchase_.orderId.clear();
    // The popup may already be closed, as after the confirmation path, or covered by another one.
    // It closes itself only when it is on top; the effects below run either way.
    if (UIScreenController::getTopPup() == NAME) UIScreenController::ClosePopup(&node());
    if (popupType == PT::MonthCardPopup) UIScreenController::PushScreen("UpgradesUI_shop");
    if (popupType == PT::VipCard_WhiteGold)
        if (VipCardInShop* card = VipCardInShop::ShopCard(VipCardInShop::CardType::WhiteGold))
            card->Refresh();
    // The type is class-wide and read at delivery, not at the click, so it must still name the
    // purchased offer by now.
    if (popupType == PT::ReviveRelayPopup) offerpopups::RelayRevive();
}

void QuicktobuyPopup::ClosePopup() {
    UIScreenController::ClosePopup(&node());
    PlayerInfoPurchases& pay = PlayerInfo::Instance().Purchases();
    if (PayNetwordController::Instance().HasPayAct() && !pay.HasBuySixKeys()) {
        using R = CorvalaSDKController;
        // Both answers are subscribed before the purchase starts, so even an immediate reply is
        // heard.
        SixKeysAnswers& answers = sixKeysAnswers();
        answers.success = R::PurchaseKeySuccessEvent.subscribeScoped(&OnPurchaseSixKeysSuccess);
        answers.failure = R::PurchaseKeyFailEvent.subscribeScoped(&OnPurchaseSixKeysFailure);
        Corvala::PurchaseSixKeys(InAppData::SixKeys());
        // once per profile, whatever the answer (the setter saves)
        pay.HasBuySixKeys(true);
        CDebugLog::instance().CDELog(
            "PayNetwordController.Instance.HasPayAct&&!PlayerInfo.Instance.HasBuySixKeys");
    }
    // A dead runner still needs a way on after declining the offer: either the Revive5 popup
    // alone, or any due gift popup followed by the save-me popup.
    if (deadInRun()) {
        if (SaveMeManager::ShouldShowRevive5()) {
            UIScreenController::QueuePopup("Revive5tPopup");
        } else {
            GiftManager::ShowPopupInScreenIfNeed();
            UIScreenController::QueuePopup("SaveMePopup");
        }
    }
}

void QuicktobuyPopup::OnPurchaseSixKeysSuccess(const std::string& productId) {
    // Dropping both connections first means one purchase grants keys once.
    sixKeysAnswers() = {};
    const auto row = InAppData::inAppData.find(productId);
    // A product missing from the table adds 0 keys, and the event is still logged with 0. With 10
    // keys held and a row worth 6, the profile ends at 16.
    const int added = row == InAppData::inAppData.end() ? 0 : row->second.amountOfKeys;
    PlayerInfo& profile = PlayerInfo::Instance();
    profile.amountOfKeys(profile.amountOfKeys() + added);
    // the keys reach the disk with the answer that grants them
    profile.SaveIfDirty();
    EventLog::LogInt(EventLogType::GetKeys, "BuyKyes", added);
}

void QuicktobuyPopup::OnPurchaseSixKeysFailure(const std::string&) {
    sixKeysAnswers() = {};
}

// A cloned popup starts with pointers to the source's widgets; this redirects them to the clone's
// own. A new widget field needs a line here as well as in registerType.
void QuicktobuyPopup::remapReferences(const eng::CloneMap& map) {
    UIPopUpScreen::remapReferences(map);
    _newNameTitle = map.map(_newNameTitle);
    _newNumberLabel = map.map(_newNumberLabel);
    _newBuyLabel = map.map(_newBuyLabel);
    _newCloseButton = map.map(_newCloseButton);
    retrieveButton = map.map(retrieveButton);
}

void QuicktobuyPopup::registerType() {
    using P = QuicktobuyPopup;
    eng::TypeRegistry::add<P>(
        "QuicktobuyPopup",
        {UISCREEN_FIELDS(P), ENG_FIELD(P, _newNameTitle), ENG_FIELD(P, _newNumberLabel),
         ENG_FIELD(P, _newBuyLabel), ENG_FIELD(P, _newCloseButton), ENG_FIELD(P, retrieveButton)});
}

void QuicktobuyPopup::ResetForTests() {
    // A six-keys answer still awaited by one test must not add keys in the next.
    sixKeysAnswers() = {};
    popupQueue.clear();
    popupType = PT::ReviveRelayPopup;
    data_.reset();
    hasShowDoubleCoins = hasShowTenTimesScore = hasShowEffects = hasShowMonthCard = hasShowReviveRelay =
        false;
}
