/*
 * Settles a finished race on screen: first a breakdown of points and stars with an animated rank,
 * then the placings with models, rewards and follow-up actions. RealPVPResultDataScreen computes
 * the breakdown and hands it to RealPvpControl, which moves it into the rank data step by step and
 * applies the rest when it is disabled. RealPVPResultEntryScreen fills its rows, name labels and
 * models from the settlement list. Both screens can be shown again, so rank changes, race
 * statistics and place rewards are gated by TakeSettleGrant.
 */
#include "pvp/home/RealPVPResultScreens.h"

#include "engine/core/Xform.h"

#include "engine/core/Time.h"

#include "framework/scene/Utils.h"

#include <algorithm>
#include <cmath>
#include <ctime>

#include "data/settings/OnlineSettings.h"
#include "data/store/Globals.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Table.h"
#include "engine/ui/Tween.h"
#include "framework/analytics/EventLog.h"
#include "framework/components/AutoDelSelf.h"
#include "framework/util/EnumNames.h"
#include "meta/catalogue/GameItemManager.h"
#include "meta/catalogue/GeneralItems.h"
#include "meta/models/CharacterModel.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoBoards.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "meta/profile/PlayerInfoDailyRecords.h"
#include "meta/profile/PlayerInfoRewards.h"
#include "meta/progression/MissionsManager.h"
#include "online/account/profile/AvatarItem.h"
#include "online/account/profile/BindWeChatNetworkManager.h"
#include "online/account/profile/MyAvatarManager.h"
#include "online/account/profile/PlayerInfoPopup.h"
#include "online/platform/Corvala.h"
#include "online/platform/HUIShare.h"
#include "online/social/SocialManager.h"
#include "pvp/core/RealPVPManager.h"
#include "pvp/home/RankWidgets.h"
#include "pvp/home/RealPVPFeedBack.h"
#include "pvp/home/RealPvpPlayerTools.h"
#include "pvp/league/HLeagueMatchHallOfFame.h"
#include "pvp/net/PVPModuleMgr.h"
#include "pvp/opponents/DummyMgr.h"
#include "pvp/realtime/RealPvpUtil.h"
#include "pvp/rooms/HRealPVPRoomManager.h"
#include "pvp/rooms/LeagueMatchMgr.h"
#include "run/control/PvpDirector.h"
#include "run/environment/audio/AudioStateLoop.h"
#include "shop/store/Currencys.h"
#include "shop/vip/VIPManager.h"
#include "shop/vip/VipPopups.h"
#include "ui/framework/BackBtnBehaviourAndroid.h"
#include "ui/framework/NotebookScreen.h"
#include "ui/framework/Strings.h"
#include "ui/framework/TopPlaceCode.h"
#include "ui/framework/UIScreenController.h"
#include "ui/framework/widgets/Layout.h"
#include "ui/ingame/UIModelStage.h"

using NetDirectorTypes::tLeagueType;
using Code = RealPvpDataControl::StarCode;

namespace {

// The helpers accept null, so a layout may leave out a label or button without the screens having
// to check each link.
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
// Without arguments the plain lookup is used; otherwise the arguments are handed over for the
// text's placeholders.
std::string Text(const char* id, const std::vector<std::string>& args = {}) {
    return args.empty() ? Strings::Get(std::string_view(id)) : Strings::Get(std::string_view(id), args);
}
RealPvpDataControl& Data() {
    return RealPVPManager::Instance().DataControl();
}
void Log(const char* key, const std::string& value = {}) {
    EventLog::LogStr(EventLogType::RealPVP, key, value);
}
// This is the kind of race the director ran, which is a separate source from leagueType_, the kind
// the placings screen was pushed with. Without a director it is None.
tLeagueType RaceType() {
    const PvpDirector* d = PvpDirector::Shared();
    return d != nullptr ? d->leagueType() : tLeagueType::None;
}

constexpr eng::Vec3 kRoleRotation{9, 180, 0};
constexpr float kRoleScale = 15.0f;
// The waits are in scaled seconds: after a star on a slot, after a star on the counter, and after
// each single point.
constexpr float kStarWait = 0.5f;
constexpr float kCounterWait = 0.3f;
constexpr float kPointWait = 0.01f;

}  // namespace

// ---- the rank animation -------------------------------------------------------------------------------

void RealPvpControl::UpdateRank(int rankStar, int score) {
    EventLog::LogStr(EventLogType::RealPVP, "RealPVPRankUpdateStar", std::to_string(rankStar));
    // The star change replaces what was left of an earlier one, while points add up: calls with 10
    // and then 15 points leave 25 to animate if none were taken in between.
    addStar_ = rankStar;
    addScore_ += score;
    // At the highest rank nothing is animated. The amounts stay in the rest, and ApplyRest hands
    // them to the data when the control is disabled.
    if (Data().MaxRank()) return;
    // A change while an animation runs starts another beside it; both take from the same rest.
    ++running_;
    startRoutine(Animate(), "RankAnimate");
}

// The text is remembered even when there is no label; an empty text hides the label.
void RealPvpControl::RankTip(const std::string& text) {
    tip_ = text;
    if (labelRankTip) {
        labelRankTip->text = text;
        show(labelRankTip, !text.empty());
    }
}

// Puts a copy of the effect beside t, under the same parent, with t's position and rotation but a
// scale of 1. A place without a parent gets no effect.
void RealPvpControl::AddStar(const eng::Node& prfabs, const eng::Node& t) {
    eng::Node* parent = t.parent();
    if (parent == nullptr) return;
    eng::Node& copy = Utils::CreatePrfabs(*parent, prfabs);
    copy.xform().setLocalPosition(t.xform().localPosition());
    copy.xform().setLocalEulerAngles(t.xform().localEulerAngles());
    copy.xform().setLocalScale({1, 1, 1});
    // No reference to the copy is kept here, so it must carry the component that ends it; one is
    // added if the prefab has none.
    if (copy.get<AutoDelSelf>() == nullptr) copy.add<AutoDelSelf>();
    copy.activate(true);
}

// One shared node plays every loss: it is moved onto the lost star's slot and faded out there. If
// the slot is not found, it fades where it last stood.
void RealPvpControl::DelStar(int index) {
    if (delStar == nullptr) return;
    delStar->activate(true);
    if (detail && detail->PvpStars())
        if (eng::Node* at = detail->PvpStars()->StarByIndex(index)) {
            delStar->xform().setLocalPosition(at->xform().localPosition());
            delStar->xform().setLocalRotation(at->xform().localRotation());
            delStar->xform().setLocalScale(at->xform().localScale());
        }
    ui::TweenAlpha* fade = delStar->get<ui::TweenAlpha>();
    if (fade == nullptr) fade = &delStar->add<ui::TweenAlpha>();
    fade->from = 1.0f;
    fade->to = 0.0f;
    // The tween stays on the node between losses, so it has to be rewound before it can play
    // again.
    fade->resetToBeginning();
    fade->playForward();
}

void RealPvpControl::PlayOnSlot(int slot) {
    if (objAddStar == nullptr || !detail || !detail->PvpStars()) return;
    if (const eng::Node* at = detail->PvpStars()->StarByIndex(slot)) AddStar(*objAddStar, *at);
}

void RealPvpControl::PlayOnCounter() {
    // The counter's effect node is both the prefab and the place, so the copy appears exactly
    // where the original stands.
    if (objAddStar2 != nullptr) AddStar(*objAddStar2, *objAddStar2);
}

