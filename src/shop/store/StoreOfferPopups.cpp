/*
 * Runs the shop's offer popups: the key shortage offer, the bundle advert, the premium shop list,
 * the bonus-point mall and the treasure-key message. They fill their widgets from the in-app
 * catalogue, the online settings and the player's profile, and their purchases for money start in
 * InAppManager. In the mall a row opens a detail popup through static fields, the popup's buy
 * button calls back into the row, and the row spends points through BonusPointSource. Medals are
 * answered at once and duel points only when the server replies, so the waiting grant is kept in
 * static fields that outlive the row. A duel grant is first recorded as a claim, which lets a
 * later start finish it.
 */
#include "shop/store/StoreOfferPopups.h"

#include <cmath>
#include <string>
#include <utility>

#include "data/settings/OnlineSettings.h"
#include "data/store/Globals.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Scroller.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Table.h"
#include "engine/ui/Widget.h"
#include "events/welfare/LuckyRollManager.h"
#include "framework/analytics/EventLog.h"
#include "framework/util/EnumNames.h"
#include "meta/catalogue/CharacterThemes.h"
#include "meta/models/HoverboardModelPreviewFactory.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoBoards.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "meta/profile/PlayerInfoOffers.h"
#include "meta/profile/PlayerInfoPrizes.h"
#include "meta/profile/PlayerInfoPurchases.h"
#include "meta/progression/DoubleCoinUpgradeHelper.h"
#include "meta/progression/UpgradeHelper.h"
#include "online/platform/Corvala.h"
#include "pvp/duel/PVPManager.h"
#include "pvp/duel/PVPNetworkManager.h"
#include "shop/giftpacks/FirstPurchaseBonusManager.h"
#include "shop/iap/InAppManager.h"
#include "shop/iap/InAppProducts.h"
#include "shop/iap/ThirdPaymentManager.h"
#include "shop/store/BundlePurchaseButton.h"
#include "shop/store/BuyHoverboardButton.h"
#include "shop/store/CoinScreen.h"
#include "shop/store/DiscountButton.h"
#include "shop/store/ListTitleComponentHelper.h"
#include "shop/store/PackPopups.h"
#include "shop/store/PointsMallClaims.h"
#include "shop/store/SecondConfirmManager.h"
#include "shop/vip/VIPManager.h"
#include "shop/vip/VipCardInShop.h"
#include "ui/celebration/CelebrationReward.h"
#include "ui/celebration/RewardManager.h"
#include "ui/framework/Strings.h"
#include "ui/framework/TopPlaceCode.h"
#include "ui/framework/UIScreenController.h"
#include "ui/framework/widgets/Buttons.h"
#include "ui/framework/widgets/ScrollUtilities.h"
#include "ui/ingame/IngameScreen.h"
#include "ui/ingame/Revive.h"
#include "ui/ingame/SaveMeButton.h"
#include "ui/ingame/SaveMeManager.h"
#include "ui/ingame/UIModelStage.h"
#include "ui/wardrobe/BoardScreenManager.h"
#include "ui/wardrobe/UIModelController.h"

namespace {

// Lets the popups pass optional references straight through: a layout without that node is simply
// skipped, so callers need no check of their own.
void Activate(eng::Node* n, bool on) {
    if (n) n->activate(on);
}
void SetText(ui::Label* l, const std::string& text) {
    if (l) l->text = text;
}
std::string PriceText(float price) {
    // Whole prices without decimals, others with one ("6", "0.1").
    char text[32];
    // Comparing with the floor tells whole prices from others: 12.0 equals its floor and prints
    // "12", while 4.5 differs from 4 and prints "4.5".
    if (price == std::floor(price))
        std::snprintf(text, sizeof text, "%d", static_cast<int>(price));
    else
        std::snprintf(text, sizeof text, "%.1f", static_cast<double>(price));
    return text;
}
// The child pointers are copied out first, because destroying nodes while walking
// parent.children() could invalidate the walk.
void ClearChildren(eng::Node& parent) {
    std::vector<eng::Node*> children;
    for (const auto& c : parent.children()) children.push_back(c.get());
    for (eng::Node* c : children) {
        c->activate(false);
        parent.world().destroyNow(*c);
    }
}
// Answers null for an empty path, silently, and for an unknown template, with a log line. Callers
// take null to mean that this part of the layout is left out.
eng::Node* Clone(const std::string& path, eng::Node& parent) {
    if (path.empty()) return nullptr;
    const auto tpl = eng::Resources::loadTemplate(path);
    if (!tpl) {
        eng::Log::error("no template " + path);
        return nullptr;
    }
    return &parent.world().clone(*tpl, &parent);
}
// Zero padding makes text order agree with number order: 7 gives "007", which sorts before "010",
// whereas "7" would sort after "10". This holds up to 999.
std::string ThreeDigits(int n) {
    char text[16];
    std::snprintf(text, sizeof text, "%03d", n);
    return text;
}

}  // namespace

// ==== not enough keys ====================================================================================

void NotEnoughKeysPopup::onEnable() {
    UIPopUpScreen::onEnable();
    // Both conditions are needed: the run's screen has to be in the cache as well as on top before
    // its pause button is touched.
    if (UIScreenController::GetScreenFromCache(UIScreenController::GetTopScreenName()) &&
        UIScreenController::GetTopScreenName() == "IngameUI")
        IngameScreen::SetPauseButtonVisibility(false);
    else
        // The popup also opens over the menus when keys run short there: a player's ordinary path.
        eng::Log::info("IngameScreen == NULL");
}

