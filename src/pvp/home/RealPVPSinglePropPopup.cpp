/*
 * Runs the lobby of the ranked prop race: the own name plate, the season's data, three panels over
 * the page (rules, scoring, season rewards) and the player's character model. Show fills the page
 * and asks the network for fresh data, and the hook set in awake redraws it through
 * UpdateUserInfo. The model and the rank icon give way to whatever covers the page:
 * HidePlayerOrRankIcon takes them away before a panel or popup opens, and _ShowPlayer brings them
 * back afterwards. Screen and popup events drive the same pair through AutoSyncer and
 * OnPopupClosed, so a new way to cover the page must use it too.
 */
#include "pvp/home/RealPVPSinglePropPopup.h"

#include <algorithm>
#include <cmath>

#include "data/settings/OnlineSettings.h"
#include "data/store/Globals.h"
#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Scroller.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Table.h"
#include "framework/analytics/EventLog.h"
#include "framework/analytics/TapReasonEvent.h"
#include "framework/scene/Utils.h"
#include "meta/catalogue/EffectSkillManager.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoBoards.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "meta/profile/PlayerInfoDailyRecords.h"
#include "meta/profile/PlayerInfoMissions.h"
#include "meta/profile/PlayerInfoPvp.h"
#include "online/platform/Corvala.h"
#include "pvp/core/RealPVPManager.h"
#include "pvp/duel/PVPManager.h"
#include "pvp/home/RankWidgets.h"
#include "pvp/home/RealPvpPlayerTools.h"
#include "pvp/home/RealPvpSeasonPopups.h"
#include "pvp/realtime/RealPVPNetworkManager.h"
#include "pvp/rooms/HRealPVPRoomManager.h"
#include "shop/offers/GiftManager.h"
#include "shop/vip/VIPManager.h"
#include "shop/vip/VipPopups.h"
#include "ui/framework/NotebookScreen.h"
#include "ui/framework/Strings.h"
#include "ui/framework/TopPlaceCode.h"
#include "ui/framework/UIScreenController.h"
#include "ui/ingame/ShieldAlertPopup.h"
#include "ui/ingame/UIModelStage.h"
#include "ui/wardrobe/CharacterScreen.h"

namespace {

void logPvp(const char* key) {
    EventLog::LogStr(EventLogType::RealPVP, key, "");
}

// One completed mission is enough, whatever the number of games; without one the games played must
// reach the duel limit, which itself counts as enough.
bool Experienced() {
    PlayerInfo& p = PlayerInfo::Instance();
    return p.Missions().missionCompletedSum() > 0 || p.playGames() >= PVPManager::PvpPlayGamesLimit();
}

}  // namespace

// ---- the panels ----------------------------------------------------------------------------------

void RealPVPSinglePropRules::Show() {
    // Title and text are read anew on each opening, so the panel follows a change of season. The
    // text has to be written before its printed size is measured below.
    node().activate(true);
    RealPVPManager& pvp = RealPVPManager::Instance();
    if (scrollView) scrollView->stopMoving();
    if (labelTitle) labelTitle->text = pvp.PvpName();
    if (labelDesc) labelDesc->text = pvp.DataControl().Season_rules();
    if (boxCollider && labelDesc) {
        // The drag area covers the whole text, whatever its length.
        const int h = static_cast<int>(std::lround(labelDesc->printedSize().y));
        // The halving is done on whole numbers: a text 300.6 high gives h = 301, a box 301 high
        // and a y of -150. The box keeps its own x and width.
        boxCollider->node().xform().setLocalPosition(
            {boxCollider->node().xform().localPosition().x, static_cast<float>(-(h / 2)), 1});
        boxCollider->setSize(boxCollider->width, h);
    }
}

void RealPVPSinglePropRules::Hide() {
    node().activate(false);
}

// The links of a cloned panel are exchanged for their counterparts in the map. A new link field
// needs a line here as well as one in registerType.
void RealPVPSinglePropRules::remapReferences(const eng::CloneMap& map) {
    labelTitle = map.map(labelTitle);
    labelDesc = map.map(labelDesc);
    boxCollider = map.map(boxCollider);
    scrollView = map.map(scrollView);
}

