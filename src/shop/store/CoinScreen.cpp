/*
 * Builds the coin shop's lists from the in-app catalogue and keeps them current. Enabling runs
 * Init once and then Show, which fills either the standard list (FillTable) or the direct-payment
 * tabs (FillPayTable and FillMessageTable), depending on the platform version and on whether
 * third-pay rows exist. The fills share a pattern: ClearTable, MakeRow for the products,
 * Reposition. They also share the counter numberOfObjects, which names the rows, so each fill sets
 * it before making any. Recharge changes and the end of the first-purchase bonus come in through
 * scoped subscriptions and run FillTable again.
 */
#include "shop/store/CoinScreen.h"

#include <algorithm>
#include <cstdio>

#include "data/settings/OnlineSettings.h"
#include "data/store/Globals.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/Scroller.h"
#include "engine/ui/Widget.h"
#include "events/holiday/ViravevBagButtons.h"
#include "events/holiday/ViravevGiftManager.h"
#include "events/holiday/ViravevRaffleManager.h"
#include "events/lottery/TreasureShop.h"
#include "framework/events/Timer.h"
#include "framework/analytics/TapReasonEvent.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoCollect.h"
#include "meta/profile/PlayerInfoPurchases.h"
#include "meta/progression/MissionsManager.h"
#include "online/platform/Corvala.h"
#include "shop/giftpacks/FirstPurchaseBonusManager.h"
#include "shop/giftpacks/UiSlideInFirstPurchaseBonus.h"
#include "shop/iap/InAppData.h"
#include "shop/iap/InAppManager.h"
#include "shop/offers/GiftManager.h"
#include "shop/store/BundlePurchaseButton.h"
#include "shop/store/CoinButtonHelper.h"
#include "shop/store/DiscountButton.h"
#include "shop/store/FirstPurchaseBonusQuickShopHelper.h"
#include "shop/store/FirstPurchaseBonusStoreHelper.h"
#include "shop/store/ListTitleComponentHelper.h"
#include "shop/store/NotEnoughCurrencyPopup.h"
#include "shop/store/PaymentMethods.h"
#include "shop/store/SecondConfirmPopup.h"
#include "shop/store/ShopDiscountManager.h"
#include "shop/store/ShopListWidgets.h"
#include "shop/store/StoreDataManager.h"
#include "shop/store/ThirdCoinButtonHelper.h"
#include "shop/vip/MonthCardButtons.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreen.h"
#include "ui/framework/UIScreenController.h"
#include "ui/framework/widgets/Buttons.h"
#include "ui/framework/widgets/Layout.h"
#include "ui/ingame/SaveMeManager.h"
#include "ui/ingame/SellConsumable.h"

namespace {
// SkipTier compares these as whole strings, so they have to match the catalogue's ids exactly.
constexpr const char* kCoins4 = "com.tovrik.velmorglidders.coinstier4";
constexpr const char* kKeys4 = "com.tovrik.velmorglidders.keystier4";
constexpr const char* kCoins555 = "com.tovrik.velmorglidders.coinstier555";

// The sale banner's title band above its first pack, and the height of a title or spacer row.
constexpr float kBannerHead = 80;
constexpr float kTitleHeight = 56;
// The hit area of a row of the direct-payment view.
constexpr int kThirdRowHitWidth = 290;
constexpr int kThirdRowHitHeight = 64;

// Takes null, so that layout links which may be unset can be switched without a test at the call.
void Shown(eng::Node* n, bool on) {
    if (n) n->activate(on);
}
}  // namespace

// Tells from the online settings whether a tier is left out. The coins4 and keys4 tiers hang on
// one setting for all callers. The coins555 tier is held back only when the caller passes
// coins555Rule, which the main shop list does; the pause list, the message tab and CheckDiscount
// pass false and ignore that setting.
bool CoinScreen::SkipTier(const std::string& id, bool coins555Rule) {
    const OnlineSettings& s = OnlineSettings::instance();
    if ((id == kCoins4 || id == kKeys4) && !s.shouShowInAppData100()) return true;
    return coins555Rule && id == kCoins555 && !s.ShowCoinsTier555();
}

void CoinScreen::onEnable() {
    // Init changes the layout and subscribes to recharge changes, which is needed once per object,
    // while Show has to run on each enabling.
    if (!inited_) {
        inited_ = true;
        Init();
    }
    Show();
}

void CoinScreen::onDisable() {
    Hide();
}

void CoinScreen::Init() {
    if (auto* screen = node().get<UIScreen>())
        screen->InitializeCoinbox(_outline, false, false, false, showExChange, 0, 0, 0, false);
    if (Corvala::Version_VV()) Shown(goXiaoMiTabBreadCrumb, false);
    if (labelXiaoMiTabWeChat) {
        // The first version that matches gives the title; with no match it falls back to
        // COIN_SHOP_OTHER_PAY_TITLE.
        const char* id = Corvala::Version_Halvex() ? "COIN_SHOP_Halvex_PAY_TITLE"
                         : Corvala::Version_VV()   ? "COIN_SHOP_VIVO_PAY_TITLE"
                         : Corvala::Version_QQ()   ? "COIN_SHOP_VIRAVEV_PAY_TITLE"
                         : Corvala::Version_BD()   ? "COIN_SHOP_DUEL_PAY_TITLE"
                                                   : "COIN_SHOP_OTHER_PAY_TITLE";
        labelXiaoMiTabWeChat->text = Strings::Get(id);
    }
    Shown(ThreeWayContainer, false);
    // On a tall screen the list's frame stands level with the screen's middle.
    if (UIScreen::IsScreenHeightOutOfProportion() && _parentDragPanel && _parentDragPanel->parent()) {
        eng::Xform& x = _parentDragPanel->parent()->xform();
        const eng::Vec3 at = x.localPosition();
        x.setLocalPosition({at.x, 0, at.z});
    }
    Shown(tabWeChat2, false);
    if (parentDragPanelWeChat1 && parentDragPanelWeChat1->parent())
        parentDragPanelWeChat1->parent()->activate(false);
    // A bought bonus tier turns its bonus off: the list is drawn again, shown or not.
    recharge_ = PlayerInfo::Instance().Purchases().OnRechargeDataChange.subscribeScoped(
        [this] { RefreshCurrencyEarners(); });
}

