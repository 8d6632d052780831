/*
 * Runs one mission cell, from its texts and progress bar to the two ways of skipping the mission,
 * and a row of dots that shows how far the mission set has come. Init stores the payload and
 * subscribes to progress, and Refresh paints the stored mission. A purchase or a finished video
 * marks the cell as skipped, logs, tells MissionsManager and starts the completion animation,
 * while progress events reach the same animation through BackgroundProgress. The animations are
 * routines on unscaled time that end by calling back the payload's owner. The dot row keeps its
 * count in the sprite names and plays its own bounces.
 */
#include "ui/celebration/MissionCell.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/CurveField.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/Label.h"
#include "engine/ui/Meter.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Widget.h"
#include "framework/analytics/Flurry.h"
#include "framework/events/Timer.h"
#include "framework/random/Easings.h"
#include "framework/text/MiscExtensions.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/progression/Upgrades.h"
#include "online/platform/Corvala.h"
#include "online/platform/CorvalaSDKController.h"
#include "shop/store/PurchaseHandler.h"
#include "shop/vip/ParentsModelManager.h"
#include "ui/celebration/Breadcrumb.h"
#include "ui/framework/Strings.h"
#include "ui/framework/widgets/ColorData.h"
#include "ui/framework/widgets/Layout.h"
#include "ui/framework/widgets/ScreenFit.h"

using Tovrik::Common::Utility::Easings;

namespace {

// Six upper-case digits without the alpha: 255, 128, 0 gives FF8000. The buffer has room for them
// and the closing zero.
std::string Hex(eng::Color32 c) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02X%02X%02X", c.r, c.g, c.b);
    return buf;
}

// Counted at the moment of the call. The completion animation receives the number as an argument,
// so its callback reports the count from when the animation began.
int CompletedInCurrentSet() {
    int n = 0;
    for (const auto& info : MissionsManager::Instance().GetMissionInfo()) n += info.complete ? 1 : 0;
    return n;
}

// Halves go to the even neighbour.
int RoundEven(float v) {
    // nearbyint follows the current rounding mode, which is to even by default: 2.5 gives 2 and
    // 3.5 gives 4.
    return static_cast<int>(std::nearbyint(v));
}

}  // namespace

// A header height of 1 or more is taken as given. Zero or less means to choose by cell height,
// where a cell of exactly BG_TRIGGER_HEIGHT still gets the small header.
int MissionCell::HeaderHeightFor(int cellHeight, int headerHeight) {
    if (headerHeight >= 1) return headerHeight;
    return cellHeight <= BG_TRIGGER_HEIGHT ? MIN_HEADER_HEIGHT : MAX_HEADER_HEIGHT;
}

// Prepares the cell for a new mission but does not paint its texts, bar or skip buttons; that
// takes a call to Refresh afterwards. The payload is moved into the member first, so the code
// below has to read _payload and not the parameter.
void MissionCell::Init(MissionCellPayload payload) {
    _hasSkippedMission = false;
    _payload = std::move(payload);
    if (_backgroundSprite) {
        _backgroundSprite->height = _payload.cellHeight;
        // Refresh takes a hidden background as the sign that the cell has no bottom panel.
        _backgroundSprite->node().activate(_payload.cellHeight > MIN_BG_HEIGHT);
    }
    if (_headerSprite) _headerSprite->height = HeaderHeightFor(_payload.cellHeight, _payload.headerHeight);
    static constexpr PowerupType kSkips[] = {PowerupType::skipmission1, PowerupType::skipmission2,
                                             PowerupType::skipmission3};
    // An index outside the three skips takes the nearest one: -1 becomes skipmission1 and 5
    // becomes skipmission3.
    _powerupType = kSkips[std::clamp(_payload.missionIndex, 0, 2)];
    // The scoped connection is kept in a member, which ties the subscription, and the plain this
    // in its lambda, to the cell.
    _progressed = MissionsManager::Instance().onMissionProgressed.subscribeScoped(
        [this](int index, float factor) { OnMissionProgress(index, factor); });
    // The completed text and check mark are shown for the layout to measure them, and put away on the
    // next frame when the mission is still open.
    if (_completedLabel) {
        _completedLabel->text = Strings::Get("MISSION_PAGE_COMPLETED");
        _completedLabel->node().activate(true);
    }
    if (_checkmarkSprite) _checkmarkSprite->node().activate(true);
    if (_completedDisplay)
        if (auto* row = _completedDisplay->findInTree<UI::Generic::Layout::HorizontalLayout>(true))
            row->Align(false);
    // The lambda holds a Ref and not this, because the cell may be destroyed before the next
    // frame.
    if (!_payload.missionInfo.complete)
        Tovrik::Common::Timer::ExecuteNextFrame([self = eng::Ref<MissionCell>(this)] {
            if (!self) return;
            if (self->_completedLabel) self->_completedLabel->node().activate(false);
            if (self->_checkmarkSprite) self->_checkmarkSprite->node().activate(false);
        });
    if (_animatedTVIconContainer && !_animatedTVIconPrefab.empty())
        if (const auto tpl = eng::Resources::loadTemplate(_animatedTVIconPrefab)) {
            eng::Node& icon = world().clone(*tpl, &_animatedTVIconContainer->node());
            // The fitter needs its container before FitNow, which works from it.
            if (auto* fit = icon.get<FitSpriteToWidget>()) {
                fit->setWidgetContainer(_animatedTVIconContainer);
                fit->FitNow();
            }
        }
}

