/*
 * Builds and runs the daily word page: an animated header with a countdown, four cloned day cells,
 * a final cell placed by the layout, and a reward model that swings over a guide widget. Init
 * creates these once, and the model takes its place a frame later. Show then refreshes the cells
 * through their common DayHelper base, restarts the countdown and follows popups, so that the
 * model is hidden while one is open. Hide undoes this, and update turns the model. The cells keep
 * no progress of their own: they read the player's state again at each refresh.
 */
#include "ui/celebration/DailyChallengePage.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Widget.h"
#include "framework/events/Timer.h"
#include "meta/models/PrizePositionData.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoMissions.h"
#include "ui/celebration/Breadcrumb.h"
#include "ui/celebration/PrizeModelView.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"
#include "ui/framework/widgets/ColorData.h"
#include "ui/framework/widgets/Layout.h"
#include "ui/framework/widgets/TimerHelper.h"

using namespace DailyChallengePageInternal;

namespace {

// Templates the layout may leave unnamed.
std::shared_ptr<const eng::Template> Template(const std::string& path) {
    // An empty path gives null, so callers test the result and skip that piece of the page.
    return path.empty() ? nullptr : eng::Resources::loadTemplate(path);
}

// Works byte by byte under the C locale, so letters of several bytes are not raised in the default
// locale. The lambda takes unsigned char because std::toupper is undefined for negative values
// other than EOF.
std::string Upper(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return s;
}

// Accepts null, so a cell whose layout leaves out a widget still works.
void Show(ui::Widget* w, bool on) {
    if (w) w->node().activate(on);
}

}  // namespace

// ---- the day cells ---------------------------------------------------------------------------------------

bool RegularDayHelper::ShouldActivateDivider(int d, int a) {
    // For whole numbers the inner bracket holds just when a equals d. The divider therefore shows
    // on days 0 to 2 except the active one, and never on day 3, the last regular cell. With a = 1,
    // cells 0 and 2 show it while 1 and 3 don't; with a = 4, cells 0, 1 and 2 do.
    return d != 3 && (a > 3 || !(d - 1 < a && a < d + 1));
}

// Needs _dayIndex to be set first, since the reward and its picture are chosen by it. What is set
// here stays fixed for the cell; whatever depends on progress is left to RefreshDay at the end.
void RegularDayHelper::Init() {
    const auto reward = DailyWord::GetRewardForDay(_dayIndex);
    if (_backgroundActive) {
        _backgroundActive->applyGradient = true;
        UI::ColorData::Apply(_backgroundActive->gradientTop, &UI::ColorData::wordHuntCurrentDayGradientTop);
        UI::ColorData::Apply(_backgroundActive->gradientBottom,
                             &UI::ColorData::wordHuntCurrentDayGradientBottom);
    }
    const bool coins = reward.type == DailyWord::DailyWordRewardType::Coins;
    Show(_rewardCoinIcon, coins);
    if (_rewardLabel)
        _rewardLabel->text =
            coins ? std::to_string(reward.coins) : Strings::Get("DAILY_CHALLENGE_MYSTERY_BOX");
    // All pictures go off before the one for this day goes on, so the state stored in the layout
    // doesn't matter. An index outside the list, or an empty entry, leaves the cell without a
    // picture.
    for (eng::Node* r : _rewards)
        if (r) r->activate(false);
    if (_dayIndex >= 0 && _dayIndex < static_cast<int>(_rewards.size()) &&
        _rewards[static_cast<std::size_t>(_dayIndex)])
        _rewards[static_cast<std::size_t>(_dayIndex)]->activate(true);
    // Comes after the coin icon, label and pictures have taken their final state, so the row is
    // aligned for what is really shown.
    if (_rewardLayout) _rewardLayout->Align(false);
    RefreshDay();
}

void RegularDayHelper::RefreshDay() {
    SetupDay(DailyWord::GetDailyWordPayload());
}

