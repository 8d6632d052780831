/*
 * Drives the league hub: the dates, state, score and prizes of the three stage panels, and the
 * buttons that enter a stage or claim its prize. ShowMatchType is the usual redraw path: it
 * switches the panel, refreshes the dates, then sets the state and the prizes. Index 0 to 2 means
 * the same stage in the panels, the configuration rows and the manager's scores. Button handlers
 * check the stage's time window and then push a match screen or, once the stage is over, start a
 * claim. Answers that arrive later find the hub through the static Instance, which may be empty by
 * then.
 */
#include "pvp/league/LeagueMatchUI.h"

#include <algorithm>
#include <any>
#include <ctime>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "data/store/Globals.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "framework/analytics/EventLog.h"
#include "meta/catalogue/GeneralItems.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoPvp.h"
#include "online/account/clock/ServerTimeManager.h"
#include "pvp/core/RealPVPManager.h"
#include "pvp/league/LeagueMatchNewsUI.h"
#include "pvp/net/race/NetTypes.h"
#include "pvp/rooms/LeagueMatchMgr.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"

namespace {

using NetDirectorTypes::tLeagueType;

constexpr int64_t kMinute = 60;

int64_t Now() {
    // Stage windows are compared with this server time, in seconds, so the device's clock cannot
    // open or close a stage.
    return ServerTimeManager::instance().ServerTime();
}

template <typename W>
void Show(W* w, bool on) {
    // Widgets may be missing from the layout; this helper and the ones below skip a null, so the
    // redraw code need not test each one.
    if (w) w->node().activate(on);
}
void Show(eng::Node* n, bool on) {
    if (n) n->activate(on);
}
// The loaded language's text of that id, the arguments put in.
std::string Tr(std::string_view id, const std::vector<std::string>& args = {}) {
    return args.empty() ? Strings::Get(id) : Strings::Get(id, args);
}

void Text(ui::Label* l, const std::string& text) {
    if (l) l->text = text;
}
void Align(ui::Label* l, ui::TextAlignment a) {
    if (l) l->alignment = a;
}

std::string Two(int v) {
    // Pads 0 to 9 to two digits, so 5 becomes "05".
    return (v < 10 ? "0" : "") + std::to_string(v);
}

void LogEvent(const char* key, const std::string& v) {
    EventLog::LogStr(EventLogType::LeagueMatch, key, v);
}

const LeagueMatchConfig* Row(int i) {
    // The result is null while there is no such row, so callers test it before use.
    return LeagueMatchMgr::Instance().GetMacthConfig(i);
}

}  // namespace

LeagueMatchUI::Wall LeagueMatchUI::WallOf(int64_t unixSeconds) {
    // The time is moved eight hours ahead and then read as UTC, which gives UTC+8 wall time
    // whatever the device's zone. For example 57600, 16:00 UTC on 1 January, becomes 86400 and
    // reads as 2 January 00:00.
    const std::time_t t = static_cast<std::time_t>(unixSeconds + 8 * 3600);
    std::tm tm{};
    gmtime_r(&t, &tm);
    // tm_mon counts from 0, hence the added 1.
    return {tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min};
}

std::string LeagueMatchUI::HHmm(int64_t unixSeconds) {
    const Wall w = WallOf(unixSeconds);
    return Two(w.hour) + ":" + Two(w.minute);
}

int LeagueMatchUI::ChosenStage(int64_t now) {
    // A stage whose window holds now wins at once. Otherwise the last stage whose end falls on
    // today's day of the month is taken, and stage 0 if there is none or a configuration row is
    // missing.
    int fallback = 0;
    for (int i = 0; i < 3; ++i) {
        const LeagueMatchConfig* c = Row(i);
        if (!c) return 0;
        // The final counts as open five minutes before its start, the same lead that
        // OnBeginBtnMatch_3 allows for entering.
        const int64_t begin = i == 2 ? c->beginTime - 5 * kMinute : c->beginTime;
        if (begin <= now && now <= c->endTime) return i;
        if (WallOf(now).day == WallOf(c->endTime).day) fallback = i;
    }
    return fallback;
}

// ---- the panels ----

void LeagueMatchUI::start() {
    Instance = this;
}

void LeagueMatchUI::onDestroy() {
    // Cleared only if it still points here, so a hub that registered itself in the meantime is not
    // forgotten.
    if (Instance.get() == this) Instance = nullptr;
}

