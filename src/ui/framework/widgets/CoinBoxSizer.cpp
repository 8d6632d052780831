/*
 * Lays out the box that shows coins, keys and golden keys, and keeps its numbers current. A change
 * event, or Init the first time, writes a number into its label, fits that segment's background to
 * the label and then places the whole row again from right to left, ending with the shadow, the
 * add-funds sprite and the collider. The widths measured while placing are kept in members that
 * the later steps read, so the order of these steps matters. Amounts, switches and actions come
 * from one shared set of sources. While game time stands still, the particles are advanced by real
 * time.
 */
#include "ui/framework/widgets/CoinBoxSizer.h"

#include <cmath>
#include <string>

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/fx/ParticleEmitter.h"
#include "engine/physics/Colliders.h"
#include "engine/ui/Anchor.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"

namespace {
// In the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
int roundEven(float v) {
    return static_cast<int>(std::nearbyint(v));
}
bool activeSelf(const eng::Node* n) {
    return n && n->isActiveSelf();
}
void activate(eng::Node* n, bool on) {
    if (n) n->activate(on);
}
// A missing widget counts as lying at the origin, and as having no width in the helper below, so
// the layout can run its sums without testing each part.
eng::Vec3 pos(const ui::Widget* w) {
    return w ? w->node().xform().localPosition() : eng::Vec3{};
}
void setPos(ui::Widget* w, eng::Vec3 p) {
    if (w) w->node().xform().setLocalPosition(p);
}
float width(const ui::Widget* w) {
    return w ? static_cast<float>(w->width) : 0.0f;
}
}  // namespace

// The sources are shared by all coin boxes and handed out by reference, so replacing one affects
// every box.
CoinBoxSizer::Sources& CoinBoxSizer::sources() {
    static Sources s;
    return s;
}

// Half the width and height, the distance from a widget's centre to its edges: 200 by 100 gives
// (100, 50).
eng::Vec2 CoinBoxSizer::CalculateDistanceToBounds(const ui::Widget* widget) {
    if (!widget) return {};
    return {static_cast<float>(widget->width) * 0.5f, static_cast<float>(widget->height) * 0.5f};
}

// Moves the default position by the custom offset and half the widget's size, towards its upper
// right corner. With a default of (0, 0), an offset of (10, -5) and a widget of 200 by 100 the
// result is (110, 45). Without a widget just the offset counts, and z stays the default's.
eng::Vec3 CoinBoxSizer::CalculateCoinboxPosition(const ui::Widget* widget, eng::Vec3 def, float x, float y) {
    const eng::Vec2 d = CalculateDistanceToBounds(widget);
    return {def.x + x + d.x, def.y + y + d.y, def.z};
}

void CoinBoxSizer::Init(ui::Widget* widgetAnchor, bool fundsEnabled, bool coinsEnabled, bool keysEnabled,
                        bool exChangeEnabled, float xOffset_custom, float yOffset_custom,
                        float zOffset_custom, bool goldenKenEnabled) {
    // Has to come before the labels are filled below, because the change handlers return early for
    // a segment whose parent is inactive.
    EnableElements(fundsEnabled, coinsEnabled, keysEnabled, exChangeEnabled, goldenKenEnabled);
    eng::Node* parent = node().parent();
    parentAnchor = parent ? parent->get<ui::Anchor>() : nullptr;
    if (widgetAnchor) {
        if (parentAnchor) {
            parentAnchor->side = ui::AnchorSide::Center;
            parentAnchor->container = &widgetAnchor->node();
        }
        node().xform().setLocalPosition(CalculateCoinboxPosition(
            widgetAnchor, UIScreenController::POPUP_DEFAULT_POSITION, xOffset_custom, yOffset_custom));
    } else {
        if (parentAnchor) parentAnchor->side = ui::AnchorSide::Top;
        node().xform().setLocalPosition(CalculateCoinboxPosition(
            nullptr, UIScreenController::SCREEN_DEFAULT_POSITION(), xOffset_custom, yOffset_custom));
        // Only without an anchor widget, and again on every Init: the offset accumulates.
        _depthOffset_default += zOffset_custom;
    }
    // The depth goes on the parent, not on the box, and x and y are kept because the anchor side
    // set above concerns the same node.
    if (parent) {
        const eng::Vec3 p = parent->xform().localPosition();
        parent->xform().setLocalPosition({p.x, p.y, _depthOffset_default});
    }
    // The first Init fills the labels. Later calls leave them to the change events and to
    // onEnable, which refreshes them once this flag is set.
    if (!isInitialized) {
        OnCoinsChanged();
        OnKeysChanged();
        OnGoldenKeysChanged();
        isInitialized = true;
    }
}

