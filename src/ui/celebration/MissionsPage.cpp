/*
 * Keeps two slots of mission infos and cells and switches between them by the parity of
 * _currentSet, so a new set can slide in while the old one slides out. Init builds the header,
 * measures the cell height, loads the infos and then creates the cells, in that order because the
 * cells take both values. Show brings the current slot up to date and clears the other. A cell's
 * completion callback starts a routine that bounces one dot or plays the whole set sequence.
 */
#include "ui/celebration/MissionsPage.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/Widget.h"
#include "framework/random/Easings.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoMissions.h"
#include "ui/celebration/Breadcrumb.h"
#include "ui/framework/Strings.h"
#include "ui/framework/widgets/ColorData.h"
#include "ui/framework/widgets/Layout.h"

using Tovrik::Common::Utility::Easings;

namespace {

// Templates the layout may leave unnamed.
std::shared_ptr<const eng::Template> Template(const std::string& path) {
    return path.empty() ? nullptr : eng::Resources::loadTemplate(path);
}

int MissionLevel() {
    return PlayerInfo::Instance().Missions().missionCompletedSum();
}

std::string SetTitle(int level) {
    std::string out;
    // When the text can't be formatted, the title falls back to the bare number.
    if (!Strings::Format(Strings::Get("MISSION_SET"), {std::to_string(level)}, out))
        out = std::to_string(level);
    return out;
}

}  // namespace

FooterButton::FooterPayload MissionsPage::ButtonPayload() {
    FooterButton::FooterPayload p;
    p.iconName = "icon_missions";
    p.title = Strings::Get("MISSIONS_TITLE");
    p.width = 72;
    p.breadcrumbEvents = {Breadcrumb::BreadcrumbEvent::MissionSet};
    p.colorScheme.light = UI::ColorData::Get(&UI::ColorData::myTourFooterColorLight);
    p.colorScheme.selected = UI::ColorData::Get(&UI::ColorData::myTourFooterColorSelected);
    p.colorScheme.original = UI::ColorData::Get(&UI::ColorData::myTourFooterColorMain);
    return p;
}

void MissionsPage::Init(ui::Widget* guide) {
    if (const auto tpl = Template(_topPrefab); tpl && topContainer) {
        eng::Node& n = world().clone(*tpl, &topContainer->node());
        n.xform().setLocalPosition({0, 0, 0});
        _top = n.get<PageTop>();
    }
    const int level = MissionLevel();
    _topPayload.mainTitle = Strings::Get("MISSIONS_TITLE");
    _topPayload.subTitle = SetTitle(level);
    UI::ColorData::Apply(_topPayload.mainColor, &UI::ColorData::midnight);
    UI::ColorData::Apply(_topPayload.subTitleColor, &UI::ColorData::boston);
    UI::ColorData::Apply(_topPayload.splatColor, &UI::ColorData::lime);
    UI::ColorData::Apply(_topPayload.splatShadowColor, &UI::ColorData::christi);
    // The shown multiplier stops at the limit: level 12 reads x12, level 34 reads x30.
    _topPayload.multiplierText = "x" + std::to_string(std::min(level, MAX_MULTIPLIER));
    _topPayload.topSplatType = PageTop::TopSplatType::Star;
    if (_top) {
        _top->Setup(_topPayload);
        eng::Node* row = _top->MakeSlotItem([this](ui::Widget* slot) -> eng::Node* {
            const auto tpl = Template(_setProgressPrefab);
            // Without this template there are no progress dots, _missionSetProgress stays empty
            // and MissionCompleteAnimation ends at once.
            if (!tpl) return nullptr;
            eng::Node& n = world().clone(*tpl, &slot->node());
            n.xform().setLocalPosition({0, 0, 0});
            return &n;
        });
        if (row) _missionSetProgress = row->get<MissionSetProgress>();
    }
    // The anchors are brought up to date before the page is aligned and the cells are measured.
    if (guide) guide->updateAnchors();
    TopAlign(guide);
    CalculateCellHeight();
    RefreshMissionInfos();
    CreateNewMissionCells();
}

