/*
 * Drives the HUD of a run: figures, tips, the countdown after a pause, the flying boxes and the
 * glow of the hoverboard button. Init wires the run's events and makes this instance current_,
 * through which the static functions and the routines reach the screen. Show picks the race, duel
 * or normal layout and starts the countdown over a paused run, while Hide ends it. Between them
 * update compares the run's figures with those last drawn and rewrites what differs. It also has
 * the run's distance scored, so it is more than drawing.
 */
#include "ui/ingame/IngameScreen.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <vector>

#include "pvp/net/IngameScreen_RealPVP.h"
#include "pvp/net/PVPHeadInformation.h"
#include "pvp/opponents/HInGameScene.h"

#include "data/screen/HNotchSupport.h"
#include "data/settings/OnlineSettings.h"
#include "debug/DebugSystemManager.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/fx/ParticleEmitter.h"
#include "engine/ui/Anchor.h"
#include "engine/ui/Events.h"
#include "engine/ui/Font.h"
#include "engine/ui/Tween.h"
#include "events/activities/CollectGoldBoxManager.h"
#include "events/collection/WeeklyHuntManager.h"
#include "framework/core/CoroutineUtil.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoBoards.h"
#include "meta/profile/PlayerInfoPowerups.h"
#include "meta/profile/PlayerInfoPrompts.h"
#include "meta/progression/MissionsManager.h"
#include "online/social/SocialManager.h"
#include "run/character/Character.h"
#include "run/character/modifiers/DoubleCoins.h"
#include "run/character/modifiers/PlusMultiplier.h"
#include "run/control/Game.h"
#include "run/control/GameStats.h"
#include "run/control/InputManager.h"
#include "run/control/PvpBehaviour.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"
#include "ui/framework/widgets/GlobalColors.h"
#include "ui/ingame/SlideinPowerupHelper.h"

namespace {
// The countdown runs at 1.75 per real second: 3, 2 and 1 show for 4/7 s each.
constexpr float kCountdownSpeed = 1.75f;
// Counted in scaled time, so a tip's clock stands still while the run is paused.
constexpr float kTipSeconds = 1.5f;

// Safe to call every frame: a label that already has the text is left untouched.
void setText(ui::Label* label, const std::string& text) {
    if (label && label->text != text) label->text = text;
}

// A node already in the wanted state is skipped, so showing the HUD again does not switch it a
// second time.
void activate(eng::Node* n, bool on) {
    if (n && n->isActiveSelf() != on) n->activate(on);
}
}  // namespace

std::string IngameScreen::ScoreText(int value) {
    char buf[24];
    // Pads to at least six digits: 1234 gives "001234", 1234567 stays whole and a negative score
    // reads "000000".
    std::snprintf(buf, sizeof buf, "%06d", value < 0 ? 0 : value);
    return buf;
}

void IngameScreen::SetPauseButtonVisibility(bool visible) {
    if (!current_ || !current_->pauseButton) return;
    // Only a normal run can be paused: the duel and the race keep the button away whatever they ask.
    const Game* game = Game::Instance();
    if ((game && game->type_ != GameType::Normal) || previewRace) return;
    current_->pauseButton->activate(visible);
}

eng::Event<>& IngameScreen::checkCanSpawnHongBao() {
    // Made at the first call and shared from then on, whichever HUD is live; update raises it when
    // the score passes 500.
    static eng::Event<> event;
    return event;
}

void IngameScreen::OnAllowShowHoverBoard() {
    // Dropping the connection first makes this a one-time handler.
    allowHoverboard_.reset();
    SetHoverBoardActive(true);
    StartHoverboardGlow();
}

bool IngameScreen::allowPowerupsOnRevive() {
    return OnlineSettings::instance().GetValue(ONLINESETTINGS_ALLOW_POWERUPS_ON_REVIVE_KEY,
                                               ONLINESETTINGS_ALLOW_POWERUPS_ON_REVIVE_DEFAULT);
}

void IngameScreen::DebugButtonOnclick() {
    // Asked again at the tap, because the button's visibility is decided only once, in Init.
    if (!OnlineSettings::instance().HasDebugSystemOn()) return;
    // The run stands still under the panel; the panel gives the scale back when it hides.
    DebugSystemManager::Instance().PauseForPanel();
    UIScreenController::QueuePopup("DebugSystemPopup");
}

void IngameScreen::SetHoverBoardActive(bool active) {
    if (hoverboardButton && hoverboardButton->isActiveSelf() != active) hoverboardButton->activate(active);
}

void IngameScreen::ShowPickupTipText(const std::string& text, const std::string&, bool showIcon,
                                     bool showBg) {
    // Written at once and without a timer, so the tip stays until another call replaces or clears
    // it. Empty text with both flags false clears it, as onEnable and Show do.
    IngameScreen* hud = current_;
    if (!hud) return;
    if (hud->pickupTipLable) hud->pickupTipLable->text = text;
    if (hud->spriteActivityIcon) hud->spriteActivityIcon->node().activate(showIcon);
    if (hud->spriteActivityBg) {
        hud->spriteActivityBg->node().activate(showBg);
        if (showBg) {
            // Characters, not bytes: a Chinese character is three bytes of UTF-8 and one glyph.
            const int chars = static_cast<int>(ui::decodeUtf8(text).size());
            // Two characters or fewer get 150, and each further one adds 30: five characters give
            // 150 + 30 * 3 = 240.
            const int width = chars <= 2 ? 150 : static_cast<int>(std::lround(150 + 30 * (chars - 2)));
            if (hud->spriteActivityBg->width != width) hud->spriteActivityBg->width = width;
        }
    }
}

