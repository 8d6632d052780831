/*
 * Builds the shop's upgrade list from row templates, afresh at each show. Show() calls
 * FillTable(), which first has ClearTable() destroy the rows that are not kept and then adds the
 * sections in a fixed order, with numberOfObjects giving the running names. Layout flags such as
 * DrawPermanentLable, DrawPermanentPopup and DrawAll decide which sections a layout gets. Cards
 * and panels that outlive a fill are held in slots, and a filled slot stops a second row of its
 * kind. Between fills, mission, notice, restore and purchase events remove, remake or hide single
 * rows, so stored row pointers must be cleared whenever a row is destroyed. UpgradePopup passes
 * its own life cycle on to a shop on another node.
 */
#include "shop/store/UpgradeScreen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "data/settings/OnlineSettings.h"
#include "data/store/Globals.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Scroller.h"
#include "engine/ui/Table.h"
#include "events/festival/TGEventsManagerController.h"
#include "events/holiday/ViravevBagButtons.h"
#include "events/holiday/ViravevGiftManager.h"
#include "events/holiday/ViravevRaffleManager.h"
#include "framework/analytics/EventLog.h"
#include "framework/analytics/TapReasonEvent.h"
#include "meta/catalogue/EffectSkillManager.h"
#include "meta/models/EffectSkillButton.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoCollect.h"
#include "meta/profile/PlayerInfoOffers.h"
#include "meta/progression/DoubleCoinUpgradeHelper.h"
#include "meta/progression/MissionsManager.h"
#include "meta/progression/MysteryBox.h"
#include "meta/progression/Upgrades.h"
#include "online/account/DataRestoreManager.h"
#include "online/account/NoticeManager.h"
#include "online/platform/Corvala.h"
#include "run/control/Game.h"
#include "shop/ads/AdManager.h"
#include "shop/ads/VideoOfferRows.h"
#include "shop/giftpacks/rules/GiftManager.h"
#include "shop/iap/InAppData.h"
#include "shop/iap/RestorePurchase.h"
#include "shop/store/CoinButtonHelper.h"
#include "shop/store/ListTitleComponentHelper.h"
#include "shop/store/PopupManager.h"
#include "shop/store/ShopNoticePanel.h"
#include "shop/store/SuperGiftButton.h"
#include "shop/store/TableElementAlwaysVisible.h"
#include "shop/store/ThanksGiftButton.h"
#include "shop/vip/MonthCardButtons.h"
#include "shop/vip/MonthCardManager.h"
#include "shop/vip/VIPManager.h"
#include "shop/vip/VipCardInShop.h"
#include "ui/framework/Strings.h"
#include "ui/framework/TopPlaceCode.h"
#include "ui/framework/UIScreenController.h"
#include "ui/framework/widgets/Buttons.h"
#include "ui/framework/widgets/GameButtons.h"
#include "ui/framework/widgets/Scaling.h"
#include "ui/ingame/GameOverScreen.h"

namespace {
using P = PowerupType;

// The name of the screen's object: the popup's root for the popup layouts, which hold the shop on a
// child node.
const std::string& ScreenObjectName(eng::Node& shop) {
    // The walk starts at the shop's own node and goes up through its parents; the nearest node
    // holding an UpgradePopup gives the name. With none found, the shop's own name is returned.
    // AddPermanentSection() compares the result to pick out one popup layout.
    for (eng::Node* n = &shop; n; n = n->parent())
        if (n->get<UpgradePopup>()) return n->name();
    return shop.name();
}

// Takes null, so a layout that leaves out a tab or another optional node can use the same code;
// SelectTab() passes its node pointers here unchecked.
void Shown(eng::Node* n, bool on) {
    if (n) n->activate(on);
}

// Points a row's drag at the list's scroll view, so a drag on the row scrolls the list.
void RegisterDrag(eng::Node& row, ui::Scroller* scroller) {
    // Without a scroll view the row keeps the drag targets its template came with.
    if (!scroller) return;
    std::vector<ui::DragScrollView*> drags;
    row.findAllInTree(drags, true);
    for (ui::DragScrollView* d : drags) d->scrollView = scroller;
}

// A row's showing, reported with the place of the top screen and popup and the product it sells.
void Exposure(std::string_view productId) {
    EventLog::LogStr(EventLogType::ExposureRate, TopPlaceCode(),
                     EventLog::GetProduct(std::string(productId)));
}

constexpr int kSimUnicom = 2;
constexpr eng::Color kTabChosen{28 / 255.0f, 103 / 255.0f, 156 / 255.0f, 1};
}  // namespace

// The order here is the order of the rows in the list. AddSingleUseRows() leaves out entries whose
// setting is off, so a fill may show fewer rows than this.
const std::vector<PowerupType> UpgradeScreen::powerupSingleUse{
    P::hoverboard,      P::hoverboard125, P::supermysterybox, P::mysterybox,
    P::tokenmysterybox, P::scorebooster,  P::headstart2000};
// The same seven entries as powerupSingleUse with the three boxes moved to the front. An entry
// added to one list has to be added to the other, or it vanishes or appears with the event.
const std::vector<PowerupType> UpgradeScreen::powerupSingleUseBiggerJackpot{
    P::supermysterybox, P::mysterybox,   P::tokenmysterybox, P::hoverboard,
    P::hoverboard125,   P::scorebooster, P::headstart2000};
// Entry i belongs to mission i: the same index is used for GetMissionInfo(), skipMissions and
// skipMissionNames, so the four must keep the same order.
const std::array<PowerupType, 3> UpgradeScreen::powerupSkipMission{P::skipmission1, P::skipmission2,
                                                                   P::skipmission3};
const std::vector<PowerupType> UpgradeScreen::powerupPermanent{P::jetpack, P::supersneakers, P::coinmagnet,
                                                               P::doubleMultiplier};

// ---- screen operations ---------------------------------------------------------------------------------

void UpgradeScreen::Init() {
    UIScreen::Init();
    cachedUpgradeHelpers.reserve(Upgrades::upgrades.size());
    MissionsManager& missions = MissionsManager::Instance();
    // std::exchange hands the old connection to unsubscribe and leaves 0, the value for no
    // connection. A second Init() therefore replaces the subscriptions instead of adding to them,
    // and each mission event is handled once.
    missions.onMissionComplete.unsubscribe(std::exchange(missionComplete_, 0));
    missions.onMissionSetComplete.unsubscribe(std::exchange(missionSetComplete_, 0));
    missionComplete_ =
        missions.onMissionComplete.subscribe([this](const std::string& p) { OnMissionComplete(p); });
    missionSetComplete_ = missions.onMissionSetComplete.subscribe([this] { OnMissionSetComplete(); });
    numberOfObjects = 0;
    // A profile that bought the first gift before the bundle ladder was kept starts on its first step.
    PlayerInfoOffers& offers = PlayerInfo::Instance().Offers();
    if (!offers.canBuyFirstGifts() && offers.lastPurchasedBundle() == InAppData::BundleTier::None)
        offers.UpdateLastPurchasedBundle();
    // The double-coins offer asks the item shop for the chosen pay tab.
    DoubleCoinUpgradeHelper::upgradesShopPayType = [] { return PayTypeOf("UpgradesUI_shop"); };
    if (!DrawAll && !DrawPermanentPopup && !DrawUpgradesPopup)
        InitializeCoinbox(_outline, false, false, false, true, 0, 0, 0, false);
    if (hasTabView && labelXiaoMiTabWeChat)
        labelXiaoMiTabWeChat->text = Strings::Get("COIN_SHOP_VIVO_PAY_TITLE");
}

