/*
 * Sells the restore-data unlock, starts the first backup upload once it is delivered, and reads
 * the backup back on request. The shop row and the popup each subscribe to the purchase event and
 * then call Buy, which goes straight to the purchase manager or first through the shared
 * second-confirm record. A delivery comes back by two separate paths: the subscription made by
 * Install runs FinishUnlock, while the row's or popup's own handler closes the popup and runs
 * OnUnlock. The file-level connections and the id of the last order that closed a popup belong to
 * no row or popup, so they outlive them.
 */
#include "shop/iap/RestorePurchase.h"

#include <cmath>
#include <string>
#include <utility>

#include "data/settings/OnlineSettings.h"
#include "data/store/Globals.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoPurchases.h"
#include "online/platform/Corvala.h"
#include "online/social/SocialManager.h"
#include "shop/iap/InAppData.h"
#include "shop/iap/InAppManager.h"
#include "shop/iap/ThirdPaymentManager.h"
#include "shop/store/PayChannelPopups.h"
#include "shop/store/SecondConfirmManager.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"
#include "ui/front/FrontScreen.h"

namespace {
const std::string kProduct(InAppData::inAppRestorePurchase);

bool Unlocked() {
    return PlayerInfo::Instance().HasUnlockedRestore();
}

// Labels are wired by the scene and may be absent, so a null one is skipped.
void SetText(ui::Label* l, const std::string& s) {
    if (l) l->text = s;
}

// A delivery of the unlock product (another product's delivery raises other events).
bool IsUnlockOrder(const PurchaseOrder& order) {
    return order.productId == kProduct;
}

// The popup on screen closes once for an unlock: the row and the popup may both listen to it, and
// the row hears the popup's unlock as well. A tap that starts a purchase forgets the last one.
std::string unlockClosedFor;

// Closes whatever popup is on top, so a second call for the same order would take away the one
// beneath. When row and popup both hear order "A1", the first stores "A1" and closes, and the
// second finds the ids equal and returns.
void CloseTopPopupOnce(const PurchaseOrder& order) {
    if (order.id == unlockClosedFor) return;
    unlockClosedFor = order.id;
    UIScreenController::CloseTopPopup();
}

void BuyDirectly() {
    InAppManager::Instance().BuyInApp(kProduct, "", 0, false, nullptr, "RestoreData");
}

// Fills the second-confirm record with the unlock, the popup it returns to given.
void PrepareSecondConfirm(const std::string& popup) {
    // This record is shared with the shortfall purchase, so it is cleared before the unlock's own
    // fields are written.
    SecondConfirmManager& m = SecondConfirmManager::instance();
    m.clearProfile();
    m.confirmType = SecondConfirmType::package;
    m.appid = kProduct;
    const auto it = InAppData::inPurchaseData.find(kProduct);
    // Without a catalogue row the description and price stay at their defaults; the product id
    // does not depend on the row.
    const PurcharseProfile row = it == InAppData::inPurchaseData.end() ? PurcharseProfile{} : it->second;
    m.setProfile(popup, row.desc, row.price, kProduct, "1");
}

// Buys the product named by the record's appid, so PrepareSecondConfirm must have run before it.
void BuyTheRecord() {
    Globals::SetThirdPayType();
    SecondConfirmManager& m = SecondConfirmManager::instance();
    m.shouldShowSecondConfirmIfFail = true;
    InAppManager::Instance().BuyInApp(m.appid, "", 0, false, nullptr, "RestoreData");
}

// The pending upload's subscription. It is kept here and not in a row, so the result banner still
// comes after the seller of the unlock is gone.
eng::ScopedConnection saveResult;
// Id of the delivery subscription; 0 while there is none.
eng::Connection delivered = 0;
}  // namespace

void restoredata::Install() {
    // Once: a second call replaces the first subscription (the purchase core's events may have been
    // emptied since).
    InAppManager::OnPurchaseDelivered.unsubscribe(std::exchange(delivered, 0));
    // The handler captures no row or popup, so it works with none of them alive. Deliveries of
    // other products pass through it without effect.
    delivered = InAppManager::OnPurchaseDelivered.subscribe([](const PurchaseOrder& order) {
        if (IsUnlockOrder(order)) FinishUnlock();
    });
}