// Works out how many keys are lacking, finds the pack that covers them and writes the offer. The
// shortage and its kind are also left in the shared SecondConfirmManager, so the steps after this
// popup work from the same numbers.
void NotEnoughKeysPopup::Show() {
    UIPopUpScreen::Show();
    InAppData::Build();  // the catalogue, once
    saveKeyId.clear();
    SetText(popupTitle, Strings::Get("NOTENOUGHKEYS_TITLE"));
    SetText(canCel, Strings::Get("NOTENOUGHKEYS_CANCEL"));
    SetText(buy, Strings::Get("NOTENOUGHKEYS_BUY"));
    Activate(desc, true);
    Activate(desc1, false);
    if (popupDescription2) popupDescription2->node().activate(false);

    SecondConfirmManager& confirm = SecondConfirmManager::instance();
    // Cleared before the new values are written, so that the clearing cannot undo them.
    confirm.clearProfile();
    const int need = SaveMeManager::GetNumberOfKeysToSaveMe();
    // Only the missing keys count: with 4 needed and 1 held the shortage is 3, and getBuy turns
    // that 3 into the size of the pack to offer.
    confirm.notEnoughKeys = need - PlayerInfo::Instance().amountOfKeys();
    confirm.confirmType = SecondConfirmType::keys;
    int amount = confirm.getBuy(confirm.notEnoughKeys);
    // The pack's own size is kept apart because amount may grow by the discount extra below, while
    // the price must still be looked up for the pack itself.
    const int bundle = amount;
    offeredProduct_.clear();
    // The first key product in list order with exactly this many keys is taken. If none matches,
    // offeredProduct_ stays empty, no discount extra is added and the text shows the plain amount.
    for (const std::string& id : InAppData::getInAppTiersAndInAppTiersDiscount()) {
        const InAppProfile* p = InAppData::inAppData.get(id);
        if (p && p->type == InAppData::DataType::Key && p->amountOfKeys == amount) {
            offeredProduct_ = id;
            break;
        }
    }
    // The extra is read from the online settings under the tier's name and is 0 when not set
    // there. A pack of 6 with an extra of 2 is announced as 8 keys, still at the price of the 6.
    // The profile pointer needs no check, since offeredProduct_ was set only from a profile that
    // was found.
    if (!offeredProduct_.empty() && DiscountButton::Discount() &&
        DiscountButton::DiscountTier(offeredProduct_)) {
        const InAppProfile* p = InAppData::inAppData.get(offeredProduct_);
        amount += OnlineSettings::instance().GetValue(p->inAppTierName, int32_t{0});
    }
    offeredKeys_ = amount;
    // The price as a float's plain text and the keys counted with their unit ("Only 6 yuan for 6 keys").
    // The other keys offers fill NOTENOUGHKEYSDESC with bare numbers, so this line has a format of its
    // own without the unit.
    SetText(popupDescription,
            Strings::Get("NOTENOUGHKEYS_OFFER_DESC", {packpopups::PriceText(confirm.getCost(bundle)),
                                                      Strings::Get("KEY", {std::to_string(amount)})}));
    const std::optional<std::string> product =
        InAppManager::Instance().GetPurchaseProductId(need, InAppData::DataType::Key);
    // Kept so that ClickBuy logs its click under the same product as this exposure.
    saveKeyId = EventLog::GetProduct(product);
    EventLog::LogStr(EventLogType::ExposureRate, TopPlaceCode(), saveKeyId);
    if (OnlineSettings::instance().NewSecondConfirm()) SetNewSecondComfirm();

    // The background is 171 high without the first-purchase banner and 241 with it, which leaves
    // 70 more for the banner. The state is checked on each showing, so a banner left from an
    // earlier one goes once the bonus is over.
    if (!FirstPurchaseBonusManager::isFirstPurchaseBonusActive()) {
        if (m_bgFill) m_bgFill->height = 171;
        if (m_firstPurchaseBonusBannerGo) node().world().destroy(*m_firstPurchaseBonusBannerGo.get());
        m_firstPurchaseBonusBannerGo.reset();
    } else {
        if (m_bgFill) m_bgFill->height = 241;
        // A banner is made only when none is held; otherwise each showing would stack another one
        // on the content.
        if (!m_firstPurchaseBonusBannerGo && m_centerContent) {
            if (eng::Node* b = Clone(m_firstPurchaseBonusBannerPrefab, *m_centerContent)) {
                b->xform().setLocalPosition({3, -45, 0});
                if (auto* w = b->get<ui::Widget>()) w->width = FIRST_PURCHASE_BONUS_BANNER_WIDTH;
                if (auto* helper = b->get<FirstPurchaseBonusCharacterHelper>()) {
                    helper->SetTitle(Strings::Get("FIRST_PURCHASE_SECOND_CONFIRM_TITLE"));
                    helper->SetArrowPos(55, 236);
                }
                m_firstPurchaseBonusBannerGo = b;
            }
        }
    }
}

// Has to run after Show has written its own texts: it hides desc, which Show switches on, and
// replaces the buy label.
void NotEnoughKeysPopup::SetNewSecondComfirm() {
    Activate(desc, false);
    if (labelNewSecondComfirmDesc) {
        labelNewSecondComfirmDesc->node().activate(true);
        labelNewSecondComfirmDesc->text = Strings::Get("NEW_SECOND_COMFIRM_1");
    }
    SetText(buy, Strings::Get("NEW_SECOND_COMFIRM_3"));
}

// Two routes. Without the new confirmation, the purchase flags are set and the click is logged
// before SaveMeButton starts the purchase, and this popup is not closed here. With it, the popup
// gives way to the quick coin screen, no click is logged, and isPopupInGame marks that screen as
// opened from a run.
void NotEnoughKeysPopup::ClickBuy() {
    if (!OnlineSettings::instance().NewSecondConfirm()) {
        SaveMeManager::SetPurchaseFlags();
        EventLog::LogStr(EventLogType::ClickRate, TopPlaceCode(), saveKeyId);
        SaveMeButton::ActivationPurchase();
        return;
    }
    UIScreenController::ClosePopup(&node());
    UIScreenController::QueuePopup("CoinsUI_quick");
    CoinScreen::isPopupInGame = true;
}

// Refusing the keys also gives up the revive. The skip is sent only while a Revive exists, but the
// save-me state is reset in either case, so that the next run starts afresh.
void NotEnoughKeysPopup::ClickCancel() {
    UIScreenController::ClosePopup(&node());
    if (Revive* revive = Revive::Instance()) revive->SendSkipRevive();
    SaveMeManager::ResetSaveMeForNewRun();
}

// Lists what a layout provides. The offered product, the saved log id and the banner reference are
// left out because Show works them out at run time.
void NotEnoughKeysPopup::registerType() {
    using P = NotEnoughKeysPopup;
    eng::TypeRegistry::add<P>(
        "NotEnoughKeysPopup",
        {UISCREEN_FIELDS(P), ENG_FIELD(P, popupTitle), ENG_FIELD(P, canCel), ENG_FIELD(P, buy),
         ENG_FIELD(P, popupDescription), ENG_FIELD(P, popupDescription2), ENG_FIELD(P, popupDescription3),
         ENG_FIELD(P, desc), ENG_FIELD(P, desc1), ENG_FIELD(P, labelNewSecondComfirmDesc),
         ENG_FIELD(P, m_centerContent), ENG_FIELD(P, m_bgFill),
         ENG_FIELD(P, m_firstPurchaseBonusBannerPrefab)});
}

// ==== the starter bundle's advert ========================================================================

InAppData::BundleTier PackagePopupAd::GetBundleToSell(InAppData::BundleTier last) {
    using T = InAppData::BundleTier;
    // Goes one tier on from the last one bought: None gives BundleTier1 and BundleTier2 gives
    // BundleTier3. Past BundleTier5 it logs an error and answers None. There is no default, so a
    // number outside the named tiers drops out of the switch to the error below.
    switch (last) {
        case T::None:
            return T::BundleTier1;
        case T::BundleTier1:
            return T::BundleTier2;
        case T::BundleTier2:
            return T::BundleTier3;
        case T::BundleTier3:
            return T::BundleTier4;
        case T::BundleTier4:
            return T::BundleTier5;
        case T::BundleTier5:
            eng::Log::error("There are no more bundles to sell");
            return T::None;
    }
    // The value's name; a value without one shows as its number.
    const std::string_view name = NameOf(last);
    eng::Log::error("Unidetified bundle tier: " +
                    (name.empty() ? std::to_string(static_cast<int>(last)) : std::string(name)));
    return T::None;
}

void PackagePopupAd::Show() {
    UIPopUpScreen::Show();
    // Has to come before UpdateButton, which looks the next bundle up in this catalogue.
    InAppData::Build();  // the catalogue, once
    UpdateButton();
}

// The icon shown belongs to the bundle on offer, one ahead of the last one bought: after
// BundleTier1 it is bundle2Icon. A stored tier beyond BundleTier2 would hide all three.
void PackagePopupAd::ShowBundleIcon() {
    using T = InAppData::BundleTier;
    if (bundle1Icon) bundle1Icon->node().activate(_lastPurchasedBundle == T::None);
    if (bundle2Icon) bundle2Icon->node().activate(_lastPurchasedBundle == T::BundleTier1);
    if (bundle3Icon) bundle3Icon->node().activate(_lastPurchasedBundle == T::BundleTier2);
}