void RealPVPSinglePropRules::registerType() {
    using R = RealPVPSinglePropRules;
    eng::TypeRegistry::add<R>("RealPVPSinglePropRules",
                              {ENG_FIELD(R, labelTitle), ENG_FIELD(R, labelDesc), ENG_FIELD(R, boxCollider),
                               ENG_FIELD(R, scrollView)});
}

// Fills one row of the reward table: the rank's name and one cell per reward item. The first entry
// of ritems is the template the cells are made from, so without it, or without the table, only the
// name is written.
void SeaonRankReward::SetData(const RealPvpRankConfig& config) {
    if (labelRankName)
        labelRankName->text = RealPVPManager::Instance().DataControl().RankName(&config, 1, false);
    // The list is kept in a local until the loop ends because the cells are handed plain pointers
    // taken out of it.
    const auto items = config.AllSeaonRewardItems();
    if (!ritems.empty() && ritems.front() && table) {
        const auto cells =
            Utils::ArrangeChildrenNumber(table->node(), static_cast<int>(items.size()), *ritems.front());
        // Bounded by both lists, since the number of cells returned need not equal the number of
        // items; an empty cell is passed over.
        for (std::size_t i = 0; i < cells.size() && i < items.size(); ++i)
            if (cells[i]) cells[i]->SetData(items[i].get());
    }
    if (table) table->repositionNow = true;
}

void SeaonRankReward::remapReferences(const eng::CloneMap& map) {
    labelRankName = map.map(labelRankName);
    table = map.map(table);
    // The loop takes each entry by reference, so the pointer in the list itself is replaced and
    // not a copy of it.
    for (auto*& r : ritems) r = map.map(r);
}

void SeaonRankReward::registerType() {
    using S = SeaonRankReward;
    eng::TypeRegistry::add<S>("SeaonRankReward",
                              {ENG_FIELD(S, labelRankName), ENG_FIELD(S, table), ENG_FIELD(S, ritems)});
}

// Switching the panel's node on is all a caller has to do: the rows and tips are filled from here
// on each enabling, which is why OnSeaonReward only activates the node.
void RealPVPSingleRewardHelp::onEnable() {
    initItems = true;
    InitItem();
    UpdateInfo();
}

// Builds one row per rank from the first entry of sRanks as template, and does nothing without the
// table or that template. With three configs, row 0 shows configs[2] at y 0, row 1 shows
// configs[1] at -testH and row 2 shows configs[0] at -2 × testH. A child skipped as no row still
// uses up its index, so its rank is not shown and its place stays empty.
void RealPVPSingleRewardHelp::InitItem() {
    const auto& configs = RealPVPManager::Instance().DataControl().PvpRankConfigs();
    if (!tableRankReward || sRanks.empty() || !sRanks.front()) return;
    const int n = static_cast<int>(configs.size());
    const auto rows = Utils::ArrangeChildrenNumber(*tableRankReward, n, *sRanks.front());
    for (int k = 0; k < static_cast<int>(rows.size()) && k < n; ++k) {
        if (rows[static_cast<std::size_t>(k)] == nullptr) continue;  // a child that is not a row
        // The highest rank first.
        rows[static_cast<std::size_t>(k)]->SetData(configs[static_cast<std::size_t>(n - 1 - k)]);
        rows[static_cast<std::size_t>(k)]->node().xform().setLocalPosition(
            {0, -static_cast<float>(k) * testH, 0});
    }
}

void RealPVPSingleRewardHelp::UpdateInfo() {
    const RealPvpDataControl& d = RealPVPManager::Instance().DataControl();
    if (labelOldRank)
        labelOldRank->text = Strings::Get(std::string_view("REAL_PVP_Top_RANK_NAMT_TIP"),
                                          {d.RankName(d.TopConfig(), 1, false)});
    // The tip names the rank that can't be lost. It is written only for a rank of 1 or more, and
    // only if the config found has exactly that rank, so the name of another rank never stands in;
    // otherwise the label keeps its text.
    if (labelUnDropInfo && d.UnDrop() >= 1)
        if (const RealPvpRankConfig* c = d.GetConfig(d.UnDrop()); c && c->rank() == d.UnDrop())
            labelUnDropInfo->text = Strings::Get(std::string_view("REAL_PVP_UNDROP_TIP"), {c->rankName()});
}