// Gives -1 when the upgrade table has no entry for the cell's powerup; otherwise the price at
// index 0.
int MissionCell::skipPrice() const {
    const auto it = Upgrades::upgrades.find(_powerupType);
    return it == Upgrades::upgrades.end() ? -1 : it->second.getPrice(0);
}

bool MissionCell::skipEnabled() const {
    return _skipWithKeysButton && _skipWithKeysButton->collider;
}

// Acts on the button paid with keys and leaves the video button alone. The collider is the switch,
// so the button stays visible while disabled.
void MissionCell::SetSkipEnabled(bool on) {
    if (_skipWithKeysButton) _skipWithKeysButton->collider = on;
}

// Replaces the stored mission first, since the overload below and the animations read it from the
// payload.
void MissionCell::Refresh(const MissionInfo& info) {
    _payload.missionInfo = info;
    Refresh();
}

// Paints the stored mission in its resting state. It also restores the scales and alphas that the
// animations change, so a cell can be refreshed after an animation has run.
void MissionCell::Refresh() {
    const MissionInfo& info = _payload.missionInfo;
    const bool c = info.complete;
    // Depends on the whole parent chain: inside a hidden parent the panel counts as absent.
    const bool bottomPanel = _backgroundSprite && _backgroundSprite->node().isActiveInTree();
    if (_backgroundSprite)
        UI::ColorData::Apply(_backgroundSprite->color, c ? &UI::ColorData::lime : &UI::ColorData::pigeon);
    // Without a bottom panel the completed display takes the place of the progress number. With
    // one, the number stays and the display is off.
    if (_progressComplete) _progressComplete->activate(c && !bottomPanel);
    if (_missionProgress) _missionProgress->node().activate(!c || bottomPanel);
    if (_completedLabel) _completedLabel->node().activate(c);
    if (_checkmarkSprite) _checkmarkSprite->node().activate(c);
    for (ui::Sprite* g : _completedGlows)
        if (g) {
            g->node().activate(c);
            g->setAlpha(1);
        }
    if (_inProgressDisplay) _inProgressDisplay->activate(!c);
    SetSkipEnabled(!c);
    // The description with its numbers highlighted.
    const int goal = info.mission.goal;
    // A goal of 1 takes the singular description.
    std::string id(goal < 2 ? info.template_.descriptionSingle : info.template_.description);
    // A mission text the table does not carry reads as the general mission text.
    if (id.empty() || !Strings::Exists(id)) id = "PAUSE_MISSION_FALLBACK";
    const std::string colour = Hex(UI::ColorData::Get(&UI::ColorData::sun).value_or(eng::Color::white()));
    // Label markup around a number: for 5 and the colour FF8000 it gives [c][FF8000]5[-][/c].
    auto mark = [&](int n) { return "[c][" + colour + "]" + std::to_string(n) + "[-][/c]"; };
    std::string text;
    // The two numbers are the goal and what is left of it: a goal of 10 with progress 4 gives 10
    // and 6. If the formatting fails, the label keeps its earlier text.
    if (_missionText && Strings::Format(Strings::Get(id), {mark(goal), mark(goal - info.progress)}, text))
        _missionText->text = text;
    if (_skipCost) _skipCost->text = std::to_string(skipPrice());
    if (_missionSkipText) _missionSkipText->text = Strings::Get("MISSION_PAGE_SKIP_TEXT");
    // The next bar animation starts from this number.
    _currentProgress = info.progress;
    if (_missionProgress) {
        _missionProgress->text = std::to_string(info.progress);
        _missionProgress->node().xform().setLocalScale({1, 1, 1});
    }
    // A goal of zero or less gives an empty bar and avoids the division; 3 of 12 gives 0.25.
    if (_progressSlider) _progressSlider->setValue(goal > 0 ? static_cast<float>(info.progress) / goal : 0);
    if (_checkmarkSprite) _checkmarkSprite->node().xform().setLocalScale({1, 1, 1});
    if (_completedLabel) _completedLabel->node().xform().setLocalScale({1, 1, 1});
    if (_progressFlashSprite) {
        _progressFlashSprite->setAlpha(1);
        _progressFlashSprite->node().activate(false);
    }
    // After a skip from this cell, the choice between the two buttons stays as it was until Init
    // or a failed purchase clears the flag.
    if (_hasSkippedMission) return;
    // The two skip buttons exclude each other, and a completed mission is not offered the video.
    const bool video = !c && MissionsManager::Instance().CanThisMissionSkipWithVideo(_payload.missionIndex);
    if (_skipWithKeysButton) _skipWithKeysButton->node().activate(!video);
    if (_skipWithVideoButton) _skipWithVideoButton->node().activate(video);
}

