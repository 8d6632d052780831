/*
 * Drives the menus: a stack of screens, of which the top one shows, and over it a queue of popups,
 * of which the head shows. The static calls go to the scene's controller, or keep a bare record of
 * names when there is none. Pushing a screen first settles the stack, then shows the screen, then
 * fires the events and saves. Closing a popup takes its name off the queue, hides it, tells the
 * listeners and starts the next one. Layouts are loaded at first use and kept in a cache by name,
 * which stack and queue entries are looked up in.
 */
#include "ui/framework/UIScreenController.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <utility>

#include "data/screen/HNotchSupport.h"
#include "engine/core/CurveField.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Events.h"
#include "engine/ui/Root.h"
#include "events/collection/CollectionSlideIns.h"
#include "events/festival/TGEventsManagerController.h"
#include "events/holiday/DailyTaskLogic.h"
#include "framework/analytics/EventLog.h"
#include "framework/analytics/Flurry.h"
#include "meta/models/CharacterModel.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "meta/profile/PlayerInfoMissions.h"
#include "meta/profile/PlayerInfoPrompts.h"
#include "meta/profile/PlayerInfoSocial.h"
#include "meta/progression/MissionTarget.h"
#include "meta/progression/MissionsManager.h"
#include "online/account/binding/UpdateApp.h"
#include "online/platform/Corvala.h"
#include "online/social/SocialManager.h"
#include "online/social/legacy/BragPopup.h"
#include "online/transport/LoadLevelCtrl.h"
#include "run/control/Game.h"
#include "run/environment/ThemeManager.h"
#include "shop/giftpacks/FirstPurchaseBonusManager.h"
#include "shop/giftpacks/UiSlideInFirstPurchaseBonus.h"
#include "shop/offers/GiftManager.h"
#include "shop/vip/UISlideInMonthCard.h"
#include "ui/celebration/RewardManager.h"
#include "ui/framework/BackBtnBehaviourAndroid.h"
#include "ui/framework/NotebookScreen.h"
#include "ui/framework/TopBar.h"
#include "ui/framework/UIButtonChangeScreen.h"
#include "ui/framework/UIMessageHelper.h"
#include "ui/framework/slidein/UISlideIn.h"
#include "ui/framework/slidein/UISlideInFinishSurveyHelper.h"
#include "ui/framework/slidein/UISlideInMissionSetHelper.h"
#include "ui/framework/widgets/Scaling.h"
#include "ui/front/FrontScreen.h"
#include "ui/front/NewerGuideLogHelper.h"
#include "ui/front/UICimeliaIcon.h"
#include "ui/ingame/GameOverScreen.h"
#include "ui/wardrobe/BoardScreen.h"
#include "ui/wardrobe/BoardScreenManager.h"
#include "ui/wardrobe/CharacterScreen.h"
#include "ui/wardrobe/UIModelController.h"

namespace {
// Compares whole names; a name that merely contains the one asked for does not count.
bool contains(const std::vector<std::string>& v, const std::string& s) {
    return std::find(v.begin(), v.end(), s) != v.end();
}
}  // namespace

// ---- access --------------------------------------------------------------------------------------

UIScreenController* UIScreenController::Instance() {
    // The controller stores itself when it wakes; when the stored one is gone, another one of the scene
    // is looked for (and stored when found).
    if (!instance_ && eng::Engine::hasCurrent())
        if (UIScreenController* found = eng::World::current().findFirst<UIScreenController>())
            instance_ = found;
    // May be null: no engine is running, or the scene has no controller. The static calls below
    // therefore test the result and choose between the live and the detached way.
    return instance_.get();
}

// The events are local statics, made at their first call. A listener can subscribe before a
// controller exists, and the subscription stays when the controller is replaced.
eng::Event<const std::string&>& UIScreenController::OnChangedScreen() {
    static eng::Event<const std::string&> e;
    return e;
}
eng::Event<const std::string&>& UIScreenController::OnPopupShown() {
    static eng::Event<const std::string&> e;
    return e;
}
// Whether anyone listens changes the flow: _RemovePopup tells the front screen directly only when
// this event has no subscriber.
eng::Event<const std::string&>& UIScreenController::OnPopupClosed() {
    static eng::Event<const std::string&> e;
    return e;
}
eng::Event<>& UIScreenController::OnLastPopupClosed() {
    static eng::Event<> e;
    return e;
}

// ---- the static entry points: the scene's controller, or the detached navigation without one ------

void UIScreenController::PushScreen(const std::string& screenName) {
    PushScreen(nullptr, screenName);
}
// Without a controller the name is simply noted as the top one. The steps of a live push, such as
// reading the name from the sender or leaving a finished run, do not take place.
void UIScreenController::PushScreen(eng::Node* sender, const std::string& screenOverride) {
    if (auto* c = Instance())
        c->_PushScreen(sender, screenOverride);
    else
        topScreenName = screenOverride;
}
// The arguments reach the screen's ScreenData; without a controller they are dropped and the name
// alone is kept.
void UIScreenController::PushScreen(const std::string& screenName, const std::vector<std::any>& args) {
    if (auto* c = Instance())
        c->_PushScreenWithArgs(screenName, args);
    else
        topScreenName = screenName;
}
void UIScreenController::SwitchScreen(eng::Node* sender) {
    if (auto* c = Instance()) c->OnSwitchScreen(sender);
}
void UIScreenController::BackToPrevious() {
    if (auto* c = Instance()) c->_BackToPreviousScreen();
}
UIScreen* UIScreenController::_ActivateScreen(const std::string& screenName) {
    auto* c = Instance();
    return c ? c->_ActivateScreenNow(screenName) : nullptr;
}
std::string UIScreenController::GetTopScreenName() {
    auto* c = Instance();
    return c ? c->_TopScreenName() : topScreenName;
}
UIScreen* UIScreenController::GetScreenFromCache(const std::string& name) {
    auto* c = Instance();
    return c ? c->_ScreenFromCache(name) : nullptr;
}
// Drops a screen so that its next use loads a new copy. False means that the screen is on the
// stack and was left alone; a name that is not cached counts as already forgotten and gives true.
bool UIScreenController::ForgetCachedScreen(const std::string& name) {
    auto* c = Instance();
    if (!c) return true;
    if (std::find(c->_screenStack.begin(), c->_screenStack.end(), name) != c->_screenStack.end())
        return false;
    const auto it = c->_cachedScreens.find(name);
    if (it == c->_cachedScreens.end()) return true;
    // The cache entry may outlive its screen; then there is nothing to destroy and just the entry
    // goes.
    if (UIScreen* screen = it->second.get()) c->world().destroy(screen->node());
    c->_cachedScreens.erase(it);
    return true;
}