void RealPVPSingleRewardHelp::remapReferences(const eng::CloneMap& map) {
    tableRankReward = map.map(tableRankReward);
    for (auto*& s : sRanks) s = map.map(s);
    labelOldRank = map.map(labelOldRank);
    labelUnDropInfo = map.map(labelUnDropInfo);
}

void RealPVPSingleRewardHelp::registerType() {
    using H = RealPVPSingleRewardHelp;
    // testH, the distance between two rows, is registered so that it can be set with the layout;
    // being a plain number it needs no line in remapReferences.
    eng::TypeRegistry::add<H>(
        "RealPVPSingleRewardHelp",
        {ENG_FIELD(H, tableRankReward), ENG_FIELD(H, sRanks), ENG_FIELD(H, labelOldRank),
         ENG_FIELD(H, labelUnDropInfo), ENG_FIELD(H, testH)});
}

// ---- the screen ----------------------------------------------------------------------------------

void RealPVPSinglePropPopup::awake() {
    UIScreen::awake();
    // The super-VIP popup covers the lobby: the model goes until it is closed.
    if (playerInfo)
        playerInfo->callBack = [self = eng::Ref<RealPVPSinglePropPopup>(this)] {
            if (RealPVPSinglePropPopup* s = self.get()) s->HidePlayerOrRankIcon();
        };
    // The hook lives in the shared data control and not in this screen, so it holds a Ref and
    // checks it before use. A screen out of the active tree ignores the call; its next Show draws
    // the data anyway.
    RealPVPManager::Instance().DataControl().UpdateUserInfo = [self =
                                                                   eng::Ref<RealPVPSinglePropPopup>(this)] {
        if (RealPVPSinglePropPopup* s = self.get(); s && s->node().isActiveInTree()) s->UpdateUserInfo();
    };
}

// ---- the own name plate --------------------------------------------------------------------------

void RealPvpPlayerInfo::ShowInfo() {
    // The button is switched off first and UpdateVIP switches it on again where the super VIP may
    // be shown. In the other order it would stay hidden for everyone.
    if (buttonVIP) buttonVIP->activate(false);
    PlayerInfo& p = PlayerInfo::Instance();
    if (labelNickName) labelNickName->text = p.playerNickName();
    UpdateVIP(p.DailyRecords().SuperVIP() == 1);
}

// Has three outcomes: no badge at all where the super VIP may not be shown, else the lit badge
// with the red name for a member, or the unlit one with the plain name. The button is touched only
// in the last two, so the first relies on ShowInfo having hidden it.
void RealPvpPlayerInfo::UpdateVIP(bool isVIP) {
    auto badge = [](ui::Sprite* s, bool on) {
        if (s) s->node().activate(on);
    };
    if (!VIPManager::CanShowSuperVip()) {
        badge(spriteVip_ON, false);
        badge(spriteVip_OFF, false);
        if (labelNickName) labelNickName->color = c_VIPOFF;
    } else {
        badge(spriteVip_ON, isVIP);
        badge(spriteVip_OFF, !isVIP);
        if (labelNickName)
            labelNickName->color = isVIP ? eng::Color(VIPManager::SUPERVIP_RED_COLOUR) : c_VIPOFF;
        if (buttonVIP) buttonVIP->activate(true);
    }
    // Badges and button change the row's width, so the layout comes after they are all switched.
    if (table) table->reposition();
}

// The callback runs only when the popup was really asked for; a refused click must not take the
// model away, as no popup would close to bring it back.
void RealPvpPlayerInfo::OnClick() {
    if (!VIPManager::CanShowSuperVip()) return;
    SuperVipPopup::ShowPopup();
    EventLog::LogStr(EventLogType::ClickRate, TopPlaceCode(), "SuperVIPBtn");
    if (callBack) callBack();
}

void RealPvpPlayerInfo::onEnable() {
    // Dropping the old subscription first keeps it to one, even if enabling comes twice without a
    // disabling between; a second one would leave a handler whose id is lost.
    PlayerInfo::Instance().updateSuperVIP.unsubscribe(onSuperVip_);
    onSuperVip_ = PlayerInfo::Instance().updateSuperVIP.subscribe(
        [self = eng::Ref<RealPvpPlayerInfo>(this)](bool isVIP) {
            if (RealPvpPlayerInfo* s = self.get()) s->UpdateVIP(isVIP);
        });
}