// The texts are taken by value because the routine goes on after the caller's strings are gone.
eng::Routine IngameScreen::SetPickupTipText(std::string text, std::string subText, bool showIcon,
                                            bool showBg) {
    if (IngameScreen* hud = current_) {
        setText(hud->pickupTipLable, text);
        setText(hud->pickupTipSubLable, subText);
        if (hud->spriteActivityIcon) hud->spriteActivityIcon->node().activate(showIcon);
        if (hud->spriteActivityIconBg) hud->spriteActivityIconBg->node().activate(showIcon);
    }
    co_yield eng::ScaledSeconds{kTipSeconds};
    // Looked up again after the wait, as the HUD may be gone or replaced by then.
    if (IngameScreen* hud = current_) {
        setText(hud->pickupTipLable, "");
        setText(hud->pickupTipSubLable, "");
        if (hud->spriteActivityIcon) hud->spriteActivityIcon->node().activate(false);
        if (hud->spriteActivityIconBg) hud->spriteActivityIconBg->node().activate(false);
        if (hud->spriteActivityBg) hud->spriteActivityBg->node().activate(showBg);
    }
}

eng::Routine IngameScreen::SetPickupTipTextByIcon(std::string text, std::string subText, bool showIcon,
                                                  std::string iconName) {
    if (IngameScreen* hud = current_) {
        setText(hud->pickupTipLable, text);
        setText(hud->pickupTipSubLable, subText);
        if (ui::Sprite* icon = hud->spriteActivityIcon) {
            icon->node().activate(showIcon);
            // The sprite's own name is saved before it is first overwritten, so an empty iconName
            // can bring it back after another icon was shown.
            if (hud->defautIcon.empty()) hud->defautIcon = icon->spriteName;
            icon->spriteName = iconName.empty() ? hud->defautIcon : iconName;
            // The icon's own pixel size, drawn at half: icons of any size read alike beside the tip.
            icon->makePixelPerfect();
            icon->node().xform().setLocalScale({0.5f, 0.5f, 1.0f});
        }
    }
    co_yield eng::ScaledSeconds{kTipSeconds};
    if (IngameScreen* hud = current_) {
        setText(hud->pickupTipLable, "");
        setText(hud->pickupTipSubLable, "");
        if (hud->spriteActivityIcon) hud->spriteActivityIcon->node().activate(false);
    }
}

void IngameScreen::ShowTimedTip(const std::string& text, const std::string& subText, bool showIcon,
                                bool showBg) {
    // The routine runs on the live HUD, so without one the tip is dropped.
    if (current_) current_->startRoutine(SetPickupTipText(text, subText, showIcon, showBg));
}

void IngameScreen::ShowTimedIconTip(const std::string& text, const std::string& subText, bool showIcon,
                                    const std::string& iconName) {
    if (current_) current_->startRoutine(SetPickupTipTextByIcon(text, subText, showIcon, iconName));
}

eng::Vec3 IngameScreen::GetRootPosition(const eng::Node* n) const {
    // Adds local positions from the node up to, but not including, this screen: a node at (10, 0)
    // in a parent at (0, 50) gives (10, 50). Scale and rotation of the parents are ignored, so the
    // result fits only parents that have none. For a node outside this screen the climb goes on to
    // the top of its tree.
    eng::Vec3 sum{0, 0, 0};
    for (const eng::Node* p = n; p && p != &node(); p = p->parent()) sum = sum + p->xform().localPosition();
    return sum;
}

void IngameScreen::OnPickupGoldenBox() {
    // Started under a name so that OnGameStarted can stop a flight left over from the last run.
    if (current_) current_->startRoutine(current_->GoldenBoxAnimation(), "GoldenBoxAnimation");
}

eng::Routine IngameScreen::MoveLocal(eng::Node* n, eng::Vec3 to, float seconds) {
    // The node must not be null and has to last as long as the move, since the routine keeps the
    // bare pointer.
    const eng::Vec3 from = n->xform().localPosition();
    // A length of 0 skips the loop and with it the division, and the node goes straight to its
    // target.
    for (float t = 0.0f; t < seconds; t += eng::Time::delta()) {
        n->xform().setLocalPosition(from + (to - from) * (t / seconds));
        co_yield eng::NextFrame{};
    }
    // The last step of the loop falls short of the full length, so the target is written exactly.
    n->xform().setLocalPosition(to);
}

eng::Routine IngameScreen::GoldenBoxAnimation() {
    if (!GoldenBoxFrame) co_return;
    goldenBoxFlying_ = true;
    const CollectGoldBoxManager& boxes = CollectGoldBoxManager::Instance();
    // The new box is already part of this count. With a count of 3 the first two slots show at
    // once, and the third waits for the flying box to land on it.
    const int count = boxes.GetCollectNum() + boxes.GoldBoxNumFromServer;
    GoldenBoxFrame->activate(true);
    for (int i = 0; i < static_cast<int>(GoldenBoxList.size()); ++i)
        if (eng::Node* slot = GoldenBoxList[static_cast<std::size_t>(i)]) slot->activate(i < count - 1);
    if (GoldenBoxMiddle) {
        GoldenBoxMiddle->xform().setLocalPosition({0, -170, 0});
        GoldenBoxMiddle->activate(true);
    }
    if (GoldenBoxParticle) {
        GoldenBoxParticle->clear();
        GoldenBoxParticle->play();
    }
    if (GoldenBoxTween) {
        // Activated and set back to its start before playing, since the last pickup left the tween
        // played in reverse.
        GoldenBoxTween->node().activate(true);
        GoldenBoxTween->resetToBeginning();
        GoldenBoxTween->playForward();
    }
    co_yield eng::ScaledSeconds{0.1f};
    if (GoldenBoxMiddle) startRoutine(MoveLocal(GoldenBoxMiddle, {0, -80, 0}, goldenBoxAnimTime));
    // The move runs as a routine of its own, so its length is waited out here, with 0.1 s to spare
    // before the next move starts from where it ended.
    co_yield eng::ScaledSeconds{goldenBoxAnimTime + 0.1f};
    // Only a count from 1 up to the number of slots has a place to fly to. Otherwise the box is
    // hidden where it stands.
    if (eng::Node* slot = count >= 1 && static_cast<int>(GoldenBoxList.size()) >= count
                              ? GoldenBoxList[static_cast<std::size_t>(count - 1)]
                              : nullptr;
        GoldenBoxMiddle && slot) {
        // Box and slot may have different parents, so the way between them is measured from the
        // screen and added to the box's local position. A box at local (0, -80) and screen (0,
        // 20), with its slot at screen (100, 60), goes to local (100, -40).
        const eng::Vec3 target = GoldenBoxMiddle->xform().localPosition() +
                                 (GetRootPosition(slot) - GetRootPosition(GoldenBoxMiddle));
        startRoutine(MoveLocal(GoldenBoxMiddle, target, goldenBoxAnimTime));
        co_yield eng::ScaledSeconds{goldenBoxAnimTime};
        // The slot lights up as the flying box is hidden, so the one seems to become the other.
        slot->activate(true);
    }
    if (GoldenBoxMiddle) GoldenBoxMiddle->activate(false);
    co_yield eng::ScaledSeconds{0.8f};
    // The row slides back out of sight; the next pickup or run start takes it from there.
    if (GoldenBoxTween) GoldenBoxTween->playReverse();
    goldenBoxFlying_ = false;
}

