/*
 * Puts an animated hint icon on a front-screen button and decides what a press on that button
 * does. Enabling the component, a completed mission or a forced hint leads to EnableLogic, which
 * asks the profile whether this button type has something to point at and then starts the icon.
 * Each frame advances a cycle of growth, blink and rest until a press hides the hint. The press
 * then branches on whether the hint was showing, and records introductions in the profile's prompt
 * flags. Prefs remember which hints have already grown, and TutorialIconAnimation runs a similar
 * cycle for icons outside these buttons.
 */
#include "ui/front/GuidelineButton.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "data/settings/OnlineSettings.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/Prefs.h"
#include "events/collection/CollectManager.h"
#include "events/festival/TGEventsManagerController.h"
#include "framework/analytics/CDebugLog.h"
#include "framework/analytics/EventLog.h"
#include "framework/random/KRandom.h"
#include "framework/text/StringUtility.h"
#include "meta/catalogue/Characters.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoCollect.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "meta/profile/PlayerInfoDailyRecords.h"
#include "meta/profile/PlayerInfoMissions.h"
#include "meta/profile/PlayerInfoPowerups.h"
#include "meta/profile/PlayerInfoPrompts.h"
#include "meta/profile/PlayerInfoPvp.h"
#include "meta/profile/PlayerInfoSocial.h"
#include "meta/progression/PowerupType.h"
#include "online/leaderboards/Tournament.h"
#include "ui/celebration/AwardsPopup.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreen.h"
#include "ui/framework/UIScreenController.h"
#include "ui/front/NewerGuideLogHelper.h"
#include "ui/ingame/SellConsumable.h"
#include "ui/wardrobe/CharacterScreen.h"

namespace {
using T = GuidelineButton::GuidelineButtonType;
using S = GuidelineButton::AnimationState;

// The hint's growth: the screen controller's curve, its default where no controller stands.
const eng::Curve& guidelineAnimation() {
    if (const UIScreenController* c = UIScreenController::Instance()) return c->guidelineAnimation;
    // Static because a reference is returned: the curve is built on the first call without a
    // controller and then kept.
    static const eng::Curve fallback = UIScreenController::DefaultGuidelineAnimation();
    return fallback;
}

// These names head the Prefs keys built by GrowthKey, so changing one makes that hint grow again
// for players who have already seen it. Types without a case share "_notSet".
const char* typeName(T t) {
    switch (t) {
        case T::hoverboard:
            return "hoverboard";
        case T::facebookOrCollect:
            return "facebookOrCollect";
        case T::mission1:
            return "mission1";
        case T::itemHunt:
            return "itemHunt";
        case T::playerMenuIntroduction:
            return "playerMenuIntroduction";
        case T::turnToHalvexInterface:
            return "turnToHalvexInterface";
        case T::shopMenuIntroduction:
            return "shopMenuIntroduction";
        case T::loginBox:
            return "loginBox";
        case T::bbs:
            return "bbs";
        default:
            return "_notSet";
    }
}

// Eases from a to b with no slope at either end; t outside 0 to 1 is held at the nearest end. From
// 0 to 2 at t 0.25 it gives 2 * (0.1875 - 0.03125) = 0.3125.
float smoothStep(float a, float b, float t) {
    const float u = std::clamp(t, 0.0f, 1.0f);
    return a + (b - a) * (3 * u * u - 2 * u * u * u);
}

// The blink's opacity at t: up from 0 to 1 and back to 0 within one second.
float blink(float t) {
    // The range of 2 makes each half of the second reach 1 at its middle: at 0.5 both branches
    // give 1, so there is no jump, and at 0.75 the value is back at 0.3125.
    return t < 0.5f ? smoothStep(0, 2, t) : smoothStep(2, 0, t);
}

void setOn(ui::Sprite* s, bool on) {
    if (s) s->node().activate(on);
}
// The thresholds 3, 8, 9, 10 and 30 below are compared with this sum of completed missions.
int level() {
    return PlayerInfo::Instance().Missions().missionCompletedSum();
}
void mainMenu(const char* detail) {
    EventLog::LogStr(EventLogType::MainMenu, "MainMenu", detail);
}
}  // namespace