void UpgradeScreen::Show() {
    UIScreen::Show();
    if (hasTabView) Shown(goTabPrefab, false);
    // The fixed height and the offset are set before the fill, because FillTable() scrolls through
    // this same resizer.
    if (_scrollViewHeightResizer) {
        _scrollViewHeightResizer->setStaticObjectsHeight(fitterStaticHeight);
        _scrollViewHeightResizer->setCenterOffset(fitterCenterOffset);
    }
    FillTable();
    if (_table) _table->repositionNow = true;
    if (UIFooterHandler* footer = footerHandler()) footer->HandleStickers();
    // Over the game over screen, the run's coins stand at their end at once.
    if (UIScreenController::GetTopScreenName() == "GameoverUI")
        if (GameOverScreen* gameOver = GameOverScreen::gameOver_()) gameOver->StopCoinsCountUp();
    if (TGEventsManagerController::ActiveEventType() == TGEventType::BiggerJackpot)
        forceScrollRearange = true;
    // The request is cleared before it is carried out, so it serves one show. While the jackpot
    // event runs it is raised again at every show, since that event uses another row order.
    if (forceScrollRearange) {
        forceScrollRearange = false;
        if (_scrollViewHeightResizer) _scrollViewHeightResizer->RearrangeWidgets();
    }
    // The shop menu's own offers, when the player came back to this shop of the menu.
    if (UIScreenController::GetTopScreenName() == UIScreens::shopMenu_lastScreen) {
        GiftManager::OnScreenUIShow();
        GiftManager::ShowPopupInScreenIfNeed();
    }
    NoticeManager& notices = NoticeManager::Instance();
    // Show() can run again without a Hide() between, so the old subscription is dropped first;
    // otherwise one purchase would refresh the panel twice.
    notices.OnPurhcaseSucceed.unsubscribe(std::exchange(noticeBought_, 0));
    noticeBought_ = notices.OnPurhcaseSucceed.subscribe([this] { OnNoticePurhcaseSucceed(); });
    TapReasonEvent::ReportCustomEvent("ENTER_SHOP", TapReasonCustomEventResult::NEUTRAL);
    TapReasonEvent::ReportCustomEvent("GAME_PAGE_ShopPage", TapReasonCustomEventResult::NEUTRAL);
}

void UpgradeScreen::Hide() {
    UIScreen::Hide();
    // The run's clock is the engine's: a run paused under the pause screen stays paused when the quick
    // popup opened from there closes (it ran on unseen, and its runner died under the pause screen).
    const Game* game = Game::Instance();
    eng::Time::setTimeScale(game && game->IsPaused() ? 0.0f : _timescaleBeforeUpgradeUI);
    NoticeManager::Instance().OnPurhcaseSucceed.unsubscribe(std::exchange(noticeBought_, 0));
    // The wish to open at the power-ups holds for one showing: PlaceScrollBar() reads it during
    // the fill, and the next show opens at the top unless it is set again.
    LocateToPowerup = false;
}

// Gives the pay type of a cached screen found by name. dynamic_cast turns a null or a screen of
// another class into null, so an absent, foreign or hidden shop all give 0, which is none of the
// values SelectTab() sets (4, 3 and 1).
int UpgradeScreen::PayTypeOf(const std::string& screenName) {
    auto* shop = dynamic_cast<UpgradeScreen*>(UIScreenController::GetScreenFromCache(screenName));
    if (!shop || !shop->node().isActiveInTree()) return 0;
    return shop->thePayType();
}

// ---- the fill -----------------------------------------------------------------------------------------

std::string UpgradeScreen::NextName() const {
    // Zero padding makes the order of the names as text agree with the order of the numbers: 7
    // gives "007" and 12 gives "012", so "007" sorts before "012". This holds up to 999; "1000"
    // would sort before "999". The buffer has room for any 32-bit int.
    char name[16];
    std::snprintf(name, sizeof name, "%03d", numberOfObjects);
    return name;
}

// An empty path means the layout has no such row and gives null without a word, while a path that
// fails to load is logged. Callers have to test for null in both cases. The new row becomes a
// child of the table's node.
eng::Node* UpgradeScreen::CloneRow(const std::string& templatePath) {
    if (templatePath.empty() || !_table) return nullptr;
    const auto tpl = eng::Resources::loadTemplate(templatePath);
    if (!tpl) {
        eng::Log::error("UpgradeScreen: no row template " + templatePath);
        return nullptr;
    }
    return &world().clone(*tpl, &_table->node());
}

// Does not advance numberOfObjects; that is left to the caller. Many callers advance it even when
// no row came back, so the later rows keep their names whether or not this one could be made.
eng::Node* UpgradeScreen::AddRow(const std::string& templatePath, const std::string& name) {
    eng::Node* row = CloneRow(templatePath);
    if (row) row->setName(name);
    return row;
}

void UpgradeScreen::AddTitle(const char* stringId) {
    if (eng::Node* row = AddRow(listTitleComponent, NextName()))
        if (auto* title = row->get<ListTitleComponentHelper>())
            title->Setup(Strings::Get(std::string_view(stringId)), kTitleColour, kTitleIndent);
    ++numberOfObjects;
}

void UpgradeScreen::RemoveRow(eng::Node* row) {
    // Destroys the row and its components at once, so the caller has to drop each pointer to them,
    // such as a cached helper or a slot.
    if (!row) return;
    // Removed at once: a row pending removal would still be laid out and counted by the table.
    row->activate(false);
    world().destroyNow(*row);
}

