#pragma once
// The one owner of every screen and popup of the menu scene. A screen or popup is loaded the first
// time its name is asked for ("Prefabs/Screens/<name>" or "Prefabs/Popups/<name>"), initialised once
// and cached for the scene's life. Screens form a stack (only the top is visible, a name is never on
// it twice: navigating to a name already on it unwinds the stack back to it); popups form a queue
// whose head shows over the top screen.
//
// Every event is raised synchronously from inside the operation that causes it, and handlers may call
// back into the controller: later steps of an operation read the stack and queue as the handlers left
// them.
//
// A name without a template is logged once per request naming the resource, and the controller stays
// usable: a screen that cannot load is not pushed, a popup that cannot load leaves the queue so the
// ones behind it still show.
//
// Members marked "stand-in" record their calls (debug/StandInTrace) for the parts of the menus that
// are not built yet: slide-in banners, the timed message label and the end-of-run chain.
#include <any>
#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "debug/StandInTrace.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Script.h"
#include "meta/catalogue/Rovurirediz.h"
#include "ui/framework/UIScreen.h"

namespace eng {
class Camera;
class Node;
}  // namespace eng
namespace ui {
class EventCamera;
class Root;
}  // namespace ui
class BackBtnBehaviourAndroid;

enum class SlideInType {
    Mission = 1,
    LettersCompleteMysteryBox = 4,
    LettersCompleteCoins = 5,
    ErrorMessage = 7,
    Awards = 13,
    TwoLineTip = 22,
    AwardFinish = 31
};

class UIScreenController : public eng::Script {
    // The buttons' and back keys' messages, with the sending node as argument.
    ENG_MESSAGES(UIScreenController, M("PushScreen", &UIScreenController::OnPushScreen),
                 M("SwitchScreen", &UIScreenController::OnSwitchScreen),
                 M("BackToPrevious", &UIScreenController::OnBackToPrevious),
                 M("QueuePopup", &UIScreenController::OnQueuePopup),
                 M("PushPopup", &UIScreenController::OnPushPopup),
                 M("ClosePopup", &UIScreenController::OnClosePopup))
  public:
    static constexpr const char* SCREEN_RESOURCE_PATH = "Prefabs/Screens/";
    static constexpr const char* POPUP_RESOURCE_PATH = "Prefabs/Popups/";

    // ---- the scene's layout ----
    eng::Node* backgroundAnchor = nullptr;
    eng::Node* screenAnchor = nullptr;
    eng::Node* popupAnchor = nullptr;
    eng::Node* marqueeAchor = nullptr;
    eng::Node* superPopupAnchor = nullptr;
    ui::EventCamera* nguiCamera = nullptr;
    eng::Camera* Camera2DNormal = nullptr;
    eng::Camera* Camera3D = nullptr;
    eng::Camera* Camera3DOverlay = nullptr;
    eng::Camera* Camera3DClip = nullptr;
    eng::Camera* Camera3DRT = nullptr;
    eng::Camera* CameraOverlay2d = nullptr;
    eng::Camera* CameraOverlay2dClipping = nullptr;
    // The 3D game camera; the engine's main camera when the layout leaves it empty.
    eng::Camera* mainCamera = nullptr;
    ui::Root* root = nullptr;
    eng::Node* MenuElements3D = nullptr;
    eng::Node* inAppPurchaseOverlay = nullptr;
    eng::Node* floatingPackage = nullptr;
    bool LoadMenuOnStart = false;

    // ---- access ----
    // The scene's controller (stored when it wakes). Null without one.
    static UIScreenController* Instance();
    static bool isInstanced() { return Instance() != nullptr; }

    // The navigation and popup operations below act on the scene's controller. Without a menu scene
    // (headless runs, the tests of other subsystems) requests are only traced (debug/StandInTrace,
    // "UIScreenController.<Operation>:<name>") and queries answer an empty stack and queue.

    // ---- screens ----
    static void PushScreen(const std::string& screenName);
    static void PushScreen(const std::string& screenName, const std::vector<std::any>& args);
    static void PushScreen(eng::Node* sender, const std::string& screenOverride);
    static void SwitchScreen(eng::Node* sender);
    static void BackToPrevious();
    static UIScreen* _ActivateScreen(const std::string& screenName);
    // The top of the stack; empty when the stack is.
    static std::string GetTopScreenName();
    static UIScreen* GetScreenFromCache(const std::string& name);
    static std::vector<std::string> screenStack();
    static void ExitScreen();
    // Shows or hides the notebook background, leaving the game camera alone.
    static void SetBackground(bool state);
    static void ShowMainMenu();

