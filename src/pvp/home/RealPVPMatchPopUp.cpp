/*
 * Takes the player from the search for opponents to the race entry and fills the player slots on
 * the way. OnResetMacth starts two routines, one polling for a match and one counting seconds; the
 * match itself arrives through the MatchPlayerData event and leads over the loading bar to
 * HandOver. ScreenData sets the race kind that Show and the search read, so it has to come first.
 * Slot 0 is the own player's, and opponents start at 1. A routine id of 0 means nothing to stop,
 * and a routine zeroes its own id before it calls code that stops tasks.
 */
#include "pvp/home/RealPVPMatchPopUp.h"

#include <algorithm>
#include <utility>

#include "data/settings/OnlineSettings.h"
#include "data/store/Globals.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/Xform.h"
#include "engine/fx/ParticleEmitter.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Table.h"
#include "events/lottery/TreasureItem.h"
#include "framework/analytics/EventLog.h"
#include "meta/models/CharacterModel.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoBoards.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "meta/profile/PlayerInfoDailyRecords.h"
#include "meta/profile/PlayerInfoMissions.h"
#include "meta/profile/PlayerInfoTreasures.h"
#include "online/platform/Corvala.h"
#include "pvp/core/RealPVPManager.h"
#include "pvp/home/RankWidgets.h"
#include "pvp/home/RealPvpPlayerTools.h"
#include "pvp/realtime/RealPVPNetworkManager.h"
#include "pvp/realtime/RealPvpUtil.h"
#include "pvp/rooms/HRealPVPRoomManager.h"
#include "pvp/rooms/LeagueMatchMgr.h"
#include "run/control/PvpDirector.h"
#include "run/environment/audio/So.h"
#include "shop/vip/VIPManager.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"
#include "ui/framework/widgets/SmallWidgets.h"
#include "ui/ingame/ShieldAlertPopup.h"
#include "ui/ingame/UIModelStage.h"

using NetDirectorTypes::tLeagueType;
using NetDirectorTypes::tRoomType;

namespace {

// Null is accepted because a layout may leave a widget out. For an eng::Node* the plain overload
// below is chosen over this template, which would need a node() to call.
template <typename W>
void show(W* w, bool on) {
    if (w) w->node().activate(on);
}
void show(eng::Node* n, bool on) {
    if (n) n->activate(on);
}
void setText(ui::Label* l, const std::string& text) {
    if (l) l->text = text;
}

constexpr eng::Vec3 kModelRotation{9, 160, 0};
// The loading bar: a pause, then a hundred steps.
constexpr float kLoadingPause = 0.3f;
constexpr float kLoadingStep = 0.03f;
constexpr int kLoadingSteps = 100;
// A hand-over later than this after the match arrived is too late for the room.
constexpr auto kHandOverLimit = std::chrono::seconds(30);

// The list badge's sprite at its own size, shown at half of it.
void SetBadge(ui::Sprite& badge, const char* sprite) {
    badge.spriteName = sprite;
    // Has to follow the name: the size is taken from the sprite the badge now carries. The half
    // scale then applies to that size.
    badge.makePixelPerfect();
    badge.node().xform().setLocalScale({0.5f, 0.5f, 0.5f});
}

std::string Text(const char* id) {
    return Strings::Get(std::string_view(id));
}
std::string Text(const char* id, const std::vector<std::string>& args) {
    return Strings::Get(std::string_view(id), args);
}

}  // namespace

// ---- the slot ----------------------------------------------------------------------------------------