// Splits the height left under the header into three, rounded up so that no gap remains. A page of
// 800 with padding 10 and a header of 170 leaves 610, a third is 203.33, and the cells become 204
// high. A missing layout, header or widget counts as 0.
void MissionsPage::CalculateCellHeight() {
    auto* own = node().get<ui::Widget>();
    const Layout* layout = _missionCellLayouts.empty()
                               ? nullptr
                               : _missionCellLayouts[static_cast<std::size_t>(GetCurrentSetIndex() %
                                                                              _missionCellLayouts.size())];
    const int padding = layout ? layout->padding : 0;
    const int top = topContainer ? topContainer->height : 0;
    const int page = own ? own->height : 0;
    _cellHeight = static_cast<int>(std::ceil(static_cast<float>(page - 2 * padding - top) / 3.0f));
}

// The other slot is filled with the following set in advance. AnimateNewMissionSet depends on
// this: it switches slots and builds the new cells from infos that are already there.
void MissionsPage::RefreshMissionInfos() {
    auto& m = MissionsManager::Instance();
    _missionInfos[static_cast<std::size_t>(GetCurrentSetIndex())] = m.GetMissionInfo();
    _missionInfos[static_cast<std::size_t>(GetOtherSetIndex())] = m.GetNextMissionInfos();
}

void MissionsPage::CreateNewMissionCells() {
    const auto slot = static_cast<std::size_t>(GetCurrentSetIndex());
    auto& list = _missionCells[slot];
    // This drops the references only, not the nodes. The slot's earlier cells have to go through
    // DestroyOtherMissionCells first, or they stay in the world.
    list.clear();
    Layout* layout = slot < _missionCellLayouts.size() ? _missionCellLayouts[slot] : nullptr;
    const auto tpl = Template(_missionCellPrefab);
    if (!tpl || !layout) return;
    for (int i = 0; i < MISSION_COUNT_IN_SET; ++i) {
        eng::Node& n = world().clone(*tpl, &layout->node());
        auto* cell = n.get<MissionCell>();
        if (!cell) continue;
        MissionCell::MissionCellPayload p;
        p.cellHeight = _cellHeight;
        p.missionIndex = i;
        p.missionInfo = _missionInfos[slot][static_cast<std::size_t>(i)];
        p.source = MissionCell::PayloadSource::ChallengesScreen;
        // The callback holds a reference that reads as null once the page is destroyed, so a late
        // cell animation then does nothing.
        eng::Ref<MissionsPage> self(this);
        p.onMissionCellAnimationComplete = [self](int count) {
            if (self) self->OnMissionCellAnimationComplete(count);
        };
        cell->Init(std::move(p));
        list.emplace_back(cell);
        cell->Refresh();
    }
    // Aligned once, after all the cells of the set have been created.
    layout->Align(false);
}

std::vector<MissionCell*> MissionsPage::cells(int slot) const {
    std::vector<MissionCell*> out;
    for (const auto& c : _missionCells[static_cast<std::size_t>(slot % 2)]) out.push_back(c.get());
    return out;
}

// Runs when the last old cell has slid out, and again from Show to remove what an interrupted
// sequence left behind. Cells that are already destroyed are skipped.
void MissionsPage::DestroyOtherMissionCells() {
    auto& list = _missionCells[static_cast<std::size_t>(GetOtherSetIndex())];
    for (auto& c : list)
        if (c) world().destroy(c->node());
    list.clear();
}

void MissionsPage::Show() {
    _missionCompleteAnimationInProgress = false;
    node().activate(true);
    // The infos come first: the cells, the done count and the dots below are all taken from them.
    RefreshMissionInfos();
    const auto slot = static_cast<std::size_t>(GetCurrentSetIndex());
    RefreshCurrentCells();
    ResetCellPositions();
    DestroyOtherMissionCells();
    RefreshPageTitles(false);
    int done = 0;
    // Counts the completed missions of the set, so with two of three complete the progress gets 2.
    for (const auto& info : _missionInfos[slot]) done += info.complete ? 1 : 0;
    if (_missionSetProgress) {
        _missionSetProgress->SetMissionSetProgress(done);
        if (MissionsManager::Instance().currentMissionSet() >= MissionsManager::GetNumberOfBasicMission())
            _missionSetProgress->ChangeToMysteryBoxReward(false);
    }
    // This is the event that ButtonPayload gives the footer button; showing the page consumes it.
    Breadcrumb::Consume(Breadcrumb::BreadcrumbEvent::MissionSet);
}

