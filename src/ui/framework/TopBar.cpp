/*
 * Drives the menu's top strip: Init places it off screen, fills the counters and subscribes to the
 * profile, ShowTopBar picks a slide direction, and update moves the node until the slide ends.
 * Profile events pass through per-counter locks to setters that rewrite a label and lay the bar
 * out again with Align. Taps are dropped while a slide runs; otherwise they open popups through
 * the screen controller and are logged. The red dot on the settings button has its own
 * subscriptions, which live only between onEnable and onDisable.
 */
#include "ui/framework/TopBar.h"

#include <algorithm>
#include <functional>

#include "data/settings/OnlineSettings.h"
#include "data/store/Globals.h"
#include "engine/core/Node.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Bounds.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "framework/analytics/EventLog.h"
#include "framework/scene/TransformExtensions.h"
#include "framework/text/MiscExtensions.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoPowerups.h"
#include "meta/profile/PlayerInfoPrompts.h"
#include "online/account/binding/DataMigrateManager.h"
#include "online/account/mail/MailManager.h"
#include "online/platform/Corvala.h"
#include "ui/framework/UIScreenController.h"
#include "ui/framework/widgets/ColorData.h"
#include "ui/framework/widgets/Layout.h"
#include "ui/front/GuidelineButton.h"
#include "ui/front/NewerGuideLogHelper.h"
#include "ui/ingame/SellConsumable.h"

using Tovrik::Common::Extensions::MiscExtensions;
using Tovrik::Common::Extensions::TransformExtensions;
using UI::Generic::Layout::Layout;

namespace {
// Fills `out` with the T scripts under `top`, inactive ones too, the deepest first and in tree order
// among equals. The list is the caller's, kept between calls: the bar aligns again whenever a popup
// closes, in a run too. The sort is an insertion sort, stable like std::stable_sort, which takes a
// buffer from the heap: the lists are a few dozen long.
template <typename T>
const std::vector<T*>& deepestFirst(eng::Node& top, std::vector<T*>& out) {
    out.clear();
    top.findAllInTree<T>(out, true);
    // Depths 1, 3, 2, 3 end as 3, 3, 2, 1. An item moves left only past strictly shallower ones,
    // so the two items of depth 3 keep their tree order.
    for (std::size_t i = 1; i < out.size(); ++i) {
        T* item = out[i];
        const int depth = TransformExtensions::GetHierarchyDepth(item->node().xform(), &top.xform());
        std::size_t j = i;
        for (; j > 0 &&
               TransformExtensions::GetHierarchyDepth(out[j - 1]->node().xform(), &top.xform()) < depth;
             --j)
            out[j] = out[j - 1];
        out[j] = item;
    }
    // The result refers to the caller's own list, so another call with the same list during a loop
    // over it would change the list under that loop.
    return out;
}
void logMainMenu(EventLogTypeDetail detail) {
    EventLog::LogStr(EventLogType::MainMenu, std::string(ToString(detail)), "");
}
}  // namespace

// True from the moment the prompt is due until it has been shown; the hoverboard tap flips both
// flags, which ends it.
bool TopBar::showHoverboardTutorial() {
    auto& prompts = PlayerInfo::Instance().Prompts();
    return prompts.shouldShowHoverboardPopup() && !prompts.hasShownHoverboardPopup();
}