void CoinBoxSizer::EnableElements(bool funds, bool coins, bool keys, bool exChange, bool golden) {
    _shadowEnabled = funds;
    if (_shadow) _shadow->node().activate(funds);
    if (auto* box = node().get<eng::BoxCollider>()) box->setEnabled(funds);
    activate(_fundsParent, funds);
    activate(_coinsParent, coins);
    activate(_keysParent, keys);
    // Golden keys need the caller's wish, a running sim and the switch; hasSim is tested first so
    // that the switch isn't asked without one.
    activate(_goldenKeysParent, golden && sources().hasSim() && sources().goldKeySwitch());
    if (labelPhoneNumber) labelPhoneNumber->text = sources().servicePhone();
    if (_complainPhone)
        _complainPhone->text = Strings::Get(std::string_view("UI_COINBOX_CUSTOMER_SERVICE_PHONE"));
    activate(feedbackButton, sources().showFeedback());
    if (phoneNumberButton) {
        phoneNumberButton->activate(exChange);
        // With no other element shown, the phone button moves up by 35. The shift is added to its
        // current position, so it applies again on each such call.
        if (!funds && !coins && !keys && exChange) {
            const eng::Vec3 p = phoneNumberButton->xform().localPosition();
            phoneNumberButton->xform().setLocalPosition({p.x, p.y + 35, p.z});
        }
    }
    activate(_complainButton, false);
}

// The background is resized just while the segment is active, but the row is placed either way, so
// the neighbours close up when a segment is hidden.
void CoinBoxSizer::AdjustCoinsSegmentSize() {
    if (activeSelf(_coinsParent) && _grayFGCoins)
        _grayFGCoins->width = roundEven(width(coinAmountLabel) + COINS_FG_SCALE_OFFSET);
    PlaceSegments();
}

void CoinBoxSizer::_AdjustKeysSegmentSize() {
    if (activeSelf(_keysParent) && _grayFGKeys)
        _grayFGKeys->width = roundEven(KEYS_FG_SCALE_OFFSET + _cachedCoinIconOffset + width(keyAmountLabel));
    PlaceSegments();
}

void CoinBoxSizer::AdjustGoldenKeysSegmentSize() {
    if (activeSelf(_goldenKeysParent) && _grayFGGoldenKeys)
        _grayFGGoldenKeys->width = roundEven(2 * GOLDENKEYS_FG_SCALE_OFFSET + width(_goldenKeyAmountLabel));
    PlaceSegments();
}