// Slots 0 to 4 are the single star nodes; anything higher means the counter. Slot 3 gives the
// fourth star, slots 5 and 12 both give objAddStar2. The result can be null.
eng::Node* RealPvpControl::StarPlace(int slot) const {
    if (slot > 4) return objAddStar2;
    return detail && detail->PvpStars() ? detail->PvpStars()->StarByIndex(slot) : nullptr;
}

void RealPvpControl::Glow(int slot) {
    eng::Node* under = StarPlace(slot);
    if (objScoreStarLight == nullptr || under == nullptr) return;
    // The glow becomes a child of the star's place, so it moves and hides together with it.
    eng::Node& glow = Utils::CreatePrfabs(*under, *objScoreStarLight);
    glow.activate(true);
}

// Removes star copies whose flight was cut short, since a stopped animation never reaches its own
// destroy. Copies that finished are already gone, and their Refs give null.
void RealPvpControl::ClearFlights() {
    for (eng::Ref<eng::Node>& f : flying_)
        if (eng::Node* n = f.get()) world().destroy(*n);
    flying_.clear();
}

// Plays the rest in two phases, first the stars and then the points, updating the data along the
// way. The members are read again on each pass, so amounts added by UpdateRank while it waits are
// taken up as well.
eng::Routine RealPvpControl::Animate() {
    RealPvpDataControl& data = Data();
    while (addStar_ != 0) {
        // Gains and losses share the loop: a rest of -2 gives direction -1 and goes through -1 to
        // 0 in two passes.
        const int direction = addStar_ > 0 ? 1 : -1;
        addStar_ -= direction;
        // The star count and the outcome are read before the step is applied, because the effects
        // belong to the slots as they were before it.
        const int stars = data.PvpRankStar();
        const int code = data.CheckStateByStar(direction);
        if (code == Code::kMajorRankUp) {
            // This case applies its step here and then skips the rest of the pass. Falling through
            // to the common AddRankStar below would count the same star twice.
            data.AddRankStar(direction);
            if (detail) {
                detail->ShowSelfInfo(true);
                detail->RankAnimatrionState(true);
            }
            PlayOnSlot(0);
            continue;
        }
        if (code == Code::kStarGained) {
            RankTip(Strings::Get(std::string_view("REAL_PVP_STAR_UP")));
            // The star is taken from the rest before its effect plays: held aside, so that leaving
            // the screen during the wait still applies it.
            inFlight_ += direction;
            // The count before the gain is also the zero-based slot of the new star: with 3 stars
            // held, slots 0 to 2 are lit and the new one plays on slot 3. From 5 held stars on,
            // the counter plays instead.
            if (stars <= 4) {
                PlayOnSlot(stars);
                co_yield eng::ScaledSeconds{kStarWait};
            } else {
                PlayOnCounter();
                co_yield eng::ScaledSeconds{kCounterWait};
            }
            Glow(stars);
            // There is no wait between this line and AddRankStar, so the star cannot be lost or
            // applied twice: it is always in addStar_, in inFlight_ or in the data.
            inFlight_ -= direction;
        } else if (code == Code::kSmallRankUp) {
            PlayOnSlot(0);
        } else if (code == Code::kNoStarLost) {
            // The last lit star goes: with 3 stars held, that is slot 2.
            DelStar(stars - 1);
            RankTip(Strings::Get(std::string_view("REAL_PVP_STAR_DOWN")));
        } else if (code == Code::kMajorRankDown && detail) {
            detail->RankAnimatrionState(false);
        }
        // The common step for all cases but the major rank up; the plate is refreshed only after
        // the data has changed.
        data.AddRankStar(direction);
        if (detail) detail->ShowSelfInfo(true);
    }
    co_yield eng::ScaledSeconds{kStarWait};
    while (addScore_ >= 1) {
        // The point leaves the rest before the data takes it, and no wait lies between the two, so
        // points need no counterpart to inFlight_.
        --addScore_;
        // Read before the point is added, so it is the slot that a star won by this point will
        // fill.
        const int stars = data.PvpRankStar();
        const int code = data.AddRankIntergral(1);
        if (code == Code::kStarGained) {
            // Points beyond the star are not kept.
            addScore_ = 0;
            RankTip(Strings::Get(std::string_view("REAL_PVP_STAR_UP")));
            // Any count from 5 up leads to the counter, so 5 stands for all of them.
            eng::Node* target = StarPlace(std::min(stars, 5));
            eng::Node* parent = objScoreStar != nullptr ? objScoreStar->parent() : nullptr;
            if (parent != nullptr && tranScoreStar != nullptr && target != nullptr) {
                // The star flies from the points bar to its place, then its copy goes.
                eng::Node& fly = Utils::CreatePrfabs(*parent, *objScoreStar);
                // The copy can be destroyed while the routine waits, so each later use goes
                // through this Ref.
                const eng::Ref<eng::Node> mine(&fly);
                // Listed so that ClearFlights can remove the copy if the animation is stopped in
                // mid-flight.
                flying_.emplace_back(&fly);
                fly.xform().setLocalScale(objScoreStar->xform().localScale());
                fly.xform().setPosition(tranScoreStar->xform().position());
                fly.activate(true);
                // Both ends are world positions read once at the start, because the bar and the
                // star's place have different parents.
                const eng::Vec3 from = fly.xform().position();
                const eng::Vec3 to = target->xform().position();
                // With testT at 0.5, a time of 0.25 puts the star halfway, and 0.52 is capped to k
                // = 1, so it never overshoots. With testT at 0 the loop is skipped and the copy
                // goes at once.
                for (float t = 0; t < testT;) {
                    co_yield eng::NextFrame{};
                    t += eng::Time::delta();
                    const float k = testT > 0 ? std::min(1.0f, t / testT) : 1.0f;
                    if (eng::Node* f = mine.get()) f->xform().setPosition(from + (to - from) * k);
                }
                if (eng::Node* f = mine.get()) world().destroy(*f);
            } else {
                // Without the nodes for a flight, the wait keeps the same timing for the effect
                // that follows.
                co_yield eng::ScaledSeconds{testT};
            }
            if (stars >= 5)
                PlayOnCounter();
            else
                PlayOnSlot(stars);
            Glow(std::min(stars, 5));
            co_yield eng::ScaledSeconds{stars >= 5 ? kCounterWait : kStarWait};
        } else if (code == Code::kSmallRankUp || code == Code::kMajorRankUp) {
            // As with a star gained, the points left over after a rank up are dropped.
            addScore_ = 0;
            PlayOnSlot(0);
            // Both kinds of rank up play on the first slot; only the major one also starts the
            // rank animation.
            if (code == Code::kMajorRankUp && detail) detail->RankAnimatrionState(true);
        } else if (code == Code::kNoStarLost) {
            DelStar(stars);
            RankTip(Strings::Get(std::string_view("REAL_PVP_STAR_DOWN")));
        } else if (code == Code::kMajorRankDown && detail) {
            detail->RankAnimatrionState(false);
        }
        if (detail) detail->ShowSelfInfo(true);
        // A short pause per point makes the bar count up visibly: 30 points take at least 0.3
        // seconds.
        co_yield eng::ScaledSeconds{kPointWait};
    }
    // Reached only when the animation runs to its end; for stopped ones ApplyRest sets the counter
    // to zero.
    --running_;
}

// Applies at once what the animation had not yet done. With inFlight_ 1, addStar_ 1 and addScore_
// 20, the data gets AddRankStar(1) twice and then AddRankIntergral(20). With nothing left, the
// data stays untouched.
void RealPvpControl::ApplyRest() {
    // The animations must be stopped first, or one of them could go on taking from the rest that
    // is applied here.
    stopAllRoutines();
    running_ = 0;
    // The animated order and steps: the star under way, the stars one at a time, then the points on
    // the rank they lead to.
    RealPvpDataControl& data = Data();
    if (inFlight_ != 0) data.AddRankStar(inFlight_);
    // Each part is cleared as it is applied, so a second call adds nothing.
    inFlight_ = 0;
    for (; addStar_ > 0; --addStar_) data.AddRankStar(1);
    for (; addStar_ < 0; ++addStar_) data.AddRankStar(-1);
    if (addScore_ > 0) data.AddRankIntergral(addScore_);
    addScore_ = 0;
    if (detail) detail->RankAnimatrionState(false);
}