// Removes the rows of the last fill but leaves the cards and panels held in slots. Rows are
// recognised by the address of their node, not by name. The table is null in a layout without a
// list, and then nothing is cleared.
void UpgradeScreen::ClearTable() {
    if (!_table) return;
    std::vector<eng::Node*> rows;
    // The row pointers are copied out first, because RemoveRow() changes the child list and would
    // upset a loop running over it.
    for (const auto& c : _table->node().children()) rows.push_back(c.get());
    const bool keepNotices = !NoticeManager::Instance().GetShopNoticeList().empty();
    // The kept cards. A new card slot has to be listed here too: otherwise its row would be
    // destroyed while the slot still pointed at it, and AddVipCard() would take the filled slot
    // for a living card.
    auto kept = [this](const eng::Node* row) {
        for (const VipCardInShop* card :
             {monthCardButton_Gold, monthCardButton_SuperGold, monthCardButton_VipDiamondCT,
              monthCardButton_WhiteGold, monthCardButton_SuperVIP})
            if (card && row == &card->node()) return true;
        // The cast gives both entries one pointer type, which the braced list needs in order to be
        // looped over.
        for (const MonthCardButton* card :
             {monthCardButton.get(), static_cast<MonthCardButton*>(cmMonthCardButton.get())})
            if (card && row == &card->node()) return true;
        return false;
    };
    VIPManager& vips = VIPManager::Instance();
    for (eng::Node* row : rows) {
        // The notice panel is kept only while there are notices. With an empty list it goes on to
        // the removal below, where its pointer is cleared first so that a later fill can make the
        // panel again.
        if (m_shopNoticeItem && row == &m_shopNoticeItem->node() && keepNotices) continue;
        // A kept card shows its reward state as it is now.
        if (monthCardButton_SuperGold && row == &monthCardButton_SuperGold->node()) {
            vips.CheckSuperGoldReward();
            monthCardButton_SuperGold->Refresh();
        } else if (monthCardButton_VipDiamondCT && row == &monthCardButton_VipDiamondCT->node()) {
            vips.CheckVipDiamondCTReward();
            monthCardButton_VipDiamondCT->Refresh();
        } else if (monthCardButton_SuperVIP && row == &monthCardButton_SuperVIP->node()) {
            monthCardButton_SuperVIP->Refresh();
        }
        if (kept(row)) continue;
        // The score-wall row stays, drawn anew while the platform's shop video may show.
        if (row == goVideoButton.get()) {
            if (AdManager::Instance().ShouldShowVedioAd(Corvala::videoAd_02)) {
                row->activate(true);
                if (auto* look = row->get<ViravevScoreWallButton>()) look->RefreshUI();
            }
            continue;
        }
        if (m_shopNoticeItem && row == &m_shopNoticeItem->node()) m_shopNoticeItem = nullptr;
        RemoveRow(row);
    }
    // These pointers led to rows the loop has just destroyed. The fill sets them again only if it
    // makes the row, so a stale one would be used by the event handlers that test for null.
    goRestoreButton = nullptr;
    goUnlockRestoreButton = nullptr;
    viravevGiftButton = nullptr;
    viravevRaffleButton = nullptr;
    skipMissions = {};
}

// Adds the two gift offers, each under its own conditions. An offer that is wanted uses up its
// running number even if its template fails to load.
void UpgradeScreen::AddGiftRows() {
    superGameButton = nullptr;
    if (DrawPermanentPopup) return;
    if (SuperGiftButton::Discount() && !goSuperGiftButtonPrefab.empty()) {
        if ((superGameButton = AddRow(goSuperGiftButtonPrefab, NextName())))
            RegisterDrag(*superGameButton, _parentDragPanel);
        ++numberOfObjects;
    }
    // the skill shop lists its own section without the thanks gift
    if (ThanksGiftButton::show_packs() != 0 && PlayerInfo::Instance().Offers().canBuyThanksGifts() &&
        !thanksGiftPrefab.empty() && !DrawPermanentLable) {
        if (eng::Node* row = AddRow(thanksGiftPrefab, NextName())) {
            // the bought pack leaves the list, which closes up
            if (auto* gift = row->get<ThanksGiftButton>())
                gift->successCallBack = [this](eng::Node& bought) { OnBuyCustomizationSuccess(bought); };
        }
        ++numberOfObjects;
    }
}

// The order of the calls is the order of the list, since each row takes the next running number.
// The kept rows were named in an earlier fill and keep that name, whatever the number has reached
// now.
void UpgradeScreen::FillTable() {
    superGameButton = nullptr;
    ClearTable();
    // The cached helpers are components of rows ClearTable() has just destroyed, so the list is
    // emptied before MakeBuyable() adds the new ones.
    cachedUpgradeHelpers.clear();
    // Counting starts at 1, so the first numbered row is "001".
    numberOfObjects = 1;
    if (!DrawPermanentLable)
        AddShopNoticePanel();
    else
        AddTitle("ADVANCE_SHOP_PRIVILEGE_TITLE");
    AddOfferRows();
    if (Corvala::Version_QQ()) AddPlatformRows();
    // This block holds the item shop and the one near the end of the method the permanent
    // upgrades. DrawAll alone opens both; UpgradesUIQuick without DrawPermanentLable also gives
    // both; DrawPermanentLable without DrawAll gives the upgrades only.
    if (!DrawPermanentLable || DrawAll) {
        // The VIP cards: each made once, then kept and redrawn by every refill.
        VIPManager& vips = VIPManager::Instance();
        // The named cards do not depend on the running number for their name, though making one
        // still uses a number up.
        if (vips.CansShowSuperGoldInShop()) AddVipCard(monthCardButton_SuperGold, 2, "super gold obj");
        if (VIPManager::CansShowVipDiamondCTInShop())
            AddVipCard(monthCardButton_VipDiamondCT, 3, "VipDiamondCT");
        if (VIPManager::CanShowSuperVip()) AddVipCard(monthCardButton_SuperVIP, 4, "super vip obj");
        // On the CU version the gold card also needs the SIM type kSimUnicom; on other versions
        // the SIM is not asked.
        if ((!Corvala::Version_CU() || Corvala::getSimCardType() == kSimUnicom) && vips.CansShowGoldInShop())
            AddVipCard(monthCardButton_Gold, 0, "gold obj");
        AddGiftRows();
        // One running number is kept free after the thanks gift of the item shop.
        ++numberOfObjects;
        AddTrafficPackageButton();
        // The white-gold card and the ordinary month card share one place: while the first may be
        // shown, the second is neither made nor refreshed here.
        if (VIPManager::CansShowWhiteGoldInShop())
            AddVipCard(monthCardButton_WhiteGold, 1, nullptr);
        else
            AddMonthCardRow(monthCardButton, goMonthCardButtonPrefab);
        if (Corvala::CurrentChannel() == Corvala::Channel::CHANNEL_CM)
            AddMonthCardRow(cmMonthCardButton, goCMMonthCardButtonPrefab);
        AddVideoRows();
        AddTitle("UPGRADE_SCREEN_SINGLE_USE");
        AddSingleUseRows();
        if (PlayerInfo::Instance().HasUnlockedRestore()) {
            InitRestoreButton();
        } else if (!Corvala::Version_WC()) {
            // While restore is locked the list sells the unlock in the restore row's place.
            if ((goUnlockRestoreButton = AddRow(goUnlockRestoreButtonPrefab, NextName()))) {
                RegisterDrag(*goUnlockRestoreButton, _parentDragPanel);
                ++numberOfObjects;
            }
        }
    }
    if (DrawPermanentLable || DrawAll || UpgradesUIQuick) AddPermanentSection();
    // The list opens at its top the first time; later fills of a skill shop keep where the player was.
    const bool first = !filledOnce_;
    filledOnce_ = true;
    if (_scrollViewHeightResizer) _scrollViewHeightResizer->ScrollToTop();
    // The table's start-up step, run again, and the reposition at once: both are its reposition().
    if (_table) {
        _table->start();
        _table->reposition();
    }
    // New widgets attach to their panel.
    node().post("CreatePanel", {}, eng::MessageScope::Down, false);
    // Must come after the table has been laid out, because the list's length is measured from the
    // rows where they stand.
    PlaceScrollBar(first);
}

