/*
 * Runs the entry screen of the trophy duel: season information, the ranking list, the player's
 * level and cups, the footer, a gift offer and an offline retry control. Show subscribes to the
 * manager's events, asks for the duel history and calls RefreshUI(true), which requests the
 * ranking; the reply reaches OnData, which redraws from the manager's data with RefreshUI(false).
 * Duels the profile still lists as unsettled are matched against the history and replayed on the
 * result screen before the player goes on. PVPManager holds the data shared by these steps, and
 * Hide drops the subscriptions made while showing. Callbacks that may outlive the screen reach it
 * through a weak reference or instance_.
 */
#include "pvp/duel/PVPEntryScreen.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <map>
#include <memory>

#include "data/screen/HNotchSupport.h"
#include "data/settings/OnlineSettings.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/Atlas.h"
#include "engine/ui/Button.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Scroller.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Tween.h"
#include "engine/ui/Widget.h"
#include "events/activities/ActivityDataManager.h"
#include "events/welfare/LuckyRollManager.h"
#include "framework/analytics/CDebugLog.h"
#include "framework/analytics/EventLog.h"
#include "framework/analytics/TapReasonEvent.h"
#include "framework/core/CoroutineUtil.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoMissions.h"
#include "meta/profile/ProfileKeys.h"
#include "online/platform/Corvala.h"
#include "pvp/core/RealPVPManager.h"
#include "pvp/duel/PVPManager.h"
#include "pvp/duel/PVPNetworkManager.h"
#include "pvp/duel/PVPRankItemHelper.h"
#include "pvp/duel/PVPResultScreen.h"
#include "pvp/duel/PVPSeasonScreens.h"
#include "run/control/Game.h"
#include "shop/giftpacks/rules/GiftManager.h"
#include "shop/offers/CustomizationDataManager.h"
#include "shop/offers/CustomizeGiftNewPopup.h"
#include "shop/vip/ParentsModelManager.h"
#include "ui/celebration/RewardManager.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"
#include "ui/framework/widgets/Buttons.h"
#include "ui/framework/widgets/ScrollUtilities.h"
#include "ui/front/PackageGiftButtonHelper.h"

namespace {

// Layout references may be absent, so both overloads accept null. The template switches a widget
// or script through its node; for a plain node pointer the non-template overload is chosen.
template <typename W>
void show(W* w, bool on) {
    if (w) w->node().activate(on);
}
void show(eng::Node* n, bool on) {
    if (n) n->activate(on);
}

// A cup slot's atlas (kept when the layout gives none) and sprite.
void setCup(ui::Sprite* s, const std::shared_ptr<ui::Atlas>& atlas, const char* sprite) {
    if (!s) return;
    if (atlas) s->atlas = atlas;
    s->spriteName = sprite;
}

constexpr int kPageStep = 4;
// Both bounds are included: paging works with 30 to 99 loaded players and stops at 29 or 100.
constexpr std::size_t kPagingFrom = 30, kPagingTo = 99;

}  // namespace

// ---- the offline control ---------------------------------------------------------------------------

void PvpEntryOfflineStateHelper::ShowState(OfflineState state) {
    SetState(state);
    // The button stays enabled in every state, also while loading; repeated taps are stopped by
    // canClickOffline in the screen's OnOfflineClick. The overlay look follows the state and is on
    // for TryAgain alone.
    if (auto* button = node().get<ui::Button>()) button->setEnabled(true);
    if (auto* look = node().get<UIButtonOverlayOff>()) look->setEnabled(state == OfflineState::TryAgain);
}

void PvpEntryOfflineStateHelper::OnClick() {
    ShowState(OfflineState::Loading);
    if (PVPEntryScreen* s = PVPEntryScreen::instance_.get()) s->OnOfflineClick();
}

// ---- life cycle ------------------------------------------------------------------------------------

void PVPEntryScreen::awake() {
    UIScreen::awake();
    instance_ = this;
}

void PVPEntryScreen::start() {
    UIScreen::start();
    // This subscription is made once in start and is not undone in Hide; the weak reference makes
    // it harmless once the screen is destroyed.
    if (RankListView)
        RankListView->onDragFinished.subscribe([self = eng::Ref<PVPEntryScreen>(this)] {
            if (self) self->OnDragFinished();
        });
}

void PVPEntryScreen::onDestroy() {
    // Cleared only while it still names this screen: if a newer one has already registered itself
    // in awake, the late end of the old one must not wipe it.
    if (instance_.get() == this) instance_ = nullptr;
    UIScreen::onDestroy();
}