// ---- the unlock ---------------------------------------------------------------------------------------

bool restoredata::GiftCounts(int& coins, int& keys) {
    // Both counts are written even when the answer is false: with the setting "5;3" and no SIM
    // card the caller gets 5 and 3 back together with false. Callers must therefore test the
    // result before using the numbers.
    int32_t c = 0, k = 0;
    const bool two = OnlineSettings::instance().getRestoreGift(c, k);
    coins = c;
    keys = k;
    return two && static_cast<bool>(Globals::hasSIM);
}

// Two banners are queued for each result: the same opening text first, then the success or the
// error text.
void restoredata::ShowSaveResult(int code) {
    UIScreenController::QueueSlideIn(UIScreenController::SlideInType::TwoLineTip,
                                     Strings::Get("RESTORE_DATA_SLIDE_IN_3"));
    if (code != 0)
        UIScreenController::QueueErrorMessageRestoreDataSlidein(Strings::Get("RESTORE_DATA_SLIDE_IN_1"),
                                                                Strings::Get("RESTORE_DATA_SLIDE_IN_5"));
    else
        UIScreenController::QueueSlideIn(UIScreenController::SlideInType::TwoLineTip,
                                         Strings::Get("RESTORE_DATA_SLIDE_IN_4"));
}

// Codes without a case of their own, -1 among them, end in the default branch, which shows the
// text a failed upload also uses.
void restoredata::ShowReadResult(int code) {
    switch (code) {
        case 0:
            UIScreenController::QueueSlideIn(UIScreenController::SlideInType::TwoLineTip,
                                             Strings::Get("RESTORE_DATA_SLIDE_IN_0"));
            break;
        case 3301:
            UIScreenController::QueueErrorMessageSlidein(Strings::Get("RESTORE_DATA_SLIDE_IN_2"));
            break;
        case 3302:
            UIScreenController::QueueErrorMessageRestoreDataSlidein(Strings::Get("RESTORE_DATA_SLIDE_IN_6"),
                                                                    Strings::Get("RESTORE_DATA_SLIDE_IN_7"));
            break;
        case 3305:
            UIScreenController::QueueErrorMessageRestoreDataSlidein(
                Strings::Get("MY_ACCOUNT_RESTORE_DATA_SLIDE_0"),
                Strings::Get("MY_ACCOUNT_RESTORE_DATA_SLIDE_1"));
            break;
        default:
            UIScreenController::QueueErrorMessageSlidein(Strings::Get("RESTORE_DATA_SLIDE_IN_1"));
    }
}

// The two amounts are tested separately, and zero or negative ones are not paid. With a gift of
// "50;0", a player holding 100 coins and 2 keys ends with 150 coins and still 2 keys.
void restoredata::PayGift(PlayerInfo& p) {
    int coins = 0, keys = 0;
    if (!GiftCounts(coins, keys)) return;
    if (coins > 0) p.amountOfCoins(p.amountOfCoins() + coins);
    if (keys > 0) p.amountOfKeys(p.amountOfKeys() + keys);
}

void restoredata::FinishUnlock() {
    FrontScreen::hasSlidedInSaveRestoreData = true;
    // The banner tells this upload's own answer, not another feature's upload answering meanwhile.
    saveResult = SocialManager::instance().SaveRestoreDataAndAwait([](int code) {
        // Ends the subscription at the first answer, so one upload is told by one result.
        saveResult.reset();
        ShowSaveResult(code);
    });
}

