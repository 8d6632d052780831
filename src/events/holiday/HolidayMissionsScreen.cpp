/*
 * Draws the holiday mission screen: the strip of reward steps, the day's mission rows, the claim
 * dots, the countdown and the rule box. Show subscribes to the manager's events and runs Refresh,
 * which has the manager settle the day first and then fills each part from its saved state and the
 * activity. Cells and rows are cloned from the first of their list, reused on later fills and
 * hidden when spare. A claim starts in a row, goes through the manager, and comes back as a
 * state-change event that updates the counters and the strip, while the row slides out and then
 * asks the screen to lay the list out again.
 */
#include "events/holiday/HolidayMissionsScreen.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "data/screen/HNotchSupport.h"
#include "engine/core/CurveField.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Label.h"
#include "engine/ui/Meter.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Scroller.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Table.h"
#include "engine/ui/Widget.h"
#include "events/holiday/HolidayMissionManager.h"
#include "events/holiday/RedPacketPopup.h"
#include "framework/text/ProfileClock.h"
#include "framework/text/TimeUtility.h"
#include "meta/catalogue/GameItemManager.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoAvailability.h"
#include "meta/profile/PlayerInfoBoards.h"
#include "online/account/clock/ServerTimeManager.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"
#include "ui/framework/widgets/Layout.h"
#include "ui/framework/widgets/ScrollUtilities.h"
#include "ui/framework/widgets/TimerHelper.h"
#include "ui/front/FunctionHelp.h"

namespace {

// Vertical space LayoutRows leaves below each visible mission row.
constexpr int kRowGap = 8;

void Activate(eng::Node* n, bool on) {
    if (n) n->activate(on);
}

// The copy starts with whatever the template shows at that moment, so callers fill or hide it
// afterwards with SetData or hide.
template <class T>
T* CloneUnder(T& tpl, eng::Node& parent) {
    eng::Node& made = tpl.node().world().clone(tpl.node(), &parent, false);
    return made.get<T>();
}

}  // namespace

// ---- a reward slot ------------------------------------------------------------------------------

void AwardItems::SetData(const AGeneralItem& item) {
    if (labelNum) labelNum->text = "x" + std::to_string(item.Num());
    if (!spriteIcon) return;
    item.SetIcon(*spriteIcon);
    spriteIcon->makePixelPerfect();
    // The ratio comes from the size makePixelPerfect leaves, and the icon is then scaled to
    // iconWidth: a 120 by 80 sprite with iconWidth 60 becomes 60 by 40. A zero height or width
    // gives a square instead of a division by zero or a flat icon.
    const float aspect = spriteIcon->height > 0
                             ? static_cast<float>(spriteIcon->width) / static_cast<float>(spriteIcon->height)
                             : 1.0f;
    spriteIcon->width = iconWidth;
    spriteIcon->height = aspect > 0 ? static_cast<int>(static_cast<float>(iconWidth) / aspect) : iconWidth;
}

// Undoes an earlier Hide. SetData does not switch the parts on itself, so a slot reused for
// another mission needs this call too.
void AwardItems::Show() {
    if (spriteIcon) spriteIcon->node().activate(true);
    if (labelNum) labelNum->node().activate(true);
}

// Turns off the icon and the number but leaves the slot's own node as it is.
void AwardItems::Hide() {
    if (spriteIcon) spriteIcon->node().activate(false);
    if (labelNum) labelNum->node().activate(false);
}

// Points a copied slot at its own icon and label instead of the template's. A new pointer to a
// child part needs a line here as well as in registerType.
void AwardItems::remapReferences(const eng::CloneMap& map) {
    spriteIcon = map.map(spriteIcon);
    labelNum = map.map(labelNum);
}

// ---- a reward-step cell -------------------------------------------------------------------------