    // ---- popups ----
    static void QueuePopup(const std::string& name, bool bAddAtFirst = false);
    static void QueuePopupWithMessResult(const std::string& popupName, const std::string& message,
                                         bool result);
    static void PushPopup(const std::string& name, const std::vector<std::any>& args = {});
    static void ClosePopup(eng::Node* sender = nullptr);
    // The popup on screen closes (the usual ClosePopup).
    static void CloseTopPopup() { ClosePopup(nullptr); }
    static void CloseAllPopup();
    static void CloseActivePopups(const std::string& popupToStopAt);
    static void RemoveAllPopup();
    static void RemoveOtherPopup(const std::string& popup);
    static void HidePopup(const std::string& name);
    static void DestroyAllThePopups();
    static bool isShowingPopup() { return HasPopupInQueue(); }
    static bool HasPopupInQueue() { return !popupQueueNames().empty(); }
    static bool IsPopupQueueEmpty() { return popupQueueNames().empty(); }
    static bool IsPopupQueueContains(const std::string& name) { return IsPopupInQueue(name); }
    static bool ContainsPopup(const std::string& name) { return IsPopupInQueue(name); }
    static bool IsPopupInQueue(const std::string& name);
    static bool IsPopupInQueue(const std::vector<std::string>& names);
    static std::string getTopPup() { return GetCurrentPopupName(); }
    static std::string GetCurrentPopupName();
    static std::vector<std::string> popupQueueNames();
    bool popupActive() const { return _popupActive; }
    // What the queries answer without a menu scene; tests of other subsystems set them to stand for
    // the player's place in the menus.
    static inline std::string topScreenName;
    static inline std::vector<std::string> popupQueue;
    // Sets the stack and queue as they stand, showing nothing (tests of code that reads them).
    void SetNavigationForTests(std::vector<std::string> screens, std::vector<std::string> popups);

    std::string previousPopup;
    bool ignoreLastPopupClosed = false;
    bool isStopQueuePopup = false;
    std::string queuePopupMessageString;
    bool queuePopupMessageBool = false;
    std::function<void()> PublicTipsPopupOnSureBtn;

    // ---- back key, cameras, viewport ----
    void AddBackButtonBehaviorForAndroid(const std::string& screenName);
    void EnableAndroidBackButton(const std::string& screenName, bool enable);
    std::array<eng::Camera*, 4> _3DCameras() const {
        return {Camera3D, Camera3DOverlay, Camera3DClip, Camera3DRT};
    }
    void Disable3DCameras();
    void Enable3DCameras();
    bool isCamera3DEnable() const { return _homeEnables.empty(); }
    void ShowInAppPurchaseOverlay();
    void HideInAppPurchaseOverlay();
    bool IsInAppPurchaseOverlayVisible() const;
    static void SetViewportRectXForCamera(eng::Camera* camera, float x);
    static void SetViewportRectYForCamera(eng::Camera* camera, float y);
    static void SetViewportRectWidthForCamera(eng::Camera* camera, float width);
    static void SetViewportRectHeightForCamera(eng::Camera* camera, float height);
    static void SetCameraToOrtographic(eng::Camera* camera, bool isOrtographic);
    static void CalculateCameraFieldOfView(eng::Camera* camera, float designedScreenWidth,
                                           float distanceToUI);
    void UpdateNguiTouchThresholds();

    // ---- application state ----
    void _SetApplicationPause(bool isPaused);
    void _SetApplicationFocus(bool hasFocus);
    bool IsApplicationFocused() const { return _isApplicationFocused; }
    // The controller's quit: saves what changed, then asks the engine to quit.
    void QuitGame();

    // ---- events (of the scene's controller; there is one at a time) ----
    static eng::Event<const std::string&>& OnChangedScreen();
    static eng::Event<const std::string&>& OnPopupShown();
    static eng::Event<const std::string&>& OnPopupClosed();
    static eng::Event<>& OnLastPopupClosed();
    static eng::Event<const std::string&>& OnNavigateToScreen();
    static eng::Event<>& OnApplicationResumed();