std::vector<std::string> UIScreenController::screenStack() {
    auto* c = Instance();
    return c ? c->_screenStack : std::vector<std::string>{};
}
// Ends the analytics interval of the current screen. With the name cleared, the next activation
// logs a new start even when it is for the same screen.
void UIScreenController::ExitScreen() {
    auto* c = Instance();
    if (!c) return;
    if (!c->previousScreem.empty()) EventLog::OnEvent_Pause(c->previousScreem);
    c->previousScreem.clear();
}
// A login still under way counts as online. The first test stands apart because it can be asked
// without a SocialManager instance; the finer state needs one.
bool UIScreenController::ShouldShowOnlineScreen() {
    if (SocialManager::facebookIsLoggedIn()) return true;
    if (!SocialManager::HasInstance()) return false;
    const SocialManager::FacebookState state = SocialManager::instance().facebookState();
    return state == SocialManager::FacebookState::LoggedIn ||
           state == SocialManager::FacebookState::LoggingIn;
}
void UIScreenController::SetBackground(bool state) {
    if (auto* c = Instance()) c->_SetBackgroundOnly(state);
}
void UIScreenController::_ActivateMarquee(std::string_view name, bool on) {
    auto* c = Instance();
    // Outside the WechatHongbao event this does nothing, so a marquee left from the event is not
    // switched from here once the event has ended.
    if (!c || TGEventsManagerController::ActiveEventType() != TGEventType::WechatHongbao) return;
    if (!c->hongbaoMarquee && c->marqueeAchor) {
        // The front screen makes the same marquee when the event starts: one object for both.
        for (const auto& child : c->marqueeAchor->children())
            if (child->name() == name && !child->isDestroyed()) c->hongbaoMarquee = child.get();
        if (!c->hongbaoMarquee) {
            // The loaded template is kept, so making the marquee again after its object is gone
            // needs no second load.
            if (!c->marquee)
                c->marquee = eng::Resources::loadTemplate("Prefabs/DynamicLoad/" + std::string(name));
            if (c->marquee) c->hongbaoMarquee = &c->world().clone(*c->marquee, c->marqueeAchor);
        }
    }
    // Over the run the marquee stays on: a call with on = false while "IngameUI" is the top screen
    // still activates it.
    if (eng::Node* m = c->hongbaoMarquee.get()) m->activate(on || c->_TopScreenName() == "IngameUI");
}
// Has to run while the run's camera is still enabled. _SetBackground(true) switches that camera
// off, and from then on no view is taken here.
void UIScreenController::FreezeRunForBackground() {
    auto* c = Instance();
    if (!c) return;
    c->LoadNoteBookBackground();
    auto* notebook = dynamic_cast<NotebookScreen*>(c->_ScreenFromCache("NotebookPanel2"));
    eng::Camera* cam = c->gameCamera();
    if (notebook && cam && cam->isActiveAndEnabled()) notebook->FreezeRun(*cam);
}
void UIScreenController::ShowMainMenu() {
    if (auto* c = Instance())
        c->_ShowMainMenu();
    else
        topScreenName = "FrontUI";
}
// The detached queue follows the same order as the live one. Adding first means directly behind
// the head, since the head is the popup on show: "RatingPopup, MyMailPopup" with "NoticePopup"
// added first becomes "RatingPopup, NoticePopup, MyMailPopup".
void UIScreenController::QueuePopup(const std::string& name, bool bAddAtFirst) {
    if (auto* c = Instance())
        c->_QueuePopup(name, bAddAtFirst);
    else if (bAddAtFirst && !popupQueue.empty())
        popupQueue.insert(popupQueue.begin() + 1, name);
    else
        popupQueue.push_back(name);
}
void UIScreenController::QueuePopupWithMessResult(const std::string& popupName, const std::string& message,
                                                  bool result) {
    auto* c = Instance();
    if (!c) return QueuePopup(popupName);
    // Stored before the popup is queued, because with no popup active _QueuePopup shows it within
    // this call. There is one message and one result for the controller, and the next call
    // replaces them.
    c->queuePopupMessageString = message;
    c->queuePopupMessageBool = result;
    c->_QueuePopup(popupName, false);
}
// Goes in front of the head, unlike QueuePopup, and so shows at once. Without a controller the
// name takes the same place in the detached queue and the arguments are dropped.
void UIScreenController::PushPopup(const std::string& name, const std::vector<std::any>& args) {
    if (auto* c = Instance())
        c->_PushPopup(name, args);
    else
        popupQueue.insert(popupQueue.begin(), name);
}
// Closes the popup given when it waits behind the head; in the other cases (null, the head itself,
// a node not found in the queue) it closes the head.
void UIScreenController::ClosePopup(eng::Node* popup) {
    auto* c = Instance();
    // A popup that closes itself after another was pushed in front of it (a delivery's celebration)
    // closes itself, not the new head.
    if (popup && c && c->_popupQueue.size() > 1) {
        for (auto it = c->_popupQueue.begin() + 1; it != c->_popupQueue.end(); ++it)
            if (UIScreen* s = c->_ScreenFromCache(*it); s && &s->node() == popup) {
                // The name is passed as a copy: ClosePopupNamed erases the queue entry and then
                // looks the popup up by that name, which a reference into the queue would not
                // survive.
                ClosePopupNamed(std::string(*it));
                return;
            }
    } else if (popup && !c && popupQueue.size() > 1) {
        // Without a menu scene the queue knows its popups by name only: a layout's copy is its name
        // followed by "(Clone)".
        std::string_view name = popup->name();
        // "RatingPopup(Clone)" becomes "RatingPopup", the form in which the queue holds it.
        if (name.ends_with("(Clone)")) name.remove_suffix(std::string_view("(Clone)").size());
        if (std::find(popupQueue.begin() + 1, popupQueue.end(), name) != popupQueue.end()) {
            ClosePopupNamed(std::string(name));
            return;
        }
    }
    if (c) return c->_ClosePopup();
    if (!popupQueue.empty()) popupQueue.erase(popupQueue.begin());
}
void UIScreenController::CloseAllPopup() {
    if (auto* c = Instance()) return c->_CloseAllPopup();
    popupQueue.clear();
}
void UIScreenController::CloseActivePopups(const std::string& popupToStopAt) {
    if (auto* c = Instance()) c->_CloseActivePopups(popupToStopAt);
}
void UIScreenController::RemoveAllPopup() {
    if (auto* c = Instance()) c->_RemoveAllPopup();
}
// Changes the names alone: no popup is hidden or shown by this call, and the active mark stays as
// it was.
void UIScreenController::RemoveOtherPopup(const std::string& popup) {
    std::vector<std::string>& queue = Instance() ? Instance()->_popupQueue : popupQueue;
    queue.clear();
    queue.push_back(popup);
}
// Takes the first entry of that name. The head leaves through the full close, with its events and
// the next popup; one that waits is erased and hidden without disturbing the head. False means the
// name was empty or not queued.
bool UIScreenController::ClosePopupNamed(const std::string& name) {
    auto* c = Instance();
    if (name.empty()) return false;
    if (!c) {
        auto it = std::find(popupQueue.begin(), popupQueue.end(), name);
        if (it == popupQueue.end()) return false;
        popupQueue.erase(it);
        return true;
    }
    auto it = std::find(c->_popupQueue.begin(), c->_popupQueue.end(), name);
    if (it == c->_popupQueue.end()) return false;
    if (it == c->_popupQueue.begin()) {
        c->_ClosePopup();
        return true;
    }
    c->_popupQueue.erase(it);
    if (UIScreen* s = c->_ScreenFromCache(name)) s->Hide();
    return true;
}
void UIScreenController::DropWaitingPopups(const std::string& name) {
    auto* c = Instance();
    if (!c || c->_popupQueue.size() < 2) return;
    // The search starts behind the head, so a head of the same name stays on show while its
    // waiting duplicates go.
    c->_popupQueue.erase(std::remove(c->_popupQueue.begin() + 1, c->_popupQueue.end(), name),
                         c->_popupQueue.end());
}
void UIScreenController::HidePopup(const std::string& name) {
    if (auto* c = Instance()) c->_HidePopup(name);
}
void UIScreenController::DestroyAllThePopups() {
    if (auto* c = Instance()) c->_DestroyAllThePopups();
}
// Counts the popup on show as well as those waiting, since the head stays in the queue until it is
// closed.
bool UIScreenController::IsPopupInQueue(const std::string& name) {
    auto* c = Instance();
    return contains(c ? c->_popupQueue : popupQueue, name);
}
bool UIScreenController::IsPopupInQueue(const std::vector<std::string>& names) {
    for (const std::string& n : names)
        if (IsPopupInQueue(n)) return true;
    return false;
}
std::string UIScreenController::GetCurrentPopupName() {
    auto* c = Instance();
    const std::vector<std::string>& q = c ? c->_popupQueue : popupQueue;
    return q.empty() ? std::string() : q.front();
}
std::vector<std::string> UIScreenController::popupQueueNames() {
    auto* c = Instance();
    return c ? c->_popupQueue : popupQueue;
}
// Sets the names without loading or showing anything, so looking one of them up in the cache can
// still give null.
void UIScreenController::SetNavigationForTests(std::vector<std::string> screens,
                                               std::vector<std::string> popups) {
    _screenStack = std::move(screens);
    _popupQueue = std::move(popups);
}

eng::Event<const std::string&>& UIScreenController::OnNavigateToScreen() {
    static eng::Event<const std::string&> e;
    return e;
}

eng::Event<>& UIScreenController::OnApplicationResumed() {
    static eng::Event<> e;
    return e;
}

void UIScreenController::ResetForTests() {
    topScreenName.clear();
    popupQueue.clear();
    // The waiting texts give their room back: the first message after a reset takes no heap block.
    for (DetachedMessage& m : detachedMessages) {
        m.text.clear();
        // Moving the cleared string hands its buffer on to detachedRoom. This has to come before
        // the list is cleared, which would free the buffers with the messages.
        detachedRoom.push_back(std::move(m.text));
    }
    detachedMessages.clear();
    // The events are statics shared by successive controllers, so handlers left by one test would
    // otherwise be called in the next.
    OnChangedScreen().clear();
    OnPopupShown().clear();
    OnPopupClosed().clear();
    OnLastPopupClosed().clear();
    detachedSlideIns.clear();
    coinRewardLabel = 0;
    _facebookPayoutPopupQueued = _gameCenterPayoutPopupQueued = _acResultPopupQueued = false;
    _newActivityPopupQueued = _firstChallengePrize = false;
}

// ---- lifecycle -----------------------------------------------------------------------------------

