/*
 * Turns one banner object into four: a finished mission set, a mystery box, a coin reward and an
 * egg hunt. The object keeps its state between showings, so each setup also switches off the parts
 * the others use. Only the set banner is animated: SetupSlideInMissionSet shows the old multiplier
 * and starts StartTween, which sets off the pulse, chained from ScaleComplete1 to ScaleComplete4,
 * and DisplayRealMultiplier, which writes the new number. _displayedMultiplier carries the last
 * shown number from one set banner to the next.
 */
#include "ui/framework/slidein/UISlideInMissionSetHelper.h"

#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Tween.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoMissions.h"
#include "meta/profile/PlayerInfoPowerups.h"
#include "meta/progression/MissionsManager.h"
#include "ui/celebration/MissionSetNumberLightHelper.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"
#include "ui/framework/widgets/TextWidgets.h"

namespace {
void enable(ui::Widget* w, bool on) {
    if (w) w->setEnabled(on);
}
void place(eng::Node* n, eng::Vec3 p) {
    if (n) n->xform().setLocalPosition(p);
}
void activate(eng::Node* n, bool on) {
    if (n) n->activate(on);
}
// Ignores the time scale so that the pulse, like the slide, still plays in a paused game. The
// tween is returned so that a caller can chain the next step to its end.
ui::TweenScale& scaleTo(eng::Node& n, float to, float duration, float delay, ui::TweenMethod method) {
    ui::TweenScale& t = ui::tween::scale(n, {to, to, to}, duration);
    t.delay = delay;
    t.method = method;
    t.ignoreTimeScale = true;
    t.resetToBeginning();
    t.playForward();
    return t;
}
}  // namespace

// The value is one above the count of story sets, so 29 sets give 30, the last multiplier the
// banners count up to. SetupSlideInMissionSet reads it first, so awake has to run before that.
void UISlideInMissionSetHelper::awake() {
    _missionsInStoryLineSet = MissionsManager::missionSetStoryCount() + 1;
    if (!coinLabelSizer) coinLabelSizer = node().get<CoinLabelSizer>();
}

void UISlideInMissionSetHelper::EnableCoinLabel(bool on) {
    if (coinLabelSizer)
        coinLabelSizer->EnableCoinLabel(on);
    else
        activate(coinLabel, on);
}

// Returns the number this banner ends on, and also updates the queue count and the flag. Below S
// it subtracts the set requests still waiting: multiplier 5 with one waiting gives 4, so this
// banner goes from x3 to x4 and the next from x4 to x5.
int UISlideInMissionSetHelper::CalculateTheDisplayedMultiplierNumber(int multiplier) {
    const int S = _missionsInStoryLineSet;
    if (S > multiplier) {
        _queuedMissionSetSlideIns = UIScreenController::NumberOfMissionSetSlideIns();
        _multiplierIsIncrementing = true;
    } else {
        // From S on, the steps left come from the last shown number: with S and multiplier at 30
        // and x28 shown, 30 - 1 - 28 = 1, so the result is 29. A shown number of 0 means none yet,
        // and nothing is subtracted.
        _queuedMissionSetSlideIns = _displayedMultiplier != 0 ? S - 1 - _displayedMultiplier : 0;
    }
    return multiplier - _queuedMissionSetSlideIns;
}

void UISlideInMissionSetHelper::SetupSlideInMissionSet(int multiplier) {
    const int S = _missionsInStoryLineSet;
    ActivateObject();
    // Reaching S ends the count. Clearing the flag before the test below lets the next banner turn
    // to the box.
    if (_displayedMultiplier == S) _multiplierIsIncrementing = false;
    SlideIn();
    // The flag keeps the multiplier form for banners that waited while the completed sum already
    // passed S.
    if (PlayerInfo::Instance().Missions().missionCompletedSum() <= S || _multiplierIsIncrementing) {
        enable(lineReward, true);
        enable(lineRewardShadow, true);
        const int n = CalculateTheDisplayedMultiplierNumber(multiplier);
        // Stores the old number because DisplayRealMultiplier repeats the calculation and may read
        // it: with S and multiplier at 30, a stored 28 gives 29 again, but a stored 29 would give
        // 30.
        _displayedMultiplier = n - 1;
        SetText(lineReward, "x" + std::to_string(n - 1));
        SetText(lineRewardShadow, "x" + std::to_string(n - 1));
        enable(superMysteryBox, false);
        enable(missionMultiplier, true);
        // The pulse ends about 2.5 s after the setup (1 s wait, then 0.1 + 0.3 + 0.6 + 0.4 + 0.1),
        // which the usual 3 s would barely hold.
        setSlideOutTimer(4.0f);
        if (missionMultiplier) missionMultiplier->node().xform().setLocalScale(eng::Vec3::zero());
        // Without this, a setup repeated while StartTween still waits would run two of them.
        stopRoutines("StartTween");
        startRoutine(StartTween(), "StartTween");
    } else {
        enable(superMysteryBox, true);
        if (superMysteryBox) place(&superMysteryBox->node(), {-61, -31, 0});
        enable(lineReward, false);
        enable(lineRewardShadow, false);
        enable(missionMultiplier, false);
    }
    SetText(line1, Strings::Get("UI_SCREEN_UISLIDEINMISSIONSETHELPER1"));
    if (line1) {
        place(&line1->node(), {-16, -31, -1});
        line1->node().activate(false);
    }
    activate(missionSet, true);
    EnableCoinLabel(false);
    place(glow, {-64, -30, 0});
    if (background) background->width = 200;
    place(backgroundDark, {-100, 0, 0});
    enable(eggHuntIcon, false);
    enable(mysteryBox, false);
}