void HolidayMissionDay::SetData(int stateMask, const HolidayMissionNetConfig& step) {
    const auto& awards = step.DayAwards();
    // The cell stands for the step's first award alone. A step without an award list, with an
    // empty one, or whose first place is empty takes no cell on the strip.
    if (!step.HasAwardList() || awards.empty() || !awards.front()) {
        hide();
        return;
    }
    // Borrowed from the step, which owns the award: the pointer holds only as long as the
    // manager's step list is not rebuilt. GetAward uses it later.
    item = awards.front().get();
    node().activate(true);
    // Bit 2 marks the current step and bit 4 a granted one, and granted wins. Mask 2 shows the
    // highlighted look; mask 6 shows the plain look with the granted mark and a faded icon.
    const bool current = (stateMask & 2) != 0 && (stateMask & 4) == 0;
    Activate(_objCur, current);
    if (_labelItemNumCur) _labelItemNumCur->node().activate(current);
    Activate(ObjOther, !current);
    if (_labelItemNumOther) _labelItemNumOther->node().activate(!current);
    const std::string price = "x" + std::to_string(step.ExchangeNum());
    // Both looks carry the price, so switching between them needs no further text update.
    for (ui::Label* l : {_labelItemNumCur, _labelItemNumOther})
        if (l) l->text = price;
    const bool granted = (stateMask & 4) != 0;
    if (_spriteHasGetAward) _spriteHasGetAward->node().activate(granted);
    const float alpha = granted ? 0.3f : 1.0f;
    if (_spriteAwardIcon) {
        item->SetIcon(*_spriteAwardIcon);
        _spriteAwardIcon->setAlpha(alpha);
    }
    if (_labelAwardNum) {
        // A single item shows its name, several show the count: one board reads as the board's
        // name, three of an item read "x3".
        _labelAwardNum->text = item->Num() == 1 ? item->Name() : "x" + std::to_string(item->Num());
        _labelAwardNum->setAlpha(alpha);
    }
}

void HolidayMissionDay::hide() {
    node().activate(false);
}

// Switches off the whole ObjOther part. The next SetData may switch it on again, so InitDay calls
// this after the cell has been filled.
void HolidayMissionDay::CloseLine() {
    Activate(ObjOther, false);
}

// Grants the cell's award, or 10000 coins when it is the pandamm character or the panda board and
// the player already has it. Other characters and boards are granted without an ownership check.
// Does nothing before SetData has set an award.
void HolidayMissionDay::GetAward() {
    if (!item) return;
    PlayerInfo& p = PlayerInfo::Instance();
    bool owned = false;
    // The item type is tested before each static_cast, since the cast itself checks nothing.
    if (item->itemType() == ItemType::Characters)
        owned =
            static_cast<const CharacterItem&>(*item).CharacterType() == Characters::CharacterType::pandamm &&
            p.Availability().isCharacterActive(Characters::CharacterType::pandamm);
    else if (item->itemType() == ItemType::Rovurirediz)
        owned = static_cast<const HoverboardItem&>(*item).BoardType() == Rovurirediz::BoardType::panda &&
                p.Boards().isHoverboardUnlocked(Rovurirediz::BoardType::panda);
    if (!owned) {
        item->UseItemWithTips(true);
        return;
    }
    // The replacement is a temporary item that ends with this statement; when none can be created,
    // nothing is granted.
    if (auto coins = GameItemManager::Instance().CreateGeneralItem("Currencys", "coin", 10000))
        coins->UseItemWithTips(true);
}

// The item pointer is left out on purpose: it points into the activity's data, not into the cloned
// node tree.
void HolidayMissionDay::remapReferences(const eng::CloneMap& map) {
    for (auto* p : {&_labelItemNumCur, &_labelItemNumOther, &_labelAwardNum}) *p = map.map(*p);
    for (auto* p : {&_objCur, &ObjOther}) *p = map.map(*p);
    for (auto* p : {&_spriteAwardIcon, &_spriteHasGetAward}) *p = map.map(*p);
}

// ---- a mission row ------------------------------------------------------------------------------

void HolidayMissionItem::awake() {
    // Keeps the full row height before UpdateUI can shrink the widget to kClaimedHeight. The zero
    // test stops a later call from taking the shrunken height as the full one.
    if (_widget && widghtHeight == 0) widghtHeight = _widget->height;
}

void HolidayMissionItem::onDisable() {
    stopAllRoutines();
}