void UIScreenController::awake() {
    // Registered before the subscriptions, so code reached from the rest of awake gets this
    // controller from Instance() without a search of the scene.
    instance_ = this;
    _ReserveSlideIns();
    _ReserveMessages();
    // The popup events are made here rather than at their first use, which may fall inside a run's
    // frame (a celebration closing over the game).
    OnPopupClosed();
    OnLastPopupClosed();
    MissionsManager& missions = MissionsManager::Instance();
    // The handlers capture this. Their scoped connections are gathered in _connections and dropped
    // in onDestroy, so that no event calls a controller that is gone.
    _connections.add(
        missions.onMissionComplete.subscribeScoped([this](const std::string& m) { OnMissionCompleted(m); }));
    _connections.add(missions.onMissionSetComplete.subscribeScoped([this] { OnMissionSetCompleted(); }));
    // Daily missions end in the same handler as the ordinary ones, so both kinds are announced in
    // the same way.
    _connections.add(DailyTaskLogic::GetInstance().onDailyMissionComplete.subscribeScoped(
        [this](const std::string& m) { OnMissionCompleted(m); }));
    PlayerInfo& profile = PlayerInfo::Instance();
    _connections.add(profile.Missions().OnPickedUpLetter.subscribeScoped([this] { OnLetterPickedUp(); }));
    _connections.add(profile.Collection().OnTokenCollected.subscribeScoped(
        [this](Characters::CharacterType t) { OnTokenPickUp(static_cast<int>(t)); }));
    _connections.add(profile.Collection().OnCharacterOutfitUnlocked.subscribeScoped(
        [this](Characters::CharacterType t, int theme) { OnOutfitUnlocked(static_cast<int>(t), theme); }));
    _connections.add(Game::OnRunStarted().subscribeScoped([this] { KeepBannerTexts(); }));
    // Called for its effect, not its result: the main camera is looked up and kept in mainCamera.
    gameCamera();
}

void UIScreenController::start() {
    NewerGuideLogHelper::CheckIsNewPlayer();
    NewerGuideLogHelper::LogStep("EnterMain");
    // Brings the overlay and the 3D camera to their resting state whatever the layout was saved
    // with.
    HideInAppPurchaseOverlay();
    if (LoadMenuOnStart) ShowMainMenu();
    PlayerInfo::Instance().Social().BragCompleted();
    // A set whose three missions are all done waits for nothing: the player moves on to the next set.
    MissionsManager& missions = MissionsManager::Instance();
    // A snapshot of the current set. The empty test beside all_of matters because all_of is true
    // for an empty range and would skip a set that is not there.
    const auto current = missions.GetMissionInfo();
    // (no set at all, as before the missions are loaded, is not a finished one)
    if (!current.empty() &&
        std::all_of(current.begin(), current.end(), [](const MissionInfo& m) { return m.complete; })) {
        missions.SkipMission(0, false);
        eng::Log::warning(
            "you completed all missions but was not sent to next mission set, this should never happen, but "
            "this fixes it");
    }
    LoadNoteBookBackground();
    LoadTopBar();
    PreloadAllSlideIn();
    UpdateNguiTouchThresholds();
    FirstPurchaseBonusManager::StartStateCheckCoroutine();
}

void UIScreenController::onDestroy() {
    _connections.clear();
    // A newer controller may already have registered itself; the stored instance is cleared only
    // when it is still this one.
    if (instance_.get() == this) instance_.reset();
}

// After a clone the pointers still aim at the original tree; the map turns them into their
// counterparts in the copy. A new reference field needs a line here, or the copy would go on
// driving the original's object.
void UIScreenController::remapReferences(const eng::CloneMap& map) {
    for (eng::Node** n : {&backgroundAnchor, &screenAnchor, &popupAnchor, &marqueeAchor, &superPopupAnchor,
                          &MenuElements3D, &inAppPurchaseOverlay, &floatingPackage})
        *n = map.map(*n);
    for (eng::Camera** c : {&Camera2DNormal, &Camera3D, &Camera3DOverlay, &Camera3DClip, &Camera3DRT,
                            &CameraOverlay2d, &CameraOverlay2dClipping, &mainCamera})
        *c = map.map(*c);
    nguiCamera = map.map(nguiCamera);
    root = map.map(root);
    missionSlideIn = map.map(missionSlideIn), missionSetSlideIn = map.map(missionSetSlideIn);
    activitySlideIn = map.map(activitySlideIn), lettersSlideIn = map.map(lettersSlideIn);
    unlockSlideIn = map.map(unlockSlideIn), errorSlideIn = map.map(errorSlideIn);
    errorSlideInRestoreData = map.map(errorSlideInRestoreData), offerWallSlideIn = map.map(offerWallSlideIn);
    awardsSlideIn = map.map(awardsSlideIn), topRunTimerSlideIn = map.map(topRunTimerSlideIn);
    finishSurveyHelper = map.map(finishSurveyHelper);
    slideinScratchAward = map.map(slideinScratchAward),
    slideinAwardCoinAndKey = map.map(slideinAwardCoinAndKey);
    twoLineTipHelper = map.map(twoLineTipHelper), keyAwardHelper = map.map(keyAwardHelper);
    bragSlideIn = map.map(bragSlideIn);
    characterEventSlideIn = map.map(characterEventSlideIn);
    characterEventRewardSlideIn = map.map(characterEventRewardSlideIn);
    _firstPurchaseBonusSlideIn = map.map(_firstPurchaseBonusSlideIn);
    collectionActivitySlideIn = map.map(collectionActivitySlideIn);
    dragonBoadRawardSlidein = map.map(dragonBoadRawardSlidein);
    itemHuntSlideIn = map.map(itemHuntSlideIn), monthCardSlideIn = map.map(monthCardSlideIn);
    slideInCollectItemSetHelper = map.map(slideInCollectItemSetHelper);
    messageHelper = map.map(messageHelper), _topBarContainer = map.map(_topBarContainer);
}

eng::Camera* UIScreenController::gameCamera() {
    // Looked up once and then kept. The result can still be null when the world has no main
    // camera, which is why callers test it.
    if (!mainCamera) mainCamera = eng::Camera::main(world());
    return mainCamera;
}

void UIScreenController::_ShowMainMenu() {
    // A routine rather than a direct call, because the menu may have to wait for the end of the
    // loading time. The front screen need not be up when this returns.
    startRoutine(MainMenuRoutine(), "MainMenu");
}

eng::Routine UIScreenController::MainMenuRoutine() {
    while (eng::Time::realtimeSinceStartup() < LoadLevelCtrl::continueTime) co_yield eng::NextFrame{};
    // The theme is refreshed before the front screen is shown, so the menu does not first appear
    // in the old one.
    if (NORVAK::Velmor::Themes::ThemeManager* theme = NORVAK::Velmor::Themes::ThemeManager::Instance())
        theme->ForceRefresh();
    if (UIScreen* front = GetActivateScreen("FrontUI")) _ShowScreen("FrontUI", *front);
    // The main menu shown after start-up counts as a login for the holiday missions and daily tasks.
    MissionsManager& missions = MissionsManager::Instance();
    // Counted even when the front screen could not be loaded, since these lines do not depend on
    // the result above.
    missions.PlayerDidThis(MissionTarget::Login, 1, false);
    missions.PlayerDidThis(MissionTarget::LoginTime, 1, false);
    if (Corvala::Version_WC() && !PlayerInfo::Instance().Prompts().IsTutorialCompleted())
        _QueuePopup("WeChatHintPopup", false);
}

// ---- loading -------------------------------------------------------------------------------------

UIScreen* UIScreenController::_LoadScreenToCache(const std::string& name, bool isPopup) {
    // Folder and parent differ for popups and screens, but both share one cache keyed by the bare
    // name, so a popup and a screen cannot have the same name.
    const std::string path = (isPopup ? POPUP_RESOURCE_PATH : SCREEN_RESOURCE_PATH) + name;
    const auto tpl = eng::Resources::loadTemplate(path);
    if (!tpl) {
        eng::Log::error("UIScreenController: no layout " + path + " for " +
                        (isPopup ? "the popup " : "the screen ") + name);
        return nullptr;
    }
    // A controller without the matching anchor holds the layout under its own node.
    eng::Node* parent = isPopup ? popupAnchor : screenAnchor;
    eng::Node& made = world().clone(*tpl, parent ? parent : &node());
    UIScreen* screen = made.get<UIScreen>();
    if (!screen) {
        eng::Log::error("UIScreenController: the layout " + path + " has no screen component on its root");
        world().destroyNow(made);
        return nullptr;
    }
    // The plain name replaces the one the clone came with. Comparisons by node name, such as the
    // gift popup's test when it hides, rely on it.
    made.setName(name);
    // Cached before Init runs, so that a lookup of this name from inside Init finds the screen
    // rather than loading a second copy.
    _cachedScreens[name] = screen;
    screen->Init();
    return screen;
}

UIScreen* UIScreenController::_ScreenFromCache(const std::string& name) const {
    auto it = _cachedScreens.find(name);
    // Null for a name that was not loaded and also for a screen destroyed since, whose entry is
    // still there. The users of this lookup take null as nothing to do or as a reason to load.
    return it == _cachedScreens.end() ? nullptr : it->second.get();
}

// ---- the stack -----------------------------------------------------------------------------------

std::string UIScreenController::_TopScreenName() const {
    return _screenStack.empty() ? std::string() : _screenStack.back();
}