eng::Routine IngameScreen::VideoBoxAnimation() {
    if (!VideoObject) co_return;
    // Put back at its start because an earlier flight left it at the target.
    VideoObject->xform().setLocalPosition({0, -190, 0});
    VideoObject->activate(true);
    if (VideoBoxParticle) {
        VideoBoxParticle->clear();
        VideoBoxParticle->play();
    }
    startRoutine(MoveLocal(VideoObject, {0, -80, 0}, 0.7f));
    // Longer than the 0.7 s move above, so the second move starts from where the first one ended.
    // The box is left active at its target, and Show relies on that to tell a collected box.
    co_yield eng::ScaledSeconds{0.8f};
    if (VideoTarge) {
        const eng::Vec3 target = VideoObject->xform().localPosition() +
                                 (GetRootPosition(VideoTarge) - GetRootPosition(VideoObject));
        startRoutine(MoveLocal(VideoObject, target, 0.7f));
    }
    co_yield eng::ScaledSeconds{0.7f};
    if (VideoBoxParticle) {
        VideoBoxParticle->stop();
        VideoBoxParticle->node().activate(false);
    }
}

void IngameScreen::Init() {
    UIScreen::Init();
    // The latest HUD to be initialised takes over from an earlier one; onDestroy clears the
    // pointer only if it is still its own.
    current_ = this;
    // The finished opponent's sprite draws from a copy of the head atlas with the grey material.
    if (!pvpHeadGrayAtlas_ && PvpHeadNormalAtlas) {
        // The material is set on a copy, since on the shared atlas it would reach the sprites of
        // players still running too.
        pvpHeadGrayAtlas_ = std::make_shared<ui::Atlas>(*PvpHeadNormalAtlas);
        pvpHeadGrayAtlas_->setSpriteMaterial(PvpHeadGrayMat);
    }
    // The score's red-packet event is made with the HUD, not at a run's first 500 points in play.
    (void)checkCanSpawnHongBao();
    // The speedometer fades hold their panels by handle: the panels' life tokens are made now, not at
    // a run's first jetpack or score booster.
    for (const ui::Panel* panel : {_turboHeadstartPanel, _scoreBoosterPanel})
        if (panel) (void)panel->lifeToken();
    // Subscribed first so that its button shows before the run start's own handling (which hides the
    // head-start speedometer, and with it shows the button once more).
    gameStarted_ = Game::OnGameStarted().subscribeScoped([this] {
        // Lowered at each run start, so that the next Show outside a countdown hands the missions
        // to the new run.
        _missionsTakenIntoRun = false;
        GameStartNewRun();
        OnGameStarted();
    });
    PlayerInfo& profile = PlayerInfo::Instance();
    const bool tutorialDone = profile.Prompts().IsTutorialCompleted();
    if (!tutorialDone) SetHoverBoardActive(false);
    profile.Boards().isShowHoverBoard = tutorialDone;
    multiplierChanged_ = profile.Powerups().onScoreMultiplierChanged.subscribeScoped([this] {
        // A HUD that is no longer the live one may still be subscribed; it stays out.
        if (current_ != this) return;
        resetMultiplierLabel();
        OnPvpScoreMultiplierChanged();
    });
    // Without stats at this point no coin event is heard, but update compares the coins itself and
    // still draws the change.
    if (GameStats* stats = GameStats::Instance())
        coinsChanged_ = stats->OnCoinsChanged.subscribeScoped([this] { OnCoinsChanged(); });
    // The tutorial track lets the hoverboard in once: the button shows and starts to pulse.
    allowHoverboard_ = PlayerInfo::Instance().Boards().onAllowShowHoverBoard.subscribeScoped(
        [this] { OnAllowShowHoverBoard(); });
    resetMultiplierLabel();
    if (GameStats* stats = GameStats::Instance()) setText(scoreLabel, std::to_string(stats->score()));
    // ResizeScoreBox works from these three originals, so they must be read before the first score
    // is drawn.
    if (_multiplier) _originalMultiplierPosition = _multiplier->xform().localPosition();
    if (scoreLabel) _originalScoreLabelPosition = scoreLabel->node().xform().localPosition();
    if (scoreBG) _originalWidthForScoreBG = scoreBG->width;
    setText(countdownStartingLabel, "");
    setText(countdownLabel, "");
    setText(pickupTipLable, "");
    setText(pickupTipSubLable, "");
    if (debugButton) debugButton->activate(OnlineSettings::instance().HasDebugSystemOn());
    if (HNotchSupport::isNotch()) MoveForNotch();
}

void IngameScreen::MoveForNotch() {
    // The shift is added to the offset already there, so a second call would move everything
    // again; Init calls it once. Bottom anchors go up by 70 and top ones down by 99, while side
    // and centre anchors stay.
    for (ui::Anchor* anchor : screenAnchors) {
        if (!anchor) continue;
        switch (anchor->side) {
            case ui::AnchorSide::BottomLeft:
            case ui::AnchorSide::Bottom:
            case ui::AnchorSide::BottomRight:
                anchor->pixelOffset.y += 70.0f;
                break;
            case ui::AnchorSide::TopLeft:
            case ui::AnchorSide::Top:
            case ui::AnchorSide::TopRight:
                anchor->pixelOffset.y -= 99.0f;
                break;
            default:
                break;
        }
    }
}