void PvpMatchingPlayer::SetData(const std::string& uid, const std::string& nickName, int rank, bool isSelf,
                                bool isVIP, int treasureID, tLeagueType leagueType) {
    // The slot may still carry the badge of its last player. Since this clears it, ShowRankTip has
    // to be called after SetData, as Show and MatchPlayerData do.
    HideRankIcon();
    _userID = uid;
    isSelf_ = isSelf;
    if (labelIndex) labelIndex->color = colorPlayer;
    show(labelName, true);
    show(rotation, false);
    show(spriteBG01, true);
    show(spriteBG02, false);
    show(spritePlayerm, false);
    setText(labelName, nickName);
    if (rankBox) rankBox->Rank(rank);
    // The table is laid out after the name is set, because the name's width moves what stands
    // beside it.
    if (_table) _table->reposition();
    UpdateVIP(isVIP);
    // The cell starts hidden and comes back when all four conditions hold: a ranked race, at least
    // two completed missions, the treasure feature open and hasSIM set. A league slot therefore
    // never shows one.
    if (treasure) {
        treasure->node().activate(false);
        if (leagueType == tLeagueType::None && PlayerInfo::Instance().Missions().missionCompletedSum() > 1 &&
            OnlineSettings::instance().IsTreasureOpen() && Globals::hasSIM) {
            treasure->node().activate(true);
            treasure->InitData(treasureID, false, -1, true);
            treasure->ShowNameLable(false);
            treasure->SetEmptyBgAlpha(130.0f);
        }
    }
    // Dropped before the test below, so a slot that showed the own player and is now filled with
    // another racer stops following the own super VIP.
    onSuperVip_.reset();
    if (isSelf)
        onSuperVip_ = PlayerInfo::Instance().updateSuperVIP.subscribeScoped(
            [self = eng::Ref<PvpMatchingPlayer>(this)](bool vip) {
                if (PvpMatchingPlayer* s = self.get()) s->UpdateVIP(vip);
            });
}

void PvpMatchingPlayer::SetData(const RealPvpRankPlayer& player, bool isSelf, tLeagueType leagueType) {
    // The server's rank value is turned into a level here, as Show does for the own player,
    // because the other overload hands its rank straight to the rank box.
    SetData(player.uid, player.nickName, RealPvpUtil::GetRankLv(player.rank), isSelf, player.isSuperVip,
            player.treasureID, leagueType);
    // The false marks the model as another racer's, so ModelTask shows effect skills for it only
    // when the list holds some.
    CreatePlayreModele(static_cast<Characters::CharacterType>(player.role),
                       static_cast<Rovurirediz::BoardType>(player.skids), player.theme, false,
                       HoverboardCustomizationData(player.hoverboardData), player.EffectList);
}

// Replaces a model request that is still waiting; the model already standing stays until ModelTask
// has built the new one. The customisation and the effects are moved into the routine, since it
// runs on after this call has returned.
void PvpMatchingPlayer::CreatePlayreModele(Characters::CharacterType character, Rovurirediz::BoardType board,
                                           int themeIndex, bool isSelf,
                                           std::optional<HoverboardCustomizationData> boardCustomization,
                                           std::vector<int> effectList) {
    if (modelTask_) stopRoutine(modelTask_);
    modelTask_ = startRoutine(
        ModelTask(character, board, themeIndex, isSelf, std::move(boardCustomization), std::move(effectList)),
        "ModelTask");
}

// Builds the model two frames late, so a newer request or a HidePlayer within those frames cancels
// it before anything is made. The parameters are taken by value because they must outlive the
// caller's arguments.
eng::Routine PvpMatchingPlayer::ModelTask(Characters::CharacterType character, Rovurirediz::BoardType board,
                                          int theme, bool own,
                                          std::optional<HoverboardCustomizationData> customization,
                                          std::vector<int> effects) {
    co_yield eng::EndOfFrame{};
    co_yield eng::EndOfFrame{};
    // Cleared before HidePlayer is called further down: with the id still set, HidePlayer would
    // stop the very routine it is called from, and player_ would not be set.
    modelTask_ = 0;
    eng::Node* made = RealPvpPlayerTools::CreatePlayer(*this, modelStage, tranPlayer, character, board,
                                                       kModelRotation, theme, static_cast<float>(TheScale));
    // A build may yield no node, or one without a CharacterModel; the board and the skills are
    // then left out. A null result still replaces the old model, which leaves the slot without
    // one.
    if (made != nullptr && made->findInTree<CharacterModel>(true) != nullptr) {
        RealPvpPlayerTools::ShowHoverboard(*made, board, customization ? &*customization : nullptr);
        // Another racer's skills only when he has any switched on; the own model always shows its own.
        if (own || !effects.empty()) RealPvpPlayerTools::ShowEffectSkill(*made, effects);
    }
    // The old model goes only now that the new one exists, and before player_ is overwritten, as
    // player_ is the slot's link to the old one.
    HidePlayer();
    player_ = made;
}