UIScreen* UIScreenController::GetActivateScreen(const std::string& name) {
    // Analytics measure one screen at a time: the old interval ends before the new one starts, and
    // activating the same screen again leaves its interval running.
    if (previousScreem != name) {
        if (!previousScreem.empty()) EventLog::OnEvent_Pause(previousScreem);
        EventLog::OnEvent_Resume(name);
        previousScreem = name;
    }
    // Compared with the top while the stack is still unchanged; further down the new name may
    // already be on it. Going to the screen already on top leaves the floating package showing.
    if (floatingPackage && floatingPackage->isActiveSelf() && !name.empty() && name != _TopScreenName())
        floatingPackage->activate(false);
    EventLog::LogStr(EventLogType::PushScreen, "PushScreen", name);

    UIScreen* screen = _ScreenFromCache(name);
    if (screen) {
        // A screen already on the stack is returned to, not stacked again. With "FrontUI,
        // CharacterScreen, BoardScreen" and "FrontUI" asked for, rend - it is 1, so i is 0, and
        // the two entries above it are removed.
        auto it = std::find(_screenStack.rbegin(), _screenStack.rend(), name);
        if (it != _screenStack.rend()) {
            const std::size_t i = static_cast<std::size_t>(_screenStack.rend() - it) - 1;
            while (_screenStack.size() > i + 1) {
                // Hidden from the one just above i up to the top.
                const std::string above = _screenStack[i + 1];
                // The name was copied because this erases its entry. The entry goes before Hide,
                // so code that runs while the screen hides reads a stack without it.
                _screenStack.erase(_screenStack.begin() + static_cast<std::ptrdiff_t>(i) + 1);
                if (UIScreen* s = _ScreenFromCache(above)) s->Hide();
            }
            AddBackButtonBehaviorForAndroid(name);
            return screen;
        }
    } else {
        screen = _LoadScreenToCache(name, false);
        // Without a layout the caller gets null and shows nothing; the stack is unchanged and the
        // old top stays visible.
        if (!screen) return nullptr;
    }
    AddBackButtonBehaviorForAndroid(name);
    // The screen below is hidden but keeps its place, which is what _BackToPreviousScreen goes
    // back to. The new name is pushed here, while showing it is left to the caller.
    if (!_screenStack.empty())
        if (UIScreen* top = _ScreenFromCache(_screenStack.back())) top->Hide();
    _screenStack.push_back(name);
    return screen;
}

void UIScreenController::_ShowScreen(const std::string& name, UIScreen& screen) {
    // The game-over screen credits rewards, counts records and saves the settled run, the end-of-run
    // chain and the screen change save again: one write of the profile when the screen is up.
    const PlayerInfo::SaveBatch oneSave;
    // Settled before the screen shows. The names in _screenNamesWithoutBackground keep the run's
    // camera on; for the rest the notebook comes up and the camera goes off.
    _SetBackground(!contains(_screenNamesWithoutBackground, name));
    ShowTopBar(screen.ShouldShowTopBar());
    screen.Show();
    // After Show, so the chain starts from a game-over screen that has already set itself up.
    if (name == "GameoverUI") RunEndOfRunChain(screen);
    // The popup queue fires OnChangedScreen too, but not OnNavigateToScreen, so a listener that
    // cares for screens alone takes the second.
    OnChangedScreen().invoke(name);
    OnNavigateToScreen().invoke(name);
    ScreenDidChange(name);
}

void UIScreenController::_PushScreen(eng::Node* sender, const std::string& screenOverride) {
    // Working out the name can already change the screen: leaving the game-over screen for the
    // menu happens inside this call.
    const std::string name = ConversionScreenName(sender, screenOverride);
    // The pause button tapped while the runner dies: the fall to the ground and the die sequence play on
    // (the fall's wait runs on the real clock, and a pause would leave the runner in the air).
    if (name == "PauseUI" && _TopScreenName() == "IngameUI")
        if (const Game* game = Game::Instance(); game && game->isDead) return;
    // Has to come before GetActivateScreen, which changes the stack top that is to be remembered.
    // It takes the name passed in, not the one read from a button.
    RememberMenuSubScreen(screenOverride);
    if (UIScreen* screen = GetActivateScreen(name)) _ShowScreen(name, *screen);
}

// Like _PushScreen, but with the arguments handed over between the stack change and the showing,
// so that Show can already use them. There is no sender here to take a name from.
void UIScreenController::_PushScreenWithArgs(const std::string& screenName,
                                             const std::vector<std::any>& args) {
    const std::string name = ConversionScreenName(nullptr, screenName);
    RememberMenuSubScreen(screenName);
    UIScreen* screen = GetActivateScreen(name);
    if (!screen) return;
    screen->ScreenData(args);
    _ShowScreen(name, *screen);
}

// Takes the name as it is: no sender, no leaving of a finished run and no remembered sub-screen.
// The result is null when the layout could not be loaded.
UIScreen* UIScreenController::_ActivateScreenNow(const std::string& screenName) {
    UIScreen* screen = GetActivateScreen(screenName);
    if (screen) _ShowScreen(screenName, *screen);
    return screen;
}

// Finds the name to open. The name passed in comes first, and a change-screen button on the sender
// fills in when it is empty. A back-key component on the sender overrides both, so the key can
// lead elsewhere than a button on the same node.
std::string UIScreenController::ConversionScreenName(eng::Node* sender, const std::string& screenOverride) {
    std::string name = screenOverride;
    if (name.empty() && sender)
        if (auto* button = sender->get<UIButtonChangeScreen>()) name = button->ScreenToOpen();
    if (sender)
        if (auto* back = sender->get<BackBtnBehaviourAndroid>()) name = back->ScreenNameToOpen;
    // Leaving a finished run for "FrontUI" leaves the run first, which shows "FrontUI"; the push shows it
    // once more.
    if (name == "FrontUI" && _TopScreenName() == "GameoverUI") {
        _GoToMainMenuFromGame();
        if (UIScreen* front = GetActivateScreen("FrontUI")) _ShowScreen("FrontUI", *front);
    }
    return name;
}

void UIScreenController::RememberMenuSubScreen(const std::string& passedName) {
    // Matters just on the way back to the front screen, while the old screen is still on top.
    // Leaving "BoardScreen" for "FrontUI" sets meMenu_lastScreen to "BoardScreen"; a screen in
    // none of the three groups changes nothing.
    if (passedName != "FrontUI" || _screenStack.empty()) return;
    const std::string& top = _screenStack.back();
    if (top == "FriendsUI" || top == "TopRunUI" || top == "RealRankUI")
        UIScreens::friendsMenu_lastScreen = top;
    else if (top == "CharacterScreen" || top == "BoardScreen" || top == "AwardsScreen")
        UIScreens::meMenu_lastScreen = top;
    else if (top == "UpgradesUI_shop" || top == "UpgradesUI_shop_Permanent" || top == "EarnCoinsScreen" ||
             top == "CoinsUI_shop")
        UIScreens::shopMenu_lastScreen = top;
}

void UIScreenController::OnSwitchScreen(eng::Node* sender) {
    std::string name;
    if (sender)
        if (auto* button = sender->get<UIButtonChangeScreen>()) name = button->ScreenToOpen();
    _SwitchScreen(name);
}

// Replaces the top instead of stacking on it: "FrontUI, CharacterScreen" switched to "BoardScreen"
// becomes "FrontUI, BoardScreen", and going back then leads to "FrontUI".
void UIScreenController::_SwitchScreen(const std::string& name) {
    if (!_screenStack.empty()) {
        const std::string top = _screenStack.back();
        // Taken off before the new screen is activated; otherwise it would stay on the stack below
        // the new one.
        _screenStack.pop_back();
        if (UIScreen* s = _ScreenFromCache(top)) s->Hide();
    }
    if (UIScreen* screen = GetActivateScreen(name)) _ShowScreen(name, *screen);
}

void UIScreenController::_BackToPreviousScreen() {
    // The last screen cannot be left this way, as nothing would remain to show; the attempt is
    // logged and the stack kept.
    if (_screenStack.size() < 2) {
        LogError("Tried to remove the only screen in the stack. You dun goofed.", &node());
        return;
    }
    const std::string top = _screenStack.back();
    _screenStack.pop_back();
    if (UIScreen* s = _ScreenFromCache(top)) s->Hide();
    // Copied, because showing the screen may change the stack while the name is still needed
    // below.
    const std::string now = _screenStack.back();
    // Shown directly rather than through _ShowScreen: the screen events are not fired and the top
    // bar is left as it is. The background and the follow-up steps are done here instead.
    if (UIScreen* s = _ScreenFromCache(now)) s->Show();
    _SetBackground(!contains(_screenNamesWithoutBackground, now));
    ScreenDidChange(now);
}