// Looks the mission up by id on each call instead of keeping a pointer, so a row whose mission has
// left the saved list gets null rather than a dangling pointer. Callers have to handle null.
HolidayMission* HolidayMissionItem::mission() const {
    if (missionId_.empty()) return nullptr;
    for (const auto& m : HolidayMissionManager::Instance().MissionSaveData().Missions())
        if (m->ID() == missionId_) return m.get();
    return nullptr;
}

void HolidayMissionItem::SetData(HolidayMission& m) {
    // A slide cut short by onDisable leaves this part shifted sideways; a reused row has to start
    // from zero.
    if (moveOffset) moveOffset->xform().setLocalPosition({0, 0, 0});
    missionId_ = m.ID();
    node().activate(true);
    if (_labelDesc) _labelDesc->text = m.Desc();
    const auto* awards = m.Awards();
    for (std::size_t i = 0; i < _awardItems.size(); ++i) {
        AwardItems* slot = _awardItems[i];
        if (!slot) continue;
        // Slot i shows award i. Slots beyond the list, and places holding no item, are hidden, so
        // nothing remains from the row's previous mission.
        if (awards && i < awards->size() && (*awards)[i]) {
            slot->Show();
            slot->SetData(*(*awards)[i]);
        } else {
            slot->Hide();
        }
    }
    // Comes last because it finds the mission through missionId_, set above.
    UpdateUI();
}

// Gives 0 when the row has no mission or its mission is no longer in the list.
int HolidayMissionItem::MissionState() const {
    const HolidayMission* m = mission();
    return m ? static_cast<int>(m->MissionState()) : 0;
}

// The part a guide would point at: the one for claiming when Complete, the one for an ongoing
// mission, otherwise the row itself. Null when the parts list is too short.
eng::Node* HolidayMissionItem::TranGuide() const {
    const auto part = [this](std::size_t i) { return i < _objFunctions.size() ? _objFunctions[i] : nullptr; };
    switch (static_cast<HolidayMissionState>(MissionState())) {
        case HolidayMissionState::Complete:
            return part(2);
        case HolidayMissionState::Ongoing:
            return part(1);
        default:
            return &node();
    }
}

int HolidayMissionItem::Height() const {
    return _widget ? _widget->height : widghtHeight;
}

void HolidayMissionItem::UpdateUI() {
    // Every part goes off first, so each state below has to name just the parts it shows.
    for (eng::Node* part : _objFunctions) Activate(part, false);
    auto part = [&](std::size_t i) { return i < _objFunctions.size() ? _objFunctions[i] : nullptr; };
    const HolidayMission* current = mission();
    if (!current) return;
    int height = widghtHeight;
    switch (current->MissionState()) {
        case HolidayMissionState::Award:
            Activate(part(3), true);
            height = kClaimedHeight;
            // Sibling order is the display order for LayoutRows: a claimed row moves to the end
            // here and a Complete row to the front below. The rows do not move on screen until
            // LayoutRows runs.
            node().setSiblingIndex(node().parent() ? node().parent()->childCount() - 1 : 0);
            break;
        case HolidayMissionState::Complete:
            Activate(part(0), true);
            Activate(part(2), true);
            if (_sliderProgress) _sliderProgress->node().activate(false);
            node().setSiblingIndex(0);
            break;
        case HolidayMissionState::Ongoing:
            Activate(part(0), true);
            if (_labelProgress) _labelProgress->text = std::to_string(current->targetProgress);
            // The slider has to be switched on again here, as an earlier Complete state may have
            // switched it off.
            if (_sliderProgress) {
                _sliderProgress->setValue(current->MissionProgress());
                _sliderProgress->node().activate(true);
            }
            // A mission with a track shows part 4, one without shows part 1; GoToMissionScreen
            // passes that track to the manager.
            Activate(part(current->MissionTrack().empty() ? 1 : 4), true);
            break;
    }
    if (_widget) _widget->height = height;
    // The background stays 4 units shorter than the row and is kept from going negative. The
    // collider below keeps the full height even for a claimed row.
    if (_background) _background->height = std::max(height - 4, 0);
    if (_boxcoll) _boxcoll->height = widghtHeight;
}

void HolidayMissionItem::hide() {
    node().activate(false);
}