void PackagePopupAd::UpdatePrice(const InAppProfile& profile) {
    SetText(priceLbl, Strings::Get("HOVERBOARD_AD_TRIANGLE_LABEL1", {PriceText(profile.nPrice)}));
}

void PackagePopupAd::UpdateButton() {
    using T = InAppData::BundleTier;
    // Taken afresh from the profile, because the icon, the position and the people count below
    // depend on this field and a purchase may have moved it on since the last showing.
    _lastPurchasedBundle = PlayerInfo::Instance().Offers().lastPurchasedBundle();
    // After the last tier the advert offers nothing and keeps what it showed.
    if (_lastPurchasedBundle == T::BundleTier3) return;
    // A tier the catalogue has no bundle for changes nothing either.
    const InAppProfile* profile =
        InAppData::inAppData.get(InAppData::GetBundleId(GetBundleToSell(_lastPurchasedBundle)));
    if (!profile) return;
    ShowBundleIcon();
    UpdatePrice(*profile);
    // Pairs each content slot with the profile's amount. A bundle with 5000 coins and no keys
    // shows the coin slot with "5000" and hides the key slot, so that nothing from the previous
    // bundle stays visible.
    const std::pair<BundleContentSlot*, int> slots[] = {{coinsSlot, profile->amountOfCoins},
                                                        {rovuriredizSlot, profile->amountOfHoverboard},
                                                        {keysSlot, profile->amountOfKeys},
                                                        {headstartSlot, profile->amountOfHeadstarts},
                                                        {scoreboosterSlot, profile->amountOfScoreboosters}};
    for (const auto& [slot, amount] : slots) {
        if (!slot) continue;
        slot->node().activate(amount >= 1);
        if (amount >= 1) slot->UpdateAmount(std::to_string(amount));
    }
    // This count is shared with BuyHoverboardButton. It is written only when the bundle contains
    // boards; otherwise the earlier value stays.
    if (profile->amountOfHoverboard >= 1) BuyHoverboardButton::s_hoverBoardNum = profile->amountOfHoverboard;
    const eng::Vec3 pos = _lastPurchasedBundle == T::None          ? VECTOR_POSITION_FIRST
                          : _lastPurchasedBundle == T::BundleTier1 ? VECTOR_POSITION_TWO
                                                                   : VECTOR_POSITION_THIRD;
    // The people count is the days passed times this factor: after 10 days it is 44320 with no
    // bundle bought and 31050 after BundleTier1. The product is computed as long long, so a large
    // day count cannot overflow an int.
    const int factor = _lastPurchasedBundle == T::None          ? 4432
                       : _lastPurchasedBundle == T::BundleTier1 ? 3105
                                                                : 2422;
    if (packageButtonTF) packageButtonTF->xform().setLocalPosition(pos);
    SetText(peopleNumLbl,
            Strings::Get("HOW_MANY_PEOPLE_USE",
                         {std::to_string(static_cast<long long>(Globals::DaysPassed()) * factor)}));
}

// Buys the bundle that follows the last one in the profile by one of three routes: the
// second-confirmation popup first, a purchase that falls back on that confirmation if it fails, or
// a plain purchase. The profile is read again here, since the advert may have been open while a
// bundle was bought.
void PackagePopupAd::OnClickBuyButton() {
    using T = InAppData::BundleTier;
    PlayerInfo& player = PlayerInfo::Instance();
    if (player.Offers().lastPurchasedBundle() == T::BundleTier3) return;
    _lastPurchasedBundle = player.Offers().lastPurchasedBundle();
    // Subscribed once, before the route is chosen: a bundle bought through the second confirmation
    // closes the advert too when that popup brought it back (and no other popup when it did not).
    bought_ =
        InAppManager::buyBundleTiersSuccessfullyEventHandle.subscribeScoped([this](const PurchaseOrder&) {
            // Ended at the first success, so a bundle sold later from another place does not close
            // a newly opened advert.
            bought_.reset();
            UIScreenController::ClosePopupNamed("PackagePopupAd");
        });
    const std::string appid = InAppData::GetBundleId(GetBundleToSell(_lastPurchasedBundle));
    const ThirdPaymentStruct* config = ThirdPaymentManager::thirdPayment();
    const int lastPay = player.Purchases().thirdLastPayType();
    // The confirmation route needs a payment configuration with gameover 1, and either openAll 1
    // or an earlier third-party payment. With gameover 1, openAll 0 and lastPay 0 the purchase
    // goes the plain way, as it does with no configuration.
    if (config && config->gameover == 1 && (config->openAll == 1 || lastPay != 0)) {
        SecondConfirmManager& confirm = SecondConfirmManager::instance();
        confirm.confirmType = SecondConfirmType::package;
        confirm.appid = appid;
        // A bundle without purchase data still reaches the confirmation, with empty texts and a
        // price of 0; only appid and the heading are then filled.
        const PurcharseProfile* p = InAppData::inPurchaseData.get(appid);
        confirm.setProfile(p ? p->lastPopup : std::string(), p ? p->desc : std::string(), p ? p->price : 0,
                           appid, Strings::Get("BE_STRONGER"));
        UIScreenController::ClosePopup(&node());
        // For a last pay type of 1 or 3 with confirmType 2, payment starts at once and the
        // confirmation is held back for a failure. The flag and the pay type are set before
        // BuyInApp, so they are in place however quickly the purchase answers. In other cases the
        // player confirms first.
        if ((lastPay == 1 || lastPay == 3) && config->confirmType == 2) {
            Globals::SetThirdPayType();
            confirm.shouldShowSecondConfirmIfFail = true;
            InAppManager::Instance().BuyInApp(appid, "", 0, false, nullptr, "PackagePopupAd");
        } else {
            UIScreenController::PushPopup(std::string(UIScreens::SECONDECONFIRM_POPUP));
        }
        return;
    }
    InAppManager::Instance().BuyInApp(appid, "", 0, false, nullptr, "PackagePopupAd");
}

void PackagePopupAd::OnClose() {
    UIScreenController::ClosePopup(&node());
}

// Stops at BundleTier3, the same bound that UpdateButton and OnClickBuyButton use. The three have
// to change together, or the advert would open with nothing to update or sell.
void PackagePopupAd::ShowDragonPopUpIfNeeded() {
    PlayerInfo& p = PlayerInfo::Instance();
    if (p.Offers().lastPurchasedBundle() == InAppData::BundleTier::BundleTier3) return;
    UIScreenController::QueuePopup("PackagePopupAd");
    p.SaveIfDirty();
}

void PackagePopupAd::registerType() {
    using P = PackagePopupAd;
    eng::TypeRegistry::add<P>(
        "PackagePopupAd",
        {UISCREEN_FIELDS(P), ENG_FIELD(P, peopleNumLbl), ENG_FIELD(P, priceLbl),
         ENG_FIELD(P, packageButtonTF), ENG_FIELD(P, bundle1Icon), ENG_FIELD(P, bundle2Icon),
         ENG_FIELD(P, bundle3Icon), ENG_FIELD(P, coinsSlot), ENG_FIELD(P, rovuriredizSlot),
         ENG_FIELD(P, keysSlot), ENG_FIELD(P, headstartSlot), ENG_FIELD(P, scoreboosterSlot)});
}

// ==== the premium shop ===================================================================================

namespace {
constexpr eng::Color kTitleColour{0, 0.2901961f, 0.5019608f, 1};
constexpr float kTitleIndent = -145;
// The skill rows are added in this order, and cachedUpgradeHelpers keeps it.
const PowerupType kPermanent[] = {PowerupType::jetpack, PowerupType::supersneakers, PowerupType::coinmagnet,
                                  PowerupType::doubleMultiplier};
}  // namespace