// Puts the slot into its searching look: the number in the empty colour, the spinner on, the name,
// badge, treasure and rank frame off, and the model destroyed. The rank badge is not touched here,
// so OnResetMacth calls HideRankIcon as well.
void PvpMatchingPlayer::Hide() {
    _userID.clear();
    if (labelIndex) labelIndex->color = colorNull;
    show(rotation, true);
    show(spriteBG01, false);
    show(spriteBG02, true);
    show(labelName, false);
    if (labelName) labelName->color = eng::Color::white();
    show(spritePlayerm, true);
    show(_imgVIP, false);
    if (treasure) treasure->node().activate(false);
    if (_table) _table->reposition();
    if (rankBox) rankBox->Hide();
    HidePlayer();
}

// The empty look without the spinner, used once a search has failed. The order matters, since Hide
// switches the spinner on.
void PvpMatchingPlayer::Wait() {
    Hide();
    show(rotation, false);
}

// Cancels a pending model as well as removing the standing one; otherwise a request made just
// before would still put a model into the slot two frames later. Calling it on an empty slot does
// nothing.
void PvpMatchingPlayer::HidePlayer() {
    if (modelTask_) stopRoutine(modelTask_);
    modelTask_ = 0;
    if (eng::Node* p = player_.get()) {
        p->activate(false);
        world().destroy(*p);
    }
    player_ = nullptr;
}

// The background and the label go as a pair, when the layout has both; the badge's root is
// switched off in either case.
void PvpMatchingPlayerBase::HideRankIcon() {
    if (sptiteBG && labelRank) {
        show(sptiteBG, false);
        show(labelRank, false);
    }
    show(objRank, false);
}

// Needs all three badge widgets and does nothing if one is missing. A rank of 0 or below counts as
// not listed, and a player listed in both gets the nationwide badge, since that branch is tested
// first. With the region setting off, neither badge shows.
void PvpMatchingPlayerBase::ShowRankTip(int allRank, int areaRank, int areaIndex) {
    if (!sptiteBG || !labelRank || !objRank) return;
    const bool region = OnlineSettings::instance().RealPvpRank_Region();
    const int maxList = RealPvpRankControl::MaxRankListNum;
    if (region && allRank > 0 && allRank <= maxList) {
        show(objRank, true);
        SetBadge(*sptiteBG, "pvp_quanfulogo");
        labelRank->node().xform().setLocalScale({0.29f, 0.29f, 0.29f});
        labelRank->text = Text("REAL_PVP_RANK_TIP_ALL", {std::to_string(allRank)});
    } else if (region && areaRank > 0 && areaRank <= maxList) {
        show(objRank, true);
        SetBadge(*sptiteBG, "pvp_quyulogo");
        labelRank->node().xform().setLocalScale({0.26f, 0.26f, 0.26f});
        const std::string area = RealPvpRankControl::AreaName(areaIndex);
        // Counts characters, not bytes: in UTF-8 each byte after a character's first has the form
        // 10xxxxxx, which the mask picks out. A name of three Chinese characters is nine bytes but
        // counts as 3, so it stays on one line; a fourth character brings the line break.
        const auto letters = std::count_if(
            area.begin(), area.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; });
        std::string format = Text("REAL_PVP_RANK_TIP_REGION");
        // The format's two characters "\n" break the line only under a long area name.
        for (std::size_t at; (at = format.find("\\n")) != std::string::npos;)
            format.replace(at, 2, letters > 3 ? "\n" : "");
        std::string out;
        // If the format can't be filled, its raw text is shown instead of an empty label.
        labelRank->text = Strings::Format(format, {area, std::to_string(areaRank)}, out) ? out : format;
    } else {
        HideRankIcon();
        return;
    }
    // HideRankIcon switches these two off separately from objRank, so turning on objRank alone
    // would not bring them back.
    show(sptiteBG, true);
    show(labelRank, true);
}

// The own slot keeps its badge in view and changes the sprite with the status, while another
// racer's badge shows only for a super VIP. When the feature can't be shown, the badge goes and
// the name turns white whatever isVIP says.
void PvpMatchingPlayer::UpdateVIP(bool isVIP) {
    const eng::Color red = VIPManager::SUPERVIP_RED_COLOUR;
    if (!VIPManager::CanShowSuperVip()) {
        show(_imgVIP, false);
        if (labelName) labelName->color = eng::Color::white();
        return;
    }
    if (isSelf_) {
        show(_imgVIP, true);
        if (_imgVIP) _imgVIP->spriteName = isVIP ? "cjhy_003" : "cjhy_003_001";
    } else {
        show(_imgVIP, isVIP);
        if (_imgVIP && isVIP) _imgVIP->spriteName = "cjhy_003";
    }
    if (labelName) labelName->color = isVIP ? red : eng::Color::white();
}