void HolidayMissionItem::GetAward() {
    HolidayMission* m = mission();
    // ClaimMission pays and changes the state, and refuses a mission that is not Complete, so a
    // second tap ends here without a second payment or slide.
    if (!m || !HolidayMissionManager::Instance().ClaimMission(*m)) return;
    UpdateUI();
    if (!moveOffset || !node().isActiveInTree()) return;
    stopAllRoutines();
    // The callback runs when the slide ends, so it holds a Ref it can test instead of a bare this.
    const eng::Ref<HolidayMissionItem> self(this);
    // Slides the content one screen width sideways over a second. The other rows keep their places
    // until the callback lays the list out, so the gap closes after the row has left.
    startRoutine(BounceObject(moveOffset, static_cast<float>(eng::Screen::width()), 1.0f,
                              [self] {
                                  // The list the row stands in lays its rows out again.
                                  if (!self) return;
                                  for (eng::Node* n = self->node().parent(); n; n = n->parent())
                                      if (auto* screen = n->get<HolidayMissionsScreen>()) {
                                          screen->LayoutRows();
                                          return;
                                      }
                              }),
                 "BounceObject");
}

void HolidayMissionItem::GoToMissionScreen() {
    if (const HolidayMission* m = mission())
        HolidayMissionManager::Instance().GoToMissionScreen(m->MissionTrack());
}

// Moves the object along x by the curve's value times endX, keeping y and z: with endX 1080 and a
// curve value of 0.5 it stands at 540. The starting x is not added.
eng::Routine HolidayMissionItem::BounceObject(eng::Node* object, float endX, float duration,
                                              std::function<void()> callback) {
    // The object is a part of this row: the routine stops with the row.
    const eng::Vec3 start = object->xform().localPosition();
    float elapsed = 0.0f;
    while (elapsed <= duration) {
        // Unscaled time keeps the slide running while game time is slowed or paused. The last step
        // may pass the duration, so the curve can be asked for a value slightly above 1.
        elapsed += eng::Time::unscaledDelta();
        const float e = _progressCellScaleEffect.evaluate(duration > 0 ? elapsed / duration : 1.0f);
        object->xform().setLocalPosition({e * endX, start.y, start.z});
        co_yield eng::NextFrame{};
    }
    if (!callback) co_return;
    // Back to zero before the callback, so the row is whole again when LayoutRows puts it in its
    // new place. Without a callback the object stays where the curve left it.
    object->xform().setLocalPosition({0, 0, 0});
    callback();
}

void HolidayMissionItem::remapReferences(const eng::CloneMap& map) {
    _labelDesc = map.map(_labelDesc);
    _labelProgress = map.map(_labelProgress);
    for (auto*& p : _objFunctions) p = map.map(p);
    for (auto*& p : _awardItems) p = map.map(p);
    _sliderProgress = map.map(_sliderProgress);
    _widget = map.map(_widget);
    _background = map.map(_background);
    _boxcoll = map.map(_boxcoll);
    moveOffset = map.map(moveOffset);
}

// ---- the claim dots -----------------------------------------------------------------------------

void HolidayMissionSetProgress::InitData() {
    BaseMissionProgress::InitData();
    // Measures once, because SetNum later overwrites the width read here; measuring again would
    // add the extra dots' width a second time.
    if (measured_) return;
    measured_ = true;
    if (spriteBGLeft) bjWidth1 = spriteBGLeft->width;
    // The dot distance is the gap between the first two dots, so it needs both of them; otherwise
    // lineW keeps its earlier value.
    if (_fillSprites.size() >= 2 && _fillSprites[0] && _fillSprites[1])
        lineW = _fillSprites[1]->node().xform().localPosition().x -
                _fillSprites[0]->node().xform().localPosition().x;
}