// Draws the cell for its zero-based day d against the active day a. Both branches set the label's
// text, colour and effect in full, because the same cell can be active at one refresh and inactive
// at the next.
void RegularDayHelper::SetupDay(const DailyWord::DailyWordPayload& state) {
    const int d = _dayIndex, a = state.activeDayIndex;
    Show(_divider, ShouldActivateDivider(d, a));
    Show(_backgroundActive, d == a);
    if (d == a) {
        if (_dayLabel) {
            _dayLabel->text = Strings::Get("DAILY_CHALLENGE_TODAY_2");
            _dayLabel->color = _activeDayLabelColor;
            _dayLabel->effect = ui::TextEffect::Shadow;
        }
        // On the active day the tick depends on whether today's challenge is done, not on the
        // index.
        Show(_checkMark, state.todayCompleted);
        return;
    }
    if (_dayLabel) {
        std::string text;
        // Days count from 0 but are shown from 1, so d = 2 reads as day 3. If the text can't be
        // formatted, the bare number is used.
        if (!Strings::Format(Strings::Get("DAILY_CHALLENGE_DAY"), {std::to_string(d + 1)}, text))
            text = std::to_string(d + 1);
        _dayLabel->text = text;
        _dayLabel->color = _inactiveDayLabelColor;
        _dayLabel->effect = ui::TextEffect::None;
    }
    // Days before the active one are ticked: with a = 2, cells 0 and 1 have a tick and cell 3 has
    // none.
    Show(_checkMark, a > d);
}

// Exchanges the references to other objects for those the clone map gives. A new reference field
// of the cell has to be added here as well as in registerType.
void RegularDayHelper::remapReferences(const eng::CloneMap& map) {
    _dayLabel = map.map(_dayLabel);
    _rewardLabel = map.map(_rewardLabel);
    _checkMark = map.map(_checkMark);
    _divider = map.map(_divider);
    _backgroundActive = map.map(_backgroundActive);
    _rewardCoinIcon = map.map(_rewardCoinIcon);
    _rewardLayout = map.map(_rewardLayout);
    for (auto*& r : _rewards) r = map.map(r);
}

// Works out the active day index from the streak instead of the payload the regular cells use. The
// call also sets today, which tells whether the streak already includes today; if so, today's
// index is one less than the streak. A streak of 4 without today gives 4, and so does 5 with
// today, while 4 with today gives 3. Longer streaks count as 5.
void FinalDayHelper::RefreshDay() {
    bool today = false;
    const int streak = std::clamp(PlayerInfo::Instance().Missions().GetDailyWordDaysInARow(today), 0, 5);
    SetupDay(today, today ? streak - 1 : streak);
}

void FinalDayHelper::SetupDay(bool mostRecentlyCompletedIsToday, int a) {
    if (_rewardLabel) _rewardLabel->text = Strings::Get("DAILY_CHALLENGE_SUPER_MYSTERY_BOX");
    // This cell stands for index 4, the fifth day, so it becomes active once a passes the last
    // regular index, 3.
    const bool active = a > 3;
    if (_dayLabel) {
        _dayLabel->text = Strings::Get(active ? "DAILY_CHALLENGE_TODAY_2" : "DAILY_CHALLENGE_DAY_5");
        _dayLabel->color = active ? _activeLabelColor : _inactiveLabelColor;
        _dayLabel->effectColor = active ? _activeLabelShadowColor : _inactiveLabelShadowColor;
    }
    if (_rewardLabel) {
        _rewardLabel->color = active ? _activeLabelColor : _inactiveLabelColor;
        _rewardLabel->effectColor = active ? _activeLabelShadowColor : _inactiveLabelShadowColor;
    }
    if (_background)
        UI::ColorData::Apply(_background->color, active ? &UI::ColorData::lime : &UI::ColorData::yolk);
    // Both conditions are needed: after finishing day 4, today is completed but a is 3, and this
    // cell must stay unticked.
    Show(_checkMark, active && mostRecentlyCompletedIsToday);
    for (ui::Sprite* b : _beams)
        if (b) UI::ColorData::Apply(b->color, &UI::ColorData::stripeColor);
    if (_glow) UI::ColorData::Apply(_glow->color, &UI::ColorData::glowColor);
}