// The button is disabled and the skip flagged before the purchase starts, so that progress
// reported during it does not start a second animation through OnMissionProgress. The callbacks
// write to the local answered, so they have to run before this method returns. Each also checks
// its Ref in case the cell has gone by then.
void MissionCell::OnBuyClicked() {
    SetSkipEnabled(false);
    _hasSkippedMission = true;
    bool answered = false;
    eng::Ref<MissionCell> self(this);
    // The price and the skip it buys reach the file in one write.
    const PlayerInfo::SaveBatch oneWrite;
    PurchaseHandler::Instance().PurchaseUpgrade(
        _powerupType,
        [self, &answered] {
            answered = true;
            if (self) self->OnPurchaseSuccessful();
        },
        [self, &answered] {
            answered = true;
            if (self) self->OnPurchaseFailure();
        });
    // In family mode a shortfall answers neither way: the offer would stay pressed and disabled until
    // the next refresh, so the cell takes it as the failure it is.
    if (!answered && self) OnPurchaseFailure();
    Breadcrumb::Consume(Breadcrumb::BreadcrumbEvent::MissionSet);
}

// The log reads the current mission set, so it is written before SkipMission has a chance to
// change it. The false marks a skip that was paid for; the video path passes true.
void MissionCell::OnPurchaseSuccessful() {
    LogSkip();
    MissionsManager::Instance().SkipMission(_payload.missionIndex, false);
    AnimateSkip();
}

// Takes back both steps of OnBuyClicked, so the offer can be pressed again and progress events
// count once more.
void MissionCell::OnPurchaseFailure() {
    _hasSkippedMission = false;
    SetSkipEnabled(true);
}

void MissionCell::OnSkipWithVideoClicked() {
    Breadcrumb::Consume(Breadcrumb::BreadcrumbEvent::MissionSet);
    // Subscribed before the video is shown, so that a finish reported during ShowVideo is heard
    // too. The skip itself waits for that event.
    _video = CorvalaSDKController::VideoFinishEvent.subscribeScoped(
        [this](const std::string& id) { VideoSuccess(id); });
    Corvala::ShowVideo(MissionsManager::kSkipMissionVideoPlacement);
}