void AdvanceShopPopup::Show() {
    UIPopUpScreen::Show();
    FillTable();
}

// Answers null when the table, the prefab path or the template is absent, and callers then skip
// the row's set-up and its log line. The counter moves on only for a row that was made, so the
// names run without gaps.
eng::Node* AdvanceShopPopup::AddRow(const std::string& prefab, bool dragged) {
    if (!m_table) return nullptr;
    eng::Node* row = Clone(prefab, m_table->node());
    if (!row) return nullptr;
    row->setName(ThreeDigits(numberOfObjects++));
    if (dragged && m_parentDragPanel) {
        std::vector<ui::DragScrollView*> drags;
        row->findAllInTree(drags, true);
        // A prefab cannot know which panel it will be placed in, so its drag handlers are pointed
        // at this one here; otherwise a drag that begins on a row would not move the list.
        for (ui::DragScrollView* d : drags) d->scrollView = m_parentDragPanel;
    }
    return row;
}

// Rebuilds the whole list on each showing. The old rows go first and the numbering restarts, so
// the names begin at "000" again, and the order of the calls below is the order of the rows.
void AdvanceShopPopup::FillTable() {
    if (!m_table) return;
    ClearChildren(m_table->node());
    numberOfObjects = 0;
    const auto title = [&](const char* id) {
        if (eng::Node* row = AddRow(m_titlePrefab, false))
            if (auto* t = row->get<ListTitleComponentHelper>())
                t->Setup(Strings::Get(std::string_view(id)), kTitleColour, kTitleIndent);
    };
    title("ADVANCE_SHOP_PRIVILEGE_TITLE");
    if (VIPManager::CanShowSuperVip() && !m_superVipPrefab.empty())
        if (eng::Node* row = AddRow(m_superVipPrefab, true)) {
            if (auto* card = row->get<VipCardInShop>()) card->Init(VipCardInShop::CardType::SuperVip);
            EventLog::LogStr(EventLogType::ExposureRate, TopPlaceCode(),
                             EventLog::GetProduct(std::string("com.tovrik.velmorglidders.super_vip")));
        }
    if (AddRow(m_revivePrefab, true)) {
        EventLog::LogStr(EventLogType::ExposureRate, TopPlaceCode(),
                         InAppManager::GetSubProductId(InAppProducts::reviveRelay()));
    }
    if (eng::Node* row = AddRow(m_doubleCoinPrefab, true))
        if (auto* offer = row->get<DoubleCoinUpgradeHelper>()) offer->Init();
    if (OnlineSettings::instance().IsFacebookCharacterOn() && !m_tenTimesScorePrefab.empty())
        if (AddRow(m_tenTimesScorePrefab, true)) {
            // The same exposure as the revive relay's row, naming the revive relay.
            EventLog::LogStr(EventLogType::ExposureRate, TopPlaceCode(),
                             InAppManager::GetSubProductId(InAppProducts::reviveRelay()));
        }
    title("ADVANCE_SHOP_UPGRADE_SKILL_TITLE");
    // The helpers collected last time belonged to rows that ClearChildren has destroyed, so the
    // old pointers are dropped before new ones are added.
    cachedUpgradeHelpers.clear();
    for (PowerupType type : kPermanent) {
        eng::Node* row = AddRow(m_permanentPrefab, true);
        if (!row) continue;
        if (auto* helper = row->get<UpgradeHelper>()) {
            helper->InitPermanent(type);
            cachedUpgradeHelpers.push_back(helper);
        }
    }
    // Sent down to the rows before the table is laid out, so that anything they create in answer
    // is there to be placed. The scroll goes back to its start last, once the rows have their
    // positions.
    m_table->node().post("CreatePanel", {}, eng::MessageScope::Down, false);
    m_table->reposition();
    if (m_parentDragPanel) ResetScrollToStart(*m_parentDragPanel);
}

void AdvanceShopPopup::OnCloseHandler() {
    UIScreenController::ClosePopup(&node());
}

void AdvanceShopPopup::registerType() {
    using P = AdvanceShopPopup;
    eng::TypeRegistry::add<P>("AdvanceShopPopup",
                              {UISCREEN_FIELDS(P), ENG_FIELD(P, m_table), ENG_FIELD(P, m_parentDragPanel),
                               ENG_FIELD(P, m_titlePrefab), ENG_FIELD(P, m_superVipPrefab),
                               ENG_FIELD(P, m_revivePrefab), ENG_FIELD(P, m_doubleCoinPrefab),
                               ENG_FIELD(P, m_tenTimesScorePrefab), ENG_FIELD(P, m_permanentPrefab)});
}

// ==== the bonus-point mall ===============================================================================

namespace {

// A character without a record gives an empty name, so one unknown entry does not stop the list
// from being built.
std::string CharacterName(Characters::CharacterType c) {
    const auto m = Characters::Find(c);
    return m ? Strings::Get(m->name) : std::string();
}
std::string BoardName(Rovurirediz::BoardType b) {
    const auto m = Rovurirediz::Find(b);
    return m ? Strings::Get(m->name) : std::string();
}
// Goes through the whole tree because setLayer is applied node by node; a model's inner parts
// would otherwise keep their own layer.
void SetLayerInTree(eng::Node& n, int layer) {
    n.setLayer(layer);
    for (const auto& c : n.children()) SetLayerInTree(*c, layer);
}
// Without an atlas the sprite keeps the one its layout gave it, and only the picture name changes.
void SetIcon(ui::Sprite* s, const std::shared_ptr<ui::Atlas>& atlas, const std::string& name) {
    if (!s) return;
    if (atlas) s->atlas = atlas;
    s->spriteName = name;
}
// The fallback is used when the atlas is not set, when the name is empty and when the atlas has no
// sprite of that name, so a newly added character or board still shows a picture.
std::string PictureOr(const std::shared_ptr<ui::Atlas>& atlas, std::string_view name, const char* fallback) {
    if (atlas && !name.empty() && atlas->sprite(name)) return std::string(name);
    return fallback;
}
bool FromLuckyRoll() {
    return BonusPointSource::FromLuckyRoll();
}
// The grant of an entry, saved with the spend of medals (or right after the duel server's yes).
void Grant(const PointsMallData& data, bool luckyRoll) {
    // Each case changes the profile and saves it before opening its animation or popup, so a stop
    // while that plays does not lose the entry.
    PlayerInfo& p = PlayerInfo::Instance();
    using R = PointsMallData::RedeemType;
    switch (data.Type) {
        case R::Character: {
            const auto m = Characters::Find(data.CharacterType);
            // The full price is handed over as tokens, because HasBuy counts a character as
            // redeemed once its collection is complete.
            p.Collection().CollectToken(data.CharacterType, m ? m->Price : 0, true, false);
            p.SaveIfDirty();
            UIScreenController::ShowUnlockAnimationForCharacter(static_cast<int>(data.CharacterType), 0);
            EventLog::LogStr(luckyRoll ? EventLogType::LuckyRoll : EventLogType::PVP_Point_Shop,
                             luckyRoll ? "LuckyRoll_Point_Shop_Character" : "PVP_Point_Shop_Character",
                             std::string(NameOf(data.CharacterType)));
            break;
        }
        case R::Hoverboard:
            p.Boards().UnlockHoverboard(data.BoardType, false);
            p.SaveIfDirty();
            UIScreenController::ShowUnlockAnimationForHoverboard(data.BoardType);
            EventLog::LogStr(luckyRoll ? EventLogType::LuckyRoll : EventLogType::PVP_Point_Shop,
                             luckyRoll ? "LuckyRoll_Point_Shop_Hoverboard" : "PVP_Point_Shop_Hoverboard",
                             std::string(NameOf(data.BoardType)));
            break;
        case R::HoverboardNum: {
            // HasBuy reads this count to stop at the limit, and GetDesc to show how many
            // redemptions remain.
            p.Prizes().RedeemNum(p.Prizes().RedeemNum() + 1);
            CelebrationReward reward(CelebrationRewardOrigin::WeeklyChallengeNormal,
                                     CelebrationRewardType::powerup, data.HoverboardNumber, 0, 0);
            reward.isWelfare = true;
            reward.welfareStr = Strings::Get(std::string_view("UI_LAYOUT_LUCKY_ROLL_EXCHANGE"));
            reward.powerupType = PowerupType::hoverboard;
            // The redemption count and the reward waiting to be collected are saved in one write.
            RewardManager::AddRewardToUnlock(reward, true);
            p.SaveIfDirty();
            UIScreenController::PushPopup("CelebrationPopup");
            EventLog::LogStr(EventLogType::LuckyRoll, "LuckyRoll", "LuckyRoll_Exchange_HoverboardNum");
            break;
        }
    }
}

// A duel redemption the server has paid for: saved as a claim first, granted with the claim's id in
// the profile's delivered record (one save), then settled. A stop at any moment grants it once.
void GrantClaim(const PointsMallClaims::Claim& claim) {
    PlayerInfo& p = PlayerInfo::Instance();
    if (!p.Purchases().IsTransactionInHistory(claim.id)) {
        // The id goes in before Grant because Grant saves the profile itself: the id and the goods
        // have to reach the disk in the same write. If the program stops after that write but
        // before Settle, the next pass finds the id in the history, skips the grant and only
        // settles the claim.
        p.Purchases().AddTransactionToHistory(claim.id, "pointsmall");
        Grant(claim.entry, false);
    }
    // Settled only once the profile with the grant is on disk (a failed write keeps it dirty);
    // otherwise the claim waits for the next start, and the record keeps it from granting twice.
    p.SaveIfDirty();
    if (p.dirty()) {
        eng::Log::error("Points mall: the profile with the grant of claim " + claim.id + " was not saved");
        return;
    }
    PointsMallClaims::Settle(claim.id);
}
void GrantDuelClaim(const PointsMallData& entry) {
    const auto id = PointsMallClaims::Record(entry);
    // Without a saved claim the points are still spent: the grant goes ahead unprotected.
    if (!id) return Grant(entry, false);
    GrantClaim({*id, entry});
}

}  // namespace