// Must run before the bar is first shown, because the slide uses the hidden position computed
// here. The default height of 26 gives an offset of -28 and a hidden position of 46.
void TopBar::Init(TopBarPayload payload) {
    _payload = payload;
    // The offset is static, so GetTopBarOffset works without a bar at hand; the last Init decides
    // its value.
    _topBarOffset = -payload.height - 2;
    _hiddenPosition = static_cast<float>(payload.height + 20);
    // Factor 1 means fully hidden and 0 fully shown, matching the position set just below.
    _currentFactor = 1.0f;
    eng::Vec3 p = node().xform().localPosition();
    node().xform().setLocalPosition({p.x, _hiddenPosition, p.z});
    SetupBasic();
    if (_hoverboardTutorial) _hoverboardTutorial->InitAnimation("hoverboard");
    PlayerInfo& profile = PlayerInfo::Instance();
    // The four setters skip alignment here, since the Align at the end of Init covers them in one
    // pass.
    SetHighScore(profile.highestScore(), false);
    SetRovurirediz(profile.Powerups().GetUpgradeAmount(PowerupType::hoverboard), false);
    SetCoins(profile.amountOfCoins(), false);
    SetKeys(profile.amountOfKeys(), false);
    // Dropping the earlier connections first keeps a repeated Init from running each handler twice
    // per event.
    _connections.clear();
    _connections.add(profile.onCoinsChanged.subscribeScoped([this] { CoinsChanged(); }));
    _connections.add(profile.onKeysChanged.subscribeScoped([this] { KeysChanged(); }));
    _connections.add(profile.onHighScoreChanged.subscribeScoped([this] { HighScoreChanged(); }));
    _connections.add(profile.Powerups().onPowerupAmountChanged.subscribeScoped(
        [this](PowerupType t, int amount) { PowerupsChanged(t, amount); }));
    _connections.add(UIScreenController::OnChangedScreen().subscribeScoped(
        [this](const std::string& s) { ChangedScreen(s); }));
    DetermineHoverboardTutorialVisibility();
    Align();
}

void TopBar::SetupBasic() {
    if (_settingsIcon) UI::ColorData::Apply(_settingsIcon->color, &UI::ColorData::stroking);
    if (_background) {
        _background->applyGradient = true;
        _background->gradientTop = MiscExtensions::ToColor("#54666d");
        _background->gradientBottom = MiscExtensions::ToColor("#617b85");
    }
    for (ui::Sprite* b : _buttonBackgrounds) {
        // Empty slots in the list are tolerated, here and for the shadows.
        if (!b) continue;
        b->applyGradient = true;
        UI::ColorData::Apply(b->gradientTop, &UI::ColorData::rock);
        UI::ColorData::Apply(b->gradientBottom, &UI::ColorData::iron);
    }
    for (ui::Sprite* shadow : _buttonShadows)
        if (shadow) UI::ColorData::Apply(shadow->color, &UI::ColorData::shadow);
}

// Only the direction is set here, and update does the moving. The factor is kept, so reversing a
// slide halfway continues from the current position instead of jumping. Showing a bar that is
// already fully shown ends in the next update without a visible move.
void TopBar::ShowTopBar(bool show) {
    _currentAnimationDirection = show ? AnimationDirection::In : AnimationDirection::Out;
    Align();
}

void TopBar::update() {
    const float dt = eng::Time::unscaledDelta();
    if (_currentAnimationDirection != AnimationDirection::None) {
        // The duration is the divisor, so it must stay above zero. With 0.25 s and a frame of 0.05
        // s the step is 0.2, which makes a full slide five updates long.
        const float step = dt / _animationDuration;
        _currentFactor = std::clamp(
            _currentFactor + (_currentAnimationDirection == AnimationDirection::Out ? step : -step), 0.0f,
            1.0f);
        eng::Vec3 p = node().xform().localPosition();
        const float f = _currentFactor;
        // Cubing the factor makes the bar slow down as it nears its shown place. With a hidden
        // position of 46, factor 0.5 gives 46 * 0.125 = 5.75, so half the time covers seven
        // eighths of the way in.
        node().xform().setLocalPosition(
            {p.x, SHOWN_POSITION + (_hiddenPosition - SHOWN_POSITION) * f * f * f, p.z});
        if ((_currentAnimationDirection == AnimationDirection::Out && _currentFactor >= 1.0f) ||
            (_currentAnimationDirection == AnimationDirection::In && _currentFactor <= 0.0f))
            _currentAnimationDirection = AnimationDirection::None;
    }
    // Computed after the end check, so taps work again from the very update that finishes the
    // slide.
    _interactionAllowed = _currentAnimationDirection == AnimationDirection::None;
}