// The growth lasts as long as the curve itself, so a different curve on the controller changes the
// duration too.
float GuidelineButton::ScaleDuration() {
    return guidelineAnimation().endTime();
}

const eng::Curve& GuidelineButton::GuideCurve() {
    return guidelineAnimation();
}

float GuidelineButton::BlinkAlpha(float t) {
    return blink(t);
}

// For mission1 this gives "mission1hasScaled". The key depends on the type alone, so two buttons
// of one type share the record.
std::string GuidelineButton::GrowthKey() const {
    return std::string(typeName(type())) + "hasScaled";
}

// The connection lasts from here to onDestroy, not just while the component is enabled, so a
// mission finished while the button is off still updates the prompt. The handler holds this and
// must not outlive the component.
void GuidelineButton::awake() {
    setOn(infoSprite, false);
    setOn(infoSpriteOverlay, false);
    missionCompleted_ = PlayerInfo::Instance().Missions().eventMissionCompleted.subscribeScoped(
        [this] { ActivateMissionTutorial(); });
}

void GuidelineButton::onDestroy() {
    missionCompleted_.reset();
}

// Runs on each button whatever its type. From the third completed mission on, until the popup
// counts as shown, it raises the mission prompt and weighs the hint again, so a button already on
// screen can react without being re-enabled.
void GuidelineButton::ActivateMissionTutorial() {
    PlayerInfoPrompts& pr = PlayerInfo::Instance().Prompts();
    if (level() < 3 || pr.hasShownMission1Popup()) return;
    pr.shouldShowMission1Popup(true);
    EnableLogic();
}

void GuidelineButton::onEnable() {
    EnableLogic();
}

// May run many times on one button. It leaves a running animation alone, and it does not clear
// _showIcon: that is done by HideHint and by wiggleNow(false).
void GuidelineButton::EnableLogic() {
    using Tovrik::Common::StringUtility;
    // The trimmed lower-case text becomes the tail of the Prefs key that a hinted itemHunt press
    // writes, so case and outer blanks make no new key.
    HAS_SHOWN_INFO_BUBLE_STRING =
        StringUtility::ToLowerAscii(StringUtility::Trim(Strings::Get("WEEKLY_HUNT_BUBBLE_KEY")));
    // The layout's scale is read once. A later enable may find the icon in mid-growth, and reading
    // it then would make every following growth start from a larger size.
    if (!_hasInited && infoSprite) {
        _startScale = infoSprite->node().xform().localScale();
        _maxScale = _startScale * SCALE_MAX_SIZE;
        infoSprite->setAlpha(1);
        if (infoSpriteOverlay) infoSpriteOverlay->setAlpha(0);
        _hasInited = true;
    }
    setOn(infoSprite, false);
    setOn(infoSpriteOverlay, false);
    if (ShouldInfoIconShow()) {
        EnableInfoIcon();
        if (_discount) _discount->activate(false);
    }
    // The hint takes the place of the button's ordinary badge.
    if (_breadcrumb) _breadcrumb->activate(!_showIcon);
    // Has to follow the block above, since it reads whether the hint sprite was just switched on:
    // a waiting reward is marked when the hint leaves room for it.
    if (goToprunAward)
        goToprunAward->activate(Tournament::Instance().HasReward() &&
                                !(infoSprite && infoSprite->node().isActiveSelf()));
}