// Cell i takes info i. CreateNewMissionCells adds at most three cells, so the index stays within
// the three infos of a slot.
void MissionsPage::RefreshCurrentCells() {
    const auto slot = static_cast<std::size_t>(GetCurrentSetIndex());
    for (std::size_t i = 0; i < _missionCells[slot].size(); ++i)
        if (MissionCell* cell = _missionCells[slot][i].get()) cell->Refresh(_missionInfos[slot][i]);
}

void MissionsPage::ResetCellPositions() {
    // A sequence cut short by a hide leaves cells off screen.
    for (auto& ref : _missionCells[static_cast<std::size_t>(GetCurrentSetIndex())])
        if (MissionCell* cell = ref.get()) {
            // Only x is put back, since the slide moves nothing else; y is the place the layout
            // gave the cell.
            const eng::Vec3 p = cell->node().xform().localPosition();
            cell->node().xform().setLocalPosition({0, p.y, p.z});
        }
}

void MissionsPage::Hide() {
    node().activate(false);
    _missionCompleteAnimationInProgress = false;
}

void MissionsPage::RefreshPageTitles(bool useEffect) {
    const int level = MissionLevel();
    _topPayload.subTitle = SetTitle(level);
    _topPayload.multiplierText = "x" + std::to_string(std::min(level, MAX_MULTIPLIER));
    _currentMissionSetCompletedSum = level;
    if (!_top) return;
    _top->Setup(_topPayload);
    // Past the limit the multiplier text is no longer updated here: at level 31 the header keeps
    // the x30 that Setup was given.
    if (level <= MAX_MULTIPLIER) _top->UpdateMultiplierText("x" + std::to_string(level), useEffect);
}

void MissionsPage::OnMissionCellAnimationComplete(int completedMissionsCount) {
    // A hidden page plays nothing; the next Show reads the progress afresh from the infos.
    if (!node().isActiveInTree()) return;
    startRoutine(MissionCompleteAnimation(completedMissionsCount));
}

eng::Routine MissionsPage::MissionCompleteAnimation(int count) {
    if (!_missionSetProgress) co_return;
    // A count of 0 stands for a completed set and runs the full sequence. Any other count only
    // bounces the next dot.
    if (count != 0) {
        _missionSetProgress->BounceNextProgressDot({});
        co_return;
    }
    _missionCompleteAnimationInProgress = true;
    // Read before the first wait, so a change during the sequence can't alter the multiplier step.
    // If storyline were 10, a newSet of 10 would still raise the multiplier and 11 would not.
    const int newSet = MissionsManager::Instance().currentMissionSet();
    const int storyline = MissionsManager::GetNumberOfBasicMission();
    _missionSetProgress->BounceNextProgressDot({});
    co_yield eng::RealSeconds{_missionSetProgress->GetBounceDuration()};
    // The widget may have been destroyed during the wait, so the reference is tested again before
    // use.
    if (!_missionSetProgress) co_return;
    _missionSetProgress->BounceReward();
    co_yield eng::RealSeconds{_missionSetProgress->GetBounceDuration()};
    // The multiplier rises only when the completed set was a storyline set.
    if (newSet < storyline + 1 && _top) {
        _top->PlayMultiplierAnimations();
        co_yield eng::RealSeconds{_top->GetMultiplierAnimationDuration()};
    }
    AnimateNewMissionSet();
    // Covers the whole slide: the third cell starts after two delays and then needs its full
    // duration, with the defaults 2 * 0.1 + 1 = 1.2 seconds.
    co_yield eng::RealSeconds{GetTotalMissionCellAnimationTime()};
    // The slots have switched by now, so this also loads the set after the new one into the slot
    // that was just emptied.
    RefreshMissionInfos();
    RefreshPageTitles(false);
    if (_missionSetProgress) {
        _missionSetProgress->SetMissionSetProgress(0);
        if (MissionsManager::Instance().currentMissionSet() >= storyline)
            _missionSetProgress->ChangeToMysteryBoxReward(true);
    }
    _missionCompleteAnimationInProgress = false;
}

