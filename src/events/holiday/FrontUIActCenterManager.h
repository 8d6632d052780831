#pragma once
// The front screen's activity centre, configured by the game server: "/game/getActivityConfig" is
// asked on every platform user-id event; of a usable reply's "data" only the last element counts. Its
// "id" re-arms the front screen's red dot when it is greater than the stored one, and its
// "activityCenter" tabs replace the list (a reply without tabs keeps the list). Each tab's picture is
// downloaded into a holder of its own that the popup copies from; only https addresses (or http to
// this machine, for the local stand-ins) are fetched.
//
// FrontUIActCenterPopup ("FrontUIActCenterPopup"): at most four tabs with their picture, title and
// main button, whose action follows the tab's server type (the PVP entry, a notice, the first normal
// gift package).
//
// Ownership: the manager is process-wide; the picture holders are hidden nodes of the world, held by
// weak references. Main thread only.
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "online/social/client/GenericNetworkManager.h"
#include "ui/framework/UIScreen.h"

namespace ui {
class Label;
class Picture;
class Sprite;
class Widget;
}  // namespace ui

struct CenterNumber {
    int id = 0;  // the tab's server type ("type")
    std::string title;
    std::string btnTitle;
    eng::Ref<ui::Picture> txtName;  // the holder the picture is downloaded into
};

class FrontUIActCenterManager {
  public:
    static constexpr const char* dataUrl = "/game/getActivityConfig";
    static constexpr std::size_t kMaxTabs = 4;
    static FrontUIActCenterManager& instance();

    std::vector<CenterNumber> cnList;

    void DownloadFromService();
    // The reply of one request: nothing changes unless both codes are 0.
    void OnReply(const GenericNetworkManager::NetworkResult& result);
    // A usable reply's object (also the fuzz target).
    void ApplyReply(const MyJsonData::Json& reply);
    // Rebuilds the tabs from a list of tab objects; a missing or empty list keeps the old tabs.
    void LoadDatas(const MyJsonData::Json* jsonData);
    // Whether a picture address may be fetched: https, or http to this machine.
    static bool AllowedPictureUrl(const std::string& url);
    void ResetForTests() { cnList.clear(); }
};

// One shown tab of the popup.
struct AcCenterContent {
    eng::Node* tab = nullptr;
    ui::Label* tabTitle = nullptr;
    std::string buttonTitle;
    eng::Node* container = nullptr;
    eng::Ref<ui::Picture> texture;
    int type = 0;
};

class FrontUIActCenterPopup;

class ActCenterTab : public eng::Script {
    ENG_MESSAGES(ActCenterTab, M("OnClick", &ActCenterTab::OnClick))
  public:
    static constexpr eng::Color lightColor{235 / 255.0f, 97 / 255.0f, 0, 1};
    static constexpr eng::Color grayColor{160 / 255.0f, 160 / 255.0f, 160 / 255.0f, 1};  // kept, not used
    static constexpr eng::Color beSelectColor{125 / 255.0f, 0, 0, 1};

    FrontUIActCenterPopup* parent = nullptr;
    ui::Sprite* icon = nullptr;
    ui::Label* tabTitle = nullptr;
    ui::Sprite* fill = nullptr;
    eng::Node* overlay = nullptr;
    eng::Node* triangle = nullptr;
    int type = 0;  // 1-based tab number

    void OnClick();
    void SetLight();
    void SetGray();
    void BeSelected();
};

class FrontUIActCenterPopup : public UIPopUpScreen {
    ENG_MESSAGES(FrontUIActCenterPopup, M("OnClick", &FrontUIActCenterPopup::OnClick),
                 M("OnClose", &FrontUIActCenterPopup::OnClose))
  public:
    std::vector<CenterNumber> list;
    std::vector<ActCenterTab*> AcTabs;
    std::vector<AcCenterContent> Contains;
    eng::Node* ContainerCommon = nullptr;
    eng::Node* ContainerHolidayShare = nullptr;
    eng::Node* ContainerOfficeAccount = nullptr;
    ui::Picture* printTexture = nullptr;
    ui::Widget* btn = nullptr;  // the main button's touch area
    ui::Label* btnTitle = nullptr;
    int type = 0;  // the selected tab, 1-based; 0 before the first build

    void Init() override;
    void Show() override;
    void Load();
    void ChangeTab(int tabType);
    void OnClick();
    void OnClose();
    void SetContainerDisable();
    // Lets the main button take touches again.
    void ResetCopyMyIdColliderEnable();
    // The tab icon of a server type; false (the layout's icon stays) for a type without one.
    static bool SetIcon(ui::Sprite* icon, int serverType);
    static void registerType();

  private:
    void ShowPicture(const AcCenterContent& c);
};