// Answers from the profile by button type. Most cases just read, but the player menu's case can
// change state, so asking twice may give different answers.
bool GuidelineButton::ShouldInfoIconShow() {
    PlayerInfo& p = PlayerInfo::Instance();
    PlayerInfoPrompts& pr = p.Prompts();
    switch (type()) {
        // Running out of hoverboards brings the hint back even after its tutorial has been shown.
        case T::hoverboard:
            return (pr.shouldShowHoverboardPopup() && !pr.hasShownHoverboardPopup()) ||
                   p.Powerups().GetUpgradeAmount(PowerupType::hoverboard) <= 0;
        case T::facebookOrCollect: {
            const int l = level();
            if (pr.shouldShowFacebookPopup() && !pr.hasShownFacebookPopup() && pr.shouldShowHoverboardPopup())
                CDebugLog::instance().CDLog(
                    "Tried to show facebook guideline icon when hoverboard was active " + node().name());
            // The friend introduction is due at 8 or 9 completed missions, the top-run one from 10
            // on. A player who reaches 10 without seeing the first is pointed to the second.
            // OnClick repeats these ranges and must stay in step, or a hinted press would open
            // nothing.
            return (!p.Social().hasShownFriendCollectInfoIntroductionPopup() && (l == 8 || l == 9)) ||
                   (!p.Pvp().hasShownTopRunIntroductionPopup() && l >= 10);
        }
        // The mission hint gives way while any of the other three prompts is raised, so they do
        // not compete for attention.
        case T::mission1:
            return pr.shouldShowMission1Popup() && !pr.hasShownMission1Popup() &&
                   !pr.shouldShowHoverboardPopup() && !pr.shouldShowFacebookPopup() &&
                   !pr.shouldShowCollectPopup();
        case T::playerMenuIntroduction:
            return PlayerMenuHintDue();
        case T::shopMenuIntroduction:
            // FrontscreenMenuButton tests the same two conditions to choose between the
            // introduction and the shop, so the two must change together.
            return !p.Get<PlayerInfo::Key::HasShownTurboHeadstartIntroductionPopup>() && !pr.isFreshInstall();
        case T::_notSet:
            eng::Log::error("A guideline button wiggler is not set properly. " + node().name());
            return false;
        // Types without a case, such as bbs and loginBox, get no icon from EnableLogic.
        default:
            return false;
    }
}

// The reasons are tried in the order in which OnClick serves them: collecting, awards, then the
// mission character. The first two can hold again on later calls, while the character's answer
// uses itself up through the flag.
bool GuidelineButton::PlayerMenuHintDue() {
    PlayerInfo& p = PlayerInfo::Instance();
    if (level() >= 3 && CollectManager::CanShowCollect() && !p.Collect().hasShownCollectItemPopup())
        return true;
    if (AwardsPopup::ShouldShow()) return true;
    if (hasCheckedMissionLevelCharacterUnlock || !OnlineSettings::instance().IsFacebookCharacterOn())
        return false;
    // The character a player earns by mission sets: pointed at once, when it is due and not owned.
    const Characters::CharacterType c = Characters::missionLevelCharacterType;
    const auto entry = Characters::characterData.TryGet(c);
    // Leaving here does not set the flag, so a character that is not yet due is looked at again
    // the next time.
    if (!entry || entry->unlockType != Characters::UnlockType::missionlevel ||
        p.Collection().IsCollectionComplete(c) || level() < 30)
        return false;
    hasCheckedMissionLevelCharacterUnlock = true;
    CharacterScreen::needToCenterOnMonkeyKing = true;
    // A press on the hint pushes the me menu's last screen, so this line is what leads it to the
    // character.
    UIScreens::meMenu_lastScreen = "CharacterScreen";
    return true;
}

void GuidelineButton::EnableInfoIcon() {
    _showIcon = true;
    setOn(infoSprite, true);
    setOn(infoSpriteOverlay, true);
    // An animation already under way goes on; restarting it at each EnableLogic would make the
    // icon jump.
    if (animationState_ != S::NONE) return;
    const std::string key = GrowthKey();
    // The first show grows and later ones blink. facebookOrCollect, which serves two
    // introductions, grows twice: its key goes from missing to 1 to 2, so its shows run grow,
    // grow, blink.
    if (!eng::Prefs::hasKey(key)) {
        animationState_ = S::SCALING;
        eng::Prefs::setInt(key, 1);
    } else if (eng::Prefs::getInt(key) == 1 && type() == T::facebookOrCollect) {
        animationState_ = S::SCALING;
        eng::Prefs::setInt(key, 2);
    } else {
        animationState_ = S::BLINKING;
    }
    currentAnimationTime = 0;
}

void GuidelineButton::update() {
    Step(eng::Time::delta());
}