// Chooses between the standard list and the payment tabs, fills what it chose, then hooks up the
// events that matter while the shop is visible. The catalogue comes first because the fills look
// their products up in it.
void CoinScreen::Show() {
    InAppData::Build();  // the catalogue, once (the purchase manager's start builds it too)
    // The footer of the screen this shop sits on refreshes its discount stickers.
    for (eng::Node* n = &node(); n; n = n->parent())
        if (auto* screen = n->get<UIScreen>()) {
            if (UIFooterHandler* footer = screen->footerHandler()) footer->HandleStickers();
            // The climb ends at the nearest UIScreen, even when that one has no footer.
            break;
        }
    const std::vector<CoinShopForThirdpay>* rows = StoreDataManager::coinShopForThirdpay();
    // Without third-pay rows there is nothing to put in the payment tabs, so the standard list is
    // the fallback. FillPayTable relies on the row list being present, which this test settles
    // before the other branch is taken.
    if (Corvala::Version_CM() || !rows) {
        Shown(goXiaoMi, false);
        if (_parentDragPanel && _parentDragPanel->parent()) _parentDragPanel->parent()->activate(true);
        RefreshCurrencyEarners();
    } else {
        if (parentDragPanelWeChat && parentDragPanelWeChat->parent())
            parentDragPanelWeChat->parent()->activate(true);
        if (parentDragPanelMessage && parentDragPanelMessage->parent())
            parentDragPanelMessage->parent()->activate(true);
        if (parentDragPanelWeChat1 && parentDragPanelWeChat1->parent())
            parentDragPanelWeChat1->parent()->activate(false);
        FillXiaoMiTable();
        FillMessageTable();
        // The VIVO channel pays through a second tab of its own.
        if (Corvala::Version_VV()) isVivoView = true;
        // The second pay tab is hidden first and brought back by OnRefreshVovoWachatView, so it
        // appears in the vivo view alone.
        Shown(tabWeChat2, false);
        if (isVivoView) OnRefreshVovoWachatView();
        // Tab 2 is the message tab and tab 0 the first pay tab. This comes after the fills because
        // it leaves one panel on and switches off the others that were activated above.
        SelectTab(Corvala::isSmsUser() ? 2 : 0);
    }
    if (MonthCardButton* card = monthCardButton.get()) card->Refresh();
    // The shop menu's own offers, when the player came back to this shop of the menu.
    if (isCoins_shop && UIScreenController::GetTopScreenName() == UIScreens::shopMenu_lastScreen) {
        GiftManager::OnScreenUIShow();
        GiftManager::ShowPopupInScreenIfNeed();
    }
    // A pack bought while the shop shows counts for the missions (one subscription however often the
    // shop shows).
    purchased_ = InAppManager::OnPlayerDidPurchaseReturnEventHandle.subscribeScoped(
        [](const PurchaseOrder&) { MissionsManager::Instance().PlayerDidThis(MissionTarget::BuyInShop, 1); });
    if (isCoins_shop) {
        // The callbacks ask Banner() at the moment of the event, since a refill may have created
        // or destroyed the banner after the subscription was made. A popup with an empty name
        // leaves the animation as it is.
        popupShown_ = UIScreenController::OnPopupShown().subscribeScoped([this](const std::string& n) {
            if (auto* b = Banner(); b && !n.empty()) b->DeactivateFirstPurchaseBonusBannerAnimation();
        });
        popupClosed_ = UIScreenController::OnPopupClosed().subscribeScoped([this](const std::string& n) {
            if (auto* b = Banner(); b && !n.empty()) b->ActivateFirstPurchaseBonusBannerAnimation();
        });
    }
    // The subscription doubles as a flag: Reposition reports geometry changes only while it is
    // connected. Hide does not reset it, so hiding and showing the shop again does not repeat this
    // block.
    if (!bonusEnded_.connected()) {
        // The end of the first-purchase bonus takes its banner away: the list is drawn again. From now on
        // the standard list's layout reports its geometry changes too (see Reposition).
        bonusEnded_ = FirstPurchaseBonusManager::onFirstPurchaseBonusBecameInactive.subscribeScoped(
            [this] { RefreshCurrencyEarners(); });
        // The list was laid out by this show's fill, before the report was hooked up: that change is
        // reported now, as the panel's first geometry update after the fill.
        OnPanelGeometryUpdated();
    }
    TapReasonEvent::ReportCustomEvent("ENTER_SHOP", TapReasonCustomEventResult::NEUTRAL);
    TapReasonEvent::ReportCustomEvent("GAME_PAGE_ShopPage", TapReasonCustomEventResult::NEUTRAL);
}

