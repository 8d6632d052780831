/*
 * Gives buttons and footer bars their normal, pressed, selected and unavailable looks. An overlay
 * button looks up a colour scheme for its type in Init, records the fill colour it rests at, and
 * from then on the state methods write colours at once while presses tween between the resting
 * colour and a darker one. Three small components do simpler press effects on one widget without
 * tweens. The older footer is cloned from a template by a loader, which then selects one of its
 * overlay buttons; the newer footer button takes its look and click action from a payload, so its
 * Init has to come before its other methods are of use.
 */
#include "ui/framework/widgets/Buttons.h"

#include <algorithm>

#include "data/screen/HNotchSupport.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Tween.h"
#include "engine/ui/Widget.h"
#include "framework/analytics/SDebug.h"
#include "ui/framework/UIButtonChangeScreen.h"
#include "ui/framework/UIScreen.h"
#include "ui/framework/UIScreenController.h"

namespace {

// Darkens red, green and blue by the same offset and keeps alpha. The subtraction is done in int
// and clamped at 0 because a negative result would wrap in a byte: with an offset of 30, a channel
// of 20 becomes 0 instead of 246.
eng::Color32 pressedOf(eng::Color32 c) {
    auto d = [](std::uint8_t v) {
        return static_cast<std::uint8_t>(std::max(0, v - GlobalColors::COLOR_BUTTON_PRESSED_OFFSET));
    };
    return {d(c.r), d(c.g), d(c.b), c.a};
}

// Returns null after logging when the template can't be loaded, so callers have to check the
// result. The log names the parent node to show which footer was affected.
eng::Node* cloneUnder(eng::Node& parent, const std::string& path) {
    const auto tpl = eng::Resources::loadTemplate(path);
    if (!tpl) {
        eng::Log::error("UIFooterLoader " + parent.name() + ": no template " + path);
        return nullptr;
    }
    return &parent.world().clone(*tpl, &parent);
}

// Disabling the tween component leaves the widget at whatever colour it had reached; a caller that
// wants a definite colour sets it afterwards.
void stopColorTween(ui::Widget* w) {
    if (!w) return;
    if (auto* t = w->node().get<ui::TweenColor>()) t->setEnabled(false);
}

}  // namespace

// ---- UIButtonOverlayOff ----

void UIButtonOverlayOff::awake() {
    // SetButtonType may already have run Init before the object awakes, and a second run would
    // read the sprite colours again.
    if (!_initDone) Init();
}

void UIButtonOverlayOff::Init() {
    _initDone = true;
    // A fill sprite that is already assigned wins; the node is just the fallback for finding one.
    if (!fillSprite && fillWithPrimeColor) fillSprite = fillWithPrimeColor->get<ui::Widget>();
    buttonColorScheme = GlobalColors::GetButtonColorScheme(buttonType, &node());
    if (fillSprite) {
        if (buttonColorScheme.original) fillSprite->color = *buttonColorScheme.original;
        // Read back after the scheme colour is applied, so a type without an original colour rests
        // at the colour the sprite already has. Running Init again for such a type records the
        // colour shown at that moment.
        originalFillColor = fillSprite->color;
    }
    if (overlay) {
        overlay->setEnabled(true);
        // The overlay's own colour is kept before the scheme's light colour replaces it.
        originalOverlayColor = overlay->color;
        if (buttonColorScheme.light) overlay->color = *buttonColorScheme.light;
    }
}

// Init reloads the scheme and resting colour, and the simulated release then tweens fill and
// overlay to them. The state lock isn't consulted here, and the collider is left as it was.
void UIButtonOverlayOff::SetButtonType(ButtonType type) {
    buttonType = type;
    Init();
    ButtonPressed(false);
}

void UIButtonOverlayOff::setCollider(bool on) {
    if (auto* w = node().get<ui::Widget>()) w->collider = on;
}