// thirdLastPayType steers both routes: 1 and 3 can skip the confirmation popup, other values
// cannot. The config may be null, in which case both routes buy directly.
void restoredata::Buy(bool fromPopup) {
    const ThirdPaymentStruct* config = ThirdPaymentManager::thirdPayment();
    const int last = PlayerInfo::Instance().Purchases().thirdLastPayType();
    if (!fromPopup) {
        // From the row, all these conditions must hold for the record to be used. With openAll 0
        // and a last pay type of 0 the purchase is direct; a last type of 2 opens the
        // confirmation, and 3 buys the record at once.
        if (config && config->confirmType == 2 && config->saleProducts == 1 &&
            (config->openAll == 1 || last != 0)) {
            PrepareSecondConfirm("");
            if (last != 1 && last != 3) {
                UIScreenController::PushPopup(std::string(UIScreens::SECONDECONFIRM_POPUP));
                return;
            }
            BuyTheRecord();
            return;
        }
        BuyDirectly();
        return;
    }
    // The popup's route looks at gameover instead of saleProducts and openAll. Here confirmType
    // only decides whether the confirmation may be skipped: last type 1 with confirmType 2 buys at
    // once, but with any other confirmType the confirmation is still queued.
    if (config && config->gameover == 1) {
        PrepareSecondConfirm(UIScreens::RESTORE_POPUP);
        // next after this popup, which closes below
        if ((last != 1 && last != 3) || config->confirmType != 2)
            UIScreenController::QueuePopup(std::string(UIScreens::SECONDECONFIRM_POPUP), true);
        else
            BuyTheRecord();
        UIScreenController::ClosePopupNamed(UIScreens::RESTORE_POPUP);
        return;
    }
    // The selling popup stays open on this path; the purchase handler closes it on delivery.
    BuyDirectly();
}

// ---- the unlock row -----------------------------------------------------------------------------------

void UnlockRestorePurchasesButton::start() {
    // Runs before the guard, so each start renews the delivery subscription. The guard protects
    // the popup subscription below: a second one would overwrite its id and leave the first
    // handler impossible to remove.
    restoredata::Install();
    if (started_) return;
    started_ = true;
    SetText(labelTitle, Strings::Get("INAPP_DATA_RESTORE"));
    SetText(labelDescription, Strings::Get("INAPP_DATA_RESTORE_DESCRIPTION"));
    const auto it = InAppData::inAppData.find(kProduct);
    // A price of 20 is shown when the catalogue has no row for the unlock.
    const float price = it == InAppData::inAppData.end() ? 20.0f : it->second.nPrice;
    SetText(labelPrice, Strings::Get("INAPP_DATA_RESTORE_PRICE", {paychannels::FloatText(price)}));
    // With a gift the fill is 66 high instead of 54, and title and description move to make room;
    // without one the scene's own positions stay.
    const bool withGift = restoredata::GiftCounts(outCoinNum, outKeyNum);
    const int fill = withGift ? FILL_HEIGHT_1 : FILL_HEIGHT_0;
    for (ui::Sprite* s : {spriteFillGray, spriteFillColor})
        if (s) s->height = fill;
    if (withGift) {
        SetText(coinNum, std::to_string(outCoinNum));
        SetText(keyNum, std::to_string(outKeyNum));
        if (labelTitle) labelTitle->node().xform().setPosition(TITLE_POSITION);
        if (labelDescription) labelDescription->node().xform().setPosition(DESC_POSITION);
        if (spriteOutLine) spriteOutLine->height = 75;
        if (gift) gift->activate(true);
    }
    popupUnlock_ = RestorePurcharsePopup::eventUnlockRestoreData().subscribe([this] { OnUnlock(); });
}

// Drops the handler of an earlier tap first, so repeated taps leave one subscription. The new one
// is made before Buy, so a delivery arriving during that call is heard.
void UnlockRestorePurchasesButton::OnClick() {
    if (Unlocked()) return;
    auto& e = InAppManager::eventBuyUnlockRestoreSuccessfully;
    e.unsubscribe(std::exchange(purchase_, 0));
    unlockClosedFor.clear();
    purchase_ = e.subscribe([this](const PurchaseOrder& order) {
        if (!IsUnlockOrder(order)) return;
        CloseTopPopupOnce(order);
        OnUnlock();
    });
    restoredata::Buy(false);
}