// The subscription goes first, so no VIP change reaches a slot that is being taken down. Enabling
// the slot again restores neither it nor the model; that takes a new SetData and
// CreatePlayreModele.
void PvpMatchingPlayer::onDisable() {
    onSuperVip_.reset();
    HidePlayer();
}

void PvpMatchingPlayer::registerType() {
    using B = PvpMatchingPlayerBase;
    using P = PvpMatchingPlayer;
    // Lists the widget links, the model stage and the two colours. What the slot works out at run
    // time, such as the player's id, the model and the pending task, is left out.
    eng::TypeRegistry::add<P>(
        "PvpMatchingPlayer",
        {ENG_FIELD(P, labelIndex), ENG_FIELD(B, labelName), ENG_FIELD(B, spriteBG01),
         ENG_FIELD(B, spriteBG02), ENG_FIELD(B, spritePlayerm), ENG_FIELD(B, tranPlayer),
         ENG_FIELD(P, rotation), ENG_FIELD(B, rankBox), ENG_FIELD(B, _imgVIP), ENG_FIELD(B, sptiteBG),
         ENG_FIELD(B, labelRank), ENG_FIELD(B, objRank), ENG_FIELD(P, modelStage), ENG_FIELD(B, m_chatParent),
         ENG_FIELD(B, treasure), ENG_FIELD(B, _table), ENG_FIELD(P, colorPlayer), ENG_FIELD(P, colorNull)});
}

// ---- the screen --------------------------------------------------------------------------------------

void RealPVPMatchPopUp::Init() {
    UIScreen::Init();
    instance_ = this;
    // Fetched once and kept, as WaitTime fills this format anew each second.
    time_tip_ = Text("TIME_COUNTDOWN");
}

void RealPVPMatchPopUp::onDestroy() {
    // Another instance may have registered itself since; its entry must not be cleared by this
    // one's end.
    if (instance_.get() == this) instance_ = nullptr;
}

// Reads up to three optional arguments: the race kind, the league stage and the entry action. The
// pointer form of any_cast gives null on another type, so a wrong argument leaves the default. The
// match is exact: the action has to be stored as std::function<bool()>, and a bare lambda would be
// passed over.
void RealPVPMatchPopUp::ScreenData(const std::vector<std::any>& args) {
    leagueType_ = tLeagueType::None;
    if (!args.empty())
        if (const auto* kind = std::any_cast<tLeagueType>(&args[0])) leagueType_ = *kind;
    // Emptied on each opening, so an entry action left from a search that found no match can't run
    // for a later one.
    specialEvent = {};
    if (args.size() >= 3)
        if (const auto* action = std::any_cast<std::function<bool()>>(&args[2])) specialEvent = *action;
    // A league search is titled with its stage (the second argument) and asks the league's web API.
    leagueState_ = LeagueState::preliminary;
    if (args.size() >= 2)
        if (const auto* s = std::any_cast<LeagueState>(&args[1])) leagueState_ = *s;
    setText(_txtTitle, leagueType_ == tLeagueType::League ? LeagueMatchMgr::leagueMatchName(leagueState_)
                                                          : RealPVPManager::Instance().PvpName());
}

void RealPVPMatchPopUp::Show() {
    UIScreen::Show();
    instance_ = this;
    SetOpenEffect(false);
    getData_ = true;
    // Subscribed before OnResetMacth sends the first request, so an early match is not missed.
    // Hide and HideForRace drop the hook again.
    matchHook_ = RealPVPManager::Instance().MatchControl.MatchPlayerData.subscribeScoped(
        [this](const std::vector<RealPvpRankPlayer>& list, const std::string& room, const std::string& master,
               tLeagueType kind) { MatchPlayerData(list, room, master, kind); });
    PlayerInfo& profile = PlayerInfo::Instance();
    RealPVPManager& pvp = RealPVPManager::Instance();
    if (!players.empty() && players[0]) {
        const std::string& nick = profile.playerNickName();
        players[0]->SetData(Corvala::_userid(), Strings::Nickname(nick, Corvala::_userid()),
                            RealPvpUtil::GetRankLv(pvp.PvpRankData()), true,
                            profile.DailyRecords().SuperVIP() == 1, profile.Treasures().treasureIDInWear(3),
                            leagueType_);
        ShowOwnModel();
        if (leagueType_ == tLeagueType::None) {
            const RealPvpRankControl& ranks = pvp.RankControl();
            players[0]->ShowRankTip(ranks.allRank, ranks.areaRank, ranks.areaIndex);
        }
    }
    DummyMgr::ClearDummy();
    // Comes after the own slot is filled: for a barred player it goes to ShowLimitFunction, which
    // takes the own model away again and cancels it if it is still pending.
    OnResetMacth();
    HRealPVPRoomManager::ChangeState(HMemberState::InRoom);
}