void MissionCell::VideoSuccess(const std::string& id) {
    // The listener serves one finish event, whatever its placement; the check below then lets just
    // the skip placement through.
    _video = {};
    if (id != MissionsManager::kSkipMissionVideoPlacement) return;
    // Set before SkipMission, as on the paid path, so that progress it reports does not start an
    // animation of its own.
    _hasSkippedMission = true;
    LogSkip();
    MissionsManager::Instance().SkipMission(_payload.missionIndex, true);
    AnimateSkip();
}

// Writes two events under one key made of set and index: mission 1 of set 4 is logged as 4-1.
void MissionCell::LogSkip() const {
    const std::string setAndIndex = std::to_string(MissionsManager::Instance().currentMissionSet()) + "-" +
                                    std::to_string(_payload.missionIndex);
    Flurry::LogEventWithAParameter("Boost Mission Skip purchased", "Mission Set and Index", setAndIndex);
    const bool fromPause = _payload.source == PayloadSource::PauseMenu;
    // The height above which a cell counts as skippable differs by source, so the pause menu and
    // the challenges screen each have their own limit.
    const bool canSkipFromPause = fromPause ? _payload.cellHeight > MIN_BG_HEIGHT
                                            : _payload.cellHeight > MIN_BG_HEIGHT_FOR_CHALLENGES_SCREEN;
    Flurry::LogEventWithSeveralParameters(
        "Boost Mission Skip info", {{"Mission Set and Index", setAndIndex},
                                    {"Mission Skipped From", fromPause ? "PauseMenu" : "ChallengesScreen"},
                                    {"Can skip from pause", canSkipFromPause ? "True" : "False"}});
}

void MissionCell::AnimateSkip() {
    // In a hidden cell no routine starts, so the payload's completion callback is not called
    // either.
    if (node().isActiveInTree()) startRoutine(CompleteAnimationInternal(CompletedInCurrentSet()));
}

// Passes over events for other missions, for a hidden cell and for one that was just skipped. The
// factor is the completed share of the goal: 0.25 of 10 is 2.5, which rounds to 2. Skipping is
// disabled while the bar moves.
void MissionCell::OnMissionProgress(int missionIndex, float completionFactor) {
    if (!node().isActiveInTree() || missionIndex != _payload.missionIndex || _hasSkippedMission) return;
    SetSkipEnabled(false);
    startRoutine(BackgroundProgress(
        RoundEven(static_cast<float>(_payload.missionInfo.mission.goal) * completionFactor)));
}

// Below the goal, the wait of one second covers the bar's two halves of 0.5 seconds, and then the
// skip is offered again. At the goal the button stays disabled and the completion animation takes
// over.
eng::Routine MissionCell::BackgroundProgress(int finalProgress) {
    if (finalProgress < _payload.missionInfo.mission.goal) {
        startRoutine(AnimateProgressBarCoroutine(finalProgress));
        co_yield eng::RealSeconds{1};
        SetSkipEnabled(true);
        co_return;
    }
    startRoutine(CompleteAnimationInternal(CompletedInCurrentSet()));
}

// The bar gets its full second before the panel starts. The panel takes about a second as well, so
// the callback, 0.8 seconds into it, arrives while the check mark is still growing.
eng::Routine MissionCell::CompleteAnimationInternal(int count) {
    startRoutine(AnimateProgressBarCoroutine(_payload.missionInfo.mission.goal));
    co_yield eng::RealSeconds{1};
    startRoutine(AnimateBottomPanelCoroutine());
    co_yield eng::RealSeconds{0.8f};
    Tovrik::Common::Extensions::MiscExtensions::SafeInvoke(_payload.onMissionCellAnimationComplete, count);
}

