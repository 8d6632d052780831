/*
 * Offers one store product as a gift popup, sells it and pays it out. ShowLucky sets the texts and
 * the product tier, SetSources copies the matching product row into data_, and the queued popup's
 * Show reads them and picks one of two layouts. OnConnectClicked places the order and remembers
 * its id, by which OnBuyCustomizationSuccess recognises the delivery and closes the popup.
 * PayOutGift works from the row it is given and the player's profile, without the popup's state.
 */
#include "shop/offers/GiftPopupSingapore.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/math/Vec3.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "framework/analytics/EventLog.h"
#include "meta/catalogue/Characters.h"
#include "meta/models/CharacterModel.h"
#include "meta/models/CharacterModelPreviewFactory.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "meta/profile/PlayerInfoMissions.h"
#include "meta/profile/PlayerInfoPowerups.h"
#include "meta/profile/PlayerInfoRewards.h"
#include "run/control/Game.h"
#include "shop/iap/InAppManager.h"
#include "shop/offers/CustomizationDataManager.h"
#include "shop/offers/FestivalPopupParts.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"
#include "ui/wardrobe/WardrobeAvatar.h"

using M = CustomizationDataManager;
using RT = CustomizationRewardType;

using festival::kFeaturedLayer;
using festival::Localised;
using festival::PlaceCode;
using festival::SetText;
using festival::Shown;

namespace {
// Only 3 puts the price into the text; for 2 and every other value the price argument is ignored.
std::string priceTitle(int clickTitle, float price) {
    if (clickTitle == 3) return Strings::Get("CUSTOMIZE_NEW_POPUP_PRICE_3", {festival::PriceText(price)});
    if (clickTitle == 2) return Strings::Get("CUSTOMIZE_NEW_POPUP_PRICE_2");
    return Strings::Get("CUSTOMIZE_NEW_POPUP_PRICE");
}
}  // namespace

// inAppTier_ must be set before this call, because the product row is looked up by it. Everything
// is copied, so the caller's objects need not outlive the call. A tier without a row leaves data_
// empty, and Show then closes the popup.
void GiftPopupSingapore::SetSources(const PopupListEntry* activity, const CustomizationDataStruct* gift) {
    popupActivity_.reset();
    giftData_.reset();
    if (activity) popupActivity_ = *activity;
    if (gift) giftData_ = *gift;
    data_.reset();
    if (const InAppProfile* row = InAppData::inAppData.get(inAppTier_)) data_ = *row;
}

bool GiftPopupSingapore::ShowLucky(bool flag, const PopupListEntry* ac) {
    const int count = PlayerInfo::Instance().Rewards().RewardUnlockCount();
    // Offered at 3, 6, 9 and so on unlocked rewards, not at 0, 1 or 4, and only while no bundle
    // tier is set. A refusal leaves the texts of an earlier offer untouched.
    if (!flag || count < 1 || count % 3 != 0 || !UIScreenController::GetBundleAppTier(false).empty())
        return false;
    title_ = Strings::Get(std::string_view("LUCKY_GIFT_TITLE"));
    subTitle_ = Strings::Get(std::string_view("LUCKY_GIFT_SUBTITLE"));
    buttonText_ = Strings::Get(std::string_view("UI_LAYOUT_STORE_BUY_NOW"));
    inAppTier_ = std::string(InAppData::inAppTierLuckyRewardGift);
    showOnlyOneTime = true;
    onlyOneTimeTagText_ = Strings::Get(std::string_view("LUCKY_GIFT_TAG"));
    SetSources(ac, nullptr);
    UIScreenController::QueuePopup(std::string(NAME));
    return true;
}

