/*
 * Draws the bundle row from the first tier the profile can still buy and runs its purchase.
 * Nothing caches that tier: drawing, pricing and buying each ask GetBundleToSell again, so after a
 * delivery a plain refresh moves the row on. Buy either fills the shared SecondConfirmManager
 * record and opens its popup, or places an order itself and keeps it in orders_. Both roads end in
 * SuccessCallBack while the row lives. Once it is destroyed, the mission step is still reported by
 * the record's callback or by a keeper that takes over the orders.
 */
#include "shop/store/BundlePurchaseButton.h"

#include <memory>
#include <vector>

#include "data/settings/OnlineSettings.h"
#include "data/store/Globals.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Widget.h"
#include "framework/analytics/EventLog.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoOffers.h"
#include "meta/profile/PlayerInfoPurchases.h"
#include "meta/progression/MissionsManager.h"
#include "online/platform/Corvala.h"
#include "shop/iap/InAppManager.h"
#include "shop/iap/ThirdPaymentManager.h"
#include "shop/store/PayChannelPopups.h"
#include "shop/store/SecondConfirmManager.h"
#include "shop/store/UpgradeScreen.h"
#include "ui/framework/Strings.h"
#include "ui/framework/TopPlaceCode.h"
#include "ui/framework/UIScreen.h"
#include "ui/framework/UIScreenController.h"

namespace {
// The order matters: GetBundleToSell offers the first buyable entry and turns index i into tier i
// + 1.
constexpr std::string_view kBundles[3] = {InAppData::inAppBundleTier1, InAppData::inAppBundleTier2,
                                          InAppData::inAppBundleTier3};

// The catalogue profile of the bundle on sale; none once all are bought.
const InAppProfile* ProfileOnSale() {
    // The callers test for null, which is how a sold-out row is recognised.
    const InAppData::BundleTier tier = BundlePurchaseButton::GetBundleToSell();
    return tier == InAppData::BundleTier::None ? nullptr
                                               : InAppData::inAppData.get(InAppData::GetBundleId(tier));
}

void Shown(eng::Node* n, bool on) {
    if (n) n->activate(on);
}
}  // namespace

void BundleContentSlot::UpdateAmount(const std::string& amount) {
    if (amountField) amountField->text = amount;
}

void BundleContentSlot::remapReferences(const eng::CloneMap& map) {
    amountField = map.map(amountField);
}

// With tier 1 bought and tier 2 still buyable, the loop stops at i = 1 and returns the tier
// numbered 2. The cast relies on the enum numbering the tiers from 1 in the order of kBundles.
InAppData::BundleTier BundlePurchaseButton::GetBundleToSell() {
    const PlayerInfoOffers& offers = PlayerInfo::Instance().Offers();
    for (int i = 0; i < 3; ++i)
        if (offers.CanBuyBundle(std::string(kBundles[i]))) return static_cast<InAppData::BundleTier>(i + 1);
    return InAppData::BundleTier::None;
}

void BundlePurchaseButton::ShowBundleIcon() {
    const int tier = static_cast<int>(GetBundleToSell());
    ui::Sprite* icons[5] = {bundle1Icon, bundle2Icon, bundle3Icon, bundle4Icon, bundle5Icon};
    // Icon i stands for tier i + 1, so tier 2 lights bundle2Icon and turns the others off.
    // GetBundleToSell yields no tier above 3, so the fourth and fifth icons stay off.
    for (int i = 0; i < 5; ++i)
        if (icons[i]) icons[i]->node().activate(i + 1 == tier);
}

void BundlePurchaseButton::ShowActiveContents(bool active) {
    Shown(activeButtonContents, active);
    Shown(inactiveButtonContents, !active);
    // The collider follows the look, so it is off while the inactive contents show.
    if (auto* w = node().get<ui::Widget>()) w->collider = active;
}

