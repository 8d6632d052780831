/*
 * Drives the waiting lobby of the league final and fills in the league's rule page. The screen
 * holds widgets and event subscriptions, while lobby_ decides the texts, the bar and whether
 * closing is allowed. ScreenData prepares lobby_, Show hands it hooks for network, race start and
 * return to the hub, update steps it with server time, and Refresh copies its state to the
 * widgets. A match player event fills the seats and joins the round's chat room, which Hide leaves
 * again. The rule page is separate: it builds its texts once, from the stage configs, when it
 * starts.
 */
#include "pvp/league/RealPVPLeagueFinalMatchScreen.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Label.h"
#include "engine/ui/Meter.h"
#include "engine/ui/Sprite.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoBoards.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "meta/profile/PlayerInfoDailyRecords.h"
#include "meta/profile/PlayerInfoTreasures.h"
#include "online/account/clock/ServerTimeManager.h"
#include "online/platform/Corvala.h"
#include "pvp/chat/RoomChatBarComponent.h"
#include "pvp/core/RealPVPManager.h"
#include "pvp/home/RealPVPMatchPopUp.h"
#include "pvp/league/LeagueMatchUI.h"
#include "pvp/net/race/NetTypes.h"
#include "pvp/opponents/DummyMgr.h"
#include "pvp/realtime/RealPvpUtil.h"
#include "pvp/rooms/HRealPVPRoomManager.h"
#include "pvp/rooms/LeagueMatchMgr.h"
#include "pvp/rooms/RealPVPChatManager.h"
#include "run/control/PvpDirector.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"

namespace {

void Text(ui::Label* l, const std::string& t) {
    if (l) l->text = t;
}
void Activate(eng::Node* n, bool on) {
    if (n) n->activate(on);
}

// Screen arguments may carry a number as an int or as text, so both are accepted. Any other type
// gives 0, which differs from the 1 that ScreenData uses when the argument is absent.
int IntArg(const std::any& a) {
    if (const int* i = std::any_cast<int>(&a)) return *i;
    if (const std::string* s = std::any_cast<std::string>(&a)) return LeagueMatchConfig::ParseInt(*s);
    return 0;
}

}  // namespace

// ---- the lobby ----

void RealPVPLeagueFinalMatchScreen::ScreenData(const std::vector<std::any>& args) {
    UIScreen::ScreenData(args);
    // The first argument is the caller's match key: read and not needed, the manager holds it.
    lobby_.Prepare(ServerTimeManager::instance().ServerTime(), args.size() >= 2 ? IntArg(args[1]) : 1);
}