// Can be reached from the popup's event or the row's own purchase. Both subscriptions end before
// the callback runs, so an unlock arriving by both ways finishes the row once.
void UnlockRestorePurchasesButton::OnUnlock() {
    RestorePurcharsePopup::eventUnlockRestoreData().unsubscribe(std::exchange(popupUnlock_, 0));
    InAppManager::eventBuyUnlockRestoreSuccessfully.unsubscribe(std::exchange(purchase_, 0));
    if (!eventSuccessfulCallback.empty() && !isDestroyed()) eventSuccessfulCallback.invoke(node());
}

// Both handlers hold this row's pointer and must not outlive it.
void UnlockRestorePurchasesButton::onDestroy() {
    RestorePurcharsePopup::eventUnlockRestoreData().unsubscribe(std::exchange(popupUnlock_, 0));
    InAppManager::eventBuyUnlockRestoreSuccessfully.unsubscribe(std::exchange(purchase_, 0));
}

// Points a cloned row at its own parts instead of the original's. A new scene pointer needs a line
// here and an entry in registerType.
void UnlockRestorePurchasesButton::remapReferences(const eng::CloneMap& map) {
    labelTitle = map.map(labelTitle);
    labelDescription = map.map(labelDescription);
    labelPrice = map.map(labelPrice);
    spriteFillGray = map.map(spriteFillGray);
    spriteFillColor = map.map(spriteFillColor);
    spriteOutLine = map.map(spriteOutLine);
    gift = map.map(gift);
    coinNum = map.map(coinNum);
    keyNum = map.map(keyNum);
}

// The two gift counts are not registered, because start works them out from the setting.
void UnlockRestorePurchasesButton::registerType() {
    using T = UnlockRestorePurchasesButton;
    eng::TypeRegistry::add<T>(
        "UnlockRestorePurchasesButton",
        {ENG_FIELD(T, labelTitle), ENG_FIELD(T, labelDescription), ENG_FIELD(T, labelPrice),
         ENG_FIELD(T, spriteFillGray), ENG_FIELD(T, spriteFillColor), ENG_FIELD(T, spriteOutLine),
         ENG_FIELD(T, gift), ENG_FIELD(T, coinNum), ENG_FIELD(T, keyNum)});
}

// ---- the restore-data row -----------------------------------------------------------------------------

void RestorePurchaseHelper::start() {
    SetText(labelTitle, Strings::Get("RESTORE_BUTTON_TITLE"));
    SetText(labelDescription, Strings::Get("RESTORE_PURCHASESDESC"));
    if (spriteFillColor) spriteFillColor->height = FILL_HEIGHT;
}

void RestorePurchaseHelper::OnClick() {
    // A second tap during a read would overwrite read_, and the first handler could no longer be
    // removed.
    if (isInProgress) return;
    isInProgress = true;
    read_ = SocialManager::eventReadDataCallback().subscribe([this](int code) {
        isInProgress = false;
        SocialManager::eventReadDataCallback().unsubscribe(std::exchange(read_, 0));
        restoredata::ShowReadResult(code);
    });
    // Called after subscribing, so an answer given within the call is not missed.
    SocialManager::instance().ReadRestoreData();
}

// A row destroyed during a read shows no banner when the answer comes.
void RestorePurchaseHelper::onDestroy() {
    SocialManager::eventReadDataCallback().unsubscribe(std::exchange(read_, 0));
}

void RestorePurchaseHelper::remapReferences(const eng::CloneMap& map) {
    labelTitle = map.map(labelTitle);
    labelDescription = map.map(labelDescription);
    spriteFillColor = map.map(spriteFillColor);
}

void RestorePurchaseHelper::registerType() {
    using T = RestorePurchaseHelper;
    eng::TypeRegistry::add<T>(
        "RestorePurchaseHelper",
        {ENG_FIELD(T, labelTitle), ENG_FIELD(T, labelDescription), ENG_FIELD(T, spriteFillColor)});
}

// ---- the popup ----------------------------------------------------------------------------------------

eng::Event<>& RestorePurcharsePopup::eventUnlockRestoreData() {
    // Created on first use and shared by all popups and rows, so a row can subscribe before any
    // popup exists.
    static eng::Event<> e;
    return e;
}