void RealPvpControl::onEnable() {
    RankTip("");
    // Disabling stops the routines but leaves their flying copies in place; they are removed here
    // before the control is seen again.
    ClearFlights();
}

void RealPvpControl::onDisable() {
    RankTip("");
    // Leaving the screen early therefore changes the rank just as the rest of the amounts demands,
    // without the effects.
    ApplyRest();
    stopAllRoutines();
}

void RealPvpControl::registerType() {
    using C = RealPvpControl;
    // Only the layout links and the flight time are registered. The rest, inFlight_ and the flying
    // copies are run-time state and are left out.
    eng::TypeRegistry::add<C>(
        "RealPvpControl", {ENG_FIELD(C, detail), ENG_FIELD(C, labelRankTip), ENG_FIELD(C, objAddStar),
                           ENG_FIELD(C, objAddStar2), ENG_FIELD(C, delStar), ENG_FIELD(C, tranScoreStar),
                           ENG_FIELD(C, objScoreStar), ENG_FIELD(C, objScoreStarLight), ENG_FIELD(C, testT)});
}

// ---- the score and star screen ------------------------------------------------------------------------

RealPVPResultDataScreen::Breakdown RealPVPResultDataScreen::Compute(int place, bool finished, bool victory) {
    // Builds the two text columns, the total and the star change for a place. It is called on
    // every showing and grants nothing itself.
    RealPVPManager& pvp = RealPVPManager::Instance();
    RealPvpDataControl& data = pvp.DataControl();
    Breakdown b;
    // Adds one line to both columns at once, so that they stay level. After values 20 and 5 the
    // second column reads "+20" and "+5" on separate lines, and the total is 25.
    auto add = [&b](const std::string& line, int value) {
        b.lines += line + "\n";
        b.values += "+" + std::to_string(value) + "\n";
        b.total += value;
    };
    // The place line is always there, even for a value of 0; the bonuses below appear only when
    // they are worth something.
    add(Text("REAL_PVP_Rank_Index2", {std::to_string(place)}), data.RankIntegralOf(place));
    if (data.WinTimesScore() > 0)
        add(Text("REAL_PVP_WinScore", {std::to_string(data.WinTimes())}), data.WinTimesScore());
    if (finished && data.finshScore() > 0) add(Text("REAL_PVP_Finsh"), data.finshScore());
    if (victory && data.victoryScore() > 0) add(Text("REAL_PVP_ictory"), data.victoryScore());
    b.starChange = pvp.GetRankStarByIndex(place);
    // A loss can be cancelled in two ways: by a protected rank, which also sets the flag for the
    // tip, or silently at the very bottom. A loss of 1 then becomes 0, while gains pass unchanged.
    if (b.starChange < 0) {
        const RealPvpRankConfig* current = data.CurrentConfig();
        // The protection holds only if the protected rank has a configuration, because the tip
        // takes the rank's name from it.
        if (data.IsUnDrop() && data.GetConfig(data.UnDrop()) != nullptr) {
            b.starChange = 0;
            b.protectedRank = true;
        } else if (current != nullptr && current->preRank() == 0 && data.PvpRankStar() == 0 &&
                   data.PvpSmallRank() <= 1) {
            // Nothing is lost at the very bottom.
            b.starChange = 0;
        }
    }
    return b;
}

// Shows the rank as it stands and clears the texts; PvpResult fills them in and starts the rank
// animation.
void RealPVPResultDataScreen::Show() {
    UIScreen::Show();
    if (levelDetail) levelDetail->ShowSelfInfo(true);
    Log("RealPVPFightIntegral", std::to_string(Data().UserIntegral()));
    const RealPVPSettlePlayer* own = RealPVPManager::Instance().GetPlayer(Corvala::_userid());
    if (own) setText(labelPvpIndex, Text("REAL_PVP_Rank_Index", {std::to_string(own->RankIndex())}));
    show(objUnDropTup, false);
    show(_btnShare, OnlineSettings::instance().isRealPVPShareEnable());
    if (_uiShare) show(&_uiShare->node(), false);
    if (_horizontalGrid) _horizontalGrid->UpdateLayout();
    setText(labelScoreAddDesc1, "");
    setText(labelScoreAddDesc2, "");
    setText(labelTotal, "");
    if (NotebookScreen* notebook = NotebookScreen::Instance()) notebook->SetRealPVPResultBG(true);
    // A routine left from an earlier showing is stopped, so that two of them do not write the same
    // labels.
    if (result_) stopRoutine(result_);
    result_ = startRoutine(PvpResult(), "PvpResult");
}

void RealPVPResultDataScreen::GotoShareScreenShot() {
    if (_uiShare == nullptr || _uiShare->Busy()) return;
    // The buttons are hidden before the capture so that they are not in the picture; the callback
    // brings them back.
    show(buttonClose, false);
    show(_btnShare, false);
    std::vector<eng::Node*> extra;
    if (_uiPlayer) extra.push_back(_uiPlayer);
    _uiShare->Show(
        HUIShare::ShareType::None,
        [self = eng::Ref<RealPVPResultDataScreen>(this)](HUIShare::ShareType how) {
            // The choice is logged even if the screen is gone by then; None means that nothing was
            // shared.
            if (how != HUIShare::ShareType::None) Log("RealPVPDuanWeiXuanyao");
            RealPVPResultDataScreen* s = self.get();
            if (!s) return;
            show(s->buttonClose, true);
            // The setting is asked again, so the share button does not come back where sharing is
            // switched off.
            show(s->_btnShare, OnlineSettings::instance().isRealPVPShareEnable());
        },
        {}, std::move(extra));
}

// Counts the race on its first showing, fills in the breakdown, and half a second later starts the
// rank animation. Without an own entry in the settlement nothing is counted or shown.
eng::Routine RealPVPResultDataScreen::PvpResult() {
    RealPVPManager& pvp = RealPVPManager::Instance();
    const RealPVPSettlePlayer* own = pvp.GetPlayer(Corvala::_userid());
    if (own == nullptr) co_return;
    const int place = own->RankIndex();
    const bool finished = own->Finsh();
    // The race's streak, statistics, stars and points count once per settlement.
    const bool first = pvp.TakeSettleGrant("data");
    if (first) {
        // Must come before WinTimes is read below and before Compute, which both use the streak
        // with this race in it.
        Data().SetRankIndex(place);
        // The winning-streak award follows the streak as it now stands.
        PlayerInfo::Instance().Rewards().SetStat(Stat::REAL_PVP_FIGHT_NumberOne, Data().WinTimes());
        if (place == 1) PlayerInfo::Instance().Rewards().IncrementStat(Stat::PVP_WIN);
        if (pvp.HasVictory() && Data().victoryScore() > 0)
            PlayerInfo::Instance().Rewards().IncrementStat(Stat::REAL_PVP_FIGHT_WIN_MAX);
    }
    // Computed while the rank is still the old one: the tests for a protected or lowest rank must
    // see it before UpdateRank changes it.
    const Breakdown b = Compute(place, finished, pvp.HasVictory());
    setText(labelTotal, "+" + std::to_string(b.total));
    setText(labelScoreAddDesc1, b.lines);
    setText(labelScoreAddDesc2, b.values);
    if (b.protectedRank) {
        if (const RealPvpRankConfig* c = Data().GetConfig(Data().UnDrop()))
            setText(labelUnDropTip, Text("REAL_PVP_UNDROP_TIP2", {c->rankName()}));
        show(objUnDropTup, true);
    }
    if (tableScore) tableScore->repositionNow = true;
    co_yield eng::ScaledSeconds{0.5f};
    // The routine is about to end, so its handle is cleared; Hide and Show then have nothing stale
    // to stop.
    result_ = 0;
    if (first && pvpControl) pvpControl->UpdateRank(b.starChange, b.total);
}