void BundlePurchaseButton::UpdateButton() {
    const InAppProfile* profile = ProfileOnSale();
    // Nothing left to sell: title, prices and cells keep their last values behind the inactive
    // look.
    if (!profile) {
        ShowActiveContents(false);
        return;
    }
    if (titleLabel) titleLabel->text = Strings::Get(profile->title);
    ShowBundleIcon();
    UpdatePrice();
    float x = 0;
    // Packs the cells without gaps: only a shown cell advances x. With coins 5000, hoverboards 0
    // and keys 3, the coins stand at 0, the hoverboard cell is hidden and the keys stand at 30. An
    // unset slot takes no room either.
    auto place = [&x](BundleContentSlot* slot, int amount) {
        if (!slot) return;
        if (amount < 1) {
            slot->node().activate(false);
            return;
        }
        slot->node().activate(true);
        slot->UpdateAmount(std::to_string(amount));
        slot->node().xform().setLocalPosition({x, 0, 0});
        x += kSlotStep;
    };
    place(coinsSlot, profile->amountOfCoins);
    place(rovuriredizSlot, profile->amountOfHoverboard);
    place(keysSlot, profile->amountOfKeys);
    place(headstartSlot, profile->amountOfHeadstarts);
    // The character cell is hidden whatever the bundle holds, and it takes no step.
    if (characterSlot) characterSlot->node().activate(false);
    place(scoreboosterSlot, profile->amountOfScoreboosters);
}

void BundlePurchaseButton::UpdatePrice() {
    // Hidden up front because only the Google branch below can need it; the other branches take
    // their price from the catalogue at once.
    Shown(m_waitObject, false);
    const InAppProfile* profile = ProfileOnSale();
    if (!profile) return;
    if (Corvala::Version_CU() || OnlineSettings::instance().UnicomRule()) {
        if (nowPriceLabel)
            nowPriceLabel->text =
                Strings::Get("POPUP_MANAGER_CLICK_3", {paychannels::FloatText(profile->nPrice)});
    } else if (Corvala::Version_GOOGLE()) {
        // Both are needed: the price list may have come without a text for this product. Until
        // then the wait object stands in for the label, and onEnable's subscription calls this
        // method again when the prices arrive.
        const bool arrived = Corvala::HasGetGooglePrice() && !profile->price.empty();
        Shown(m_waitObject, !arrived);
        if (nowPriceLabel) {
            nowPriceLabel->node().activate(arrived);
            nowPriceLabel->text = profile->price;
        }
    } else if (nowPriceLabel) {
        nowPriceLabel->text =
            Strings::Get("INAPP_DATA_BUNDLE_TIER_CURRENT_PRICE", {paychannels::FloatText(profile->nPrice)});
    }
    // The struck price comes from the catalogue's originPrice in every branch, Google's included.
    if (oldPriceLabel)
        oldPriceLabel->text = Strings::Get("INAPP_DATA_BUNDLE_TIER_ORIGIN_PRICE",
                                           {paychannels::FloatText(profile->originPrice)});
}