// This goes straight to UIScreen::Show and bypasses the frame's own Show, so the showing number
// and flag are kept here too. Without them StillShowing would answer false and the featured
// character would be destroyed on arrival. The return on an empty data_ also protects the layouts
// and AmountOf, which read the row unchecked.
void GiftPopupSingapore::Show() {
    ++showing_;
    shown_ = true;
    UIScreen::Show();
    if (!data_) {
        UIScreenController::ClosePopup(&node());
        return;
    }
    const InAppProfile& d = *data_;
    EventLog::LogStr(EventLogType::ExposureRate, PlaceCode(), EventLog::GetProduct(inAppTier_));
    Shown(onlyOneTimeObj, showOnlyOneTime);
    SetText(tagText_, onlyOneTimeTagText_);
    SetText(title, title_.empty() ? Localised(d.title) : title_);
    SetText(subtitle, subTitle_.empty() ? Localised(d.description) : subTitle_);
    Shown(connectButton, true);
    if (popupActivity_)
        SetText(connectButtonLabel, priceTitle(popupActivity_->clickTitle, d.nPrice));
    else if (giftData_)
        SetText(connectButtonLabel, priceTitle(giftData_->clickTitle, d.nPrice));
    else
        SetText(connectButtonLabel, buttonText_);
    // Each comparison adds 0 or 1, so this counts kinds of reward, not units: 5 keys, 2 boards, 3
    // head starts and 2000 coins give 4. The featured character is not counted.
    numberOfProducts = (d.amountOfKeys > 0) + (d.amountOfScoreboosters > 0) + (d.amountOfHoverboard > 0) +
                       (d.amountOfHeadstarts != 0) + (d.amountOfCoins != 0);
    // Hidden before the count is checked, so a product with another count shows its texts and
    // button but no containers.
    HideAllAnchor();
    layout_ = "none";
    if (numberOfProducts != 4) {
        eng::Log::error("新手礼包，奖励礼包，配置错误");
        return;
    }
    if (d.giftIconName.empty())
        Setup4Pack();
    else
        SetupPackAndCharacter();
}

// The board container falls back to score boosters: 0 boards and 5 boosters give "x5", in step
// with the layouts, which then use container3Prefab_2. The kinds not listed give no amount, and
// SetupContainer leaves the label alone.
std::optional<std::string> GiftPopupSingapore::AmountOf(RewardType kind) const {
    const InAppProfile& d = *data_;
    switch (kind) {
        case RT::Coins:
            return giftpopups::AmountText(d.amountOfCoins);
        case RT::Keys:
            return giftpopups::AmountText(d.amountOfKeys);
        case RT::Headstarts:
            return giftpopups::AmountText(d.amountOfHeadstarts);
        case RT::ScoreBooster:
            return giftpopups::AmountText(d.amountOfScoreboosters);
        case RT::Rovurirediz:
            return giftpopups::AmountText(d.amountOfHoverboard >= 1 ? d.amountOfHoverboard
                                                                    : d.amountOfScoreboosters);
        default:
            return std::nullopt;
    }
}

void GiftPopupSingapore::Setup4Pack() {
    layout_ = "Setup4Pack";
    ResizePopup(309, 400);
    // Show lets only products with four of the five kinds through. With no boards the other four
    // must all be present, so there are score boosters to take the boards' place in container 3.
    const bool noBoards = data_->amountOfHoverboard < 1;
    // An empty template makes SetupContainer skip the model, so withoutModels still gives the full
    // layout of boxes and amounts.
    const auto model = [&](const std::string& p) { return withoutModels ? std::string() : p; };
    SetupContainer(136, 100, -72, 175, 1, AmountOf(RT::Headstarts), model(container1Prefab), offset1,
                   {-1, 17.6f, -24}, {18, 18, 18});
    SetupContainer(136, 100, 72, 175, 2, AmountOf(RT::Keys), model(container2Prefab), offset2, rotation2,
                   {18, 18, 18});
    SetupContainer(136, 100, -72, 65, 3, AmountOf(RT::Rovurirediz),
                   model(noBoards ? container3Prefab_2 : container3Prefab), offset3,
                   noBoards ? rotation3_2 : rotation3, {18, 18, 18});
    SetupContainer(136, 100, 72, 65, 4, AmountOf(RT::Coins), model(container4Prefab), {0, -12, 0}, rotation4,
                   {10, 10, 10});
    Shown(container5Anchor, false);
}