void RealPVPLeagueFinalMatchScreen::Show() {
    UIScreen::Show();
    Activate(_btnCloseON, true);
    Activate(_btnCloseOFF, false);
    PlayerInfo& profile = PlayerInfo::Instance();
    RealPVPManager& pvp = RealPVPManager::Instance();
    // Seat 0 belongs to the local player and is filled below; the other seats stay hidden until
    // match player data arrives.
    for (std::size_t i = 1; i < players.size(); ++i)
        if (players[i]) {
            players[i]->Hide();
            players[i]->HideRankIcon();
        }
    if (!players.empty() && players[0]) {
        players[0]->SetData(Corvala::_userid(), profile.playerNickName(),
                            RealPvpUtil::GetRankLv(pvp.PvpRankData()), true,
                            profile.DailyRecords().SuperVIP() == 1, profile.Treasures().treasureIDInWear(3),
                            NetDirectorTypes::tLeagueType::League);
        players[0]->CreatePlayreModele(profile.Collection().currentCharacter(),
                                       profile.Boards().currentHoverboard(),
                                       profile.Collection().currentThemeIndex(), true,
                                       profile.Boards().hoverboardCustomizationData(), {});
        const RealPvpRankControl& ranks = pvp.RankControl();
        players[0]->ShowRankTip(ranks.allRank, ranks.areaRank, ranks.areaIndex);
    }
    // The callbacks below can run long after Show, so each one that needs the screen goes through
    // self.get() and does nothing when that yields null.
    const eng::Ref<RealPVPLeagueFinalMatchScreen> self(this);
    LeagueFinalLobby::Hooks hooks;
    // The reply to a request goes back into lobby_, so the lobby sees both ends of the exchange
    // without knowing the network manager.
    hooks.send = [self](GenericNetworkManager::NetworkRequest r) {
        GenericNetworkManager::Instance().GenericAPICall_RealPVP(std::move(r), [self](const auto& nr) {
            if (RealPVPLeagueFinalMatchScreen* s = self.get()) s->lobby_.Answer(nr);
        });
    };
    // Dummies are cleared before the director is asked for the race, and this happens even when no
    // director exists, in which case no race starts.
    hooks.startRace = [](const std::string& room) {
        DummyMgr::ClearDummy();
        if (PvpDirector* d = PvpDirector::Shared())
            d->OnClickPvp(NetDirectorTypes::tRoomType::KP3, NetDirectorTypes::tLeagueType::League, room);
    };
    hooks.backToHub = [](const std::string& banner) {
        UIScreenController::QueueErrorMessageSlidein(banner);
        UIScreenController::PushScreen(LeagueMatchMgr::HUB_SCREEN);
    };
    lobby_.Open(std::move(hooks));
    open_ = true;
    // The scoped subscription lives as long as the handle in matchPlayers_; assigning an empty
    // handle in Hide ends it. disconnect_ works the same way.
    matchPlayers_ = pvp.MatchControl.MatchPlayerData.subscribeScoped(
        [self](const std::vector<RealPvpRankPlayer>& list, const std::string& room, const std::string&,
               NetDirectorTypes::tLeagueType) {
            if (RealPVPLeagueFinalMatchScreen* s = self.get()) s->_OnMatchPlayerDataComplete(list, room);
        });
    HRealPVPRoomManager& rooms = HRealPVPRoomManager::instance();
    disconnect_ = rooms.onDisconnectFromRoom.subscribeScoped([self] {
        if (RealPVPLeagueFinalMatchScreen* s = self.get()) s->Instance_onDisconnectFromRoom();
    });
    if (_slider) _slider->node().activate(false);
    // Draws the lobby's state at once, so the first frame does not show the layout's own texts
    // until update runs.
    Refresh();
}

void RealPVPLeagueFinalMatchScreen::Hide() {
    UIScreen::Hide();
    for (PvpMatchingPlayer* s : players)
        if (s) {
            s->Hide();
            s->HideRankIcon();
        }
    // Both subscriptions end before QuitRoom, so a disconnect event raised by leaving the room
    // cannot reach this screen and show the disconnect tip.
    matchPlayers_ = {};
    disconnect_ = {};
    open_ = false;
    lobby_.Close();
    HRealPVPRoomManager::instance().QuitRoom();
}

void RealPVPLeagueFinalMatchScreen::awake() {
    UIScreen::awake();
    // An existing chatBar_ ends the method early, so a repeated awake does not clone a second bar.
    if (chatBar_ || !m_chatBarPrefab || !m_chatBarParent) return;
    eng::Node& bar = world().clone(*m_chatBarPrefab, m_chatBarParent, false);
    chatBar_ = bar.get<RoomChatBarComponent>();
    if (!chatBar_) return;
    // Seats are passed in layout order with null entries kept, so a member's index equals its seat
    // index. The bar is activated only after Init has received them.
    std::vector<RoomChatMemberComponent*> members(players.begin(), players.end());
    chatBar_->Init(node(), std::move(members));
    bar.activate(true);
}

void RealPVPLeagueFinalMatchScreen::update() {
    if (!open_) return;
    // Unscaled time keeps the lobby moving at real speed even when the game's time scale is
    // changed or zero.
    const float dt = static_cast<float>(eng::Time::unscaledDelta());
    lobby_.Step(ServerTimeManager::instance().ServerTime(), dt);
    Refresh();
}