void RealPVPResultDataScreen::Hide() {
    if (result_) stopRoutine(result_);
    result_ = 0;
    // The rank animation is switched off on the plate, so it does not linger into the next
    // showing.
    if (levelDetail) levelDetail->RankAnimatrionState(false);
    if (NotebookScreen* notebook = NotebookScreen::Instance()) notebook->SetRealPVPResultBG(false);
    UIScreen::Hide();
}

void RealPVPResultDataScreen::InResultEntry() {
    Log("RealPVPDuanWeiContinu");
    UIScreenController::CloseTopPopup();
    Log("RealPVPJieShuanOpen");
    Log("RealPVPRank", std::to_string(Data().PvpRankData()));
    // Passes None as the kind of race, so the placings screen neither counts a friend race nor
    // behaves as in a league.
    UIScreenController::PushScreen("RealPVPResultEntry", {std::any(tLeagueType::None)});
    PVPModuleMgr::ChangeIntro(false);
    // Stays behind the push, since UpdateUI on the placings screen looks racers up in DummyMgr for
    // their names and models.
    DummyMgr::ClearDummy();
}

void RealPVPResultDataScreen::registerType() {
    using S = RealPVPResultDataScreen;
    // The routine handle result_ is not registered, since it only has meaning while the screen is
    // running.
    eng::TypeRegistry::add<S>(
        "RealPVPResultDataScreen",
        {UISCREEN_FIELDS(S), ENG_FIELD(S, levelDetail), ENG_FIELD(S, pvpControl), ENG_FIELD(S, labelPvpIndex),
         ENG_FIELD(S, labelScoreAddDesc1), ENG_FIELD(S, labelScoreAddDesc2), ENG_FIELD(S, labelTotal),
         ENG_FIELD(S, labelUnDropTip), ENG_FIELD(S, objUnDropTup), ENG_FIELD(S, buttonClose),
         ENG_FIELD(S, _btnShare), ENG_FIELD(S, _uiShare), ENG_FIELD(S, _uiPlayer),
         ENG_FIELD(S, _horizontalGrid), ENG_FIELD(S, tableScore)});
}

// ---- a row's place reward -----------------------------------------------------------------------------

void RealPVPResultEntryRankAward::SetData(const AGeneralItem* item) {
    // With no item, or no icon to draw it on, the whole reward disappears instead of showing a
    // bare number.
    if (item == nullptr || spriteRewardIcon == nullptr) {
        node().activate(false);
        return;
    }
    node().activate(true);
    setText(labelRewardNum, std::to_string(item->Num()));
    // The item sets its own icon first; a coin reward may then replace the sprite and size
    // according to showLv.
    item->SetIcon(*spriteRewardIcon);
    const auto* currency = dynamic_cast<const CurrencysItem*>(item);
    const bool coin = currency != nullptr && currency->currencyType() == Currencys::CurrencyType::coin;
    const char* name = !coin         ? nullptr
                       : showLv == 1 ? "icon_coinPack_3"
                       : showLv == 2 ? "icon_doubleCoins"
                                     : nullptr;
    // Coins are drawn at a fixed size: 26 for showLv 1, 24 for 2, and 17 with the item's own icon
    // otherwise. Any other item keeps the sprite's width.
    const int side = !coin ? spriteRewardIcon->width : showLv == 1 ? 26 : showLv == 2 ? 24 : 17;
    if (name != nullptr) spriteRewardIcon->spriteName = name;
    // The icon is made square, so for items other than coins the height follows the width.
    spriteRewardIcon->width = spriteRewardIcon->height = side;
}

void RealPVPResultEntryRankAward::remapReferences(const eng::CloneMap& map) {
    spriteRewardIcon = map.map(spriteRewardIcon);
    labelRewardNum = map.map(labelRewardNum);
}

void RealPVPResultEntryRankAward::registerType() {
    using A = RealPVPResultEntryRankAward;
    eng::TypeRegistry::add<A>(
        "RealPVPResultEntryRankAward",
        {ENG_FIELD(A, spriteRewardIcon), ENG_FIELD(A, labelRewardNum), ENG_FIELD(A, showLv)});
}

// ---- a model's name --------------------------------------------------------------------------------

void RealPVPResultRoleInfo::SetData(const std::string& name, float, eng::Vec3 size) {
    // Writes the name and raises it over the model in proportion to the model's height.
    if (labelName) labelName->text = name;
    node().activate(true);
    eng::Xform& x = node().xform();
    // The position from the layout is taken once; a z below -999 marks it as not taken yet. Later
    // calls thus start from the same x and z, however often the label is reused.
    if (_homePosition.z < -999.0f) _homePosition = x.localPosition();
    // The height is scaled by 140 / 9.8: a model 9.8 high puts the name at y 140, one of 4.9 at
    // 70. Without a model the size is zero and so is y.
    x.setLocalPosition({_homePosition.x, size.y * 140.0f / 9.8f, _homePosition.z});
}

void RealPVPResultRoleInfo::Hide() {
    node().activate(false);
}

void RealPVPResultRoleInfo::remapReferences(const eng::CloneMap& map) {
    labelName = map.map(labelName);
    labelTime = map.map(labelTime);
}

void RealPVPResultRoleInfo::registerType() {
    using R = RealPVPResultRoleInfo;
    eng::TypeRegistry::add<R>("RealPVPResultRoleInfo", {ENG_FIELD(R, labelName), ENG_FIELD(R, labelTime)});
}

// ---- a placings row -----------------------------------------------------------------------------------

std::string RealPVPResultEntryPlayerInfo::TimeText(float seconds) {
    // Negative, infinite and NaN times all mean a race that was not completed.
    if (seconds < 0.0f || !std::isfinite(seconds)) return Text("PVP_GAME_UNCOMPLETE");
    // For 83.456 seconds, whole is 83 and hundredths is 45, cut and not rounded, which gives
    // "1:23:45". Minutes are not padded and do not roll over into hours.
    const int whole = static_cast<int>(seconds);
    const int hundredths = static_cast<int>((seconds - static_cast<float>(whole)) * 100.0f);
    char buf[32];
    // The clamp keeps the last field at two digits.
    std::snprintf(buf, sizeof buf, "%d:%02d:%02d", whole / 60, whole % 60, std::clamp(hundredths, 0, 99));
    return buf;
}