void GiftPopupSingapore::SetupPackAndCharacter() {
    layout_ = "SetupPackAndCharacter";
    ResizePopup(309, 362);
    const bool noBoards = data_->amountOfHoverboard < 1;
    const auto model = [&](const std::string& p) { return withoutModels ? std::string() : p; };
    SetupContainer(75, 88, 18, 140, 1, AmountOf(RT::ScoreBooster), model(container3Prefab_2), offset1,
                   rotation3_2, scale1);
    SetupContainer(75, 88, 98, 140, 2, AmountOf(RT::Keys), model(container2Prefab), offset2, rotation2,
                   scale2);
    SetupContainer(75, 88, 18, 48, 3, AmountOf(RT::Rovurirediz),
                   model(noBoards ? container3Prefab_2 : container3Prefab), offset3,
                   noBoards ? rotation3_2 : rotation3, scale3);
    SetupContainer(75, 88, 98, 48, 4, AmountOf(RT::Coins), model(container4Prefab), offset4, rotation4,
                   scale4);
    // The featured character of the product.
    Shown(container5Anchor, true);
    // Both lines are emptied first, so the name from an earlier showing does not remain when this
    // product's icon is not a character.
    SetText(container5Line1, "");
    SetText(container5Line2, "");
    ResizeReward(container5Bg, container5Glow, container5Rays, 117, 181);
    const std::string& name = data_->giftIconName;
    if (M::IsExactCharacterName(name)) {
        if (const auto record = Characters::Find(*M::CharacterByName(name)))
            SetText(container5Line2, Localised(record->name));
        CharacterModelPreviewFactory* factory =
            withoutModels ? nullptr : CharacterModelPreviewFactory::Instance();
        // The handler is made during this showing and carries its number. Without a factory the
        // container still shows the character's name, just no model.
        if (factory) {
            // Built after this showing ended, it would stand over whatever screen came next: destroyed.
            factory->GetEventScreenModel(
                name, 0,
                LateFeaturedModel(container5Bg ? &container5Bg->node() : nullptr, {0, -108, 0}, {26, 26, 26},
                                  {0, 170, 0}, kFeaturedLayer));
        }
    }
    if (container5Anchor)
        container5Anchor->xform().setLocalPosition({-83, 94, container5Anchor->xform().localPosition().z});
    ActivateStars(1);
    for (eng::Node* s : {stars4, stars5, stars6, stars7}) Shown(s, false);
    if (container5Line2) container5Line2->fontSize = 16;
    SetupLabelSize(fontSizeSmall);
    invoke("Delay", 0.1f);
}

// Unlike the frame's version this destroys the models and empties the references, so
// SetupContainer builds new ones every time. That is why Hide calls EndModels without a list of
// models to keep.
void GiftPopupSingapore::HideAllAnchor() {
    for (int n : {1, 2, 3, 4, 5}) {
        Slot s = slot(n);
        Shown(s.anchor, false);
        if (eng::Node* m = s.model.get()) m->world().destroy(*m);
        s.model.reset();
    }
    Shown(container6Sprite, false);
}

void GiftPopupSingapore::ClickClose() {
    UIScreenController::ClosePopup(&node());
}

// The flag falls first, so a character that arrives from here on is refused. Of the offer's data
// only the activity is dropped; the product row and texts stay, and so does the subscription of an
// order still open.
void GiftPopupSingapore::Hide() {
    shown_ = false;
    UIScreen::Hide();
    stopAllRoutines();
    // A final resize still due runs on the hidden popup.
    HideAllAnchor();
    EndModels();
    popupActivity_.reset();
}

// The subscription comes before the purchase because delivery can happen inside BuyInApp. At that
// point orderId_ is still empty and the handler ignores the event, so a Delivered result is passed
// to it by hand at the end. Any other accepted order waits for the event.
void GiftPopupSingapore::OnConnectClicked() {
    success_ = InAppManager::buySingaporeGiftSuccessfullyEventHandle.subscribeScoped(
        [this](const PurchaseOrder& o) { OnBuyCustomizationSuccess(o); });
    EventLog::LogStr(EventLogType::ClickButton, "BuyGiftPackage", data_ ? data_->price : std::string());
    EventLog::LogStr(EventLogType::ClickRate, PlaceCode(), EventLog::GetProduct(inAppTier_));
    if (!data_) {
        success_ = {};
        UIScreenController::ClosePopup(&node());
        return;
    }
    orderId_.clear();
    const PurchaseOrder order = InAppManager::Instance().BuyInApp(
        inAppTier_, Strings::Get("REWARD_PACKAGE"), data_->nPrice, false, nullptr, std::string(NAME));
    // A refused order drops the subscription but leaves the popup open, so the player can try
    // again.
    if (order.state == PurchaseOrder::State::Failed || order.id.empty()) {
        success_ = {};
        return;
    }
    orderId_ = order.id;
    // Answered inside the call: the delivery raised its event before the order had a name here.
    if (order.state == PurchaseOrder::State::Delivered) OnBuyCustomizationSuccess(order);
}