void UIScreenController::ScreenDidChange(const std::string& newScreenName) {
    // Messages belong to the run: on other screens the label is switched off, and back in the run
    // it comes on again unless a popup hid its text for good.
    if (messageHelper) messageHelper->SetTemporaryHidden(newScreenName != "IngameUI");
    TryQueuePayoutPopups();
    // The menu and the run's end ask for the settings and in-app refresh; it runs only when due.
    const bool refreshes = newScreenName == "FrontUI" || newScreenName == "GameoverUI";
    // The hook may be unset, hence the test before the call.
    if (refreshes && Corvala::refreshOnlineSettingsAndInapps) Corvala::refreshOnlineSettingsAndInapps();
    // The end-game missions tutorial, once, when the menu's buttons have come in.
    if (newScreenName == "FrontUI")
        if (auto* front = dynamic_cast<FrontScreen*>(_ScreenFromCache("FrontUI"));
            front && front->buttonsHaveTweened) {
            PlayerInfoPrompts& prompts = PlayerInfo::Instance().Prompts();
            if (prompts.shouldShowMission2Popup() && !prompts.hasShownMission2Popup()) {
                // Both marks are changed before the popup is queued and ahead of the save below,
                // so the tutorial does not come up again on the next visit to the menu.
                prompts.shouldShowMission2Popup(false);
                prompts.hasShownMission2Popup(true);
                _QueuePopup("TutorialEndGameMissionsPopup", false);
            }
        }
    // Comes last, so the changes made by the steps above go into the same save.
    PlayerInfo::Instance().SaveIfDirty();
    if (SocialManager::HasInstance()) SocialManager::instance().SaveIfDirty();
}

// ---- background ----------------------------------------------------------------------------------

void UIScreenController::LoadNoteBookBackground() {
    // Repeated calls are cheap: once the notebook is cached, this returns at once. Callers use it
    // to make sure of the background before they look it up.
    if (_ScreenFromCache("NotebookPanel2")) return;
    const auto tpl = eng::Resources::loadTemplate(std::string(SCREEN_RESOURCE_PATH) + "NotebookPanel2");
    if (!tpl) {
        eng::Log::error("UIScreenController: no layout Prefabs/Screens/NotebookPanel2 for the background");
        return;
    }
    // Placed under the background anchor, not the screen anchor, which is why the general loader
    // is not used for it.
    eng::Node& made = world().clone(*tpl, backgroundAnchor ? backgroundAnchor : &node());
    made.setName("NotebookPanel2");
    // Starts hidden. _SetBackgroundOnly takes an inactive notebook as one that is just coming up
    // and may then freeze the run's view.
    made.activate(false);
    UIScreen* screen = made.get<UIScreen>();
    if (!screen) {
        world().destroyNow(made);
        return;
    }
    _cachedScreens["NotebookPanel2"] = screen;
    screen->Init();
}

void UIScreenController::_SetBackgroundOnly(bool state) {
    if (state) {
        LoadNoteBookBackground();
        UIScreen* bg = _ScreenFromCache("NotebookPanel2");
        // Coming up over a run (paused), the background keeps the run's view as it stands; over an
        // ended run it keeps the view the run controller froze at its end; over the menus it is the
        // paper (hiding the background forgets a frozen view).
        if (auto* notebook = dynamic_cast<NotebookScreen*>(bg);
            notebook && !notebook->node().isActiveSelf()) {
            const Game* game = Game::Instance();
            eng::Camera* cam = gameCamera();
            // The camera must still be drawing, a run must be going on and the runner alive. A
            // notebook already on show does not get here and keeps the picture it has.
            if (cam && cam->isActiveAndEnabled() && game && game->IsInGame.Value() && !game->isDead)
                notebook->FreezeRun(*cam);
        }
        if (bg) bg->Show();
    } else if (UIScreen* bg = _ScreenFromCache("NotebookPanel2")) {
        bg->Hide();
    }
}

void UIScreenController::_SetBackground(bool state) {
    // The background comes before the camera switch: freezing the run's view needs the camera
    // still enabled.
    _SetBackgroundOnly(state);
    if (eng::Camera* cam = gameCamera()) cam->setEnabled(!state);
}

// ---- the popup queue -----------------------------------------------------------------------------

void UIScreenController::OnQueuePopup(eng::Node* sender) {
    // The popup's name comes from the change-screen button on the sender. The comparisons that
    // follow serve the reports and do not alter what is queued.
    std::string name;
    if (sender)
        if (auto* button = sender->get<UIButtonChangeScreen>()) name = button->ScreenToOpen();
    const std::string top = _TopScreenName();
    eng::Log::info(top + "   screenname:" + name);
    if (top == "GameoverUI" && name == "CoinsUI_quick")
        EventLog::LogStr(EventLogType::GameOver, "GameOver", "ClickPlus");
    else if (top == "GameoverUI" && name == "UpgradesUI_quick")
        EventLog::LogStr(EventLogType::GameOver, "GameOver", "ClickItems");
    else if ((top == "UpgradesUI_shop" || top == "UpgradesUI_shop_Permanent") && name == "CoinsUI_quick")
        EventLog::LogStr(EventLogType::ClickPlus, "ClickPlus", "InShop");
    else if ((top == "CharacterScreen" || top == "BoardScreen") && name == "CoinsUI_quick")
        EventLog::LogStr(EventLogType::ClickPlus, "ClickPlus", "InMe");
    _QueuePopup(name, false);
}

void UIScreenController::OnPushPopup(eng::Node* sender) {
    std::string name;
    if (sender)
        if (auto* button = sender->get<UIButtonChangeScreen>()) name = button->ScreenToOpen();
    _PushPopup(name, {});
}

void UIScreenController::_QueuePopup(const std::string& name, bool bAddAtFirst) {
    // A popup about to show takes the message label away, and a text that stood on it does not
    // return after the popup.
    if (messageHelper) messageHelper->DisableShowLabel();
    // Position 1 is right behind the popup on show. With an empty queue there is no head to stay
    // behind, so the name is simply appended.
    if (bAddAtFirst && !_popupQueue.empty())
        _popupQueue.insert(_popupQueue.begin() + 1, name);
    else
        _popupQueue.push_back(name);
    // With a popup already active nothing more is done here; _RemovePopup brings up the next one
    // when that popup closes.
    if (!_popupActive) _ActivateNextPopup();
}

void UIScreenController::_PushPopup(const std::string& name, const std::vector<std::any>& args) {
    // The old head is hidden but keeps its place behind the pushed popup, and is shown again when
    // that one closes. By then the arguments of its own push are no longer available.
    if (!_popupQueue.empty()) _HidePopup(_popupQueue.front());
    _popupQueue.insert(_popupQueue.begin(), name);
    _ActivateNextPopup(args);
}

void UIScreenController::_ActivateNextPopup(const std::vector<std::any>& args) {
    // Goes round until a popup shows or the queue runs out; entries that cannot be shown are
    // dropped on the way.
    for (;;) {
        if (_popupQueue.empty()) {
            // With no popup left the menu's models and the screen's back key come back, and the
            // empty name tells listeners that no popup is on show.
            ActivateAnchors(true);
            if (!_screenStack.empty()) EnableAndroidBackButton(_screenStack.back(), true);
            OnPopupShown().invoke("");
            return;
        }
        // A copy, because the entry may be erased below and handlers may change the queue while
        // the name is still in use.
        const std::string h = _popupQueue.front();
        EventLog::OnEvent_Pause(previousScreem);
        EventLog::OnEvent_Resume(h);
        previousPopup = h;
        EventLog::LogStr(EventLogType::Queuepopup, "Queuepopup", h);
        ActivateAnchors(false);
        // The screen below gives up the back key while a popup is open; otherwise one press could
        // act on both.
        if (!_screenStack.empty()) EnableAndroidBackButton(_screenStack.back(), false);
        UIScreen* popup = _ScreenFromCache(h);
        if (!popup) popup = _LoadScreenToCache(h, true);
        if (!popup) {
            // Without its layout the head could never show nor be closed, and every popup behind it
            // would wait for ever: it leaves the queue (logged above) and the next one is tried.
            _popupQueue.erase(_popupQueue.begin());
            continue;
        }
        if (!popup->HasSomethingToShow()) {
            eng::Log::info("UIScreenController: popup " + h + " has nothing to show now and is skipped");
            _popupQueue.erase(_popupQueue.begin());
            continue;
        }
        if (h == "CelebrationPopup" && !_screenStack.empty()) {
            // over the game-over screen the celebration reveals every reward the run left, elsewhere
            // the latest one, and the screen below hides until it closes
            if (_screenStack.back() == "GameoverUI")
                RewardManager::openCelebrationFromGameOverScreen = true;
            else if (UIScreen* top = _ScreenFromCache(_screenStack.back()))
                top->Hide();
        }
        if ((h == "CelebrationPopup" || h == "PVPMatchPopUp2") && floatingPackage)
            floatingPackage->activate(false);
        // The popup decides about the top bar while it shows; the screen below gets its own choice
        // back in _RemovePopup once the queue is empty.
        ShowTopBar(popup->ShouldShowTopBar());
        popup->ScreenData(args);
        popup->Show();
        popup->node().post("CreatePanel", {}, eng::MessageScope::Down, false);
        // Set before the events: a handler that queues another popup finds one active and only
        // adds to the queue.
        _popupActive = true;
        // Popups stay cached, so the component is added at the first show and found at later ones.
        // A layout that brings its own keeps it, and the celebration gets none from here.
        if (h != "CelebrationPopup" && !popup->node().get<BackBtnBehaviourAndroid>()) {
            auto& back = popup->node().add<BackBtnBehaviourAndroid>();
            back.screenChangeType = (h == "SaveMePopup" || h == "NotEnoughKeysPopup")
                                        ? BackBtnBehaviourAndroid::ScreenChangeType::SaveMePopup
                                        : BackBtnBehaviourAndroid::ScreenChangeType::ClosePopup;
        }
        OnChangedScreen().invoke(h);
        OnPopupShown().invoke(h);
        return;
    }
}