// Puts the realignment off to the next frame. The callback goes through a Ref and tests it,
// because the shop may be gone by then. Outside the coins shop one realignment is enough: the
// first callback sets _hasUpdatedGeometryOnce and later ones return. In the coins shop each report
// realigns.
void CoinScreen::OnPanelGeometryUpdated() {
    eng::Ref<CoinScreen> self(this);
    Tovrik::Common::Timer::ExecuteNextFrame([self] {
        CoinScreen* shop = self.get();
        if (!shop || (shop->_hasUpdatedGeometryOnce && !shop->isCoins_shop)) return;
        shop->AlignDynamicContent(false);
        shop->_hasUpdatedGeometryOnce = true;
    });
}

void CoinScreen::AlignDynamicContent(bool once) {
    if (_dynamicContentVerticalLayout) _dynamicContentVerticalLayout->Align(once);
}

// Null both when no banner stands and when its node lacks the helper, so callers test the result.
FirstPurchaseBonusCharacterHelper* CoinScreen::Banner() const {
    return _firstPurchaseBonusBannerGo ? _firstPurchaseBonusBannerGo->get<FirstPurchaseBonusCharacterHelper>()
                                       : nullptr;
}

// Drops the subscriptions that belong to a visible shop. recharge_ and bonusEnded_ stay connected,
// so the list is still redrawn while the shop is hidden.
void CoinScreen::Hide() {
    purchased_.reset();
    popupShown_.reset();
    popupClosed_.reset();
    FirstPurchaseBonusManager::LeaveCoinShop();
    if (onClose) {
        // The callback is moved out and the field cleared before the call. It therefore runs once,
        // and a new onClose set from inside it is not wiped afterwards.
        auto run = std::move(onClose);
        onClose = nullptr;
        run();
    }
}

void CoinScreen::RefreshCurrencyEarners() {
    FillTable();
    Shown(ThreeWayContainer, false);
}

// Clones a prefab into the table and names it with the running counter, so 7 becomes "007"; the
// leading zeros make text order match number order up to 999. An empty prefab name or a template
// that does not load gives null and uses up no number. With named false the clone keeps its own
// name but the counter still advances.
eng::Node* CoinScreen::MakeRow(const std::string& prefab, eng::Node& table, bool named) {
    const auto tpl = prefab.empty() ? nullptr : eng::Resources::loadTemplate(prefab);
    if (!tpl) return nullptr;
    eng::Node& row = world().clone(*tpl, &table);
    char name[16];
    std::snprintf(name, sizeof name, "%03d", numberOfObjects++);
    if (named) row.setName(name);
    return &row;
}

// Removes the table's children except those in kept, which are matched by pointer. The doomed rows
// are gathered first, since destroying them inside the first loop would change the child list
// being walked.
void CoinScreen::ClearTable(eng::Node* table, const std::vector<eng::Node*>& kept) {
    if (!table) return;
    std::vector<eng::Node*> old;
    for (const auto& child : table->children())
        if (std::find(kept.begin(), kept.end(), child.get()) == kept.end()) old.push_back(child.get());
    for (eng::Node* n : old) {
        n->activate(false);
        world().destroyNow(*n);
    }
}

// Lays the rows out, through the table's grid if it has one and by hand otherwise. By hand, y is
// the top edge of the next row and runs downwards into negative values, while rows are placed by
// their centre.
void CoinScreen::Reposition(eng::Node* table) {
    if (!table) return;
    if (auto* g = table->get<ui::Grid>()) {
        g->reposition();
        if (table == _table && bonusEnded_.connected()) OnPanelGeometryUpdated();
        return;
    }
    // Without a grid the rows stand one under another in name order: the title row is short, the sale
    // banner and a pay tab's head as tall as the products that moved into them (they keep their places
    // inside), every other row as tall as a pack.
    float y = 0;
    for (const auto& child : table->children()) {
        // An inactive row takes no height, so hiding a row and calling this again closes the gap.
        if (!child->isActiveSelf()) continue;
        // The lowest place of the products gathered in the row, 0 for none.
        float lowest = 0;
        bool gathers = false;
        for (const auto& c : child->children())
            if (c->isActiveSelf() && !GathersProducts(*c)) {
                const float at = c->xform().localPosition().y;
                // The first product sets the value outright, so one standing above 0 is measured
                // correctly too; later ones can only lower it.
                lowest = gathers ? std::min(lowest, at) : at;
                gathers = true;
            }
        if (child.get() == saleBanner_.get()) {
            // The banner's origin lies 80 below y, and its products hang from there. With
            // rowSpacing 100 and the lowest product at -100, y drops by 80 + 100 + 50 + 8 = 238:
            // head, way down to the product's centre, half a pack and a gap of 8.
            child->xform().setLocalPosition({0, y - kBannerHead, 0});
            y -= kBannerHead - lowest + rowSpacing / 2 + 8;
            continue;
        }
        // Title and spacer rows have no widget of their own; every other row is as tall as a pack.
        const bool title = !child->get<ui::Widget>();
        // With rowSpacing 100, a title row at y 0 is centred at -28 and moves y to -56; a pack
        // after it is centred at -106 and moves y to -156.
        const float h = title ? kTitleHeight : rowSpacing;
        child->xform().setLocalPosition({0, y - h / 2, 0});
        // A row with products inside must reach below the lowest of them. For a spacer of height
        // 56 with its lowest product at -250 and rowSpacing 100, that is 28 + 250 + 50 = 328. The
        // max keeps the row at least its plain height when its products sit high.
        y -= gathers ? std::max(h, h / 2 - lowest + rowSpacing / 2) : h;
    }
    // The list's panel has no geometry callback of its own: the rows are laid out here, so its change is
    // reported here, once Show has hooked it up.
    if (table == _table && bonusEnded_.connected()) OnPanelGeometryUpdated();
}