void IngameScreen::GameStartNewRun() {
    SetHoverBoardActive(PlayerInfo::Instance().Prompts().IsTutorialCompleted());
}

void IngameScreen::OnGameStarted() {
    // A written score has at least one digit, so 0 matches none of them. The first score of a run
    // therefore resizes the box, which may still have the last run's width.
    lastKnowDigits = 0;
    digits = 0;
    const Game* game = Game::Instance();
    // A run that has no offer coming hides the offer's buttons at once.
    if (SlideinPowerupHelper* offer =
            slideinPowerupHelper ? slideinPowerupHelper : SlideinPowerupHelper::Instance();
        offer && (!game || !game->isReadyForSlideinPowerups))
        offer->HidePowerups(true);
    HideTurboHeadstartSpeedoMeter();
    HideScoreboosterSpeedoMeter();
    if (GoldenBoxFrame) GoldenBoxFrame->activate(false);
    if (GoldenBoxMiddle) GoldenBoxMiddle->activate(false);
    if (VideoObject) VideoObject->activate(false);
    // Lowered by hand, because a routine stopped on the next line does not get to its own last
    // step.
    goldenBoxFlying_ = false;
    stopRoutines("GoldenBoxAnimation");
}

void IngameScreen::onDestroy() {
    // The glow runs on the shared runner and would not end with this component, so it is stopped
    // here.
    StopHoverboardGlow();
    pvpHeadGrayAtlas_.reset();
    gameStarted_.reset();
    allowHoverboard_.reset();
    multiplierChanged_.reset();
    coinsChanged_.reset();
    huntCountChanged_.reset();
    resumed_.reset();
    // Another HUD may have taken over in the meantime, and its pointer must stay.
    if (current_ == this) current_ = nullptr;
}

bool IngameScreen::BoostActive() {
    // While this is true the multiplier label climbs to its target in steps; otherwise it jumps
    // there.
    const GameStats* stats = GameStats::Instance();
    const bool fromStats = stats && (stats->combinationActivated() || stats->scoreBoosterActivated() ||
                                     stats->characterDayEventActivated());
    return fromStats || PlusMultiplier::plusMultiplierEnabled;
}

void IngameScreen::resetMultiplierLabel() {
    if (!multiplierLabel) return;
    PlayerInfoPowerups& powerups = PlayerInfo::Instance().Powerups();
    const int target = powerups.scoreMultiplier();
    // Under a boost without double score, each call moves the label up by one. From "x5" with a
    // target of 8, three calls show x6, x7 and x8, a fourth raises doLastIteration and a fifth
    // raises _isMultiplierLabelUpdated, which ends the animation. That fourth call leaves time for
    // one more fade at the final number.
    if (BoostActive() && !powerups.doubleScore()) {
        const std::string& text = multiplierLabel->text;
        const auto x = text.find('x');
        // The label's own text is the counter. A text without an "x", or without a number after
        // it, counts as 0, as from_chars leaves the value alone when it fails.
        int shown = 0;
        if (x != std::string::npos) std::from_chars(text.data() + x + 1, text.data() + text.size(), shown);
        if (shown >= target) {
            setText(multiplierLabel, "x" + std::to_string(target));
            if (doLastIteration) _isMultiplierLabelUpdated = true;
            doLastIteration = true;
        } else {
            // A higher target during or after the climb lowers both flags, so the animation goes
            // on.
            _isMultiplierLabelUpdated = false;
            doLastIteration = false;
            setText(multiplierLabel, "x" + std::to_string(shown + 1));
        }
    } else {
        setText(multiplierLabel, "x" + std::to_string(target));
    }
    // Holds the target and not the number on screen, since update compares it with the profile's
    // multiplier.
    multiplier_ = target;
}

void IngameScreen::UpdateMultiplierLable() {
    if (!multiplierLabel || !BoostActive() || _isMultiplierLabelUpdated) return;
    const bool plus = PlusMultiplier::plusMultiplierEnabled;
    // A fade lasts about half a second, or a quarter with the plus multiplier, and one step of the
    // label follows each. Three steps thus take about 1.5 s or 0.75 s.
    lerpFactor += eng::Time::delta() * (plus ? 4.0f : 2.0f);
    if (lerpFactor > 1.0f) {
        resetMultiplierLabel();
        lerpFactor = 0.0f;
        return;
    }
    if (!plus) {
        multiplierLabel->color = eng::Color::lerp(SCOREBOOSTER_WHITE, SCOREBOOSTER_ELECTRICBLUE, lerpFactor);
        const std::string target = std::to_string(PlayerInfo::Instance().Powerups().scoreMultiplier());
        // At the final number the last fade ends in the active colour instead of blue, so the
        // label stays in it when the animation stops.
        if (multiplierLabel->text.find(target) != std::string::npos && doLastIteration)
            multiplierLabel->color =
                eng::Color::lerp(SCOREBOOSTER_WHITE, SCOREBOOSTER_ACTIVE_COLOR, lerpFactor);
    } else if (!doLastIteration) {
        multiplierLabel->color = eng::Color::lerp(GlobalColors::MULTIPLIER_DARK_PURPLE,
                                                  GlobalColors::MULTIPLIER_LIGHT_PURPLE, lerpFactor);
    }
}

void IngameScreen::ResetMultiplierLabelColour() {
    if (!current_ || !current_->multiplierLabel) return;
    const GameStats* stats = GameStats::Instance();
    ui::Label& label = *current_->multiplierLabel;
    // Only the boosts kept in the stats count here. With the plus multiplier alone the label goes
    // back to its original colour, although BoostActive is true.
    if (stats && (stats->combinationActivated() || stats->scoreBoosterActivated() ||
                  stats->characterDayEventActivated()))
        label.color = SCOREBOOSTER_ACTIVE_COLOR;
    else if (eng::Color32(label.color) != MULTIPLIER_LABEL_ORIGINAL_COLOR)
        label.color = MULTIPLIER_LABEL_ORIGINAL_COLOR;
}