void UIScreenController::_ClosePopup() {
    // The analytics interval passes from the popup back to the screen below. The empty name then
    // stands for the head, whatever it is called.
    EventLog::OnEvent_Pause(previousPopup);
    EventLog::OnEvent_Resume(previousScreem);
    _RemovePopup("");
}

void UIScreenController::_CloseAllPopup() {
    if (_popupQueue.empty()) return;
    // Drops the waiting popups first, so that closing the head does not bring up the next of them.
    _popupQueue.resize(1);
    _ClosePopup();
}

// Closes from the head up to and including the named popup, but just those with the active flag
// from their layout. A name that is not queued closes nothing.
void UIScreenController::_CloseActivePopups(const std::string& popupToStopAt) {
    if (!contains(_popupQueue, popupToStopAt)) return;
    // Collected first, because each removal changes the queue that the loop above walks.
    std::vector<std::string> collected;
    for (const std::string& name : _popupQueue) {
        UIScreen* s = _ScreenFromCache(name);
        if (s && s->isActive()) collected.push_back(name);
        if (name == popupToStopAt) break;
    }
    for (const std::string& name : collected) _RemovePopup(name);
}

void UIScreenController::_RemoveAllPopup() {
    // Emptying the queue alone would leave its head on screen with nothing able to close it, and
    // every later popup waiting behind a queue that no longer names it: the head goes too.
    if (_popupActive && !_popupQueue.empty()) _HidePopup(_popupQueue.front());
    _popupQueue.clear();
    _popupActive = false;
}

void UIScreenController::_HidePopup(const std::string& name) {
    if (name.empty()) return;
    if (UIScreen* s = _ScreenFromCache(name)) s->Hide();
}

// The name is taken by value: it is filled in below when empty, and it has to outlive the queue
// entry it may have come from.
void UIScreenController::_RemovePopup(std::string screenName) {
    // Removing the head by the empty name always clears the tutorial popup's model.
    if (_popupQueue.empty() || screenName != _popupQueue.front()) UIModelController::ClearTutorialPopup();
    if (_popupQueue.empty()) return;
    if (screenName.empty()) {
        screenName = std::move(_popupQueue.front());  // taken, not copied: the entry goes next
        _popupQueue.erase(_popupQueue.begin());
    } else if (auto it = std::find(_popupQueue.begin(), _popupQueue.end(), screenName);
               it != _popupQueue.end()) {
        _popupQueue.erase(it);
    }
    // The floating package hid while the celebration or the duel's match popup showed.
    if (screenName == "CelebrationPopup" || screenName == "PVPMatchPopUp2")
        GiftManager::CheckFloatingPackage();
    // Hidden after its entry is gone, so code that runs on hiding sees a queue that no longer
    // names this popup.
    if (UIScreen* s = _ScreenFromCache(screenName)) s->Hide();
    if (_ScreenFromCache("BoardScreen"))
        BoardScreenManager::Instance().willResetBoardAnimation = _popupQueue.empty();
    // The front screen is told directly only when the event has no listeners.
    if (!OnPopupClosed().empty()) {
        OnPopupClosed().invoke(screenName);
    } else if (_TopScreenName() == "FrontUI") {
        if (auto* front = dynamic_cast<FrontScreen*>(_ScreenFromCache("FrontUI")))
            front->OnPopupClosed(screenName);
    }
    // Cleared after the close handlers. A popup they queue finds one still active and just joins
    // the queue; _ActivateNextPopup below then brings it up in its turn.
    _popupActive = false;
    // With nothing left to show, the screen below counts as the current one again: it is
    // announced, gets the focus and has its top bar choice applied.
    if (_popupQueue.empty()) {
        const std::string top = _TopScreenName();
        OnChangedScreen().invoke(top);
        if (!top.empty())
            if (UIScreen* s = _ScreenFromCache(top)) {
                s->GainFocus();
                ShowTopBar(s->ShouldShowTopBar());
            }
    }
    _ActivateNextPopup();

    // The handlers above may have queued or pushed popups: what follows reads the queue they left.
    const std::string head = _popupQueue.empty() ? std::string() : _popupQueue.front();
    // Some popups cover or change the screen below, which is then shown anew. When the celebration
    // closes with "PurchaseSuccessPopup" next in line, this waits, and the closing of that popup
    // does it.
    const bool restore = (screenName == "CelebrationPopup" && head != "PurchaseSuccessPopup" &&
                          head != "NotEnoughCurrencyPopup") ||
                         screenName == "PurchaseSuccessPopup" || screenName == "NotEnoughCurrencyPopup" ||
                         screenName == "LuckyRollPopup" || screenName == "CoinsUI_quick";
    if (restore && !_screenStack.empty()) {
        const std::string top = _screenStack.back();
        // The character and board screens are shown again only when the whole queue is through,
        // not between two popups.
        const bool waitForQueue = (top == "CharacterScreen" || top == "BoardScreen") && !_popupQueue.empty();
        if (top != "GameoverUI" && !waitForQueue)
            if (UIScreen* s = _ScreenFromCache(top)) {
                if (top == "FrontUI") FrontScreen::StopShowAndroidAd = true;
                s->Show();
            }
        // The run's coins wait for the celebration over the game-over screen; the credit pays once.
        if (top == "GameoverUI")
            if (auto* gameOver = dynamic_cast<GameOverScreen*>(_ScreenFromCache("GameoverUI")))
                gameOver->SetupAfterMysteryBox();
        // A prize-draw win opens the screen that centres on the character or board won.
        if (_TopScreenName() == "FrontUI" && CharacterScreen::needToCenterOnGuaJiang)
            _PushScreenWithArgs("CharacterScreen", {});
        if (_TopScreenName() == "FrontUI" && BoardScreen::forceCenterOnGuaJiang)
            _PushScreenWithArgs("BoardScreen", {});
    }
    // The skip mark is used up by one emptying of the queue, and only when someone listens;
    // without a listener it stays set for later.
    if (_popupQueue.empty() && !OnLastPopupClosed().empty()) {
        if (ignoreLastPopupClosed)
            ignoreLastPopupClosed = false;
        else
            OnLastPopupClosed().invoke();
    }
}

void UIScreenController::ActivateAnchors(bool active) {
    // While a popup shows the menus' 3D models stand down: their stages hide and their idles pause.
    UIModelController* models = UIModelController::Instance();
    // The four stages are separate anchors, and one that is missing is passed over. The
    // celebration's own anchor is among them.
    if (models)
        for (eng::Node* anchor : {models->CharacterAnchor.get(), models->GameOverAnchor.get(),
                                  models->CelebrationPopupAnchor.get(), models->PauseScreenAnchor.get()})
            if (anchor) anchor->activate(active);
    if (MenuElements3D) {
        // The menu's whole 3D stage (the front model, the bag video) stands under MenuElements3D and
        // the popups draw no backdrop of their own: it hides with the anchors, its idles paused before
        // it hides and resumed once it stands again.
        if (active) MenuElements3D->activate(true);
        _PauseAnimations(!active, *MenuElements3D);
        if (!active) MenuElements3D->activate(false);
    }
    // A popup over the game-over screen may have put its own avatar on the stage (a celebration's,
    // cleared when it closed): the player's game-over avatar stands again once the popups are gone.
    if (active && previousScreem == "GameoverUI" && models) models->ActivateGameOverModel();
}

void UIScreenController::_PauseAnimations(bool pause, eng::Node& node) {
    // Without a model controller there is no setting to ask, and the whole tree is walked, hidden
    // models included.
    const UIModelController* models = UIModelController::Instance();
    const bool everything = !models || models->willRemoveAllTutorialModalsWhenClosePopup;
    // Hidden models and the ones parked far behind (z below -999) are left as they are.
    if (!everything && (!node.isActiveSelf() || node.xform().localPosition().z < -999.0f)) return;
    // The children are listed before any is walked (a model's animations may change the tree), by
    // index: the walks below add to the list and may move it.
    const std::size_t first = _pauseWalk.size();
    for (const auto& child : node.children())
        if (!child->isDestroyed()) _pauseWalk.push_back(child.get());
    const std::size_t end = _pauseWalk.size();
    for (std::size_t i = first; i < end; ++i) _PauseAnimations(pause, *_pauseWalk[i]);
    _pauseWalk.resize(first);
    if (CharacterModel* model = node.get<CharacterModel>()) {
        // Pausing applies wherever the model stands, but on the board screen the idles are not
        // started again from here.
        if (pause)
            model->StopIdleAnimations();
        else if (_TopScreenName() != "BoardScreen")
            model->StartIdleAnimations(UIModelController::ModelScreen::Character);
    }
}

