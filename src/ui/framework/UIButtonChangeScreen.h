#pragma once
// Navigation from buttons: a button sends a named message ("PushScreen", "QueuePopup", ...) with its
// own node as the argument to every active node of a target's tree, by default the scene's message
// centre, whose tree holds the screen controller; the controller reads the name from the sender.
#include <string>

#include "engine/core/Node.h"
#include "engine/core/Script.h"
#include "engine/ui/Events.h"

// The scene object whose tree receives the buttons' messages.
class MessageCenter : public eng::Script {
  public:
    // The stored centre; searched for (logged) when none is stored. Null without one, which is logged
    // as an error unless `reportMissing` is false.
    static MessageCenter* Instance(bool reportMissing = true);
    static bool IsInstanced();
    void awake() override;
    void onDestroy() override;
};

// Delivers `message` with `sender` as argument to every active node under `target` (itself included).
void DeliverMessage(eng::Node& target, const std::string& message, eng::Node& sender);

class UIBasicButton : public eng::Script, public ui::EventHandler {
  public:
    enum class Trigger { OnClick = 0, OnMouseOver = 1, OnMouseOut = 2, OnPress = 3, OnRelease = 4 };
    Trigger trigger = Trigger::OnClick;

    void onHover(bool isOver) override;
    void onPress(bool isPressed) override;
    void onClick() override;
    virtual void Send() {}
};

class UIButtonChangeScreen : public UIBasicButton {
  public:
    enum class ScreenChangeType {
        PushScreen = 0,
        SwitchScreen = 1,
        BackToPrevious = 2,
        PushPopup = 3,
        ClosePopup = 4
    };

    eng::Node* target = nullptr;
    std::string functionName;
    ScreenChangeType screenChangeType = ScreenChangeType::PushScreen;
    std::string popupToReturnTo;
    std::string ScreenNameToOpen;
    std::string MandatoryScreenNameToOpen_button0;
    bool useSend = true;

    const std::string& ScreenToOpen() const {
        return MandatoryScreenNameToOpen_button0.empty() ? ScreenNameToOpen
                                                         : MandatoryScreenNameToOpen_button0;
    }
    void SetScreenNameAndDoNotUseSendMessage(const std::string& name) {
        ScreenNameToOpen = name;
        useSend = false;
    }
    void awake() override;
    void Send() override;
    void remapReferences(const eng::CloneMap& map) override { target = map.map(target); }

  private:
    // The navigation analytics of a send to `name`.
    void LogNavigation(const std::string& name) const;
};

class UIButtonMessageCenter : public UIBasicButton {
  public:
    eng::Node* target = nullptr;
    std::string functionName;
    void Send() override;
    void remapReferences(const eng::CloneMap& map) override { target = map.map(target); }
};

// Gives a change-screen button another screen name on the Halvex channel once the player had the
// Facebook payout.
class ChangeScreenNameToOpen : public eng::Script {
  public:
    UIButtonChangeScreen* uiButtonChangeScreen = nullptr;
    std::string screenNameToOpen;
    void awake() override;
    void remapReferences(const eng::CloneMap& map) override {
        uiButtonChangeScreen = map.map(uiButtonChangeScreen);
    }
};

namespace uiframework {
void registerButtonTypes();
}