void RealPVPMatchPopUp::ShowOwnModel() {
    PlayerInfo& profile = PlayerInfo::Instance();
    if (!players.empty() && players[0])
        players[0]->CreatePlayreModele(profile.Collection().currentCharacter(),
                                       profile.Boards().currentHoverboard(),
                                       profile.Collection().currentThemeIndex(), true,
                                       profile.Boards().hoverboardCustomizationData(), {});
}

// The hook goes first, so a match arriving while the screen closes can't fill the slots again.
void RealPVPMatchPopUp::Hide() {
    matchHook_ = {};
    for (PvpMatchingPlayer* p : players)
        if (p) p->HidePlayer();
    StopTasks();
    UIScreen::Hide();
}

// Does nothing without a registered screen. UIScreen::Hide is not called here, so the screen
// itself stays up while its work ends.
void RealPVPMatchPopUp::HideForRace() {
    RealPVPMatchPopUp* self = instance_.get();
    if (self == nullptr) return;
    self->matchHook_ = {};
    self->StopTasks();
    for (PvpMatchingPlayer* p : self->players)
        if (p) p->HidePlayer();
}

// Must not be called from one of these four routines while its id is still set, or that routine
// would stop itself. Ids of 0 are skipped, so repeated calls do no harm.
void RealPVPMatchPopUp::StopTasks() {
    for (eng::RoutineId* id : {&getRankPlayers_, &waitTime_, &iSBusy_, &startPvp_}) {
        if (*id) stopRoutine(*id);
        *id = 0;
    }
}

void RealPVPMatchPopUp::SetTip(const std::string& text, float y, float scale) {
    if (!tipLabel) return;
    tipLabel->text = text;
    tipLabel->node().xform().setLocalPosition({0, y, 0});
    tipLabel->node().xform().setLocalScale({scale, scale, scale});
}

// Starts a search, both from Show and as the retry message. Each race kind has its own bar flag,
// so a bar from league races does not block the ranked search, nor the other way round.
void RealPVPMatchPopUp::OnResetMacth() {
    RealPVPManager& pvp = RealPVPManager::Instance();
    if ((leagueType_ == tLeagueType::None && pvp.DataControl().LimitFunction()) ||
        (leagueType_ == tLeagueType::League && LeagueMatchMgr::Instance().LimitFunction)) {
        ShowLimitFunction();
        return;
    }
    show(objMatchInfo, true);
    show(objMatchReset, false);
    for (std::size_t i = 1; i < players.size(); ++i)
        if (players[i]) {
            players[i]->HideRankIcon();
            players[i]->Hide();
        }
    sendNum_ = 1;
    getData_ = true;
    // Marks replies still on their way as stale. If search 4 is waiting for an answer and the
    // player retries, search_ becomes 5 and the late reply of 4 is dropped.
    ++search_;
    // Needed before the two starts below: they overwrite the ids, and a routine whose id is lost
    // could no longer be stopped.
    StopTasks();
    waitTime_ = startRoutine(WaitTime(), "WaitTime");
    getRankPlayers_ = startRoutine(GetRankPlayers(), "GetRankPlayers");
    show(timeLabel, true);
    show(sliderLoading, false);
    SetTip(Text("REAL_PVP_MATCH_PLAYER"), 120, 0.6f);
    show(buttonRankStart, true);
    show(buttonRankStartClose, false);
}