void RealPvpPlayerInfo::onDisable() {
    PlayerInfo::Instance().updateSuperVIP.unsubscribe(onSuperVip_);
    onSuperVip_ = 0;
}

void RealPvpPlayerInfo::remapReferences(const eng::CloneMap& map) {
    labelNickName = map.map(labelNickName);
    spriteVip_ON = map.map(spriteVip_ON);
    spriteVip_OFF = map.map(spriteVip_OFF);
    buttonVIP = map.map(buttonVIP);
    table = map.map(table);
}

// callBack is not among the fields: the lobby's awake sets it in code.
void RealPvpPlayerInfo::registerType() {
    using P = RealPvpPlayerInfo;
    eng::TypeRegistry::add<P>(
        "RealPvpPlayerInfo",
        {ENG_FIELD(P, labelNickName), ENG_FIELD(P, spriteVip_ON), ENG_FIELD(P, spriteVip_OFF),
         ENG_FIELD(P, buttonVIP), ENG_FIELD(P, table), ENG_FIELD(P, c_VIPOFF), ENG_FIELD(P, c_VIPON),
         ENG_FIELD(P, c_VIPON_Outline), ENG_FIELD(P, c_VIPON_G_Top), ENG_FIELD(P, c_VIPON_G_Buttom)});
}

// Listens for screen changes and closed popups while enabled, with the same drop-then-subscribe
// order as the name plate. Both handlers capture a Ref by value, so a call that reaches them after
// the screen is gone does nothing.
void RealPVPSinglePropPopup::onEnable() {
    UIScreen::onEnable();
    UIScreenController::OnChangedScreen().unsubscribe(onScreen_);
    UIScreenController::OnPopupClosed().unsubscribe(onPopup_);
    const eng::Ref<RealPVPSinglePropPopup> self(this);
    onScreen_ = UIScreenController::OnChangedScreen().subscribe([self](const std::string& name) {
        if (self) self->AutoSyncer(name);
    });
    onPopup_ = UIScreenController::OnPopupClosed().subscribe([self](const std::string& name) {
        if (self) self->OnPopupClosed(name);
    });
}

void RealPVPSinglePropPopup::onDisable() {
    UIScreenController::OnChangedScreen().unsubscribe(onScreen_);
    UIScreenController::OnPopupClosed().unsubscribe(onPopup_);
    onScreen_ = onPopup_ = 0;
    UIScreen::onDisable();
}

// Draws the page with the data at hand before the two requests go out, so it is filled without
// waiting for an answer. The model comes after the gift popups: if one of them is on top by then,
// CreatePlayer finds it and leaves the model out.
void RealPVPSinglePropPopup::Show() {
    UIScreen::Show();
    if (NotebookScreen* bg = NotebookScreen::Instance()) bg->SetJieShuanZhong(false, 3);
    logPvp("RealPVPDaojuUIOpen");
    RealPVPManager& pvp = RealPVPManager::Instance();
    pvp.FightType = PVPFightType::P3Props;
    if (playerInfo) playerInfo->ShowInfo();
    UpdateUserInfo();
    RealPVPNetworkManager::Instance().GetRealPvpInfo(3);
    RealPVPNetworkManager::Instance().GetRealPvpState();
    GiftManager::OnScreenUIShow();
    GiftManager::ShowPopupInScreenIfNeed();
    if (NotebookScreen* bg = NotebookScreen::Instance()) bg->SetRealPVPSingleBG(true);
    if (_btnRoom) _btnRoom->activate(false);
    _ShowPlayer();
    TapReasonEvent::ReportCustomEvent("GAME_PAGE_PVPPage", TapReasonCustomEventResult::NEUTRAL);
}

// Closes the three panels and switches the star effect back on, undoing what HidePlayerOrRankIcon
// did to it, so the next showing starts from the bare page.
void RealPVPSinglePropPopup::Hide() {
    UIScreen::Hide();
    DelPlayer(true);
    if (objRule) objRule->Hide();
    if (objScoreRule) objScoreRule->activate(false);
    if (objRewardRule) objRewardRule->node().activate(false);
    if (rankStarEffect) rankStarEffect->activate(true);
    if (NotebookScreen* bg = NotebookScreen::Instance()) bg->SetRealPVPSingleBG(false);
}