void UIScreenController::_DestroyAllThePopups() {
    if (popupAnchor)
        for (const auto& child : popupAnchor->children()) world().destroy(*child);
    // The front and game screens are spared by a partial match on the node's name, so a name with
    // something added is spared too.
    if (screenAnchor)
        for (const auto& child : screenAnchor->children())
            if (child->name().find("FrontUI") == std::string::npos &&
                child->name().find("IngameUI") == std::string::npos)
                world().destroy(*child);
    // The marks for popups that come once go back to unset, so those popups may be queued again
    // after the clean-up.
    previousPopup.clear();
    _facebookPayoutPopupQueued = _gameCenterPayoutPopupQueued = _acResultPopupQueued = false;
    _newActivityPopupQueued = _firstChallengePrize = false;
    queuePopupMessageString.clear();
    queuePopupMessageBool = false;
    PublicTipsPopupOnSureBtn = nullptr;
    // This removes the listeners of other objects as well; one that still wants the event has to
    // subscribe again.
    OnPopupClosed().clear();
    // The stack and the cache are cut down to the same two names. A destroyed screen left on the
    // stack would be a place to go back to with nothing to show.
    std::erase_if(_screenStack, [](const std::string& n) { return n != "FrontUI" && n != "IngameUI"; });
    std::erase_if(_cachedScreens,
                  [](const auto& e) { return e.first != "FrontUI" && e.first != "IngameUI"; });
    // The queue keeps its names: a popup it still names is loaded again when its turn comes.
    _popupActive = false;
}

// ---- back key, cameras and viewport ------------------------------------------------------------

void UIScreenController::AddBackButtonBehaviorForAndroid(const std::string& screenName) {
    // These match screens get no back-key component from here, so the key does not lead out of
    // them by this way.
    if (screenName == "PVPMatchPopUp" || screenName == "PVPMatchPopUp2" ||
        screenName == "RealPVPMatchScreen" || screenName == "RealPVPResultData")
        return;
    // The screen has to be in the cache already, which GetActivateScreen sees to. A back-key
    // component that is there stays as it is, whether it came with the layout or from an earlier
    // visit.
    UIScreen* screen = _ScreenFromCache(screenName);
    if (!screen || screen->node().get<BackBtnBehaviourAndroid>() || screenName == "Alipay_Register_Screen")
        return;
    auto& back = screen->node().add<BackBtnBehaviourAndroid>();
    using T = BackBtnBehaviourAndroid::ScreenChangeType;
    // The screens from which the back key leads straight to the menu, whatever lies between them
    // on the stack. Built once, at the first call that gets this far.
    static const std::vector<std::string> toFront{"AwardsScreen",       "CharacterScreen",
                                                  "UpgradesUI_shop",    "CoinsUI_shop",
                                                  "GameoverUI",         "BoardScreen",
                                                  "EarnCoinsScreen",    "UpgradesUI_shop_Permanent",
                                                  "FriendsUI",          "PvpSelection",
                                                  "RealRankUI",         "TopRunUI",
                                                  "PVPEntry",           "RealPVPSinglePropScreen",
                                                  "RealPVPResultEntry", "TreasureScreen"};
    if (screenName == "FrontUI") {
        back.screenChangeType = T::ExitGame;
    } else if (contains(toFront, screenName)) {
        back.screenChangeType = T::PushScreen;
        back.ScreenNameToOpen = "FrontUI";
    } else if (screenName == "PauseUI") {
        // The pause and game screens name each other, so the key pauses the run and, pressed
        // again, returns to it.
        back.screenChangeType = T::PushScreen;
        back.ScreenNameToOpen = "IngameUI";
    } else if (screenName == "IngameUI") {
        back.screenChangeType = T::PushScreen;
        back.ScreenNameToOpen = "PauseUI";
    } else if (screenName == "RealPVPRoom") {
        back.screenChangeType = T::PushScreen;
        back.ScreenNameToOpen = "PvpSelection";
    } else {
        // Left at its defaults the key would push a screen without a name: an error and a failed
        // load on every press. Every other screen goes back to the one below it.
        back.screenChangeType = T::BackToPrevious;
    }
}

void UIScreenController::EnableAndroidBackButton(const std::string& screenName, bool enable) {
    // A screen that is not loaded or has no back-key component is passed over.
    if (UIScreen* s = _ScreenFromCache(screenName))
        if (auto* back = s->node().get<BackBtnBehaviourAndroid>()) back->setEnabled(enable);
}

void UIScreenController::Disable3DCameras() {
    // A second call before Enable3DCameras is ignored: it would record the cameras as off and lose
    // the states to come back to.
    if (!_homeEnables.empty()) return;
    for (eng::Camera* c : _3DCameras()) {
        // A missing camera is noted as false, so that the places in the list still match those of
        // _3DCameras().
        _homeEnables.push_back(c && c->enabled());
        if (c) c->setEnabled(false);
    }
}

void UIScreenController::Enable3DCameras() {
    const auto cams = _3DCameras();
    // The sizes differ when nothing was switched off before, and then no camera is touched.
    // Otherwise each one gets back the state it had, so a camera that was off stays off.
    if (_homeEnables.size() == cams.size())
        for (std::size_t i = 0; i < cams.size(); ++i)
            if (cams[i]) cams[i]->setEnabled(_homeEnables[i]);
    // An empty list is what lets the next Disable3DCameras record again.
    _homeEnables.clear();
}

void UIScreenController::ShowInAppPurchaseOverlay() {
    // The VIVO and UC platforms draw their own purchase screens over the game.
    if (Corvala::Version_VV() || Corvala::Version_UC()) return;
    if (inAppPurchaseOverlay) inAppPurchaseOverlay->activate(true);
    // The 3D camera rests while the overlay is up. HideInAppPurchaseOverlay switches it on again,
    // provided isCamera3DEnable() agrees.
    if (Camera3D) Camera3D->setEnabled(false);
}

void UIScreenController::HideInAppPurchaseOverlay() {
    if (inAppPurchaseOverlay) inAppPurchaseOverlay->activate(false);
    if (isCamera3DEnable() && Camera3D) Camera3D->setEnabled(true);
}

bool UIScreenController::IsInAppPurchaseOverlayVisible() const {
    // Asks for the state in the whole tree: an overlay that is switched on under a hidden parent
    // does not count as visible.
    return inAppPurchaseOverlay && inAppPurchaseOverlay->isActiveInTree();
}

// This and the three setters below change one side of the viewport and leave the others, so a
// caller can animate a single value. A null camera is ignored.
void UIScreenController::SetViewportRectXForCamera(eng::Camera* camera, float x) {
    if (camera) camera->rect.x = x;
}
void UIScreenController::SetViewportRectYForCamera(eng::Camera* camera, float y) {
    if (camera) camera->rect.y = y;
}
void UIScreenController::SetViewportRectWidthForCamera(eng::Camera* camera, float width) {
    if (camera) camera->rect.width = width;
}
void UIScreenController::SetViewportRectHeightForCamera(eng::Camera* camera, float height) {
    if (camera) camera->rect.height = height;
}
eng::Vec3 UIScreenController::SCREEN_DEFAULT_POSITION() {
    // A display with a notch gets y = -80 in place of -60; x is 90 in both cases.
    return HNotchSupport::isNotch() ? eng::Vec3{90, -80, 0} : eng::Vec3{90, -60, 0};
}
void UIScreenController::RecalculateViewportRectForClipCamera(eng::Camera* camera, bool popupSizedClip) {
    if (!camera) return;
    // A camera without the clipping component keeps the viewport it has.
    if (auto* clipping = camera->node().get<UICameraScreenClipping>())
        clipping->CalculateClipping(popupSizedClip);
}
namespace {
// Adds the node's name in brackets, so a message "No layout" about a node named "Menu" reads "No
// layout (Menu)". Without a node the message stays as it is.
std::string withContext(std::string_view message, const eng::Node* context) {
    std::string line(message);
    if (context) line += " (" + context->name() + ")";
    return line;
}
}  // namespace
void UIScreenController::Log(std::string_view message, const eng::Node* context) {
    eng::Log::info(withContext(message, context));
}
void UIScreenController::LogWarning(std::string_view message, const eng::Node* context) {
    eng::Log::warning(withContext(message, context));
}
void UIScreenController::LogError(std::string_view message, const eng::Node* context) {
    eng::Log::error(withContext(message, context));
}
void UIScreenController::SetCameraToOrtographic(eng::Camera* camera, bool isOrtographic) {
    if (camera) camera->orthographic = isOrtographic;
}

void UIScreenController::CalculateCameraFieldOfView(eng::Camera* camera, float designedScreenWidth,
                                                    float distanceToUI) {
    // The field of view means nothing to an orthographic camera, and a height of zero, as before
    // the camera has a target size, would make the aspect division fail.
    if (!camera || camera->orthographic || camera->pixelHeight <= 0.0f) return;
    const float a = std::atan(designedScreenWidth * 0.5f / distanceToUI);
    const float aspect = camera->pixelWidth / camera->pixelHeight;
    // The factor turns the radians that atan gives into degrees.
    camera->fieldOfView = 2.0f * std::atan(std::tan(a * 0.5f) / aspect) * 57.29578f;
}

