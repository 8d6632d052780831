#pragma once
// The back key (Escape on desktop) of a screen or popup. The controller gives each screen one when it
// is activated and each popup one when it shows. On the key the first matching rule decides: the
// modal dialog (or another UI registered with it) takes the key first, then a list of per-popup
// exceptions, then the general case sends the message of the change type to the message centre.
#include <functional>
#include <map>
#include <string>

#include "engine/core/Node.h"
#include "engine/core/Routine.h"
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

    bool isSend = false;
    bool isGet = false;
    eng::Node* target = nullptr;
    std::string functionName;
    ScreenChangeType screenChangeType = ScreenChangeType::PushScreen;
    std::string ScreenNameToOpen;

    // Back actions that features register for their popups ("HolidaySharePopup", "ScratchPopup", ...):
    // with the popup current the key runs the action, or does nothing when none is registered.
    static std::map<std::string, std::function<void()>, std::less<>>& FeatureBackActions();
    // Panels of a screen that the key closes before the screen's own back action: with the screen on
    // top and no popup, the screen's hook runs first and the key goes no further when it returns true
    // (it closed something).
    static std::map<std::string, std::function<bool()>, std::less<>>& ScreenPanelBackActions();
    // The exit dialog is open.
    static inline bool isExitPopupShowing = false;

    void update() override;
    void Send();
    void remapReferences(const eng::CloneMap& map) override { target = map.map(target); }

    // The first-game duration bucket of the exit analytics ("0-10秒" .. "30分钟以上").
    static std::string DurationBucket(double secondsSinceStart);
    static void registerType();

  private:
    void AskExit();
    void OnExitConfirmed();
    void OnExitCanceled();
    eng::Routine QuitAfterASecond();
};

// Quits at once on the back key (saving what changed first).
class QuitOnEscapeOrBack : public eng::Script {
  public:
    void update() override;
};