// True for any node without one of the three product helpers, so titles, spacers and banners pass
// even when they hold no product. Reposition uses the negation to pick out products, and
// GatheringRow uses it to pass them over.
bool CoinScreen::GathersProducts(const eng::Node& row) {
    return !row.get<CoinButtonHelper>() && !row.get<TreasureButtonHelper>() &&
           !row.get<ThirdCoinButtonHelper>();
}

// Finds the row of that name which products can move into. A product row may bear the same number
// as its name, hence the second test. If several match, the last one is returned; with no match or
// no list the result is null.
eng::Node* CoinScreen::GatheringRow(const eng::Node* list, std::string_view name) {
    eng::Node* found = nullptr;
    if (list)
        for (const auto& child : list->children())
            if (child->name() == name && GathersProducts(*child)) found = child.get();
    return found;
}

// CheckDiscount asks the same question as the fills, so a discount on treasure keys does not count
// while those packs are not offered.
bool CoinScreen::TreasureKeysOffered() const {
    return !treasureKeyProductItemPrefab.empty() && Globals::hasSIM() && OnlineSettings::instance().GoldKey();
}

// The rows take the next free numbers, so the moment of the call within a fill decides where they
// stand in the list.
void CoinScreen::MakeTreasureRows(eng::Node& table) {
    for (const std::string& id : InAppData::inAppTierTreasureKeys) {
        const InAppProfile* p = InAppData::inAppData.get(id);
        if (!p) continue;  // an unknown product gets no row
        if (eng::Node* row = MakeRow(treasureKeyProductItemPrefab, table))
            if (auto* b = row->get<TreasureButtonHelper>())
                b->init(id, p->amountOfTreasureKeys, p->title, p->nPrice, p->iconName);
    }
}

// True as soon as one offered product is discounted, which is what makes FillTable put up the sale
// banner. Tiers below kFirstPackTier are not looked at, and tiers that SkipTier holds back do not
// count.
bool CoinScreen::CheckDiscount() const {
    if (TreasureKeysOffered())
        for (const std::string& id : InAppData::inAppTierTreasureKeys)
            if (DiscountButton::Discount() && DiscountButton::DiscountTier(id)) return true;
    const auto& tiers = InAppData::getInAppTiersAndInAppTiersDiscount();
    for (std::size_t i = kFirstPackTier; i < tiers.size(); ++i)
        if (!SkipTier(tiers[i], false) && DiscountButton::Discount() &&
            DiscountButton::DiscountTier(tiers[i]))
            return true;
    return false;
}