// The caller owns `lerp`, so the normal and the duel label each keep their own phase, while the
// blink count is shared through DoubleCoins.
void IngameScreen::AnimateCoinsLabel(ui::Label* label, bool doubled, float& lerp) {
    if (!label) return;
    // The fade is rewound while coins are not doubled, so the next doubling starts from the light
    // end.
    if (!doubled) {
        label->color = GlobalColors::COINS_ORIGINAL_COLOR;
        lerp = 0.0f;
        return;
    }
    // One fade takes about half a second. With the blink count at 0, the first two fades raise it
    // to 2; when the third ends, the label rests on light purple and no further fade starts.
    lerp += 2.0f * eng::Time::delta();
    if (lerp <= 1.0f) {
        label->color =
            eng::Color::lerp(GlobalColors::COINS_LIGHT_PURPLE, GlobalColors::COINS_DARK_PURPLE, lerp);
    } else if (DoubleCoins::numberOfAnimationBlinks > 1) {
        label->color = GlobalColors::COINS_LIGHT_PURPLE;
    } else {
        ++DoubleCoins::numberOfAnimationBlinks;
        lerp = 0.0f;
    }
}

void IngameScreen::AnimateCoinsLabelIfDoubleCoins() {
    // The festival setting also starts the blink here, while the duel's label answers to the
    // modifier alone.
    AnimateCoinsLabel(
        coinLabel,
        DoubleCoins::HasDoubleCoinsModifier || OnlineSettings::instance().IsSpringFestivalDoubleCoin(),
        lerpFactorCoins);
}

void IngameScreen::AnimateCoinsLabelIfDoubleCoins_Pvp() {
    AnimateCoinsLabel(PvpCoinLabel, DoubleCoins::HasDoubleCoinsModifier, lerpFactorCoinsPvp);
}

void IngameScreen::ResetCountdownClock() {
    // The carried rest is cleared along with the start time, so nothing from before this moment
    // counts in the first step.
    mTimeStarted = true;
    mTimeDelta = 0.0f;
    mActual = 0.0;
    mTimeStart = eng::Time::realtimeSinceStartup();
}

void IngameScreen::onEnable() {
    UIScreen::onEnable();
    ResetCountdownClock();
    // The connection is kept when there is one already, so the label is not updated twice for one
    // change.
    if (!huntCountChanged_.id())
        huntCountChanged_ =
            WeeklyHuntManager::ItemCountUpdated().subscribeScoped([this] { UpdateHuntLabel(); });
    // Read once here, as changes made while the screen was off were not heard.
    UpdateHuntLabel();
    // The tip function writes to the live HUD, so another instance being enabled must not wipe its
    // tip.
    if (current_ == this) ShowPickupTipText("", "", false, false);
}

// A screen out of sight does not follow the hunt's count; its next enable reads it again.
void IngameScreen::onDisable() {
    huntCountChanged_.reset();
}

void IngameScreen::Show() {
    UIScreen::Show();
    const Game* game = Game::Instance();
    // The race is settled first and excludes the duel. A preview shows the race layout whatever
    // the game's type, and with no game at all the layout is the normal one.
    const bool race = previewRace || (game && game->type_ == GameType::RealPVP);
    const bool duel = !race && game && game->type_ == GameType::PVP;
    const bool normal = !race && !duel;
    score = -1;  // rewritten on the next frame
    coins_ = -1;
    multiplier_ = -1;
    // The race's own HUD takes the run over: no countdown, pause button, offer or glow of a normal run.
    if (race) {
        activate(objNormal, false);
        ShowRace(true);
        return;
    }
    if (PVPHeadInformation* tags = PVPHeadInformation::Instan()) tags->Hide();
    activate(objNormal, true);
    ShowRace(false);
    activate(AnchorTop, duel);
    activate(AnchorTopLeft, !duel);
    activate(AnchorTopRight, !duel);
    if (duel) SetupDuel();
    // The layout is already chosen at this point; everything below needs a run.
    if (!game) {
        eng::Log::error("You must be running the wrong scene");
        return;
    }
    activate(PauseButtonObj, normal);
    activate(ItemHuntObj, normal);
    activate(PVPCountDownObj, !normal);
    if (m_treasurePosTran) {
        activate(m_treasurePosTran, PlayerInfo::Instance().Prompts().IsTutorialCompleted());
        m_treasurePosTran->xform().setLocalPosition(duel ? eng::Vec3{-3, -103, 0} : eng::Vec3{0, 0, 0});
    }
    // Back from the pause screen: the run goes on only after the countdown.
    if (game->isPaused()) {
        // Three counts at kCountdownSpeed take 3 / 1.75, about 1.7 s of real time, before the run
        // goes on.
        _countdownSeconds = 3.0f;
        _countingDown = true;
        ResetCountdownClock();
        UpdateHuntLabel();
        ShowPickupTipText("", "", false, false);
    }
    // A show that starts a countdown belongs to a run already under way, so missions and the
    // label's colour are left alone.
    if (!_countingDown) {
        // The run's first show takes the missions into it with a fresh run progress. A popup closing
        // over the run shows this screen again: the run's own mission progress stays.
        if (!_missionsTakenIntoRun) {
            MissionsManager::Instance().inRun(true);
            _missionsTakenIntoRun = true;
        }
        if (multiplierLabel && eng::Color32(multiplierLabel->color) != MULTIPLIER_LABEL_ORIGINAL_COLOR)
            multiplierLabel->color = MULTIPLIER_LABEL_ORIGINAL_COLOR;
    }
    // Friends' pictures wait while the run plays.
    if (SocialManager::HasInstance()) SocialManager::instance().pausePhotoDownloading(true);
    // Asked for in each layout, but a duel refuses it inside the call.
    SetPauseButtonVisibility(true);
    if (normal && itemHuntCounter) activate(itemHuntCounter, WeeklyHuntManager::IsHuntStillActive());
    if (!resumed_.id())
        resumed_ = UIScreenController::OnApplicationResumed().subscribeScoped([this] { UpdateHuntLabel(); });
    InitSpecificActivityMessage();
    SubscribeSpeedometers();
    ShowTreasures(TreasureRules());
    // A shown video box rests on its spot, without its sparkle.
    if (VideoObject && VideoObject->isActiveSelf()) {
        // A box already at its target has a difference of zero and does not move, so showing the
        // HUD repeatedly does no harm.
        if (VideoTarge)
            VideoObject->xform().setLocalPosition(
                VideoObject->xform().localPosition() +
                (GetRootPosition(VideoTarge) - GetRootPosition(VideoObject)));
        if (VideoBoxParticle) VideoBoxParticle->stop();
    }
    if (PlayerInfo::Instance().Prompts().IsTutorialCompleted()) StartHoverboardGlow();
}