// Moves the number and the bar in half a second, then flashes and bounces the number for another
// half.
eng::Routine MissionCell::AnimateProgressBarCoroutine(int finalProgress) {
    // At least 1, since the bar value is divided by it.
    const int goal = std::max(1, _payload.missionInfo.mission.goal);
    const float start = static_cast<float>(_currentProgress);
    for (float t = 0; t < 0.5f;) {
        t += eng::Time::unscaledDelta();
        // Measured from the fixed start, because _currentProgress changes during the loop. From 2
        // to 6, halfway gives 4. The clamp makes the last step land on finalProgress even when a
        // frame overshoots the half second.
        const float value = start + (finalProgress - start) * std::clamp(t / 0.5f, 0.0f, 1.0f);
        _currentProgress = RoundEven(value);
        if (_missionProgress) _missionProgress->text = std::to_string(_currentProgress);
        // The bar takes the unrounded value and so moves smoothly between the whole numbers of the
        // text.
        if (_progressSlider) _progressSlider->setValue(value / goal);
        co_yield eng::NextFrame{};
    }
    if (_progressFlashSprite) _progressFlashSprite->node().activate(true);
    for (float t = 0; t < 0.5f;) {
        t += eng::Time::unscaledDelta();
        const float p = std::min(1.0f, t / 0.5f);
        if (_progressFlashSprite) _progressFlashSprite->setAlpha(1 - p);
        float e = Easings::ElasticEaseOut(p);
        // Past this point the swing around full size is cut to a fifth: a scale of 1.1 becomes
        // 1.02.
        if (p > 0.36363637f) e = (e - 1) / 5 + 1;
        if (_missionProgress) _missionProgress->node().xform().setLocalScale(eng::Vec3::one() * e);
        co_yield eng::NextFrame{};
    }
}

// Runs in two halves of 0.5 seconds: first the completed label grows while the glows fade in, then
// the check mark grows. The check mark is hidden at the start so that it does not show during the
// first half.
eng::Routine MissionCell::AnimateBottomPanelCoroutine() {
    if (_inProgressDisplay) _inProgressDisplay->activate(false);
    if (_checkmarkSprite) _checkmarkSprite->node().activate(false);
    if (_completedLabel) _completedLabel->node().activate(true);
    if (_backgroundSprite) UI::ColorData::Apply(_backgroundSprite->color, &UI::ColorData::lime);
    for (ui::Sprite* g : _completedGlows)
        if (g) {
            g->node().activate(true);
            // Starts from transparent, since Refresh leaves the glows at full alpha.
            g->setAlpha(0);
        }
    for (float t = 0; t < 0.5f;) {
        t += eng::Time::unscaledDelta();
        const float p = std::min(1.0f, t / 0.5f);
        if (_completedLabel)
            _completedLabel->node().xform().setLocalScale(eng::Vec3::one() * Easings::ElasticEaseOut(p));
        for (ui::Sprite* g : _completedGlows)
            if (g) g->setAlpha(Easings::CubicEaseIn(p));
        co_yield eng::NextFrame{};
    }
    // Sets the exact end values, so the result does not hang on the easing's last step.
    if (_completedLabel) _completedLabel->node().xform().setLocalScale({1, 1, 1});
    // The loop below sets the scale before its first yield, so the mark does not appear at its old
    // size for a frame.
    if (_checkmarkSprite) _checkmarkSprite->node().activate(true);
    for (ui::Sprite* g : _completedGlows)
        if (g) g->setAlpha(1);
    for (float t = 0; t < 0.5f;) {
        t += eng::Time::unscaledDelta();
        const float p = std::min(1.0f, t / 0.5f);
        if (_checkmarkSprite)
            _checkmarkSprite->node().xform().setLocalScale(eng::Vec3::one() * Easings::ElasticEaseOut(p));
        co_yield eng::NextFrame{};
    }
    if (_checkmarkSprite) _checkmarkSprite->node().xform().setLocalScale({1, 1, 1});
}

