/*
 * Fills the dragon-boat popup: titles, step list, progress bar and the layout without its share
 * button. Show subscribes to the manager's two refresh events and then fills everything once; Hide
 * drops the subscriptions. The list is rebuilt from scratch each time: AddListOfRealRank empties
 * the grid, AddPlayersIntoGrid clones the template once per step and has DragonBoatCrew fill the
 * clone, and SetGridDown scrolls to the first reward waiting. The steps come from the manager, the
 * rice dumplings from the profile.
 */
#include "events/festival/DragonBoatActivityPopup.h"

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/Meter.h"
#include "engine/ui/Scroller.h"
#include "engine/ui/Sprite.h"
#include "events/activities/ActivityPageKit.h"
#include "events/activities/SpecificActivity.h"
#include "events/festival/DragonBoatActivityManager.h"
#include "events/festival/DragonBoatSharePopups.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoBoards.h"
#include "meta/profile/PlayerInfoCollect.h"
#include "meta/profile/PlayerInfoEvents.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"
#include "ui/framework/widgets/ScrollUtilities.h"
#include "ui/front/FrontScreen.h"

using activitypage::Find;
using activitypage::SetText;
using Step = DragonBoatActivityData::DragonBoatTemplate;

namespace {
constexpr const char* kList = "DragonBoatUiRoot/List";
constexpr const char* kGrid = "DragonBoatUiRoot/List/Grid";

// Accepts a missing node, so a layout may leave out a part, and calls activate only on a real
// change of state.
void Shown(eng::Node* n, bool on) {
    if (n && n->isActiveSelf() != on) n->activate(on);
}
}  // namespace

// ---- one step -----------------------------------------------------------------------------------

void DragonBoatCrew::InitFriend(const Step& step, int i) {
    // Kept for OnClickGetRaward, which has nothing else to tell the manager which step was
    // pressed.
    index = i;
    // Striped rows: entries 0, 2, 4 and so on show the base.
    Shown(node().findChild("GridBase"), i % 2 == 0);
    SetText(Find<ui::Label>(node(), "RawardCount"), std::to_string(step.amountOfRawardType));
    SetText(Find<ui::Label>(node(), "ZongziCount"), std::to_string(step.amountOfRiceDumplings));
    // In the order of the reward kinds, from coins on.
    const char* icons[] = {"RawardCoins",         "RawardKeys",         "RawardHoverboard",
                           "RawardHeadstart2000", "RawardScorebooster", "RawardSuperMysterybox"};
    // Icon k belongs to reward kind k + 1: hoverboard is 3, so icon 2 is lit. Kind none matches no
    // icon and leaves all six off.
    for (int k = 0; k < 6; ++k) Shown(node().findChild(icons[k]), static_cast<int>(step.rawardType) == k + 1);
    // The dormant activity answers -1, which equals no entry's index, so no step counts as in
    // progress.
    const bool inProgress = i == DragonBoatActivityManager::Instance().GetDragonBoatDataIndex();
    // The order decides: a step whose reward was taken normally has hadComplete set as well, so
    // hadGetAward must be tested first or it would be offered again.
    const char* state = step.hadGetAward   ? "StateGotRaward"
                        : step.hadComplete ? "StateGetRaward"
                        : inProgress       ? "StateDoing"
                                           : "StateWaitting";
    // Goes through all four signs, so refilling an entry also turns its former state off. The
    // comparison is by text, not by pointer.
    for (const char* s : {"StateGetRaward", "StateGotRaward", "StateDoing", "StateWaitting"})
        Shown(node().findChild(s), std::string_view(s) == state);
    std::string title = Strings::Get(step.firstDescription, {std::to_string(step.missionCount)});
    // Only the step in progress gets the second text, with what remains: 800 asked for and 300
    // done shows 500.
    if (inProgress)
        title += "," + Strings::Get(step.secondDescription,
                                    {std::to_string(step.missionCount - step.completeCount)});
    SetText(Find<ui::Label>(node(), "Titles"), title);
}