// Called from Show and from the data control's hook, so it must bear being repeated. The reward
// shown is that of the top config, or null without one, and the current rank is passed on to the
// profile whenever a config for it exists.
void RealPVPSinglePropPopup::UpdateUserInfo() {
    RealPVPManager& pvp = RealPVPManager::Instance();
    RealPvpDataControl& d = pvp.DataControl();
    if (labelTime) labelTime->text = Strings::Get(std::string_view("REAL_PVP_TIME"), {d.Season_Time()});
    if (labelTitle) labelTitle->text = pvp.PvpName();
    if (reawdItem) reawdItem->SetData(d.TopConfig() ? d.TopConfig()->Season_Reward() : nullptr);
    if (levelDetail) levelDetail->ShowSelfInfo(false);
    if (const RealPvpRankConfig* c = d.CurrentConfig())
        PlayerInfo::Instance().Pvp().MaxRealPvpLevel(c->rank());
}

// Where the function is limited, the alert takes the place of the race. Its callback is set before
// it is queued and brings the model back; otherwise the start goes on with the prop race.
void RealPVPSinglePropPopup::OnRankStart() {
    if (!RealPVPManager::Instance().DataControl().LimitFunction())
        return OnButtonFight(PVPFightType::P3Props);
    HidePlayerOrRankIcon();
    ShieldAlertPopup::callBack = [self = eng::Ref<RealPVPSinglePropPopup>(this)] {
        if (self) self->_ShowPlayer();
    };
    UIScreenController::QueuePopup("ShieldAlertPopup");
}

void RealPVPSinglePropPopup::OnButtonFight(PVPFightType type) {
    RealPVPManager& pvp = RealPVPManager::Instance();
    if (!pvp.DataControl().IsActivity()) {
        UIScreenController::QueueErrorMessageSlidein(Strings::Get(std::string_view("REAL_PVP_CLOSE_TIP")));
        return;
    }
    // Stored only after the activity check, so a refused start leaves the fight type as it was,
    // and before the push, so the match screen finds it set.
    pvp.FightType = type;
    logPvp("RealPVPDJBegin");
    UIScreenController::PushScreen("RealPVPMatchScreen", {std::any(NetDirectorTypes::tLeagueType::None)});
    Globals::EnableInput = true;
}

// The model goes in both cases, as either popup would stand behind it. The alert brings it back
// through its callback, the room popup through OnPopupClosed once no popup is left.
void RealPVPSinglePropPopup::OnClickBtnRoom() {
    HidePlayerOrRankIcon();
    if (RealPVPManager::Instance().DataControl().LimitFunction()) {
        ShieldAlertPopup::callBack = [self = eng::Ref<RealPVPSinglePropPopup>(this)] {
            if (self) self->_ShowPlayer();
        };
        UIScreenController::QueuePopup("ShieldAlertPopup");
        return;
    }
    UIScreenController::PushPopup("RealPVPCreateRoomPopup");
    logPvp("RealPVPRoom_DaoJuUI_BTN");
}

// The three panels are nodes of this screen and not popups, so closing one raises no popup event.
// Each Close method therefore has to call _ShowPlayer itself.
void RealPVPSinglePropPopup::OnRules() {
    HidePlayerOrRankIcon();
    logPvp("RealPVPDJRule");
    if (objRule) objRule->Show();
}

void RealPVPSinglePropPopup::OnScore() {
    HidePlayerOrRankIcon();
    logPvp("RealPVPDJScore");
    if (objScoreRule) objScoreRule->activate(true);
}

void RealPVPSinglePropPopup::OnSeaonReward() {
    HidePlayerOrRankIcon();
    logPvp("RealPVPDJSeaonReward");
    if (objRewardRule) objRewardRule->node().activate(true);
}

void RealPVPSinglePropPopup::CloseRules() {
    if (objRule) objRule->Hide();
    _ShowPlayer();
}

void RealPVPSinglePropPopup::CloseScoreRule() {
    if (objScoreRule) objScoreRule->activate(false);
    _ShowPlayer();
}

void RealPVPSinglePropPopup::CloseRewardRule() {
    if (objRewardRule) objRewardRule->node().activate(false);
    _ShowPlayer();
}