// Rebuilds the standard list. The rows are made in the order platform gifts, store title, sale
// banner, bundle, packs, and the order matters because the counter names them as they are made.
// The pause version has no gifts or bundle.
void CoinScreen::FillTable() {
    if (!_table) return;
    counterForElementsOnDisplay = 0;
    // The month card's row and the listed rows outlive the refill.
    std::vector<eng::Node*> kept = customizationButtonList;
    if (monthCardButton) kept.push_back(&monthCardButton->node());
    ClearTable(_table, kept);
    numberOfObjects = isCoinScreenPauseUI ? 4 : 0;
    if (!isCoinScreenPauseUI && Corvala::Version_QQ()) {
        PlayerInfoCollect& collect = PlayerInfo::Instance().Collect();
        auto platformRow = [this](const std::string& prefab) {
            if (eng::Node* row = MakeRow(prefab, *_table))
                if (auto* b = row->get<ViravevBagButton>())
                    b->successCallBack = [this](eng::Node& r) { OnBuyCustomizationSuccess(r); };
        };
        if (!viravevGiftPrefab.empty() && ViravevGiftManager::Instance().IsOn() &&
            !collect.HasCollectedViravevGiftToday())
            platformRow(viravevGiftPrefab);
        if (!viravevRafflePrefab.empty() && ViravevRaffleManager::Instance().IsOn() &&
            !collect.HasCollectedViravevRaffleToday())
            platformRow(viravevRafflePrefab);
    }
    // At most two platform rows come before this, taking 000 and 001. Raising the counter to 4
    // gives the store title the name "004" whether or not they are there, and the sale banner
    // "005" after it.
    if (numberOfObjects <= 3) numberOfObjects = 4;
    // The head: the store title, or the first-purchase banner above the list. Either takes one name.
    const bool bonus = FirstPurchaseBonusManager::isFirstPurchaseBonusActive();
    if (!bonus) {
        if (_firstPurchaseBonusBannerGo) {
            // The banner hangs under _dynamicContentRoot and is reused from fill to fill, so
            // clearing the table does not remove it; it has to be destroyed here once the bonus is
            // over.
            world().destroyNow(*_firstPurchaseBonusBannerGo.get());
            _firstPurchaseBonusBannerGo = nullptr;
        }
        if (eng::Node* head = MakeRow(listTitleComponent, *_table))
            if (auto* title = head->get<ListTitleComponentHelper>())
                title->Setup(Strings::Get("COIN_SCREEN_STORE"), {0, 74.0f / 255, 128.0f / 255, 1}, -145);
    } else {
        if (!_firstPurchaseBonusBannerGo && _dynamicContentRoot) {
            if (const auto tpl = eng::Resources::loadTemplate(_firstPurchaseBonusBannerPrefab)) {
                _firstPurchaseBonusBannerGo = &world().clone(*tpl, _dynamicContentRoot);
                _firstPurchaseBonusBannerGo->setName("FirstPurchaseBanner");
                _firstPurchaseBonusBannerGo->setSiblingIndex(0);
                if (auto* w = _firstPurchaseBonusBannerGo->get<ui::Widget>()) {
                    w->width = FIRST_PURCHASE_BONUS_BANNER_WIDTH;
                    w->height = FIRST_PURCHASE_BONUS_BANNER_HEIGHT;
                }
                if (auto* b = Banner()) b->SetTitle(Strings::Get("FIRST_PURCHASE_STORE_TAB_TITLE"));
            }
        }
        // The banner is cloned without MakeRow, so the counter is moved on by hand. The next row
        // is then "005", just as it is after a store title.
        ++numberOfObjects;
    }
    // Made before the packs, so it already stands when products move into it. When there is no
    // discount the reference is null and Reposition treats no row as the banner.
    saleBanner_ = CheckDiscount() ? MakeRow(ShopBanner, *_table) : nullptr;
    newGiftButton = nullptr;
    const auto& tiers = InAppData::getInAppTiersAndInAppTiersDiscount();
    // Adds one product's row. False means the product is not in the catalogue; a row prefab that
    // fails to load still gives true. Init receives the index in the full tier list, which is not
    // the row's number.
    auto pack = [&](std::size_t i) {
        const InAppProfile* profile = InAppData::inAppData.get(tiers[i]);
        if (!profile) return false;  // an unknown product gets no row
        if (eng::Node* row = MakeRow(coinPrefab, *_table))
            if (auto* b = row->get<CoinButtonHelper>()) b->Init(static_cast<int>(i), tiers[i], 0);
        return true;
    };
    if (isCoinScreenPauseUI) {
        const bool unicom = Corvala::Version_CU();
        // The pause list runs from tier 0 and keeps products of type Key alone. Under Version_CU
        // it starts at kFirstPackTier and takes the other types as well.
        for (std::size_t i = unicom ? kFirstPackTier : 0; i < tiers.size(); ++i) {
            if (SkipTier(tiers[i], false)) continue;
            const InAppProfile* profile = InAppData::inAppData.get(tiers[i]);
            if (!unicom && (!profile || profile->type != InAppData::DataType::Key)) continue;
            pack(i);
        }
    } else {
        if (!NewGiftPrefab.empty() && BundlePurchaseButton::GetBundleToSell() != InAppData::BundleTier::None)
            newGiftButton = MakeRow(NewGiftPrefab, *_table);
        for (std::size_t i = kFirstPackTier; i < tiers.size(); ++i) {
            // pack makes the row as a side effect of this test, and the short circuit keeps it
            // from running for a skipped tier.
            if (SkipTier(tiers[i], true) || !pack(i)) continue;
            // The treasure-key packs follow the last key pack, when that one is shown.
            if (i + 1 >= tiers.size() || !TreasureKeysOffered()) continue;
            // Cannot be null here, because pack(i) has just returned true, which means it found
            // this profile.
            const InAppProfile* here = InAppData::inAppData.get(tiers[i]);
            const InAppProfile* next = InAppData::inAppData.get(tiers[i + 1]);
            // The end of the key packs is found by comparing neighbours, for example 10 keys
            // followed by 0. The neighbour is taken from the full tier list, so it counts even if
            // it will itself be skipped.
            if (here->amountOfKeys > 0 && next && next->amountOfKeys < 1) MakeTreasureRows(*_table);
        }
    }
    _table->post("CreatePanel", {}, eng::MessageScope::Down, false);
    ui::Scroller* scroller = _parentDragPanel ? _parentDragPanel->get<ui::Scroller>() : nullptr;
    // Rows are placed by this screen (the table does not lay itself out when it shows), so always.
    Reposition(_table);
    // firstRun is spent only on a fill with the table active, so a refill while the shop is hidden
    // does not use up the opening at the top.
    if (_table->isActiveInTree()) {
        // The first fill opens at the top; a later one keeps the place, inside the list's new bounds.
        if (firstRun)
            firstRun = false;
        else if (scroller)
            scroller->moveRelative(scroller->constrainOffset());
    }
    if (UIScreen::IsScreenHeightOutOfProportion()) {
        if (scroller) scroller->update();
        // A fill while the screen is away (a purchase's refresh) has no list on screen to move.
        if (isCoinScreenPauseUI && node().isActiveInTree()) startRoutine(MoveScrollPanelAtTop(1));
    }
    AlignDynamicContent(false);
    // Fires at the end of each completed fill, not just the first time the shop appears, so
    // listeners have to expect it repeatedly.
    coinScreenHasAppeared.invoke();
}

// Needs a child called "Hit" with a widget and returns false without one. FillMessageTable depends
// on that answer before it turns off the pack's own collider.
bool CoinScreen::SizeHitArea(eng::Node& row) {
    eng::Node* hit = row.findChild("Hit");
    ui::Widget* w = hit ? hit->get<ui::Widget>() : nullptr;
    if (!w) return false;
    w->setSize(kThirdRowHitWidth, kThirdRowHitHeight);
    return true;
}

// The first pay tab passes pay type 0 and the second passes 1. Treasure-key packs can go into the
// first tab only.
void CoinScreen::FillXiaoMiTable() {
    if (!tableWeChat) return;
    FillPayTable(*tableWeChat, 0, TreasureKeysOffered());
}

void CoinScreen::FillXiaoMiTable1() {
    if (!tableWeChat1) return;
    FillPayTable(*tableWeChat1, 1, false);
}