// Writes the resting colours directly, with no tween. A locked button ignores this and the other
// two state methods, so LockState(false) has to come before a change of state.
void UIButtonOverlayOff::GoToNormalState() {
    if (_buttonStateLocked) return;
    setCollider(true);
    if (fillSprite) fillSprite->color = originalFillColor;
    if (overlay) {
        if (buttonColorScheme.light) overlay->color = *buttonColorScheme.light;
        overlay->setEnabled(true);
    }
}

void UIButtonOverlayOff::GoToSelectedState() {
    if (_buttonStateLocked) return;
    // The collider goes off because the selected button has nothing more to offer a press;
    // GoToNormalState turns it on again.
    setCollider(false);
    if (overlay) overlay->setEnabled(false);
    if (buttonColorScheme.selected) {
        if (fillSprite) fillSprite->color = *buttonColorScheme.selected;
    } else {
        // The collider and overlay have already changed by now; without a selected colour the fill
        // merely keeps its present one.
        eng::Log::warning("No 'selected' color found for button type: " + std::string(ToString(buttonType)));
    }
}

void UIButtonOverlayOff::GoToNotAvailableState() {
    if (_buttonStateLocked) return;
    setCollider(false);
    if (overlay) overlay->setEnabled(false);
    if (fillSprite && buttonColorScheme.unavailable) fillSprite->color = *buttonColorScheme.unavailable;
}

// Sets the type before the state, because the state methods read the scheme that SetButtonType
// loads. Selected and Tertiary share a type and a final fill colour; they differ in the collider
// and overlay. On a locked button the state step does nothing, but the type and fill still change.
void UIButtonOverlayOff::ShowActionLook(ActionLook look, float seconds) {
    eng::Color32 fill = GlobalColors::TERTIARY_ACTION_COLOR;
    switch (look) {
        case ActionLook::Primary:
            SetButtonType(ButtonType::Primary);
            GoToNormalState();
            fill = GlobalColors::PRIMARY_ACTION_COLOR;
            break;
        case ActionLook::Selected:
            SetButtonType(ButtonType::Tertiary);
            GoToSelectedState();
            break;
        case ActionLook::Tertiary:
            SetButtonType(ButtonType::Tertiary);
            GoToNormalState();
            break;
        case ActionLook::Unavailable:
            SetButtonType(ButtonType::Tertiary_inactive);
            GoToNotAvailableState();
            fill = GlobalColors::TERTIARY_ACTION_COLOR_UNAVAILABLE;
            break;
    }
    if (!fillSprite) return;
    // The action colour becomes the resting colour, replacing the one Init recorded. Otherwise the
    // next release would tween back to the scheme's colour, and onDisable would take the button
    // for one still pressed or selected.
    originalFillColor = fill;
    ui::tween::color(fillSprite->node(), eng::Color(fill), seconds);
}

void UIButtonOverlayOff::ButtonPressed(bool isPressed) {
    if (!enabled()) return;
    if (overlay) {
        if (buttonColorScheme.light) {
            // Fading just the alpha keeps the light colour's hue during the press. Without a light
            // colour there is nothing to fade back to, so the overlay's node is switched off and
            // on instead.
            eng::Color to = *buttonColorScheme.light;
            if (isPressed) to.a = 0;
            ui::tween::color(overlay->node(), to, DURATION);
        } else {
            overlay->node().activate(!isPressed);
        }
    }
    // The darker shade is computed from the resting colour and not from the one on screen, so
    // quick repeated presses can't darken the fill step by step.
    if (fillSprite)
        ui::tween::color(fillSprite->node(), isPressed ? pressedOf(originalFillColor) : originalFillColor,
                         DURATION);
}

// Tweens back to the resting colours as a release does, but leaves the overlay's node alone when
// the scheme has no light colour.
void UIButtonOverlayOff::ResetTweens() {
    if (!enabled()) return;
    if (overlay && buttonColorScheme.light)
        ui::tween::color(overlay->node(), *buttonColorScheme.light, DURATION);
    if (fillSprite) ui::tween::color(fillSprite->node(), originalFillColor, DURATION);
}