// Works from right to left with the coins background as the fixed point: keys start at its left
// edge, golden keys beyond the key icon. A hidden segment counts with a background width of 0.
void CoinBoxSizer::PlaceSegments() {
    if (activeSelf(_coinsParent)) {
        // Icons are drawn at half scale, so half the sprite's width is the room an icon really
        // takes. The offset is what the key label is moved left by, and it is smaller when no
        // coins are shown.
        _cachedCoinIconOffset = width(_coinIcon) / 3;
        _cachedCoinIconWidth = width(_coinIcon) / 2;
        _cachedCoinsFGWidth = width(_grayFGCoins);
    } else {
        _cachedCoinIconOffset = width(_coinIcon) / 6;
        _cachedCoinIconWidth = 0;
        _cachedCoinsFGWidth = 0;
    }
    _cachedKeysIconWidth = width(_keyIcon) / 2;
    _cachedKeysFGWidth = activeSelf(_keysParent) ? width(_grayFGKeys) : 0;
    _cacheGoldenKeysIconWidth = width(_goldenKeyIcon) / 2;
    _cacheGoldenKeysFGWidth = activeSelf(_goldenKeysParent) ? width(_grayFGGoldenKeys) : 0;

    const eng::Vec3 C = pos(_grayFGCoins);
    // Twice the value, not the value: icons sit in a parent scaled by one half.
    setPos(_coinIcon, {2 * (C.x - _cachedCoinsFGWidth - 0.5f * _cachedCoinIconWidth), 2 * C.y, C.z});
    eng::Vec3 K = pos(_grayFGKeys);
    // A background's position is its right edge here, so subtracting the coins' width gives the
    // point where the keys begin: -90 in the example above.
    K.x = C.x - _cachedCoinsFGWidth;
    setPos(_grayFGKeys, K);
    if (keyAmountLabel) {
        eng::Vec3 l = pos(keyAmountLabel);
        setPos(keyAmountLabel, {K.x - _cachedCoinIconOffset, l.y, l.z});
    }
    const eng::Vec3 ki = pos(_keyIcon);
    setPos(_keyIcon, {2 * (K.x - _cachedKeysFGWidth - 0.5f * _cachedKeysIconWidth), 2 * ki.y, ki.z});
    eng::Vec3 G = pos(_grayFGGoldenKeys);
    // Reads the key icon's position after it was moved just above; the factor of one half undoes
    // the doubling for the scaled parent.
    G.x = 0.5f * pos(_keyIcon).x + GOLDENKEYS_FG_SCALE_OFFSET;
    setPos(_grayFGGoldenKeys, G);
    if (_goldenKeyAmountLabel) {
        const eng::Vec3 l = pos(_goldenKeyAmountLabel);
        setPos(_goldenKeyAmountLabel, {G.x - GOLDENKEYS_FG_SCALE_OFFSET, l.y, l.z});
    }
    const eng::Vec3 gi = pos(_goldenKeyIcon);
    setPos(_goldenKeyIcon,
           {G.x - _cacheGoldenKeysFGWidth + 0.5f * _cacheGoldenKeysIconWidth, 2 * gi.y, gi.z});
    // The shadow starts at the coins' right edge and is then given the width of the whole row.
    setPos(_shadow, C);
    ScaleElementsThatStrechTheBox();
}

void CoinBoxSizer::ScaleElementsThatStrechTheBox() {
    // Sums the widths PlaceSegments has just cached, so it must run last. Backgrounds of 90 and 70
    // without golden keys give 160 plus the shadow offset.
    const float W = _cachedCoinsFGWidth + _cachedKeysFGWidth + _cacheGoldenKeysFGWidth + _shadowWidthOffset;
    const float H = _addFundsSprite ? static_cast<float>(_addFundsSprite->height) : 0.0f;
    if (_shadow) _shadow->setSize(roundEven(W), roundEven(H));
    // The height passed in is the sprite's own, so just its width changes. It reaches past the
    // shadow by half the cached key icon width, a quarter of the key sprite's.
    if (_addFundsSprite) _addFundsSprite->setSize(roundEven(W + 0.5f * _cachedKeysIconWidth), roundEven(H));
    if (_boxCollider && _addFundsSprite) {
        // Read after the resize above, so the collider matches the new width. The centre lies half
        // a width left of the sprite's position: at x 10 and width 300 it is -140, covering -290
        // to 10. The collider's depth is kept.
        const float w = width(_addFundsSprite);
        _boxCollider->size = {w, 2 * static_cast<float>(_addFundsSprite->height), _boxCollider->size.z};
        _boxCollider->center = {pos(_addFundsSprite).x - w / 2, 0, BOX_COLLIDER_DEPTH};
    }
}

void CoinBoxSizer::AddFunds() {
    // The particles stop before the popup opens and start again in onEnable.
    EnableParticleSystem(false);
    UIScreenController::PushPopup("CoinsUI_quick");
}

void CoinBoxSizer::ExChange() {
    sources().openRedeemView();
}

