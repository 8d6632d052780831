/*
 * Draws the ladder up to the first unclaimed grade and lets the player claim it. Each Show
 * rebuilds the rows from the manager's record. A tap runs OnClickGet, which sends the claim, and
 * the answer reaches OnGetCallback, which has the manager record and pay it. rechargeCanReceive is
 * the lock between tap and answer.
 */
#include "events/festival/ScoreChallangePopup.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/math/Quat.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "events/activities/ActivityPageKit.h"
#include "events/activities/SpecificActivity.h"
#include "events/festival/LuckyHolidayScreens.h"
#include "events/festival/ScoreChallangeManager.h"
#include "events/welfare/WelfarePopup.h"
#include "framework/analytics/CDebugLog.h"
#include "framework/analytics/EventLog.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"

using activitypage::Find;
using activitypage::SetText;

// Only grades from the ladder get their own event name: 5000 gives "ScoreChallange_5000", while
// 123 falls through to the common name.
std::string ScoreChallangePopup::GetLog(int grade) {
    for (int g : ScoreChallangeManager::SortedGrades())
        if (g == grade) return "ScoreChallange_" + std::to_string(grade);
    return "ScoreChallange_UnKnow";
}

// The template is a live node in the popup, so it is hidden here and serves only as the source of
// the row clones.
void ScoreChallangePopup::Init() {
    UIPopUpScreen::Init();
    TitleLabel = Find<ui::Label>(node(), "TitleLabel");
    SubTitleLabel = Find<ui::Label>(node(), "SubTitleLabel");
    GridTrans = node().findChild("List/Grid");
    template_ = node().findChild("List/Template");
    if (template_) template_->activate(false);
}

void ScoreChallangePopup::Show() {
    UIPopUpScreen::Show();
    Refresh();
}

// Without a running activity the labels keep their previous text, but the list is still built from
// the record.
void ScoreChallangePopup::Refresh() {
    if (const SpecificActivitySystem* entry = ScoreChallangeManager::Instance().Activity()) {
        SetText(TitleLabel, entry->activityTitle);
        SetText(SubTitleLabel, LuckyHolidayPopup::TimeToToString(entry->activityStartTime) + "-" +
                                   LuckyHolidayPopup::TimeToToString(entry->activityEndTime));
    }
    InitList();
}

// AwardObjList, listed_ and states_ run in parallel, one entry per row, so they must be cleared
// and filled together.
void ScoreChallangePopup::InitList() {
    for (eng::Node* n : AwardObjList) {
        // Hidden first, so an old row does not show beside the new ones even if its destruction
        // takes effect later.
        n->activate(false);
        world().destroy(*n);
    }
    AwardObjList.clear();
    listed_.clear();
    states_.clear();
    // Stays -1 when every grade is claimed or the list cannot be built.
    marked_ = -1;
    if (!template_ || !GridTrans) return;
    const auto& record = ScoreChallangeManager::Instance().receiveAwardDict;
    for (int grade : ScoreChallangeManager::SortedGrades()) {
        eng::Node& item = world().clone(*template_, GridTrans);
        item.setName("Item" + std::to_string(grade));
        item.activate(true);
        item.xform().setLocalPosition({0, 0, 0});
        item.xform().setLocalScale({1, 1, 1});
        item.xform().setLocalRotation(eng::Quat::euler({0, 0, 0}));
        AwardObjList.push_back(&item);
        SetText(Find<ui::Label>(item, "ScoreValueLabel"), std::to_string(grade));
        // at() finds every grade here, because SortedGrades takes its grades from this same table.
        const ScoreChallangeAWard& award = ScoreChallangeManager::AwardDict().at(grade);
        LuckyHolidayItem cell;
        cell.Bind(item.findChild("Award"));
        // A copy, since the table is shared and read-only.
        ScoreChallangeAWard shown = award;
        shown.treasureTickLegend.reset();  // the ticket icon never shows here
        cell.Show(shown, false);
        // The ladder writes the bare number (the draw's cells put an "x" before it).
        SetText(Find<ui::Label>(item, "Award/NumLabel"), std::to_string(award.Value()));
        const auto it = record.find(grade);
        // Absent, reported and claimed become DeActive, Normal and Got. With 5000 claimed and
        // 20000 reported, the rows are Got and Normal, and the list ends there.
        const WelfareButton::ButtonState state = it == record.end() ? WelfareButton::ButtonState::DeActive
                                                 : it->second       ? WelfareButton::ButtonState::Got
                                                                    : WelfareButton::ButtonState::Normal;
        listed_.push_back(grade);
        states_.push_back(static_cast<int>(state));
        if (auto* button = Find<WelfareButton>(item, "TheButton")) {
            button->SetState(state);
            button->AddBtnMsg();
            // The handler can outlast the popup, so it holds a Ref and tests it before the call.
            eng::Ref<ScoreChallangePopup> self(this);
            button->onClick = [self, grade] {
                if (self) self->OnClickGet(grade);
            };
        }
        eng::Node* marker = item.findChild("NextLevelTextObj");
        if (marker) marker->activate(false);
        // The first unclaimed row gets the marker and ends the list. An empty record therefore
        // shows one row, 5000, with marked_ at 0.
        if (state != WelfareButton::ButtonState::Got) {
            if (marker) marker->activate(true);
            marked_ = static_cast<int>(AwardObjList.size()) - 1;
            break;
        }
    }
    // Runs after the loop, when all rows exist, because each clone was placed at zero.
    if (auto* grid = GridTrans->get<ui::Grid>()) grid->reposition();
}

// Checks the current record rather than the state drawn on the button, so a tap on an outdated or
// unreached row sends nothing.
void ScoreChallangePopup::OnClickGet(int grade) {
    ScoreChallangeManager& m = ScoreChallangeManager::Instance();
    const std::optional<int> next = m.NextNotReceiveId();
    if (!next || *next != grade || !rechargeCanReceive) return;
    const std::optional<int> act = m.ActId();
    // Leaves before the lock is taken, so a later tap can still claim.
    if (!act) {
        CDebugLog::instance().CDELog("分数挑战，活动id为空");
        return;
    }
    rechargeCanReceive = false;
    // The callback captures only the grade, not the popup, so the answer is handled even if the
    // popup has closed.
    ScoreChallangeManager::SendClaim(grade, act, [grade](bool ok) { OnGetCallback(ok, grade); });
}

void ScoreChallangePopup::OnGetCallback(bool ok, int grade) {
    // Released first, for either result; otherwise one failed claim would block the later ones.
    rechargeCanReceive = true;
    if (!ok) {
        UIScreenController::QueueErrorMessageSlidein(Strings::Get("ACTIVITY_NETWORK_ERROR"));
        CDebugLog::instance().CDELog("领取分数挑战活动奖励，网络错误");
        return;
    }
    // Marked claimed and queued in one write of the profile; a repeated answer pays nothing.
    if (!ScoreChallangeManager::Instance().ClaimAccepted(grade)) return;
    // Reached only when ClaimAccepted has paid, so a repeated answer is not logged twice.
    EventLog::LogStr(EventLogType::ScoreChallangeActivity, "ScoreChallangeActivity", GetLog(grade));
}

void ScoreChallangePopup::ClickClose() {
    UIScreenController::ClosePopup(&node());
}

void ScoreChallangePopup::registerType() {
    using P = ScoreChallangePopup;
    eng::TypeRegistry::add<P>("ScoreChallangePopup", {UISCREEN_FIELDS(P)});
}
