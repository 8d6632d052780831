/*
 * Runs the loading screen as two routines side by side. Start fills in the texts, begins the scene
 * load and handles its failure; LoadProgress follows the same load, then decides between closing
 * at once and offering the login. They share asyncMerge and progress, which update() turns into
 * the bar's value each frame. The closing paths meet in CloseLoadingScreen, where closed_ lets
 * only the first call act, and onDestroy then starts the services that wait for the end of
 * loading.
 */
#include "online/transport/LoadLevelCtrl.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/Scenes.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/Label.h"
#include "engine/ui/Meter.h"
#include "engine/ui/Picture.h"
#include "framework/analytics/CDebugLog.h"
#include "framework/random/KRandom.h"
#include "framework/scene/TransformUtility.h"
#include "online/account/LoginPopups.h"
#include "online/platform/Corvala.h"
#include "online/platform/CorvalaSDKController.h"
#include "online/platform/PrintScreen.h"
#include "online/platform/ScreenShotShareManager.h"
#include "run/routes/Route.h"
#include "run/routes/RouteManager.h"
#include "shop/ads/VelmorAdManager.h"
#include "ui/framework/Strings.h"

LoadLevelCtrl::LoadLevelCtrl() {
    // Makes the pairs USER1 with USER_TIPS1 up to USER10 with USER_TIPS10, so one index picks a
    // player and the matching tip.
    for (int i = 1; i <= 10; ++i)
        UserInformationList.emplace_back("USER" + std::to_string(i), "USER_TIPS" + std::to_string(i));
}

void LoadLevelCtrl::registerType() {
    eng::TypeRegistry::add<LoadLevelCtrl>(
        "LoadLevelCtrl", {ENG_FIELD(LoadLevelCtrl, sceneName), ENG_FIELD(LoadLevelCtrl, titleTipLabel),
                          ENG_FIELD(LoadLevelCtrl, tipLabel), ENG_FIELD(LoadLevelCtrl, playerLabel),
                          ENG_FIELD(LoadLevelCtrl, slider), ENG_FIELD(LoadLevelCtrl, splash),
                          ENG_FIELD(LoadLevelCtrl, m_uiRoot), ENG_FIELD(LoadLevelCtrl, _wechatDisables)});
}

// Passes each registered node and component pointer through the map, so a copy refers to its own
// parts. A new pointer field needs a line here as well as in registerType.
void LoadLevelCtrl::remapReferences(const eng::CloneMap& map) {
    titleTipLabel = map.map(titleTipLabel);
    tipLabel = map.map(tipLabel);
    playerLabel = map.map(playerLabel);
    slider = map.map(slider);
    splash = map.map(splash);
    m_uiRoot = map.map(m_uiRoot);
    for (eng::Node*& n : _wechatDisables) n = map.map(n);
}

void LoadLevelCtrl::awake() {
    world().keepAcrossScenes(node());
}

void LoadLevelCtrl::start() {
    startRoutine(Start(), "Start");
}

void LoadLevelCtrl::update() {
    LoadBar();
}

float LoadLevelCtrl::BarValue(float p) {
    float value = 0.5f * p;
    // At p = 0.9 this adds 9 x 0.05 = 0.45 to 0.45, giving 0.9; the bar is full from about p =
    // 0.911.
    if (p > 0.85f) value += 9.0f * (p - 0.85f);
    return value;
}

float LoadLevelCtrl::LoadBar() {
    const float value = BarValue(progress);
    if (slider) slider->setValue(value);
    return value;
}

eng::Routine LoadLevelCtrl::Start() {
    // The handler holds this object while the event is static, so the connection is kept for
    // QuickLoginSuccess or onDestroy to end it.
    quickLogin_ = CorvalaSDKController::SnsQuickLoginSuccessedEvent.subscribe(
        [this](const std::string& msg) { QuickLoginSuccess(msg); });
    // The labels' fonts are metric tables and the presenters draw whole texts on demand: there is no
    // glyph atlas to fill before the tips show.
    if (titleTipLabel) titleTipLabel->text = Strings::Get("LOAD_LEVEL_CTRL_TIP_MESSAGE");
    userInforIndex_ =
        Tovrik::Common::Utility::KRandom::Range(0, static_cast<int>(UserInformationList.size()));
    CDebugLog::instance().CDLog("user infor index:" + std::to_string(userInforIndex_));
    // The index is used unchecked, so the list must not be empty.
    const auto& [player, tip] = UserInformationList[static_cast<std::size_t>(userInforIndex_)];
    if (playerLabel) playerLabel->text = Strings::Get(player);
    if (tipLabel) tipLabel->text = "\"" + Strings::Get(tip) + "\"";

    progress = 0;
    // Must be set before LoadProgress starts, as that routine reads it without a null test. The
    // additive mode leaves the scenes already loaded in place.
    asyncMerge = eng::Engine::current().scenes().loadAsync(sceneName, eng::LoadMode::Additive);
    startRoutine(LoadProgress(), "LoadProgress");
    co_yield asyncMerge;
    if (!asyncMerge->succeeded()) {
        // Without its gameplay scene the game has nothing to run: it stops rather than idle on.
        eng::Log::error("[LoadLevelCtrl] the scene \"" + sceneName + "\" could not be loaded");
        // Static, so the name can still be read after this object is gone.
        failedScene_ = sceneName;
        eng::Engine::current().requestQuit();
        co_return;
    }
    eng::Log::info(sceneName + " Level Loaded " + std::to_string(eng::Time::frameCount()));
}