void LeagueMatchUI::update() {
    const int64_t now = Now();
    // Keeps the per-frame call cheap: after work at second 100 with a three-second wait, the next
    // work happens at 104.
    if (now <= nextTime) return;
    const int running = LeagueMatchMgr::Instance().GetOngoingMatchType();
    // The result -2 slows the check to once a minute; other negative values keep the short wait
    // and simply fail the range test below.
    if (running == -2) {
        nextTime = now + 60;
        return;
    }
    nextTime = now + 3;
    if (running >= 0 && running < static_cast<int>(infoMatchs.size()) && infoMatchs[running]) {
        // The running stage's panel gets the text even if another panel is the one on screen.
        LeagueMatchInfo& p = *infoMatchs[static_cast<std::size_t>(running)];
        Text(p.battlefieldTxt, LeagueMatchMgr::Instance().GetBroadCastData(running));
        Align(p.battlefieldTxt, ui::TextAlignment::Left);
    }
}

void LeagueMatchUI::ShowMatchType(int ntype) {
    // All panels are hidden first, so at most one is left visible; an index out of range leaves
    // none.
    for (LeagueMatchInfo* p : infoMatchs)
        if (p) Show(p->objMatch, false);
    if (ntype >= 0 && ntype < static_cast<int>(infoMatchs.size()) && infoMatchs[ntype])
        Show(infoMatchs[static_cast<std::size_t>(ntype)]->objMatch, true);
    updateMatchBaseInfo();
    updateMatchInfo(ntype);
}

void LeagueMatchUI::ClickMatchBtn_1() {
    // The log and the button names count stages from 1, the panels from 0.
    LogEvent("MatchTitleBtn", "1");
    ShowMatchType(0);
}
void LeagueMatchUI::ClickMatchBtn_2() {
    LogEvent("MatchTitleBtn", "2");
    ShowMatchType(1);
}
void LeagueMatchUI::ClickMatchBtn_3() {
    LogEvent("MatchTitleBtn", "3");
    ShowMatchType(2);
}

void LeagueMatchUI::updateMatchBaseInfo() {
    for (int i = 0; i < 3 && i < static_cast<int>(infoMatchs.size()); ++i) {
        const LeagueMatchConfig* c = Row(i);
        LeagueMatchInfo* p = infoMatchs[static_cast<std::size_t>(i)];
        // A stage lacking its configuration or panel is skipped without stopping the others.
        if (!c || !p) continue;
        const Wall b = WallOf(c->beginTime), e = WallOf(c->endTime);
        // A stage within one day uses separate day and time labels. A longer one uses the single
        // label timeTxt2, with begin and end on two lines. Each branch hides the other's labels,
        // because the dates may have changed since the last drawing.
        if (b.month == e.month && b.day == e.day) {
            Text(p->dayTxt, Tr("LEAGUE_MATCH_DATE", {std::to_string(b.month), std::to_string(b.day)}));
            // The final shows the opening of its entry and its start instead of a begin and end: a
            // start at 20:00 prints 19:55 and 20:00.
            if (i == 2)
                Text(p->timeTxt, Tr("LEAGUE_MATCH_FINAL_TIMES",
                                    {HHmm(c->beginTime - 5 * kMinute), HHmm(c->beginTime), "\n"}));
            else
                Text(p->timeTxt, HHmm(c->beginTime) + "-" + HHmm(c->endTime));
            Show(p->dayTxt, true);
            Show(p->timeTxt, true);
            Show(p->timeTxt2, false);
        } else {
            Show(p->dayTxt, false);
            Show(p->timeTxt, false);
            Show(p->timeTxt2, true);
            Text(p->timeTxt2, Tr("LEAGUE_MATCH_DATE_TIME",
                                 {std::to_string(b.month), std::to_string(b.day), HHmm(c->beginTime)}) +
                                  "\n" +
                                  Tr("LEAGUE_MATCH_DATE_TIME",
                                     {std::to_string(e.month), std::to_string(e.day), HHmm(c->endTime)}));
        }
    }
}

void LeagueMatchUI::updateMatchInfo(int nType) {
    // Without a configuration there are neither times nor tiers to draw, so the panel keeps what
    // it shows.
    if (!LeagueMatchMgr::Instance().hasConfig()) return;
    UpdateMatchStateInfo(nType);
    updateMatchAwardInfo(nType);
}