// The states are tested one after another, not as alternatives, so a change made in one block is
// seen by the blocks below in the same step. Time is added last, which lets a new animation draw
// its first frame at 0.
void GuidelineButton::Step(float dt) {
    if (animationState_ == S::SCALING) {
        if (currentAnimationTime < ScaleDuration()) {
            const float a = guidelineAnimation().evaluate(currentAnimationTime);
            // A curve value of 0 gives the layout's size, 1 gives SCALE_MAX_SIZE times that, and
            // 0.5 lies halfway between.
            const eng::Vec3 s = _startScale + (_maxScale - _startScale) * a;
            for (ui::Sprite* sp : {infoSprite, infoSpriteOverlay})
                if (sp) sp->node().xform().setLocalScale(s);
            if (infoSpriteOverlay) infoSpriteOverlay->setAlpha(a);
        } else {
            // The final values are set outright, because the last frame rarely falls exactly on
            // the curve's end.
            for (ui::Sprite* sp : {infoSprite, infoSpriteOverlay})
                if (sp) sp->node().xform().setLocalScale(_startScale);
            if (infoSpriteOverlay) infoSpriteOverlay->setAlpha(0);
            animationState_ = S::WAITING;
            currentAnimationTime = 0;
        }
    }
    if (animationState_ == S::BLINKING) {
        if (currentAnimationTime < BLINK_DURATION) {
            if (infoSpriteOverlay) infoSpriteOverlay->setAlpha(blink(currentAnimationTime));
        } else {
            if (infoSpriteOverlay) infoSpriteOverlay->setAlpha(0);
            animationState_ = S::WAITING;
            currentAnimationTime = 0;
        }
    }
    // Leads back to blinking, so blink and rest alternate until HideHint.
    if (animationState_ == S::WAITING && currentAnimationTime >= WAIT_DURATION) {
        animationState_ = S::BLINKING;
        currentAnimationTime = 0;
    }
    currentAnimationTime += dt;
}

void GuidelineButton::HideHint() {
    _showIcon = false;
    setOn(infoSprite, false);
    setOn(infoSpriteOverlay, false);
    if (infoSpriteOverlay) infoSpriteOverlay->setAlpha(0);
    // EnableInfoIcon starts an animation from NONE alone; without this reset the next hint would
    // carry on in the old state.
    animationState_ = S::NONE;
}

// Forces the hint by writing the prompt flags and letting EnableLogic judge them as usual. Types
// without a case here change _showIcon alone.
void GuidelineButton::wiggleNow(bool v) {
    _showIcon = v;
    PlayerInfoPrompts& pr = PlayerInfo::Instance().Prompts();
    switch (type()) {
        case T::hoverboard:
            pr.shouldShowHoverboardPopup(v);
            pr.hasShownHoverboardPopup(!v);
            break;
        case T::mission1:
            pr.shouldShowMission1Popup(true);
            pr.hasShownMission1Popup(!v);
            CDebugLog::instance().CDLog(std::string("wiggle mission1 ") + (v ? "True" : "False"));
            break;
        case T::facebookOrCollect:
            // Either of the two social introductions, by an even draw.
            if (Tovrik::Common::Utility::KRandom::NextDouble() > 0.5) {
                pr.shouldShowFacebookPopup(true);
                pr.hasShownFacebookPopup(false);
            } else {
                pr.shouldShowCollectPopup(v);
                pr.hasShownCollectPopup(!v);
            }
            break;
        default:
            break;
    }
    EnableLogic();
}