// Pulls everything from lobby_ and keeps no state of its own, so it can be called at any time. The
// two close buttons are always set to opposite states.
void RealPVPLeagueFinalMatchScreen::Refresh() {
    Text(labelTitle, lobby_.title());
    Text(labelResult, lobby_.result());
    Text(labelTip, lobby_.tip());
    Activate(_btnCloseON, lobby_.canClose());
    Activate(_btnCloseOFF, !lobby_.canClose());
    if (_slider) {
        _slider->node().activate(lobby_.barShown());
        _slider->setValue(lobby_.bar());
    }
}

// Seats the opponents from slot 1 on, as slot 0 is the local player. With three seats and the list
// A, own, B, A takes seat 1, the own entry is skipped without using a seat, and B takes seat 2. A
// null seat still uses up its slot.
void RealPVPLeagueFinalMatchScreen::_OnMatchPlayerDataComplete(const std::vector<RealPvpRankPlayer>& list,
                                                               const std::string& roomID) {
    lobby_.RoomArrived(roomID);
    std::size_t slot = 1;
    const std::string& own = Corvala::_userid();
    for (std::size_t i = 0; i < list.size() && i < players.size() && slot < players.size(); ++i) {
        if (list[i].uid == own) continue;
        if (PvpMatchingPlayer* p = players[slot]) {
            p->SetData(list[i], false, NetDirectorTypes::tLeagueType::League);
            p->ShowRankTip(list[i].allRank, list[i].areaRank, list[i].areaIndex);
        }
        ++slot;
    }
    // Without a room id the seats are still filled, but there is no chat room to join.
    if (roomID.empty()) return;
    // The round's chat room on the messaging service; its outcome needs no answer here.
    HRealPVPRoomManager::instance().JoinMatchRoom(roomID, {}, 3);
}

void RealPVPLeagueFinalMatchScreen::Instance_onDisconnectFromRoom() {
    UIScreenController::QueueSlideIn(SlideInType::TwoLineTip,
                                     Strings::Get(std::string_view("LEAGUE_FINAL_DISCONNECTED")));
    // Leaves only if lobby_ allows closing at this moment; otherwise the tip is shown and the
    // player stays in the lobby.
    OnClose();
}

void RealPVPLeagueFinalMatchScreen::OnClose() {
    if (!lobby_.canClose()) return;
    LeagueMatchMgr::Instance().GoToLeagueMatchMainScreen();
}

// Points the layout links of a cloned screen at the clone's own objects. A new linked field needs
// a line here and an entry in registerType. chatBar_ is not a layout link, as awake creates it.
void RealPVPLeagueFinalMatchScreen::remapReferences(const eng::CloneMap& map) {
    for (auto*& p : players) p = map.map(p);
    m_chatBarParent = map.map(m_chatBarParent);
    m_chatBarPrefab = map.map(m_chatBarPrefab);
    labelTitle = map.map(labelTitle);
    labelResult = map.map(labelResult);
    labelTip = map.map(labelTip);
    _btnCloseON = map.map(_btnCloseON);
    _btnCloseOFF = map.map(_btnCloseOFF);
    _slider = map.map(_slider);
}

void RealPVPLeagueFinalMatchScreen::registerType() {
    using T = RealPVPLeagueFinalMatchScreen;
    eng::TypeRegistry::add<T>("RealPVPLeagueFinalMatchScreen",
                              {UISCREEN_FIELDS(T), ENG_FIELD(T, players), ENG_FIELD(T, m_chatBarParent),
                               ENG_FIELD(T, m_chatBarPrefab), ENG_FIELD(T, labelTitle),
                               ENG_FIELD(T, labelResult), ENG_FIELD(T, labelTip), ENG_FIELD(T, _btnCloseON),
                               ENG_FIELD(T, _btnCloseOFF), ENG_FIELD(T, _slider)});
}

// ---- the rule page ----