void LeagueMatchUI::UpdateMatchStateInfo(int i) {
    LeagueMatchMgr& m = LeagueMatchMgr::Instance();
    const LeagueMatchConfig* c = Row(i);
    if (!c || i >= static_cast<int>(infoMatchs.size()) || !infoMatchs[i]) return;
    LeagueMatchInfo& P = *infoMatchs[static_cast<std::size_t>(i)];
    const int64_t now = Now();
    const bool claimed5 = m.Claimed(LeagueMatchMgr::kSecondStageFlag);
    const bool claimed6 = m.Claimed(LeagueMatchMgr::kFinalFlag);
    // The three branches are during, before and after the stage, and both ends of the window count
    // as during. The qualification test at the bottom can override what they set.
    if (c->beginTime <= now && now <= c->endTime) {
        Text(P.battlefieldTxt, m.GetBroadCastData(i));
        Align(P.battlefieldTxt, ui::TextAlignment::Left);
        Text(P.matchState, Tr("LEAGUE_MATCH_RUNNING"));
        Show(P.btnSelect, true);
        Show(P.btnCanntSelect, false);
        if (i == 2) {
            Show(showAward, false);
            Show(showShow, true);
            if (m.states == 2) {
                Text(stateText, Tr("LEAGUE_MATCH_PRIZES_AFTER", {HHmm(c->endTime), ""}));
            } else {
                for (int k = 0; k < 5; ++k) {
                    // The final's first 25 minutes are cut into five slots of five minutes. With a
                    // start at 20:00, 20:07 falls into k = 1 and the text names 20:10.
                    const int64_t s = c->beginTime + 5 * kMinute * k;
                    if (s <= now && now <= s + 5 * kMinute) {
                        Text(stateText, Tr("LEAGUE_MATCH_NEXT_ROUND", {HHmm(s + 5 * kMinute)}));
                        // Neighbouring slots share their boundary second, and the break gives it
                        // to the earlier one: exactly 20:05 still names 20:05.
                        break;
                    }
                }
            }
        }
    } else if (now < c->beginTime) {
        Text(P.matchState, Tr("LEAGUE_MATCH_COMING"));
        Text(P.battlefieldTxt, Tr("LEAGUE_MATCH_OPENS_SOON"));
        Align(P.battlefieldTxt, ui::TextAlignment::Center);
        Show(P.btnSelect, true);
        Show(P.btnCanntSelect, false);
        if (i == 2) {
            // With states at 2 the final's panel shows the prize view, and exactly one of the two
            // buttons is active, depending on the final's claim flag.
            if (m.states == 2) {
                Show(showAward, true);
                Show(showShow, false);
                Text(P.getReward, Tr(claimed6 ? "LEAGUE_MATCH_PRIZE_TAKEN" : "UI_LAYOUT_COLLECT_REWARD"));
                Show(P.btnSelect, !claimed6);
                Show(P.btnCanntSelect, claimed6);
            } else {
                Show(showAward, false);
                Show(showShow, true);
            }
        }
    } else {
        Text(P.matchState, Tr("LEAGUE_MATCH_OVER"));
        // A finished stage starts out with its button disabled; the branches below enable it again
        // where a prize can still be collected.
        Show(P.btnSelect, false);
        Show(P.btnCanntSelect, true);
        const LeagueMatchConfig* second = Row(1);
        const LeagueMatchConfig* final = Row(2);
        if (i == 0) {
            // The first stage's score is points, so reaching the condition or more qualifies. The
            // second stage's is a rank, so there the condition is the highest number that still
            // qualifies: with 30, rank 12 is in and rank 31 is out.
            Text(P.battlefieldTxt, second && m.matchScore[0] >= second->condition
                                       ? Tr("LEAGUE_MATCH_SECOND_STAGE_WON")
                                       : Tr("LEAGUE_MATCH_SECOND_STAGE_MISSED"));
            Align(P.battlefieldTxt, ui::TextAlignment::Center);
        } else if (i == 1) {
            Text(P.battlefieldTxt, final && m.matchScore[1] <= final->condition
                                       ? Tr("LEAGUE_MATCH_FINAL_WON")
                                       : Tr("LEAGUE_MATCH_FINAL_MISSED"));
            Align(P.battlefieldTxt, ui::TextAlignment::Center);
            if (claimed5) {
                Text(P.txtCanntSelect, Tr("LEAGUE_MATCH_PRIZE_CLAIMED"));
            } else if (c->TierOfRank(m.matchScore[1])) {
                Text(P.getReward, Tr("UI_LAYOUT_COLLECT_REWARD"));
                Show(P.btnSelect, true);
                Show(P.btnCanntSelect, false);
            }
        } else {
            updateStateInfoMatch_3();
        }
    }
    // Must stay last: for a player who cannot join, it replaces the texts and button states set
    // above, whichever phase the stage is in.
    if (m.CanJoinMatch(i) == -1) {
        if (i == 1) Text(P.battlefieldTxt, Tr("LEAGUE_MATCH_SECOND_STAGE_MISSED"));
        if (i == 2) {
            Show(showAward, false);
            Show(showShow, true);
            Text(stateText, Tr("LEAGUE_MATCH_NOT_IN_FINAL"));
            Text(P.battlefieldTxt, Tr("LEAGUE_MATCH_FINAL_MISSED"));
        }
        Align(P.battlefieldTxt, ui::TextAlignment::Center);
        Text(P.getReward, Tr("UI_REAL_PVP_LEAGUE_MATCH_BEGIN"));
        Show(P.btnSelect, false);
        Show(P.btnCanntSelect, true);
    }
}