// Fills one pay tab and swaps the standard list for the direct-payment view. The third-pay rows
// must exist before this is called. Rows with a bonus come first, then the rest.
void CoinScreen::FillPayTable(eng::Node& table, int payType, bool treasureKeys) {
    counterForElementsOnDisplay = 0;
    ClearTable(&table);
    Shown(goXiaoMi, true);
    if (_parentDragPanel && _parentDragPanel->parent()) _parentDragPanel->parent()->activate(false);
    numberOfObjects = 4;
    if (treasureKeys) MakeTreasureRows(table);
    // This is the store's own list and not a copy: the loop below writes the current bonus into
    // extraNum of its rows. A row whose product is unknown keeps the value it had.
    auto& rows = *StoreDataManager::coinShopForThirdpay();
    ShopDiscountManager& bonus = ShopDiscountManager::instance();
    for (CoinShopForThirdpay& row : rows)
        if (const InAppProfile* p = InAppData::inAppData.get(row.appDataId))
            row.extraNum = bonus.HasDiscount(p->inAppTierName) ? bonus.GetDiscountNum(p->inAppTierName) : 0;
    // Two passes keep the store's order inside both groups: bonuses of 0, 5, 0, 3 list the rows as
    // second, fourth, first, third. The second pass also drops rows without a product id. The
    // pointers refer into the store's list, which must therefore stay unchanged until the loop
    // below is done.
    std::vector<const CoinShopForThirdpay*> ordered;
    for (const auto& row : rows)
        if (row.extraNum > 0) ordered.push_back(&row);
    for (const auto& row : rows)
        if (row.extraNum <= 0 && !row.appDataId.empty()) ordered.push_back(&row);
    // The head gathers the rows with a bonus when it is named "004" (no treasure-key pack took the name).
    MakeRow(spacerPrefab, table);
    for (const CoinShopForThirdpay* row : ordered) {
        if (isCoinScreenPauseUI && row->goodsType == 2) continue;
        // The rows keep the template's name (the counter still advances); a highlighted row moves into
        // "004".
        if (eng::Node* n = MakeRow(thirdProductItemPrefab, table, false)) {
            if (auto* b = n->get<ThirdCoinButtonHelper>()) b->LoadThirdProductData(*row, payType);
            SizeHitArea(*n);
        }
    }
    Reposition(&table);
}

// Makes room for three tabs and fills the middle one. Positions and sizes are absolute values, so
// running this again on a later show gives the same layout.
void CoinScreen::OnRefreshVovoWachatView() {
    // Room for the second pay tab in the middle: the two others get narrower and move aside.
    for (ui::Sprite* s : {goXiaoMiTabWeChatActive, goXiaoMiTabWeChatInactive, goXiaoMiTabMessageActive,
                          goXiaoMiTabMessageInactive})
        if (s) s->width = kVivoTabWidth;
    auto place = [](ui::Sprite* active, float x) {
        if (!active || !active->node().parent()) return;
        // What is moved is the parent of the active sprite. A missing sprite or parent leaves that
        // tab where it stands.
        eng::Node& tab = *active->node().parent();
        tab.xform().setLocalPosition({x, 1.5f, 0});
        // The tab's hit area is the button's own widget.
        if (auto* hit = tab.get<ui::Widget>()) hit->setSize(kVivoTabHitWidth, kVivoTabHitHeight);
    };
    place(goXiaoMiTabWeChatActive, -90);
    place(goXiaoMiTabMessageActive, 90);
    for (ui::Label* l : {labelXiaoMiTabWeChat, labelXiaoMiTabWeChat1, labelXiaoMiTabMessage})
        if (l) l->fontSize = 16;
    Shown(tabWeChat2, true);
    if (parentDragPanelWeChat1 && parentDragPanelWeChat1->parent())
        parentDragPanelWeChat1->parent()->activate(true);
    FillXiaoMiTable1();
}

// Lists the catalogue's packs in the message tab with the same prefab and helper as the standard
// list, but under a spacer in place of a title. No treasure-key rows are made here, so the spacer
// takes the name "004" whenever its prefab loads.
void CoinScreen::FillMessageTable() {
    if (!tableMessage) return;
    counterForElementsOnDisplay = 0;
    ClearTable(tableMessage);
    numberOfObjects = 4;
    MakeRow(spacerPrefab, *tableMessage);
    const auto& tiers = InAppData::getInAppTiersAndInAppTiersDiscount();
    const bool unicom = Corvala::Version_CU();
    for (std::size_t i = kFirstPackTier; i < tiers.size(); ++i) {
        if (SkipTier(tiers[i], false)) continue;
        const InAppProfile* p = InAppData::inAppData.get(tiers[i]);
        // In the pause version this drops coin packs and keeps the remaining types, whereas the
        // standard pause list keeps nothing but keys. Version_CU keeps coins in both.
        if (!p || (isCoinScreenPauseUI && !unicom && p->type == InAppData::DataType::Coin)) continue;
        if (eng::Node* row = MakeRow(coinPrefab, *tableMessage)) {
            if (auto* b = row->get<CoinButtonHelper>()) b->Init(static_cast<int>(i), tiers[i], 0);
            // Here the pack takes its taps on its hit area alone.
            if (auto* w = row->get<ui::Widget>(); w && SizeHitArea(*row)) {
                // SizeHitArea returned true, so the child exists and needs no second test. The
                // pack's own collider is turned off only in this case; without a hit area it stays
                // on, so the pack can still be tapped.
                row->findChild("Hit")->activate(true);
                w->collider = false;
            }
        }
    }
    Reposition(tableMessage);
}