void HolidayMissionSetProgress::SetNum(int num) {
    // Runs first, since the loop below places the dots the base class leaves in _fillSprites.
    BaseMissionProgress::SetNum(num);
    // The clones start at the first dot's place: each stands one dot distance after the one before.
    if (!_fillSprites.empty() && _fillSprites.front()) {
        const eng::Vec3 first = _fillSprites.front()->node().xform().localPosition();
        for (std::size_t i = 1; i < _fillSprites.size(); ++i)
            if (_fillSprites[i])
                _fillSprites[i]->node().xform().setLocalPosition(
                    {first.x + lineW * static_cast<float>(i), first.y, first.z});
    }
    // The bar grows or shrinks by one dot distance for each dot more or less than defaultNum:
    // width 200, distance 40, default 3 and five dots give 280. The right end piece is then moved
    // to that same x.
    const int width = bjWidth1 + static_cast<int>(lineW * static_cast<float>(effectiveNum - defaultNum));
    if (spriteBGLeft) spriteBGLeft->width = width;
    if (spriteBGRight) {
        const eng::Vec3 p = spriteBGRight->node().xform().localPosition();
        spriteBGRight->node().xform().setLocalPosition({static_cast<float>(width), p.y, p.z});
    }
}

void HolidayMissionSetProgress::remapReferences(const eng::CloneMap& map) {
    BaseMissionProgress::remapReferences(map);
    spriteBGLeft = map.map(spriteBGLeft);
    spriteBGRight = map.map(spriteBGRight);
}

// ---- the screen ---------------------------------------------------------------------------------

void HolidayMissionsScreen::Init() {
    UIScreen::Init();
    // A notched screen: the mission list keeps clear of the header's and the footer's allowances.
    if (!HNotchSupport::isNotch() || _hasSetiPhoneXOffsetsIfNecessary || !scrollViewMission) return;
    if (ui::Panel* panel = scrollViewMission->node().get<ui::Panel>()) {
        // Moving the centre by half the difference and cutting the height by the sum trims each
        // edge by its own allowance. With 80 at the top and 40 at the bottom, the centre drops 20
        // and the height loses 120: the top edge comes down 80, the bottom edge goes up 40.
        panel->clipRegion.y -= (HNotchSupport::OFFSET_TOP - HNotchSupport::OFFSET_BOTTOM) / 2;
        panel->clipRegion.w -= HNotchSupport::OFFSET_TOP + HNotchSupport::OFFSET_BOTTOM;
    }
    // The changes above are relative, so a second Init without this flag would shrink the list
    // again.
    _hasSetiPhoneXOffsetsIfNecessary = true;
    if (node().isActiveInTree()) startRoutine(_DelayResetPosition(), "_DelayResetPosition");
}

eng::Routine HolidayMissionsScreen::_DelayResetPosition() {
    // Waits a frame so that the scroll reset comes after the clip region was changed.
    co_yield eng::NextFrame{};
    if (scrollViewMission) ResetScrollToStart(*scrollViewMission);
}

void HolidayMissionsScreen::Show() {
    UIScreen::Show();
    for (ui::Scroller* view : {scrollViewMission, scrollViewDay})
        if (view) ResetScrollToStart(*view);
    HolidayMissionManager& m = HolidayMissionManager::Instance();
    // The lambdas capture this; the scoped connections are members so that Hide can end them.
    completeConnection_ =
        m.complete.subscribeScoped([this](HolidayMission& mission) { MissionComplete(mission); });
    // Covers a screen opened before the server's reply: it fills again once the saved state has
    // been restored.
    loadedConnection_ = m.onDataLoaded.subscribeScoped([this] { Refresh(); });
    Refresh();
}

void HolidayMissionsScreen::Refresh() {
    HolidayMissionManager& m = HolidayMissionManager::Instance();
    m.MissionSaveData().CurrentDayMissions();  // the day refresh first: the award condition follows the day
    if (_progress) {
        _progress->SetNum(m.CurrentDayMissionNum());
        _progress->SetMissionSetProgress(m.CurrentDayMissionProgress());
    }
    StartCountdown();
    if (_labelExchangeItemNum)
        _labelExchangeItemNum->text = std::to_string(m.MissionSaveData().ExchangeItemNum());
    if (_labelTitle) _labelTitle->text = m.MissionNetDate().Title();
    // Runs after the title text is set, so the table lines up with the new text.
    if (_tableTitle) _tableTitle->reposition();
    Activate(_objRule, false);
    InitDay();
    InitMission();
}