// Each widget pointer is remapped for a cloned cell. _animatedTVIconPrefab is a path and needs no
// mapping.
void MissionCell::remapReferences(const eng::CloneMap& map) {
    _headerSprite = map.map(_headerSprite);
    _missionText = map.map(_missionText);
    _missionSkipText = map.map(_missionSkipText);
    _skipCost = map.map(_skipCost);
    _missionProgress = map.map(_missionProgress);
    _progressSlider = map.map(_progressSlider);
    _progressComplete = map.map(_progressComplete);
    _progressFlashSprite = map.map(_progressFlashSprite);
    _completedLabel = map.map(_completedLabel);
    _checkmarkSprite = map.map(_checkmarkSprite);
    for (auto*& g : _completedGlows) g = map.map(g);
    _skipWithKeysButton = map.map(_skipWithKeysButton);
    _skipWithVideoButton = map.map(_skipWithVideoButton);
    _backgroundSprite = map.map(_backgroundSprite);
    _inProgressDisplay = map.map(_inProgressDisplay);
    _completedDisplay = map.map(_completedDisplay);
    _animatedTVIconContainer = map.map(_animatedTVIconContainer);
}

#define MC_FIELD(f) ENG_FIELD(MissionCell, f)
// Registers MissionSetProgress along with the cell, since both are implemented here.
void MissionCell::registerType() {
    eng::TypeRegistry::add<MissionCell>(
        "MissionCell",
        {MC_FIELD(_headerSprite), MC_FIELD(_missionText), MC_FIELD(_missionSkipText), MC_FIELD(_skipCost),
         MC_FIELD(_missionProgress), MC_FIELD(_progressSlider), MC_FIELD(_progressComplete),
         MC_FIELD(_progressFlashSprite), MC_FIELD(_completedLabel), MC_FIELD(_checkmarkSprite),
         MC_FIELD(_completedGlows), MC_FIELD(_skipWithKeysButton), MC_FIELD(_skipWithVideoButton),
         MC_FIELD(_backgroundSprite), MC_FIELD(_inProgressDisplay), MC_FIELD(_completedDisplay),
         MC_FIELD(_animatedTVIconPrefab), MC_FIELD(_animatedTVIconContainer)});
    eng::TypeRegistry::add<MissionSetProgress>(
        "MissionSetProgress",
        {ENG_FIELD(MissionSetProgress, _fillSprites), ENG_FIELD(MissionSetProgress, _bounceEffectDuration),
         ENG_FIELD(MissionSetProgress, _progressCellScaleEffect),
         ENG_FIELD(MissionSetProgress, _mysteryBoxIcon), ENG_FIELD(MissionSetProgress, _starIcon)});
}
#undef MC_FIELD

// ---- the set progress row ------------------------------------------------------------------------------

int MissionSetProgress::filledDots() const {
    // The sprite names are the row's only count: a dot is filled when it carries ACTIVE_DOT. Empty
    // slots are not counted.
    int n = 0;
    for (const ui::Sprite* s : _fillSprites) n += s && s->spriteName == ACTIVE_DOT ? 1 : 0;
    return n;
}

bool MissionSetProgress::showsMysteryBox() const {
    // Asks for the icon's own switch, so the answer does not change when a parent is hidden.
    return _mysteryBoxIcon && _mysteryBoxIcon->isActiveSelf();
}

// Grows from normal size to 1.3 at the midpoint and back to 1, so a bounce ends at the size it
// began with.
eng::Curve MissionSetProgress::DefaultScaleEffect() {
    eng::Curve curve;
    curve.addKey(0, 1);
    curve.addKey(0.5f, 1.3f);
    curve.addKey(1, 1);
    return curve;
}

// Sets the row without animation and removes the blink copies of bounces still running. A progress
// of 3 fills dots 0 to 2; zero or less fills none, and more than the row holds fills all.
void MissionSetProgress::SetMissionSetProgress(int progress) {
    for (auto& b : _cachedBlinks)
        if (b) world().destroy(*b);
    _cachedBlinks.clear();
    for (std::size_t i = 0; i < _fillSprites.size(); ++i) {
        if (!_fillSprites[i]) continue;
        _fillSprites[i]->spriteName = static_cast<int>(i) < progress ? ACTIVE_DOT : INACTIVE_DOT;
        _fillSprites[i]->node().xform().setLocalScale({1, 1, 1});
    }
}