void UpgradeScreen::AddShopNoticePanel() {
    // A panel kept by ClearTable() still fills its pointer, so it is not made twice.
    if (m_shopNoticePrefab.empty() || m_shopNoticeItem) return;
    if (NoticeManager::Instance().GetShopNoticeList().empty()) return;
    // The panel keeps its template's name and builds its pages itself when it starts.
    if (eng::Node* row = CloneRow(m_shopNoticePrefab)) m_shopNoticeItem = row->get<ShopNoticePanel>();
    ++numberOfObjects;
}

// Makes the card's row once and refreshes it at every fill, also when it was made earlier. It is a
// template so that each slot looks up its own row class on the clone. An empty product id holds
// the row back until a later fill finds one.
template <typename Row>
void UpgradeScreen::AddMonthCardRow(eng::Ref<Row>& slot, const std::string& prefab) {
    // Listed while a card is owned (its daily collect) or the sales schedule offers one.
    const bool wanted = MonthCardManager::Instance().HasBoughtVip() || PopupManager::AnyMonthCard();
    if (!slot && wanted && !prefab.empty() &&
        !MonthCardManager::Instance().currentData().productsId.empty()) {
        eng::Node* row = AddRow(prefab, NextName());
        ++numberOfObjects;
        if (!row) return;
        RegisterDrag(*row, _parentDragPanel);
        slot = eng::Ref<Row>(row->get<Row>());
    }
    if (Row* entry = slot.get()) entry->Refresh();
}

// A filled slot means the card was made by an earlier fill, and ClearTable() has already refreshed
// those that need it. A null name takes the running number instead. The number is used up even if
// the template fails to load.
void UpgradeScreen::AddVipCard(VipCardInShop*& slot, int type, const char* name) {
    if (slot || goMonthCardButtonPrefab_VIPCard.empty()) return;
    eng::Node* row = AddRow(goMonthCardButtonPrefab_VIPCard, name ? std::string(name) : NextName());
    ++numberOfObjects;
    if (!row) return;
    RegisterDrag(*row, _parentDragPanel);
    slot = row->get<VipCardInShop>();
    if (!slot) return;
    // The plain numbers passed by FillTable() (0 gold, 1 white gold, 2 super gold, 3 DiamondCT, 4
    // super VIP) have to agree with the values of CardType.
    const auto cardType = static_cast<VipCardInShop::CardType>(type);
    slot->Init(cardType);
    // the two cards with a daily reward are drawn again once their reward was checked
    if (cardType == VipCardInShop::CardType::SuperGold) {
        VIPManager::Instance().CheckSuperGoldReward();
        slot->Refresh();
    }
    if (cardType == VipCardInShop::CardType::DiamondCT) {
        VIPManager::Instance().CheckVipDiamondCTReward();
        slot->Refresh();
    }
    // Reached only when the card is newly made, so a kept card is not reported again by each
    // refill.
    Exposure(slot->productId());
}

// Serves the skill shop but not its popup form, which gets its double-coins row from
// AddPermanentSection(). The revive and double-coins rows depend only on their templates, while
// the ten-times-score row and the effect skills also need the character setting.
void UpgradeScreen::AddOfferRows() {
    if (!DrawPermanentLable || DrawPermanentPopup) return;
    const OnlineSettings& settings = OnlineSettings::instance();
    if (settings.IsFacebookCharacterOn() && !goTenTimesScoreButtonPrefab.empty()) {
        if (eng::Node* row = AddRow(goTenTimesScoreButtonPrefab, NextName())) {
            RegisterDrag(*row, _parentDragPanel);
            MakeTableElementAlwaysVisible(*row, 1);
            Exposure(InAppData::inAppTier58);
        }
        ++numberOfObjects;
    }
    if (!goReviveRelayButtonPrefab.empty()) {
        if (eng::Node* row = AddRow(goReviveRelayButtonPrefab, NextName())) {
            RegisterDrag(*row, _parentDragPanel);
            MakeTableElementAlwaysVisible(*row, 1);
            Exposure(InAppData::reviveRelay());
        }
        ++numberOfObjects;
    }
    if (!DoubleCoinsPrefab.empty()) {
        if (eng::Node* row = AddRow(DoubleCoinsPrefab, NextName())) {
            if (auto* offer = row->get<DoubleCoinUpgradeHelper>()) offer->Init();
            RegisterDrag(*row, _parentDragPanel);
            Exposure(InAppData::inAppDoubleCoins());
        }
        ++numberOfObjects;
    }
    if (!settings.IsFacebookCharacterOn() || goEffectSkillButtonPrefab.empty()) return;
    for (EffectSkillManager::EffectsType type : EffectSkillManager::listInShop) {
        eng::Node* row = AddRow(goEffectSkillButtonPrefab, NextName());
        // Counted before the null test, so a failed row leaves a gap in the numbers and the next
        // skill keeps its own name.
        ++numberOfObjects;
        if (!row) continue;
        RegisterDrag(*row, _parentDragPanel);
        MakeTableElementAlwaysVisible(*row, 1);
        Exposure(InAppData::effectSkill1);
        const int index = EffectSkillManager::GetEffectsSkillIndex(type);
        const auto& s = EffectSkillManager::GetEffectsSkill(type);
        if (EffectSkillButton* b = row->get<EffectSkillButton>())
            b->SetProfiles(index, std::string(s.title), std::string(s.subTitle), s.price,
                           std::string(s.image), std::string(s.backgroundColor), {s.size.x, s.size.y}, s.type,
                           {s.positionOffset.x, s.positionOffset.y, s.positionOffset.z});
    }
}

void UpgradeScreen::AddPlatformRows() {
    PlayerInfoCollect& collect = PlayerInfo::Instance().Collect();
    // Shared by both rows. The slot receives the new row, or null when the clone fails, and here
    // the number advances only for a row that was made. The callback lets the row be hidden once
    // its purchase or collect has succeeded.
    auto add = [this](const std::string& prefab, eng::Node*& slot) {
        if (prefab.empty()) return;
        slot = AddRow(prefab, NextName());
        if (!slot) return;
        if (auto* b = slot->get<ViravevBagButton>())
            b->successCallBack = [this](eng::Node& row) { OnBuyCustomizationSuccess(row); };
        ++numberOfObjects;
    };
    viravevGiftButton = nullptr;
    viravevRaffleButton = nullptr;
    // Each row needs its event to be on and today's gift or draw not yet collected, so a fill
    // after collecting no longer lists it.
    if (ViravevGiftManager::Instance().IsOn() && !collect.HasCollectedViravevGiftToday())
        add(viravevGiftPrefab, viravevGiftButton);
    if (ViravevRaffleManager::Instance().IsOn() && !collect.HasCollectedViravevRaffleToday())
        add(viravevRafflePrefab, viravevRaffleButton);
}

void UpgradeScreen::AddTrafficPackageButton() {
    // FillTable() calls this inside its item-shop block, which a layout with DrawPermanentLable
    // enters only through DrawAll. From there the row therefore needs both flags, besides a SIM
    // and the two flow switches.
    if (!DrawPermanentLable || DrawPermanentPopup || trafficPrefab.empty()) return;
    if (!Globals::hasSIM() || !OnlineSettings::instance().HasGDFlow() ||
        !TrafficButtonHelper::hasGuangdongFlow)
        return;
    if (eng::Node* row = AddRow(trafficPrefab, NextName())) {
        RegisterDrag(*row, _parentDragPanel);
        ++numberOfObjects;
    }
}