void RealPVPSinglePropPopup::OnPlayerList() {
    CharacterScreen::lastUIname = kName;
    UIScreenController::PushScreen("CharacterScreen");
}

void RealPVPSinglePropPopup::OnRealPvpRank() {
    logPvp("RealPVPRANK_LIST_POPUP");
    UIScreenController::PushPopup("RealPvpRankListPopup");
}

// Experience counts for the duels and the friend rooms but not for the season race, which needs
// its switch and an open season. A newcomer with everything switched on and the season open gets
// 1, an experienced player 3.
int RealPVPSinglePropPopup::AvailableModes() {
    const OnlineSettings& s = OnlineSettings::instance();
    const bool experienced = Experienced();
    int n = 0;
    if (s.IsPvpOn() && experienced) ++n;
    if (s.IsRealPvpOn() && RealPVPManager::Instance().SeasonOpenByTime()) ++n;
    if (HRealPVPRoomManager::isRealPVPFriendMatchEnable() && experienced) ++n;
    return n;
}

void RealPVPSinglePropPopup::OnButtonBack() {
    // The selection screen is worth a stop only with a choice to make; with one mode or none the
    // way leads straight to the front screen.
    if (AvailableModes() >= 2) {
        logPvp("RealPVPOpenMainUI");
        UIScreenController::PushScreen("PvpSelection");
    } else {
        logPvp("RealPVPDJBack");
        UIScreenController::PushScreen("FrontUI");
    }
}

std::vector<int> RealPVPSinglePropPopup::OwnEffectList() {
    return RealPVPNetworkManager::ParseEffectList(RealPVPNetworkManager::GetHasTurnedOnEffectString());
}

// ---- the model -----------------------------------------------------------------------------------

void RealPVPSinglePropPopup::_ShowPlayer() {
    // Calling this while the model stands changes nothing, so the several paths that end here may
    // overlap. With no model yet, a second call stops the waiting routine and starts afresh, which
    // keeps it to one build.
    if (eng::Node* p = _Player.get(); p && p->isActiveSelf()) return;
    if (panelCurrent) panelCurrent->depth = 5;
    if (rankStarEffect) rankStarEffect->activate(true);
    if (levelDetail) levelDetail->ShowRankIcon();
    if (createPlayer_) stopRoutine(createPlayer_);
    createPlayer_ = startRoutine(CreatePlayer(), "CreatePlayer");
}

// Builds the model unless a popup is on top, in which case the page is put in its covered state
// instead. The popup is checked only at the start; one opened by this screen during the wait goes
// through HidePlayerOrRankIcon, which stops the routine.
eng::Routine RealPVPSinglePropPopup::CreatePlayer() {
    if (!UIScreenController::getTopPup().empty()) {
        HidePlayerOrRankIcon();
        co_return;
    }
    co_yield eng::EndOfFrame{};
    co_yield eng::EndOfFrame{};
    // The waiting is over and nothing below yields again, so the id is cleared; a later hide then
    // doesn't try to stop a finished routine.
    createPlayer_ = 0;
    // An earlier model that is only switched off passes the check in _ShowPlayer, so it is removed
    // here before _Player takes the new one.
    DelPlayer(true);
    PlayerInfo& p = PlayerInfo::Instance();
    eng::Node* model = RealPvpPlayerTools::CreatePlayer(
        *this, modelStage, tranPlayer, p.Collection().currentCharacter(), p.Boards().currentHoverboard(),
        {9, 160, 0}, p.Collection().currentThemeIndex(), 28);
    // _Player stays empty after a failed creation, so the next _ShowPlayer tries again.
    if (!model) co_return;
    _Player = model;
    RealPvpPlayerTools::ShowHoverboard(*model, p.Boards().currentHoverboard(),
                                       &p.Boards().hoverboardCustomizationData());
    // The player's own effect skills, never another player's.
    RealPvpPlayerTools::ShowEffectSkill(*model, OwnEffectList());
}

// The counterpart of _ShowPlayer: panel depth 0 instead of 5, star effect and rank icon off, model
// destroyed. Stopping the routine matters as much as removing the model, since a build still
// waiting would otherwise put one over the panel or popup just opened.
void RealPVPSinglePropPopup::HidePlayerOrRankIcon() {
    DelPlayer(true);
    if (panelCurrent) panelCurrent->depth = 0;
    if (rankStarEffect) rankStarEffect->activate(false);
    if (levelDetail) levelDetail->HideRankIcon();
    if (createPlayer_) stopRoutine(createPlayer_);
    createPlayer_ = 0;
}