// Fills a row completely for one racer. Rows are reused, so each part is set or hidden whatever
// the row showed before.
void RealPVPResultEntryPlayerInfo::SetData(const Row& row) {
    // Kept for the buttons, which need the racer's id, name and character later.
    row_ = row;
    // Must be set before UpdateVIP, which picks the badge and the button by it.
    isSelf = row.isSelf;
    // The own row follows the profile's super VIP, another racer's shows what the settlement said.
    UnsubscribeSuperVip();
    UpdateVIP(row.isSelf ? PlayerInfo::Instance().DailyRecords().SuperVIP() == 1 : row.isVIP);
    if (row.isSelf) SubscribeSuperVip();
    if (_rankBox) _rankBox->Rank(row.rank);
    if (_spriteDwk) _spriteDwk->spriteName = RealPVPManager::GetFrameTexture(row.rank);
    node().activate(true);
    show(_labelIntegral, false);
    // The user id is compared as well as the flag, so the player's own entry is recognised even if
    // only the id says so.
    const bool self = row.isSelf || (!row.userID.empty() && row.userID == Corvala::_userid());
    // A racer without an id counts as a friend here, which keeps the add button away from someone
    // who cannot be asked.
    const bool friendOrSelf = row.userID.empty() || self || HRealPVPRoomManager::IsFriend(row.userID);
    show(_Reward, row.item != nullptr);
    if (row.isLeaguePVP) {
        // League and friend room races give no place reward in this row; the points label takes
        // its place.
        show(_Reward, false);
        const std::string points = LeaguePointsText(row.matchkey, row.index);
        setText(_labelIntegral, points);
        // An empty text means that there is nothing to say for this place, so the label stays
        // hidden.
        show(_labelIntegral, !points.empty());
    } else if (RaceType() == tLeagueType::FriendRoom) {
        show(_Reward, false);
        setText(_labelIntegral, "—");
        // For a named racer the dash shows exactly where the add button does not.
        show(_labelIntegral, friendOrSelf);
    }
    // The index starts at 0, so the first row reads "1".
    setText(labelPlace, std::to_string(row.index + 1));
    if (row.nickName.empty()) {
        // Nobody known in this place: dashes, and no reward.
        show(_Reward, false);
        show(_labelIntegral, true);
        setText(_labelIntegral, "-");
        setText(labelName, "-");
        setText(labelTime, "-");
    } else {
        setText(labelName, row.nickName);
        setText(labelTime, TimeText(row.runTime));
    }
    // Asked only now, after all the cases above have decided. SetData switches the reward on again
    // for an item, so calling it on a hidden reward would undo their choice.
    if (_Reward && _Reward->node().isActiveSelf()) _Reward->SetData(row.item);
    // The player's WeChat photo when his avatar is one and the photo is held; anyone else's face.
    bool photo = false;
    if (row.isSelf && textureHead && MyAvatarManager::Instance().IsWeChatAvatar())
        if (auto held = BindWeChatManager::Instance().MyWeChatProfile()) {
            textureHead->texture = std::move(held);
            photo = true;
        }
    show(textureHead, photo);
    // The face is set even under a photo; only one of the two is shown.
    if (spriteHead)
        spriteHead->spriteName = AvatarItem::AvatarSpriteName(std::string(NameOf(row.characterType)));
    show(spriteHead, !photo);
    // The own row has its own colour and the others alternate: index 0 takes _clrEvenNormal, index
    // 1 takes _clrOddNormal.
    if (_imgBackground)
        _imgBackground->color = row.isSelf ? _clrPlayer : row.index % 2 == 1 ? _clrOddNormal : _clrEvenNormal;
    // Anyone with a user id who is neither a friend nor the player may be asked to be one.
    show(_btnAdd, !friendOrSelf);
}

// Gives a league row its text: points in the ordinary rounds, promotion or elimination in the
// final, and a title in its last round. An empty result means there is nothing to show.
std::string RealPVPResultEntryPlayerInfo::LeaguePointsText(int matchkey, int index) {
    const LeagueMatchMgr& league = LeagueMatchMgr::Instance();
    // The tens digit of the key selects the stage, counted from 0: key 23 gives 1 and key 31 gives
    // 2. Keys below 10 would give -1 and are raised to 0.
    const LeagueMatchConfig* stage = league.GetMacthConfig(std::max(0, matchkey / 10 - 1));
    if (stage == nullptr || index < 0) return {};
    // Keys 30 to 39 are the final; all others read the points for the place from the stage's
    // table. A missing table or a place beyond its end gives no text.
    if (matchkey < 30 || matchkey > 39) {
        if (!stage->rankIntegral || index >= static_cast<int>(stage->rankIntegral->size())) return {};
        return Text("INTEGRAL_ADD",
                    {std::to_string((*stage->rankIntegral)[static_cast<std::size_t>(index)])});
    }
    if (!league.isFinalFightMax)
        return Text(index == 0 ? "REAL_PVP_LEAGUE_FINAL_PROMOTION" : "REAL_PVP_LEAGUE_FINAL_ELIMINATE");
    // The placings of the final's last round, one name a place, joined by ','.
    const std::string names = Text("REAL_PVP_LEAGUE_FINAL_RANK_NAME");
    std::size_t from = 0;
    // Skips one comma per place. For "A,B,C" and index 1, from becomes 2 and the cut below returns
    // "B". A place beyond the list gives an empty text.
    for (int i = 0; i < index; ++i) {
        from = names.find(',', from);
        if (from == std::string::npos) return {};
        ++from;
    }
    // For the last name no comma is found; the length then becomes huge and substr stops at the
    // end of the text.
    return names.substr(from, names.find(',', from) - from);
}

void RealPVPResultEntryPlayerInfo::Hide() {
    node().activate(false);
}

void RealPVPResultEntryPlayerInfo::remapReferences(const eng::CloneMap& map) {
    // The base class remaps the links of the plate, which the row inherits; without this call a
    // clone would keep the original's name and badge.
    RealPVPPlayerInfo::remapReferences(map);
    labelTime = map.map(labelTime);
    labelPlace = map.map(labelPlace);
    _imgBackground = map.map(_imgBackground);
    _btnAdd = map.map(_btnAdd);
    _Reward = map.map(_Reward);
    _labelIntegral = map.map(_labelIntegral);
    _rankBox = map.map(_rankBox);
    _spriteDwk = map.map(_spriteDwk);
    spriteHead = map.map(spriteHead);
    textureHead = map.map(textureHead);
}

void RealPVPResultEntryPlayerInfo::OnClickBtnAdd() {
    // Hidden first, so that a second tap cannot send another request. SetData decides anew when
    // the row is filled again.
    show(_btnAdd, false);
    if (row_.userID.empty()) return;
    // The mission counts for robots too, as it comes before the check on the id.
    MissionsManager::Instance().PlayerDidThis(MissionTarget::AddFriends, 1);
    UIScreenController::QueueSlideIn(SlideInType::TwoLineTip,
                                     Strings::Get(std::string_view("FRIEND_REQUEST_SENT")));
    // Robots get no request; the player still sees the tip.
    if (!RealPVPManager::IsAIId(row_.userID)) SocialManager::StartCoroutineSocialSystemInvite(row_.userID, 1);
    const tLeagueType race = RaceType();
    Log("RealPVPRoom_ResultAddFriend", race == tLeagueType::FriendRoom ? "FriendRoom"
                                       : race == tLeagueType::League   ? "League"
                                                                       : "None");
}

void RealPVPResultEntryPlayerInfo::CheckPlayerInfo() {
    // The profile popup needs a real user: unknown racers and robots open nothing.
    if (row_.userID.empty() || RealPVPManager::IsAIId(row_.userID) || PlayerInfoPopup::LimitShowPlayerInfo())
        return;
    PlayerInfoPopup::ShowInfoData(
        PlayerInfoPopup::PlayerRecord{row_.userID, std::string(NameOf(row_.characterType)), row_.nickName, 0},
        false, AvatarFrameType::RealPVP);
    PlayerInfoPopup::ShowFrom = PlayerInfoPopup::AddFriendType::Rank;
}