void HolidayMissionsScreen::Hide() {
    UIScreen::Hide();
    // Assigning an empty connection ends the subscription, so a hidden screen is not redrawn by
    // mission events.
    completeConnection_ = {};
    loadedConnection_ = {};
    if (_dayMParnt) _dayMParnt->xform().setLocalPosition({0, 0, 0});
    stopAllRoutines();
}

void HolidayMissionsScreen::StartCountdown() {
    if (!_timeHelper) return;
    // Until the server has set the clock the device's time stands in (a screen opened straight from
    // start has an unseeded clock).
    const ServerTimeManager& clock = ServerTimeManager::instance();
    const auto now = clock.IsServerTime()
                         ? clock.DServerTime()
                         : Tovrik::Common::TimeUtility::FromUnixTime(ProfileClock::NowUtcMs() / 1000);
    // FromUnixTime above takes seconds, hence the division of the milliseconds by 1000. Past the
    // end time the span is negative and goes to the timer as it is.
    _timeHelper->StartTimer(HolidayMissionManager::Instance().MissionNetDate().EndTime() - now);
}

// Fills one cell per reward step. The list of cells grows when needed and does not shrink; cells
// beyond the step count are hidden.
void HolidayMissionsScreen::InitDay() {
    HolidayMissionManager& m = HolidayMissionManager::Instance();
    const auto& steps = m.MissionNetConfigs();
    const int n = static_cast<int>(steps.size());
    if (_days.empty() || !_days.front() || !_dayMParnt) return;
    while (static_cast<int>(_days.size()) < n) _days.push_back(CloneUnder(*_days.front(), *_dayMParnt));
    _dayMParnt->xform().setLocalPosition({0, 0, 0});
    // The row scrolls only when its cells do not all fit.
    if (scrollViewDay) {
        scrollViewDay->stopMoving();
        scrollViewDay->setEnabled(n > showDayNum);
    }
    if (dayLayout)
        dayLayout->Align(false);
    else
        for (int i = 0; i < static_cast<int>(_days.size()); ++i)
            _days[static_cast<std::size_t>(i)]->node().xform().setLocalPosition(
                {dayCellWidth * static_cast<float>(i), 0, 0});
    const auto& dayState = m.MissionSaveData().dayState;
    int current = 0;
    const int cells = std::max(n, static_cast<int>(_days.size()));
    for (int i = 0; i < cells && i < static_cast<int>(_days.size()); ++i) {
        HolidayMissionDay* cell = _days[static_cast<std::size_t>(i)];
        if (i >= n) {
            cell->hide();
            continue;
        }
        // A step with no saved state yet counts as neither current nor granted.
        const int mask = i < static_cast<int>(dayState.size()) ? dayState[static_cast<std::size_t>(i)] : 0;
        cell->SetData(mask, steps[static_cast<std::size_t>(i)]);
        if ((mask & 2) != 0) current = i;
        // The last cell closes its own line. A current step not yet granted closes the line of the
        // cell before it, which this loop has already filled, so SetData does not switch it back
        // on.
        if (i == n - 1)
            cell->CloseLine();
        else if ((mask & 2) != 0 && (mask & 4) == 0 && i >= 1)
            _days[static_cast<std::size_t>(i - 1)]->CloseLine();
    }
    // With more steps than fit, the row moves left so that the current goal is in view.
    if (n > showDayNum && current >= 1) {
        float shift = 0;
        // The shift stops at n - showDayNum cells, so the strip does not run past its end. With 10
        // steps, 6 fitting and current 8 it moves 4 cells, leaving cells 4 to 9 in view; with
        // current 2 it moves 2.
        for (int i = 0; i < std::min(current, n - showDayNum); ++i)
            shift += CellWidth(*_days[static_cast<std::size_t>(i)]);
        _dayMParnt->xform().setLocalPosition({-shift, 0, 0});
    }
}

float HolidayMissionsScreen::CellWidth(const HolidayMissionDay& cell) const {
    // Without a layout, InitDay spaces the cells by dayCellWidth, so the shift has to use the same
    // step.
    if (!dayLayout) return dayCellWidth;
    // The cell's own widget spans it; the layout lines the cells up by the same box.
    const auto* w = cell.node().get<ui::Widget>();
    return w && w->width > 0 ? static_cast<float>(w->width) : dayCellWidth;
}