// Turns one tab on and the other two off; 0 is the first pay tab, 1 the second, 2 the message tab.
// An index outside that range would leave all three off. Parts that are not set in the layout are
// passed over.
void CoinScreen::SelectTab(int tab) {
    struct Tab {
        ui::Sprite *active, *inactive;
        ui::Label* label;
        eng::Node* panel;
    };
    const Tab tabs[3] = {
        {goXiaoMiTabWeChatActive, goXiaoMiTabWeChatInactive, labelXiaoMiTabWeChat, parentDragPanelWeChat},
        {goXiaoMiTabWeChatActive1, goXiaoMiTabWeChatInactive1, labelXiaoMiTabWeChat1, parentDragPanelWeChat1},
        {goXiaoMiTabMessageActive, goXiaoMiTabMessageInactive, labelXiaoMiTabMessage,
         parentDragPanelMessage}};
    const eng::Color chosen{28.0f / 255, 103.0f / 255, 156.0f / 255, 1}, other{1, 1, 1, 1};
    for (int i = 0; i < 3; ++i) {
        const Tab& t = tabs[i];
        const bool on = i == tab;
        Shown(t.active ? &t.active->node() : nullptr, on);
        Shown(t.inactive ? &t.inactive->node() : nullptr, !on);
        if (t.label) t.label->color = on ? chosen : other;
        // The panel's parent is switched, which takes along whatever else stands beside the panel.
        if (t.panel && t.panel->parent()) t.panel->parent()->activate(on);
    }
}

void CoinScreen::OnClickTabXiaoMiPayWeChat() {
    SelectTab(0);
}

void CoinScreen::OnClickTabXiaoMiPayWeChat1() {
    SelectTab(1);
}

void CoinScreen::OnClickTabXiaoMiPayMessage() {
    SelectTab(2);
}

// Closes the popup and, under the NewSecondConfirm setting, picks up what the player was doing in
// the run. That is either a revive or the sale of a consumable; the revive is tested first, so one
// close handles one of them.
void CoinScreen::OnClickCloseButton() {
    UIScreenController::ClosePopup();
    if (!OnlineSettings::instance().NewSecondConfirm()) return;
    if (isPopupInGame) {
        // Cleared before the follow-up, so another close does not start it a second time.
        isPopupInGame = false;
        // With 3 keys and a price of 4 the result is -1 and the player is told that keys are
        // missing; with 4 keys it is 0 and the revive goes ahead.
        if (PlayerInfo::Instance().amountOfKeys() - SaveMeManager::GetNumberOfKeysToSaveMe() < 0) {
            UIScreenController::QueuePopup("NotEnoughKeysPopup");
        } else {
            // Both flags are set ahead of the revive call, which is given no arguments.
            SaveMeManager::IS_PURCHASE_MADE_FROM_INGAME = true;
            SaveMeManager::IS_PURCHASE_RUNNING_INGAME = true;
            SaveMeManager::SendReviveIfPurchaseSucceeded();
        }
    } else if (isPopupInGameForHoverboard) {
        isPopupInGameForHoverboard = false;
        // The sale dereferences activeConsumable, so whoever sets isPopupInGameForHoverboard must
        // have set that as well.
        SellConsumable::Sell(*SellConsumable::activeConsumable);
    }
}

// The row is hidden and not destroyed, because the button whose callback is running sits on it.
// The next FillTable removes it.
void CoinScreen::OnBuyCustomizationSuccess(eng::Node& row) {
    row.activate(false);
    Reposition(_table);
}

// Waits the given number of frames before it touches the panel, and looks the scroller up after
// the wait. FillTable passes 1, so the move happens on the frame after the fill.
eng::Routine CoinScreen::MoveScrollPanelAtTop(int delayFrames) {
    for (int i = 0; i < delayFrames; ++i) co_yield eng::NextFrame{};
    ui::Scroller* scroller = _parentDragPanel ? _parentDragPanel->get<ui::Scroller>() : nullptr;
    if (!scroller) {
        eng::Log::warning("CoinScreen: the coin shop's scroll panel is not set");
        co_return;
    }
    // Back to the list's resting place, its clip following, so the window stays where it is.
    scroller->stopMoving();
    // The move is relative, so the present offset is negated: a panel at y 120 moves by -120 and
    // ends at 0.
    scroller->moveRelative({0, -_parentDragPanel->xform().localPosition().y, 0});
}

// Hide already drops three of these, while recharge_ and bonusEnded_ last until now. Their
// callbacks capture this, so none of them may outlive the object.
void CoinScreen::onDestroy() {
    recharge_.reset();
    purchased_.reset();
    popupShown_.reset();
    popupClosed_.reset();
    bonusEnded_.reset();
}