// Goes through the claims that were recorded but not settled. One whose id is already in the
// transaction history is only settled; the others are granted first.
void BonusPointSource::GrantSavedClaims() {
    for (const PointsMallClaims::Claim& claim : PointsMallClaims::Pending()) {
        eng::Log::info("Points mall: granting claim " + claim.id + " saved before the last stop");
        GrantClaim(claim);
    }
}

// This one flag decides for the whole mall which balance, entry list, icons and title are used. It
// can change between visits, so a purchase takes its own copy.
bool BonusPointSource::FromLuckyRoll() {
    return LuckyRollManager::Instance().IsFromLuckyRollToBonusPointShop;
}

// Medals are kept in the player's profile, duel points in PVPManager.
int BonusPointSource::Points(bool luckyRoll) {
    return luckyRoll ? PlayerInfo::Instance().Prizes().MedalNum() : PVPManager::Instance().Points;
}

const std::vector<PointsMallData>& BonusPointSource::Entries(bool luckyRoll) {
    return luckyRoll ? LuckyRollManager::Instance().ListPointsMall()
                     : PVPManager::Instance().ListPointsMall();
}

// Answers 0 when the points were spent and another code when they were not, such as -1 for too few
// medals. For medals the answer runs before this method returns; for duel points it runs when the
// server replies. Callers must therefore have their state ready before the call.
void BonusPointSource::Spend(bool luckyRoll, int points, std::function<void(int)> answer) {
    if (luckyRoll) {
        PlayerInfoPrizes& prizes = PlayerInfo::Instance().Prizes();
        if (prizes.MedalNum() < points) {
            answer(-1);
            return;
        }
        // The medals go in the same save as the grant the answer makes.
        prizes.MedalNum(prizes.MedalNum() - points);
        answer(0);
        return;
    }
    // The duel server's answer to this spend: the manager raises its event once per reply.
    auto connection = std::make_shared<eng::Connection>(0);
    *connection = PVPManager::Instance().eventUpdatePointsCallback.subscribe([connection, answer](int code) {
        // The handler leaves the event before it answers, so it cannot also take the reply to a
        // spend begun from that answer. It reaches its own connection through the shared pointer,
        // because the id is known only after subscribe has returned.
        PVPManager::Instance().eventUpdatePointsCallback.unsubscribe(std::exchange(*connection, 0));
        answer(code);
    });
    // Sent after the subscription, so that even an immediate reply finds the handler in place.
    PVPNetworkManager::Instance().UpdatePoints(points);
}

bool BonusPointItem::HasBuy(const PointsMallData& data) {
    PlayerInfo& p = PlayerInfo::Instance();
    using R = PointsMallData::RedeemType;
    switch (data.Type) {
        case R::Character:
            return p.Collection().IsCollectionComplete(data.CharacterType);
        case R::Hoverboard:
            return p.Boards().isHoverboardUnlocked(data.BoardType);
        case R::HoverboardNum:
            // With a limit of 3, a count of 2 still allows a redemption and a count of 3 does not.
            return p.Prizes().RedeemNum() > _redeemKeyMaxTimes - 1;
    }
    // An entry of an unknown type counts as redeemed, so it cannot be bought.
    return true;
}

void BonusPointItem::SetData(const PointsMallData& data) {
    // The row keeps its own copy, because Buy and OnIconClick use it long after the list was
    // walked.
    data_ = data;
    const bool redeemed = HasBuy(data);
    Activate(NotBuyObj, !redeemed);
    Activate(BuyedObj, redeemed);
    // A redeemed entry no longer tints under a touch; its icon still opens its detail popup.
    std::vector<UI::Generic::ButtonColor*> colours;
    node().findAllInTree<UI::Generic::ButtonColor>(colours, true);
    for (UI::Generic::ButtonColor* c : colours) c->setEnabled(!redeemed);
    std::vector<UI::Generic::ButtonPressedColorChange*> pressed;
    node().findAllInTree<UI::Generic::ButtonPressedColorChange>(pressed, true);
    for (UI::Generic::ButtonPressedColorChange* c : pressed) c->setEnabled(!redeemed);
    // Moves and shrinks the picture of the other boards; halloweenBoard02 and the entries that are
    // not boards keep the placement from the layout.
    if (data.Type == PointsMallData::RedeemType::Hoverboard &&
        data.BoardType != Rovurirediz::BoardType::halloweenBoard02 && IconSprite) {
        IconSprite->node().xform().setLocalPosition({24, -17, 0});
        IconSprite->node().xform().setLocalScale({0.4f, 0.4f, 1});
    }
}