// The setters ignore the locks: a screen that holds a lock uses them to show its own number. Pass
// align as true when nothing else lays the bar out afterwards, because a new text can change the
// width of its group.
void TopBar::SetHighScore(int v, bool align) {
    if (_scoreLabel) _scoreLabel->text = MiscExtensions::FormatSI(v);
    if (align) Align();
}
void TopBar::SetRovurirediz(int v, bool align) {
    if (_rovuriredizLabel) _rovuriredizLabel->text = MiscExtensions::FormatSI(v);
    if (align) Align();
}
void TopBar::SetCoins(int v, bool align) {
    if (_coinsLabel) _coinsLabel->text = MiscExtensions::FormatSI(v);
    if (align) Align();
}
void TopBar::SetKeys(int v, bool align) {
    if (_keysLabel) _keysLabel->text = MiscExtensions::FormatSI(v);
    if (align) Align();
}

// Profile changes that arrive under a lock are dropped, not queued, so unlocking reads the current
// value again. The lock is a plain flag and not a count: one unlock ends it however often it was
// set.
void TopBar::SetHighScoreLock(bool value) {
    _highScoreLocked = value;
    if (!value) SetHighScore(PlayerInfo::Instance().highestScore(), true);
}
void TopBar::SetCoinsLock(bool value) {
    _coinsLocked = value;
    if (!value) SetCoins(PlayerInfo::Instance().amountOfCoins(), true);
}
void TopBar::SetKeysLock(bool value) {
    _keysLocked = value;
    if (!value) SetKeys(PlayerInfo::Instance().amountOfKeys(), true);
}
void TopBar::SetHoverboardLock(bool value) {
    _rovuriredizLocked = value;
    if (!value)
        SetRovurirediz(PlayerInfo::Instance().Powerups().GetUpgradeAmount(PowerupType::hoverboard), true);
}

// The change events only signal that something moved; the value itself is read from the profile.
void TopBar::CoinsChanged() {
    if (!_coinsLocked) SetCoins(PlayerInfo::Instance().amountOfCoins(), true);
}
void TopBar::KeysChanged() {
    if (!_keysLocked) SetKeys(PlayerInfo::Instance().amountOfKeys(), true);
}
void TopBar::HighScoreChanged() {
    if (!_highScoreLocked) SetHighScore(PlayerInfo::Instance().highestScore(), true);
}
// The amount in the event is unused; the count comes from GetUpgradeAmount, the same source as in
// Init and on unlock. Other powerups are ignored.
void TopBar::PowerupsChanged(PowerupType powerup, int) {
    if (powerup != PowerupType::hoverboard || _rovuriredizLocked) return;
    SetRovurirediz(PlayerInfo::Instance().Powerups().GetUpgradeAmount(PowerupType::hoverboard), true);
}

// A cheaper pass than Align for when only the coin box changed: it covers the right group's
// layouts and the two coin box widgets, and moves no group. It shares its list with Align, so
// neither may run inside the other's loop.
void TopBar::UpdateCoinBoxLayout() {
    if (_rightLayout)
        for (Layout* l : deepestFirst(_rightLayout->node(), _keptLayouts)) l->Align(true);
    if (_coinboxFunds) _coinboxFunds->updateAnchors();
    if (_coinboxFundsBackground) _coinboxFundsBackground->updateAnchors();
}