void GuidelineButton::OnClick() {
    PlayerInfo& p = PlayerInfo::Instance();
    PlayerInfoPrompts& pr = p.Prompts();
    // Read before HideHint clears it, since the whole press depends on whether the hint was
    // showing.
    const bool hinted = _showIcon;
    if (hinted) HideHint();
    // Hinted bbs and loginBox presses are settled before the switch, where those types have no
    // case and a press does nothing more.
    if (hinted && type() == T::bbs) {
        mainMenu("BBS");
        NewerGuideLogHelper::CheckFirstClick("BBS");
        if (!p.DailyRecords().HasShowBBSiToday()) p.DailyRecords().HasShowBBSiToday(true);
        return;
    }
    if (hinted && type() == T::loginBox && showLoginboxI) {
        showLoginboxI = false;
        return;
    }
    switch (type()) {
        case T::hoverboard:
            if (hinted) {
                NewerGuideLogHelper::CheckFirstClick("Hoverboard");
                // With the tutorial due, the press shows it in place of the sale and closes the
                // prompt. A hint that came from an empty stock goes on to the sale.
                if (pr.shouldShowHoverboardPopup() && !pr.hasShownHoverboardPopup()) {
                    UIScreenController::QueuePopup("TutorialRovuriredizPopup");
                    pr.hasShownHoverboardPopup(true);
                    pr.shouldShowHoverboardPopup(false);
                    break;
                }
                mainMenu("Hoverboard");
            } else {
                mainMenu("Hoverboard");
                NewerGuideLogHelper::CheckFirstClick("Hoverboard");
            }
            SellConsumable::Sell(SellableConsumable::hoverboard);
            break;
        case T::itemHunt:
            if (hinted) {
                eng::Prefs::setInt("itemHunt" + HAS_SHOWN_INFO_BUBLE_STRING, 1);
            } else {
                mainMenu("WeeklyHunt");
                NewerGuideLogHelper::CheckFirstClick("WeeklyHunt");
            }
            UIScreenController::QueuePopup("ItemHuntPopup");
            break;
        case T::facebookOrCollect: {
            const int l = level();
            if (hinted && !p.Social().hasShownFriendCollectInfoIntroductionPopup() && (l == 8 || l == 9)) {
                UIScreenController::QueuePopup(UIScreens::FRIEND_COLLECT_INFO_POPUP);
                // Marked at the press, so the next check no longer finds this introduction due.
                p.Social().hasShownFriendCollectInfoIntroductionPopup(true);
            } else if (hinted && !p.Pvp().hasShownTopRunIntroductionPopup() && l >= 10) {
                UIScreenController::QueuePopup("TopRunPopup");
                p.Pvp().hasShownTopRunIntroductionPopup(true);
            } else if (!hinted) {
                mainMenu("Rank");
                NewerGuideLogHelper::CheckFirstClick("Rank");
                UIScreenController::PushScreen("FriendsUI");
            }
            break;
        }
        case T::mission1:
            if (hinted) {
                pr.hasShownMission1Popup(true);
                pr.shouldShowMission1Popup(false);
            }
            mainMenu("MyInfo");
            UIScreenController::PushScreen("MyInfoScreen");
            break;
        case T::playerMenuIntroduction:
            // The conditions are tested again at the press because the profile may have changed
            // since the icon came on. If neither popup is due any more, the press opens the me
            // menu like an ordinary one, but without the analytics entry.
            if (hinted && level() >= 3 && CollectManager::CanShowCollect() &&
                !p.Collect().hasShownCollectItemPopup()) {
                CollectManager::firstShowCollectPopup = true;
                UIScreenController::QueuePopup("CollectPopup");
            } else if (hinted && AwardsPopup::ShouldShow()) {
                UIScreenController::QueuePopup("AwardsPopup");
            } else {
                if (!hinted) {
                    mainMenu("Me");
                    NewerGuideLogHelper::CheckFirstClick("Me");
                }
                ClickPlayerMenuIntroductionButton();
            }
            break;
        case T::shopMenuIntroduction:
            if (hinted) {
                // If the introduction is no longer due, nothing opens here; FrontscreenMenuButton
                // then goes on to the shop itself.
                if (!p.Get<PlayerInfo::Key::HasShownTurboHeadstartIntroductionPopup>() &&
                    !pr.isFreshInstall())
                    UIScreenController::QueuePopup("TurboHeadstartIntroductionPopup");
            } else {
                UIScreenController::PushScreen(UIScreens::shopMenu_lastScreen);
            }
            break;
        case T::_notSet:
            eng::Log::error("A guideline button wiggler is not set properly. " + node().name());
            break;
        default:
            break;
    }
}

// The flags are set before the push, so the character screen can find them as it opens. The first
// press is used up even when no character day is running.
void GuidelineButton::ClickPlayerMenuIntroductionButton() {
    CharacterScreen::needToRefreshReturnCharacter = true;
    if (isFirstTimeClickCharacterButton) {
        if (TGEventsManagerController::ActiveEventType() == TGEventType::CharacterDay) {
            CharacterScreen::forceRefreshOnCharacterScreen = true;
            CharacterScreen::foreRefreshCharacters = true;
        }
        isFirstTimeClickCharacterButton = false;
    }
    UIScreenController::PushScreen(UIScreens::meMenu_lastScreen);
}