void HolidayMissionsScreen::InitMission() {
    HolidayMissionManager& m = HolidayMissionManager::Instance();
    const auto& missions = m.MissionSaveData().Missions();
    if (_missionitems.empty() || !_missionitems.front() || !_missionMParnt) return;
    // Rows are added but not removed: three rows and five missions make two clones, and a later
    // day with two missions hides three rows.
    while (_missionitems.size() < missions.size())
        _missionitems.push_back(CloneUnder(*_missionitems.front(), *_missionMParnt));
    for (std::size_t i = 0; i < _missionitems.size(); ++i) {
        if (i < missions.size())
            _missionitems[i]->SetData(*missions[i]);
        else
            _missionitems[i]->hide();
    }
    // Needs every SetData done first, as those calls settle the heights, the visibility and the
    // sibling order it reads.
    LayoutRows();
    // Refresh can run again while the screen is open; stopping the earlier routine keeps a single
    // check pending.
    stopRoutines("CheckGuide");
    if (node().isActiveInTree()) startRoutine(CheckGuide(0.1f), "CheckGuide");
}

eng::Routine HolidayMissionsScreen::CheckGuide(float waitTime) {
    co_yield eng::ScaledSeconds{waitTime};
    if (_missionitems.empty() || !_missionitems.front() || !_missionitems.front()->node().isActiveSelf())
        co_return;
    const HolidayMissionItem& first = *_missionitems.front();
    HolidayMissionManager& m = HolidayMissionManager::Instance();
    if (!first.TranGuide()) co_return;
    switch (static_cast<HolidayMissionState>(first.MissionState())) {
        case HolidayMissionState::Complete:
            if (!m.HasGuide(HolidayMissionGuideState::HolidayUI_Complete))
                startRoutine(GuideEnd(), "GuideEnd");
            break;
        case HolidayMissionState::Ongoing:
            if (!m.HasGuide(HolidayMissionGuideState::HolidayUI_Ongoing))
                m.SetGuide(HolidayMissionGuideState::HolidayUI_Ongoing);
            break;
        default:
            break;
    }
}

eng::Routine HolidayMissionsScreen::GuideEnd() {
    co_yield eng::ScaledSeconds{1.0f};
    if (FunctionHelp* help = FunctionHelp::Instance())
        help->Show(node(), nullptr, Strings::Get(std::string_view("HOLIDAY_MISSIONS_GUIDE_TIP")), [] {
            // Recorded from the callback given to the help box, so without a FunctionHelp nothing
            // is marked as shown.
            HolidayMissionManager::Instance().SetGuide(HolidayMissionGuideState::HolidayUI_Complete);
        });
}

void HolidayMissionsScreen::LayoutRows() {
    if (!_missionMParnt) return;
    float y = 0;
    // In sibling order: a complete row went first, a claimed one last.
    for (int i = 0; i < _missionMParnt->childCount(); ++i) {
        eng::Node* child = _missionMParnt->child(i);
        auto* row = child ? child->get<HolidayMissionItem>() : nullptr;
        // Hidden spare rows and children that are not rows take no space.
        if (!row || !child->isActiveSelf()) continue;
        const float h = static_cast<float>(row->Height());
        // Positions are row centres, counted downwards from 0. Heights 100 and 60 put the first
        // row at -50, move y to -108 and put the second at -138.
        child->xform().setLocalPosition({0, y - h / 2, 0});
        y -= h + kRowGap;
    }
}

void HolidayMissionsScreen::OnButtonBack() {
    UIScreenController::PushScreen("FrontUI");
}

void HolidayMissionsScreen::OnRule() {
    Activate(_objRule, true);
    // Read from the activity at each opening, so the text matches the latest reply.
    if (_labelRule) _labelRule->text = HolidayMissionManager::Instance().MissionNetDate().Content();
}

void HolidayMissionsScreen::OnRuleClose() {
    Activate(_objRule, false);
}