RealPVPLeagueMatchRule::Texts RealPVPLeagueMatchRule::Build() {
    Texts t;
    LeagueMatchMgr& m = LeagueMatchMgr::Instance();
    for (int i = 0; i < 3; ++i) {
        const LeagueMatchConfig* c = m.GetMacthConfig(i);
        // A stage without a config leaves its title empty, and start then keeps the layout's text
        // for it.
        if (!c) continue;
        // Configs are indexed from 0 but LeagueState counts the stages from 1, hence the shift.
        const std::string name = LeagueMatchMgr::leagueMatchName(static_cast<LeagueState>(i + 1));
        const LeagueMatchUI::Wall b = LeagueMatchUI::WallOf(c->beginTime),
                                  e = LeagueMatchUI::WallOf(c->endTime);
        // Month and day are both compared, since the same day number can occur in two months. A
        // stage within one day shows its date once with the hours; a longer one shows both dates.
        if (b.month == e.month && b.day == e.day) {
            // The final's title gives a time 300 seconds before its start: a final beginning at
            // 20:00 reads 19:55. This applies only when it begins and ends on the same day.
            const std::string hours =
                i == 2 ? Strings::Get(std::string_view("LEAGUE_FINAL_STARTS_AT"),
                                      {LeagueMatchUI::HHmm(c->beginTime - 300)})
                       : LeagueMatchUI::HHmm(c->beginTime) + "-" + LeagueMatchUI::HHmm(c->endTime);
            t.titles[static_cast<std::size_t>(i)] =
                Strings::Get(std::string_view("REAL_PVP_RULE_TIME"),
                             {name, std::to_string(b.month), std::to_string(b.day), hours});
        } else {
            t.titles[static_cast<std::size_t>(i)] = Strings::Get(
                std::string_view("REAL_PVP_RULE_TIME2"),
                {name, std::to_string(b.month), std::to_string(b.day), LeagueMatchUI::HHmm(c->beginTime),
                 std::to_string(e.month), std::to_string(e.day), LeagueMatchUI::HHmm(c->endTime)});
        }
        // Lists one start time per round, without the five-minute shift. With a start at 20:00, an
        // interval of 600 and three rounds, the lines read 20:00, 20:10 and 20:20. The line break
        // goes before every round but the first, and the cast makes the product 64-bit.
        if (i == 2)
            for (int r = 0; r < c->maxMany; ++r)
                t.rounds +=
                    (r ? "\n" : "") +
                    Strings::Get(
                        std::string_view("LEAGUE_FINAL_STARTS_AT"),
                        {LeagueMatchUI::HHmm(c->beginTime + static_cast<int64_t>(r) * c->intervalTime)});
    }
    return t;
}

void RealPVPLeagueMatchRule::start() {
    UIPopUpScreen::start();
    const Texts t = Build();
    // The layout may link fewer or more than three titles; the loop stops at the shorter count.
    for (std::size_t i = 0; i < leagueStateTitle.size() && i < 3; ++i)
        if (leagueStateTitle[i] && !t.titles[i].empty()) leagueStateTitle[i]->text = t.titles[i];
    // Unlike the titles, this label is overwritten even with an empty text, so it goes blank when
    // the final has no config or no rounds.
    if (labelLeagueFinalTime) labelLeagueFinalTime->text = t.rounds;
}

void RealPVPLeagueMatchRule::ClickClose() {
    UIScreenController::ClosePopup();
}

void RealPVPLeagueMatchRule::remapReferences(const eng::CloneMap& map) {
    for (auto*& l : leagueStateTitle) l = map.map(l);
    labelLeagueFinalTime = map.map(labelLeagueFinalTime);
}

void RealPVPLeagueMatchRule::registerType() {
    using T = RealPVPLeagueMatchRule;
    eng::TypeRegistry::add<T>("RealPVPLeagueMatchRule", {UISCREEN_FIELDS(T), ENG_FIELD(T, leagueStateTitle),
                                                         ENG_FIELD(T, labelLeagueFinalTime)});
}