void PVPEntryScreen::Init() {
    UIScreen::Init();
    // The row template stays hidden; AddPVPDataList switches on the rows it clones from it.
    if (_challengeRank) _challengeRank->node().activate(false);
    // A notched screen: the list's bottom edge moves up by the footer's allowance, once per screen.
    if (HNotchSupport::isNotch() && !_hasSetiPhoneXOffsetsIfNecessary && _scrollPanel) {
        _hasSetiPhoneXOffsetsIfNecessary = true;
        // The region's y is its centre and w its height, so half the allowance goes to the centre
        // and all of it comes off the height. With a centre of 0, a height of 400 and an allowance
        // of 40, the edges 200 and -200 become 200 and -160: the top stays put. The flag keeps a
        // second Init from shrinking the list again.
        _scrollPanel->clipRegion.y += HNotchSupport::OFFSET_BOTTOM / 2;
        _scrollPanel->clipRegion.w -= HNotchSupport::OFFSET_BOTTOM;
    }
}

void PVPEntryScreen::Show() {
    UIScreen::Show();
    FillGiftData();
    PVPManager& m = PVPManager::Instance();
    PlayerInfo& p = PlayerInfo::Instance();
    // While duels are unsettled the offers at the end of Show are held back. The flag is shared by
    // all showings and is set again when a replay in ShowResult ends.
    if (p.Pvp().IsPvpNotPayList_NotEmpty()) showPopup = false;
    // The history first: the unsettled duels are looked up in it once it has come.
    // Not waited for: the unsettled duels are looked up in whatever history has come by then.
    m.ClearEventGetRecordListCallback();
    PVPNetworkManager::Instance().GetRecordList();
    const eng::Ref<PVPEntryScreen> self(this);
    // Dropping the old handle first keeps a second Show without a Hide between from leaving two
    // handlers.
    p.onKeysChanged.unsubscribe(onKeys_);
    onKeys_ = p.onKeysChanged.subscribe([self] {
        if (self) self->OnKeyChange();
    });
    m.eventGetRankListCallback.unsubscribe(onData_);
    onData_ = m.eventGetRankListCallback.subscribe([self](int code) {
        if (self) self->OnData(code);
    });
    // Comes after the subscriptions, since it sends the ranking request whose reply OnData must
    // receive.
    RefreshUI(true);
    if (!ParentsModelManager::Instance().IsOn())
        CustomizeGiftNewPopup::ShowCustomizeNewPopUpIfNeeded_Normal_By_Position(
            CUSTOMIZATION_POP_TYPE::PvpScreen);
    if (KeyNumLabel) KeyNumLabel->text = std::to_string(p.amountOfKeys());
    // Passing true takes the due duels off the saved list, so that OnData, which makes the same
    // check, does not replay them again.
    std::vector<Record> due = CheckNeedShowResult(true);
    if (due.empty()) {
        if (Game* game = Game::Instance()) game->PvpIsFinish = false;
    } else {
        ShowResult(std::move(due), {});
    }
    // The offers waiting for the duel's entry, unless a celebration shows over it.
    if (showPopup) {
        CDebugLog::instance().CDLog("-------------");
        if (UIScreenController::getTopPup() != "CelebrationPopup") {
            GiftManager::OnScreenUIShow();
            GiftManager::ShowPopupInScreenIfNeed();
        }
    }
    TapReasonEvent::ReportCustomEvent("GAME_PAGE_FightPage", TapReasonCustomEventResult::NEUTRAL);
}

namespace {

// A package the gift button may still offer: not the unicom super-gold card, and its popup rules let it.
bool GiftStillOffered(const CustomizationDataStruct& p) {
    return p.packageType != static_cast<int>(CUSTOMIZATIONTYPE::VipCard_SuperGold_CU) &&
           CustomizationDataManager::CanShowPopupNew(p) &&
           CustomizationDataManager::ShouldShowCustomizeNewPopup(p) > 0;
}

}  // namespace