void BundlePurchaseButton::Buy() {
    const int payType = UpgradeScreen::PayTypeOf("UpgradesUI_shop");
    const InAppData::BundleTier tier = GetBundleToSell();
    const std::string id = InAppData::GetBundleId(tier);
    // Logged before the check for a profile, so a tap with nothing on sale is recorded too.
    EventLog::LogStr(EventLogType::ClickRate, TopPlaceCode(), EventLog::GetProduct(id));
    const InAppProfile* profile =
        tier == InAppData::BundleTier::None ? nullptr : InAppData::inAppData.get(id);
    if (!profile) return;
    const ThirdPaymentStruct* third = ThirdPaymentManager::thirdPayment();
    const int last = PlayerInfo::Instance().Purchases().thirdLastPayType();
    std::string title = titleLabel ? titleLabel->text : std::string();
    float price = profile->nPrice;
    // With confirmType 2 and saleProducts 1, openAll 1 asks for confirmation whatever was used
    // before, while any other openAll asks only when a last pay type is on record (last not 0).
    // When this branch is taken, the shop tab's payType is ignored.
    if (third && third->confirmType == 2 && third->saleProducts == 1 && (third->openAll == 1 || last != 0)) {
        SecondConfirmManager& record = SecondConfirmManager::instance();
        record.confirmType = SecondConfirmType::package;
        record.appid = id;
        // the confirmation row's description is a shown text already, not a text name
        const PurcharseProfile* texts = InAppData::inPurchaseData.get(id);
        // Description and price come from the purchase texts, not from the profile; without an
        // entry they fall back to an empty text and 0.
        record.setProfile("", texts ? texts->desc : std::string(), texts ? texts->price : 0, id, "1");
        // The confirmation buys under an order of its own: its delivery tells this row, which moves on
        // and reports the mission step as after its own order. A row gone by then still counts the step.
        record.mSuccessCallBack = [self = eng::Ref<BundlePurchaseButton>(*this)](bool, int) {
            if (BundlePurchaseButton* row = self.get())
                row->SuccessCallBack();
            else
                MissionsManager::Instance().PlayerDidThis(MissionTarget::BuyInShop, 1);
        };
        // The record is shared, so an action left by another purchase has to be cleared here.
        record.mFailureAction = nullptr;
        ListenWhileWaiting();
        // Any last pay type but 1 and 3 leaves the buying to the popup, and no order is placed
        // here. With 1 or 3 the code goes on to BuyInApp below, with the record already filled.
        if (last != 1 && last != 3) {
            UIScreenController::PushPopup(std::string(UIScreens::SECONDECONFIRM_POPUP));
            return;
        }
        Globals::SetThirdPayType();
        record.shouldShowSecondConfirmIfFail = true;
    } else if (payType > 0) {
        const OnlineSettings& s = OnlineSettings::instance();
        // Tab 2, for example, selects ALIPAY and goes on with an empty title and price 0; tab 3
        // selects MESSAGEPAY and keeps both. With payType 0 this branch is skipped and the title
        // and price stay as read.
        Globals::ThirddPayType = payType == 1   ? s.WEIXINPAY
                                 : payType == 2 ? s.ALIPAY
                                 : payType == 4 ? s.VIVOPAY
                                                : s.MESSAGEPAY;
        // The message tab pays by the ordinary store purchase below.
        if (payType != 3) {
            title.clear();
            price = 0;
        }
    }
    const PurchaseOrder order =
        InAppManager::Instance().BuyInApp(id, title, price, false, nullptr, "BundlePurchaseButton");
    // An order that failed at once or has no id can't be waited for.
    if (order.state == PurchaseOrder::State::Failed || order.id.empty()) return;
    // The bare this is sound because onDestroy clears orders_, after handing waiting ones to a
    // keeper whose callback never touches the row.
    orders_.Add(order.id, [this](const PurchaseOrder&) { SuccessCallBack(); });
    ListenWhileWaiting();
}

void BundlePurchaseButton::ListenWhileWaiting() {
    // The row answers its own order on the ledger's delivery (after the goods are saved); while it waits
    // it is also the bundle delivery's listener, so a bundle delivered with no row waiting stands out.
    bundleListener_ =
        InAppManager::buyBundleTiersSuccessfullyEventHandle.subscribeScoped([](const PurchaseOrder&) {});
}

// Reached from the row's own order and from the confirmation's callback.
void BundlePurchaseButton::SuccessCallBack() {
    Settled();
    MissionsManager::Instance().PlayerDidThis(MissionTarget::BuyInShop, 1);
    // Closing the popup may take this row's screen with it: the row refreshes only while it lives.
    eng::Ref<BundlePurchaseButton> self(this);
    UIScreenController::ClosePopup();
    if (self.get() != nullptr) {
        // Not covered by UpdateButton alone: with no bundle left that returns before the prices,
        // while UpdatePrice hides the wait object first.
        UpdatePrice();
        UpdateButton();
    }
}