void FinalDayHelper::remapReferences(const eng::CloneMap& map) {
    _dayLabel = map.map(_dayLabel);
    _rewardLabel = map.map(_rewardLabel);
    _checkMark = map.map(_checkMark);
    _background = map.map(_background);
    for (auto*& b : _beams) b = map.map(b);
    _glow = map.map(_glow);
}

// ---- the page
// ----------------------------------------------------------------------------------------------

FooterButton::FooterPayload DailyChallengePage::ButtonPayload() {
    // Uses no state of a page, just the string and colour tables, so the footer button can be
    // described before a page exists.
    FooterButton::FooterPayload p;
    p.iconName = "icon_daily_challenge";
    p.title = Strings::Get("DAILY_CHALLENGE_TOP_TITLE");
    p.width = 72;
    p.breadcrumbEvents = {Breadcrumb::BreadcrumbEvent::WordHunt};
    p.colorScheme.light = UI::ColorData::Get(&UI::ColorData::myTourFooterColorLight);
    p.colorScheme.selected = UI::ColorData::Get(&UI::ColorData::myTourFooterColorSelected);
    p.colorScheme.original = UI::ColorData::Get(&UI::ColorData::myTourFooterColorMain);
    return p;
}

// Meant to run once per page, since it clones the header and appends to _dayHelpers. Pieces whose
// template or parent is missing are skipped, and the rest of the page is still built.
void DailyChallengePage::Init(ui::Widget* guide) {
    if (const auto tpl = Template(_topPrefab); tpl && topContainer) {
        eng::Node& n = world().clone(*tpl, &topContainer->node());
        n.xform().setLocalPosition({0, 0, 0});
        _top = n.get<PageTop>();
    }
    if (_top) {
        PageTop::EventsPageTopPayload payload;
        payload.mainTitle = Strings::Get("DAILY_CHALLENGE_TOP_TITLE");
        payload.subTitle = Upper(Strings::Get("DAILY_CHALLENGE_COLLECT"));
        UI::ColorData::Apply(payload.mainColor, &UI::ColorData::midnight);
        UI::ColorData::Apply(payload.subTitleColor, &UI::ColorData::lime);
        UI::ColorData::Apply(payload.splatColor, &UI::ColorData::wordHuntBubbleColor);
        UI::ColorData::Apply(payload.splatShadowColor, &UI::ColorData::wordHuntBubbleShadowColor);
        _top->Setup(payload);
        // The maker returns null when there is no timer template; _timer is then left alone, and
        // later refreshes test it before use.
        eng::Node* timer = _top->MakeSlotItem([this](ui::Widget* slot) -> eng::Node* {
            const auto tpl = Template(_timerPrefab);
            if (!tpl) return nullptr;
            eng::Node& n = world().clone(*tpl, &slot->node());
            n.xform().setLocalPosition({0, 0, 0});
            if (auto* t = n.get<TimerHelper>()) {
                t->StartTimer(PlayerInfo::Instance().Missions()._dailyWordExpireTime());
                // The colour lookup may yield nothing, in which case white is used.
                t->SetTimerColors(eng::Color::white(),
                                  UI::ColorData::Get(&UI::ColorData::lime).value_or(eng::Color::white()));
            }
            return &n;
        });
        if (timer) _timer = timer->get<TimerHelper>();
        _top->MakeIcon({_iconPrefab});
    }
    TopAlign(guide);
    if (const auto tpl = Template(_dayPrefab); tpl && _dayParent) {
        for (int i = 0; i < 4; ++i) {
            eng::Node& n = world().clone(*tpl, &_dayParent->node());
            if (auto* day = n.get<RegularDayHelper>()) {
                // The index must be given before Init, which looks up the reward by it.
                day->SetIndex(i);
                day->Init();
                _dayHelpers.push_back(day);
            }
        }
    }
    // The final cell belongs to the layout and isn't cloned. It joins the list last, so the
    // entries stay in day order and Show can refresh all of them alike.
    if (_finalDay) {
        _finalDay->Init();
        _dayHelpers.push_back(_finalDay);
    }
    if (_dayParent) _dayParent->Align(false);
    if (!_superMysteryBoxObject)
        if (const auto tpl = Template(_superMysteryBoxPrefab)) {
            eng::Node& box = world().clone(*tpl, &node());
            if (_modelView) _modelView->Adopt(box);
            _superMysteryBoxObject = &box;
            // Every widget of the page takes its anchored place; the box goes over its guide on the next
            // frame, when the guide stands where it will be seen.
            std::vector<ui::Widget*> widgets;
            node().findAllInTree<ui::Widget>(widgets, true);
            for (ui::Widget* w : widgets)
                if (w->hasAnchors()) w->updateAnchors();
            // The page may be gone by the next frame, so the callback holds a Ref and tests it
            // before use.
            Tovrik::Common::Timer::ExecuteNextFrame([self = eng::Ref<DailyChallengePage>(this)] {
                if (self) self->PlaceSuperMysteryBox();
            });
        }
}