// Chooses the package for the gift button. The first showing with a button collects the candidates
// named for this screen; later ones prune that list. With none left, SetData gets null and the
// normal button takes the place of the gift one.
void PVPEntryScreen::FillGiftData() {
    if (!m_pvpGiftButton) return;
    if (!giftDatasChosen_) {
        giftDatasChosen_ = true;
        for (const CustomizationDataStruct& p : CustomizationDataManager::data())
            if (GiftStillOffered(p) && p.popScreen &&
                std::find(p.popScreen->begin(), p.popScreen->end(), kGiftButtonScreen) != p.popScreen->end())
                m_pvpGiftDatas.push_back(p);
    } else {
        // Later showings only drop what may no longer be offered; nothing new joins.
        for (std::size_t i = m_pvpGiftDatas.size(); i-- > 0;)
            if (!GiftStillOffered(m_pvpGiftDatas[i])) m_pvpGiftDatas.erase(m_pvpGiftDatas.begin() + i);
    }
    const CustomizationDataStruct* shown = nullptr;
    if (!m_pvpGiftDatas.empty()) {
        // The lowest weight comes first; equal weights keep their present order, so the rotation
        // stays steady between showings.
        std::stable_sort(m_pvpGiftDatas.begin(), m_pvpGiftDatas.end(),
                         [](const auto& a, const auto& b) { return a.weight < b.weight; });
        // With three packages the showings use index 0, 1, 2 and then 0 again. The same test
        // catches an index left too high after the list was pruned.
        if (m_showGiftIndex >= m_pvpGiftDatas.size()) m_showGiftIndex = 0;
        // Each showing offers the next package.
        shown = &m_pvpGiftDatas[m_showGiftIndex++];
    }
    m_pvpGiftButton->SetData(shown);
    if (shown && m_pvpGiftButton->PackageNameLabel) m_pvpGiftButton->PackageNameLabel->text = shown->name;
    show(m_rightButton_normal, shown == nullptr);
    show(m_rightButton_gift, shown != nullptr);
}

void PVPEntryScreen::OnKeyChange() {
    if (KeyNumLabel) KeyNumLabel->text = std::to_string(PlayerInfo::Instance().amountOfKeys());
}

void PVPEntryScreen::PopupGift() {
    GiftManager::OnPvpShow();
}

// Undoes what Show and the buttons subscribed and zeroes the handles. A settings download that
// ends after this no longer refreshes the screen; the next Show does that itself.
void PVPEntryScreen::Hide() {
    UIScreen::Hide();
    PVPManager& m = PVPManager::Instance();
    PlayerInfo::Instance().onKeysChanged.unsubscribe(onKeys_);
    m.eventCollectFinalPrizeCallback.unsubscribe(onPrize_);
    m.eventGetRankListCallback.unsubscribe(onData_);
    ActivityDataManager::RemoveOnFinishedDownloadingOnlineSettingsHandler(onActivities_);
    onKeys_ = onPrize_ = onData_ = onActivities_ = 0;
}

// ---- buttons ---------------------------------------------------------------------------------------

bool PVPEntryScreen::IsEligible() {
    PlayerInfo& p = PlayerInfo::Instance();
    return p.Missions().missionCompletedSum() > 0 || p.playGames() >= PVPManager::PvpPlayGamesLimit();
}

void PVPEntryScreen::OnButtonFight() {
    // Only a look, with nothing removed: the due duels must still be on the list for
    // ShowReusltScreen to take. The fight then follows the last result instead of opening over it.
    if (CheckNeedShowResult(false).empty()) return GotoFight();
    ShowReusltScreen([] {
        if (PVPEntryScreen* s = PVPEntryScreen::instance_.get()) s->GotoFight();
    });
}

void PVPEntryScreen::GotoFight() {
    // With the shield on, the alert replaces the whole start: the first-play mark stays and no
    // click is logged.
    if (PVPManager::Instance().IsShield) return show(m_shieldAlert, true);
    PlayerInfo::Instance().Container<ProfileKey::Pvp_IsFirstTimePlay>().Value(false);
    EventLog::LogStr(EventLogType::PVP, "PVP_FightClickCount", "1");
    UIScreenController::QueuePopup("PVPMatchPopUp2");
}

void PVPEntryScreen::CloseShieldAlert() {
    show(m_shieldAlert, false);
}

void PVPEntryScreen::OnButtonRule() {
    EventLog::LogStr(EventLogType::PVP, "PVP_RuleClickCount", "1");
}

void PVPEntryScreen::OnButtonFightHistory() {
    EventLog::LogStr(EventLogType::PVP, "PVP_FightHistoryListClickCount", "1");
    if (CheckNeedShowResult(false).empty()) return UIScreenController::PushPopup("PVPHistoryPopup");
    ShowReusltScreen([] { UIScreenController::PushPopup("PVPHistoryPopup"); });
}