void LeagueMatchUI::updateStateInfoMatch_3() {
    LeagueMatchMgr& m = LeagueMatchMgr::Instance();
    // The panel is looked up and checked again here, so the function does not rely on its caller's
    // index.
    if (infoMatchs.size() < 3 || !infoMatchs[2]) return;
    LeagueMatchInfo& P = *infoMatchs[2];
    const LeagueMatchConfig* final = Row(2);
    // Whether the player reached the final is read from the second stage's rank, matchScore[1],
    // not from the final's own result.
    Text(P.battlefieldTxt, final && m.matchScore[1] <= final->condition ? Tr("LEAGUE_MATCH_FINAL_PRIZE")
                                                                        : Tr("LEAGUE_MATCH_FINAL_MISSED"));
    Align(P.battlefieldTxt, ui::TextAlignment::Center);
    Show(showAward, true);
    Show(showShow, false);
    const bool claimed = m.Claimed(LeagueMatchMgr::kFinalFlag);
    if (claimed)
        Text(P.txtCanntSelect, Tr("LEAGUE_MATCH_PRIZE_CLAIMED"));
    else
        Text(P.getReward, Tr("UI_LAYOUT_COLLECT_REWARD"));
    Show(P.btnSelect, !claimed);
    Show(P.btnCanntSelect, claimed);
}

namespace {

void SetItem(LeagueMatchRewardItem& r, const AGeneralItem& item, bool x) {
    // With x the amount 3 reads "x3", without it "3".
    Text(r.txtNum, (x ? "x" : "") + std::to_string(item.Num()));
    if (r.icon) item.SetIcon(*r.icon);
}

}  // namespace

void LeagueMatchUI::updateMatchAwardInfo(int n) {
    LeagueMatchMgr& m = LeagueMatchMgr::Instance();
    const LeagueMatchConfig* c = Row(n);
    if (!c || n < 0 || n >= static_cast<int>(infoMatchs.size()) || !infoMatchs[n]) return;
    LeagueMatchInfo& P = *infoMatchs[static_cast<std::size_t>(n)];
    const int32_t score = m.matchScore[static_cast<std::size_t>(n)];
    // Past the first stage the score is a rank, and 0 means no rank; in the first stage 0 is a
    // real score and is printed.
    if (P.scoreData)
        P.scoreData->text = n > 0 && score == 0 ? Tr("REALRANK_POPUP_NOT_RANKED") : std::to_string(score);
    Text(P.txtCanntSelect, Tr("UI_REAL_PVP_LEAGUE_MATCH_BEGIN"));
    // Stands in for a missing tier list, so the loops below simply do nothing. The reference tiers
    // may bind to it, so it has to live as long as tiers does.
    const std::vector<LeagueMatchConfig::MatchAward> none;
    const auto& tiers = c->matchAward ? *c->matchAward : none;
    if (n == 0) {
        UpdateBeginBtnMatch_1();
        // The number of rows is bounded by five, by the widgets and by the configured tiers,
        // whichever is least.
        for (std::size_t k = 0; k < 5 && k < rewardItemMatch_1.size() && k < tiers.size(); ++k) {
            LeagueMatchRewardItem* r = rewardItemMatch_1[k];
            if (!r) continue;
            const auto& t = tiers[k];
            const AGeneralItem* first = t.awards.empty() ? nullptr : t.awards.front().get();
            // The rows are filled differently: the first sets only its amount, the next three also
            // set the prize's icon, and the fifth leaves amount and icon alone.
            if (k == 0) {
                Text(r->txtScore, Tr("LEAGUE_MATCH_POINTS_REWARD", {std::to_string(t.range)}));
                if (first) Text(r->txtNum, "x" + std::to_string(first->Num()));
            } else if (k <= 3) {
                Text(r->txtScore, Tr("LEAGUE_MATCH_POINTS", {std::to_string(t.range)}));
                if (first) SetItem(*r, *first, false);
            } else {
                Text(r->txtScore, Tr("LEAGUE_MATCH_POINTS", {std::to_string(t.range)}));
            }
            // Reaching the tier's points exactly is enough: at 500 points the tier of 500 can be
            // claimed. The tier's index k is also its claim flag.
            if (score < t.range) {
                Show(r->txtScore, true);
                Show(r->objGot, false);
                Show(r->objGetBtn, false);
            } else {
                Show(r->txtScore, false);
                const bool claimed = m.Claimed(static_cast<int>(k));
                Show(r->objGot, claimed);
                Show(r->objGetBtn, !claimed);
            }
            // The first row keeps its points text even when its tier is reached, so the hiding
            // done above is undone for it.
            if (!rewardItemMatch_1.empty() && rewardItemMatch_1[0])
                Show(rewardItemMatch_1[0]->txtScore, true);
        }
    } else if (n == 1) {
        for (LeagueMatchRewardItem* r : rewardItemMatch_2)
            if (r) Show(r->objGot, false);
        // The "no reward" object is the starting state; a tier that holds the rank switches it off
        // again.
        Show(objnoReward, true);
        for (const auto& t : tiers) {
            if (!t.Holds(score) || t.awards.empty() || rewardItemMatch_2.size() < 2) continue;
            for (std::size_t j = 0; j < 2; ++j) {
                LeagueMatchRewardItem* r = rewardItemMatch_2[j];
                if (!r) continue;
                // A tier may carry a single prize; the second widget is then hidden instead of
                // keeping an earlier one.
                const bool has = j < t.awards.size() && t.awards[j];
                if (has) SetItem(*r, *t.awards[j], true);
                Show(r->objGot, has);
            }
            Show(objnoReward, false);
        }
    } else {
        // Hidden first, so a rank outside every tier shows no prize from an earlier drawing.
        for (LeagueMatchRewardItem* r : rewardItemMatch_3)
            if (r) Show(r->objGot, false);
        for (const auto& t : tiers) {
            if (!t.Holds(score)) continue;
            // The smallest of three, the tier's prizes and the widgets, which keeps every index
            // below within both lists.
            const std::size_t count = std::min<std::size_t>({3, t.awards.size(), rewardItemMatch_3.size()});
            for (std::size_t j = 0; j < count; ++j) {
                LeagueMatchRewardItem* r = rewardItemMatch_3[j];
                if (!r || !t.awards[j]) continue;
                const AGeneralItem& item = *t.awards[j];
                Show(r->objGot, true);
                SetItem(*r, item, true);
                // A board names itself and, like a physical good, keeps its icon's natural size; any
                // other icon is drawn half again as large.
                float scale = 1.5f;
                if (dynamic_cast<const HoverboardItem*>(&item)) {
                    Text(r->txtNum, item.Name() + "x" + std::to_string(item.Num()));
                    scale = 1.0f;
                } else if (dynamic_cast<const PhysicalGoodItem*>(&item)) {
                    scale = 1.0f;
                }
                if (r->icon) {
                    // The icon gets its natural size first, and the enlargement is set on the
                    // transform, so repeated drawings do not add up.
                    r->icon->makePixelPerfect();
                    r->icon->node().xform().setLocalScale({scale, scale, 1.0f});
                }
            }
            // Three prizes stand with the first in the middle and the others 80 to its left and
            // right; two stand 40 to either side. A single prize keeps the layout's position.
            static const float kThree[] = {0, -80, 80};
            static const float kTwo[] = {-40, 40};
            for (std::size_t j = 0; j < count; ++j)
                if (rewardItemMatch_3[j] && rewardItemMatch_3[j]->objGot && count >= 2)
                    rewardItemMatch_3[j]->objGot->xform().setLocalPosition(
                        {count == 3 ? kThree[j] : kTwo[j], 15.4f, 0.0f});
        }
        for (std::size_t j = 0; j < rewardItemMatch_3_Preview.size(); ++j) {
            LeagueMatchAwardRow* row = rewardItemMatch_3_Preview[j];
            if (!row) continue;
            for (const auto& t : tiers)
                if (t.range == static_cast<int32_t>(j + 1) && t.rangeUp == t.range) {
                    if (!t.awards.empty() && t.awards.front()) {
                        Text(row->labelName, t.awards.front()->Name());
                        Text(row->labelNum, std::to_string(t.awards.front()->Num()));
                    }
                    break;
                }
        }
    }
}