// Stops each emitter even when enabling, so that the effect begins afresh; emitters hidden in the
// tree stay stopped.
void CoinBoxSizer::EnableParticleSystem(bool enable) {
    for (eng::ParticleEmitter* p : particleLisct) {
        if (!p) continue;
        const bool shown = p->node().isActiveInTree();
        p->stop();
        if (shown && enable) p->play();
    }
}

// Moves the visible emitters on by hand, by the real time passed in, for the frames in which game
// time doesn't advance.
void CoinBoxSizer::EnableParticleSystem2(float dt) {
    for (eng::ParticleEmitter* p : particleLisct) {
        if (!p || !p->node().isActiveInTree()) continue;
        p->advance(dt);
        p->play(false);
    }
}

void CoinBoxSizer::awake() {
    // Without this start value the first update would take the whole time since startup as one
    // frame.
    _timeAtLastFrame = eng::Time::realtimeSinceStartup();
    _particleSystem = node().get<eng::ParticleEmitter>();
}

void CoinBoxSizer::update() {
    const double now = eng::Time::realtimeSinceStartup();
    _deltaTime = static_cast<float>(now - _timeAtLastFrame);
    // Stored on running frames too, so that the first frame after time is halted advances the
    // particles by one frame and not by the whole time before it.
    _timeAtLastFrame = now;
    if (eng::Time::timeScale() == 0) EnableParticleSystem2(_deltaTime);
}

void CoinBoxSizer::showFeedbackPage() {
    sources().openFeedbackPage();
}

void CoinBoxSizer::CallTelephoneNumber() {
    sources().callServicePhone();
}

void CoinBoxSizer::onEnable() {
    // A source may have no event to offer; the connection then stays empty and resetting it does
    // nothing. The handlers capture this box, so the connections must not outlive it.
    const auto follow = [this](eng::Event<>* event, void (CoinBoxSizer::*handler)()) {
        return event ? event->subscribeScoped([this, handler] { (this->*handler)(); })
                     : eng::ScopedConnection{};
    };
    _coinsChanged = follow(sources().coinsChanged(), &CoinBoxSizer::OnCoinsChanged);
    _keysChanged = follow(sources().keysChanged(), &CoinBoxSizer::OnKeysChanged);
    _goldenKeysChanged = follow(sources().goldenKeysChanged(), &CoinBoxSizer::OnGoldenKeysChanged);
    // Catches up on changes missed while the box was disabled and had no subscriptions. Before the
    // first Init it isn't yet settled which segments are shown.
    if (isInitialized) {
        OnCoinsChanged();
        OnKeysChanged();
        OnGoldenKeysChanged();
    }
    if (eng::Time::timeScale() > 0) EnableParticleSystem(true);
}

void CoinBoxSizer::start() {
    // Coins go first, because placing them fills _cachedCoinIconOffset, which the key segment adds
    // to its width.
    AdjustCoinsSegmentSize();
    _AdjustKeysSegmentSize();
    AdjustGoldenKeysSegmentSize();
    _panel = ui::Panel::of(node());
}

void CoinBoxSizer::onDisable() {
    // Dropping the connections keeps a disabled box from laying itself out; onEnable makes new
    // ones.
    _coinsChanged.reset();
    _keysChanged.reset();
    _goldenKeysChanged.reset();
    EnableParticleSystem(false);
}

// Switching this off freezes the coin number while keys and golden keys go on updating. Switching
// it on shows the current amount at once, without waiting for the next event.
void CoinBoxSizer::setUpdateAutomatically(bool v) {
    _updateAutomatically = v;
    if (v) OnCoinsChanged();
}

namespace {
// A static panel draws its widgets where they were: let it see the new number's layout once. The
// box's own panel once it has started, the label's before.
void refreshStatic(ui::Label* l, ui::Panel* boxPanel) {
    if (!l || !l->node().isActiveInTree()) return;
    ui::Panel* p = boxPanel ? boxPanel : ui::Panel::of(l->node());
    if (p && p->isStatic) p->refresh();
}
}  // namespace