void IngameScreen::Hide() {
    // The race's HUD is a separate component, so it is hidden along with this screen.
    if (objRealPVP != nullptr)
        if (HInGameScene* hud = objRealPVP->get<HInGameScene>()) hud->Hide();
    UIScreen::Hide();
    StopHoverboardGlow();
    resetMultiplierLabel();
    // This ends the count without resuming the run. If the run is still paused at the next Show,
    // the count starts again from 3.
    _countingDown = false;
    setText(countdownStartingLabel, "");
    setText(countdownLabel, "");
    if (SocialManager::HasInstance()) SocialManager::instance().pausePhotoDownloading(false);
    huntCountChanged_.reset();
    UnsubscribeSpeedometers();
}

// ---- the hoverboard button's glow ----

void IngameScreen::StartHoverboardGlow() {
    // The old routine is stopped first, so there is one pulse at a time however often the HUD is
    // shown.
    StopHoverboardGlow();
    if (!HoverboardGlow) return;
    // On the shared runner: the glow goes on across the HUD's own deactivation between showings.
    glowRoutine_ = Tovrik::Common::CoroutineUtil::StartCoroutine(HoverboardGlowRoutine());
}

void IngameScreen::StopHoverboardGlow() {
    // An id of 0 means that no glow was started, which makes a repeated stop harmless.
    if (glowRoutine_ != 0) Tovrik::Common::CoroutineUtil::StopCoroutine(glowRoutine_);
    glowRoutine_ = 0;
}

// The glow sprite of the live HUD fading from one colour to another: 0.2 s of wait, then 0.2 s
// (speed 5). Looked up after every wait: the HUD may be gone meanwhile.
eng::Routine IngameScreen::GlowFade(eng::Color32 from, eng::Color32 to) {
    co_yield eng::ScaledSeconds{0.2f};
    for (float t = 0.0f;;) {
        // The step may pass 1, and the clamp below makes the last write the exact end colour.
        t += eng::Time::delta() * 5.0f;
        if (IngameScreen* hud = current_; hud && hud->HoverboardGlow)
            hud->HoverboardGlow->color = eng::Color::lerp(from, to, std::min(t, 1.0f));
        if (t >= 1.0f) co_return;
        co_yield eng::NextFrame{};
    }
}

eng::Routine IngameScreen::HoverboardGlowRoutine() {
    for (;;) {
        const Game* game = Game::Instance();
        PlayerInfo& profile = PlayerInfo::Instance();
        // Asked again for each pulse, so the glow ends by itself once a board has been used or the
        // run is over. It is for profiles with no more than two games.
        const bool pulse = game && game->IsInGame.Value() && profile.Powerups().hoverboard_used_num < 1 &&
                           profile.playGames() <= 2;
        if (!pulse) {
            // Back to the resting colour before the routine ends, since it may stop in the middle
            // of a game.
            if (IngameScreen* hud = current_; hud && hud->HoverboardGlow)
                hud->HoverboardGlow->color = GlobalColors::INITIAL_HEADSTART_BUTTON_GLOW_COLOR;
            co_return;
        }
        // Waited for: the glow has reached its bright end before the fade back is started.
        co_yield GlowFade(GlobalColors::INITIAL_HEADSTART_BUTTON_GLOW_COLOR,
                          GlobalColors::FINAL_HEADSTART_BUTTON_GLOW_COLOR);
        // Not waited for, so the pause below counts from the start of this fade. The fade takes
        // about 0.4 s and fits into the fallback of 0.5 s. It is not held in glowRoutine_, so
        // stopping the glow lets it run out to the resting colour.
        Tovrik::Common::CoroutineUtil::StartCoroutine(
            GlowFade(GlobalColors::FINAL_HEADSTART_BUTTON_GLOW_COLOR,
                     GlobalColors::INITIAL_HEADSTART_BUTTON_GLOW_COLOR));
        co_yield eng::ScaledSeconds{current_ ? current_->jiange : 0.5f};
    }
}

void IngameScreen::UpdateCountdown() {
    // Real time, rounded to whole milliseconds with the rest carried: the engine's time scale is 0 here.
    const double now = eng::Time::realtimeSinceStartup();
    if (!mTimeStarted) ResetCountdownClock();
    mActual += now - mTimeStart;
    mTimeStart = now;
    // A frame of 16.7 ms counts as 17 ms and leaves -0.3 ms for the next one, so rounding does not
    // add up over the countdown.
    const double ms = std::nearbyint(mActual * 1000.0);
    mTimeDelta = static_cast<float>(ms / 1000.0);
    mActual -= ms / 1000.0;
    _countdownSeconds -= kCountdownSpeed * mTimeDelta;
    setText(countdownStartingLabel, Strings::Get("INGAME_UI_COUNTDOWN_STARTING"));
    // Rounded up, so a number stands until the next whole one is reached: 2.4 left still reads 3.
    setText(countdownLabel, std::to_string(static_cast<int>(std::ceil(_countdownSeconds))));
    if (countdownLabel && !countdownLabel->enabled()) {
        countdownLabel->setEnabled(true);
        if (countdownStartingLabel) countdownStartingLabel->setEnabled(true);
    }
    if (countdownLabel) {
        eng::Xform& x = countdownLabel->node().xform();
        // The layout's scale is read once, before the first write below; an x of 0 marks it as not
        // read yet. Without the copy, each frame would grow the label from the size of the frame
        // before.
        if (_cachedCountdownLabelScale.x == 0.0f) _cachedCountdownLabelScale = x.localScale();
        // The label grows from 1 towards 1.5 times its size within each number and then drops
        // back. With 2.25 left the factor is 1 + 0.5 * 0.75 = 1.375.
        const float grow = 1.0f + 0.5f * (1.0f - std::fmod(std::max(0.0f, _countdownSeconds), 1.0f));
        x.setLocalScale(_cachedCountdownLabelScale * grow);
    }
    if (_countdownSeconds >= 0.0f) return;
    _countingDown = false;
    setText(countdownStartingLabel, "");
    setText(countdownLabel, "");
    if (countdownStartingLabel) countdownStartingLabel->setEnabled(false);
    if (countdownLabel) countdownLabel->setEnabled(false);
    // The scale goes back to the layout's own, so the next countdown does not begin with an
    // enlarged label.
    if (countdownLabel && _cachedCountdownLabelScale.x != 0.0f)
        countdownLabel->node().xform().setLocalScale(_cachedCountdownLabelScale);
    if (Game* game = Game::Instance()) {
        // With a popup still on top the countdown ends, but the run stays paused under it.
        if (UIScreenController::getTopPup().empty()) game->TriggerPause(false);
        // The time spent in one lane counts from the resume, not across the pause.
        if (auto* runner = NORVAK::Velmor::Characters::Character::Instance())
            runner->sameLaneTimeStamp = PvpBehaviour::Time::time();
    }
}