// ---- entry ----

const AGeneralItem* LeagueMatchUI::NextEntryPrice() {
    // The price belongs to the configuration and is only lent out. Null means the next entry costs
    // nothing, or that there is no configuration to ask.
    const LeagueMatchConfig* pre = Row(0);
    if (!pre) return nullptr;
    const int used = PlayerInfo::Instance().Pvp().leaguieMatch1Times();
    // Numbers the coming entry among the paid ones. With 3 free entries, 2 used gives 0, still
    // free, and 3 used gives 1, the first paid price.
    const int paid = used + 1 - pre->freeTime;
    return paid >= 1 ? pre->PriceOfPaidEntry(paid) : nullptr;
}

bool LeagueMatchUI::LeagueConsumption_Preliminary() {
    // Handed to the match screen as a callback by OnBeginBtnMatch_1. The price depends on the
    // number of used entries, so it is paid before that number goes up; a failed payment returns
    // false and leaves the count alone.
    if (const AGeneralItem* price = NextEntryPrice()) {
        // The configuration is the manager's and lives for the process: paying through it is safe here.
        if (!const_cast<AGeneralItem*>(price)->costItem(true)) {
            eng::Log::info("LeagueMatchUI: the entry could not be paid; the race is cancelled");
            return false;
        }
    }
    PlayerInfo& profile = PlayerInfo::Instance();
    // Free entries are counted as well, since this count is what uses them up. It is saved at
    // once, so a restart does not give the entry back.
    profile.Pvp().leaguieMatch1Times(profile.Pvp().leaguieMatch1Times() + 1);
    profile.SetDirty();
    profile.SaveIfDirty();
    return true;
}