eng::Routine UISlideInMissionSetHelper::StartTween() {
    co_yield eng::RealSeconds{1.0f};
    _pulseStep.reset();
    if (missionMultiplier) {
        ThenOnFinished(scaleTo(missionMultiplier->node(), 1.0f, 0.1f, 0.0f, ui::TweenMethod::Linear),
                       &UISlideInMissionSetHelper::ScaleComplete1);
    }
    // The number changes 0.4 s from here, just as the label's 0.1 s and the panel's 0.3 s tweens
    // bring the panel to double size.
    startRoutine(DisplayRealMultiplier(), "DisplayRealMultiplier");
    co_yield eng::RealSeconds{0.1f};
    if (lineReward)
        if (auto* light = lineReward->node().get<MissionSetNumberLightHelper>()) light->Play();
    if (!effectPrefab.empty())
        if (auto tpl = eng::Resources::loadTemplate(effectPrefab)) {
            // Kept in a member so that ScaleComplete4 can destroy it as the pulse ends.
            m_missionEffect = &world().clone(*tpl, &node());
            m_missionEffect->xform().setLocalPosition({-48, -78, 0});
        }
}

eng::Routine UISlideInMissionSetHelper::DisplayRealMultiplier() {
    co_yield eng::RealSeconds{0.4f};
    _displayedMultiplier =
        CalculateTheDisplayedMultiplierNumber(PlayerInfo::Instance().Powerups().rawMultiplier());
    SetText(lineReward, "x" + std::to_string(_displayedMultiplier));
    SetText(lineRewardShadow, "x" + std::to_string(_displayedMultiplier));
}

// One connection serves the whole chain: storing a new one drops the last, so at most one step
// waits at a time.
void UISlideInMissionSetHelper::ThenOnFinished(ui::TweenScale& tween,
                                               void (UISlideInMissionSetHelper::*next)()) {
    // Replaced from inside the handler that runs: the event keeps the running handler to its end.
    _pulseStep = tween.finished.subscribeScoped([this, next](ui::Tweener&) { (this->*next)(); });
}

// The reset comes before the null check, so a missing panel ends the chain with no step still
// subscribed.
void UISlideInMissionSetHelper::ScaleComplete1() {
    _pulseStep.reset();
    if (!multiplierPanel) return;
    ThenOnFinished(scaleTo(*multiplierPanel, 2.0f, 0.3f, 0.0f, ui::TweenMethod::EaseIn),
                   &UISlideInMissionSetHelper::ScaleComplete2);
}

void UISlideInMissionSetHelper::ScaleComplete2() {
    _pulseStep.reset();
    if (!multiplierPanel) return;
    ThenOnFinished(scaleTo(*multiplierPanel, 2.05f, 0.6f, 0.0f, ui::TweenMethod::EaseIn),
                   &UISlideInMissionSetHelper::ScaleComplete3);
}

// The label shrinks away beside the panel with the same delay and duration, so waiting for the
// panel alone covers both.
void UISlideInMissionSetHelper::ScaleComplete3() {
    _pulseStep.reset();
    if (!multiplierPanel) return;
    ui::TweenScale& panel = scaleTo(*multiplierPanel, 0.95f, 0.3f, 0.1f, ui::TweenMethod::EaseIn);
    if (missionMultiplier) scaleTo(missionMultiplier->node(), 0.0f, 0.3f, 0.1f, ui::TweenMethod::EaseIn);
    ThenOnFinished(panel, &UISlideInMissionSetHelper::ScaleComplete4);
}

// The panel dipped to 0.95, so this last tween settles it at 1. Nothing subscribes to it, which
// ends the chain.
void UISlideInMissionSetHelper::ScaleComplete4() {
    _pulseStep.reset();
    if (m_missionEffect) {
        world().destroy(*m_missionEffect);
        m_missionEffect = nullptr;
    }
    if (multiplierPanel) scaleTo(*multiplierPanel, 1.0f, 0.1f, 0.0f, ui::TweenMethod::Linear);
}

