#pragma once
// The back key (Escape on desktop) of a screen or popup. The controller gives each screen one when it
// is activated and each popup one when it shows. On the key the first matching rule decides: the
// modal dialog (or another UI registered with it) takes the key first, then a list of per-popup
// exceptions, then the general case sends the message of the change type to the message centre.
#include <functional>
#include <map>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Node.h"
#include "engine/core/Script.h"

class BackBtnBehaviourAndroid : public eng::Script {
  public:
    enum class ScreenChangeType {
        PushScreen = 0,
        SwitchScreen = 1,
        BackToPrevious = 2,
        QueuePopup = 3,
        ClosePopup = 4,
        ExitGame = 5,
        SaveMePopup = 6,
        HoverboardPopup = 7
    };

    // One-shot requests: the next frame clears each and starts the cloud save (isSend) or reads the
    // basic data of a data move (isGet).
    bool isSend = false;
    bool isGet = false;
    eng::Node* target = nullptr;
    std::string functionName;
    ScreenChangeType screenChangeType = ScreenChangeType::PushScreen;
    // Layout data the key does not read.
    eng::Node* popupLayerAnchor = nullptr;
    std::string ScreenNameToOpen;

    // Back actions that features register for their popups ("HolidaySharePopup", "ScratchPopup", ...):
    // with the popup current the key runs the action, or does nothing when none is registered.
    static std::map<std::string, std::function<void()>, std::less<>>& FeatureBackActions();
    // Panels of the race result screen ("RealPVPResultEntry") that the key closes in place of the
    // message it would deliver while that screen is on top: the hook returns true when it hid one.
    static std::map<std::string, std::function<bool()>, std::less<>>& ScreenPanelBackActions();

    void update() override;
    void Send();
    void remapReferences(const eng::CloneMap& map) override {
        target = map.map(target);
        popupLayerAnchor = map.map(popupLayerAnchor);
    }

    // The first-game duration bucket of the exit analytics ("0-10秒" .. "30分钟以上").
    static std::string DurationBucket(double secondsSinceStart);
    static void registerType();

    // The platform bridge's exit answers to this component's request.
    void OnExitConfirmed();
    void OnExitCanceled();

  private:
    void AskExit();

    // The handlers of the platform bridge's exit answers, from an exit request to its answer.
    eng::ScopedConnection _exitConfirmed, _exitCanceled;
};

// Quits at once on the back key.
class QuitOnEscapeOrBack : public eng::Script {
  public:
    void update() override;
};

// A quit button: asks the platform SDK for its exit dialog; its confirmation saves what changed and
// quits a second later. Unlike the back key it neither reads nor sets the bridge's exit-dialog flag.
class ExitButton : public eng::Script {
    ENG_MESSAGES(ExitButton, M("OnClick", &ExitButton::OnClick))
  public:
    void OnClick();
    // The platform bridge's exit answers to this button's request.
    void OnExitConfirmed();
    void OnExitCanceled();

  private:
    eng::ScopedConnection _exitConfirmed, _exitCanceled;
};