// Without a model it returns at once and leaves the stage as it is. With isDel false the model is
// only switched off and kept; with true it is destroyed, the Ref is emptied and the stage goes
// dark.
void RealPVPSinglePropPopup::DelPlayer(bool isDel) {
    eng::Node* p = _Player.get();
    if (!p) return;
    p->activate(false);
    if (!isDel) return;
    world().destroy(*p);
    _Player = nullptr;
    if (modelStage) modelStage->SetShown(false);
}

void RealPVPSinglePropPopup::SetPanelOpen(eng::Node* panel, bool on) {
    if (panel) panel->activate(on);
}

// Puts the panels back as AutoSyncer noted them, and closes any that is not noted as open. The
// notes serve once and are cleared here. The rules panel is switched on by its node and not by
// Show, so it returns with the text it already had.
void RealPVPSinglePropPopup::ResetView() {
    if (objRule) objRule->node().activate(isOpenRule);
    SetPanelOpen(objScoreRule, isOpenScoreRule);
    if (objRewardRule) objRewardRule->node().activate(isOpenRewardRule);
    isOpenRule = isOpenScoreRule = isOpenRewardRule = false;
    _ShowPlayer();
}

// On the way back to this screen the panels are restored; for any other name their state is noted
// first and then they are hidden. The notes must come before the hiding, or they would all read
// false. They use each node's own switch, which doesn't depend on whether the screen above it is
// active.
void RealPVPSinglePropPopup::AutoSyncer(const std::string& screenName) {
    if (screenName == kName) return ResetView();
    isOpenRule = objRule && objRule->node().isActiveSelf();
    isOpenScoreRule = objScoreRule && objScoreRule->isActiveSelf();
    isOpenRewardRule = objRewardRule && objRewardRule->node().isActiveSelf();
    if (objRule) objRule->node().activate(false);
    SetPanelOpen(objScoreRule, false);
    if (objRewardRule) objRewardRule->node().activate(false);
    HidePlayerOrRankIcon();
}

void RealPVPSinglePropPopup::OnPopupClosed(const std::string&) {
    // With popups stacked, closing the upper one changes nothing: the one below still covers the
    // page, and the model waits for the last to go.
    if (UIScreenController::getTopPup().empty()) ResetView();
}

void RealPVPSinglePropPopup::remapReferences(const eng::CloneMap& map) {
    labelTitle = map.map(labelTitle);
    labelTime = map.map(labelTime);
    labelName = map.map(labelName);
    playerInfo = map.map(playerInfo);
    levelDetail = map.map(levelDetail);
    reawdItem = map.map(reawdItem);
    objRule = map.map(objRule);
    objScoreRule = map.map(objScoreRule);
    objRewardRule = map.map(objRewardRule);
    rankStarEffect = map.map(rankStarEffect);
    _btnRoom = map.map(_btnRoom);
    tranPlayer = map.map(tranPlayer);
    panelCurrent = map.map(panelCurrent);
    modelStage = map.map(modelStage);
}

void RealPVPSinglePropPopup::registerType() {
    using P = RealPVPSinglePropPopup;
    // The base screen's fields come in through UISCREEN_FIELDS. The model, its routine id, the
    // panel notes and the subscriptions are state of a running screen, so they are neither
    // registered nor remapped.
    eng::TypeRegistry::add<P>(
        "RealPVPSinglePropPopup",
        {UISCREEN_FIELDS(P), ENG_FIELD(P, labelTitle), ENG_FIELD(P, labelTime), ENG_FIELD(P, labelName),
         ENG_FIELD(P, playerInfo), ENG_FIELD(P, levelDetail), ENG_FIELD(P, reawdItem), ENG_FIELD(P, objRule),
         ENG_FIELD(P, objScoreRule), ENG_FIELD(P, objRewardRule), ENG_FIELD(P, rankStarEffect),
         ENG_FIELD(P, _btnRoom), ENG_FIELD(P, tranPlayer), ENG_FIELD(P, panelCurrent),
         ENG_FIELD(P, modelStage)});
}