void DragonBoatCrew::OnClickGetRaward() {
    DragonBoatActivityManager::Instance().OnClickGetAwardButton(index);
}

void DragonBoatCrew::registerType() {
    eng::TypeRegistry::add<DragonBoatCrew>("DragonBoatCrew", {});
}

// ---- the popup ----------------------------------------------------------------------------------

void DragonBoatActivityPopup::Show() {
    UIPopUpScreen::Show();
    DragonBoatActivityManager& m = DragonBoatActivityManager::Instance();
    // The handlers hold a Ref and test it on each call, so an event that arrives after the popup
    // is gone does nothing.
    eng::Ref<DragonBoatActivityPopup> self(this);
    share_ = m.RefreshDragonBoatShareButton.subscribeScoped([self] {
        if (self) self->RefreshDragonBoatShareButton();
    });
    list_ = m.RefreshDragonBoatUI.subscribeScoped([self] {
        if (self) {
            self->AddListOfRealRank();
            self->RefreshProgress();
        }
    });
    const auto& list = SpecificActivity::listActivitySystem;
    // With no activity listed, both titles keep the text they had.
    if (!list.empty()) {
        const SpecificActivitySystem& e = list.front();
        SetText(Find<ui::Label>(node(), "MainTitle"), e.activityTitle);
        SetText(Find<ui::Label>(node(), "TimeTitle"),
                Strings::Get(
                    "ACTIVITY_SYSTEM_TIME",
                    {std::to_string(e.activityStartTime.Month()), std::to_string(e.activityStartTime.Day()),
                     std::to_string(e.activityEndTime.Month()), std::to_string(e.activityEndTime.Day())}));
    }
    // The events report only later changes, so the first fill is done by hand.
    RefreshDragonBoatShareButton();
    AddListOfRealRank();
    RefreshProgress();
    DragonBoatActivityManager::LoadSharePictures();
}

// Unsubscribes before the base class hides the popup, so a refresh no longer rebuilds a hidden
// list; the next Show subscribes again and refills.
void DragonBoatActivityPopup::Hide() {
    share_.reset();
    list_.reset();
    UIPopUpScreen::Hide();
}

// Sets fixed values, so repeated calls change nothing more. The button is switched off, and the
// outline is kept 10 units taller than the fill; change the two heights together.
void DragonBoatActivityPopup::RefreshDragonBoatShareButton() {
    if (eng::Node* root = node().findChild("DragonBoatUiRoot")) root->xform().setLocalPosition({0, 0, 0});
    if (auto* fill = Find<ui::Sprite>(node(), "BgFill")) fill->height = 377;
    if (auto* outline = Find<ui::Sprite>(node(), "BgOutline")) outline->height = 387;
    if (eng::Node* share = node().findChild("ShareButton")) share->activate(false);
}

void DragonBoatActivityPopup::AddListOfRealRank() {
    if (eng::Node* grid = node().findChild(kGrid)) {
        // The children are copied out first, so destroying them cannot disturb the walk over the
        // grid's own list.
        std::vector<eng::Node*> kids;
        for (const auto& child : grid->children()) kids.push_back(child.get());
        for (eng::Node* child : kids) {
            child->activate(false);
            world().destroy(*child);
        }
    }
    // The dormant activity has no steps to list.
    if (const auto* list = DragonBoatActivityManager::Instance().GetShowList()) AddPlayersIntoGrid(*list);
}