// Sends a request at once and then one every kPollSeconds, without waiting for the previous reply.
// With maxTime at 30 that is about eleven requests, at 0, 3, 6 and so on up to 30 seconds.
// sendNum_ holds the number of the next request, so it is 2 after the first.
eng::Routine RealPVPMatchPopUp::GetRankPlayers() {
    // Kept as a local copy, so the reply is compared with the search that sent it and not with
    // whichever is current by then.
    const int search = search_;
    while (getData_) {
        const int number = sendNum_++;
        const int integral = RealPVPManager::Instance().DataControl().UserIntegral();
        // A league race is searched through the league's join request ("/photon/joinMatch"), the
        // ranked race through its own; only the first request of a search carries the board's look.
        RealPVPNetworkManager& net = RealPVPNetworkManager::Instance();
        net.SendMatchRequest(
            leagueType_ == tLeagueType::League
                ? LeagueMatchMgr::Instance().GetRealPvpRandUser(
                      number, PlayerInfo::Instance().Missions().missionCompletedSum(), integral, number == 1)
                : net.GetRealPvpRandUser(number, integral, number == 1),
            leagueType_,
            [self = eng::Ref<RealPVPMatchPopUp>(this),
             search](const GenericNetworkManager::NetworkResult& r) {
                if (self && self->search_ == search) self->OnRandUserReply(r.resultCode, r.contentCode);
            });
        co_yield eng::ScaledSeconds{kPollSeconds};
    }
    getRankPlayers_ = 0;
}

// A failed request, or a content code not handled here, changes nothing: the next poll tries again
// until WaitTime runs out.
void RealPVPMatchPopUp::OnRandUserReply(int resultCode, int contentCode) {
    if (resultCode != 0) return;
    if (contentCode == kBarredCode) {
        if (leagueType_ == tLeagueType::League)
            LeagueMatchMgr::Instance().LimitFunction = true;
        else
            RealPVPManager::Instance().DataControl().SetLimitFunction(true);
        ShowLimitFunction();
        return;
    }
    if (contentCode == kServerFullCode) {
        UIScreenController::QueueSlideIn(SlideInType::TwoLineTip, Text("REAL_PVP_SERVER_FULL"));
        MatchFailure();
        // MatchFailure leaves this countdown running, so a second full-server reply has to stop it
        // here before it starts a new one from five.
        if (iSBusy_) stopRoutine(iSBusy_);
        iSBusy_ = startRoutine(ServerBusy(), "ServerBusy");
        return;
    }
    // A match: the web API's reader has raised the match event already.
    if (contentCode == 0) getData_ = false;
}

// Shows 0 up to maxTime and fails on the value after it. With 30, the label reaches 30, the next
// tick makes 31, and 31 > 30 ends the search.
eng::Routine RealPVPMatchPopUp::WaitTime() {
    currentTime_ = 0;
    if (tipLabel) {
        tipLabel->node().xform().setLocalPosition({0, 120, 0});
        tipLabel->node().xform().setLocalScale({0.6f, 0.6f, 0.6f});
    }
    while (true) {
        if (currentTime_ > maxTime) {
            // MatchFailure stops whatever waitTime_ names. Without the zero it would stop this
            // routine from within, before the retry panel's state is complete.
            waitTime_ = 0;
            MatchFailure();
            co_return;
        }
        std::string out;
        setText(timeLabel, Strings::Format(time_tip_, {std::to_string(currentTime_)}, out) ? out : time_tip_);
        co_yield eng::ScaledSeconds{1.0f};
        ++currentTime_;
    }
}

eng::Routine RealPVPMatchPopUp::ServerBusy() {
    show(buttonRankStart, false);
    show(buttonRankStartClose, true);
    // Shows 5, 4, 3, 2, 1, 0 with a second between them. The test stands after the label is set,
    // so the 0 is shown and the button is freed without a further wait.
    for (int wait = kServerBusySeconds;; --wait) {
        setText(labelServerBusyWaitTime, Text("REAL_PVP_RESET_MATCH_TIME", {std::to_string(wait)}));
        if (wait <= 0) break;
        co_yield eng::ScaledSeconds{1.0f};
    }
    show(buttonRankStart, true);
    show(buttonRankStartClose, false);
    iSBusy_ = 0;
}

