/*
 * Drives the page from WeeklyHuntManager's period data. Init builds the header, the timer and the
 * tabs, Show picks the period to display and subscribes to events, and RefreshPage redraws what
 * depends on that period. _currentPeriod is the shared choice: Show or a tab click sets it, and
 * the refresh that follows rebuilds the prize model, texts, tab states and progress bar from it.
 * Between refreshes update just rocks the prize model. Init has to run before Show, because the
 * timer that Show listens to is made there; Hide drops the model and the subscriptions again.
 */
#include "events/collection/WeeklyHuntPage.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/math/Quat.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "events/collection/WeeklyHuntWidgets.h"
#include "framework/random/Easings.h"
#include "framework/text/MiscExtensions.h"
#include "framework/text/ProfileClock.h"
#include "meta/models/PrizePositionData.h"
#include "ui/celebration/Breadcrumb.h"
#include "ui/celebration/PrizeModelView.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"
#include "ui/framework/widgets/ColorData.h"
#include "ui/framework/widgets/GlobalColors.h"
#include "ui/framework/widgets/TimerHelper.h"

namespace UI::Pages {

using Id = WeeklyHuntManager::PrizePeriodId;
using Status = WeeklyHuntManager::PeriodStatus;
using G = GlobalColorsGenerated;
using WeeklyHuntPageInternal::WeekCell;

namespace {

// Gives the string key, not the translated text. An id outside the four periods gives null, and
// WeekCell::Init then leaves the label as the layout has it.
const char* PeriodTitle(Id p) {
    switch (p) {
        case Id::PeriodOne:
            return "WEEKLY_HUNT_PERIOD_ONE_PERIOD_TITLE";
        case Id::PeriodTwo:
            return "WEEKLY_HUNT_PERIOD_TWO_PERIOD_TITLE";
        case Id::PeriodThree:
            return "WEEKLY_HUNT_PERIOD_THREE_PERIOD_TITLE";
        case Id::PeriodFour:
            return "WEEKLY_HUNT_PERIOD_FOUR_PERIOD_TITLE";
        default:
            return nullptr;
    }
}

// Works byte by byte on its own copy, so in the C locale only ASCII letters change and the bytes
// of an accented UTF-8 letter pass through as they are.
std::string Upper(std::string s) {
    // The lambda takes unsigned char because toupper is undefined for negative values, which a
    // plain char above 127 can be.
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return s;
}

// A label's colour and the colour of its shadow.
void Paint(ui::Label* l, eng::Color32 c, eng::Color32 shadow) {
    // Taking null here lets callers pass layout labels without checking each one first.
    if (!l) return;
    l->color = c;
    l->effectColor = shadow;
}

}  // namespace

// ---- a period tab -------------------------------------------------------------------------------------

void WeekCell::Init(WeekCellPayload payload) {
    _clickedAction = std::move(payload.clicked);
    _periodId = payload.periodId;
    // Both the key and the label are needed; with either missing the tab still works, it just
    // keeps its layout text.
    if (const char* title = PeriodTitle(_periodId); title && _weekLabel)
        _weekLabel->text = Strings::Get(title);
    if (_dottedLine) _dottedLine->color = G::WEEKLYHUNT_DIVIDER;
}

// RefreshPage calls this on each tab with the result of comparing periods, so selecting one tab
// also resets the others. Both branches must therefore set the same properties, or a tab would
// keep traces of its former state.
void WeekCell::SetCellActive(bool active) {
    _active = active;
    if (_dottedLine) _dottedLine->node().activate(active);
    if (_cellBG) {
        // With the default offsets the bottom anchor goes from 3 to -14 when the tab becomes
        // active, a difference of 17 units.
        _cellBG->bottomAnchor.absolute = active ? _activeBottomAnchorOffset : _inactiveBottomAnchorOffset;
        _cellBG->applyGradient = !active;
        if (active) {
            _cellBG->color = G::WEEKLYHUNT_ACTIVE_BG_GRADIENT_TOP;
        } else {
            // The sprite switches between a flat colour and a gradient. Without this reset the
            // flat colour of the active state would stay on it under the gradient.
            _cellBG->color = eng::Color::white();
            _cellBG->gradientTop = G::WEEKLYHUNT_REWARD_BG_GRADIENT_TOP;
            _cellBG->gradientBottom = G::WEEKLYHUNT_REWARD_BG_GRADIENT_BOTTOM;
        }
    }
    if (active) {
        Paint(_weekLabel, G::WEEKLYHUNT_ACTIVE_TITLE_TEXT, G::WEEKLYHUNT_ACTIVE_TITLE_TEXT_SHADOW);
        Paint(_statusLabel, G::WEEKLYHUNT_ACTIVE_STATUS_TEXT, G::WEEKLYHUNT_ACTIVE_STATUS_TEXT_SHADOW);
    } else {
        Paint(_weekLabel, G::WEEKLYHUNT_INACTIVE_TITLE_TEXT, G::WEEKLYHUNT_INACTIVE_TITLE_TEXT_SHADOW);
        Paint(_statusLabel, G::WEEKLYHUNT_INACTIVE_STATUS_TEXT, G::WEEKLYHUNT_INACTIVE_STATUS_TEXT_SHADOW);
    }
}

// Asks the manager anew at each refresh rather than keeping the status, so a period that starts or
// ends while the page is open changes its text at the next refresh.
void WeekCell::UpdateStatus() {
    if (!_statusLabel) return;
    switch (WeeklyHuntManager::GetPeriodStatus(_periodId)) {
        case Status::Unstarted:
            _statusLabel->text = Strings::Get("WEEKLY_HUNT_UPCOMING");
            break;
        case Status::Expired:
            _statusLabel->text = Strings::Get("WEEKLY_HUNT_EVENT_ENDED_SHORT");
            break;
        case Status::Current:
            _statusLabel->text = Strings::Get("WEEKLY_HUNT_CURRENT");
            break;
    }
}

// Hands over the tab's own period id, which lets one handler, WeeklyHuntPage::TabClicked, serve
// the whole row.
void WeekCell::OnClicked() {
    Tovrik::Common::Extensions::MiscExtensions::SafeInvoke(_clickedAction, _periodId);
}

// After a clone these pointers still name the original's widgets, and the map swaps in the copies.
// A widget pointer added to the class needs a line here too, or the cloned tab would paint the
// original.
void WeekCell::remapReferences(const eng::CloneMap& map) {
    _cellBG = map.map(_cellBG);
    _dottedLine = map.map(_dottedLine);
    _weekLabel = map.map(_weekLabel);
    _statusLabel = map.map(_statusLabel);
}

// Lists the fields a layout fills in. The click action, the period id and the active flag are left
// out because Init and SetCellActive set them at run time.
void WeekCell::registerType() {
    eng::TypeRegistry::add<WeekCell>(
        "WeekCell",
        {ENG_FIELD(WeekCell, _cellBG), ENG_FIELD(WeekCell, _dottedLine), ENG_FIELD(WeekCell, _weekLabel),
         ENG_FIELD(WeekCell, _statusLabel), ENG_FIELD(WeekCell, _inactiveBottomAnchorOffset),
         ENG_FIELD(WeekCell, _activeBottomAnchorOffset)});
}

// ---- the page -----------------------------------------------------------------------------------------

FooterButton::FooterPayload WeeklyHuntPage::ButtonPayload() {
    // Static, so the footer's data can be had without a page instance; GetButtonPayload returns
    // the same payload.
    FooterButton::FooterPayload p;
    p.iconName = "icon_weekly_hunt";
    p.width = 72;
    p.title = Strings::Get("WEEKLY_HUNT_TITLE");
    p.colorScheme.light = UI::ColorData::Get(&UI::ColorData::myTourFooterColorLight);
    p.colorScheme.selected = UI::ColorData::Get(&UI::ColorData::myTourFooterColorSelected);
    p.colorScheme.original = UI::ColorData::Get(&UI::ColorData::myTourFooterColorMain);
    // RefreshPage consumes this same event, so the two places must keep naming the same one.
    p.breadcrumbEvents = {Breadcrumb::BreadcrumbEvent::WeeklyHunt};
    p.iconOffset = {1, 0, 0};
    return p;
}

// The header comes first because the timer is made inside one of its slots and is coloured further
// down. A missing template or container leaves the header out, and the timer with it; the later
// code checks for both.
void WeeklyHuntPage::Init(ui::Widget* guide) {
    TopAlign(guide);
    if (const auto tpl = eng::Resources::loadTemplate(_topPrefab); tpl && topContainer) {
        eng::Node& n = world().clone(*tpl, &topContainer->node());
        n.xform().setLocalPosition({0, 0, 0});
        _top = n.get<PageTop>();
    }
    if (_top) {
        PageTop::EventsPageTopPayload payload;
        payload.mainTitle = Strings::Get("WEEKLY_HUNT_TITLE");
        payload.subTitle = Upper(Strings::Get("WEEKLY_HUNT_SUBTITLE"));
        UI::ColorData::Apply(payload.mainColor, &UI::ColorData::midnight);
        payload.subTitleColor = G::WEEKLYHUNT_CITY_NAME;
        payload.splatColor = G::WEEKLYHUNT_SPLASH;
        payload.splatShadowColor = G::WEEKLYHUNT_SPLASH_SHADOW;
        _top->Setup(payload);
        PageTop::TopIconPayload icon;
        icon.iconPrefab = _iconPrefab;
        icon.localPositionOffset = WeeklyHuntManager::HUNT_ITEM_POSITION_OFFSET;
        icon.localRotationOffsetEuler = WeeklyHuntManager::HUNT_ITEM_ROTATION;
        icon.localScaleOffset = WeeklyHuntManager::HUNT_ITEM_SCALE_OFFSET;
        _top->MakeIcon(icon);
        // The header supplies the slot and this callback fills it. If the timer's template can't
        // be loaded it returns null, _timer stays null and the page runs without a countdown.
        eng::Node* timer = _top->MakeSlotItem([this](ui::Widget* slot) -> eng::Node* {
            const auto tpl = eng::Resources::loadTemplate(_timerPrefab);
            if (!tpl) return nullptr;
            eng::Node& n = world().clone(*tpl, &slot->node());
            n.xform().setLocalPosition({0, 0, 0});
            return &n;
        });
        if (timer) _timer = timer->get<UI::Generic::TimerHelper>();
    }
    // A first value only; Show chooses again each time the page opens.
    _currentPeriod = WeeklyHuntManager::GetActivePeriode();
    for (std::size_t i = 0; i < _weekCellTabs.size(); ++i) {
        if (!_weekCellTabs[i]) continue;
        WeekCell::WeekCellPayload payload;
        // The callback holds the page through a Ref and tests it at the click, so a click that
        // outlives the page does nothing.
        eng::Ref<WeeklyHuntPage> self(this);
        payload.clicked = [self](Id id) {
            if (self) self->TabClicked(id);
        };
        // The id comes from the tab's place in the list: index 0 gives id 1 and index 3 gives id
        // 4. The layout's tab order must therefore follow the period order. A null entry is
        // skipped without shifting the ids of the tabs after it.
        payload.periodId = static_cast<Id>(i + 1);
        _weekCellTabs[i]->Init(std::move(payload));
    }
    if (_rewardHeader) _rewardHeader->text = Strings::Get("WEEKLY_HUNT_REWARD_TEXT");
    if (_activeWeekBgElement) {
        _activeWeekBgElement->applyGradient = true;
        _activeWeekBgElement->gradientTop = G::WEEKLYHUNT_ACTIVE_BG_GRADIENT_TOP;
        _activeWeekBgElement->gradientBottom = G::WEEKLYHUNT_ACTIVE_BG_GRADIENT_BOTTOM;
    }
    Paint(_activeWeekGoalLabel, G::WEEKLYHUNT_ACTIVE_GOAL_TEXT, G::WEEKLYHUNT_ACTIVE_GOAL_TEXT_SHADOW);
    Paint(_rewardHeader, G::WEEKLYHUNT_REWARD_HEADLINE, G::WEEKLYHUNT_REWARD_HEADLINE_SHADOW);
    Paint(_prizeLabel, G::WEEKLYHUNT_REWARD_AND_AMOUNT_TEXT, G::WEEKLYHUNT_REWARD_AND_AMOUNT_TEXT_SHADOW);
    if (_glow) UI::ColorData::Apply(_glow->color, &UI::ColorData::glowColor);
    if (_timer) _timer->SetTimerColors(G::WEEKLYHUNT_TIMER_TEXT, G::WEEKLYHUNT_TIMER_BG);
    if (_rewardBgElement) {
        _rewardBgElement->applyGradient = true;
        _rewardBgElement->gradientTop = G::WEEKLYHUNT_REWARD_BG_GRADIENT_TOP;
        _rewardBgElement->gradientBottom = G::WEEKLYHUNT_REWARD_BG_GRADIENT_BOTTOM;
    }
    for (ui::Sprite* b : _beams)
        if (b) b->color = GlobalColors::WEEKLYHUNT_STRIPE_COLOR;
}

// Runs each time the page opens. The period is chosen and the subscriptions are made before
// RefreshPage draws the first state.
void WeeklyHuntPage::Show() {
    node().activate(true);
    _currentPeriod = WeeklyHuntManager::GetActivePeriode();
    // With no running period, or in period four, the page opens on the last one it displays. If
    // HIDE_LAST_PERIOD is set, None and PeriodFour both become PeriodThree; PeriodTwo would stay
    // as it is.
    if (_currentPeriod == Id::None || _currentPeriod == Id::PeriodFour)
        _currentPeriod = WeeklyHuntManager::HIDE_LAST_PERIOD ? Id::PeriodThree : Id::PeriodFour;
    // Dropped before the check below, so that a hunt which ended since the last Show doesn't keep
    // an old handler.
    _timerEnded = {};
    if (_timer && WeeklyHuntManager::IsHuntStillActive()) {
        eng::Ref<WeeklyHuntPage> self(this);
        // When a countdown runs out, the next one is started and the page redrawn. _currentPeriod
        // isn't touched, so the player stays on the tab they were looking at.
        _timerEnded = _timer->onTimerEnded.subscribeScoped([self] {
            if (!self) return;
            self->SetTimerEnded();
            self->RefreshPage();
        });
    }
    eng::Ref<WeeklyHuntPage> self(this);
    // The model and the mark panel go away when a popup appears and come back on the last-popup
    // event, not on each closing. With two popups stacked, closing the upper one leaves them
    // hidden.
    _popupShown = UIScreenController::OnPopupShown().subscribeScoped([self](const std::string&) {
        if (self) self->SetObjectVisibility(false);
    });
    _lastPopupClosed = UIScreenController::OnLastPopupClosed().subscribeScoped([self] {
        if (self) self->SetObjectVisibility(true);
    });
    RefreshPage();
}

// Undoes Show. The model is destroyed rather than hidden, since the next Show builds a new one
// through RefreshPage.
void WeeklyHuntPage::Hide() {
    if (_rewardModel) world().destroy(*_rewardModel);
    _rewardModel = nullptr;
    // Without this, a countdown ending while the page is hidden would refresh it and build a model
    // nobody sees.
    _timerEnded = {};
    node().activate(false);
    _popupShown = {};
    _lastPopupClosed = {};
}

// Takes any period, whether past, running or still to come. Clicking the tab already chosen also
// runs a full refresh, including a new model.
void WeeklyHuntPage::TabClicked(Id tabId) {
    _currentPeriod = tabId;
    RefreshPage();
}

// Brings the timer in line with the present state of the hunt. It runs at each refresh as well as
// when a countdown ends, so it must be fit to be called repeatedly.
void WeeklyHuntPage::SetTimerEnded() {
    if (!_timer) return;
    if (!WeeklyHuntManager::IsHuntStillActive()) {
        // Outside the hunt a fixed text replaces the countdown: state -1 gives the not-started
        // text, any other state the ended text.
        _timer->StopTimer();
        _timer->HideIcon();
        _timer->SetTimerText(Strings::Get(WeeklyHuntManager::HuntStillActiveState() == -1
                                              ? "WEEKLY_HUNT_TITLE_NOT_START"
                                              : "WEEKLY_HUNT_TITLE_END"));
        return;
    }
    // Brings back the icon that the branch above may have hidden on an earlier call.
    _timer->ShowIcon();
    if (WeeklyHuntManager::GetActivePeriode() != Id::None) {
        _timer->StartTimer(WeeklyHuntManager::GetTimeLeftForActivePeriod());
    } else {
        // Between two periods the countdown runs to the next period's start.
        _timer->StartTimer(WeeklyHuntManager::GetNextPeriodStart() - ProfileClock::NowLocal());
    }
}

// The one path by which the page is redrawn, reached from Show, a tab click and the end of a
// countdown. It reads _currentPeriod but never changes it.
void WeeklyHuntPage::RefreshPage() {
    Breadcrumb::Consume(Breadcrumb::BreadcrumbEvent::WeeklyHunt);
    // Comes before the first read of prize data, so that the model and the texts below draw on the
    // same set.
    WeeklyHuntManager::SetAlternativeHuntPrizeData();
    SetTimerEnded();
    SetupRewardObject();
    for (WeekCell* c : _weekCellTabs) {
        if (!c) continue;
        c->SetCellActive(_currentPeriod == c->periodId());
        c->UpdateStatus();
    }
    // With None chosen, the third tab is marked as active. Show replaces None before it refreshes,
    // so this serves refreshes that come about in another way. The size check keeps index 2 in
    // range.
    if (_currentPeriod == Id::None && _weekCellTabs.size() > 2 && _weekCellTabs[2])
        _weekCellTabs[2]->SetCellActive(true);
    const auto& data = WeeklyHuntManager::GetPrizeDataForPeriod(_currentPeriod);
    const Status status = WeeklyHuntManager::GetPeriodStatus(_currentPeriod);
    const WeeklyHuntManager::PrizeData prize = WeeklyHuntManager::GetPrizeForPeriod(_currentPeriod);
    if (_activeWeekGoalLabel)
        _activeWeekGoalLabel->text =
            Strings::Get("WEEKLY_HUNT_PERIOD_NOTSTARTED_SUBTITLE", {std::to_string(data.itemsToColect)});
    if (_prizeLabel) {
        std::string text;
        const std::string format = WeeklyHuntManager::GetPrizeTitleShort(prize);
        // Format reports whether it could fill in the amount. If it fails, the raw title is shown
        // instead of an empty label.
        _prizeLabel->text = Strings::Format(format, {std::to_string(prize.amount)}, text) ? text : format;
        // The prize's name stays hidden until its period has started.
        _prizeLabel->node().activate(status != Status::Unstarted);
    }
    // Upcoming and expired periods share the inactive colours of the bar.
    const bool current = status == Status::Current;
    if (_activeProgressBg)
        _activeProgressBg->color =
            current ? G::WEEKLYHUNT_ACTIVE_PROGRESSBAR_BG : G::WEEKLYHUNT_INACTIVE_PROGRESSBAR_BG;
    if (_activeProgressFg)
        _activeProgressFg->color =
            current ? G::WEEKLYHUNT_ACTIVE_PROGRESSBAR_FG : G::WEEKLYHUNT_INACTIVE_PROGRESSBAR_FG;
    if (_activeProgressText)
        _activeProgressText->color =
            current ? G::WEEKLYHUNT_ACTIVE_PROGRESSBAR_TEXT : G::WEEKLYHUNT_INACTIVE_PROGRESSBAR_TEXT;
    // Equal counts mean won, which also holds for 0 of 0, where RefreshProgressBar draws a full
    // bar. SetupRewardObject makes the same test, and the two must stay alike or the mark and the
    // model would disagree.
    const bool won = data.itemsCollected == data.itemsToColect;
    // The missed mark needs an expired period that wasn't won, while the completed mark needs only
    // the win, so the two are never shown together.
    if (_missedUiSprite) _missedUiSprite->node().activate(status == Status::Expired && !won);
    if (_completedSprite) _completedSprite->node().activate(won);
    RefreshProgressBar(data.itemsCollected, data.itemsToColect);
}

// A total of 0 counts as full, which also avoids dividing by zero. The fraction is clamped to
// 0..1, but the text shows the raw counts: 25 of 20 gives a full bar reading "25 / 20".
void WeeklyHuntPage::RefreshProgressBar(int current, int total) {
    _progress =
        total == 0 ? 1.0f : std::clamp(static_cast<float>(current) / static_cast<float>(total), 0.0f, 1.0f);
    if (_activeProgressFg) {
        // The width is at least 1, so the sprite never shrinks to nothing. For 15 of 20 it is 300
        // * 0.75 = 225.
        const float w = std::max(1.0f, kBarWidth * _progress);
        _activeProgressFg->width = static_cast<int>(w);
        const eng::Vec3 p = _activeProgressFg->node().xform().localPosition();
        // Moves the centre along with the width so that the left end stays at -150. With width 225
        // the centre is -150 + 112.5 = -37.5; with the full 300 it is 0.
        _activeProgressFg->node().xform().setLocalPosition({-kBarWidth / 2 + w / 2, p.y, p.z});
    }
    if (_activeProgressText)
        _activeProgressText->text = std::to_string(current) + " / " + std::to_string(total);
}

// Replaces the prize model with the one for _currentPeriod. Template and placement values are
// chosen together, because a question mark placed with a prize's values would stand wrongly.
void WeeklyHuntPage::SetupRewardObject() {
    const WeeklyHuntManager::PrizeData prize = WeeklyHuntManager::GetPrizeForPeriod(_currentPeriod);
    const auto& data = WeeklyHuntManager::GetPrizeDataForPeriod(_currentPeriod);
    const bool won = data.itemsCollected == data.itemsToColect;
    // A prize marked as hidden until unlocked is flagged to PositionModel until the period is won.
    const bool showPresentIcon = WeeklyHuntManager::GetHiddenUntilUnlockedForPeriod(_currentPeriod) && !won;
    // A win reveals the prize even if the period still counts as unstarted.
    const bool revealed = WeeklyHuntManager::GetPeriodStatus(_currentPeriod) != Status::Unstarted || won;
    std::optional<PrizePositionData::TransformValues> values;
    if (revealed) {
        _rewardTemplate = WeeklyHunt::PrizeIconPrefabData::instance().PathOf(prize);
        values = PrizePositionData::GetPrizePositioningData(prize);
    } else {
        _rewardTemplate = _questionmarkReward;
        values = PrizePositionData::GetPositioningDataForUnknownReward();
    }
    // The old model goes before the early return below, so a period whose template can't be loaded
    // shows no model instead of the previous period's.
    if (_rewardModel) world().destroy(*_rewardModel);
    _rewardModel = nullptr;
    const auto tpl = _rewardTemplate.empty() ? nullptr : eng::Resources::loadTemplate(_rewardTemplate);
    if (!tpl || !_modelView) return;
    eng::Node& model = world().clone(*tpl, &node());
    _modelView->Adopt(model);
    // A refresh can happen under an open popup, for instance when the countdown ends. The popup's
    // event has already passed by then, so the new model must start hidden; SetObjectVisibility
    // shows it when the last popup closes.
    if (UIScreenController::isShowingPopup()) model.activate(false);
    PrizePositionData::PositionModel(values, model, _rewardObjectGuide, showPresentIcon,
                                     _modelView->Camera());
    // Read after PositionModel has placed the model. RotateReward sets the rotation to this base
    // plus the swing, so a base read earlier would lose the placed pose.
    if (values) _rewardBaseRoationEuler = model.xform().rotation().eulerAngles();
    _rewardModel = &model;
    // A delta of 0 sets the pose without advancing the swing. Elapsed time and direction aren't
    // reset, so a new model carries on where the old one was.
    RotateReward(model, 0);
}

void WeeklyHuntPage::SetObjectVisibility(bool visible) {
    if (_rewardModel) _rewardModel->activate(visible);
    if (_completeAndMissedPanel) _completeAndMissedPanel->activate(visible);
}

void WeeklyHuntPage::update() {
    // Unscaled time keeps the model rocking when the game's time scale is slowed or set to zero.
    if (_rewardModel) RotateReward(*_rewardModel, eng::Time::unscaledDelta());
}

// Sets the pose for the time elapsed so far and only then adds the delta. Halfway through a swing
// the eased value is 0.5, so the offset lies midway between the two ends.
void WeeklyHuntPage::RotateReward(eng::Node& model, float unscaledDelta) {
    const float T = PrizePositionData::rewardRotationDuration;
    const float e = Tovrik::Common::Utility::Easings::SineEaseInOut(
        std::clamp(_currentRewardRotationDuration / T, 0.0f, 1.0f));
    const eng::Vec3 from = PrizePositionData::rewardRotationOffsetFrom;
    const eng::Vec3 to = PrizePositionData::rewardRotationOffsetTo;
    // On the way back the ends are swapped. The eased value drops from 1 to about 0 at the turn,
    // but both stand for the same offset, so the model doesn't jump.
    _animatedRewardRotationEuler = _rewardRotationDirection > 0 ? eng::Vec3::lerpUnclamped(from, to, e)
                                                                : eng::Vec3::lerpUnclamped(to, from, e);
    // Built afresh from the base each time, so rounding errors don't add up over many frames.
    model.xform().setRotation(eng::Quat::euler(_rewardBaseRoationEuler + _animatedRewardRotationEuler));
    _currentRewardRotationDuration += unscaledDelta;
    if (_currentRewardRotationDuration >= T) {
        _rewardRotationDirection = -_rewardRotationDirection;
        // Subtracting T instead of setting 0 carries the overshoot into the next swing: with T +
        // 0.02 elapsed, the way back begins at 0.02.
        _currentRewardRotationDuration -= T;
    }
}

// The base class remaps its own fields first. The header, the timer and the prize model aren't
// listed, because Init and SetupRewardObject make them at run time.
void WeeklyHuntPage::remapReferences(const eng::CloneMap& map) {
    Page::remapReferences(map);
    // Taken by reference to the pointer, so that the mapped value is written back into the list.
    for (auto*& c : _weekCellTabs) c = map.map(c);
    _activeWeekGoalLabel = map.map(_activeWeekGoalLabel);
    _rewardHeader = map.map(_rewardHeader);
    _prizeLabel = map.map(_prizeLabel);
    _activeWeekBgElement = map.map(_activeWeekBgElement);
    _rewardBgElement = map.map(_rewardBgElement);
    _completedSprite = map.map(_completedSprite);
    _missedUiSprite = map.map(_missedUiSprite);
    _activeProgressBg = map.map(_activeProgressBg);
    _activeProgressFg = map.map(_activeProgressFg);
    _activeProgressText = map.map(_activeProgressText);
    _rewardObjectGuide = map.map(_rewardObjectGuide);
    for (auto*& b : _beams) b = map.map(b);
    _glow = map.map(_glow);
    _completeAndMissedPanel = map.map(_completeAndMissedPanel);
    _modelView = map.map(_modelView);
}

#define P_FIELD(f) ENG_FIELD(WeeklyHuntPage, f)
void WeeklyHuntPage::registerType() {
    // Registers the tab type along with the page, whose field list refers to it.
    WeekCell::registerType();
    eng::TypeRegistry::add<WeeklyHuntPage>("WeeklyHuntPage", {PAGE_FIELDS(WeeklyHuntPage),
                                                              P_FIELD(_weekCellTabs),
                                                              P_FIELD(_topPrefab),
                                                              P_FIELD(_iconPrefab),
                                                              P_FIELD(_timerPrefab),
                                                              P_FIELD(_questionmarkReward),
                                                              P_FIELD(_activeWeekGoalLabel),
                                                              P_FIELD(_rewardHeader),
                                                              P_FIELD(_prizeLabel),
                                                              P_FIELD(_activeWeekBgElement),
                                                              P_FIELD(_rewardBgElement),
                                                              P_FIELD(_completedSprite),
                                                              P_FIELD(_missedUiSprite),
                                                              P_FIELD(_activeProgressBg),
                                                              P_FIELD(_activeProgressFg),
                                                              P_FIELD(_activeProgressText),
                                                              P_FIELD(_rewardObjectGuide),
                                                              P_FIELD(_beams),
                                                              P_FIELD(_glow),
                                                              P_FIELD(_completeAndMissedPanel),
                                                              P_FIELD(_modelView)});
}
#undef P_FIELD

}  // namespace UI::Pages