void DragonBoatActivityPopup::AddPlayersIntoGrid(const std::vector<Step>& list) {
    eng::Node* grid = node().findChild(kGrid);
    eng::Node* crew = node().findChild("DragonBoatUiRoot/CrewTemplate");
    // Without the grid or the template nothing is added; the grid has already been emptied by
    // then.
    if (!grid || !crew) return;
    for (std::size_t i = 0; i < list.size(); ++i) {
        eng::Node& entry = world().clone(*crew, grid);
        std::string name = std::to_string(i);
        // Pads to three digits, so 7 becomes "007" and name order equals list order up to 999;
        // unpadded, "10" would sort before "2". The size test also keeps the subtraction from
        // wrapping.
        if (name.size() < 3) name.insert(0, 3 - name.size(), '0');
        entry.setName(name);
        entry.activate(true);
        if (auto* c = entry.get<DragonBoatCrew>()) c->InitFriend(list[i], static_cast<int>(i));
    }
    // Runs once all entries exist and before SetGridDown, which scrolls over the entries as
    // placed.
    if (auto* g = grid->get<ui::Grid>()) g->reposition();
    SetGridDown(list);
}

// Where to scroll, from 0 at the first steps to 1 at the end, so that the first completed step
// with its reward not yet taken is in view. Steps 0 to 2 give 0. In a list of 30, step 5 gives 3 /
// 27, about 0.11, and step 29 gives 27 / 27 = 1.
std::optional<float> DragonBoatActivityPopup::GridDownPosition(const std::vector<Step>& list) {
    // Short lists are not scrolled. The test also protects the divisor below: 3 steps would make
    // it 0, and fewer would wrap the unsigned subtraction.
    if (list.size() < 4) return std::nullopt;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (!list[i].hadComplete || list[i].hadGetAward) continue;
        if (i <= 2) return 0.0f;
        return static_cast<float>(i - 2) / static_cast<float>(list.size() - 3);
    }
    // No reward is waiting, so the list goes to its end.
    return 1.0f;
}

void DragonBoatActivityPopup::SetGridDown(const std::vector<Step>& list) {
    const std::optional<float> at = GridDownPosition(list);
    eng::Node* scroll = node().findChild(kList);
    auto* view = scroll ? scroll->get<ui::Scroller>() : nullptr;
    if (at && view) ScrollVerticallyTo(*view, *at);
}

void DragonBoatActivityPopup::RefreshProgress() {
    PlayerInfo& p = PlayerInfo::Instance();
    if (eng::Node* got = node().findChild("DragonBoatUiRoot/HadGotDragonBoat"))
        got->activate(p.Boards().isHoverboardUnlocked(Rovurirediz::BoardType::DragonBoard));
    // One reading feeds both bar and label, so they cannot differ: 15 gives a quarter of the bar
    // and "15/60".
    const int n = p.Collect().AmountOfRiceDumplings();
    if (auto* bar = Find<ui::Meter>(node(), "DragonBoatUiRoot/Progress"))
        bar->setValue(DragonBoatActivityManager::ProgressValue(n));
    SetText(Find<ui::Label>(node(), "DragonBoatUiRoot/Progress/Label"),
            DragonBoatActivityManager::ProgressText(n));
}

void DragonBoatActivityPopup::OnClickShareButton() {
    UIScreenController::ClosePopup(&node());
    UIScreenController::QueuePopup("DragonBoatSharePopup2");
    DragonBoatSharePopup2::backToUIScreen = NAME;
}

// Queues the popup only if the activity is not finished, the profile's flag asks for it and no
// challenge tip is up. In other cases it returns before touching the profile, so a later call can
// try again.
void DragonBoatActivityPopup::ShowIfNeeded() {
    PlayerInfo& p = PlayerInfo::Instance();
    if (SpecificActivity::Instance().IsActivityFinished || !p.Events().IfNeedShownACPopup() ||
        FrontScreen::isChallengeTipShowing)
        return;
    UIScreenController::QueuePopup(NAME);
    p.Events().IfNeedShownACPopup(true);
    p.SaveIfDirty();
}

void DragonBoatActivityPopup::ClickClose() {
    UIScreenController::ClosePopup(&node());
}

void DragonBoatActivityPopup::registerType() {
    using P = DragonBoatActivityPopup;
    eng::TypeRegistry::add<P>("DragonBoatActivityPopup", {UISCREEN_FIELDS(P)});
}