void DailyChallengePage::PlaceSuperMysteryBox() {
    if (!_superMysteryBoxObject) return;
    eng::Node& box = *_superMysteryBoxObject;
    PrizePositionData::PositionModel(PrizePositionData::SuperMysteryBox(), box, _rewardGuide, false,
                                     _modelView ? _modelView->Camera() : nullptr);
    // Read after PositionModel has posed the box, so both ends of the swing are offsets from the
    // placed rotation.
    const eng::Vec3 e = box.xform().rotation().eulerAngles();
    _rotationFrom = e + PrizePositionData::rewardRotationOffsetFrom;
    _rotationTo = e + PrizePositionData::rewardRotationOffsetTo;
}

// The cells and countdown are refreshed here because the player's progress may have changed since
// the page was last shown.
void DailyChallengePage::Show() {
    node().activate(true);
    for (DayHelper* d : _dayHelpers) d->RefreshDay();
    RefreshDailyChallenge();
    Breadcrumb::Consume(Breadcrumb::BreadcrumbEvent::WordHunt);
    eng::Ref<DailyChallengePage> self(this);
    // The subscriptions are held by their handles: showing again replaces them, and Hide empties
    // them so that popups no longer affect a hidden page.
    _popupShown = UIScreenController::OnPopupShown().subscribeScoped([self](const std::string&) {
        if (self) self->SetObjectVisibility(false);
    });
    _lastPopupClosed = UIScreenController::OnLastPopupClosed().subscribeScoped([self] {
        if (self) self->SetObjectVisibility(true);
    });
}

void DailyChallengePage::Hide() {
    node().activate(false);
    // The box has its own active flag. Clearing it keeps the box hidden if the page is shown again
    // while a popup is open.
    SetObjectVisibility(false);
    _popupShown = {};
    _lastPopupClosed = {};
}

void DailyChallengePage::RefreshDailyChallenge() {
    if (_timer) _timer->StartTimer(PlayerInfo::Instance().Missions().dailyWordTimeLeft());
    // With a popup open the box is left as it is; the handler for the last popup closing makes it
    // visible.
    if (_superMysteryBoxObject && !UIScreenController::isShowingPopup()) SetObjectVisibility(true);
}

void DailyChallengePage::SetObjectVisibility(bool visible) {
    if (_superMysteryBoxObject) _superMysteryBoxObject->activate(visible);
}

void DailyChallengePage::update() {
    // Unscaled time keeps the swing at its usual pace when the game's time is slowed or paused.
    if (_superMysteryBoxObject) RotateReward(*_superMysteryBoxObject, eng::Time::unscaledDelta());
}