void HolidayMissionsScreen::MissionComplete(HolidayMission& mission) {
    // Other state changes alter neither the claim count nor the exchange items shown here. The
    // rows are left alone: the claimed one updates itself, and refilling it would reset its slide.
    if (mission.MissionState() != HolidayMissionState::Award) return;
    HolidayMissionManager& m = HolidayMissionManager::Instance();
    if (_progress) _progress->SetMissionSetProgress(m.CurrentDayMissionProgress());
    if (_labelExchangeItemNum)
        _labelExchangeItemNum->text = std::to_string(m.MissionSaveData().ExchangeItemNum());
    InitDay();
}

// ---- registration -------------------------------------------------------------------------------

void AwardItems::registerType() {
    using T = AwardItems;
    eng::TypeRegistry::add<T>("AwardItems",
                              {ENG_FIELD(T, spriteIcon), ENG_FIELD(T, labelNum), ENG_FIELD(T, iconWidth)});
}

void HolidayMissionDay::registerType() {
    using T = HolidayMissionDay;
    eng::TypeRegistry::add<T>("HolidayMissionDay",
                              {ENG_FIELD(T, _labelItemNumCur), ENG_FIELD(T, _labelItemNumOther),
                               ENG_FIELD(T, _objCur), ENG_FIELD(T, ObjOther), ENG_FIELD(T, _spriteAwardIcon),
                               ENG_FIELD(T, _labelAwardNum), ENG_FIELD(T, _spriteHasGetAward)});
}

// missionId_ and widghtHeight are not listed because they are run-time values, set by SetData and
// awake.
void HolidayMissionItem::registerType() {
    using T = HolidayMissionItem;
    eng::TypeRegistry::add<T>(
        "HolidayMissionItem",
        {ENG_FIELD(T, _labelDesc), ENG_FIELD(T, _labelProgress), ENG_FIELD(T, _objFunctions),
         ENG_FIELD(T, _awardItems), ENG_FIELD(T, _sliderProgress), ENG_FIELD(T, _widget),
         ENG_FIELD(T, _background), ENG_FIELD(T, _boxcoll), ENG_FIELD(T, moveOffset),
         ENG_FIELD(T, _progressCellScaleEffect)});
}

void HolidayMissionSetProgress::registerType() {
    using T = HolidayMissionSetProgress;
    using B = BaseMissionProgress;
    // Fields declared in the base class are named through B. The measured width and dot distance
    // stay out, as InitData works them out.
    eng::TypeRegistry::add<T>(
        "HolidayMissionSetProgress",
        {ENG_FIELD(B, fillMParnt), ENG_FIELD(B, _fillSprites), ENG_FIELD(B, _progressCellScaleEffect),
         ENG_FIELD(B, _bounceEffectDuration), ENG_FIELD(T, spriteBGLeft), ENG_FIELD(T, spriteBGRight)});
}

void HolidayMissionsScreen::registerType() {
    using T = HolidayMissionsScreen;
    eng::TypeRegistry::add<T>(
        "HolidayMissionsScreen",
        {UISCREEN_FIELDS(T), ENG_FIELD(T, _progress), ENG_FIELD(T, _labelTitle), ENG_FIELD(T, _tableTitle),
         ENG_FIELD(T, _timeHelper), ENG_FIELD(T, _days), ENG_FIELD(T, _missionitems),
         ENG_FIELD(T, _dayMParnt), ENG_FIELD(T, _missionMParnt), ENG_FIELD(T, _labelExchangeItemNum),
         ENG_FIELD(T, _labelRule), ENG_FIELD(T, _objRule), ENG_FIELD(T, scrollViewMission),
         ENG_FIELD(T, scrollViewDay), ENG_FIELD(T, dayLayout), ENG_FIELD(T, dayCellWidth)});
}

namespace holidayscreens {
// Registers this screen's component types and the red packet ones in one call. A new component
// type in this file needs a line here.
void registerTypes() {
    AwardItems::registerType();
    HolidayMissionDay::registerType();
    HolidayMissionItem::registerType();
    HolidayMissionSetProgress::registerType();
    HolidayMissionsScreen::registerType();
    redpacket::registerTypes();
}
}  // namespace holidayscreens