void UIScreenController::UpdateNguiTouchThresholds() {
    if (!nguiCamera) return;
    const float dpi = eng::Screen::dpi();
    // The threshold grows with the pixel density: 400 dpi gives 32 pixels. A density of zero means
    // it is not known, and 30 is used instead. Dragging and clicking share the value.
    const float t = dpi > 0.0f ? 0.08f * dpi : 30.0f;
    nguiCamera->dragThreshold = t;
    nguiCamera->clickThreshold = t;
}

// ---- application state ---------------------------------------------------------------------------

bool UIScreenController::runIsPausable() const {
    // True for a normal run that is on top with the runner alive. Callers may use Game::Instance()
    // without a test once this has returned true.
    if (_TopScreenName() != "IngameUI") return false;
    const Game* game = Game::Instance();
    return game && !game->isDead && game->type_ == GameType::Normal;
}

void UIScreenController::LogFlurry() {
    // Reports nothing unless a popup is queued. The event name depends on the platform.
    if (_popupQueue.empty()) return;
    const char* event = "Editor back btn pressed";
    if (eng::Application::platform() == eng::PlatformKind::Android)
        event = "Home button pressed";
    else if (eng::Application::platform() == eng::PlatformKind::IPhone)
        event = "Back button pressed";
    const std::string top = _TopScreenName();
    const std::string& popup = _popupQueue.front();
    // With "FrontUI" below and "RatingPopup" in front the value is "FrontUI_RatingPopup"; with no
    // screen on the stack it is the popup's name alone.
    Flurry::LogEventWithAParameter(event, "Screen Name", top.empty() ? popup : top + "_" + popup);
}

void UIScreenController::_PauseApplication(bool paused) {
    // Coming back only tells the listeners; a pause screen that was pushed on leaving stays for
    // the player to close.
    if (!paused) {
        OnApplicationResumed().invoke();
        return;
    }
    // A run that is already paused gets no second pause screen. The Game pointer needs no test,
    // because runIsPausable() has made it.
    if (runIsPausable() && !Game::Instance()->IsPaused()) {
        EventLog::LogStr(EventLogType::MainMenu, "MainMenu", "Pause");
        _PushScreen(nullptr, "PauseUI");
    }
    PlayerInfo::Instance().SaveIfDirty();
    UpdateApp::AllowAgainThisSession();
    LogFlurry();
}

// Leaving is dealt with at once, as the application may not get another chance to save. Coming
// back just sets a mark, and lateUpdate does the work once in a later step.
void UIScreenController::_SetApplicationPause(bool isPaused) {
    if (isPaused) {
        _isApplicationPaused = true;
        PlayerInfo::Instance().SaveIfDirty();
        // Back from the background, the update prompt may come again (once per run at most).
        UpdateApp::AllowAgainThisSession();
        LogFlurry();
        // Leaving again before lateUpdate has run cancels the return that was still waiting.
        _isApplicationResuming = false;
    } else {
        _isApplicationPaused = false;
        _isApplicationResuming = true;
    }
}

void UIScreenController::_SetApplicationFocus(bool hasFocus) {
    _isApplicationFocused = hasFocus;
    // Losing the focus is treated as a pause and getting it back as a return, so both kinds of
    // notice end in the same steps.
    _SetApplicationPause(!hasFocus);
    if (!hasFocus && runIsPausable()) {
        // Stops the run's clock while the player is away. The mark records that the stop came from
        // here, which lateUpdate needs to know.
        eng::Time::setTimeScale(0.0f);
        _focusStoppedTheRun = true;
    }
}

void UIScreenController::lateUpdate() {
    if (!_isApplicationResuming) return;
    // Cleared before the work, so one return is handled once even if the steps below set off
    // further changes.
    _isApplicationResuming = false;
    // Read and reset in one go: the mark is used up by this return whichever branch is taken.
    const bool stopped = std::exchange(_focusStoppedTheRun, false);
    // The pause screen waits for the player after the return. With "HoverboardPopup" at the head
    // it is not pushed, and that popup stays in front.
    if (runIsPausable() && (_popupQueue.empty() || _popupQueue.front() != "HoverboardPopup")) {
        _PushScreen(nullptr, "PauseUI");
    } else if (stopped) {
        // The runner died in the frame the focus went (a crash the same instant): no pause screen
        // comes to start the clock again, so the die sequence would wait on a stopped clock forever.
        const Game* game = Game::Instance();
        if (game && game->isDead) eng::Time::setTimeScale(1.0f);
    }
    OnApplicationResumed().invoke();
}

void UIScreenController::QuitGame() {
    // Both saves come before the quit is asked for, so they do not depend on how much still runs
    // after the request.
    PlayerInfo::Instance().SaveIfDirty();
    if (SocialManager::HasInstance()) SocialManager::instance().SaveIfDirty();
    if (eng::Engine::hasCurrent()) eng::Engine::current().requestQuit();
}

void UIScreenController::registerTypes() {
    // The fields that a stored layout can fill in by name. A node, camera or component pointer
    // added here also needs its line in remapReferences, so that a cloned controller refers to its
    // own parts.
    eng::TypeRegistry::add<UIScreenController>("UIScreenController",
                                               {ENG_FIELD(UIScreenController, backgroundAnchor),
                                                ENG_FIELD(UIScreenController, screenAnchor),
                                                ENG_FIELD(UIScreenController, popupAnchor),
                                                ENG_FIELD(UIScreenController, marqueeAchor),
                                                ENG_FIELD(UIScreenController, superPopupAnchor),
                                                ENG_FIELD(UIScreenController, nguiCamera),
                                                ENG_FIELD(UIScreenController, Camera2DNormal),
                                                ENG_FIELD(UIScreenController, Camera3D),
                                                ENG_FIELD(UIScreenController, Camera3DOverlay),
                                                ENG_FIELD(UIScreenController, Camera3DClip),
                                                ENG_FIELD(UIScreenController, Camera3DRT),
                                                ENG_FIELD(UIScreenController, CameraOverlay2d),
                                                ENG_FIELD(UIScreenController, CameraOverlay2dClipping),
                                                ENG_FIELD(UIScreenController, mainCamera),
                                                ENG_FIELD(UIScreenController, root),
                                                ENG_FIELD(UIScreenController, MenuElements3D),
                                                ENG_FIELD(UIScreenController, inAppPurchaseOverlay),
                                                ENG_FIELD(UIScreenController, floatingPackage),
                                                ENG_FIELD(UIScreenController, LoadMenuOnStart),
                                                ENG_FIELD(UIScreenController, missionSlideIn),
                                                ENG_FIELD(UIScreenController, missionSetSlideIn),
                                                ENG_FIELD(UIScreenController, activitySlideIn),
                                                ENG_FIELD(UIScreenController, lettersSlideIn),
                                                ENG_FIELD(UIScreenController, unlockSlideIn),
                                                ENG_FIELD(UIScreenController, errorSlideIn),
                                                ENG_FIELD(UIScreenController, errorSlideInRestoreData),
                                                ENG_FIELD(UIScreenController, offerWallSlideIn),
                                                ENG_FIELD(UIScreenController, awardsSlideIn),
                                                ENG_FIELD(UIScreenController, topRunTimerSlideIn),
                                                ENG_FIELD(UIScreenController, finishSurveyHelper),
                                                ENG_FIELD(UIScreenController, slideinScratchAward),
                                                ENG_FIELD(UIScreenController, slideinAwardCoinAndKey),
                                                ENG_FIELD(UIScreenController, twoLineTipHelper),
                                                ENG_FIELD(UIScreenController, bragSlideIn),
                                                ENG_FIELD(UIScreenController, keyAwardHelper),
                                                ENG_FIELD(UIScreenController, characterEventSlideIn),
                                                ENG_FIELD(UIScreenController, characterEventRewardSlideIn),
                                                ENG_FIELD(UIScreenController, _firstPurchaseBonusSlideIn),
                                                ENG_FIELD(UIScreenController, collectionActivitySlideIn),
                                                ENG_FIELD(UIScreenController, dragonBoadRawardSlidein),
                                                ENG_FIELD(UIScreenController, itemHuntSlideIn),
                                                ENG_FIELD(UIScreenController, monthCardSlideIn),
                                                ENG_FIELD(UIScreenController, slideInCollectItemSetHelper),
                                                ENG_FIELD(UIScreenController, slideInSound),
                                                ENG_FIELD(UIScreenController, slideInFanfare),
                                                ENG_FIELD(UIScreenController, messageHelper),
                                                ENG_FIELD(UIScreenController, FloatingTextFont),
                                                ENG_FIELD(UIScreenController, guidelineAnimation),
                                                ENG_FIELD(UIScreenController, _topBarContainer),
                                                ENG_FIELD(UIScreenController, _topBarPrefab)});
}