// Ends the search and offers the retry. It stops the counter and the polling by hand and not
// through StopTasks, which would also end the blocked-button countdown and the loading bar.
void RealPVPMatchPopUp::MatchFailure() {
    for (std::size_t i = 1; i < players.size(); ++i)
        if (players[i]) players[i]->Wait();
    show(objMatchInfo, false);
    show(objMatchReset, true);
    for (eng::RoutineId* id : {&waitTime_, &getRankPlayers_}) {
        if (*id) stopRoutine(*id);
        *id = 0;
    }
    getData_ = false;
}

void RealPVPMatchPopUp::ShowLimitFunction() {
    show(objMatchInfo, false);
    show(objMatchReset, true);
    if (!players.empty() && players[0]) players[0]->HidePlayer();
    StopTasks();
    getData_ = false;
    // Set before the popup is queued, so it is in place when the alert needs it. It brings back
    // the own model taken away above, and checks the screen first because that may be gone by
    // then.
    ShieldAlertPopup::callBack = [self = eng::Ref<RealPVPMatchPopUp>(this)] {
        if (self) self->ShowOwnModel();
    };
    UIScreenController::QueuePopup("ShieldAlertPopup");
}

void RealPVPMatchPopUp::MatchPlayerData(const std::vector<RealPvpRankPlayer>& list, const std::string& roomID,
                                        const std::string& master, tLeagueType leagueType) {
    // Any match ends this search; another kind's match (the league's, a friend room's) goes no further.
    getData_ = false;
    if (leagueType != leagueType_) return;
    if (getRankPlayers_) stopRoutine(getRankPlayers_);
    getRankPlayers_ = 0;
    // The caller's entry (a league entry's count and price) runs once, now that the race is certain;
    // taken before it runs, so no later match runs it again. An entry that could not be paid is no
    // entry: the race is not entered.
    if (std::function<bool()> entry = std::exchange(specialEvent, {}); entry && !entry()) {
        StopTasks();
        UIScreenController::QueueErrorMessageSlidein(
            Strings::Get(std::string_view("REAL_PVP_ENTRY_FEE_FAILED")));
        RealPVPManager::BackToRealPvpMain(leagueType_);
        return;
    }
    SetOpenEffect(true);
    EventLog::LogStr(EventLogType::RealPVP, "RealPVPMatchTime", std::to_string(currentTime_));
    if (const HUIResourcer* table = HUIResourcer::instance())
        if (const AudioClipInfo* clip = table->GetAudio("matching"))
            if (So* so = So::Instance()) so->playSound(clip, false);
    std::size_t index = 1;
    const std::string& self = Corvala::_userid();
    const RealPvpRankControl& ranks = RealPVPManager::Instance().RankControl();
    // Opponents are packed from slot 1 in list order, and the own entry uses up no slot. A list of
    // A, self, B puts A in slot 1 and B in slot 2. The bounds on i and index keep a longer list
    // from running past the slots.
    for (std::size_t i = 0; i < list.size() && i < players.size(); ++i) {
        const RealPvpRankPlayer& p = list[i];
        if (p.uid == self) {
            if (players[0]) players[0]->ShowRankTip(ranks.allRank, ranks.areaRank, ranks.areaIndex);
            continue;
        }
        if (index >= players.size()) continue;
        if (PvpMatchingPlayer* slot = players[index]) {
            slot->SetData(p, false, leagueType);
            if (leagueType == tLeagueType::None) slot->ShowRankTip(p.allRank, p.areaRank, p.areaIndex);
        }
        ++index;
    }
    // The start of the time limit that HandOver checks. steady_clock is used because a change to
    // the device's clock doesn't move it.
    matchNowTime_ = std::chrono::steady_clock::now();
    roomID_ = roomID;
    master_ = master;
    roomType_ = RealPVPManager::MatchRoomType(list, self, players.size());
    if (waitTime_) stopRoutine(waitTime_);
    waitTime_ = 0;
    EventLog::LogStr(EventLogType::RealPVP,
                     roomType_ == tRoomType::KP1 ? "RealPVPMatchRobit" : "RealPVPMatchPlayer", "");
    StartPvp([self = eng::Ref<RealPVPMatchPopUp>(this)] {
        if (self) self->HandOver();
    });
}

// Works on the registered screen; without one, callBack is not run. StopTasks also ends a loading
// bar already running, so that bar's callback is dropped and only the new one can run.
void RealPVPMatchPopUp::StartPvp(std::function<void()> callBack) {
    RealPVPMatchPopUp* self = instance_.get();
    if (self == nullptr) return;
    self->StopTasks();
    self->startPvp_ = self->startRoutine(self->LoadingBar(std::move(callBack)), "StartPvp");
}