// Checks in order that the entry is still to be had, that the server can be reached, that the
// points suffice and that no other purchase is waiting. The server check applies to medals too,
// although they are spent locally. Each failed check leaves the balance and the callbacks
// untouched.
void BonusPointItem::Buy(std::function<void()> callback) {
    if (HasBuy(data_)) return;
    if (!Corvala::isServerReachable()) {
        UIScreenController::QueueErrorMessageRestoreDataSlidein(
            Strings::Get("MONTH_CARD_NETWORK_PROBLEM_RIGHT"), Strings::Get("TOPRUN_OFFLINE_BUTTON_TEXT_TRY"));
        return;
    }
    const bool luckyRoll = FromLuckyRoll();
    if (BonusPointSource::Points(luckyRoll) < data_.RequirePoints) {
        UIScreenController::QueueSlideIn(UIScreenController::SlideInType::ErrorMessage,
                                         Strings::Get(luckyRoll ? "BONUS_POINT_SHOP_NOT_ENHOUGH_BONUS_2"
                                                                : "BONUS_POINT_SHOP_NOT_ENHOUGH_BONUS"));
        return;
    }
    // A set payCallback_ means that a spend is still waiting for its answer. It is shared by all
    // rows, so a tap on another row is dropped as well; otherwise the second grant would replace
    // the first, and the first answer would deliver the wrong entry.
    if (payCallback_) return;
    buyCallback_ = std::move(callback);
    // The entry's grant only once its points are spent.
    payCallback_ = [entry = data_, luckyRoll] {
        // The entry and the currency are captured by value: by the time a duel answer arrives the
        // row may be gone and the lucky-roll flag may have changed.
        if (luckyRoll)
            Grant(entry, true);
        else
            GrantDuelClaim(entry);
    };
    // Comes after both callbacks are stored, since a medal purchase runs BuyCallback inside this
    // call.
    BonusPointSource::Spend(luckyRoll, data_.RequirePoints, &BuyCallback);
}

void BonusPointItem::BuyCallback(int code) {
    // Both callbacks are taken out before either runs, so no grant can run twice and the caller's
    // action may itself start a new purchase.
    std::function<void()> pay = std::exchange(payCallback_, nullptr);
    std::function<void()> after = std::exchange(buyCallback_, nullptr);
    // A refusal drops the grant and the caller's action.
    if (code == 0) {
        if (pay) pay();
        if (after) after();
    }
    // Comes last, because the refresh destroys and remakes the rows, including the one that was
    // tapped. If the shop has been closed meanwhile, the grant stands and only the redraw is
    // skipped.
    if (shop_ && shop_->node().isActiveInTree()) shop_->RefreshUI();
}

void BonusPointItem::OnIconClick() {
    using R = PointsMallData::RedeemType;
    // A pack of hoverboards has no detail popup, so a tap on its icon does nothing.
    if (data_.Type != R::Character && data_.Type != R::Hoverboard) return;
    // The popup reads its entry and buy action from static fields when it shows, so they are set
    // before it is pushed.
    BonusPointDetailPopup::data_ = data_;
    // Held as a reference that can go empty, since RefreshUI may rebuild the rows while the popup
    // is open; the buy button then does nothing.
    eng::Ref<BonusPointItem> self(*this);
    BonusPointDetailPopup::onBuyClick_ = [self] {
        if (self) self->Buy();
    };
    if (data_.Type == R::Character) {
        BonusPointCharacterPopup::character_ = data_.CharacterType;
        UIScreenController::PushPopup("BonusPointCharacterPopup");
    } else {
        BonusPointBoardPopup::board_ = data_.BoardType;
        UIScreenController::PushPopup("BonusPointBoardPopup");
    }
}

std::string BonusPointShopPopup::GetDesc(const PointsMallData& data) {
    using R = PointsMallData::RedeemType;
    switch (data.Type) {
        case R::Character: {
            const auto m = Characters::Find(data.CharacterType);
            return m ? Strings::Get(m->characterLimitedDescription) : std::string();
        }
        case R::Hoverboard: {
            const auto m = Rovurirediz::Find(data.BoardType);
            return m ? Strings::Get(m->limitedDescription) : std::string();
        }
        case R::HoverboardNum:
            // With a limit of 5 and 2 redemptions made, the text says 3 remain.
            return Strings::Get("REMAINING_REDEEM_NUM",
                                {std::to_string(BonusPointItem::_redeemKeyMaxTimes -
                                                PlayerInfo::Instance().Prizes().RedeemNum())});
    }
    return {};
}

void BonusPointShopPopup::Show() {
    UIPopUpScreen::Show();
    RefreshUI();
}

void BonusPointShopPopup::onDestroy() {
    // Only its own pointer is cleared, because another shop popup may have built its list since
    // and taken the place.
    if (BonusPointItem::shop_ == this) BonusPointItem::shop_ = nullptr;
}

// Runs when the shop shows and again after an answered purchase. The balance is read again and the
// rows are remade, which is how the spent points and a newly redeemed entry become visible.
void BonusPointShopPopup::RefreshUI() {
    const bool luckyRoll = FromLuckyRoll();
    SetText(Title,
            Strings::Get(std::string_view(luckyRoll ? "UI_LAYOUT_LUCKY_ROLL_EXCHANGE" : "GEM_SHOP_TITLE")));
    SetText(BonusLabel, std::to_string(BonusPointSource::Points(luckyRoll)));
    SetIcon(Icon, luckyRoll ? GenericAtlas : ActivityAtlas, luckyRoll ? "Icon_Medal_68" : "IconCrystal1");
    if (Tip) {
        if (luckyRoll) {
            const Tovrik::DateTime end = LuckyRollManager::Instance().info.endTime;
            Tip->text =
                Strings::Get("MEDAL_REDEEM_TIP", {std::to_string(end.Month()), std::to_string(end.Day())});
            Tip->node().activate(true);
        } else {
            Tip->text = Strings::Get("PVP_BONUS_POINT_TIPS");
            Tip->node().activate(false);
        }
    }
    CreateList();
    if (ListAnchorsTop)
        BonusPointCharacterPopup::ChangePositionOnYAxis(*ListAnchorsTop, luckyRoll ? 126.0f : 143.33f);
}

void BonusPointShopPopup::CreateList() {
    if (!GridTransform) return;
    ClearChildren(*GridTransform);
    const bool luckyRoll = FromLuckyRoll();
    const std::vector<PointsMallData>& entries = BonusPointSource::Entries(luckyRoll);
    using R = PointsMallData::RedeemType;
    int i = 0;
    for (const PointsMallData& entry : entries) {
        eng::Node* row = Clone(itemTemplate, *GridTransform);
        // If the template cannot be cloned for one entry it cannot be for the rest, so the loop
        // ends instead of logging the same error for each.
        if (!row) break;
        row->setName(ThreeDigits(i++));
        auto* item = row->get<BonusPointItem>();
        if (!item) continue;
        std::string name;
        if (entry.Type == R::Character)
            name = CharacterName(entry.CharacterType);
        else if (entry.Type == R::Hoverboard)
            name = BoardName(entry.BoardType);
        else if (entry.Type == R::HoverboardNum)
            name = Strings::Get("HOVERBOARD_NUMBER_SALE", {std::to_string(entry.HoverboardNumber)});
        SetText(item->NameLabel, name);
        SetText(item->DescriptionLabel, GetDesc(entry));
        SetIcon(item->BonusIcon, luckyRoll ? GenericAtlas : ActivityAtlas,
                luckyRoll ? "Icon_Medal_68" : "IconCrystal2");
        SetText(item->BonusPointNumLabel, std::to_string(entry.RequirePoints));
        // Pictured by the enumeration name of the character or board; where the atlas has no picture
        // of that name, the shared one of its kind stands in (the name label tells the entries apart).
        if (entry.Type == R::Hoverboard)
            SetIcon(item->IconSprite, BoardAtlas,
                    PictureOr(BoardAtlas, NameOf(entry.BoardType), "icon_random_board"));
        else if (entry.Type == R::HoverboardNum)
            SetIcon(item->IconSprite, BoardAtlas, "icon_hoverboard");
        else if (entry.Type == R::Character)
            SetIcon(item->IconSprite, ChrAtlas,
                    PictureOr(ChrAtlas, NameOf(entry.CharacterType), "icon_random_character"));
        else
            SetIcon(item->IconSprite, ChrAtlas, "");
        // Tells BuyCallback which shop to refresh; the shop that built its list last is the one
        // that counts.
        BonusPointItem::shop_ = this;
        item->SetData(entry);
    }
    // The rows made now take their cells (the grid lays out by itself only when it starts).
    if (auto* grid = GridTransform->get<ui::Grid>()) grid->reposition();
    // Two entries a line: the list starts half its lines of 32 above the centre of the panel's clip
    // region as it now stands.
    float clipY = 0;
    if (ScrollPanel) clipY = ScrollPanel->clipRegion.y + ScrollPanel->clipOffset().y;
    // The division is between integers: 7 entries give 7 / 2 = 3 and 3 * 32 = 96 above clipY, the
    // same as 6 entries; a single entry adds nothing.
    GridTransform->xform().setLocalPosition(
        {0, clipY + static_cast<float>(static_cast<int>(entries.size()) / 2 * 32), 0});
    if (ScrollView) ResetScrollToStart(*ScrollView);
}

