#pragma once
// The boot loading screen: shows a title tip and a random player's quoted tip, loads the gameplay
// scene additively, drives its bar from that load's progress alone, releases the main menu
// (continueTime) two frames after the bar was set full, offers the WeChat login where that channel
// needs one, and starts preloading the default route. It survives the scene loads and closes itself.
//
// The bar: with p the progress, 0.5 p, plus 9 (p - 0.85) above 0.85, so it creeps to 0.425 and then
// fills quickly; the meter clamps anything above 1 to a full bar.
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Script.h"

namespace eng {
class SceneLoadOp;
}
namespace ui {
class Label;
class Meter;
}  // namespace ui

class LoadLevelCtrl : public eng::Script {
  public:
    // Where the login popup comes from on the WeChat channel.
    static constexpr const char* WECHAT_LOGIN_POPUP = "Prefabs/Popups/WeChat_Login_Popup";

    // The main menu waits while the real time since start-up is below this: far in the future until
    // loading is over, then 0 for the rest of the process.
    static inline double continueTime = 99999.0;
    // Loading is over: the menus may show (also for start-ups that skip this screen).
    static void FinishLoading() { continueTime = 0.0; }

    std::string sceneName = "Merge";
    ui::Label* titleTipLabel = nullptr;
    ui::Label* tipLabel = nullptr;
    ui::Label* playerLabel = nullptr;
    ui::Meter* slider = nullptr;
    eng::Node* splash = nullptr;
    eng::Node* m_uiRoot = nullptr;
    std::vector<eng::Node*> _wechatDisables;
    eng::Ref<eng::Node> goWeChatLogin;

    // The player-name and tip texts, by entry name of the text table, in order.
    std::vector<std::pair<std::string, std::string>> UserInformationList;

    float progress = 0;
    float tempprogress = 0;

    LoadLevelCtrl();

    static void registerType();

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;
    void remapReferences(const eng::CloneMap& map) override;

    // Sets the bar from progress and answers the value set.
    float LoadBar();
    // The bar's value for a progress.
    static float BarValue(float p);
    void QuickLoginSuccess(const std::string& msg);
    // The index of the tip pair this start showed (-1 before start).
    int userInforIndex() const { return userInforIndex_; }
    bool closed() const { return closed_; }
    // The gameplay scene that failed to load in this process, or "".
    static const std::string& failedScene() { return failedScene_; }

  private:
    eng::Routine Start();
    eng::Routine LoadProgress();
    void CloseLoadingScreen();
    void ShowWeChatLogin();

    std::shared_ptr<eng::SceneLoadOp> asyncMerge;
    eng::Connection quickLogin_ = 0;
    int userInforIndex_ = -1;
    bool closed_ = false;
    static inline std::string failedScene_;
};