// The number of filled dots is also the index of the next one, provided the row fills from the
// left: with 3 filled, dot 3 is lit. When the row is full or the slot is empty, it returns without
// calling the callback.
void MissionSetProgress::BounceNextProgressDot(std::function<void()> callback) {
    const int i = filledDots();
    if (i < 0 || i >= static_cast<int>(_fillSprites.size()) || !_fillSprites[static_cast<std::size_t>(i)])
        return;
    ui::Sprite* dot = _fillSprites[static_cast<std::size_t>(i)];
    // Filled before the bounce starts, so a second call during it already moves on to the
    // following dot.
    dot->spriteName = ACTIVE_DOT;
    startRoutine(Bounce(dot, _bounceEffectDuration, std::move(callback)));
}

// Starts a bounce on both reward icons, whichever is showing. The counter goes up even when
// neither icon exists.
void MissionSetProgress::BounceReward() {
    ++_rewardBounces;
    for (eng::Node* n : {_mysteryBoxIcon, _starIcon})
        if (n)
            if (auto* s = n->get<ui::Sprite>()) startRoutine(Bounce(s, _bounceEffectDuration, {}));
}

void MissionSetProgress::ChangeToMysteryBoxReward(bool animate) {
    if (_starIcon) _starIcon->activate(false);
    if (_mysteryBoxIcon) _mysteryBoxIcon->activate(true);
    if (animate && _mysteryBoxIcon)
        if (auto* s = _mysteryBoxIcon->get<ui::Sprite>()) startRoutine(Bounce(s, _bounceEffectDuration, {}));
}

// Scales the sprite along the curve while a white copy over it blinks once, then cleans up and
// calls done. The Refs let the routine go on when the sprite or the copy is destroyed between
// frames. A sprite already gone at the start ends it without calling done.
eng::Routine MissionSetProgress::Bounce(eng::Ref<ui::Sprite> sprite, float duration,
                                        std::function<void()> done) {
    if (!sprite) co_return;
    eng::Node& copy = world().clone(sprite->node(), &sprite->node(), false);
    // The copy is a child of the sprite, so a neutral transform lays it exactly over the original
    // and lets it follow the scaling.
    copy.xform().setLocalPosition({0, 0, 0});
    copy.xform().setLocalRotation(eng::Quat::identity());
    copy.xform().setLocalScale({1, 1, 1});
    eng::Ref<eng::Node> blink(&copy);
    if (auto* s = copy.get<ui::Sprite>()) {
        // One depth above the sprite, and transparent until its moment comes.
        s->depth = sprite->depth + 1;
        s->color = eng::Color(1, 1, 1, 0);
    }
    // Listed so that SetMissionSetProgress can remove it early.
    _cachedBlinks.push_back(blink);
    for (float t = 0; t <= duration;) {
        t += eng::Time::unscaledDelta();
        // A duration of zero goes straight to the end of the curve and avoids the division.
        const float p = duration > 0 ? t / duration : 1;
        const float scale = _progressCellScaleEffect.evaluate(std::clamp(p, 0.0f, 1.0f));
        if (sprite) sprite->node().xform().setLocalScale(eng::Vec3::one() * scale);
        // A blink copy removed meanwhile (the row was reset) is skipped.
        if (blink)
            if (auto* s = blink->get<ui::Sprite>())
                s->setAlpha(t > duration / 10 && t < duration / 5 ? Easings::BackEaseOut(t / (duration / 10))
                                                                  : 0);
        co_yield eng::NextFrame{};
    }
    // Taken off the list before it is destroyed, because the entry is found by its pointer.
    std::erase_if(_cachedBlinks, [&](const eng::Ref<eng::Node>& r) { return r.get() == blink.get(); });
    if (blink) world().destroy(*blink);
    if (sprite) sprite->node().xform().setLocalScale({1, 1, 1});
    // Called last, when the sprite is back at normal size, so the callback may start the next
    // animation on it.
    if (done) done();
}

// The blink copies are not remapped, as they are made while a bounce runs.
void MissionSetProgress::remapReferences(const eng::CloneMap& map) {
    for (auto*& s : _fillSprites) s = map.map(s);
    _mysteryBoxIcon = map.map(_mysteryBoxIcon);
    _starIcon = map.map(_starIcon);
}