// Events of other orders are ignored. The id is cleared before the popup closes, so a repeated
// event for the same order does nothing.
void GiftPopupSingapore::OnBuyCustomizationSuccess(const PurchaseOrder& order) {
    // Raised inside the delivery of the order, which pays the gift itself (PayOutGift): the popup closes.
    if (orderId_.empty() || order.id != orderId_) return;
    orderId_.clear();
    success_ = {};
    // By name: the delivery may have put its celebrations in front of this popup.
    UIScreenController::ClosePopupNamed(std::string(NAME));
}

void GiftPopupSingapore::PayOutGift(const InAppProfile& d) {
    PlayerInfo& p = PlayerInfo::Instance();
    EventLog::LogStr(EventLogType::ClickButton, "BuyGiftPackageSuccess", festival::PriceText(d.nPrice));
    if (d.amountOfCoins > 0) p.amountOfCoins(p.amountOfCoins() + d.amountOfCoins);
    if (d.amountOfKeys > 0) p.amountOfKeys(p.amountOfKeys() + d.amountOfKeys);
    if (d.amountOfScoreboosters > 0)
        p.Powerups().IncreaseUpgradeAmount(PowerupType::scorebooster, d.amountOfScoreboosters);
    if (d.amountOfHeadstarts > 0)
        p.Powerups().IncreaseUpgradeAmount(PowerupType::headstart2000, d.amountOfHeadstarts);
    if (d.amountOfHoverboard > 0)
        p.Powerups().IncreaseUpgradeAmount(PowerupType::hoverboard, d.amountOfHoverboard);
    // The optional stays empty unless the icon is an exact character name; a product with another
    // icon or none pays out only the items above.
    if (const auto c =
            M::IsExactCharacterName(d.giftIconName) ? M::CharacterByName(d.giftIconName) : std::nullopt) {
        p.Collection().currentCharacter(*c);
        // The runner wears it at once (or at the next run's build when none is loaded).
        WardrobeAvatar::ShowOnRunner(*c, 0);
        if (const auto record = Characters::Find(*c))
            p.Collection().CollectToken(*c, record->Price, false, true);
    }
    const int level = p.Missions().missionCompletedSum();
    const int32_t reason = EventLog::CurrencyReason().codeOf(EventLog::BUYPACKAGES);
    // Logged after the credit, so the balance already includes the gift: 500 coins plus 2000 are
    // reported as 2500 with an amount of 2000.
    EventLog::MoneyFlow(EventLog::add, p.amountOfCoins(), d.amountOfCoins, reason,
                        EventLog::CurrencyType().codeOf(EventLog::GOLD), level, "");
    EventLog::MoneyFlow(EventLog::add, p.amountOfKeys(), d.amountOfKeys, reason,
                        EventLog::CurrencyType().codeOf(EventLog::KEY), level, "");
    p.SetDirty();
}

// The frame maps its own widgets; the four added here are the same four that registerType appends
// to the frame's fields.
void GiftPopupSingapore::remapReferences(const eng::CloneMap& map) {
    GiftPackagePopup::remapReferences(map);
    connectButton = map.map(connectButton);
    onlyOneTimeObj = map.map(onlyOneTimeObj);
    connectButtonLabel = map.map(connectButtonLabel);
    tagText_ = map.map(tagText_);
}

void GiftPopupSingapore::registerType() {
    using P = GiftPopupSingapore;
    std::vector<eng::FieldInfo> fields = FrameFields<P>();
    for (auto&& f : {ENG_FIELD(P, connectButton), ENG_FIELD(P, onlyOneTimeObj),
                     ENG_FIELD(P, connectButtonLabel), ENG_FIELD(P, tagText_)})
        fields.push_back(f);
    // Registered under the same NAME that ShowLucky queues and OnBuyCustomizationSuccess closes,
    // so the three must agree.
    eng::TypeRegistry::add<P>(std::string(NAME), std::move(fields));
}

// Clears what ShowLucky and SetSources fill; withoutModels and the order state are left as they
// are.
void GiftPopupSingapore::ResetForTests() {
    title_.clear();
    subTitle_.clear();
    buttonText_.clear();
    inAppTier_.clear();
    onlyOneTimeTagText_.clear();
    showOnlyOneTime = false;
    data_.reset();
    popupActivity_.reset();
    giftData_.reset();
}