    // ---- stand-ins for the banner queue, message label and end-of-run chain ----
    static void QueueSlideIn(SlideInType type) { slideIns.push_back(type); }
    static void QueueSlideIn(SlideInType type, const std::string& payload) {
        slideIns.push_back(type);
        slideInTexts.push_back(payload);
    }
    static void ShowUnlockAnimationForHoverboard(Rovurirediz::BoardType board) {
        boardUnlocks.push_back(board);
    }
    static void NewCoinAmount(int amount) { coinRewardLabel = amount; }
    static inline std::vector<SlideInType> slideIns;
    static inline std::vector<std::string> slideInTexts;
    static inline std::vector<Rovurirediz::BoardType> boardUnlocks;
    static inline int coinRewardLabel = 0;
    static void PVPOverTriggered() { StandInTrace::Record("UIScreenController.PVPOverTriggered"); }
    static void QueueMessage(const std::string& message, float hideTime, bool useRealTime) {
        StandInTrace::Record("UIScreenController.QueueMessage:" + message + ":" + std::to_string(hideTime) +
                             (useRealTime ? ":real" : ":scaled"));
    }
    static void QueueFacebookPayoutPopup() {
        StandInTrace::Record("UIScreenController.QueueFacebookPayoutPopup");
    }
    // Clears the stand-ins' records, the detached navigation and the events' handlers.
    static void ResetForTests();

    // ---- engine hooks ----
    void awake() override;
    void start() override;
    void lateUpdate() override;
    void onDestroy() override;
    void onApplicationPause(bool paused) override { _SetApplicationPause(paused); }
    void onApplicationFocus(bool focused) override { _SetApplicationFocus(focused); }
    void remapReferences(const eng::CloneMap& map) override;

    static void registerTypes();

  private:
    void OnPushScreen(eng::Node* sender) { _PushScreen(sender, ""); }
    void OnSwitchScreen(eng::Node* sender);
    void OnBackToPrevious(eng::Node*) { _BackToPreviousScreen(); }
    void OnQueuePopup(eng::Node* sender);
    void OnPushPopup(eng::Node* sender);
    void OnClosePopup(eng::Node*) { _ClosePopup(); }

    void _PushScreen(eng::Node* sender, const std::string& screenOverride);
    void _PushScreenWithArgs(const std::string& screenName, const std::vector<std::any>& args);
    UIScreen* _ActivateScreenNow(const std::string& screenName);
    UIScreen* _ScreenFromCache(const std::string& name) const;
    std::string _TopScreenName() const;
    void _ClosePopup();
    void _CloseAllPopup();
    void _CloseActivePopups(const std::string& popupToStopAt);
    void _RemoveAllPopup();
    void _HidePopup(const std::string& name);
    void _DestroyAllThePopups();
    void _SetBackgroundOnly(bool state);
    UIScreen* _LoadScreenToCache(const std::string& name, bool isPopup);
    UIScreen* GetActivateScreen(const std::string& name);
    void _ShowScreen(const std::string& name, UIScreen& screen);
    void _BackToPreviousScreen();
    std::string ConversionScreenName(eng::Node* sender, const std::string& screenOverride);
    void RememberMenuSubScreen(const std::string& passedName);
    void ScreenDidChange(const std::string& newScreenName);
    void _SetBackground(bool state);
    void LoadNoteBookBackground();
    void _QueuePopup(const std::string& name, bool bAddAtFirst);
    void _PushPopup(const std::string& name, const std::vector<std::any>& args);
    void _ActivateNextPopup(const std::vector<std::any>& args = {});
    void _RemovePopup(std::string screenName);
    void ActivateAnchors(bool active);
    eng::Routine MainMenuRoutine();
    void _SwitchScreen(const std::string& name);
    void _ShowMainMenu();
    eng::Camera* gameCamera();
    bool runIsPausable() const;

    std::map<std::string, eng::Ref<UIScreen>, std::less<>> _cachedScreens;
    std::vector<std::string> _screenStack;
    const std::vector<std::string> _screenNamesWithoutBackground{"FrontUI", "IngameUI"};
    std::string previousScreem;
    std::vector<std::string> _popupQueue;
    bool _popupActive = false;
    std::vector<bool> _homeEnables;
    bool _isApplicationResuming = false;
    bool _isApplicationPaused = false;
    bool _isApplicationFocused = true;

    static inline eng::Ref<UIScreenController> instance_;
};
