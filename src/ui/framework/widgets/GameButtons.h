#pragma once
// The framework's other buttons: the base of buttons that pass their pressed state on, the button
// that starts or restarts a run, a two-sprite button with enabled and disabled colours, the
// mobile-data offer button, the new-content badges of the menu buttons, and the label set-up of the
// me and friends footers.
#include <string>

#include "engine/core/Node.h"
#include "engine/core/Script.h"
#include "engine/math/Color.h"
#include "engine/ui/Events.h"
#include "ui/framework/UIButtonChangeScreen.h"

namespace ui {
class Button;
class Label;
class Sprite;
}  // namespace ui

class UIButtonSender : public eng::Script, public ui::EventHandler {
  public:
    enum class Trigger { OnClick = 0, OnMouseOver = 1, OnMouseOut = 2, OnPress = 3, OnRelease = 4 };
    Trigger trigger = Trigger::OnClick;

    virtual void OnHover(bool isOver);
    virtual void OnPress(bool isPressed);
    virtual void OnClick();
    virtual void Send() {}
    virtual void Send(bool /*isPressed*/) {}

    void onHover(bool isOver) override { OnHover(isOver); }
    void onPress(bool isPressed) override { OnPress(isPressed); }
    void onClick() override { OnClick(); }
};

class UIButtonGame : public UIBasicButton {
  public:
    enum class GameMessage { _notSet = 0, StartNewRun = 1, RestartFromPause = 2 };
    GameMessage messageType = GameMessage::_notSet;

    void Send() override;
    static void registerTypes();

  private:
    static void StartRun();
};

class ButtonOperation : public eng::Script {
  public:
    ui::Button* button = nullptr;
    ui::Sprite* spriteBG1 = nullptr;
    ui::Sprite* spriteBG2 = nullptr;
    eng::Color buttonEnable1, buttonEnable2, buttonDisable1, buttonDisable2;
    bool isState = true;

    bool IsEnable() const { return enabled(); }
    void SetIsEnable(bool on);
    bool IsState() const { return isState; }
    void SetIsState(bool on);
    void remapReferences(const eng::CloneMap& map) override;
};

class TrafficButtonHelper : public eng::Script, public ui::EventHandler {
  public:
    ui::Label* title = nullptr;
    ui::Label* getIt = nullptr;
    // Set by the platform bridge when the operator's offer is there.
    static inline bool hasGuangdongFlow = false;

    void start() override;
    void OnClick();
    void onClick() override { OnClick(); }
    void remapReferences(const eng::CloneMap& map) override;
};

class UIStartGameButton : public eng::Script {};

// A menu button's count of new things: shown from 1 up, hidden at 0, and followed every frame while
// its own screen is on top until it has once fallen to 0 (enabling it again refreshes once more).
class NewContentBadge : public eng::Script {
  public:
    ui::Sprite* notificationIcon = nullptr;
    ui::Label* notificationLabel = nullptr;

    void Refresh();
    bool hasGoneToZero() const { return _hasGoneToZero; }
    void onEnable() override { Refresh(); }
    void update() override;
    void remapReferences(const eng::CloneMap& map) override;

  protected:
    virtual int Count() const = 0;
    virtual const char* OwnScreen() const = 0;

  private:
    bool _hasGoneToZero = false;
};

class AwardsNotificationHelper : public NewContentBadge {
  protected:
    int Count() const override;
    const char* OwnScreen() const override { return "AwardsScreen"; }
};

class CharactersNotificationHelper : public NewContentBadge {
  protected:
    int Count() const override;
    const char* OwnScreen() const override { return "CharacterScreen"; }
};

class BoardsNotificationHelper : public NewContentBadge {
  protected:
    int Count() const override;
    const char* OwnScreen() const override { return "BoardScreen"; }
};

class MeFooter : public eng::Script {
  public:
    ui::Label* menuLabel = nullptr;
    ui::Label* charactersLabel = nullptr;
    ui::Label* boarsLabel = nullptr;
    ui::Label* awardsLabel = nullptr;
    ui::Label* boardsGiftTopLabel = nullptr;
    ui::Label* boardsGiftBottomLabel = nullptr;

    void awake() override;
    void remapReferences(const eng::CloneMap& map) override;
};

class FooterChallengePrize : public eng::Script {
  public:
    ui::Label* friendsLabel = nullptr;
    ui::Label* leaderboardLabel = nullptr;
    ui::Label* menuLabel = nullptr;
    eng::Node* goFriends = nullptr;
    eng::Node* goLeaderboard = nullptr;

    void awake() override;
    void OnButtonBack();
    void remapReferences(const eng::CloneMap& map) override;
};