// The order is fixed: the text sets the label's width, the width sets the background, and the
// panel is refreshed once the row has its final layout. The key handlers below follow the same
// steps.
void CoinBoxSizer::OnCoinsChanged() {
    if (!_updateAutomatically || !activeSelf(_coinsParent) || !coinAmountLabel) return;
    coinAmountLabel->text = std::to_string(sources().coins());
    coinAmountLabel->printedSize();  // a label that takes its printed size has the new width now
    AdjustCoinsSegmentSize();
    refreshStatic(coinAmountLabel, _panel);
}

void CoinBoxSizer::OnKeysChanged() {
    if (!activeSelf(_keysParent) || !keyAmountLabel) return;
    keyAmountLabel->text = std::to_string(sources().keys());
    keyAmountLabel->printedSize();
    _AdjustKeysSegmentSize();
    refreshStatic(keyAmountLabel, _panel);
}

void CoinBoxSizer::OnGoldenKeysChanged() {
    if (!activeSelf(_goldenKeysParent) || !_goldenKeyAmountLabel) return;
    _goldenKeyAmountLabel->text = std::to_string(sources().goldenKeys());
    _goldenKeyAmountLabel->printedSize();
    AdjustGoldenKeysSegmentSize();
    refreshStatic(_goldenKeyAmountLabel, _panel);
}

// Walks the addresses of the members, grouped by type, so that each pointer is replaced in place.
// A new reference field has to join the list of its type.
void CoinBoxSizer::remapReferences(const eng::CloneMap& map) {
    for (ui::Sprite** s : {&_addFundsSprite, &_grayFGCoins, &_coinIcon, &_grayFGKeys, &_keyIcon, &_shadow,
                           &_grayFGGoldenKeys, &_goldenKeyIcon})
        *s = map.map(*s);
    for (eng::Node** n : {&_fundsParent, &_coinsParent, &_keysParent, &_complainButton, &phoneNumberButton,
                          &feedbackButton, &_goldenKeysParent})
        *n = map.map(*n);
    for (ui::Label** l :
         {&_complainPhone, &labelPhoneNumber, &_goldenKeyAmountLabel, &coinAmountLabel, &keyAmountLabel})
        *l = map.map(*l);
    _boxCollider = map.map(_boxCollider);
    for (eng::ParticleEmitter*& p : particleLisct) p = map.map(p);
}

namespace uiwidgets {
void registerCoinBoxTypes() {
    using C = CoinBoxSizer;
    // The cached widths, the panel and the connections are left out, as they are worked out while
    // the box runs. _depthOffset_default is registered, so Init adds its offsets to the value
    // loaded for it.
    eng::TypeRegistry::add<C>("CoinBoxSizer", {ENG_FIELD(C, _addFundsSprite),
                                               ENG_FIELD(C, _grayFGCoins),
                                               ENG_FIELD(C, _coinIcon),
                                               ENG_FIELD(C, _grayFGKeys),
                                               ENG_FIELD(C, _keyIcon),
                                               ENG_FIELD(C, _shadow),
                                               ENG_FIELD(C, _fundsParent),
                                               ENG_FIELD(C, _coinsParent),
                                               ENG_FIELD(C, _keysParent),
                                               ENG_FIELD(C, _complainPhone),
                                               ENG_FIELD(C, labelPhoneNumber),
                                               ENG_FIELD(C, _complainButton),
                                               ENG_FIELD(C, phoneNumberButton),
                                               ENG_FIELD(C, feedbackButton),
                                               ENG_FIELD(C, _boxCollider),
                                               ENG_FIELD(C, _goldenKeysParent),
                                               ENG_FIELD(C, _grayFGGoldenKeys),
                                               ENG_FIELD(C, _goldenKeyIcon),
                                               ENG_FIELD(C, _goldenKeyAmountLabel),
                                               ENG_FIELD(C, coinAmountLabel),
                                               ENG_FIELD(C, keyAmountLabel),
                                               ENG_FIELD(C, particleLisct),
                                               ENG_FIELD(C, _depthOffset_default),
                                               ENG_FIELD(C, _shadowWidthOffset)});
}
}  // namespace uiwidgets