void PVPEntryScreen::OnClickBonusShop() {
    // The mall spends the duel's points.
    LuckyRollManager::Instance().IsFromLuckyRollToBonusPointShop = false;
    UIScreenController::QueuePopup("BonusPointPopup");
}

// The mode choice needs all four conditions: duels switched on, an eligible player, the real-time
// mode switched on and its season open by time. Otherwise the way back leads to the front screen.
void PVPEntryScreen::OnButtonBack() {
    const OnlineSettings& s = OnlineSettings::instance();
    const bool realPvp =
        s.IsPvpOn() && IsEligible() && s.IsRealPvpOn() && RealPVPManager::Instance().SeasonOpenByTime();
    UIScreenController::PushScreen(realPvp ? "PvpSelection" : "FrontUI");
}

void PVPEntryScreen::OnCollectFinalPrizeClick() {
    PVPManager& m = PVPManager::Instance();
    // Repeated taps replace the handler instead of adding one, so a reply is handled once.
    m.eventCollectFinalPrizeCallback.unsubscribe(onPrize_);
    onPrize_ = m.eventCollectFinalPrizeCallback.subscribe([self = eng::Ref<PVPEntryScreen>(this)](int code) {
        if (self) self->OnFinalPrizeData(code);
    });
    PVPNetworkManager::Instance().CollectFinalPrize();
}

// The handler serves one reply, good or bad. Code 0 redraws from the manager's data without a new
// ranking request; other codes leave the screen as it is.
void PVPEntryScreen::OnFinalPrizeData(int code) {
    PVPManager::Instance().eventCollectFinalPrizeCallback.unsubscribe(onPrize_);
    onPrize_ = 0;
    if (code == 0) RefreshUI(false);
}

void PVPEntryScreen::OnOfflineClick() {
    eng::Log::info("OnOfflineClick");
    if (!canClickOffline) return;
    canClickOffline = false;
    // One retry at a time: the download's end, good or not, refreshes the screen, and a refresh that
    // lands offline again frees the control.
    ActivityDataManager::RemoveOnFinishedDownloadingOnlineSettingsHandler(onActivities_);
    onActivities_ = ActivityDataManager::AddOnFinishedDownloadingOnlineSettingsHandler([] {
        if (PVPEntryScreen* s = PVPEntryScreen::instance_.get()) s->On_ActivityDataManager_Callback();
    });
    ActivityDataManager::instance().DownloadNow();
}

void PVPEntryScreen::On_ActivityDataManager_Callback() {
    eng::Log::info("On_ActivityDataManager_Callback");
    ActivityDataManager::RemoveOnFinishedDownloadingOnlineSettingsHandler(onActivities_);
    onActivities_ = 0;
    RefreshUI(true);
}

// ---- refresh ---------------------------------------------------------------------------------------

void PVPEntryScreen::Reset() {
    // Everything starts hidden and the list empty, so RefreshUI has to switch on just what the
    // present state calls for.
    ClearGrid();
    for (eng::Node* n : {NoNetWorkObj, InfoObj, FirstWinObj, AwardObj, RankTitleObj, Footer_Fight})
        show(n, false);
}

void PVPEntryScreen::ClearGrid() {
    if (_grid) ClearListRows(_grid->node());
}

int PVPEntryScreen::rowCount() const {
    return _grid ? ActiveListRows(_grid->node()) : 0;
}

// Redraws the whole screen. With needQueryData the list stays empty until the ranking reply leads
// through OnData to a second call with false, which fills it from the manager.
void PVPEntryScreen::RefreshUI(bool needQueryData) {
    PVPManager& m = PVPManager::Instance();
    Reset();
    if (TitleLabel) TitleLabel->text = Strings::Get(std::string_view("PVP_TITLE"));
    show(LockPvpButton, !IsEligible());
    if (m_bonusValueText) m_bonusValueText->text = std::to_string(m.Points);
    show(TimeLabel, false);
    if (m.ActivityState != 0 && Corvala::isServerReachable()) {
        show(InfoObj, true);
        if (Info_SeasonLabel)
            Info_SeasonLabel->text =
                Strings::Get(std::string_view("PVP_CURRENT_SEASON"), {std::to_string(m.SeasonId)});
        if (Info_TimeLabel)
            Info_TimeLabel->text = Strings::Get(std::string_view("PVP_REMAINING_DAY"),
                                                {"[013F6EFF]" + std::to_string(m.RemainingDays) + "[-]"});
        // No fight button until the player's own entry has a user id.
        show(Footer_Fight, !m.MyPlayerData.UserID.empty());
        if (needQueryData)
            QueryPVPData();
        else
            AddPVPData();
    } else {
        // Frees the retry control again: OnOfflineClick locked it, and this branch means the retry
        // did not bring the screen online.
        canClickOffline = true;
        show(NoNetWorkObj, true);
    }
    if (BoxAnim) {
        BoxAnim->style = ui::TweenStyle::Loop;
        BoxAnim->playForward();
    }
    RefreshLeft();
    RefreshMiddle();
    // Last, because the positions depend on whether the fight button was switched on above.
    LayoutFooter();
}

