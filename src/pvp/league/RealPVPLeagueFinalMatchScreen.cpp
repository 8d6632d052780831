#include "pvp/league/RealPVPLeagueFinalMatchScreen.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Label.h"
#include "engine/ui/Meter.h"
#include "meta/profile/PlayerInfo.h"
#include "online/account/clock/ServerTimeManager.h"
#include "online/platform/Corvala.h"
#include "pvp/core/RealPVPManager.h"
#include "pvp/league/LeagueMatchUI.h"
#include "pvp/net/race/NetTypes.h"
#include "pvp/opponents/DummyMgr.h"
#include "pvp/rooms/LeagueMatchMgr.h"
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

int IntArg(const std::any& a) {
    if (const int* i = std::any_cast<int>(&a)) return *i;
    if (const std::string* s = std::any_cast<std::string>(&a)) return LeagueMatchConfig::ParseInt(*s);
    return 0;
}

std::string RankLine(int allRank) {
    return allRank > 0 ? "全服第" + std::to_string(allRank) + "名" : "";
}

}  // namespace

// ---- slots ----

void LeagueFinalSlot::SetData(const std::string& name, const std::string& rankLine) {
    Text(nameLabel, name);
    Text(rankLabel, rankLine);
    Activate(objPlayer, true);
    Activate(objEmpty, false);
}

void LeagueFinalSlot::Hide() {
    Text(nameLabel, "");
    Text(rankLabel, "");
    Activate(objPlayer, false);
    Activate(objEmpty, true);
}

void LeagueFinalSlot::remapReferences(const eng::CloneMap& map) {
    nameLabel = map.map(nameLabel);
    rankLabel = map.map(rankLabel);
    objPlayer = map.map(objPlayer);
    objEmpty = map.map(objEmpty);
}

void LeagueFinalSlot::registerType() {
    using T = LeagueFinalSlot;
    eng::TypeRegistry::add<T>("LeagueFinalSlot", {ENG_FIELD(T, nameLabel), ENG_FIELD(T, rankLabel),
                                                  ENG_FIELD(T, objPlayer), ENG_FIELD(T, objEmpty)});
}

// ---- the lobby ----

void RealPVPLeagueFinalMatchScreen::ScreenData(const std::vector<std::any>& args) {
    UIScreen::ScreenData(args);
    // The first argument is the caller's match key: read and not needed, the manager holds it.
    stillIn_ = args.size() >= 2 ? IntArg(args[1]) : 1;
}

void RealPVPLeagueFinalMatchScreen::Show() {
    UIScreen::Show();
    Activate(_btnCloseON, true);
    Activate(_btnCloseOFF, false);
    PlayerInfo& profile = PlayerInfo::Instance();
    for (std::size_t i = 0; i < players.size(); ++i)
        if (players[i]) players[i]->Hide();
    if (!players.empty() && players[0])
        players[0]->SetData(profile.playerNickName().empty() ? std::string("我") : profile.playerNickName(),
                            RankLine(RealPVPManager::Instance().RankControl().allRank));
    const eng::Ref<RealPVPLeagueFinalMatchScreen> self(this);
    LeagueFinalLobby::Hooks hooks;
    hooks.send = [self](GenericNetworkManager::NetworkRequest r) {
        GenericNetworkManager::Instance().GenericAPICall_RealPVP(std::move(r), [self](const auto& nr) {
            if (RealPVPLeagueFinalMatchScreen* s = self.get()) s->lobby_.Answer(nr);
        });
    };
    hooks.startRace = [](const std::string& room) {
        DummyMgr::ClearDummy();
        if (PvpDirector* d = PvpDirector::Shared())
            d->OnClickPvp(NetDirectorTypes::tRoomType::KP3, NetDirectorTypes::tLeagueType::League, room);
    };
    hooks.backToHub = [](const std::string& banner) {
        UIScreenController::QueueErrorMessageSlidein(banner);
        UIScreenController::PushScreen(LeagueMatchMgr::HUB_SCREEN);
    };
    lobby_.Open(ServerTimeManager::instance().ServerTime(), stillIn_, std::move(hooks));
    open_ = true;
    matchPlayers_ = RealPVPManager::Instance().MatchControl.MatchPlayerData.subscribeScoped(
        [self](const std::vector<RealPvpRankPlayer>& list, const std::string& room, const std::string&,
               NetDirectorTypes::tLeagueType) {
            if (RealPVPLeagueFinalMatchScreen* s = self.get()) s->_OnMatchPlayerDataComplete(list, room);
        });
    if (_slider) _slider->node().activate(false);
    Refresh();
}