void RealPVPResultEntryPlayerInfo::registerType() {
    using B = RealPVPPlayerInfo;
    using R = RealPVPResultEntryPlayerInfo;
    // The plate's links are listed here under the base class, together with the row's own. isSelf
    // is left out because SetData sets it for each racer.
    eng::TypeRegistry::add<R>(
        "RealPVPResultEntryPlayerInfo",
        {ENG_FIELD(B, labelName), ENG_FIELD(B, table), ENG_FIELD(B, _imgVIP), ENG_FIELD(B, buttonVIP),
         ENG_FIELD(B, defaultColor), ENG_FIELD(R, labelTime), ENG_FIELD(R, labelPlace),
         ENG_FIELD(R, _imgBackground), ENG_FIELD(R, _btnAdd), ENG_FIELD(R, _Reward),
         ENG_FIELD(R, _labelIntegral), ENG_FIELD(R, _rankBox), ENG_FIELD(R, _spriteDwk),
         ENG_FIELD(R, spriteHead), ENG_FIELD(R, textureHead), ENG_FIELD(R, _clrPlayer),
         ENG_FIELD(R, _clrOddNormal), ENG_FIELD(R, _clrEvenNormal)});
}

// ---- the placings screen ------------------------------------------------------------------------------

void RealPVPResultEntryScreen::Init() {
    UIScreen::Init();
    // A screen that is gone answers nothing, and the key goes on to the screen's back action.
    BackBtnBehaviourAndroid::ScreenPanelBackActions()[Name] = [self =
                                                                   eng::Ref<RealPVPResultEntryScreen>(this)] {
        RealPVPResultEntryScreen* s = self.get();
        if (s == nullptr) return false;
        if (s->IsShowFeedback()) {
            s->HodeFeedback();
            return true;
        }
        if (s->IsShowShare()) {
            s->HideShare();
            return true;
        }
        return false;
    };
}

bool RealPVPResultEntryScreen::IsShowFeedback() const {
    return UIScreenController::GetCurrentPopupName() == RealPVPFeedBack::Name;
}

void RealPVPResultEntryScreen::HodeFeedback() {
    UIScreenController::ClosePopupNamed(RealPVPFeedBack::Name);
}

// The share view is part of this screen and not a popup, so its node is asked instead of the popup
// name.
bool RealPVPResultEntryScreen::IsShowShare() const {
    return _uiShare != nullptr && _uiShare->node().isActiveSelf();
}

void RealPVPResultEntryScreen::HideShare() {
    if (_uiShare) _uiShare->Close();
}

void RealPVPResultEntryScreen::ScreenData(const std::vector<std::any>& args) {
    // Reset first, because an absent argument or one of another type must not leave the kind of an
    // earlier race. Show, UpdateUI and SendReapPvpBack rely on this value.
    leagueType_ = tLeagueType::None;
    if (!args.empty())
        if (const auto* kind = std::any_cast<tLeagueType>(&args[0])) leagueType_ = *kind;
    // Passing the same settlement to the screen again does not count a second friend race; the
    // grant is asked only for friend rooms, so other races do not use it up.
    if (leagueType_ == tLeagueType::FriendRoom && RealPVPManager::Instance().TakeSettleGrant("friend"))
        PlayerInfo::Instance().Rewards().IncrementStat(Stat::REAL_PVP_FIGHT_Friend);
}

void RealPVPResultEntryScreen::Show() {
    UIScreen::Show();
    // The rows and models come first; the rest of the method sets the button for running again and
    // the countdown.
    UpdateUI();
    if (leagueType_ == tLeagueType::League) {
        show(_btnRunAgain, false);
        EventLog::LogStr(EventLogType::LeagueMatch, "MatchEnterSettlementPVPScreen",
                         std::to_string(LeagueMatchMgr::Instance().matchKey));
    } else if (RaceType() == tLeagueType::FriendRoom) {
        // Only the room's master runs again: he opens a new room and invites the race's racers.
        const bool master = HRealPVPRoomManager::instance().isMasterInRun;
        setText(_txtRunAgain, Strings::Get(std::string_view("REAL_PVP_PLAY_AGAIN")));
        show(_btnRunAgain, master);
        show(_txtReward, false);
        Log("RealPVPRoom_ResultEntry", master ? "Master" : "Inviter");
    } else {
        setText(_txtRunAgain, Strings::Get(std::string_view("UI_LAYOUT_PVP_RESULT_RUN_AGAIN")));
        show(_btnRunAgain, true);
        show(_txtReward, true);
    }
    // Showing the screen again must not leave two countdowns lowering the same number.
    if (countdown_) stopRoutine(countdown_);
    countdown_ = 0;
    // Only a race of the league's final leaves the screen by itself; everywhere else the player
    // chooses when to go.
    const bool final =
        leagueType_ == tLeagueType::League && LeagueMatchMgr::Instance().CurrentState() == LeagueState::final;
    show(_labelLeagueFinalWaitTime, final);
    if (final) {
        backCountdownTime = kFinalBackSeconds;
        countdown_ = startRoutine(BackCountdown(), "BackCountdown");
    }
}

// Shows the number and then waits a second: starting from 3, the label reads 3, 2, 1, and the
// screen is left after three seconds.
eng::Routine RealPVPResultEntryScreen::BackCountdown() {
    while (backCountdownTime >= 1) {
        setText(_labelLeagueFinalWaitTime, "(" + std::to_string(backCountdownTime) + "S)");
        co_yield eng::ScaledSeconds{1.0f};
        --backCountdownTime;
    }
    // Cleared before leaving, since the push can lead to Hide, which would otherwise try to stop
    // the very routine that is running.
    countdown_ = 0;
    SendReapPvpBack();
}

void RealPVPResultEntryScreen::onEnable() {
    UIScreen::onEnable();
    // The subscription holds a Ref, so a screen that has been destroyed is skipped.
    const eng::Ref<RealPVPResultEntryScreen> self(this);
    onScreen_ = UIScreenController::OnChangedScreen().subscribeScoped([self](const std::string& name) {
        if (RealPVPResultEntryScreen* s = self.get()) s->AutoSyncer(name);
    });
}

void RealPVPResultEntryScreen::onDisable() {
    // A disabled screen no longer reacts to screen changes; onEnable subscribes again.
    onScreen_ = {};
    UIScreen::onDisable();
}

void RealPVPResultEntryScreen::AutoSyncer(const std::string& screenName) {
    // Names and models are shown only while this screen is the current one, so they do not stand
    // over another.
    const bool top = screenName == Name;
    for (std::size_t i = 0; i < rolesInfo.size(); ++i)
        if (rolesInfo[i]) rolesInfo[i]->node().activate(top && i < shownPlaces_);
    if (modelStage) modelStage->SetShown(top && modelCount() > 0);
}