void PVPEntryScreen::QueryPVPData() {
    // The empty callback is enough here: the reply is taken up through the rank list event that
    // Show subscribed to.
    PVPNetworkManager::Instance().GetRankList(true, 0, kFirstPageLimit, {});
}

// The player's own entry comes first, then the ranking in its order; an empty ranking gives no
// rows at all, not even the own one. The pointers lead into the manager's data and hold only until
// that list is refilled, so use them at once.
std::vector<const PVPPlayerData*> PVPEntryScreen::DataList() const {
    const PVPManager& m = PVPManager::Instance();
    std::vector<const PVPPlayerData*> list;
    if (m.ListPlayerData.empty()) return list;
    list.push_back(&m.MyPlayerData);
    for (const PVPPlayerData& d : m.ListPlayerData) list.push_back(&d);
    return list;
}

// Makes one row per entry from the template. With clearGrid it replaces the list and returns to
// its start; without it the rows are added behind the present ones and the scroll position stays,
// as paging needs.
void PVPEntryScreen::AddPVPDataList(const std::vector<const PVPPlayerData*>& list, bool clearGrid) {
    if (clearGrid) ClearGrid();
    if (!_challengeRank || !_grid || list.empty()) return;
    const PVPManager& m = PVPManager::Instance();
    int n = 0;
    for (const PVPPlayerData* d : list) {
        eng::Node& made = world().clone(_challengeRank->node(), &_grid->node(), false);
        char name[16];
        // Zero padding makes the name order match the row order within a call: 002 sorts before
        // 010.
        std::snprintf(name, sizeof name, "%03d", n);
        made.setName(name);
        made.activate(true);
        // The own colour wins over the striping; among the others, rows 0, 2, 4 take
        // doublePlayerColor and rows 1, 3, 5 oddPlayerColor.
        const bool own = m.IsMe(d);
        const eng::Color bg = own          ? eng::Color(meColor)
                              : n % 2 == 1 ? eng::Color(oddPlayerColor)
                                           : eng::Color(doublePlayerColor);
        if (PVPRankItemHelper* row = made.get<PVPRankItemHelper>()) row->Init(*d, true, bg, own);
        ++n;
    }
    _grid->reposition();
    if (clearGrid && _scrollPanel) {
        // Whole-number halving comes before the multiplication: 31 rows give 15 * 32 = 480 above
        // the clip centre, not 496.
        const float y =
            _scrollPanel->clipRegion.y + _scrollPanel->clipOffset().y + static_cast<float>(n / 2 * 32);
        _grid->node().xform().setLocalPosition({4.0f, y, 0.0f});
        if (RankListView) ResetScrollToStart(*RankListView);
    }
}

void PVPEntryScreen::AddPVPData() {
    AddPVPDataList(DataList(), true);
}

// Handles the ranking reply whatever its code. It must refresh with false: true would send another
// request, whose reply would come back here without end.
void PVPEntryScreen::OnData(int) {
    RefreshLeft();
    RefreshMiddle();
    RefreshUI(false);
    // The history may have arrived since Show looked, so duels that could not be matched then may
    // be due now.
    std::vector<Record> due = CheckNeedShowResult(true);
    if (!due.empty()) ShowResult(std::move(due), {});
    ShowAward();
}