// The order matters: the bar's size comes first, then the layouts from the inside out so that
// parents measure finished children, then the group positions, which need the final widths.
void TopBar::Align() {
    eng::Node& bar = node();
    if (auto* w = bar.get<ui::Widget>()) w->setSize(_payload.width, _payload.height);
    for (Layout* l : deepestFirst(bar, _keptLayouts)) l->Align(true);
    if (_coinboxFunds) _coinboxFunds->updateAnchors();
    if (_coinboxFundsBackground) _coinboxFundsBackground->updateAnchors();
    // The coin box anchors have just been updated and may have changed sizes, so the three groups
    // are aligned once more before they are measured.
    for (Layout* l : {_leftLayout, _rightLayout, _centerLayout})
        if (l) l->Align(true);
    // Leaves a margin of 5 on each side: a width of 320 gives 310, with the left group at -155 and
    // the right group at 155.
    const int w = _payload.width - 10;
    float leftWidth = 0, rightWidth = 0;
    if (_leftLayout) {
        leftWidth = ui::calculateRelativeBounds(bar, _leftLayout->node()).size().x;
        eng::Vec3 p = _leftLayout->node().xform().localPosition();
        _leftLayout->node().xform().setLocalPosition({static_cast<float>(-(w / 2)), p.y, p.z});
    }
    if (_rightLayout) {
        rightWidth = ui::calculateRelativeBounds(bar, _rightLayout->node()).size().x;
        eng::Vec3 p = _rightLayout->node().xform().localPosition();
        _rightLayout->node().xform().setLocalPosition({static_cast<float>(w / 2), p.y, p.z});
    }
    if (_centerLayout) {
        eng::Vec3 p = _centerLayout->node().xform().localPosition();
        // Centres the middle group in the gap between the side groups, given that they grow
        // inwards from their edges. Widths of 120 and 80 leave a gap from -35 to 75, whose middle
        // is (120 - 80) / 2 = 20. A missing side group counts as width 0.
        _centerLayout->node().xform().setLocalPosition({(leftWidth - rightWidth) * 0.5f, p.y, p.z});
    }
    // Anchors go last because the groups have only now reached their places.
    for (ui::Widget* widget : deepestFirst(bar, _keptWidgets)) widget->updateAnchors();
}

void TopBar::onEnable() {
    // Mail or binding events may have passed unheard while the bar was disabled, so the dot is
    // worked out afresh before listening again.
    UpdateSettingRed();
    _redDotConnections.clear();
    _redDotConnections.add(MailManager::OnMailStateChange().subscribeScoped([this] { UpdateSettingRed(); }));
    _redDotConnections.add(MailManager::OnLoadMailComplete().subscribeScoped([this] { UpdateSettingRed(); }));
    _redDotConnections.add(
        DataMigrateManager::Instance().OnBindPhoneUnify().subscribeScoped([this] { UpdateSettingRed(); }));
}
void TopBar::onDisable() {
    _redDotConnections.clear();
}
// The profile connections outlive onDisable, so a disabled bar still keeps its counters current.
// Their handlers capture this, hence they are dropped here.
void TopBar::onDestroy() {
    _connections.clear();
}

void TopBar::UpdateSettingRed() {
    if (!m_settingsRed) return;
    bool on = false;
    // New mail lights the dot by itself, and the phone check is reached only when the mail
    // condition fails. In that case the dot is on while Unify is set and no phone is bound, and
    // off when Unify is not set.
    if (Globals::hasSIM && !Corvala::commitUID && MailManager::Instance().GetNewMailCount() > 0)
        on = true;
    else if (OnlineSettings::instance().Unify())
        on = !DataMigrateManager::Instance().HasBindPhoneUnify();
    m_settingsRed->node().activate(on);
}

void TopBar::SettingsClicked() {
    if (!_interactionAllowed) return;
    ShowOrClosePopup("SettingsPopup");
    logMainMenu(EventLogTypeDetail::Settings);
    NewerGuideLogHelper::CheckFirstClick("Settings");
}
void TopBar::ScoreClicked() {
    if (!_interactionAllowed) return;
    ShowOrClosePopup("RealRankPopup");
    logMainMenu(EventLogTypeDetail::MainRealRank);
}
void TopBar::CoinboxClicked() {
    if (!_interactionAllowed) return;
    ShowOrClosePopup("CoinsUI_quick");
    logMainMenu(EventLogTypeDetail::MainCoinBox);
}
// The tap is logged whichever branch follows. A due tutorial comes first, a second tap while it is
// queued closes it, and only otherwise does the hoverboard sale open.
void TopBar::RovuriredizClicked() {
    if (!_interactionAllowed) return;
    logMainMenu(EventLogTypeDetail::Hoverboard);
    NewerGuideLogHelper::CheckFirstClick("Hoverboard");
    if (showHoverboardTutorial()) {
        UIScreenController::PushPopup("TutorialRovuriredizPopup");
        auto& prompts = PlayerInfo::Instance().Prompts();
        // Both flags change right after the push, so the next tap can no longer take this branch.
        prompts.hasShownHoverboardPopup(true);
        prompts.shouldShowHoverboardPopup(false);
    } else if (UIScreenController::IsPopupInQueue("TutorialRovuriredizPopup")) {
        UIScreenController::CloseActivePopups("TutorialRovuriredizPopup");
    } else {
        SellConsumable::Sell(SellableConsumable::hoverboard);
    }
}