void LeagueMatchUI::UpdateBeginBtnMatch_1() {
    const LeagueMatchConfig* pre = Row(0);
    if (!pre) return;
    // Agrees with NextEntryPrice: left falls below 1 exactly when the next entry is a paid one.
    // With 3 free entries, 1 used leaves 2, while 3 used leaves 0 and asks for the price.
    const int left = pre->freeTime - PlayerInfo::Instance().Pvp().leaguieMatch1Times();
    if (left >= 1) {
        Text(freetimeMatch_1, Tr("LEAGUE_MATCH_FREE_TIMES", {std::to_string(left)}));
    } else if (const AGeneralItem* price = NextEntryPrice()) {
        if (costIconMatch_1) price->SetIcon(*costIconMatch_1);
        Text(costTxtMatch_1, std::to_string(price->Num()));
    }
    Show(costObjMatch_1, false);
    Show(freetimeMatch_1, false);
}

void LeagueMatchUI::OnBeginBtnMatch_1() {
    LeagueMatchMgr& m = LeagueMatchMgr::Instance();
    // LimitFunction is tested before anything else, so a limited player gets only the alert and
    // the click is not logged.
    if (m.LimitFunction) {
        UIScreenController::QueuePopup("ShieldAlertPopup");
        return;
    }
    LogEvent("MatchBeginBtn", "1");
    const LeagueMatchConfig* c = Row(0);
    if (!c) return;
    const int64_t now = Now();
    if (now < c->beginTime)
        return UIScreenController::QueueErrorMessageSlidein(Tr("LEAGUE_MATCH_NOT_STARTED"));
    if (now > c->endTime) return UIScreenController::QueueErrorMessageSlidein(Tr("LEAGUE_MATCH_ENDED"));
    // Only tests that the player could pay. The charge itself is made by the callback passed
    // below, so nothing is taken for merely opening the screen.
    if (const AGeneralItem* price = NextEntryPrice(); price && !price->CanCost()) return;
    UpdateBeginBtnMatch_1();
    // std::any gives a value back only under its exact type, so the function is wrapped as
    // std::function<bool()> here; a plain function pointer would be stored as a different type.
    UIScreenController::PushScreen(
        "RealPVPMatchScreen",
        {std::any(tLeagueType::League), std::any(LeagueState::preliminary),
         std::any(std::function<bool()>(&LeagueMatchUI::LeagueConsumption_Preliminary))});
    LogEvent("MatchEnterPVPScreen", "1");
}

void LeagueMatchUI::OnBeginBtnMatch_2() {
    LeagueMatchMgr& m = LeagueMatchMgr::Instance();
    if (m.LimitFunction) {
        UIScreenController::QueuePopup("ShieldAlertPopup");
        return;
    }
    LogEvent("MatchBeginBtn", "2");
    const LeagueMatchConfig* c = Row(1);
    // Qualification is tested before the times, so it also guards the claim after the stage's end.
    if (!c || m.CanJoinMatch(1) == -1)
        return UIScreenController::QueueErrorMessageSlidein(Tr("LEAGUE_MATCH_NOT_QUALIFIED"));
    const int64_t now = Now();
    if (now < c->beginTime)
        return UIScreenController::QueueErrorMessageSlidein(Tr("LEAGUE_MATCH_NOT_STARTED"));
    if (now > c->endTime) {
        // After the end the same button collects the prize; an existing claim stops here without a
        // request.
        if (m.Claimed(LeagueMatchMgr::kSecondStageFlag))
            return UIScreenController::QueueErrorMessageSlidein(Tr("LEAGUE_MATCH_ENDED"));
        // The prize depends on the rank, so the ranking is requested first and the claim is made
        // in its answer.
        m.ReqRealRankData(
            [](bool) {
                LeagueMatchMgr& mgr = LeagueMatchMgr::Instance();
                if (!mgr.ClaimSecondStage())
                    return UIScreenController::QueueErrorMessageSlidein(Tr("LEAGUE_MATCH_ENDED"));
                // The claim is made even if the hub has been closed by now; only the redraw needs
                // it.
                if (LeagueMatchUI* ui = Instance.get()) ui->ShowMatchType(1);
            },
            20, true, 1);
        return;
    }
    // No payment callback is passed, unlike for the first stage: entering the second stage costs
    // nothing here.
    UIScreenController::PushScreen("RealPVPMatchScreen",
                                   {std::any(tLeagueType::League), std::any(LeagueState::second)});
    LogEvent("MatchEnterPVPScreen", "2");
}