void PVPEntryScreen::OnDragFinished() {
    const std::size_t count = PVPManager::Instance().ListPlayerData.size();
    if (count < kPagingFrom || count > kPagingTo || m_loadingMoreFlag) return;
    // Not while the list is pulled down past its top.
    if (RankListView && RankListView->constrainOffset().y >= 0.1f) return;
    // Set until the reply, so that more drags meanwhile do not request the same page again. The
    // old count marks where the new entries begin: with 30 players the request runs from 30 to 34,
    // and if the list then holds 34, entries 30 to 33 become rows.
    m_loadingMoreFlag = true;
    m_lastRankCount = count;
    const int start = static_cast<int>(count);
    PVPNetworkManager::Instance().GetRankList(false, start, start + kPageStep, [](bool ok) {
        PVPEntryScreen* s = PVPEntryScreen::instance_.get();
        if (!s) return;
        // Freed before the result is judged, so a failed or empty page can be asked for again by
        // the next drag.
        s->m_loadingMoreFlag = false;
        const auto& list = PVPManager::Instance().ListPlayerData;
        if (!ok || list.size() <= s->m_lastRankCount) return;
        std::vector<const PVPPlayerData*> added;
        for (std::size_t i = s->m_lastRankCount; i < list.size(); ++i) added.push_back(&list[i]);
        s->AddPVPDataList(added, false);
    });
}

void PVPEntryScreen::RefreshLeft() {
    const PVPManager& m = PVPManager::Instance();
    const PvpLevelConfig& level =
        PVPManager::GetPvpLevelFromCup(m.MyPlayerData.AmountOfCups, m.MyPlayerData.Rank);
    if (SeasonKeyLabel) SeasonKeyLabel->text = std::to_string(level.KeyAward);
    // The texture lookups take the level's rank less one.
    if (SeasonHeadTex) SeasonHeadTex->spriteName = PVPManager::GetFrameTexture(level.Rank - 1);
}

void PVPEntryScreen::RefreshMiddle() {
    const PVPManager& m = PVPManager::Instance();
    const PvpLevelConfig& level =
        PVPManager::GetPvpLevelFromCup(m.MyPlayerData.AmountOfCups, m.MyPlayerData.Rank);
    // Both layouts go off first, then exactly one comes on: RankObj2 from Rank_WangZhe upwards,
    // which has no cup slots, or RankObj1 with them.
    show(RankObj1, false);
    show(RankObj2, false);
    const std::string banner = PVPManager::GetBannerTexture(&level);
    auto setBanner = [&banner](ui::Sprite* s) {
        if (!s) return;
        s->node().activate(!banner.empty());
        s->spriteName = banner;
    };
    if (level.Rank >= PvpLevelConfig::Rank_WangZhe) {
        show(RankObj2, true);
        if (RankTex2) RankTex2->spriteName = PVPManager::GetAwardTexture(level.Rank - 1);
        setBanner(RankBanner2);
        return;
    }
    show(RankObj1, true);
    if (RankTex) RankTex->spriteName = PVPManager::GetAwardTexture(level.Rank - 1);
    setBanner(RankBanner);
    // All slots go off first, so that a level needing fewer cups than the last one leaves none
    // over. A level of 5 cups with 3 won shows five slots, the first three then changed to the won
    // cup.
    for (ui::Sprite* s : LevelCupSpriteArray) show(s, false);
    const int won = PVPManager::GetCupForThisLevel(m.MyPlayerData.AmountOfCups, m.MyPlayerData.Rank);
    // More cups than the layout has slots: the slots set so far stay, and the failure is logged.
    try {
        // The access by at() is what raises the failure: with 3 slots and a level of 5, slots 0 to
        // 2 are set, index 3 throws, and the won cups and the grid's reposition are skipped.
        for (std::size_t i = 0; i < static_cast<std::size_t>(std::max(level.Cup, 0)); ++i) {
            ui::Sprite* s = LevelCupSpriteArray.at(i);
            show(s, true);
            setCup(s, NormalAtlas, "Icon_TrophyCup_272");
        }
        for (std::size_t i = 0; i < static_cast<std::size_t>(std::max(won, 0)); ++i)
            setCup(LevelCupSpriteArray.at(i), MenuAtlas, "cup");
        if (LevelCupGrid) LevelCupGrid->reposition();
    } catch (const std::exception& e) {
        CDebugLog::instance().CDLogException(e);
    }
}

// Lines up the active footer buttons from x 0, leaving no gap for a hidden one. Neighbouring
// centres are half of each width plus the spacing apart: widths 60 and 100 with a spacing of 10
// put the second at 30 + 10 + 50 = 90.
void PVPEntryScreen::LayoutFooter() {
    float x = 0, lastWidth = 0;
    bool first = true;
    for (eng::Node* b : {Footer_Home, Footer_Item, Footer_Fight}) {
        if (!b || !b->isActiveSelf()) continue;
        const float w = GetFooterBtnSize(*b);
        x = first ? 0.0f : x + lastWidth / 2 + FooterSpacing + w / 2;
        first = false;
        lastWidth = w;
        b->xform().setLocalPosition({x, HNotchSupport::isNotch() ? HNotchSupport::OFFSET_BOTTOM : 0.0f, 0});
    }
}