float RealPVPMatchPopUp::loading() const {
    return sliderLoading ? sliderLoading->fillAmount : 0.0f;
}

eng::Routine RealPVPMatchPopUp::LoadingBar(std::function<void()> callBack) {
    SetTip(Text("REAL_PVP_IN_GAME_WAIT"), 58, 0.4f);
    show(timeLabel, false);
    if (sliderLoading) sliderLoading->fillAmount = 0.0f;
    show(sliderLoading, true);
    co_yield eng::ScaledSeconds{kLoadingPause};
    for (int remaining = kLoadingSteps - 1; remaining >= 0; --remaining) {
        // Fills from 0.01 at remaining 99, through 0.5 at remaining 50, to exactly 1 at remaining
        // 0.
        if (sliderLoading) sliderLoading->fillAmount = 1.0f - static_cast<float>(remaining) / kLoadingSteps;
        co_yield eng::ScaledSeconds{kLoadingStep};
    }
    // Cleared before the callback, because HandOver may call StopTasks. With the id still set,
    // that would stop this routine while the callback it holds is running.
    startPvp_ = 0;
    if (callBack) callBack();
}

// Enters the race if the match is less than 30 seconds old and a PvpDirector exists. If either
// fails, the player sees the timeout banner and returns to the mode screen of this race kind.
void RealPVPMatchPopUp::HandOver() {
    if (std::chrono::steady_clock::now() - matchNowTime_ < kHandOverLimit &&
        PvpDirector::Shared() != nullptr) {
        DummyMgr::ClearDummy();
        PvpDirector::Shared()->OnClickPvp(roomType_, leagueType_, roomID_);
        return;
    }
    StopTasks();
    UIScreenController::QueueSlideIn(SlideInType::TwoLineTip,
                                     Strings::Get(std::string_view("REAL_PVP_CONNECT_TIMED_OUT")));
    RealPVPManager::BackToRealPvpMain(leagueType_);
}

void RealPVPMatchPopUp::CloseUI() {
    // A close message that reaches the screen while it is not shown must not leave a battle or
    // change screens.
    if (!node().isActiveInTree()) return;
    if (PvpDirector* director = PvpDirector::Shared()) {
        director->LeaveBattle();
        // The director's own race kind decides where to go back to; the screen's kind is used when
        // there is no director.
        RealPVPManager::BackToRealPvpMain(director->leagueType());
        return;
    }
    RealPVPManager::BackToRealPvpMain(leagueType_);
}

void RealPVPMatchPopUp::SetOpenEffect(bool on) {
    if (!_successEffect) return;
    const eng::Vec3 p = _successEffect->xform().localPosition();
    // Switched off by depth and not by deactivating: z goes to 100000 to take it out of view and
    // back to 0 to show it, while x and y stay as the layout set them.
    _successEffect->xform().setLocalPosition({p.x, p.y, on ? 0.0f : 100000.0f});
    if (!on) return;
    // The layout keeps it hidden until the first match; from then on the depth alone takes it away.
    _successEffect->activate(true);
    for (eng::ParticleEmitter* e : pEffects)
        if (e) e->play();
}

void RealPVPMatchPopUp::registerType() {
    using P = RealPVPMatchPopUp;
    // Registers the widget links and maxTime, the search's time limit. The search's own state,
    // such as its counters, routine ids and room data, is not listed.
    eng::TypeRegistry::add<P>(
        "RealPVPMatchPopUp",
        {UISCREEN_FIELDS(P), ENG_FIELD(P, _successEffect), ENG_FIELD(P, pEffects), ENG_FIELD(P, _txtTitle),
         ENG_FIELD(P, players), ENG_FIELD(P, sliderLoading), ENG_FIELD(P, timeLabel), ENG_FIELD(P, tipLabel),
         ENG_FIELD(P, objMatchInfo), ENG_FIELD(P, objMatchReset), ENG_FIELD(P, buttonRankStart),
         ENG_FIELD(P, buttonRankStartClose), ENG_FIELD(P, labelServerBusyWaitTime), ENG_FIELD(P, modelStage),
         ENG_FIELD(P, maxTime)});
}
