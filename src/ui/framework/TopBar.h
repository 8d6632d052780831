#pragma once
// The strip across the top of the menus: best score, hoverboards, keys and coins, and a settings
// button with a red dot. There is one bar for the game: the screen controller makes it on first need
// under its top-bar container and slides it in or out by each screen's ShouldShowTopBar. The counters
// follow the profile unless a screen locks them to show its own value (the game-over count-up); the
// slide runs on real time, and taps do nothing while the bar moves.
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Script.h"
#include "ui/framework/ScopedConnections.h"

namespace ui {
class Label;
class Sprite;
class Widget;
}  // namespace ui
namespace UI::Generic::Layout {
class Layout;
}
class TutorialIconAnimation;
enum class PowerupType;

class TopBar : public eng::Script {
    ENG_MESSAGES(TopBar, M("SettingsClicked", &TopBar::SettingsClicked),
                 M("ScoreClicked", &TopBar::ScoreClicked),
                 M("RovuriredizClicked", &TopBar::RovuriredizClicked),
                 M("CoinboxClicked", &TopBar::CoinboxClicked))
  public:
    enum class AnimationDirection { None = 0, In = 1, Out = 2 };
    struct TopBarPayload {
        int width = 320;
        int height = 26;
    };
    static constexpr float SHOWN_POSITION = 0.0f;

    ui::Sprite* _background = nullptr;
    ui::Sprite* _settingsIcon = nullptr;
    ui::Widget* _coinboxFunds = nullptr;
    ui::Widget* _coinboxFundsBackground = nullptr;
    std::vector<ui::Sprite*> _buttonBackgrounds;
    std::vector<ui::Sprite*> _buttonShadows;
    ui::Label* _scoreLabel = nullptr;
    ui::Label* _rovuriredizLabel = nullptr;
    ui::Label* _keysLabel = nullptr;
    ui::Label* _coinsLabel = nullptr;
    UI::Generic::Layout::Layout* _leftLayout = nullptr;
    UI::Generic::Layout::Layout* _centerLayout = nullptr;
    UI::Generic::Layout::Layout* _rightLayout = nullptr;
    TutorialIconAnimation* _hoverboardTutorial = nullptr;
    ui::Sprite* m_settingsRed = nullptr;
    float _animationDuration = 0.25f;

    void Init(TopBarPayload payload);
    static int GetTopBarOffset() { return _topBarOffset; }
    void ShowTopBar(bool show);
    void SetHighScore(int newScore, bool align);
    void SetRovurirediz(int hoverboards, bool align);
    void SetCoins(int coins, bool align);
    void SetKeys(int keys, bool align);
    void SetHighScoreLock(bool value);
    void SetCoinsLock(bool value);
    void SetKeysLock(bool value);
    void SetHoverboardLock(bool value);
    void UpdateCoinBoxLayout();
    void Align();
    void UpdateSettingRed();
    void SettingsClicked();
    void ScoreClicked();
    void RovuriredizClicked();
    void CoinboxClicked();
    static void ShowOrClosePopup(const std::string& popupName);
    static void CloseOtherPopups(const std::vector<std::string>& excludedPopups);
    void Editor_ShowBar() { ShowTopBar(true); }
    void Editor_HideBar() { ShowTopBar(false); }
    static bool showHoverboardTutorial();

    AnimationDirection direction() const { return _currentAnimationDirection; }
    float currentFactor() const { return _currentFactor; }
    float hiddenPosition() const { return _hiddenPosition; }
    bool interactionAllowed() const { return _interactionAllowed; }

    void update() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

  private:
    // The bar's colours: the settings icon, the background's and the buttons' gradients, the shadows.
    void SetupBasic();
    void CoinsChanged();
    void KeysChanged();
    void HighScoreChanged();
    void PowerupsChanged(PowerupType powerup, int amount);
    void ChangedScreen(const std::string& screen);
    void DetermineHoverboardTutorialVisibility();

    static inline int _topBarOffset = -28;
    AnimationDirection _currentAnimationDirection = AnimationDirection::None;
    TopBarPayload _payload;
    float _hiddenPosition = 46.0f;
    float _currentFactor = 1.0f;
    bool _interactionAllowed = true;
    bool _highScoreLocked = false, _coinsLocked = false, _keysLocked = false, _rovuriredizLocked = false;
    ScopedConnections _connections;
    // The mail and phone-binding events, followed while the bar is enabled.
    ScopedConnections _redDotConnections;
    // The layouts and widgets of an alignment, deepest first: lists kept for the next alignment.
    std::vector<UI::Generic::Layout::Layout*> _keptLayouts;
    std::vector<ui::Widget*> _keptWidgets;
};