// The width comes from the "2outline" widget under the button's first child; a button built
// otherwise counts as 50 wide and is logged.
float PVPEntryScreen::GetFooterBtnSize(const eng::Node& button) {
    const eng::Node* face = button.childCount() > 0 ? button.child(0) : nullptr;
    const eng::Node* outline = face ? face->findChild("2outline") : nullptr;
    if (const ui::Widget* w = outline ? outline->get<ui::Widget>() : nullptr)
        return static_cast<float>(w->width);
    eng::Log::info("GetFooterBtnSize : no widget \"2outline\" under the first child of " + button.name());
    return 50.0f;
}

// ---- unsettled duels and the season award ----------------------------------------------------------

std::vector<PVPEntryScreen::Record> PVPEntryScreen::CheckNeedShowResult(bool remove) {
    const PVPManager& m = PVPManager::Instance();
    PlayerInfo& p = PlayerInfo::Instance();
    std::vector<Record> found;
    if (m.ListRecordData.empty() || !p.Pvp().IsPvpNotPayList_NotEmpty()) return found;
    std::map<std::string, Record> waiting = p.Pvp().CopyPvpNotPayList();
    for (const PVPRecordData& r : m.ListRecordData) {
        auto it = waiting.find(r.PvpId);
        // A duel that one side has not finished stays waiting for a later check.
        if (it == waiting.end() || !r.Me.IsEnd || !r.Other.IsEnd) continue;
        Record e = it->second;
        e.myScore = r.Me.Score;
        e.competitorScore = r.Other.Score;
        e.competitorName = r.Other.Nick;
        // Points into the manager's history and holds until that is refilled; ShowResult copies
        // the record before its first wait.
        e.record = &r;
        found.push_back(std::move(e));
    }
    if (remove && !found.empty()) {
        for (const Record& e : found) p.Pvp().RemovePvpNotPayList(e);
        p.SaveIfDirty();
    }
    // Gives the reverse of the history's order, so the duel listed last there is replayed first.
    std::reverse(found.begin(), found.end());
    return found;
}

// onComplete runs after a replay and is dropped when nothing is due, so callers check for due
// duels first and go on directly if there are none.
void PVPEntryScreen::ShowReusltScreen(std::function<void()> onComplete) {
    std::vector<Record> due = CheckNeedShowResult(true);
    if (!due.empty()) ShowResult(std::move(due), std::move(onComplete));
}

void PVPEntryScreen::ShowResult(std::vector<Record> list, std::function<void()> onComplete) {
    // The records are copied: the history may be replaced while the replay runs.
    std::vector<PVPRecordData> records;
    // An entry without a record gets an empty one, which keeps both lists in step for the shared
    // index below.
    for (const Record& e : list) records.push_back(e.record ? *e.record : PVPRecordData{});
    // Everything is passed as a parameter and nothing captured: parameters are kept in the
    // routine's frame, while captures would vanish with this lambda when ShowResult returns.
    auto replay = [](std::vector<Record> list, std::vector<PVPRecordData> records,
                     std::function<void()> onComplete) -> eng::Routine {
        for (std::size_t i = 0; i < list.size(); ++i) {
            // These static fields are filled before the push, so the result screen finds them when
            // it opens. One set serves all duels, hence the wait for isClosed before the next is
            // written.
            PVPResultScreen2::competitorName = list[i].competitorName;
            PVPResultScreen2::oldCup = records[i].Me.AmountOfCups;
            PVPResultScreen2::oldRank = records[i].Me.Rank;
            PVPResultScreen2::myScore = list[i].myScore;
            PVPResultScreen2::competitorScore = list[i].competitorScore;
            PVPResultScreen2::MyData = records[i].Me;
            PVPResultScreen2::OtherData = records[i].Other;
            UIScreenController::PushScreen("PVPResultScreen2");
            co_yield eng::RealSeconds{0.1f};
            while (!PVPResultScreen2::isClosed) co_yield eng::RealSeconds{0.1f};
        }
        co_yield eng::RealSeconds{0.1f};
        // If the player went to another screen after the last result, the follow-up is skipped so
        // that it does not open there. The offers are allowed again in either case.
        if (UIScreenController::GetTopScreenName() == "PVPEntry" && onComplete) {
            auto run = std::exchange(onComplete, {});
            run();
        }
        PVPEntryScreen::showPopup = true;
    };
    try {
        Tovrik::Common::CoroutineUtil::StartCoroutine(
            replay(std::move(list), std::move(records), std::move(onComplete)));
    } catch (const std::exception& e) {
        CDebugLog::instance().CDLogException(e);
    }
}