void UIButtonOverlayOff::DisableTweens() {
    if (!enabled()) return;
    stopColorTween(overlay);
    stopColorTween(fillSprite);
}

void UIButtonOverlayOff::onDisable() {
    // A button hidden while pressed or selected comes back normal (a locked one keeps its look).
    if (fillSprite && !(eng::Color32(fillSprite->color) == originalFillColor)) {
        // The tween is stopped first, or it could write over the restored colour. This happens for
        // a locked button too, although GoToNormalState then returns without changing anything.
        stopColorTween(fillSprite);
        GoToNormalState();
    }
}

// A widget or node pointer added to the class needs a line here as well, or a clone's pointer
// would not go through the clone map.
void UIButtonOverlayOff::remapReferences(const eng::CloneMap& map) {
    fillWithPrimeColor = map.map(fillWithPrimeColor);
    fillSprite = map.map(fillSprite);
    overlay = map.map(overlay);
}

// ---- Press colour components ----

namespace UI::Generic {

void ButtonColor::OnPress(bool pressed) {
    if (_widget) _widget->color = pressed ? _pressedColor : _normalColor;
}
// Call this while the button is released, since it takes whatever colour the widget shows, and
// before MakePressedFromNormalColor, which derives its result from the colour stored here.
void ButtonColor::TakeNormalColorFromWidget() {
    if (_widget) _normalColor = _widget->color;
}
void ButtonColor::MakePressedFromNormalColor() {
    _pressedColor = GlobalColors::ApplyButtonPressColorOffset(_normalColor);
}
void ButtonColor::remapReferences(const eng::CloneMap& map) {
    _widget = map.map(_widget);
}

void ButtonPressedColorChange::OnPress(bool pressed) {
    if (_widget) _widget->color = pressed ? pressedColor : normalColor;
}
void ButtonPressedColorChange::remapReferences(const eng::CloneMap& map) {
    _widget = map.map(_widget);
}

void ButtonDisabler::OnPress(bool pressed) {
    if (_widget) _widget->node().activate(!pressed);
}
void ButtonDisabler::remapReferences(const eng::CloneMap& map) {
    _widget = map.map(_widget);
}

}  // namespace UI::Generic

// ---- Footers ----

UIFooterHandler::Offers& UIFooterHandler::offers() {
    static Offers o;
    return o;
}

UIButtonOverlayOff* UIFooterHandler::button(int i) const {
    switch (i) {
        case 0:
            return button0;
        case 1:
            return button1;
        case 2:
            return button2;
        case 3:
            return button3;
        default:
            return nullptr;
    }
}

void UIFooterHandler::onEnable() {
    if (!button0) return;
    // The static name is copied on each enable, even when empty, which clears a name passed on
    // earlier. It stays set until OnClick0 clears it.
    if (auto* change = button0->node().get<UIButtonChangeScreen>())
        change->MandatoryScreenNameToOpen_button0 = MandatoryScreenNameToOpen_button0;
}

void UIFooterHandler::HandleStickers() {
    // Both sticker nodes are required; with one missing, neither the colours nor the visibility
    // are touched.
    if (!boostDiscount || !coinshopDiscount) return;
    for (ui::Sprite* s : discountStickers)
        if (s) s->color = GlobalColorsGenerated::DISCOUNT_STICKER_COLOR;
    for (ui::Label* l : discountStickerLabels)
        if (l) l->color = GlobalColorsGenerated::DISCOUNT_STICKER_LABEL_COLOR;
    const Offers& o = offers();
    const std::string top = o.topScreen ? o.topScreen() : UIScreenController::GetTopScreenName();
    // Each sticker shows on the other shop's screens, so the two are never on together. With
    // "CoinsUI_shop" on top, no bigger jackpot and double coins discounted, the boost sticker
    // shows and the coin shop one is hidden.
    boostDiscount->activate((top == "CoinsUI_shop" || top == "EarnCoinsScreen") && !o.biggerJackpotActive() &&
                            o.discountDoubleCoins());
    coinshopDiscount->activate((top == "UpgradesUI_shop" || top == "UpgradesUI_shop_Permanent") &&
                               o.discountInCoinShop());
}