// True if a visible row with the index _indexExpanded is open. Indexes are not unique, since the
// offer rows all get 1, so the search goes on past a closed row with the same index.
bool UpgradeScreen::IsLastElementOpen() const {
    if (!_table) return false;
    std::vector<TableElementAlwaysVisible*> rows;
    _table->node().findAllInTree(rows, false);
    for (const TableElementAlwaysVisible* r : rows)
        if (r->isActiveAndEnabled() && r->Index() == _indexExpanded && r->IsExpanded()) return true;
    return false;
}

// Gives the row its index, its way back to this screen and the list's top. A template without the
// component is left as it is.
void UpgradeScreen::MakeTableElementAlwaysVisible(eng::Node& row, int index) {
    auto* visible = row.get<TableElementAlwaysVisible>();
    if (!visible) return;
    visible->Index(index);
    visible->Parrent(this);
    // Rows made after the list's top was read take it now.
    if (startYKnown_) visible->ScrollPanelStartY(startY_);
}

// Waits the given number of frames, then hands the panel's height to the rows that exist at that
// moment. The pointers are tested after the wait, when they are first used. Rows made later get
// startY_ from MakeTableElementAlwaysVisible().
eng::Routine UpgradeScreen::ReadYPanelPosAfterFrames(int numberofFrames) {
    for (int i = 0; i < numberofFrames; ++i) co_yield eng::NextFrame{};
    if (!_parentDragPanel || !_table) co_return;
    const float y = _parentDragPanel->node().xform().localPosition().y;
    std::vector<TableElementAlwaysVisible*> rows;
    _table->node().findAllInTree(rows, false);
    for (TableElementAlwaysVisible* r : rows) r->ScrollPanelStartY(y);
}

void UpgradeScreen::AddVideoRows() {
    const videooffers::Section section = videooffers::AvailableNow();
    // Returning before the title keeps an empty section from leaving a heading with nothing under
    // it.
    if (section.empty()) return;
    AddTitle("VIDEO_FREE_ITEM_TITLE");
    // a layout without a row's template lists none of those rows and keeps their numbers
    if (section.prizeItem && !_watchVideoPrefab.empty()) {
        if (eng::Node* row = AddRow(_watchVideoPrefab, NextName())) {
            RegisterDrag(*row, _parentDragPanel);
            if (auto* item = row->get<CoinEarnerVideoAds>()) item->Init();
        }
        ++numberOfObjects;
    }
    if (section.videoButton) {
        if (eng::Node* row = AddRow(videoButtonPrefab, NextName())) RegisterDrag(*row, _parentDragPanel);
        ++numberOfObjects;
    }
    for (const auto* payload : section.offers) {
        // All offers share one template, so an empty path ends the loop for the rest as well.
        if (_rewardForVideoButtonPrefab.empty()) break;
        if (eng::Node* row = AddRow(_rewardForVideoButtonPrefab, NextName())) {
            RegisterDrag(*row, _parentDragPanel);
            if (auto* offer = row->get<FreeStuffVideoRow>()) offer->Init(*payload);
        }
        ++numberOfObjects;
    }
}

// Lists the single-use power-ups the settings allow and notes where they begin, for
// PlaceScrollBar(). An entry that is skipped takes no number, but one that reaches the end of the
// loop does, even if no row could be made.
void UpgradeScreen::AddSingleUseRows() {
    const bool jackpot = TGEventsManagerController::ActiveEventType() == TGEventType::BiggerJackpot;
    const std::vector<PowerupType>& list = jackpot ? powerupSingleUseBiggerJackpot : powerupSingleUse;
    const OnlineSettings& settings = OnlineSettings::instance();
    // With coin buying on, the hoverboard is an ordinary power-up row and hoverboard125 is left
    // out. With it off, both become coin-shop rows: the hoverboard takes product 0 and
    // hoverboard125 product 1, as coinProducts counts up.
    const bool coinBuy = settings.IsHoverboardCoinBuyOn();
    indexOfFirstPowerup = 0;
    int coinProducts = 0;
    bool first = true;
    for (PowerupType t : list) {
        if (t == P::mysterybox && !settings.IsMysteryBoxOn()) continue;
        if (t == P::supermysterybox && !settings.IsFacebookCharacterOn()) continue;
        if (t == P::tokenmysterybox && !MysteryBox::TokensAvailable()) continue;
        const bool hoverboard = t == P::hoverboard || t == P::hoverboard125;
        if (coinBuy && t == P::hoverboard125) continue;
        if (hoverboard && !coinBuy)
            AddHoverboardCoinRow(coinProducts);
        else
            MakeBuyable(t, false);
        ++numberOfObjects;
        if (first) {
            // Read after the count has moved on, so it is one more than the number in the row's
            // name: a first power-up named "010" gives 11.
            indexOfFirstPowerup = numberOfObjects;
            first = false;
        }
    }
}

void UpgradeScreen::AddHoverboardCoinRow(int& k) {
    // Without hoverboards for coins the shop sells them as the coin shop's products, the k-th of a fill
    // being product k of the coin-and-key tiers; a layout without the template drops them.
    const std::vector<std::string>& products = InAppData::getInAppTiersAndInAppTiersDiscount();
    // The range test keeps the index inside the product list when it is shorter than the number of
    // hoverboard entries.
    if (coinPrefab.empty() || k >= static_cast<int>(products.size())) return;
    eng::Node* row = AddRow(coinPrefab, NextName());
    if (!row) return;
    if (auto* coin = row->get<CoinButtonHelper>()) coin->Init(k, products[static_cast<std::size_t>(k)], 0);
    RegisterDrag(*row, _parentDragPanel);
    // Advances only when a row was made, so a failed clone leaves its product to the next
    // hoverboard entry.
    ++k;
}

void UpgradeScreen::AddPermanentSection() {
    // The popup layouts add the double-coins offer here because AddOfferRows() returns early for
    // them. The one exception is the named popup on the VV version, which starts with the title
    // instead.
    if (DrawPermanentPopup &&
        !(ScreenObjectName(node()) == "UpgradesPermanentPopup(Clone)" && Corvala::Version_VV())) {
        if (eng::Node* row = AddRow(DoubleCoinsPrefab, NextName())) {
            if (auto* offer = row->get<DoubleCoinUpgradeHelper>()) offer->Init();
            RegisterDrag(*row, _parentDragPanel);
            Exposure(InAppData::inAppDoubleCoins());
        }
        ++numberOfObjects;
    }
    AddTitle("UPGRADES_TITLE");
    for (PowerupType t : powerupPermanent) {
        MakeBuyable(t, true);
        ++numberOfObjects;
    }
}