void IngameScreen::SetScoreLabel() {
    // Called from update after its null check, so the stats must exist here.
    score = GameStats::Instance()->score();
    char buf[16];
    const auto written = std::to_chars(buf, buf + sizeof buf, score < 0 ? 0 : score).ptr;
    // The digits are counted without the padding, because the box grows with the number and not
    // with the zeros. If six fit the box, 4200 counts as 4 digits and is written "004200".
    digits = static_cast<int>(written - buf);
    scoreStringBldr.assign(
        static_cast<std::size_t>(std::max(0, DIGITS_THAT_FIT_WITHOUT_CHANGEING_THE_BOX_SIZE - digits)), '0');
    scoreStringBldr.append(buf, written);
    setText(scoreLabel, scoreStringBldr);
    // The box depends on the number of digits alone, so most score changes leave it as it is.
    if (digits != lastKnowDigits) {
        ResizeScoreBox();
        lastKnowDigits = digits;
    }
}

void IngameScreen::ResizeScoreBox() {
    const int extra = std::clamp(digits - DIGITS_THAT_FIT_WITHOUT_CHANGEING_THE_BOX_SIZE, 0, 28);
    // Multiplier and score move left by as much as the background widens. All three are worked out
    // from the originals, so repeated calls do not drift and a shorter score brings the box back.
    const float shift = static_cast<float>(DIST_PR_DIGIT * extra);
    if (_multiplier)
        _multiplier->xform().setLocalPosition(
            {_originalMultiplierPosition.x - shift, _originalMultiplierPosition.y, 0.0f});
    if (scoreLabel)
        scoreLabel->node().xform().setLocalPosition(
            {_originalScoreLabelPosition.x - shift, _originalScoreLabelPosition.y, -1.0f});
    if (scoreBG) scoreBG->width = _originalWidthForScoreBG + DIST_PR_DIGIT * extra;
}

void IngameScreen::OnCoinsChanged() {
    const GameStats* stats = GameStats::Instance();
    if (!stats) return;
    // Remembered before anything is drawn, so update does not repeat the work on the next frame.
    coins_ = stats->coins();
    const Game* game = Game::Instance();
    // A duel has its own label and box, and the normal ones are left untouched.
    if (game && game->type_ == GameType::PVP) {
        setText(PvpCoinLabel, std::to_string(coins_));
        ResizePvpCoinBox();
        return;
    }
    setText(coinLabel, std::to_string(coins_));
    if (!coinBG || !coinLabel) return;
    const int chars = static_cast<int>(coinLabel->text.size());
    // One digit gets 64 and each further one adds 12: "1250" gives 64 + 12 * 3 = 100.
    const int width = chars <= 1 ? 64 : 64 + 12 * (chars - 1);
    if (coinBG->width != width) coinBG->width = width;
}

void IngameScreen::update() {
    UpdateMultiplierLable();
    // Ahead of the check for stats, so a countdown can finish and resume the run even without
    // them.
    if (_countingDown) UpdateCountdown();
    GameStats* stats = GameStats::Instance();
    if (!stats) return;
    Game* game = Game::Instance();
    // The run's distance is scored on the HUD's frame: only while the HUD is on screen.
    stats->CalculateScore();
    if (stats->score() != score) SetScoreLabel();
    // The flag is lowered before the event is raised, so the frames that follow stay quiet while
    // the score remains above 500.
    if (stats->score() > 500 && checkCanPickupHongbao) {
        checkCanPickupHongbao = false;
        checkCanSpawnHongBao().invoke();
    }
    UpdateLiveEvents();
    // No offer on the tutorial track.
    if (game && game->isReadyForSlideinPowerups && !game->IsRunningOnTutorialTrack) {
        // Lowered as the offer is shown, so one request brings one offer. On the tutorial track
        // the request is not touched here and stays pending.
        game->isReadyForSlideinPowerups = false;
        if (SlideinPowerupHelper* offer =
                slideinPowerupHelper ? slideinPowerupHelper : SlideinPowerupHelper::Instance())
            offer->ShowPowerups();
    }
    // Each change is heard; a screen shown again (its count forgotten at Show) writes the count once.
    if (stats->coins() != coins_) OnCoinsChanged();
    // The profile's change event steps the label; a change made while no HUD listened shows at once.
    if (PlayerInfo::Instance().Powerups().scoreMultiplier() != multiplier_ && !BoostActive())
        resetMultiplierLabel();
    if (game && game->type_ != GameType::Normal)
        AnimateCoinsLabelIfDoubleCoins_Pvp();
    else
        AnimateCoinsLabelIfDoubleCoins();
    // A tap on one of the HUD's buttons is the button's: the run does not count it as its own tap.
    hovered_ = eng::Ref<eng::Node>(ui::Events::hoveredObject());
    using NORVAK::Velmor::Inputs::InputManager;
    if (hovered_ && InputManager::IsInstantiated()) InputManager::Instance().wasButtonClicked = true;
    if (TreasureRules()) UpdateTreasureCDTime();
    if (game && game->type_ == GameType::PVP) UpdateDuel();
}

