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
// Without a menu scene (the tests of other subsystems) the controller keeps a detached navigation: a
// pushed screen or the end of a run becomes the top screen's name, popups join the popup queue as
// they would on screen, and timed messages wait in order; nothing is shown.
#include <algorithm>
#include <any>
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Script.h"
#include "engine/math/Curve.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "meta/catalogue/Rovurirediz.h"
#include "meta/progression/awards/AwardFinshType.h"
#include "online/platform/PrintScreen.h"
#include "run/environment/audio/AudioClipInfo.h"
#include "ui/framework/ScopedConnections.h"
#include "ui/framework/UIScreen.h"

namespace eng {
class Camera;
class Node;
class Template;
}  // namespace eng
namespace ui {
class EventCamera;
class Root;
}  // namespace ui
class BackBtnBehaviourAndroid;

class UISlideIn;
class UISlideInMissionHelper;
class UISlideInMissionSetHelper;
class UISlideInActivity;
class UISlideInLettersHelper;
class UISlideInUnlock;
class UISlideInErrorMessage;
class UISlideInErrorMessageRestoreData;
class UISlideInOfferPayoutHelper;
class UISlideInAwards;
class UISlideInFinishSurveyHelper;
class UISlideInTopRunTimer;
class SlideinScratchAward;
class SlideinAwardCoinAndKey;
class UISlideInTwoLineTip;
class UISlideInKeyAward;
class UISlideInCharacterEventHelper;
class UISlideInCharacterEventRewardHelper;
class UISlideInCollectActivity;
class SlideinDragonBoadRaward;
class UISlideInItemHunt;
class UISlideInMonthCard;
class UISlideInCollectItemSetHelper;
class UISlideInBrag;
class UiSlideInFirstPurchaseBonus;
class UIMessageHelper;
class TopBar;
class CelebrationReward;
namespace ui {
class Label;
class Font;
}  // namespace ui
namespace com::tovrik::awards {
enum class AwardTierType : int32_t;
}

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
    // The red-envelope marquee: its template, loaded on first use, and the one object made from it.
    std::shared_ptr<const eng::Template> marquee;
    eng::Ref<eng::Node> hongbaoMarquee;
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
    // they act on the detached navigation (topScreenName, popupQueue, detachedMessages) and the queries
    // answer from it.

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
    // Drops a loaded screen that is not on the stack, so the next use loads its layout afresh (a
    // setting changed which layout it takes). False, and nothing changes, while it is on the stack.
    static bool ForgetCachedScreen(const std::string& name);
    static std::vector<std::string> screenStack();
    static void ExitScreen();
    // Whether the legacy social network is logged in or logging in (the game-over friends tab).
    static bool ShouldShowOnlineScreen();
    // Shows or hides the notebook background, leaving the game camera alone.
    static void SetBackground(bool state);
    // While the WeChat red-envelope event runs: makes the marquee of that name under the marquee anchor
    // on first use ("Prefabs/DynamicLoad/" + name, or the one the front screen made), then shows it
    // when asked to or while "IngameUI" is on top, else hides it. Outside the event nothing.
    static void _ActivateMarquee(std::string_view name, bool on);
    // Keeps the run's view as it is now for the background the screens after it stand on (game over
    // once the run has ended and the view has gone back to the menus).
    static void FreezeRunForBackground();
    static void ShowMainMenu();

    // ---- popups ----
    static void QueuePopup(const std::string& name, bool bAddAtFirst = false);
    static void QueuePopupWithMessResult(const std::string& popupName, const std::string& message,
                                         bool result);
    static void PushPopup(const std::string& name, const std::vector<std::any>& args = {});
    static void ClosePopup(eng::Node* sender = nullptr);
    // The popup on screen closes (the usual ClosePopup).
    static void CloseTopPopup() { ClosePopup(nullptr); }
    // Closes the named popup only: as ClosePopup when it is on screen; taken out of the queue and
    // hidden, leaving the popup on screen as it is, when it waits under another. Nothing when it is
    // not queued. Answers whether it was queued.
    static bool ClosePopupNamed(const std::string& name);
    // Takes the named popup's entries out of the queue behind the one on screen (never that one).
    static void DropWaitingPopups(const std::string& name);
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
    // The detached navigation: what the requests made without a menu scene left and the queries then
    // answer; tests of other subsystems also set them to stand for the player's place in the menus.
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
    // Lets the camera's screen clipping recompute its viewport, sized to a popup when asked.
    static void RecalculateViewportRectForClipCamera(eng::Camera* camera, bool popupSizedClip);
    static void SetCameraToOrtographic(eng::Camera* camera, bool isOrtographic);
    // The engine log at each level, naming the scene object the line is about.
    static void Log(std::string_view message, const eng::Node* context);
    static void LogWarning(std::string_view message, const eng::Node* context);
    static void LogError(std::string_view message, const eng::Node* context);
    // The quick currency box's offsets (screens that add it): a popup's, the celebration's, the revive
    // offer's (x and y), and a screen's (lowered by 20 under a notch).
    static inline const eng::Vec3 POPUP_DEFAULT_POSITION{-70, -25, 0};
    static inline const eng::Vec3 CELEBRATION_POPUP_POSITION{20, 16, -1};
    static inline const eng::Vec2 SAVEME_POPUP_POSITION{20, 3.5f};
    static eng::Vec3 SCREEN_DEFAULT_POSITION();
    static void CalculateCameraFieldOfView(eng::Camera* camera, float designedScreenWidth,
                                           float distanceToUI);
    void UpdateNguiTouchThresholds();

    // ---- application state ----
    void _SetApplicationPause(bool isPaused);
    void _SetApplicationFocus(bool hasFocus);
    // The older reaction to a pause, which nothing calls: pauses a normal run and saves.
    void _PauseApplication(bool paused);
    // Reports the popup on screen (with the screen under it) when the application leaves.
    void LogFlurry();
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

    // ---- slide-in banners ----
    enum class SlideInType : int32_t {
        TopRunTimer = 0,
        Mission = 1,
        MissionSet = 2,
        Letters = 3,
        LettersCompleteMysteryBox = 4,
        LettersCompleteCoins = 5,
        Unlock = 6,
        ErrorMessage = 7,
        ItemHunt = 8,
        OfferWall = 9,
        VideoForKeys = 10,
        Brag = 11,
        BundlesPack = 12,
        Awards = 13,
        ScratchAwardSlide = 14,
        MonthCard = 15,
        finishSurvey = 16,
        CollectActivityTips = 17,
        CollectActivityFinish = 18,
        SocialSytemTip = 19,
        CollectActivityAward = 20,
        ErrorMessageRestoreData = 21,
        TwoLineTip = 22,
        CharacterEventWord = 23,
        CharacterEventWordReward = 24,
        KeyAward = 25,
        DragonBoatActivityRaward = 26,
        HolidayShareRaward = 27,
        ViravevIntegralWall = 28,
        AwardCoinAndKey = 29,
        CollectItem = 30,
        AwardFinish = 31,
        Activity = 32,
        FirstPurchaseBonus = 33
    };
    using AwardFinshType = com::tovrik::awards::AwardFinshType;
    using AwardTierType = com::tovrik::awards::AwardTierType;

    // One banner request; the queue owns it once queued.
    class SlideIn {
      public:
        explicit SlideIn(SlideInType t) : type_(t) {}
        SlideIn(SlideInType t, std::string payload) : type_(t), payload_(std::move(payload)) {}
        SlideIn(SlideInType t, std::string payload, std::string parameter)
            : type_(t), payload_(std::move(payload)), parameter_(std::move(parameter)) {}
        SlideIn(SlideInType t, std::string payload, std::string parameter, int payloadint)
            : type_(t),
              payload_(std::move(payload)),
              payloadInt_(payloadint),
              parameter_(std::move(parameter)) {}
        SlideIn(SlideInType t, int payloadInt, std::string payload, std::string text)
            : type_(t), payload_(std::move(payload)), payloadInt_(payloadInt), parameter_(std::move(text)) {}
        SlideIn(SlideInType t, std::string payload, AwardTierType tier)
            : type_(t), payload_(std::move(payload)), awardTierType_(tier) {}
        SlideIn(SlideInType t, AwardFinshType finish, std::string payload, std::string text, int payloadint)
            : type_(t),
              payload_(std::move(payload)),
              awardFinshType_(finish),
              payloadInt_(payloadint),
              parameter_(std::move(text)) {}
        SlideIn(SlideInType t, int TopRunTimeLeftInMinutes)
            : type_(t), payloadInt_(TopRunTimeLeftInMinutes) {}
        // A daily-word box reward: the box kind (MysteryBox::Type).
        template <typename BoxType>
        requires std::is_enum_v<BoxType> SlideIn(SlideInType t, BoxType mysteryBoxType)
            : type_(t), mysteryBoxType_(static_cast<int>(mysteryBoxType)) {}

        void reserveText(std::size_t size) { payload_.reserve(size); }
        // Becomes a request of one text, keeping its texts' room.
        void Reuse(SlideInType t, const std::string& payload) {
            type_ = t;
            payload_.assign(payload);
            awardTierType_ = {};
            awardFinshType_ = AwardFinshType::None;
            payloadInt_ = 0;
            parameter_.clear();
            mysteryBoxType_ = 0;
        }

        SlideInType type() const { return type_; }
        const std::string& payload() const { return payload_; }
        AwardTierType awardTierType() const { return awardTierType_; }
        AwardFinshType awardFinshType() const { return awardFinshType_; }
        int payloadInt() const { return payloadInt_; }
        const std::string& parameter() const { return parameter_; }
        int mysteryBoxType() const { return mysteryBoxType_; }

      private:
        SlideInType type_;
        std::string payload_;
        AwardTierType awardTierType_{};
        AwardFinshType awardFinshType_ = AwardFinshType::None;
        int payloadInt_ = 0;
        std::string parameter_;
        int mysteryBoxType_ = 0;
    };

    // The banners, set on the controller's scene object; a kind whose banner is missing is passed over.
    UISlideInMissionHelper* missionSlideIn = nullptr;
    UISlideInMissionSetHelper* missionSetSlideIn = nullptr;
    UISlideInActivity* activitySlideIn = nullptr;
    UISlideInLettersHelper* lettersSlideIn = nullptr;
    UISlideInUnlock* unlockSlideIn = nullptr;
    UISlideInErrorMessage* errorSlideIn = nullptr;
    UISlideInErrorMessageRestoreData* errorSlideInRestoreData = nullptr;
    UISlideInOfferPayoutHelper* offerWallSlideIn = nullptr;
    UISlideInAwards* awardsSlideIn = nullptr;
    UISlideInTopRunTimer* topRunTimerSlideIn = nullptr;
    UISlideInFinishSurveyHelper* finishSurveyHelper =
        nullptr;  // the amount banner (finishSurvey, AwardFinish)
    SlideinScratchAward* slideinScratchAward = nullptr;
    SlideinAwardCoinAndKey* slideinAwardCoinAndKey = nullptr;
    UISlideInTwoLineTip* twoLineTipHelper = nullptr;
    UISlideInKeyAward* keyAwardHelper = nullptr;
    UISlideInCharacterEventHelper* characterEventSlideIn = nullptr;
    UISlideInCharacterEventRewardHelper* characterEventRewardSlideIn = nullptr;
    UISlideInBrag* bragSlideIn = nullptr;  // the brag posted
    UiSlideInFirstPurchaseBonus* _firstPurchaseBonusSlideIn = nullptr;
    UISlideInCollectActivity* collectionActivitySlideIn = nullptr;
    SlideinDragonBoadRaward* dragonBoadRawardSlidein = nullptr;
    UISlideInItemHunt* itemHuntSlideIn = nullptr;
    UISlideInMonthCard* monthCardSlideIn = nullptr;
    UISlideInCollectItemSetHelper* slideInCollectItemSetHelper = nullptr;
    // The banners' two sounds, with their volume and pitch ranges.
    AudioClipInfo slideInSound;
    AudioClipInfo slideInFanfare;

    static void QueueSlideIn(SlideIn slideIn);
    // The queue's conveniences for the common kinds.
    static void QueueSlideIn(SlideInType type) { QueueSlideIn(SlideIn(type)); }
    // A request of one text; with a controller it is written into a request kept from an earlier
    // banner, so a banner per mission in a run makes no text of its own.
    static void QueueSlideIn(SlideInType type, const std::string& payload);
    static void QueueErrorMessageSlidein(const std::string& message);
    static void QueueErrorMessageRestoreDataSlidein(const std::string& message, const std::string& message1);
    // The showing banner has slid out: the next request may show.
    static void ReadyForNextSlide();
    // The MissionSet requests still waiting (the one on screen has left the queue).
    static int NumberOfMissionSetSlideIns();
    bool slideInActive() const { return _slideInActive; }
    std::size_t slideInsWaiting() const { return _slideInQueue.size(); }
    const std::vector<SlideIn>& noOfMissionSetSlideIns() const { return _noOfMissionSetSlideIns; }
    // Tests: a banner stands on screen, so requests wait in the queue where they can be read.
    void HoldSlideInsForTests() { _slideInActive = true; }
    void OnMissionCompleted(const std::string& message) { QueueSlideIn(SlideInType::Mission, message); }
    void OnMissionSetCompleted();
    void OnLetterPickedUp() { QueueSlideIn(SlideIn(SlideInType::Letters)); }
    // A token completes a character: a coin character counts as owned, a token or super-box character
    // is celebrated (unless family mode closes unlock animations).
    void OnTokenPickUp(int characterType);
    // An outfit unlocked by tokens is celebrated.
    void OnOutfitUnlocked(int characterType, int themeIndex);
    void OnViravevIntegralWallRaward(const std::string& amount) {
        QueueSlideIn(SlideIn(SlideInType::ViravevIntegralWall, amount));
    }
    void ViravevIntegralWall() { OnViravevIntegralWallRaward("2"); }
    void OnDragonBoatMissionCompleted(const std::string& message) {
        QueueSlideIn(SlideInType::Mission, message);
    }
    void OnDragonBoatMissionGetRaward(int zongziCount, int rawardCount, int rawardType) {
        QueueSlideIn(SlideIn(SlideInType::DragonBoatActivityRaward, std::to_string(zongziCount),
                             std::to_string(rawardCount), rawardType));
    }
    // The holiday share's reward banner (also without a menu scene, as every request).
    static void OnHolidayShareRaward(int amount, const std::string& type, const std::string& text) {
        QueueSlideIn(SlideIn(SlideInType::HolidayShareRaward, amount, type, text));
    }
    // The screenshot-and-share of the given kind, run by the controller rather than by the popup
    // that asks for it (which may close meanwhile).
    void StartCoroutineWeiXinShare(PrintScreen::PrintScreenType printScreenType);
    // The points wall's banner with the keys it paid, half a second after the payment (none without a
    // menu scene).
    static void StartCoroutineViravevIntegralWall(int amount);
    // Requests made without a menu scene, kept in order (what the tests of other subsystems read).
    static inline std::vector<SlideIn> detachedSlideIns;
    static std::vector<SlideInType> detachedSlideInTypes() {
        std::vector<SlideInType> out;
        for (const SlideIn& s : detachedSlideIns) out.push_back(s.type());
        return out;
    }
    // How many requests of this kind and texts wait, here or kept for a controller to come.
    static int CountWaitingSlideIns(SlideInType type, const std::string& payload,
                                    const std::string& parameter = {}) {
        auto same = [&](const SlideIn& s) {
            return s.type() == type && s.payload() == payload && s.parameter() == parameter;
        };
        const UIScreenController* c = Instance();
        return static_cast<int>(
            std::count_if(detachedSlideIns.begin(), detachedSlideIns.end(), same) +
            (c ? std::count_if(c->_slideInQueue.begin(), c->_slideInQueue.end(), same) : 0));
    }
    static std::vector<std::string> detachedSlideInPayloads() {
        std::vector<std::string> out;
        for (const SlideIn& s : detachedSlideIns) out.push_back(s.payload());
        return out;
    }

    // ---- timed messages and collect texts ----
    UIMessageHelper* messageHelper = nullptr;
    std::string FloatingTextFont;  // font path; the labels default font when empty
    // The hint growth shared by the buttons that draw the eye (guide and questionnaire buttons): its
    // profile (0 to 1 and back) and, by its last key, its length. Scene content; this is the default.
    eng::Curve guidelineAnimation = DefaultGuidelineAnimation();
    static eng::Curve DefaultGuidelineAnimation() {
        return eng::Curve{{{0.0f, 0.0f}, {0.4f, 1.0f}, {0.8f, 0.0f}}};
    }
    static void QueueMessage(const std::string& message, float hideTime, bool useRealTime);
    void _QueueMessage(const std::string& message, float hideTime, bool useRealTime);
    void _ShowNextMessage();
    void ReadyForNextMessage();
    bool messageShowing = false;
    std::size_t messagesWaiting() const { return _messagesWaiting; }
    // A timed message asked for without a menu scene, waiting in order with its showing time.
    struct DetachedMessage {
        std::string text;
        float hideTime = 0.0f;
        bool useRealTime = false;
        bool operator==(const DetachedMessage&) const = default;
    };
    static inline std::vector<DetachedMessage> detachedMessages;
    // Texts with their room made, taken by the detached messages as they first fill up.
    static inline std::vector<std::string> detachedRoom;
    // A short golden text above every popup that fades in, rises and fades out (game time).
    ui::Label* SpawnCollectText(eng::Vec3 startPosition, const std::string& text);
    // The collect text's life on the controller: fade in, rise 50 units while it waits, fade out, gone.
    eng::Routine AnimateCollectText(eng::Ref<ui::Label> collectText);
    // The label's alpha, or the node's local position, moved to the value over the time (game time).
    // Each ends at once when its object is destroyed.
    static eng::Routine AnimateAlpha(eng::Ref<ui::Label> label, float duration, float toAlpha);
    static eng::Routine MoveTransform(eng::Ref<eng::Node> trans, float duration, eng::Vec3 toPos);

    // ---- top bar ----
    eng::Node* _topBarContainer = nullptr;
    std::string _topBarPrefab;  // the bar's layout; none in a scene without a top bar
    // The top bar, made on first use.
    TopBar* topBar();
    void ShowTopBar(bool show);

    // ---- end of a run and rewards ----
    static inline bool _facebookPayoutPopupQueued = false;
    static inline bool _gameCenterPayoutPopupQueued = false;
    static inline bool _acResultPopupQueued = false;
    static inline bool _newActivityPopupQueued = false;
    static inline bool _firstChallengePrize = false;
    static inline const std::vector<std::string> PAYOUT_DISALLOWED_SCREENS{"IngameUI"};
    static void GameOverTriggered();
    static void PVPOverTriggered();
    static void GoToMainMenuFromGame(eng::Node* sender = nullptr);
    static void ReturnMainMenuFromGame(eng::Node* = nullptr) { QueuePopup("ReturnTopMenuFromGame"); }
    static void PayWeeklyHuntIfNeeded();
    static void PayoutWeeklyHuntReward(const CelebrationReward& reward);
    static void QueueMysteryBox();
    static void ShowUnlockAnimationForCharacter(int ctype, int themeIndex);
    static void ShowUnlockAnimationForHoverboard(Rovurirediz::BoardType boardType, int boardPower = 0,
                                                 bool showSpecialCharacter = false,
                                                 int specialCharacterType = 0);
    static void ShowUnlockAnimationForHoverboard2(Rovurirediz::BoardType boardType, int boardPower);
    static void ShowUnlockTreasure(int treasureID);
    static void PushPosterCelebrationScreen();
    static void QueueFacebookPayoutPopup() { RaisePayout(_facebookPayoutPopupQueued); }
    static void QueueGameCenterPayoutPopup() { RaisePayout(_gameCenterPayoutPopupQueued); }
    static void QueueACResultPopup() { RaisePayout(_acResultPopupQueued); }
    static void QueueNewActivityPopup() { RaisePayout(_newActivityPopupQueued); }
    // The popup of the first listed activity, chosen by its sort id (the payout step's last part); the
    // list must hold an entry.
    void QueueFirstActivityPopup();
    static void FirstChallengePrize() { RaisePayout(_firstChallengePrize); }
    void TryQueuePayoutPopups();
    static std::string GetBundleAppTier(bool canSet);
    static bool showNewBeeGifgPopup(const std::string& id, const void* ac, const void* giftData);
    static void FacebookLogIn(bool loggedIn);
    // The daily word's coin reward as the coin banner shows it.
    static void NewCoinAmount(int amount) { coinRewardLabel = amount; }
    static inline int coinRewardLabel = 0;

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
    void _PauseAnimations(bool pause, eng::Node& node);
    // The nodes _PauseAnimations still has to walk, each level's children after its caller's: kept, so
    // a popup's open and close walk the menu's models without a block.
    std::vector<eng::Node*> _pauseWalk;
    eng::Routine MainMenuRoutine();
    eng::Routine ViravevIntegralWallRoutine(int amount);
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
    std::vector<SlideIn> _slideInQueue;
    // The mission-set requests still queued at the last NumberOfMissionSetSlideIns.
    std::vector<SlideIn> _noOfMissionSetSlideIns;
    // Requests whose banners have shown, kept with their texts' room for the next requests.
    static constexpr std::size_t kKeptSlideIns = 8;
    std::vector<SlideIn> _spareSlideIns;
    void _ReserveSlideIns();
    bool _slideInActive = false;
    bool slideHasPreloaded = false;
    // The timed messages waiting their turn, oldest first from `_messageHead`: a ring whose entries keep
    // their texts' room, so a message queued in a run or a race takes no heap block once it has room.
    struct QueuedMessage {
        std::string text;
        float hideTime = 2.0f;
        bool useRealTime = false;
    };
    static constexpr std::size_t kQueuedMessagesRoom = 8;
    std::vector<QueuedMessage> _messageQueue;
    std::size_t _messageHead = 0;
    std::size_t _messagesWaiting = 0;
    void _ReserveMessages();
    eng::Ref<TopBar> _topBar;
    ScopedConnections _connections;
    void _QueueSlideIn(SlideIn slideIn);
    void _ShowSlideIn();
    bool _StartBanner(const SlideIn& request);
    void PreloadAllSlideIn();
    // The banners' fixed texts looked up, at the preload and at each run's start.
    void KeepBannerTexts();
    void _GameOverTriggered();
    void RunEndOfRunChain(UIScreen& gameOver);
    void _PVPOverTriggered();
    void _GoToMainMenuFromGame();
    void LoadTopBar();
    bool _hasSetTopBarContainer = false;
    static void RaisePayout(bool& flag);
    bool _isApplicationResuming = false;
    // The focus loss stopped the run's clock (time scale 0) and nothing has given it back yet.
    bool _focusStoppedTheRun = false;
    bool _isApplicationPaused = false;
    bool _isApplicationFocused = true;

    static inline eng::Ref<UIScreenController> instance_;
};

using SlideInType = UIScreenController::SlideInType;