// Makes one power-up row; the flag picks both the template and the matching helper set-up, which
// have to go together. Null means no row, and the caller still counts the number.
eng::Node* UpgradeScreen::MakeBuyable(PowerupType type, bool permanent) {
    // A second switch beside the IsMysteryBoxOn() test in AddSingleUseRows(): both must be on for
    // the row to appear.
    if (type == P::mysterybox && !OnlineSettings::instance().IsShowMysteryBox()) return nullptr;
    eng::Node* row = AddRow(permanent ? PermanentPrefab : ConsumablePrefab, NextName());
    if (!row) return nullptr;
    RegisterDrag(*row, _parentDragPanel);
    if (UpgradeHelper* helper = row->get<UpgradeHelper>()) {
        if (permanent)
            helper->InitPermanent(type);
        else
            helper->InitSingle(type);
        // The pointer is good only as long as the row lives, so code that removes such a row
        // outside a fill erases the helper from this list first.
        cachedUpgradeHelpers.push_back(helper);
    }
    // Rows are removed at once, so the count holds only this fill's rows.
    if (_table) MakeTableElementAlwaysVisible(*row, static_cast<int>(_table->node().children().size()));
    return row;
}

void UpgradeScreen::InitRestoreButton() {
    // Also called after the unlock was bought, outside a fill. The row then takes the next number
    // after the last fill, so its name comes after those of the numbered rows already there.
    if (Corvala::Version_WC() || goRestoreButtonPrefab.empty()) return;
    if ((goRestoreButton = AddRow(goRestoreButtonPrefab, NextName())))
        RegisterDrag(*goRestoreButton, _parentDragPanel);
    ++numberOfObjects;
}

void UpgradeScreen::AddViravevScoreWallButton() {
    // The row is made once, under a fixed name, and starts hidden. It is switched on only when the
    // platform's video may be shown, and a filled goVideoButton stops a second one.
    if (!goViravevScoreWallButtonPrefab.empty() && !DrawPermanentLable && !DrawPermanentPopup &&
        !goVideoButton) {
        if (eng::Node* row = AddRow(goViravevScoreWallButtonPrefab, "video obj")) {
            RegisterDrag(*row, _parentDragPanel);
            row->activate(false);
            goVideoButton = eng::Ref<eng::Node>(row);
        }
    }
    if (goVideoButton && AdManager::Instance().ShouldShowVedioAd(Corvala::videoAd_02))
        goVideoButton->activate(true);
}

// Works out where the list should stand as a share from 0 to 1 and then moves the scroll view
// there.
void UpgradeScreen::PlaceScrollBar(bool firstFill) {
    // -1 means that the list stays where the player left it. It remains -1 for a skill shop with
    // no power-up to go to.
    scrollBarValue = -1;
    ui::Panel* panel = _parentDragPanel ? _parentDragPanel->node().get<ui::Panel>() : nullptr;
    if (_scrollBar && _parentDragPanel && LocateToPowerup && indexOfFirstPowerup >= 1) {
        // The view's height in rows of 64 units. With a height of 640, 10 rows fit; with
        // numberOfObjects 25 the divisor is 26 - 10 = 16, and a first power-up at 8 gives 8 / 16 =
        // 0.5, the middle of the list.
        const float rowsShown = panel ? std::round(panel->clipRegion.w / 64.0f) : 0;
        const float divisor = static_cast<float>(numberOfObjects + 1) - rowsShown;
        const float v = static_cast<float>(indexOfFirstPowerup) / divisor;
        // A divisor of 0 gives +inf (the end); a negative one a negative value (the top).
        scrollBarValue = std::isnan(v) ? 0 : std::clamp(v, 0.0f, 1.0f);
    } else if (_scrollBar && !DrawPermanentLable) {
        scrollBarValue = 0;
    }
    // Only the first fill turns "leave it" into the top; the stored scrollBarValue stays negative.
    const float place = scrollBarValue < 0 && firstFill ? 0 : scrollBarValue;
    if (place < 0 || !_parentDragPanel || !panel || !_table) return;
    // The bar's value as a place in the list: 0 the first row at the top, 1 the last row at the bottom.
    _parentDragPanel->stopMoving();
    const eng::Bounds content = _parentDragPanel->contentBounds();
    // How far the list can move: content 1000 high in a view of 600 leaves 400, so a place of 0.5
    // moves it by 200. A list shorter than the view gives 0 and stays at the top.
    const float travel = std::max(0.0f, content.size().y - panel->clipRegion.w);
    eng::Vec3 at = _parentDragPanel->node().xform().localPosition();
    const eng::Vec2 clip = panel->clipOffset();
    const float y = travel * place;
    // The scroll view moves by its position and its panel's clip offset together.
    at.y = startY_ + y;
    _parentDragPanel->node().xform().setLocalPosition(at);
    // The clip offset goes the opposite way by the same amount. In the example the panel rises by
    // 200 and the clip offset becomes -200, so the visible window stays still on the screen while
    // the rows move under it.
    panel->setClipOffset({clip.x, -y});
}

// ---- pay tabs -----------------------------------------------------------------------------------------

void UpgradeScreen::SelectTab(int which) {
    // Chooses a tab by index, which must be 0, 1 or 2, as the three click handlers pass it; it is
    // not checked. The tab table and the pay types below have to stay in the same order.
    struct Tab {
        eng::Node* active;
        eng::Node* inactive;
        ui::Label* label;
    };
    const Tab tabs[3] = {{goXiaoMiTabWeChatActive, goXiaoMiTabWeChatInactive, labelXiaoMiTabWeChat},
                         {goXiaoMiTabMessageActive, goXiaoMiTabMessageInactive, labelXiaoMiTabMessage},
                         {goXiaoMiTabWeChatActive1, goXiaoMiTabWeChatInactive1, labelXiaoMiTabWeChat1}};
    for (int i = 0; i < 3; ++i) {
        Shown(tabs[i].active, i == which);
        Shown(tabs[i].inactive, i != which);
        if (tabs[i].label) tabs[i].label->color = i == which ? kTabChosen : eng::Color::white();
    }
    // The first tab gives pay type 4, the second 3 and the third 1.
    static constexpr int kPayTypes[3] = {4, 3, 1};
    payType = kPayTypes[which];
    if (_table) _table->reposition();
    if (_parentDragPanel) {
        _parentDragPanel->stopMoving();
        if (ui::Panel* panel = _parentDragPanel->node().get<ui::Panel>()) {
            eng::Vec3 at = _parentDragPanel->node().xform().localPosition();
            // Back to the top of the list: the panel returns to the height remembered in
            // onEnable() and the vertical clip offset to 0, the same pair PlaceScrollBar() sets
            // for place 0. The horizontal offset is left alone.
            at.y = startY_;
            _parentDragPanel->node().xform().setLocalPosition(at);
            panel->setClipOffset({panel->clipOffset().x, 0});
        }
    }
}

void UpgradeScreen::OnClickTabXiaoMiPayWeChat() {
    if (hasTabView) SelectTab(0);
}
void UpgradeScreen::OnClickTabXiaoMiPayMessage() {
    if (hasTabView) SelectTab(1);
}
void UpgradeScreen::OnClickTabXiaoMiPayWeChat1() {
    if (hasTabView) SelectTab(2);
}