void IngameScreen::registerType() {
    // The layout can fill only the fields named here. Values such as goldenBoxAnimTime and jiange
    // are not in the list, so they are changed in code.
    eng::TypeRegistry::add<IngameScreen>("IngameScreen",
                                         {UISCREEN_FIELDS(IngameScreen),
                                          ENG_FIELD(IngameScreen, scoreLabel),
                                          ENG_FIELD(IngameScreen, scoreBG),
                                          ENG_FIELD(IngameScreen, _multiplier),
                                          ENG_FIELD(IngameScreen, coinLabel),
                                          ENG_FIELD(IngameScreen, coinBG),
                                          ENG_FIELD(IngameScreen, screenAnchors),
                                          ENG_FIELD(IngameScreen, debugButton),
                                          ENG_FIELD(IngameScreen, HoverboardGlow),
                                          ENG_FIELD(IngameScreen, multiplierLabel),
                                          ENG_FIELD(IngameScreen, countdownStartingLabel),
                                          ENG_FIELD(IngameScreen, countdownLabel),
                                          ENG_FIELD(IngameScreen, pickupTipLable),
                                          ENG_FIELD(IngameScreen, PauseButtonObj),
                                          ENG_FIELD(IngameScreen, pauseButton),
                                          ENG_FIELD(IngameScreen, ItemHuntObj),
                                          ENG_FIELD(IngameScreen, slideinPowerupHelper),
                                          ENG_FIELD(IngameScreen, hoverboardButton),
                                          ENG_FIELD(IngameScreen, pickupTipSubLable),
                                          ENG_FIELD(IngameScreen, spriteActivityIcon),
                                          ENG_FIELD(IngameScreen, spriteActivityIconBg),
                                          ENG_FIELD(IngameScreen, spriteActivityBg),
                                          ENG_FIELD(IngameScreen, GoldenBoxFrame),
                                          ENG_FIELD(IngameScreen, GoldenBoxList),
                                          ENG_FIELD(IngameScreen, GoldenBoxMiddle),
                                          ENG_FIELD(IngameScreen, GoldenBoxTween),
                                          ENG_FIELD(IngameScreen, GoldenBoxParticle),
                                          ENG_FIELD(IngameScreen, VideoObject),
                                          ENG_FIELD(IngameScreen, VideoTarge),
                                          ENG_FIELD(IngameScreen, VideoBoxParticle),
                                          ENG_FIELD(IngameScreen, itemHuntCounter),
                                          ENG_FIELD(IngameScreen, _huntAmountLabel),
                                          ENG_FIELD(IngameScreen, _huntLabelBg),
                                          ENG_FIELD(IngameScreen, _huntIcon),
                                          ENG_FIELD(IngameScreen, TreasureDesItemSet),
                                          ENG_FIELD(IngameScreen, TreasureCDSet),
                                          ENG_FIELD(IngameScreen, m_treasurePosTran),
                                          ENG_FIELD(IngameScreen, AnchorTop),
                                          ENG_FIELD(IngameScreen, AnchorTopLeft),
                                          ENG_FIELD(IngameScreen, AnchorTopRight),
                                          ENG_FIELD(IngameScreen, PvpHeadLeft),
                                          ENG_FIELD(IngameScreen, PvpHeadRight),
                                          ENG_FIELD(IngameScreen, PvpCoinLabel),
                                          ENG_FIELD(IngameScreen, PvpCoinBg),
                                          ENG_FIELD(IngameScreen, PvpMultiplyLabel),
                                          ENG_FIELD(IngameScreen, PvpOtherMultiplyLabel),
                                          ENG_FIELD(IngameScreen, PvpProgressBar),
                                          ENG_FIELD(IngameScreen, PvpTimeLabel),
                                          ENG_FIELD(IngameScreen, MyRankTex),
                                          ENG_FIELD(IngameScreen, OtherRankTex),
                                          ENG_FIELD(IngameScreen, PvpHeadNormalShader),
                                          ENG_FIELD(IngameScreen, PvpHeadDeadShader),
                                          ENG_FIELD(IngameScreen, PvpHeadNormalAtlas),
                                          ENG_FIELD(IngameScreen, PvpHeadGrayMat),
                                          ENG_FIELD(IngameScreen, PVPCountDownObj),
                                          ENG_FIELD(IngameScreen, objRealPVP),
                                          ENG_FIELD(IngameScreen, scriptRealPVP),
                                          ENG_FIELD(IngameScreen, objNormal),
                                          ENG_FIELD(IngameScreen, AnchorBottomRight),
                                          ENG_FIELD(IngameScreen, _turboHeadstartUI),
                                          ENG_FIELD(IngameScreen, _turboHeadstartIndicator),
                                          ENG_FIELD(IngameScreen, _turboHeadstartGearBackgrounds),
                                          ENG_FIELD(IngameScreen, _turboHeadstartGearLabels),
                                          ENG_FIELD(IngameScreen, _turboHeadstartGearsGlow),
                                          ENG_FIELD(IngameScreen, _turboHeadstartBase),
                                          ENG_FIELD(IngameScreen, _turboHeadstartPanel),
                                          ENG_FIELD(IngameScreen, _scoreBoosterUI),
                                          ENG_FIELD(IngameScreen, _scoreBoosterIndicator),
                                          ENG_FIELD(IngameScreen, _scoreBoosterGearBackgrounds),
                                          ENG_FIELD(IngameScreen, _scoreBoosterGearLabels),
                                          ENG_FIELD(IngameScreen, _scoreBoosterGearsGlow),
                                          ENG_FIELD(IngameScreen, _scoreBoosterBase),
                                          ENG_FIELD(IngameScreen, _scoreBoosterPanel)});
    PVPHeadHelper::registerType();
}