// Any type other than 1 shows the plain box.
void UISlideInMissionSetHelper::SetupMysteryBox(int mysteryBoxType) {
    ActivateObject();
    activate(missionSet, false);
    enable(missionMultiplier, false);
    enable(lineReward, false);
    enable(lineRewardShadow, false);
    enable(eggHuntIcon, false);
    EnableCoinLabel(false);
    const bool super = mysteryBoxType == 1;
    enable(superMysteryBox, super);
    enable(mysteryBox, !super);
    ui::Sprite* shown = super ? superMysteryBox : mysteryBox;
    if (shown) place(&shown->node(), {-71, -31, 0});
    if (line1) {
        // The set banner leaves line1 inactive, so the other three setups switch it on again.
        line1->node().activate(true);
        line1->text = Strings::Get("UI_SCREEN_UISLIDEINMISSIONSETHELPER3");
        place(&line1->node(), {-31, -30, -1});
    }
    place(glow, {-74, -30, 0});
    if (background) background->width = 220;
    // This is minus half the background's width of 220; the set and coin setups keep the same
    // ratio (200 and -100, 240 and -120).
    place(backgroundDark, {-110, 0, 0});
    SlideIn();
}

void UISlideInMissionSetHelper::SetupCoin() {
    ActivateObject();
    activate(missionSet, false);
    // The list type is spelled out because the elements mix labels and sprites, from which no
    // common type would be deduced.
    for (ui::Widget* w : std::initializer_list<ui::Widget*>{missionMultiplier, superMysteryBox, mysteryBox,
                                                            lineReward, lineRewardShadow, eggHuntIcon})
        enable(w, false);
    EnableCoinLabel(true);
    // The amount comes from a static of the screen controller, so it has to be set before this
    // setup runs.
    if (coinLabelSizer)
        coinLabelSizer->NewCoinAmount(UIScreenController::coinRewardLabel);
    else if (coinLabel)
        if (auto* l = coinLabel->get<ui::Label>())
            l->text = std::to_string(UIScreenController::coinRewardLabel);
    if (line1) {
        line1->node().activate(true);
        line1->text = Strings::Get("UI_SCREEN_UISLIDEINMISSIONSETHELPER2");
        place(&line1->node(), {-32, -30, -1});
    }
    place(glow, {-84, -30, 0});
    if (background) background->width = 240;
    place(backgroundDark, {-120, 0, 0});
    SlideIn();
}

// A part added to the banner needs a line here and in the other setups, or it stays as the last
// showing left it.
void UISlideInMissionSetHelper::SetupEggHunt() {
    ActivateObject();
    activate(missionSet, false);
    for (ui::Widget* w : std::initializer_list<ui::Widget*>{missionMultiplier, lineReward, lineRewardShadow,
                                                            superMysteryBox, mysteryBox})
        enable(w, false);
    EnableCoinLabel(false);
    enable(eggHuntIcon, true);
    if (eggHuntIcon) place(&eggHuntIcon->node(), {-71, -31, 0});
    if (line1) {
        line1->node().activate(true);
        line1->text = Strings::Get("UI_SCREEN_UISLIDEINMISSIONSETHELPER4");
        place(&line1->node(), {-15, -30, -1});
    }
    place(glow, {-74, -30, 0});
    if (background) background->width = 190;
    place(backgroundDark, {-110, 0, 0});
    SlideIn();
}

// A new pointer field needs a line here too, or a clone would keep the pointer of its source.
void UISlideInMissionSetHelper::remapReferences(const eng::CloneMap& map) {
    line1 = map.map(line1), lineReward = map.map(lineReward), lineRewardShadow = map.map(lineRewardShadow);
    superMysteryBox = map.map(superMysteryBox), mysteryBox = map.map(mysteryBox),
    eggHuntIcon = map.map(eggHuntIcon);
    glow = map.map(glow), background = map.map(background), backgroundDark = map.map(backgroundDark);
    missionSet = map.map(missionSet), missionMultiplier = map.map(missionMultiplier);
    multiplierPanel = map.map(multiplierPanel), coinLabel = map.map(coinLabel);
    coinLabelSizer = map.map(coinLabelSizer);
}

// coinLabelSizer is not registered, since awake looks it up on the banner's own object.
void UISlideInMissionSetHelper::registerType() {
    using H = UISlideInMissionSetHelper;
    eng::TypeRegistry::add<H>(
        "UISlideInMissionSetHelper",
        {UISLIDEIN_FIELDS(H), ENG_FIELD(H, line1), ENG_FIELD(H, lineReward), ENG_FIELD(H, lineRewardShadow),
         ENG_FIELD(H, superMysteryBox), ENG_FIELD(H, mysteryBox), ENG_FIELD(H, eggHuntIcon),
         ENG_FIELD(H, glow), ENG_FIELD(H, background), ENG_FIELD(H, backgroundDark), ENG_FIELD(H, missionSet),
         ENG_FIELD(H, missionMultiplier), ENG_FIELD(H, multiplierPanel), ENG_FIELD(H, effectPrefab),
         ENG_FIELD(H, coinLabel)});
}