// Forgets every waiting order, so onDestroy must hand them over before calling it.
void BundlePurchaseButton::Settled() {
    orders_.Clear();
    bundleListener_.reset();
}

void BundlePurchaseButton::onEnable() {
    UpdateButton();
    // Only Google's prices can arrive after the row is shown, so only that version listens for
    // them.
    if (Corvala::Version_GOOGLE())
        prices_ = Corvala::OnGoogleGetPriceSuccess.subscribeScoped([this] { UpdatePrice(); });
}

// Waiting orders are kept: a row that is merely hidden still answers its delivery.
void BundlePurchaseButton::onDisable() {
    // A hidden row needs no price list: it reads the prices again when it shows.
    prices_.reset();
}

void BundlePurchaseButton::onDestroy() {
    // A row destroyed while its order waits (the shop rebuilt its list) still reports the mission
    // step of that order's delivery: a keeper that outlives the row waits for it and reports only it.
    if (orders_.Waiting()) {
        static std::vector<std::unique_ptr<OwnOrders>> keepers;
        // Finished keepers are dropped only here, when another row with a waiting order is
        // destroyed, which keeps the list from growing. Each is held by pointer, so its address
        // stays the same when the vector moves its elements.
        std::erase_if(keepers, [](const std::unique_ptr<OwnOrders>& w) { return !w->Waiting(); });
        keepers.emplace_back(std::make_unique<OwnOrders>())->TakeOver(orders_, [](const PurchaseOrder&) {
            MissionsManager::Instance().PlayerDidThis(MissionTarget::BuyInShop, 1);
        });
    }
    Settled();
    prices_.reset();
}

// Every node, label, sprite and slot pointer of the row has to pass through the map; one left out
// would still point at the source's object in a cloned row. A new reference field therefore
// belongs here and in registerTypes.
void BundlePurchaseButton::remapReferences(const eng::CloneMap& map) {
    activeButtonContents = map.map(activeButtonContents);
    inactiveButtonContents = map.map(inactiveButtonContents);
    titleLabel = map.map(titleLabel);
    nowPriceLabel = map.map(nowPriceLabel);
    oldPriceLabel = map.map(oldPriceLabel);
    for (ui::Sprite** s : {&bundle1Icon, &bundle2Icon, &bundle3Icon, &bundle4Icon, &bundle5Icon})
        *s = map.map(*s);
    for (BundleContentSlot** s :
         {&coinsSlot, &rovuriredizSlot, &keysSlot, &headstartSlot, &scoreboosterSlot, &characterSlot})
        *s = map.map(*s);
    m_waitObject = map.map(m_waitObject);
}

// Registers the cell type as well, so this one call covers both scripts.
void BundlePurchaseButton::registerTypes() {
    eng::TypeRegistry::add<BundleContentSlot>("BundleContentSlot",
                                              {ENG_FIELD(BundleContentSlot, amountField)});
    using T = BundlePurchaseButton;
    eng::TypeRegistry::add<T>(
        "BundlePurchaseButton",
        {ENG_FIELD(T, activeButtonContents), ENG_FIELD(T, inactiveButtonContents), ENG_FIELD(T, titleLabel),
         ENG_FIELD(T, nowPriceLabel), ENG_FIELD(T, oldPriceLabel), ENG_FIELD(T, bundle1Icon),
         ENG_FIELD(T, bundle2Icon), ENG_FIELD(T, bundle3Icon), ENG_FIELD(T, bundle4Icon),
         ENG_FIELD(T, bundle5Icon), ENG_FIELD(T, coinsSlot), ENG_FIELD(T, rovuriredizSlot),
         ENG_FIELD(T, keysSlot), ENG_FIELD(T, headstartSlot), ENG_FIELD(T, scoreboosterSlot),
         ENG_FIELD(T, characterSlot), ENG_FIELD(T, m_waitObject)});
}
