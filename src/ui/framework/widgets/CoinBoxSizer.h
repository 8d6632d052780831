#pragma once
// The quick coin box: a bar of up to three counters (coins, keys, golden keys) with icons, an
// add-funds part and an optional telephone button, sized to its numbers and placed against an anchor
// widget or the top of the screen. The icon widths cached here are half widths. A screen makes it with
// UIScreen::InitializeCoinbox; while enabled it follows the balances' change events (one handler
// each, however often it is enabled).
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Script.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"

namespace eng {
class BoxCollider;
class ParticleEmitter;
}  // namespace eng
namespace ui {
class Anchor;
class Label;
class Panel;
class Sprite;
class Widget;
}  // namespace ui

class CoinBoxSizer : public eng::Script {
    ENG_MESSAGES(CoinBoxSizer, M("AddFunds", &CoinBoxSizer::AddFunds),
                 M("showFeedbackPage", &CoinBoxSizer::showFeedbackPage),
                 M("CallTelephoneNumber", &CoinBoxSizer::CallTelephoneNumber),
                 M("ExChange", &CoinBoxSizer::ExChange))
  public:
    ui::Sprite* _addFundsSprite = nullptr;
    ui::Sprite* _grayFGCoins = nullptr;
    ui::Sprite* _coinIcon = nullptr;
    ui::Sprite* _grayFGKeys = nullptr;
    ui::Sprite* _keyIcon = nullptr;
    ui::Sprite* _shadow = nullptr;
    eng::Node* _fundsParent = nullptr;
    eng::Node* _coinsParent = nullptr;
    eng::Node* _keysParent = nullptr;
    ui::Label* _complainPhone = nullptr;
    ui::Label* labelPhoneNumber = nullptr;
    eng::Node* _complainButton = nullptr;
    eng::Node* phoneNumberButton = nullptr;
    // The platform's feedback page; shown while the platform's feedback switch is on.
    eng::Node* feedbackButton = nullptr;
    eng::BoxCollider* _boxCollider = nullptr;
    // The box's sparkles; they keep moving in real time while the game is paused.
    std::vector<eng::ParticleEmitter*> particleLisct;
    eng::Node* _goldenKeysParent = nullptr;
    ui::Sprite* _grayFGGoldenKeys = nullptr;
    ui::Sprite* _goldenKeyIcon = nullptr;
    ui::Label* _goldenKeyAmountLabel = nullptr;
    ui::Label* coinAmountLabel = nullptr;
    ui::Label* keyAmountLabel = nullptr;
    ui::Anchor* parentAnchor = nullptr;

    float _depthOffset_default = -1;
    float _shadowWidthOffset = 2;
    float COINS_FG_SCALE_OFFSET = 25;
    float KEYS_FG_SCALE_OFFSET = 13;
    float GOLDENKEYS_FG_SCALE_OFFSET = 13;
    static constexpr float BOX_COLLIDER_DEPTH = -15;

    // What the box shows, from outside the framework (the profile, the device, the online switches).
    struct Sources {
        std::function<int()> coins = [] { return 0; };
        std::function<int()> keys = [] { return 0; };
        std::function<int()> goldenKeys = [] { return 0; };
        std::function<bool()> hasSim = [] { return false; };
        std::function<bool()> goldKeySwitch = [] { return false; };
        // The platform's customer service: its telephone number, whether its feedback page is offered,
        // and the page and the call themselves.
        std::function<std::string()> servicePhone = [] { return std::string(); };
        std::function<bool()> showFeedback = [] { return false; };
        std::function<void()> openFeedbackPage = [] {};
        std::function<void()> callServicePhone = [] {};
        std::function<void()> openRedeemView = [] {};
        // The balances' change events; none until the profile installs them.
        std::function<eng::Event<>*()> coinsChanged = [] { return nullptr; };
        std::function<eng::Event<>*()> keysChanged = [] { return nullptr; };
        std::function<eng::Event<>*()> goldenKeysChanged = [] { return nullptr; };
    };
    static Sources& sources();

    void Init(ui::Widget* widgetAnchor, bool fundsEnabled, bool coinsEnabled, bool keysEnabled,
              bool exChangeEnabled, float xOffset_custom, float yOffset_custom, float zOffset_custom,
              bool goldenKenEnabled);
    bool updateAutomatically() const { return _updateAutomatically; }
    void setUpdateAutomatically(bool v);
    void AdjustCoinsSegmentSize();
    void OnCoinsChanged();
    void OnKeysChanged();
    void OnGoldenKeysChanged();
    static eng::Vec3 CalculateCoinboxPosition(const ui::Widget* widget, eng::Vec3 def, float x, float y);
    // Half the widget's size; zero without a widget.
    static eng::Vec2 CalculateDistanceToBounds(const ui::Widget* widget);
    // The add-funds button: the quick coin shop, at once, in front of the popup queue.
    void AddFunds();
    void showFeedbackPage();
    void CallTelephoneNumber();
    // The platform's redeem-code page.
    void ExChange();
    // Each sparkle stopped, and played again when its object shows and enable is set.
    void EnableParticleSystem(bool enable);
    // Each shown sparkle advanced by dt seconds and played.
    void EnableParticleSystem2(float dt);

    void awake() override;
    void onEnable() override;
    void start() override;
    void update() override;
    void onDisable() override;

    void remapReferences(const eng::CloneMap& map) override;

  private:
    void EnableElements(bool funds, bool coins, bool keys, bool exChange, bool golden);
    void _AdjustKeysSegmentSize();
    void AdjustGoldenKeysSegmentSize();
    void PlaceSegments();
    void ScaleElementsThatStrechTheBox();

    eng::ScopedConnection _coinsChanged, _keysChanged, _goldenKeysChanged;
    bool _updateAutomatically = true;
    bool _shadowEnabled = false;
    bool isInitialized = false;
    ui::Panel* _panel = nullptr;
    double _timeAtLastFrame = 0;
    eng::ParticleEmitter* _particleSystem = nullptr;
    float _deltaTime = 0;
    float _cachedCoinsFGWidth = 0, _cachedCoinIconWidth = 0, _cachedCoinIconOffset = 0;
    float _cachedKeysFGWidth = 0, _cachedKeysIconWidth = 0;
    float _cacheGoldenKeysFGWidth = 0, _cacheGoldenKeysIconWidth = 0;
};

namespace uiwidgets {
void registerCoinBoxTypes();
}