namespace {

void DirectEntry(const char* screen, std::vector<std::any> args) {
    // The fight type is set before the push, so it is in place when the match screen opens.
    RealPVPManager::Instance().FightType = PVPFightType::P3Props;
    EventLog::LogStr(EventLogType::RealPVP, "RealPVPDJBegin", "");
    UIScreenController::PushScreen(screen, std::move(args));
    Globals::EnableInput = true;
}

}  // namespace

void LeagueMatchUI::InLeagueRealPvp1() {
    // These direct entries test neither dates nor qualification, and this one passes no payment
    // callback, so it does not itself count or charge an entry.
    DirectEntry("RealPVPMatchScreen", {std::any(tLeagueType::League), std::any(LeagueState::preliminary)});
}

void LeagueMatchUI::InLeagueRealPvp2() {
    DirectEntry("RealPVPMatchScreen", {std::any(tLeagueType::League), std::any(LeagueState::second)});
}

void LeagueMatchUI::InLeagueRealPvp3() {
    // The final's screen takes the match key and a number instead of the league type and state.
    DirectEntry(LeagueMatchMgr::FINAL_SCREEN, {std::any(LeagueMatchMgr::Instance().matchKey), std::any(1)});
}

void LeagueMatchUI::OnBeginBtnMatch_3() {
    LeagueMatchMgr& m = LeagueMatchMgr::Instance();
    if (m.LimitFunction) {
        UIScreenController::QueuePopup("ShieldAlertPopup");
        return;
    }
    LogEvent("MatchBeginBtn", "3");
    const LeagueMatchConfig* c = Row(2);
    if (!c || m.CanJoinMatch(2) == -1)
        return UIScreenController::QueueErrorMessageSlidein(Tr("LEAGUE_MATCH_NOT_QUALIFIED"));
    const int64_t now = Now();
    // Entry opens five minutes before the first round.
    const int64_t start = c->beginTime - 5 * kMinute;
    if (now < start) return UIScreenController::QueueErrorMessageSlidein(Tr("LEAGUE_MATCH_NOT_STARTED"));
    // The end second already counts as over here, whereas the other two stages still admit entry
    // in it.
    if (now >= c->endTime) {
        const std::vector<int>& flags = PlayerInfo::Instance().Pvp().leagueMatch1GotAward();
        const std::size_t final = LeagueMatchMgr::kFinalFlag;
        // A flag of 0 or more means claimed. The list can be shorter than the flag's index, which
        // counts as not claimed.
        if (flags.size() > final && flags[final] >= 0)
            return UIScreenController::QueueErrorMessageSlidein(Tr("LEAGUE_MATCH_ENDED"));
        m.ReqRealRankData(
            [](bool) {
                // The panel is redrawn only if the hub still exists, but the phone number popup is
                // queued either way.
                if (LeagueMatchUI* ui = Instance.get()) ui->ShowMatchType(2);
                UIScreenController::QueuePopup("LeagueMatchPhoneNumber");
            },
            3, true, 1);
        return;
    }
    // Entry closes one minute after the last round begins. With 5 rounds of 5 minutes and a start
    // at 19:55, that is 5 * 4 + 1 = 21 minutes later, 20:16. The cast widens the product before it
    // is multiplied.
    const int64_t entryEnd =
        start + (static_cast<int64_t>(m.finalMatchCircleTime) * (m.finalMatchCircleNum - 1) + 1) * kMinute;
    // Any one of these turns the player away with the time of the prizes. The first compares the
    // last digit of matchKey: a key of 37 is refused when maxMany is 5.
    if (c->maxMany < m.matchKey % 10 || m.states == 2 || now >= entryEnd) {
        const std::string t = Tr("LEAGUE_MATCH_PRIZES_AFTER", {HHmm(c->endTime), "\n"});
        UIScreenController::QueueSlideIn(UIScreenController::SlideInType::TwoLineTip, t);
        UIScreenController::QueueErrorMessageSlidein(t);
        return;
    }
    UIScreenController::PushScreen("RealPVPLeagueFinalMatch", {std::any(m.matchKey), std::any(1)});
    LogEvent("MatchEnterPVPScreen", "3");
}

void LeagueMatchUI::GetAwardMatch_1(int k) {
    // A refused claim leaves the row as it was.
    if (!LeagueMatchMgr::Instance().ClaimPreliminaryTier(k)) return;
    if (k == 4) {
        // Set before the push, because the popup picks its panel from nType when it is shown. This
        // path does not touch showifNeed, so the automatic check can still run later.
        LeagueMatchNewsUI::nType = 0;
        UIScreenController::PushPopup("RealPVPLeagueMatchNewsUI");
    }
    // Only the claimed row is updated, without redrawing the whole panel.
    if (k < static_cast<int>(rewardItemMatch_1.size()) && rewardItemMatch_1[static_cast<std::size_t>(k)]) {
        LeagueMatchRewardItem& r = *rewardItemMatch_1[static_cast<std::size_t>(k)];
        Show(r.txtScore, false);
        Show(r.objGot, true);
        Show(r.objGetBtn, false);
    }
}