void RestorePurcharsePopup::Init() {
    UIPopUpScreen::Init();
    // Stands before the early return, so a popup without the third title line still renews the
    // delivery subscription.
    restoredata::Install();
    if (!labelTitleLine3) return;
    // Grows by 6458 a day: after 10 days the line names 64580 people.
    const int people = PACKAGE_POPULATION * Globals::DaysPassed();
    labelTitleLine3->text = Strings::Get("HOW_MANY_PEOPLE_USEPACKAGE", {std::to_string(people)});
}

void RestorePurcharsePopup::Show() {
    UIPopUpScreen::Show();
    // Read into locals because GiftCounts fills its arguments even when the gift does not count;
    // the fields then keep their earlier values.
    int coins = 0, keys = 0;
    if (restoredata::GiftCounts(coins, keys)) {
        outCoinNum = coins;
        outKeyNum = keys;
    }
}

// Follows the same steps as the row's OnClick, but buys by the popup's rules. If both are
// subscribed, the shared order id lets just one of them close a popup.
void RestorePurcharsePopup::OnClickBuy() {
    if (Unlocked()) return;
    auto& e = InAppManager::eventBuyUnlockRestoreSuccessfully;
    e.unsubscribe(std::exchange(purchase_, 0));
    unlockClosedFor.clear();
    purchase_ = e.subscribe([this](const PurchaseOrder& order) {
        if (!IsUnlockOrder(order)) return;
        CloseTopPopupOnce(order);
        OnUnlock();
    });
    restoredata::Buy(true);
}

void RestorePurcharsePopup::OnClickClose() {
    UIScreenController::ClosePopup(&node());
}

void RestorePurcharsePopup::OnUnlock() {
    // Unsubscribed before the rows are told, so a repeated purchase event does not tell them again
    // through this popup.
    InAppManager::eventBuyUnlockRestoreSuccessfully.unsubscribe(std::exchange(purchase_, 0));
    // The rows listening finish their own part (the shop's list); the gift and the upload follow the
    // delivery itself (Install).
    eventUnlockRestoreData().invoke();
}

void RestorePurcharsePopup::onDestroy() {
    InAppManager::eventBuyUnlockRestoreSuccessfully.unsubscribe(std::exchange(purchase_, 0));
}

void RestorePurcharsePopup::remapReferences(const eng::CloneMap& map) {
    // The base class remaps the references it holds itself; the label is this class's addition.
    UIPopUpScreen::remapReferences(map);
    labelTitleLine3 = map.map(labelTitleLine3);
}

void RestorePurcharsePopup::registerType() {
    using T = RestorePurcharsePopup;
    eng::TypeRegistry::add<T>("RestorePurcharsePopup", {UISCREEN_FIELDS(T), ENG_FIELD(T, labelTitleLine3)});
}

// ---- the re-check entry --------------------------------------------------------------------------------

void ReturntobuySetting::onEnable() {
    node().activate(false);
}

void ReturntobuySetting::OnClick() {
    eng::Log::info("Corvala.checkPurchasedItems");
    Corvala::checkPurchasedItems();
}

void ReturntobuySetting::PurchaseSuccess(const std::string& productId) {
    InAppManager::Instance().ReturntobuySuccess(productId);
}

void ReturntobuySetting::remapReferences(const eng::CloneMap& map) {
    mainTitle = map.map(mainTitle);
    secondTitle = map.map(secondTitle);
}

void ReturntobuySetting::registerType() {
    using T = ReturntobuySetting;
    eng::TypeRegistry::add<T>("ReturntobuySetting", {ENG_FIELD(T, mainTitle), ENG_FIELD(T, secondTitle)});
}

void restoredata::registerTypes() {
    // Subscribes at registration, so a payment delivered before any row or popup is created still
    // gets its upload.
    Install();
    UnlockRestorePurchasesButton::registerType();
    RestorePurchaseHelper::registerType();
    RestorePurcharsePopup::registerType();
    ReturntobuySetting::registerType();
}