void UIFooterHandler::remapReferences(const eng::CloneMap& map) {
    button0 = map.map(button0);
    button1 = map.map(button1);
    button2 = map.map(button2);
    button3 = map.map(button3);
    boostDiscount = map.map(boostDiscount);
    coinshopDiscount = map.map(coinshopDiscount);
    for (auto& s : discountStickers) s = map.map(s);
    for (auto& l : discountStickerLabels) l = map.map(l);
}

void UIFooterLoader::awake() {
    eng::Node* footer = cloneUnder(node(), FooterPrefab);
    _footerHandler = footer ? footer->findInTree<UIFooterHandler>(true) : nullptr;
    // Button 0 leads back and can't be the selected one, so the field's default of 0 is reported
    // as well. The footer has been built by then and stays, with nothing selected.
    if (selectedButton < 1 || selectedButton > 3) {
        SDebug::LogError("No button was selected in the footer?", &node());
        return;
    }
    // A footer that could not be made has logged why.
    if (UIButtonOverlayOff* b = _footerHandler ? _footerHandler->button(selectedButton) : nullptr)
        b->GoToSelectedState();
}

// Takes the payload over first, since SetSelectedState, OnPress and OnClick read it from the
// member later.
void FooterButton::Init(FooterPayload payload) {
    _payload = std::move(payload);
    if (_icon) {
        _icon->spriteName = _payload.iconName;
        _icon->makePixelPerfect();
        eng::Xform& x = _icon->node().xform();
        // The offset is added to the current position, as is the notch shift below, so a second
        // Init would move the icon and the button again.
        x.setLocalPosition(x.localPosition() + _payload.iconOffset);
    }
    if (_title) _title->text = _payload.title;
    if (_fill) _fill->color = orTransparent(_payload.colorScheme.original);
    if (_overlay) _overlay->color = orTransparent(_payload.colorScheme.light);
    if (_baseWidget) {
        // The new width has to be in place before the anchored widgets update, as they lay
        // themselves out against it.
        _baseWidget->width = _payload.width;
        std::vector<ui::Widget*> anchored;
        _baseWidget->node().findAllInTree<ui::Widget>(anchored, false);
        for (ui::Widget* w : anchored)
            if (w->hasAnchors()) w->updateAnchors();
    }
    SetSelectedState(false);
    if (_breadcrumb)
        if (auto* badge = _breadcrumb->get<Breadcrumb>()) badge->EnableListeners(_payload.breadcrumbEvents);
    if (HNotchSupport::isNotch()) {
        eng::Xform& x = node().xform();
        x.setLocalPosition(x.localPosition() + eng::Vec3{0, 16, 0});
    }
}

void FooterButton::SetSelectedState(bool selected) {
    if (_collider) _collider->collider = !selected;
    if (_overlay) _overlay->node().activate(!selected);
    const ButtonColorScheme& s = _payload.colorScheme;
    // Needs both colours, so that a fill switched to the selected colour can be switched back;
    // otherwise the fill is left alone.
    if (_fill && s.selected && s.original) _fill->color = selected ? *s.selected : *s.original;
}

void FooterButton::OnClick() {
    if (_payload.clicked) _payload.clicked();
}

void FooterButton::OnPress(bool pressed) {
    if (_overlay) _overlay->node().activate(!pressed);
    if (!_fill) return;
    // A scheme without an original colour falls back to fully transparent black, so a release
    // leaves the fill invisible.
    const eng::Color32 original = _payload.colorScheme.original.value_or(eng::Color32{0, 0, 0, 0});
    _fill->color = pressed ? GlobalColors::ApplyButtonPressColorOffset(original) : eng::Color(original);
}