void MissionsPage::AnimateNewMissionSet() {
    // Switches the roles of the slots: going from 0 to 1 makes slot 1 current and leaves slot 0,
    // with the old cells, as the other one.
    ++_currentSet;
    CreateNewMissionCells();
    const auto& fresh = _missionCells[static_cast<std::size_t>(GetCurrentSetIndex())];
    const auto& old = _missionCells[static_cast<std::size_t>(GetOtherSetIndex())];
    for (std::size_t i = 0; i < fresh.size(); ++i) {
        if (!fresh[i]) continue;
        eng::Node& n = fresh[i]->node();
        const eng::Vec3 p = n.xform().localPosition();
        // Moved aside only after the layout has placed the cell, so the y read above is its final
        // one.
        n.xform().setLocalPosition({kCellIn, p.y, p.z});
        startRoutine(AnimateCell(&n, _cellAnimationDelay * static_cast<float>(i), kCellIn, kCellMain, false));
    }
    // The old cells leave with the same stagger, at 0, 0.1 and 0.2 seconds by default. Only the
    // last one carries destroyOld, because destroying the slot sooner would remove cells that are
    // still moving.
    for (std::size_t i = 0; i < old.size(); ++i)
        if (old[i])
            startRoutine(AnimateCell(&old[i]->node(), _cellAnimationDelay * static_cast<float>(i), kCellMain,
                                     kCellOut, i + 1 == old.size()));
}

eng::Routine MissionsPage::AnimateCell(eng::Ref<eng::Node> cell, float delay, float startX, float endX,
                                       bool destroyOld) {
    if (delay > 0) co_yield eng::RealSeconds{delay};
    // The cell is tested on every pass because it can be destroyed while the routine waits for the
    // next frame.
    for (float t = 0; t < _cellAnimationDuration && cell;) {
        t += eng::Time::unscaledDelta();
        const float p = t / _cellAnimationDuration;
        // Not clamped: the last step, past the duration, swings the cell a little beyond its place.
        float e = Easings::BounceEaseOut(p);
        // Only the first drop at full height; the later bounces are damped to an eighth.
        if (p > 0.36363637f) e = (e - 1) * 0.125f + 1;
        // The damping turns an eased value of 0.75 into (0.75 - 1) * 0.125 + 1 = 0.96875, so a
        // cell coming from -350 dips about 11 units short of 0 instead of 87.5. The y and z are
        // read anew each frame and passed through unchanged.
        const eng::Vec3 pos = cell->xform().localPosition();
        cell->xform().setLocalPosition({startX + (endX - startX) * e, pos.y, pos.z});
        co_yield eng::NextFrame{};
    }
    if (cell) {
        const eng::Vec3 pos = cell->xform().localPosition();
        // Sets the exact end place, which removes the small overshoot of the last step.
        cell->xform().setLocalPosition({endX, pos.y, pos.z});
    }
    if (destroyOld) DestroyOtherMissionCells();
}

void MissionsPage::remapReferences(const eng::CloneMap& map) {
    Page::remapReferences(map);
    // The layouts are plain pointers; without the mapping a cloned page would put its cells into
    // the source's layouts.
    for (auto*& l : _missionCellLayouts) l = map.map(l);
}

void MissionsPage::registerType() {
    eng::TypeRegistry::add<MissionsPage>(
        "MissionsPage",
        {PAGE_FIELDS(MissionsPage), ENG_FIELD(MissionsPage, _topPrefab),
         ENG_FIELD(MissionsPage, _missionCellPrefab), ENG_FIELD(MissionsPage, _setProgressPrefab),
         ENG_FIELD(MissionsPage, _missionCellLayouts), ENG_FIELD(MissionsPage, _cellAnimationDuration),
         ENG_FIELD(MissionsPage, _cellAnimationDelay)});
}