void RealPVPLeagueFinalMatchScreen::Hide() {
    UIScreen::Hide();
    for (LeagueFinalSlot* s : players)
        if (s) s->Hide();
    matchPlayers_ = {};
    open_ = false;
    // A fresh lobby without hooks: a reply still on its way finds nothing to do.
    lobby_ = LeagueFinalLobby{};
}

void RealPVPLeagueFinalMatchScreen::update() {
    if (!open_) return;
    lobby_.Step(ServerTimeManager::instance().ServerTime(), eng::Time::unscaledDelta());
    Refresh();
}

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

void RealPVPLeagueFinalMatchScreen::_OnMatchPlayerDataComplete(const std::vector<RealPvpRankPlayer>& list,
                                                               const std::string& roomID) {
    lobby_.RoomArrived(roomID);
    std::size_t slot = 1;
    const std::string& own = Corvala::_userid();
    for (std::size_t i = 0; i < list.size() && i < players.size() && slot < players.size(); ++i) {
        if (list[i].uid == own) continue;
        if (players[slot]) players[slot]->SetData(list[i].nickName, RankLine(list[i].allRank));
        ++slot;
    }
}

void RealPVPLeagueFinalMatchScreen::OnClose() {
    if (!lobby_.canClose()) return;
    LeagueMatchMgr::Instance().GoToLeagueMatchMainScreen();
}

void RealPVPLeagueFinalMatchScreen::remapReferences(const eng::CloneMap& map) {
    for (auto*& p : players) p = map.map(p);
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
                              {UISCREEN_FIELDS(T), ENG_FIELD(T, players), ENG_FIELD(T, labelTitle),
                               ENG_FIELD(T, labelResult), ENG_FIELD(T, labelTip), ENG_FIELD(T, _btnCloseON),
                               ENG_FIELD(T, _btnCloseOFF), ENG_FIELD(T, _slider)});
}

// ---- the rule page ----

RealPVPLeagueMatchRule::Texts RealPVPLeagueMatchRule::Build() {
    Texts t;
    LeagueMatchMgr& m = LeagueMatchMgr::Instance();
    for (int i = 0; i < 3; ++i) {
        const LeagueMatchConfig* c = m.GetMacthConfig(i);
        if (!c) continue;
        const std::string name = LeagueMatchMgr::leagueMatchName(static_cast<LeagueState>(i + 1));
        const LeagueMatchUI::Wall b = LeagueMatchUI::WallOf(c->beginTime),
                                  e = LeagueMatchUI::WallOf(c->endTime);
        if (b.month == e.month && b.day == e.day) {
            const std::string hours =
                i == 2 ? LeagueMatchUI::HHmm(c->beginTime - 300) + "开始"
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
        if (i == 2)
            for (int r = 0; r < c->maxMany; ++r)
                t.rounds += (r ? "\n" : "") +
                            LeagueMatchUI::HHmm(c->beginTime + static_cast<int64_t>(r) * c->intervalTime) +
                            "开始";
    }
    return t;
}

void RealPVPLeagueMatchRule::start() {
    UIPopUpScreen::start();
    const Texts t = Build();
    for (std::size_t i = 0; i < leagueStateTitle.size() && i < 3; ++i)
        if (leagueStateTitle[i] && !t.titles[i].empty()) leagueStateTitle[i]->text = t.titles[i];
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