// Lays out the first two tabs side by side, centred 90 units to either side of the middle. A tab
// is moved through the parent of its active node, so the active and inactive looks move together.
void UpgradeScreen::OnRefreshVovoWachatView() {
    if (!hasTabView) return;
    for (eng::Node* n : {goXiaoMiTabWeChatActive, goXiaoMiTabWeChatInactive, goXiaoMiTabMessageActive,
                         goXiaoMiTabMessageInactive})
        if (n)
            if (auto* w = n->get<ui::Widget>()) w->width = 197;
    const auto place = [](eng::Node* active, float x) {
        if (!active || !active->parent()) return;
        eng::Node& tab = *active->parent();
        tab.xform().setLocalPosition({x, 1.5f, 0});
        // The tab's hit area: the button's own collider, or the collider child that takes its taps.
        ui::Widget* hit = tab.get<ui::Widget>();
        // If several children carry a collider, the last one is resized; with none, the tab's own
        // widget is, if it has one.
        if (!hit || !hit->collider)
            for (const auto& c : tab.children())
                if (auto* w = c->get<ui::Widget>(); w && w->collider) hit = w;
        if (hit) hit->setSize(77, 40);
    };
    place(goXiaoMiTabWeChatActive, -90);
    place(goXiaoMiTabMessageActive, 90);
    for (ui::Label* l : {labelXiaoMiTabWeChat, labelXiaoMiTabMessage, labelXiaoMiTabWeChat1})
        if (l) l->fontSize = 16;
}

// ---- rows changed outside a fill -----------------------------------------------------------------------

void UpgradeScreen::Reposition() {
    // Only raises the table's flag, so several rows changed in a row ask for one new layout.
    if (_table) _table->repositionNow = true;
}

// Does not use the mission's name: all three rows are checked against the missions' state. A row
// already removed is null and skipped, so a repeated event changes nothing.
void UpgradeScreen::OnMissionComplete(const std::string&) {
    if (DrawPermanentLable) return;
    MissionsManager& missions = MissionsManager::Instance();
    for (int i = 0; i < 3; ++i) {
        eng::Node* row = skipMissions[static_cast<std::size_t>(i)];
        if (!row || !missions.GetMissionInfo(i).complete) continue;
        // The helper leaves the cache before its row is destroyed, as the pointer could not be
        // looked up on the row afterwards.
        if (UpgradeHelper* h = row->get<UpgradeHelper>()) std::erase(cachedUpgradeHelpers, h);
        RemoveRow(row);
        skipMissions[static_cast<std::size_t>(i)] = nullptr;
    }
    Reposition();
}

// Clears the skip rows of the old set first, then makes a row for each mission of the current set
// that is not complete yet.
void UpgradeScreen::OnMissionSetComplete() {
    if (DrawPermanentLable) return;
    for (eng::Node*& row : skipMissions) {
        if (!row) continue;
        if (UpgradeHelper* h = row->get<UpgradeHelper>()) std::erase(cachedUpgradeHelpers, h);
        RemoveRow(row);
        row = nullptr;
    }
    MissionsManager& missions = MissionsManager::Instance();
    for (int i = 0; i < 3; ++i) {
        if (missions.GetMissionInfo(i).complete) continue;
        // The rows carry fixed names instead of running numbers, so numberOfObjects is left as the
        // last fill set it.
        eng::Node* row = AddRow(ConsumablePrefab, skipMissionNames[static_cast<std::size_t>(i)]);
        if (!row) continue;
        RegisterDrag(*row, _parentDragPanel);
        if (UpgradeHelper* h = row->get<UpgradeHelper>()) {
            h->InitSingle(powerupSkipMission[static_cast<std::size_t>(i)]);
            cachedUpgradeHelpers.push_back(h);
        }
        skipMissions[static_cast<std::size_t>(i)] = row;
        // The index comes from the mission, giving 7, 8 and 9, whereas MakeBuyable() takes it from
        // the number of rows in the table.
        MakeTableElementAlwaysVisible(*row, i + 7);
    }
    // A hidden shop needs no new layout now, because its next Show() fills the table again.
    if (node().isActiveInTree()) {
        ReInitRestoreButtonAfterSkipAllMissions();
        Reposition();
    }
}

// Sets up the existing rows again with the same power-up, so that they show the missions' present
// state; no row is added or removed.
void UpgradeScreen::RefreshSkipMissions() {
    if (DrawPermanentLable) return;
    MissionsManager& missions = MissionsManager::Instance();
    for (int i = 0; i < 3; ++i) {
        eng::Node* row = skipMissions[static_cast<std::size_t>(i)];
        if (!row || missions.GetMissionInfo(i).complete) continue;
        if (UpgradeHelper* h = row->get<UpgradeHelper>())
            h->InitSingle(powerupSkipMission[static_cast<std::size_t>(i)]);
    }
}

void UpgradeScreen::ReInitRestoreButtonAfterSkipAllMissions() {
    if (Corvala::Version_WC() || !PlayerInfo::Instance().HasUnlockedRestore() || !goRestoreButton ||
        goRestoreButtonPrefab.empty())
        return;
    // The name is copied before the row is destroyed and given to the new row, so the restore
    // button keeps its place in the order of names.
    const std::string name = goRestoreButton->name();
    RemoveRow(goRestoreButton);
    goRestoreButton = AddRow(goRestoreButtonPrefab, name);
    if (goRestoreButton) RegisterDrag(*goRestoreButton, _parentDragPanel);
}

void UpgradeScreen::OnBuyCustomizationSuccess(eng::Node& row) {
    // This callback is shared by several kinds of row; only the unlock row, once the unlock is
    // really recorded, brings in the restore button and scrolls to it.
    if (row.get<UnlockRestorePurchasesButton>() && PlayerInfo::Instance().HasUnlockedRestore()) {
        InitRestoreButton();
        CenterOnRestoreDataButton();
    }
    // The row is hidden, not destroyed: its own component holds the callback that is running now.
    // The next ClearTable() removes it.
    row.activate(false);
    if (_table) _table->reposition();
}

void UpgradeScreen::CenterOnRestoreDataButton() {
    if (!_parentDragPanel) return;
    eng::Vec3 at = _parentDragPanel->node().xform().localPosition();
    // Moves the panel and its clip offset by opposite amounts, as PlaceScrollBar() does, but to a
    // fixed place far down the list instead of a measured one.
    at.y = 1000;
    _parentDragPanel->node().xform().setLocalPosition(at);
    if (ui::Panel* panel = _parentDragPanel->node().get<ui::Panel>()) panel->setClipOffset({0, -1000});
}

// While other notices remain, the panel is only refreshed. After the last one it is removed and
// its pointer cleared, so that a later fill can add a panel when new notices arrive.
void UpgradeScreen::OnNoticePurhcaseSucceed() {
    if (!m_shopNoticeItem) return;
    if (!NoticeManager::Instance().GetShopNoticeList().empty()) {
        m_shopNoticeItem->Refresh();
        return;
    }
    RemoveRow(&m_shopNoticeItem->node());
    m_shopNoticeItem = nullptr;
    Reposition();
}

// ---- lifecycle ----------------------------------------------------------------------------------------

void UpgradeScreen::start() {
    startRoutine(ReadYPanelPosAfterFrames(1));
}

