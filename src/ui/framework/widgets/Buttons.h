#pragma once
// Button looks: the overlay button coloured by the scheme of its button type (normal, selected, not
// available and pressed states), the small press-colour components, and the footer bars built on them.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Script.h"
#include "engine/math/Color.h"
#include "engine/math/Vec3.h"
#include "engine/ui/Events.h"
#include "ui/celebration/Breadcrumb.h"
#include "ui/framework/widgets/GlobalColors.h"

namespace ui {
class Label;
class Sprite;
class Widget;
}  // namespace ui

class UIButtonOverlayOff : public eng::Script, public ui::EventHandler {
  public:
    using ButtonType = ::ButtonType;
    eng::Node* fillWithPrimeColor = nullptr;
    eng::Color32 originalFillColor{255, 255, 255, 255};
    eng::Color32 originalOverlayColor{255, 255, 255, 255};
    ui::Widget* fillSprite = nullptr;
    float DURATION = 0.05f;
    ui::Widget* overlay = nullptr;
    ButtonType buttonType = ButtonType::Custom;
    ButtonColorScheme buttonColorScheme;

    void Init();
    void SetButtonType(ButtonType type);
    void GoToNormalState();
    void GoToSelectedState();
    void GoToNotAvailableState();
    // The looks of a wardrobe action button: each is a button type, a state and a fill colour, to which
    // the fill is tweened over `seconds`.
    enum class ActionLook { Primary, Selected, Tertiary, Unavailable };
    void ShowActionLook(ActionLook look, float seconds);
    void LockState(bool locked) { _buttonStateLocked = locked; }
    bool isLocked() const { return _buttonStateLocked; }
    virtual void OnPress(bool isPressed) { ButtonPressed(isPressed); }
    void ButtonPressed(bool isPressed);
    void ResetTweens();
    void DisableTweens();

    void awake() override;
    void onDisable() override;
    void onPress(bool pressed) override { OnPress(pressed); }
    void remapReferences(const eng::CloneMap& map) override;

  private:
    void setCollider(bool on);
    bool _initDone = false;
    bool _buttonStateLocked = false;
};

namespace UI::Generic {

class ButtonColor : public eng::Script, public ui::EventHandler {
  public:
    ui::Widget* _widget = nullptr;
    eng::Color _normalColor{0, 0, 0, 0};
    eng::Color _pressedColor{0, 0, 0, 0};

    void OnPress(bool pressed);
    void TakeNormalColorFromWidget();
    void MakePressedFromNormalColor();
    void onPress(bool pressed) override { OnPress(pressed); }
    void remapReferences(const eng::CloneMap& map) override;
};

class ButtonPressedColorChange : public eng::Script, public ui::EventHandler {
  public:
    ui::Widget* _widget = nullptr;
    eng::Color normalColor{1, 1, 1, 1};
    eng::Color pressedColor{0.5f, 0.5f, 0.5f, 1};

    void OnPress(bool pressed);
    void onPress(bool pressed) override { OnPress(pressed); }
    void remapReferences(const eng::CloneMap& map) override;
};

class ButtonDisabler : public eng::Script, public ui::EventHandler {
  public:
    ui::Widget* _widget = nullptr;

    void OnPress(bool pressed);
    void onPress(bool pressed) override { OnPress(pressed); }
    void remapReferences(const eng::CloneMap& map) override;
};

}  // namespace UI::Generic

// The template footer of the older menus: four overlay buttons, the first leading back.
class UIFooterHandler : public eng::Script {
  public:
    UIButtonOverlayOff* button0 = nullptr;
    UIButtonOverlayOff* button1 = nullptr;
    UIButtonOverlayOff* button2 = nullptr;
    UIButtonOverlayOff* button3 = nullptr;
    eng::Node* boostDiscount = nullptr;
    eng::Node* coinshopDiscount = nullptr;
    std::vector<ui::Sprite*> discountStickers;
    std::vector<ui::Label*> discountStickerLabels;
    // When set, the back button of the next footer enabled opens this screen instead of its own.
    static inline std::string MandatoryScreenNameToOpen_button0;

    // What the stickers depend on outside the framework; the shop and event features install them.
    struct Offers {
        std::function<bool()> biggerJackpotActive = [] { return false; };
        std::function<bool()> discountDoubleCoins = [] { return false; };
        std::function<bool()> discountInCoinShop = [] { return false; };
        std::function<std::string()> topScreen;
    };
    static Offers& offers();

    UIButtonOverlayOff* button(int i) const;
    void OnClick0() { MandatoryScreenNameToOpen_button0.clear(); }
    void HandleStickers();

    void onEnable() override;
    void remapReferences(const eng::CloneMap& map) override;
};

// Builds a footer from its template under its own object and selects one button (1 to 3).
class UIFooterLoader : public eng::Script {
  public:
    std::string FooterPrefab;
    int selectedButton = 0;
    UIFooterHandler* footerHandler() const { return _footerHandler; }
    void awake() override;

  private:
    UIFooterHandler* _footerHandler = nullptr;
};

// A footer button of the newer pages, set up in code from a payload.
class FooterButton : public eng::Script, public ui::EventHandler {
  public:
    struct FooterPayload {
        std::function<void()> clicked;
        std::string iconName;
        ButtonColorScheme colorScheme;
        int width = 0;
        std::string title;
        std::vector<Breadcrumb::BreadcrumbEvent> breadcrumbEvents;
        eng::Vec3 iconOffset;
    };

    ui::Widget* _baseWidget = nullptr;
    ui::Widget* _collider = nullptr;
    ui::Sprite* _fill = nullptr;
    ui::Sprite* _overlay = nullptr;
    ui::Sprite* _icon = nullptr;
    ui::Label* _title = nullptr;
    eng::Node* _breadcrumb = nullptr;

    void Init(FooterPayload payload);
    void SetSelectedState(bool selected);
    void OnClick();
    void OnPress(bool pressed);
    const FooterPayload& payload() const { return _payload; }

    void onClick() override { OnClick(); }
    void onPress(bool pressed) override { OnPress(pressed); }
    void remapReferences(const eng::CloneMap& map) override;

  private:
    FooterPayload _payload;
};

namespace uiwidgets {
void registerButtonTypes();
}