// Rebuilds the whole placings view from the settlement: it clears the old models and rows, then
// for each place finds the racer, fills the row, creates the model and sets the name above it.
void RealPVPResultEntryScreen::UpdateUI() {
    show(_submit, OnlineSettings::instance().GetValue("FeedBackSwitch", false));
    show(_btnShare, OnlineSettings::instance().isRealPVPShareEnable());
    if (_uiShare) show(&_uiShare->node(), false);
    if (modelStage) modelStage->SetShown(true);
    // Clears everything from the last showing, including shownPlaces_, before new models are
    // created; otherwise old and new ones would stand on the same anchors.
    HideModels();
    for (RealPVPResultEntryPlayerInfo* row : playersInfo)
        if (row) row->Hide();
    show(tranNewHeight, false);
    RealPVPManager& pvp = RealPVPManager::Instance();
    const auto& list = pvp.SettlePlayers();
    const std::string& self = Corvala::_userid();
    // The place rewards of this settlement are paid once, on its first showing.
    const bool pay = pvp.TakeSettleGrant("entry");
    // Row, name label and entry share one index, so the shortest list decides: 6 racers with 4
    // rows and 4 labels show 4 places.
    const std::size_t shown = std::min({list.size(), playersInfo.size(), rolesInfo.size()});
    PlayerInfo& profile = PlayerInfo::Instance();
    for (std::size_t i = 0; i < shown; ++i) {
        const RealPVPSettlePlayer& e = list[i];
        RealPVPResultEntryPlayerInfo::Row row;
        row.index = static_cast<int>(i);
        row.runTime = e.RealRunTime();
        row.rankIndex = e.RankIndex();
        row.rank = RealPvpUtil::GetRankLv(e.Rank());
        row.isVIP = e.IsVIP();
        row.isLeaguePVP = e.IsLeagueMatch();
        row.integral = e.Integral();
        // Every racer of a league room races the same stage: an entry without its own key takes the
        // player's.
        row.matchkey = e.MatchKey() != 0 ? e.MatchKey() : LeagueMatchMgr::Instance().matchKey;
        const RealPvpRankConfig* config = pvp.CurrentConfig();
        // Only a race outside friend rooms and leagues has a place reward; the configuration
        // counts places from 1, so index 0 asks for place 1.
        if (RaceType() != tLeagueType::FriendRoom && !e.IsLeagueMatch() && config != nullptr)
            row.item = config->RewardItem(static_cast<int>(i) + 1);
        Characters::CharacterType character{};
        Rovurirediz::BoardType board{};
        int theme = 0;
        std::vector<int> effects;
        std::string colour = "[FFFFFF]";
        // A racer is looked up in three steps: the player's own profile, then the dummies, then
        // the match data. If none of them knows the id, the name stays empty and the row shows
        // dashes.
        if (e.UID() == self) {
            // Named as the other racers' phones name him (his default name without a nickname), so
            // that every phone of the race shows the same placings.
            row.nickName = Strings::Nickname(profile.playerNickName(), self);
            row.isSelf = true;
            row.userID = self;
            character = profile.Collection().currentCharacter();
            board = profile.Boards().currentHoverboard();
            theme = profile.Collection().currentThemeIndex();
            colour = "[FFFE12]";
            // A fresh item is built from the reward's type, id and number and then used, so the
            // configuration's own item serves only as the pattern.
            if (pay && row.item != nullptr)
                if (auto grant = GameItemManager::Instance().CreateGeneralItem(
                        row.item->itemType(), row.item->Id(), row.item->Num()))
                    grant->UseItem();
            // The record mark needs a finished race and is not shown in a league.
            if (e.Finsh() && pvp.NewRecord() && leagueType_ != tLeagueType::League) show(tranNewHeight, true);
        } else if (const Dummy* dummy = DummyMgr::GetDummyByUID(e.UID())) {
            row.nickName = dummy->nickName();
            row.userID = dummy->UID();
            character = static_cast<Characters::CharacterType>(dummy->characterID());
            board = static_cast<Rovurirediz::BoardType>(dummy->hoverboardID());
            theme = dummy->customizedVersion();
            effects = dummy->EffectList;
        } else if (const RealPvpRankPlayer* p = pvp.MatchControl.RankPlayer(e.UID())) {
            // Known only from the match: no user id to befriend or look up.
            row.nickName = p->nickName;
            character = static_cast<Characters::CharacterType>(p->role);
            board = static_cast<Rovurirediz::BoardType>(p->skids);
            theme = p->theme;
            effects = p->EffectList;
        }
        // A place without an anchor gets no model, but its row and name are still filled.
        eng::Node* model = i < rolesAnchor.size() ? RealPvpPlayerTools::CreatePlayer(
                                                        *this, modelStage, rolesAnchor[i], character, board,
                                                        kRoleRotation, theme, kRoleScale)
                                                  : nullptr;
        if (model != nullptr) {
            models_.push_back(model);
            PlayPlace(*model, static_cast<int>(i), row.isSelf, effects);
        }
        if (RealPVPResultRoleInfo* name = rolesInfo[i])
            name->SetData(colour + row.nickName, 0, model != nullptr ? GetObjectSize(*model) : eng::Vec3{});
        // Set after the lookup, because the row picks the face by it and keeps it for the profile
        // popup.
        row.characterType = character;
        if (RealPVPResultEntryPlayerInfo* r = playersInfo[i]) r->SetData(row);
    }
    // HideModels reset this to 0; AutoSyncer needs the new number to know which labels it may
    // switch on.
    shownPlaces_ = shown;
    // Saved once after the loop and only if this showing was the one that pays.
    if (pay) profile.Save();
    if (AudioStateLoop* audio = AudioStateLoop::Instance()) audio->PlayUnlockSound();
}

// The winner first plays the idle for the result screen and goes on to the animation for place 0
// when that calls back; the others start the animation of their place at once.
void RealPVPResultEntryScreen::PlayPlace(eng::Node& model, int index, bool own,
                                         const std::vector<int>& effects) {
    if (CharacterModel* cm = model.findInTree<CharacterModel>(true)) {
        if (index == 0) {
            // The model may be destroyed before the idle calls back, for example when the screen
            // is hidden, so the callback holds a Ref.
            const eng::Ref<CharacterModel> winner(cm);
            cm->StartIdleAnimations_RealPVP(CharacterModel::CharacterIdleTypeInRealPVP::ResultEntry,
                                            [winner] {
                                                if (CharacterModel* c = winner.get())
                                                    c->StartPvpRankAnimations(0);
                                            });
        } else {
            cm->StartPvpRankAnimations(index);
        }
    }
    // The own model is always handed over, even with an empty list; another racer's only if
    // effects are known for it.
    if (own || !effects.empty()) RealPvpPlayerTools::ShowEffectSkill(model, effects);
}

eng::Vec3 RealPVPResultEntryScreen::GetObjectSize(const eng::Node& model) {
    // Only the height is filled in, as the name label uses nothing but y.
    return {0, HLeagueMatchHallOfFame::ModelTop(model), 0};
}

void RealPVPResultEntryScreen::GotoShareScreenShot() {
    if (_uiShare == nullptr || _uiShare->Busy()) return;
    // Remembered because the button is hidden for the capture; the callback restores exactly what
    // was shown before.
    const bool feedback = _submit != nullptr && _submit->isActiveSelf();
    show(_btnShare, false);
    show(_submit, false);
    std::vector<eng::Camera*> cameras;
    if (modelStage && modelStage->modelCamera) {
        // The models are drawn into the stage's picture only for frames that are shown: the picture
        // is drawn now, so that the capture has the models in it.
        modelStage->modelCamera->render();
        cameras.push_back(modelStage->modelCamera);
    }
    std::vector<eng::Node*> extra;
    if (_uiPlayer) extra.push_back(_uiPlayer);
    _uiShare->Show(
        HUIShare::ShareType::None,
        [self = eng::Ref<RealPVPResultEntryScreen>(this), feedback](HUIShare::ShareType how) {
            if (how != HUIShare::ShareType::None) Log("RealPVPDuanWeiXuanyao");
            RealPVPResultEntryScreen* s = self.get();
            if (!s) return;
            show(s->_btnShare, OnlineSettings::instance().isRealPVPShareEnable());
            show(s->_submit, feedback);
        },
        std::move(cameras), std::move(extra));
}

// Counts only models that still exist, so a stage whose models have been destroyed is treated as
// empty.
std::size_t RealPVPResultEntryScreen::modelCount() const {
    return static_cast<std::size_t>(std::count_if(
        models_.begin(), models_.end(), [](const eng::Ref<eng::Node>& m) { return m.get() != nullptr; }));
}