void UpgradeScreen::onEnable() {
    // Read only once, at the first enable. Later the list may be standing scrolled, and reading it
    // again would make that place the new top for PlaceScrollBar() and SelectTab().
    if (_parentDragPanel && !startYKnown_) {
        startY_ = _parentDragPanel->node().xform().localPosition().y;
        startYKnown_ = true;
    }
    DataRestoreManager::eventRefreshSkipMissions.unsubscribe(std::exchange(refreshSkips_, 0));
    refreshSkips_ = DataRestoreManager::eventRefreshSkipMissions.subscribe([this] { RefreshSkipMissions(); });
}

void UpgradeScreen::onDisable() {
    DataRestoreManager::eventRefreshSkipMissions.unsubscribe(std::exchange(refreshSkips_, 0));
}

// The subscribed lambdas hold this screen's pointer, so one left behind would call into a
// destroyed object. Connections already dropped by Hide() or onDisable() are 0 by now.
void UpgradeScreen::onDestroy() {
    MissionsManager& missions = MissionsManager::Instance();
    missions.onMissionComplete.unsubscribe(std::exchange(missionComplete_, 0));
    missions.onMissionSetComplete.unsubscribe(std::exchange(missionSetComplete_, 0));
    DataRestoreManager::eventRefreshSkipMissions.unsubscribe(std::exchange(refreshSkips_, 0));
    NoticeManager::Instance().OnPurhcaseSucceed.unsubscribe(std::exchange(noticeBought_, 0));
}

// Turns the layout pointers copied from a template into the matching ones of the clone. A new
// layout pointer has to be added here, or the clone would go on using the template's node. Row
// slots are not mapped, since fills set them at run time.
void UpgradeScreen::remapReferences(const eng::CloneMap& map) {
    UIScreen::remapReferences(map);
    _table = map.map(_table);
    _parentDragPanel = map.map(_parentDragPanel);
    _scrollBar = map.map(_scrollBar);
    _scrollViewHeightResizer = map.map(_scrollViewHeightResizer);
    _outline = map.map(_outline);
    for (eng::Node** n :
         {&goXiaoMiTabWeChatActive, &goXiaoMiTabWeChatInactive, &goXiaoMiTabMessageActive,
          &goXiaoMiTabMessageInactive, &goXiaoMiTabWeChatActive1, &goXiaoMiTabWeChatInactive1, &goTabPrefab})
        *n = map.map(*n);
    labelXiaoMiTabWeChat = map.map(labelXiaoMiTabWeChat);
    labelXiaoMiTabMessage = map.map(labelXiaoMiTabMessage);
    labelXiaoMiTabWeChat1 = map.map(labelXiaoMiTabWeChat1);
}

// ---- the popup layouts --------------------------------------------------------------------------------

void UpgradePopup::Init() {
    // The popup sets itself up first and then the shop it holds; a popup without a shop works as a
    // plain popup.
    UIPopUpScreen::Init();
    if (shop) shop->Init();
}

void UpgradePopup::Show() {
    UIPopUpScreen::Show();
    if (shop) shop->Show();
}

void UpgradePopup::Hide() {
    // The shop's own hiding (the time scale, the power-up scroll) without a second popup-closed event.
    if (shop) shop->Hide();
    UIPopUpScreen::Hide();
}

void UpgradePopup::remapReferences(const eng::CloneMap& map) {
    UIPopUpScreen::remapReferences(map);
    shop = map.map(shop);
}

void UpgradeScreen::registerType() {
    // The component types used by the rows are registered along with the screen, and so is
    // UpgradePopup, so one call covers them all.
    VipCardInShop::registerType();
    TableElementAlwaysVisible::registerType();
    ViravevBagButton::registerTypes();
    eng::TypeRegistry::add<UpgradePopup>("UpgradePopup",
                                         {UISCREEN_FIELDS(UpgradePopup), ENG_FIELD(UpgradePopup, shop)});
    using T = UpgradeScreen;
    // Lists the layout's flags, template paths and node references. State made at run time, such
    // as row slots, the running number and the pay type, is left out.
    eng::TypeRegistry::add<T>("UpgradeScreen", {UISCREEN_FIELDS(T),
                                                ENG_FIELD(T, DrawUpgradesPopup),
                                                ENG_FIELD(T, DrawPermanentPopup),
                                                ENG_FIELD(T, DrawPermanentLable),
                                                ENG_FIELD(T, DrawAll),
                                                ENG_FIELD(T, UpgradesUIQuick),
                                                ENG_FIELD(T, listTitleComponent),
                                                ENG_FIELD(T, ConsumablePrefab),
                                                ENG_FIELD(T, PermanentPrefab),
                                                ENG_FIELD(T, coinPrefab),
                                                ENG_FIELD(T, DoubleCoinsPrefab),
                                                ENG_FIELD(T, goRestoreButtonPrefab),
                                                ENG_FIELD(T, goUnlockRestoreButtonPrefab),
                                                ENG_FIELD(T, goEffectSkillButtonPrefab),
                                                ENG_FIELD(T, goReviveRelayButtonPrefab),
                                                ENG_FIELD(T, _watchVideoPrefab),
                                                ENG_FIELD(T, videoButtonPrefab),
                                                ENG_FIELD(T, _rewardForVideoButtonPrefab),
                                                ENG_FIELD(T, goViravevScoreWallButtonPrefab),
                                                ENG_FIELD(T, goTenTimesScoreButtonPrefab),
                                                ENG_FIELD(T, goSuperGiftButtonPrefab),
                                                ENG_FIELD(T, thanksGiftPrefab),
                                                ENG_FIELD(T, m_shopNoticePrefab),
                                                ENG_FIELD(T, goMonthCardButtonPrefab_VIPCard),
                                                ENG_FIELD(T, goMonthCardButtonPrefab),
                                                ENG_FIELD(T, goCMMonthCardButtonPrefab),
                                                ENG_FIELD(T, viravevGiftPrefab),
                                                ENG_FIELD(T, viravevRafflePrefab),
                                                ENG_FIELD(T, trafficPrefab),
                                                ENG_FIELD(T, _table),
                                                ENG_FIELD(T, _parentDragPanel),
                                                ENG_FIELD(T, _scrollBar),
                                                ENG_FIELD(T, _scrollViewHeightResizer),
                                                ENG_FIELD(T, _outline),
                                                ENG_FIELD(T, fitterStaticHeight),
                                                ENG_FIELD(T, fitterCenterOffset),
                                                ENG_FIELD(T, hasTabView),
                                                ENG_FIELD(T, goXiaoMiTabWeChatActive),
                                                ENG_FIELD(T, goXiaoMiTabWeChatInactive),
                                                ENG_FIELD(T, labelXiaoMiTabWeChat),
                                                ENG_FIELD(T, goXiaoMiTabMessageActive),
                                                ENG_FIELD(T, goXiaoMiTabMessageInactive),
                                                ENG_FIELD(T, labelXiaoMiTabMessage),
                                                ENG_FIELD(T, goXiaoMiTabWeChatActive1),
                                                ENG_FIELD(T, goXiaoMiTabWeChatInactive1),
                                                ENG_FIELD(T, labelXiaoMiTabWeChat1),
                                                ENG_FIELD(T, goTabPrefab)});
}