eng::Routine LoadLevelCtrl::LoadProgress() {
    CDebugLog::instance().CDELog("housetkeeper__________________________hidesplash");
    Corvala::hideSplash();
    while (!asyncMerge->isDone()) {
        tempprogress = asyncMerge->progress();
        // Keeps the highest value seen, so the bar never moves back when the load reports less.
        if (tempprogress >= progress) progress = tempprogress;
        co_yield eng::NextFrame{};
    }
    co_yield eng::NextFrame{};
    progress = 1.0f;
    // At 1.1 BarValue gives 0.55 + 2.25 = 2.8, well past full. The frames yielded from here on let
    // update() draw the bar before the screen can close.
    if (progress <= 1.0f) progress = 1.1f;
    co_yield eng::NextFrame{};
    // Set before the login choice below, so the main menu does not wait for the player to log in.
    continueTime = 0;
    co_yield eng::NextFrame{};

    if (Corvala::Version_WC()) {
        CorvalaSDKController::hasProgressOver = true;
        // A quick login that came before loading ended makes the popup needless. The flag is
        // static and is cleared here so that it counts once.
        if (CorvalaSDKController::hasQuickLogin) {
            CorvalaSDKController::hasQuickLogin = false;
            CloseLoadingScreen();
        } else if (CorvalaSDKController::hasDestroyGoLoadScene || !CorvalaSDKController::hasLoginWechatOrQQ) {
            ShowWeChatLogin();
        } else {
            CDebugLog::instance().CDELog("LoadLevelCtrl Progress");
            CloseLoadingScreen();
        }
    } else {
        CloseLoadingScreen();
    }

    namespace Routes = NORVAK::Velmor::Routes;
    if (auto* routes = world().findFirst<Routes::RouteManager>()) {
        // Reached on the login path and the closing paths alike, so route preloading does not wait
        // for a login.
        routes->isInLoadingLevel(false);
        if (auto* route = dynamic_cast<Routes::DefaultRoute*>(routes->DefaultRoute())) route->LoadAsyn();
    }

    // The popup stands in for the loading screen until its login removes both. A login it no longer
    // listens for (after a restart into another account was declined) arrives as a quick login, which
    // only hides the popup: the loading screen then closes too, rather than stay over the game for good.
    const eng::Ref<eng::Node> popup = goWeChatLogin;
    // Without a popup the screen was closed above. Otherwise the loop below ends when the popup is
    // hidden or destroyed, as the reference then tests false.
    if (!popup || closed_) co_return;
    while (popup && popup->isActiveInTree()) co_yield eng::NextFrame{};
    if (!closed_) CloseLoadingScreen();
}

void LoadLevelCtrl::ShowWeChatLogin() {
    std::shared_ptr<const eng::Template> tpl;
    if (eng::Resources::exists(WECHAT_LOGIN_POPUP, ".node.json"))
        tpl = eng::Resources::loadTemplate(WECHAT_LOGIN_POPUP);
    // Without a UI root the popup hangs under this screen's own node and goes away with it.
    eng::Node* parent = m_uiRoot ? m_uiRoot : &node();
    if (tpl) {
        eng::Node& made = world().clone(*tpl, parent);
        if (auto* login = made.get<WeChatLoginPopup>()) {
            // Switched off only once the popup is known to carry its login script, so the fallback
            // below leaves these nodes as they were.
            for (eng::Node* n : _wechatDisables)
                if (n) n->activate(false);
            Tovrik::Common::TransformUtility::SetLayerRecursively(made, parent->layer());
            login->isLoadScene = true;
            goWeChatLogin = eng::Ref<eng::Node>(&made);
            return;
        }
        // A clone without the login script could never finish a login, so it is removed at once
        // and the screen closes instead.
        world().destroyNow(made);
    }
    // Nothing could take the login over: the game goes on without it.
    eng::Log::warning(std::string("[LoadLevelCtrl] no login popup at ") + WECHAT_LOGIN_POPUP +
                      "; the loading screen closes without it");
    CloseLoadingScreen();
}

void LoadLevelCtrl::QuickLoginSuccess(const std::string& /*msg*/) {
    eng::Log::info("button QuickLoginSuccess 1.1 ");
    // One quick login is enough. Zeroing the connection tells onDestroy that nothing is left to
    // end.
    CorvalaSDKController::SnsQuickLoginSuccessedEvent.unsubscribe(quickLogin_);
    quickLogin_ = 0;
    // Hiding the popup is what ends the wait in LoadProgress, which then closes the screen. Before
    // the popup exists there is nothing to hide.
    if (Corvala::Version_WC() && goWeChatLogin) goWeChatLogin->activate(false);
}

void LoadLevelCtrl::CloseLoadingScreen() {
    if (closed_) return;
    // Set before anything is destroyed, so a second call, from the popup wait for example, does
    // nothing.
    closed_ = true;
    world().destroy(node());
    if (splash) {
        if (auto* picture = splash->get<ui::Picture>()) picture->texture.reset();
        // A splash under this node goes with it; one elsewhere must be destroyed by itself. node()
        // is still used here, so the destroy above must not take effect at once.
        if (!splash->isChildOf(node())) world().destroy(*splash);
    }
}

// Runs however the screen goes away, so the event never calls a destroyed object, and sharing and
// adverts are set up only now.
void LoadLevelCtrl::onDestroy() {
    CorvalaSDKController::SnsQuickLoginSuccessedEvent.unsubscribe(quickLogin_);
    quickLogin_ = 0;
    ScreenShotShareManager::Init();
    // The share card stands in the scene from the end of loading on, so every share finds it listening
    // for its picture and its logo ready.
    PrintScreen::Instance();
    VelmorAdManager::instance().InsertADInit();
    VelmorAdManager::instance().NativeADInit();
}