void DailyChallengePage::RotateReward(eng::Node& box, float unscaledDelta) {
    const float T = PrizePositionData::rewardRotationDuration;
    float& t = _currentRewardRotationDuration;
    if (t > T) return;
    // Eases along half a cosine wave, slow at both ends: p is 0 at t = 0, about 0.15 at a quarter
    // of T, 0.5 at half and 1 at T.
    const float p = (1 - std::cos(3.14159265f * t / T)) / 2;
    const eng::Vec3 a = _rewardRotationDirection > 0 ? _rotationFrom : _rotationTo;
    const eng::Vec3 b = _rewardRotationDirection > 0 ? _rotationTo : _rotationFrom;
    box.xform().setRotation(eng::Quat::euler(eng::Vec3::lerpUnclamped(a, b, p)));
    t += unscaledDelta;
    if (t >= T) {
        // Reversing the direction swaps the two ends, so the next pass starts where this one
        // stopped. The overshoot is carried over: with T = 2, a t of 2.1 becomes 0.1.
        _rewardRotationDirection = -_rewardRotationDirection;
        t -= T;
    }
}

// _top, _timer and _dayHelpers aren't mapped, as Init fills them on the page itself. The base call
// covers the fields of Page.
void DailyChallengePage::remapReferences(const eng::CloneMap& map) {
    Page::remapReferences(map);
    _scalingElement = map.map(_scalingElement);
    _rewardGuide = map.map(_rewardGuide);
    _modelView = map.map(_modelView);
    _dayParent = map.map(_dayParent);
    _finalDay = map.map(_finalDay);
}

// Lists the stored fields of the two cell types and the page. PAGE_FIELDS adds topContainer, which
// is declared in the base class; state built at run time, such as _top and _timer, is left out.
void DailyChallengePage::registerType() {
    eng::TypeRegistry::add<RegularDayHelper>(
        "RegularDayHelper",
        {ENG_FIELD(RegularDayHelper, _dayLabel), ENG_FIELD(RegularDayHelper, _rewardLabel),
         ENG_FIELD(RegularDayHelper, _checkMark), ENG_FIELD(RegularDayHelper, _divider),
         ENG_FIELD(RegularDayHelper, _backgroundActive), ENG_FIELD(RegularDayHelper, _activeDayLabelColor),
         ENG_FIELD(RegularDayHelper, _inactiveDayLabelColor), ENG_FIELD(RegularDayHelper, _rewardCoinIcon),
         ENG_FIELD(RegularDayHelper, _rewardLayout), ENG_FIELD(RegularDayHelper, _rewards),
         ENG_FIELD(RegularDayHelper, _dayIndex)});
    eng::TypeRegistry::add<FinalDayHelper>(
        "FinalDayHelper",
        {ENG_FIELD(FinalDayHelper, _dayLabel), ENG_FIELD(FinalDayHelper, _rewardLabel),
         ENG_FIELD(FinalDayHelper, _checkMark), ENG_FIELD(FinalDayHelper, _background),
         ENG_FIELD(FinalDayHelper, _activeLabelColor), ENG_FIELD(FinalDayHelper, _inactiveLabelColor),
         ENG_FIELD(FinalDayHelper, _activeLabelShadowColor),
         ENG_FIELD(FinalDayHelper, _inactiveLabelShadowColor), ENG_FIELD(FinalDayHelper, _beams),
         ENG_FIELD(FinalDayHelper, _glow)});
    eng::TypeRegistry::add<DailyChallengePage>(
        "DailyChallengePage",
        {PAGE_FIELDS(DailyChallengePage), ENG_FIELD(DailyChallengePage, _topPrefab),
         ENG_FIELD(DailyChallengePage, _iconPrefab), ENG_FIELD(DailyChallengePage, _scalingElement),
         ENG_FIELD(DailyChallengePage, _timerPrefab), ENG_FIELD(DailyChallengePage, _dayPrefab),
         ENG_FIELD(DailyChallengePage, _superMysteryBoxPrefab), ENG_FIELD(DailyChallengePage, _rewardGuide),
         ENG_FIELD(DailyChallengePage, _modelView), ENG_FIELD(DailyChallengePage, _dayParent),
         ENG_FIELD(DailyChallengePage, _finalDay)});
}