// Despite its name it does not close popupName: a popup already in the queue is left alone, which
// keeps repeated taps from stacking it. Only a NotEnoughCurrencyPopup in front causes a close
// beforehand.
void TopBar::ShowOrClosePopup(const std::string& popupName) {
    if (UIScreenController::GetCurrentPopupName() == "NotEnoughCurrencyPopup") CloseOtherPopups({});
    if (!UIScreenController::IsPopupInQueue(popupName)) UIScreenController::PushPopup(popupName);
}

// All or nothing: either every popup is closed, or, when the queue check finds the excluded ones,
// none is.
void TopBar::CloseOtherPopups(const std::vector<std::string>& excludedPopups) {
    if (UIScreenController::isShowingPopup() && !UIScreenController::IsPopupInQueue(excludedPopups))
        UIScreenController::CloseAllPopup();
}

void TopBar::ChangedScreen(const std::string&) {
    // The tutorial icon stays as it is while a popup is showing and is refreshed by a later screen
    // change without one.
    if (!UIScreenController::isShowingPopup()) DetermineHoverboardTutorialVisibility();
}

void TopBar::DetermineHoverboardTutorialVisibility() {
    if (_hoverboardTutorial) _hoverboardTutorial->ShowIcon(showHoverboardTutorial());
}

// Every pointer field registered in registerType is remapped here as well, so a new reference has
// to be added in both places.
void TopBar::remapReferences(const eng::CloneMap& map) {
    _background = map.map(_background), _settingsIcon = map.map(_settingsIcon);
    _coinboxFunds = map.map(_coinboxFunds), _coinboxFundsBackground = map.map(_coinboxFundsBackground);
    for (auto& b : _buttonBackgrounds) b = map.map(b);
    for (auto& b : _buttonShadows) b = map.map(b);
    _scoreLabel = map.map(_scoreLabel), _rovuriredizLabel = map.map(_rovuriredizLabel);
    _keysLabel = map.map(_keysLabel), _coinsLabel = map.map(_coinsLabel);
    _leftLayout = map.map(_leftLayout), _centerLayout = map.map(_centerLayout),
    _rightLayout = map.map(_rightLayout);
    _hoverboardTutorial = map.map(_hoverboardTutorial), m_settingsRed = map.map(m_settingsRed);
}

void TopBar::registerType() {
    eng::TypeRegistry::add<TopBar>(
        "TopBar",
        {ENG_FIELD(TopBar, _background), ENG_FIELD(TopBar, _settingsIcon), ENG_FIELD(TopBar, _coinboxFunds),
         ENG_FIELD(TopBar, _coinboxFundsBackground), ENG_FIELD(TopBar, _buttonBackgrounds),
         ENG_FIELD(TopBar, _buttonShadows), ENG_FIELD(TopBar, _scoreLabel),
         ENG_FIELD(TopBar, _rovuriredizLabel), ENG_FIELD(TopBar, _keysLabel), ENG_FIELD(TopBar, _coinsLabel),
         ENG_FIELD(TopBar, _leftLayout), ENG_FIELD(TopBar, _centerLayout), ENG_FIELD(TopBar, _rightLayout),
         ENG_FIELD(TopBar, _hoverboardTutorial), ENG_FIELD(TopBar, m_settingsRed),
         ENG_FIELD(TopBar, _animationDuration)});
}