// Hides all name labels and destroys the models. The Refs are checked, since a model may already
// have gone on its own.
void RealPVPResultEntryScreen::HideModels() {
    for (RealPVPResultRoleInfo* l : rolesInfo)
        if (l) l->Hide();
    shownPlaces_ = 0;
    for (eng::Ref<eng::Node>& m : models_)
        if (eng::Node* n = m.get()) {
            // Switched off first, so that the model is out of sight whenever the destruction takes
            // effect.
            n->activate(false);
            world().destroy(*n);
        }
    models_.clear();
}

void RealPVPResultEntryScreen::Hide() {
    // A countdown that went on would push another screen after the player has already left this
    // one.
    if (countdown_) stopRoutine(countdown_);
    countdown_ = 0;
    DummyMgr::ClearDummy();
    UIScreenController::ClosePopupNamed(RealPVPFeedBack::Name);
    HideModels();
    UIScreen::Hide();
}

// Starts another race: a friend room's master opens a new room and invites the others, anyone else
// goes to the match screen if the activity is open.
void RealPVPResultEntryScreen::OnButtonFight() {
    if (RaceType() == tLeagueType::FriendRoom) {
        HRealPVPRoomManager& rooms = HRealPVPRoomManager::instance();
        if (!rooms.isMasterInRun) {
            eng::Log::error("Why btnRunAgain is shown when user is not master ");
            return;
        }
        Log("RealPVPRoom_RunAgain");
        std::vector<std::string> others;
        // Leaves out the player and entries without an id, who cannot be invited.
        for (const RealPVPSettlePlayer& p : RealPVPManager::Instance().SettlePlayers())
            if (!p.UID().empty() && p.UID() != Corvala::_userid()) others.push_back(p.UID());
        rooms.CreateRoom(
            [others](bool created) {
                if (created) HRealPVPRoomManager::instance().InviteMemberToRoom(others);
            },
            3);
        return;
    }
    RealPVPManager& pvp = RealPVPManager::Instance();
    // The activity can close while the placings are on screen, so it is checked at the tap and a
    // message is shown instead.
    if (!pvp.DataControl().IsActivity()) {
        UIScreenController::QueueSlideIn(SlideInType::ErrorMessage, Text("REAL_PVP_CLOSE_TIP"));
        return;
    }
    Log("RealPVPJieShuanRestart");
    pvp.FightType = PVPFightType::P3Props;
    UIScreenController::PushScreen("RealPVPMatchScreen", {std::any(tLeagueType::None)});
    Globals::EnableInput = true;
}

void RealPVPResultEntryScreen::OnClickVIP() {
    // Where the super VIP may not be shown, the tap neither opens the popup nor counts as a click.
    if (!VIPManager::CanShowSuperVip()) return;
    SuperVipPopup::ShowPopup();
    EventLog::LogStr(EventLogType::ClickRate, TopPlaceCode(), "SuperVIPBtn");
}

// Chooses the screen to return to by the kind of race this screen was opened with. The final's
// countdown ends here as well.
void RealPVPResultEntryScreen::SendReapPvpBack() {
    if (leagueType_ == tLeagueType::League) {
        // A final round with a next one for this player: back to the final's lobby, the round's winner
        // with the flag 1; anything else ends on the league hub.
        const RealPVPManager& pvp = RealPVPManager::Instance();
        const RealPVPSettlePlayer* own = pvp.GetPlayer(Corvala::_userid());
        // Without an own entry the key is 0, and PlaysNextFinalRound decides on that.
        const int key = own != nullptr ? own->MatchKey() : 0;
        if (LeagueMatchMgr::Instance().PlaysNextFinalRound(key)) {
            const auto& list = pvp.SettlePlayers();
            // The list is in the order of the places, so its first entry is the winner.
            const bool won = !list.empty() && list.front().UID() == Corvala::_userid();
            UIScreenController::PushScreen(LeagueMatchMgr::FINAL_SCREEN,
                                           {std::any(key), std::any(won ? 1 : 0)});
            return;
        }
        UIScreenController::PushScreen(RealPVPManager::LEAGUE_SCREEN);
        return;
    }
    Log("RealPVPJieShuanBack");
    UIScreenController::PushScreen(leagueType_ == tLeagueType::FriendRoom ? RealPVPManager::SELECTION_SCREEN
                                                                          : RealPVPManager::LOBBY_SCREEN);
}

// The device's local day as eight digits, year first; with the terminator that fits the buffer.
// The feedback limit therefore starts anew at local midnight.
std::string RealPVPResultEntryScreen::Today() {
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[16];
    std::strftime(buf, sizeof buf, "%Y%m%d", &tm);
    return buf;
}

// The stored text is the day followed directly by a count: the eight digits and then "2" mean two
// feedbacks that day. Nothing stored, another day, or a count that cannot be read all allow
// opening.
bool RealPVPResultEntryScreen::AllowOpen(const std::string& today) {
    const std::string s = eng::Prefs::getString(kFeedbackKey);
    if (s.size() <= today.size()) return true;
    if (s.compare(0, today.size(), today) != 0) return true;
    // What follows the day is the count, of any number of digits.
    const auto n = PvpReply::ParseInt64(std::string_view(s).substr(today.size()));
    return n.value_or(0) < kFeedbackPerDay;
}

// Raises the day's count by one. A text from another day counts as 0, so the first feedback of a
// day stores 1 and overwrites the old day; nothing has to be cleared at midnight.
void RealPVPResultEntryScreen::RefreshCount(const std::string& today) {
    const std::string s = eng::Prefs::getString(kFeedbackKey);
    std::int64_t n = 0;
    if (s.size() > today.size() && s.compare(0, today.size(), today) == 0)
        n = PvpReply::ParseInt64(std::string_view(s).substr(today.size())).value_or(0);
    eng::Prefs::setString(kFeedbackKey, today + std::to_string(n + 1));
    eng::Prefs::save();
}

void RealPVPResultEntryScreen::OnButtonSubmit() {
    // Only checks the limit; opening the popup does not raise the count, as RefreshCount is not
    // called here.
    if (!AllowOpen(Today())) {
        UIScreenController::QueueSlideIn(SlideInType::TwoLineTip,
                                         Strings::Get(std::string_view("REAL_PVP_FEEDBACK_LIMIT"), {"\r\n"}));
        return;
    }
    // The models are taken off the screen while the popup is open; ShowRole brings them back.
    if (modelStage) modelStage->SetShown(false);
    UIScreenController::PushPopup(RealPVPFeedBack::Name);
    Log("RealPVPUserFeedback");
}

void RealPVPResultEntryScreen::ShowRole() {
    // Without living models the stage stays as it is, so no empty picture is switched on.
    if (modelStage && modelCount() > 0) modelStage->SetShown(true);
}

void RealPVPResultEntryScreen::registerType() {
    using S = RealPVPResultEntryScreen;
    // playersInfo, rolesInfo and rolesAnchor belong together by index, so the layout must list
    // them in the same order of places.
    eng::TypeRegistry::add<S>(
        "RealPVPResultEntryScreen",
        {UISCREEN_FIELDS(S), ENG_FIELD(S, playersInfo), ENG_FIELD(S, rolesInfo), ENG_FIELD(S, rolesAnchor),
         ENG_FIELD(S, _btnRunAgain), ENG_FIELD(S, _txtRunAgain), ENG_FIELD(S, _txtReward),
         ENG_FIELD(S, tranNewHeight), ENG_FIELD(S, _submit), ENG_FIELD(S, modelStage),
         ENG_FIELD(S, _btnShare), ENG_FIELD(S, _uiShare), ENG_FIELD(S, _uiPlayer),
         ENG_FIELD(S, _labelLeagueFinalWaitTime)});
}