// Points a cloned shop's links at the clone's own nodes. A new node or component link has to be
// added here as well as in registerType, or the copy would go on changing the original's nodes.
// Prefab names and flags are plain values and need no mapping.
void CoinScreen::remapReferences(const eng::CloneMap& map) {
    _table = map.map(_table);
    // The map works on plain pointers, so the Ref is unwrapped for the lookup and wrapped again.
    monthCardButton = eng::Ref<MonthCardButton>(map.map(monthCardButton.get()));
    for (eng::Node*& row : customizationButtonList) row = map.map(row);
    _parentDragPanel = map.map(_parentDragPanel);
    _dynamicContentRoot = map.map(_dynamicContentRoot);
    _dynamicContentVerticalLayout = map.map(_dynamicContentVerticalLayout);
    goXiaoMi = map.map(goXiaoMi);
    tableWeChat = map.map(tableWeChat);
    parentDragPanelWeChat = map.map(parentDragPanelWeChat);
    tableMessage = map.map(tableMessage);
    parentDragPanelMessage = map.map(parentDragPanelMessage);
    goXiaoMiTabWeChatActive = map.map(goXiaoMiTabWeChatActive);
    goXiaoMiTabWeChatInactive = map.map(goXiaoMiTabWeChatInactive);
    labelXiaoMiTabWeChat = map.map(labelXiaoMiTabWeChat);
    goXiaoMiTabMessageActive = map.map(goXiaoMiTabMessageActive);
    goXiaoMiTabMessageInactive = map.map(goXiaoMiTabMessageInactive);
    labelXiaoMiTabMessage = map.map(labelXiaoMiTabMessage);
    tableWeChat1 = map.map(tableWeChat1);
    parentDragPanelWeChat1 = map.map(parentDragPanelWeChat1);
    goXiaoMiTabWeChatActive1 = map.map(goXiaoMiTabWeChatActive1);
    goXiaoMiTabWeChatInactive1 = map.map(goXiaoMiTabWeChatInactive1);
    labelXiaoMiTabWeChat1 = map.map(labelXiaoMiTabWeChat1);
    tabWeChat2 = map.map(tabWeChat2);
    _outline = map.map(_outline);
    goXiaoMiTabBreadCrumb = map.map(goXiaoMiTabBreadCrumb);
    ThreeWayContainer = map.map(ThreeWayContainer);
}

void CoinScreen::registerType() {
    using T = CoinScreen;
    // These are the fields a layout can set by name; counters, subscriptions and rows made at run
    // time are left out. A row prefab may stay empty, since MakeRow then gives null and the fill
    // goes on without that row.
    eng::TypeRegistry::add<T>("CoinScreen", {ENG_FIELD(T, coinPrefab),
                                             ENG_FIELD(T, monthCardButton),
                                             ENG_FIELD(T, customizationButtonList),
                                             ENG_FIELD(T, thirdProductItemPrefab),
                                             ENG_FIELD(T, treasureKeyProductItemPrefab),
                                             ENG_FIELD(T, listTitleComponent),
                                             ENG_FIELD(T, ShopBanner),
                                             ENG_FIELD(T, spacerPrefab),
                                             ENG_FIELD(T, _firstPurchaseBonusBannerPrefab),
                                             ENG_FIELD(T, NewGiftPrefab),
                                             ENG_FIELD(T, viravevGiftPrefab),
                                             ENG_FIELD(T, viravevRafflePrefab),
                                             ENG_FIELD(T, _table),
                                             ENG_FIELD(T, _parentDragPanel),
                                             ENG_FIELD(T, _dynamicContentRoot),
                                             ENG_FIELD(T, _dynamicContentVerticalLayout),
                                             ENG_FIELD(T, goXiaoMi),
                                             ENG_FIELD(T, tableWeChat),
                                             ENG_FIELD(T, parentDragPanelWeChat),
                                             ENG_FIELD(T, tableMessage),
                                             ENG_FIELD(T, parentDragPanelMessage),
                                             ENG_FIELD(T, goXiaoMiTabWeChatActive),
                                             ENG_FIELD(T, goXiaoMiTabWeChatInactive),
                                             ENG_FIELD(T, labelXiaoMiTabWeChat),
                                             ENG_FIELD(T, goXiaoMiTabMessageActive),
                                             ENG_FIELD(T, goXiaoMiTabMessageInactive),
                                             ENG_FIELD(T, labelXiaoMiTabMessage),
                                             ENG_FIELD(T, tableWeChat1),
                                             ENG_FIELD(T, parentDragPanelWeChat1),
                                             ENG_FIELD(T, goXiaoMiTabWeChatActive1),
                                             ENG_FIELD(T, goXiaoMiTabWeChatInactive1),
                                             ENG_FIELD(T, labelXiaoMiTabWeChat1),
                                             ENG_FIELD(T, tabWeChat2),
                                             ENG_FIELD(T, isCoins_shop),
                                             ENG_FIELD(T, showExChange),
                                             ENG_FIELD(T, _outline),
                                             ENG_FIELD(T, goXiaoMiTabBreadCrumb),
                                             ENG_FIELD(T, ThreeWayContainer),
                                             ENG_FIELD(T, isCoinScreenPauseUI),
                                             ENG_FIELD(T, rowSpacing)});
}

// Registers the shop's screens, popups and row widgets in one call. A new type that a screen holds
// as a field belongs above that screen's line.
void coinshop::registerTypes() {
    // Parts before the screens whose fields name them.
    PaymentMethods::registerType();
    SecondConfirmPopup::registerType();
    TheSpecialBuyHelper::registerType();
    CoinScreen::registerType();
    CoinButtonHelper::registerType();
    NotEnoughCurrencyPopup::registerType();
    ZeveCoinPopup::registerType();
    UIDiscountTimer::registerType();
    FirstPurchaseBonusCharacterHelper::registerType();
    FirstPurchaseBonusQuickShopHelper::registerType();
    FirstPurchaseBonusStoreHelper::registerType();
    UiSlideInFirstPurchaseBonus::registerType();
    MostPopularStickerHelper::registerType();
    ShopFooter::registerType();
    CoinsItemList::registerType();
    ForceCoinScreenButton::registerType();
    CoinsForVideoRow::registerType();
    BundlePurchaseButton::registerTypes();
    ViravevBagButton::registerTypes();
}