void BonusPointShopPopup::OnClose() {
    UIScreenController::ClosePopup(&node());
}

void BonusPointShopPopup::registerType() {
    using P = BonusPointShopPopup;
    eng::TypeRegistry::add<P>(
        "BonusPointShopPopup",
        {UISCREEN_FIELDS(P), ENG_FIELD(P, Title), ENG_FIELD(P, Icon), ENG_FIELD(P, BonusLabel),
         ENG_FIELD(P, itemTemplate), ENG_FIELD(P, GridTransform), ENG_FIELD(P, ScrollPanel),
         ENG_FIELD(P, ScrollView), ENG_FIELD(P, ChrAtlas), ENG_FIELD(P, BoardAtlas),
         ENG_FIELD(P, ActivityAtlas), ENG_FIELD(P, GenericAtlas), ENG_FIELD(P, ListAnchorsTop),
         ENG_FIELD(P, Tip)});
    using I = BonusPointItem;
    eng::TypeRegistry::add<I>(
        "BonusPointItem", {ENG_FIELD(I, IconSprite), ENG_FIELD(I, NameLabel), ENG_FIELD(I, DescriptionLabel),
                           ENG_FIELD(I, BonusIcon), ENG_FIELD(I, BonusPointNumLabel), ENG_FIELD(I, NotBuyObj),
                           ENG_FIELD(I, BuyedObj)});
}

// ---- the detail popups ----

void BonusPointDetailPopup::Show() {
    // Fills the frame that both detail popups share. The name, picture and model come from the
    // derived class through EntryName, PictureName and MakeModel, and the rest from the static
    // entry set by OnIconClick.
    UIPopUpScreen::Show();
    const bool luckyRoll = FromLuckyRoll();
    SetIcon(Picture, PictureAtlas, PictureName());
    // ShowModel builds the model as well as answering: the flat picture is shown only when no
    // model could be placed.
    Activate(Picture ? &Picture->node() : nullptr, !ShowModel());
    SetText(NameLabel, EntryName());
    SetText(DescLabel, BonusPointShopPopup::GetDesc(data_));
    SetText(BtnLabel, std::to_string(data_.RequirePoints));
    const bool redeemed = BonusPointItem::HasBuy(data_);
    Activate(NotBoughtObj, !redeemed);
    Activate(BoughtObj, redeemed);
    SetIcon(ConsumablesIcon, luckyRoll ? GenericAtlas : ActivityAtlas,
            luckyRoll ? "Icon_Medal_68" : "IconCrystal2");
}

void BonusPointDetailPopup::Hide() {
    UIPopUpScreen::Hide();
    // The model hangs under the stage and not under this popup, so hiding the popup would not take
    // it away.
    ClearModel();
}

void BonusPointDetailPopup::GainFocus() {
    UIPopUpScreen::GainFocus();
    // LooseFocus has removed the model, so it is built again here. If this follows straight after
    // Show, no second model appears, because ShowModel clears the stage first.
    Activate(Picture ? &Picture->node() : nullptr, !ShowModel());
}

void BonusPointDetailPopup::LooseFocus() {
    UIPopUpScreen::LooseFocus();
    ClearModel();
}

// The atlases are missing here on purpose: they are shared assets and not parts of the cloned
// tree.
void BonusPointDetailPopup::remapReferences(const eng::CloneMap& map) {
    Picture = map.map(Picture);
    NameLabel = map.map(NameLabel);
    DescLabel = map.map(DescLabel);
    BtnLabel = map.map(BtnLabel);
    NotBoughtObj = map.map(NotBoughtObj);
    BoughtObj = map.map(BoughtObj);
    ConsumablesIcon = map.map(ConsumablesIcon);
    _modelAnchor = map.map(_modelAnchor);
    modelStage = map.map(modelStage);
}

void BonusPointDetailPopup::OnBuyClick() {
    UIScreenController::ClosePopup(&node());
    // The action is moved out and the static field emptied before it runs. A second tap then finds
    // nothing to do, and an action set while this one runs is not wiped. The explicit nullptr is
    // needed because a moved-from std::function has an unspecified content.
    std::function<void()> action = std::move(onBuyClick_);
    onBuyClick_ = nullptr;
    if (action) action();
}

void BonusPointDetailPopup::OnClose() {
    UIScreenController::ClosePopup(&node());
}

// Puts a fresh model on the stage and answers whether it worked. A popup without a stage, without
// an anchor widget or without a model gets false, and its callers fall back on the flat picture.
bool BonusPointDetailPopup::ShowModel() {
    ClearModel();
    const auto* guide = _modelAnchor ? _modelAnchor->get<ui::Widget>() : nullptr;
    if (!modelStage || !modelStage->stage || !guide) return false;
    eng::Node* made = MakeModel();
    if (!made) return false;
    made->setParent(modelStage->stage, false);
    // The model takes the stage's layer in all its parts before it is placed and shown, so that it
    // is drawn along with the stage.
    SetLayerInTree(*made, modelStage->stage->layer());
    modelStage->Place(*made, *guide, ModelOffset(), ModelRotation(), ModelScale());
    modelStage->SetShown(true);
    model_ = made;
    return true;
}

// Also runs at the start of ShowModel, which keeps the stage to one model at a time; without a
// stage only the reference is dropped.
void BonusPointDetailPopup::ClearModel() {
    if (modelStage) {
        modelStage->Clear();
        modelStage->SetShown(false);
    }
    model_.reset();
}

void BonusPointCharacterPopup::ChangePositionOnYAxis(eng::Node& node, float y) {
    eng::Vec3 p = node.xform().localPosition();
    p.y = y;
    node.xform().setLocalPosition(p);
}

std::string BonusPointCharacterPopup::GetThemeName(Characters::CharacterType character, int themeIndex) {
    const auto theme = CharacterThemes::GetThemeForCharacter(character, themeIndex);
    return theme && !theme->title.empty() ? Strings::Get(theme->title) : std::string();
}