void GuidelineButton::registerType() {
    eng::TypeRegistry::add<GuidelineButton>(
        "GuidelineButton",
        {ENG_FIELD(GuidelineButton, infoSprite), ENG_FIELD(GuidelineButton, infoSpriteOverlay),
         ENG_FIELD(GuidelineButton, _breadcrumb), ENG_FIELD(GuidelineButton, _discount),
         ENG_FIELD(GuidelineButton, goToprunAward), ENG_FIELD(GuidelineButton, guidelineButtonType)});
}

// Must come before ShowIcon, which builds its Prefs key from the id. The key ends like
// GrowthKey's, so an id equal to a button type's name would share that type's record.
void TutorialIconAnimation::InitAnimation(const std::string& id) {
    _id = id;
    if (_mainIcon) _mainIcon->setAlpha(1);
    if (_blinkIcon) _blinkIcon->setAlpha(0);
}

void TutorialIconAnimation::ShowIcon(bool show) {
    setOn(_mainIcon, show);
    setOn(_blinkIcon, show);
    if (!show) {
        _animationState = AnimationState::NONE;
        return;
    }
    // Showing an icon that is already running does not restart it; hiding it first does.
    if (_animationState != AnimationState::NONE) return;
    const std::string key = _id + "hasScaled";
    if (eng::Prefs::hasKey(key)) {
        _animationState = AnimationState::BLINKING;
    } else {
        _animationState = AnimationState::SCALING;
        eng::Prefs::setInt(key, 1);
    }
    _currentAnimationTime = 0;
}

void TutorialIconAnimation::update() {
    if (_animationState == AnimationState::SCALING) {
        if (_currentAnimationTime < SCALE_DURATION) {
            const float p = _currentAnimationTime;
            // An elastic ease over seconds, not over a share of SCALE_DURATION. At p 0 the sine is
            // -1 and e is 0; at p 1 the sine is 0 and e is 1.
            const float e =
                std::sin(-13.0f * std::numbers::pi_v<float> / 2.0f * (p + 1)) * std::pow(2.0f, -10.0f * p) +
                1;
            // Holds the icon at its start size until e passes 0.5, then doubles the swing: e of
            // 0.75 gives 0.5, and an overshoot of 1.1 gives 1.2.
            const float s = std::max(0.0f, 2 * e - 1);
            if (_mainIcon)
                _mainIcon->node().xform().setLocalScale(_startScale + (_endScale - _startScale) * s);
            if (_blinkIcon) _blinkIcon->setAlpha(s - 1);
        } else {
            // The icon stays at its end size, whereas GuidelineButton goes back to its start size.
            if (_mainIcon) _mainIcon->node().xform().setLocalScale(_endScale);
            if (_blinkIcon) _blinkIcon->setAlpha(0);
            SetAnimationState(AnimationState::WAITING);
        }
    }
    if (_animationState == AnimationState::BLINKING) {
        if (_currentAnimationTime < GuidelineButton::BLINK_DURATION) {
            if (_blinkIcon) _blinkIcon->setAlpha(blink(_currentAnimationTime));
        } else {
            if (_blinkIcon) _blinkIcon->setAlpha(0);
            SetAnimationState(AnimationState::WAITING);
        }
    }
    if (_animationState == AnimationState::WAITING && _currentAnimationTime >= GuidelineButton::WAIT_DURATION)
        SetAnimationState(AnimationState::BLINKING);
    _currentAnimationTime += eng::Time::delta();
}

void TutorialIconAnimation::registerType() {
    // The two sprites are the fields listed for the layout; the id comes through InitAnimation.
    eng::TypeRegistry::add<TutorialIconAnimation>(
        "TutorialIconAnimation",
        {ENG_FIELD(TutorialIconAnimation, _mainIcon), ENG_FIELD(TutorialIconAnimation, _blinkIcon)});
}