void FooterButton::remapReferences(const eng::CloneMap& map) {
    _baseWidget = map.map(_baseWidget);
    _collider = map.map(_collider);
    _fill = map.map(_fill);
    _overlay = map.map(_overlay);
    _icon = map.map(_icon);
    _title = map.map(_title);
    _breadcrumb = map.map(_breadcrumb);
}

namespace uiwidgets {
void registerButtonTypes() {
    using eng::TypeRegistry;
    std::vector<std::pair<std::string, ButtonType>> names;
    // Relies on the enum values running from 0 to 17 without gaps. A type added after 17 isn't
    // registered until this bound is raised.
    for (int i = 0; i <= 17; ++i) {
        const auto t = static_cast<ButtonType>(i);
        names.emplace_back(std::string(ToString(t)), t);
    }
    TypeRegistry::addEnum<ButtonType>("UIButtonOverlayOff.ButtonType", names);
    // The resting colours and the scheme are left out because Init works them out from buttonType
    // and the sprites.
    TypeRegistry::add<UIButtonOverlayOff>(
        "UIButtonOverlayOff",
        {ENG_FIELD(UIButtonOverlayOff, fillWithPrimeColor), ENG_FIELD(UIButtonOverlayOff, fillSprite),
         ENG_FIELD(UIButtonOverlayOff, DURATION), ENG_FIELD(UIButtonOverlayOff, overlay),
         ENG_FIELD(UIButtonOverlayOff, buttonType)});
    TypeRegistry::add<UI::Generic::ButtonColor>(
        "ButtonColor",
        {ENG_FIELD(UI::Generic::ButtonColor, _widget), ENG_FIELD(UI::Generic::ButtonColor, _normalColor),
         ENG_FIELD(UI::Generic::ButtonColor, _pressedColor)});
    TypeRegistry::add<UI::Generic::ButtonPressedColorChange>(
        "ButtonPressedColorChange", {ENG_FIELD(UI::Generic::ButtonPressedColorChange, _widget),
                                     ENG_FIELD(UI::Generic::ButtonPressedColorChange, normalColor),
                                     ENG_FIELD(UI::Generic::ButtonPressedColorChange, pressedColor)});
    TypeRegistry::add<UI::Generic::ButtonDisabler>("ButtonDisabler",
                                                   {ENG_FIELD(UI::Generic::ButtonDisabler, _widget)});
    TypeRegistry::add<UIFooterHandler>(
        "UIFooterHandler",
        {ENG_FIELD(UIFooterHandler, button0), ENG_FIELD(UIFooterHandler, button1),
         ENG_FIELD(UIFooterHandler, button2), ENG_FIELD(UIFooterHandler, button3),
         ENG_FIELD(UIFooterHandler, boostDiscount), ENG_FIELD(UIFooterHandler, coinshopDiscount),
         ENG_FIELD(UIFooterHandler, discountStickers), ENG_FIELD(UIFooterHandler, discountStickerLabels)});
    TypeRegistry::add<UIFooterLoader>("UIFooterLoader", {ENG_FIELD(UIFooterLoader, FooterPrefab),
                                                         ENG_FIELD(UIFooterLoader, selectedButton)});
    // The payload isn't a registered field; it reaches the button through Init.
    TypeRegistry::add<FooterButton>(
        "FooterButton",
        {ENG_FIELD(FooterButton, _baseWidget), ENG_FIELD(FooterButton, _collider),
         ENG_FIELD(FooterButton, _fill), ENG_FIELD(FooterButton, _overlay), ENG_FIELD(FooterButton, _icon),
         ENG_FIELD(FooterButton, _title), ENG_FIELD(FooterButton, _breadcrumb)});
}
}  // namespace uiwidgets