void LeagueMatchUI::OpenRankMatch_2() {
    LogEvent("MatchRank", "2");
    UIScreenController::PushPopup("RealPVPLeagueMatchRankUI");
}

// ---- types ----

void LeagueMatchInfo::remapReferences(const eng::CloneMap& map) {
    // After cloning, each pointer must lead to the clone's own widget, or a copied panel would
    // write into its source. A widget field added later belongs here and in registerType.
    dayTxt = map.map(dayTxt);
    timeTxt = map.map(timeTxt);
    timeTxt2 = map.map(timeTxt2);
    objMatch = map.map(objMatch);
    battlefieldTxt = map.map(battlefieldTxt);
    scoreData = map.map(scoreData);
    btnSelect = map.map(btnSelect);
    btnCanntSelect = map.map(btnCanntSelect);
    getReward = map.map(getReward);
    matchState = map.map(matchState);
    txtCanntSelect = map.map(txtCanntSelect);
}

void LeagueMatchInfo::registerType() {
    using T = LeagueMatchInfo;
    eng::TypeRegistry::add<T>("LeagueMatchInfo",
                              {ENG_FIELD(T, dayTxt), ENG_FIELD(T, timeTxt), ENG_FIELD(T, timeTxt2),
                               ENG_FIELD(T, objMatch), ENG_FIELD(T, battlefieldTxt), ENG_FIELD(T, scoreData),
                               ENG_FIELD(T, btnSelect), ENG_FIELD(T, btnCanntSelect), ENG_FIELD(T, getReward),
                               ENG_FIELD(T, matchState), ENG_FIELD(T, txtCanntSelect)});
}

void LeagueMatchRewardItem::remapReferences(const eng::CloneMap& map) {
    // The row's widgets are its own, so the hub's lists only need to remap the row itself.
    icon = map.map(icon);
    txtName = map.map(txtName);
    txtNum = map.map(txtNum);
    txtScore = map.map(txtScore);
    objGot = map.map(objGot);
    objGetBtn = map.map(objGetBtn);
}

void LeagueMatchRewardItem::registerType() {
    using T = LeagueMatchRewardItem;
    eng::TypeRegistry::add<T>("LeagueMatchRewardItem",
                              {ENG_FIELD(T, icon), ENG_FIELD(T, txtName), ENG_FIELD(T, txtNum),
                               ENG_FIELD(T, txtScore), ENG_FIELD(T, objGot), ENG_FIELD(T, objGetBtn)});
}

void LeagueMatchAwardRow::remapReferences(const eng::CloneMap& map) {
    labelName = map.map(labelName);
    labelNum = map.map(labelNum);
}

void LeagueMatchAwardRow::registerType() {
    using T = LeagueMatchAwardRow;
    eng::TypeRegistry::add<T>("LeagueMatchAwardRow", {ENG_FIELD(T, labelName), ENG_FIELD(T, labelNum)});
}

void LeagueMatchUI::remapReferences(const eng::CloneMap& map) {
    // The lists hold pointers, so each element is exchanged in place and keeps its index, which
    // the code uses as stage or prize number.
    for (auto*& p : infoMatchs) p = map.map(p);
    for (auto*& p : rewardItemMatch_1) p = map.map(p);
    for (auto*& p : rewardItemMatch_2) p = map.map(p);
    for (auto*& p : rewardItemMatch_3) p = map.map(p);
    for (auto*& p : rewardItemMatch_3_Preview) p = map.map(p);
    freetimeMatch_1 = map.map(freetimeMatch_1);
    costIconMatch_1 = map.map(costIconMatch_1);
    costTxtMatch_1 = map.map(costTxtMatch_1);
    costObjMatch_1 = map.map(costObjMatch_1);
    objnoReward = map.map(objnoReward);
    showShow = map.map(showShow);
    showAward = map.map(showAward);
    stateText = map.map(stateText);
}

void LeagueMatchUI::registerType() {
    using T = LeagueMatchUI;
    // Lists the layout-filled fields only; nextTime is running state and stays out.
    eng::TypeRegistry::add<T>(
        "LeagueMatchUI",
        {ENG_FIELD(T, infoMatchs), ENG_FIELD(T, rewardItemMatch_1), ENG_FIELD(T, freetimeMatch_1),
         ENG_FIELD(T, costIconMatch_1), ENG_FIELD(T, costTxtMatch_1), ENG_FIELD(T, costObjMatch_1),
         ENG_FIELD(T, rewardItemMatch_2), ENG_FIELD(T, objnoReward), ENG_FIELD(T, rewardItemMatch_3),
         ENG_FIELD(T, showShow), ENG_FIELD(T, showAward), ENG_FIELD(T, stateText),
         ENG_FIELD(T, rewardItemMatch_3_Preview)});
}