// Asks the server to confirm the season award. A failure leaves hasShow false, so the next ranking
// reply tries again while the award is still due.
void PVPEntryScreen::ShowAward() {
    PVPManager& m = PVPManager::Instance();
    if (hasShow || !m.SeasonAwardDue()) return;
    PVPNetworkManager::Instance().UpdateAward(
        [] {
            // A second confirmation finds the result shown and grants nothing.
            if (PVPEntryScreen::hasShow) return;
            PVPEntryScreen::hasShow = true;
            UIScreenController::CloseTopPopup();
            // The server has marked the award received: the keys go into the saved reward keeper at
            // once, so that a process stopped on the season's result keeps them. They are celebrated
            // once the player leaves that screen, which the celebration would otherwise cover.
            PVPManager::Instance().GrantSeasonAward(false);
            UIScreenController::PushScreen(std::string(UIScreens::PVPSeasonResultScreen));
            PVPSeasonResultScreen::onClose = [] {
                // Without waiting rewards, closing the season result opens no celebration.
                if (RewardManager::rewardsToUnlockCount() > 0)
                    UIScreenController::QueuePopup("CelebrationPopup");
            };
        },
        {});
}

// ---- registration ----------------------------------------------------------------------------------

void PvpEntryOfflineStateHelper::registerType() {
    using H = PvpEntryOfflineStateHelper;
    eng::TypeRegistry::add<H>("PvpEntryOfflineStateHelper", {OFFLINE_FIELDS(H)});
}

void PVPEntryScreen::registerType() {
    using S = PVPEntryScreen;
    // A new layout reference needs an entry here as well; run-time state such as the subscription
    // handles and the gift list stays out.
    eng::TypeRegistry::add<S>("PVPEntryScreen", {UISCREEN_FIELDS(S),
                                                 ENG_FIELD(S, TitleLabel),
                                                 ENG_FIELD(S, TimeLabel),
                                                 ENG_FIELD(S, InfoObj),
                                                 ENG_FIELD(S, Info_SeasonLabel),
                                                 ENG_FIELD(S, Info_TimeLabel),
                                                 ENG_FIELD(S, NoNetWorkObj),
                                                 ENG_FIELD(S, RankListView),
                                                 ENG_FIELD(S, _grid),
                                                 ENG_FIELD(S, _scrollPanel),
                                                 ENG_FIELD(S, _challengeRank),
                                                 ENG_FIELD(S, FirstWinObj),
                                                 ENG_FIELD(S, AwardObj),
                                                 ENG_FIELD(S, RankTitleObj),
                                                 ENG_FIELD(S, SeasonKeyLabel),
                                                 ENG_FIELD(S, SeasonHeadTex),
                                                 ENG_FIELD(S, RankObj1),
                                                 ENG_FIELD(S, RankTex),
                                                 ENG_FIELD(S, RankBanner),
                                                 ENG_FIELD(S, LevelCupSpriteArray),
                                                 ENG_FIELD(S, LevelCupGrid),
                                                 ENG_FIELD(S, NormalAtlas),
                                                 ENG_FIELD(S, MenuAtlas),
                                                 ENG_FIELD(S, RankObj2),
                                                 ENG_FIELD(S, RankTex2),
                                                 ENG_FIELD(S, RankBanner2),
                                                 ENG_FIELD(S, Footer_Home),
                                                 ENG_FIELD(S, Footer_Item),
                                                 ENG_FIELD(S, Footer_Fight),
                                                 ENG_FIELD(S, BoxAnim),
                                                 ENG_FIELD(S, LockPvpButton),
                                                 ENG_FIELD(S, KeyNumLabel),
                                                 ENG_FIELD(S, m_bonusValueText),
                                                 ENG_FIELD(S, m_shieldAlert),
                                                 ENG_FIELD(S, m_pvpGiftButton),
                                                 ENG_FIELD(S, m_rightButton_normal),
                                                 ENG_FIELD(S, m_rightButton_gift)});
}