std::string BonusPointCharacterPopup::EntryName() const {
    return CharacterName(character_);
}
std::string BonusPointCharacterPopup::PictureName() const {
    return "icon_random_character";
}

eng::Node* BonusPointCharacterPopup::MakeModel() {
    UIModelController* models = UIModelController::Instance();
    if (!models) return nullptr;
    return models->CreateModel(character_, 0, UIModelController::ModelScreen::LimitedCharacterPopup, false);
}

std::string BonusPointBoardPopup::EntryName() const {
    return BoardName(board_);
}
std::string BonusPointBoardPopup::PictureName() const {
    return "icon_hoverboard";
}

eng::Node* BonusPointBoardPopup::MakeModel() {
    HoverboardModelPreviewFactory* factory = HoverboardModelPreviewFactory::Instance();
    const auto record = Rovurirediz::Find(board_);
    // Null makes ShowModel answer false, and the popup then keeps its hoverboard picture.
    if (!factory || !record) return nullptr;
    std::string name(record->boardModelName);
    // A board this build ships no model for is shown with the plain board's.
    if (!factory->Setup(name)) name = "Hoverboard";
    return factory->GetHoverboardModelPreview(name, board_, false, 0);
}

void BonusPointBoardPopup::Show() {
    BonusPointDetailPopup::Show();
    // A board bought here makes the board screen rebuild its list. Kept past the hide: the buy button
    // closes the popup before the purchase runs, and the duel's answer comes later still. One
    // subscription however often the popup shows; it ends with the popup.
    unlocked_ = PlayerInfo::Instance().Boards().OnBoardUnlocked.subscribeScoped(
        [](Rovurirediz::BoardType) { BoardScreenManager::Instance().forceRefreshOnBoardScreen = true; });
}

// Hands over the shown character and saves before the popup closes. No points are taken here; a
// purchase through BonusPointItem::Buy spends them and grants by its own route.
void BonusPointCharacterPopup::GiveAward() {
    PlayerInfo& p = PlayerInfo::Instance();
    const auto m = Characters::Find(character_);
    p.Collection().CollectToken(character_, m ? m->Price : 0, false, false);
    p.SaveIfDirty();
    UIScreenController::ClosePopupNamed("BonusPointCharacterPopup");
}

void BonusPointBoardPopup::GiveAward() {
    PlayerInfo& p = PlayerInfo::Instance();
    p.Boards().UnlockHoverboard(board_, false);
    p.SaveIfDirty();
    UIScreenController::ClosePopupNamed("BonusPointBoardPopup");
}

// ==== the treasure-key purchase message ==================================================================

std::string BuyMessage::ProductOf(BuyLv level) {
    switch (level) {
        case BuyLv::One:
            return std::string(InAppData::inAppTier81);
        case BuyLv::Two:
            return std::string(InAppData::inAppTier82);
        case BuyLv::Three:
            return std::string(InAppData::inAppTier83);
    }
    return {};
}

void BuyMessage::SetData(int needKeyNum, BuyType kind) {
    type = kind;
    // Both numbers start at 0, so an offer without a catalogue entry shows zeros and not the
    // figures of the previous one.
    keys_ = 0;
    float price = 0;
    if (type == BuyType::GoldKey) {
        SetText(labelTitle, Strings::Get("GOLD_KEY_NO_ENOUGH"));
        if (spriteIcon) spriteIcon->spriteName = "treasureKeyBig";
        // The smallest level covers a need below 7, the next one 7 to 24, and the largest 25 and
        // more: 6 gives One, 7 and 24 give Two, 25 gives Three.
        buyLv = needKeyNum < 7 ? BuyLv::One : needKeyNum < 25 ? BuyLv::Two : BuyLv::Three;
        const std::string id = ProductOf(buyLv);
        if (const InAppProfile* p = InAppData::inAppData.get(id)) {
            keys_ = p->amountOfTreasureKeys;
            price = p->nPrice;
            if (DiscountButton::Discount() && DiscountButton::DiscountTier(id))
                keys_ += std::max(0, OnlineSettings::instance().GetValue(p->inAppTierName, int32_t{0}));
        }
    }
    SetText(labelMessageBoxDes, Strings::Get("BUY_GOLD_KEY_TIP", {PriceText(price), std::to_string(keys_)}));
    node().activate(true);
}

// Reuses a message already in the host's tree, since both of its buttons only deactivate it, and
// clones one when there is none. Answers null when the template is absent or has no BuyMessage on
// its root.
BuyMessage* BuyMessage::Offer(eng::Node& host, int needKeyNum) {
    BuyMessage* message = host.findInTree<BuyMessage>(true);
    if (!message)
        if (eng::Node* made = Clone(TEMPLATE, host)) message = made->get<BuyMessage>();
    if (!message) return nullptr;
    message->SetData(needKeyNum, BuyType::GoldKey);
    return message;
}

void BuyMessage::OnclickMessageboxOk() {
    if (type == BuyType::GoldKey) {
        const std::string id = ProductOf(buyLv);
        if (const PurcharseProfile* p = InAppData::inPurchaseData.get(id))
            InAppManager::Instance().BuyInApp(id, "", p->price, false, nullptr, "BuyMessage");
    }
    node().activate(false);
    // True says that the player agreed, not that the payment went through: the order BuyInApp
    // returns is not looked at, and the call is made even when no purchase data was found.
    if (buyCallBack) buyCallBack(true);
}

void BuyMessage::OnClickMessageboxClose() {
    node().activate(false);
    if (buyCallBack) buyCallBack(false);
}

void BuyMessage::registerType() {
    using B = BuyMessage;
    eng::TypeRegistry::add<B>(
        "BuyMessage", {ENG_FIELD(B, labelTitle), ENG_FIELD(B, labelMessageBoxDes), ENG_FIELD(B, spriteIcon)});
}

// BonusPointDetailPopup has no entry of its own; its two derived popups are registered with its
// fields. BonusPointItem is registered together with the shop popup.
void storeoffers::registerTypes() {
    NotEnoughKeysPopup::registerType();
    PackagePopupAd::registerType();
    AdvanceShopPopup::registerType();
    BonusPointShopPopup::registerType();
    // Registers either detail popup with the same field list. The tag is a null pointer that only
    // carries the type and is never dereferenced.
    const auto detail = [](auto* tag, const char* name) {
        using D = std::remove_pointer_t<decltype(tag)>;
        using B = BonusPointDetailPopup;
// The fields belong to the base class, so &B::f is a pointer to a member of B; the cast turns it
// into one of D, the type being registered.
#define DETAIL_FIELD(f) ::eng::field<D>(#f, static_cast<decltype(B::f) D::*>(&B::f))
        eng::TypeRegistry::add<D>(
            name,
            {UISCREEN_FIELDS(D), DETAIL_FIELD(Picture), DETAIL_FIELD(NameLabel), DETAIL_FIELD(DescLabel),
             DETAIL_FIELD(BtnLabel), DETAIL_FIELD(NotBoughtObj), DETAIL_FIELD(BoughtObj),
             DETAIL_FIELD(ConsumablesIcon), DETAIL_FIELD(ActivityAtlas), DETAIL_FIELD(GenericAtlas),
             DETAIL_FIELD(PictureAtlas), DETAIL_FIELD(_modelAnchor), DETAIL_FIELD(modelStage)});
#undef DETAIL_FIELD
    };
    detail(static_cast<BonusPointCharacterPopup*>(nullptr), "BonusPointCharacterPopup");
    detail(static_cast<BonusPointBoardPopup*>(nullptr), "BonusPointBoardPopup");
    BuyMessage::registerType();
}
