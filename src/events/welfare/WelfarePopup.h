#pragma once
// The welfare hub "WelfarePopup": a strip of up to twelve tabs and the panel of the selected tab. Each
// tab kind has a show rule and a badge rule (the static predicates below, asked through
// WelfareNetworkMgr by the front screen and the gift rules too); the popup decides which tabs show and
// which one opens, makes each tab's panel from "Prefabs/DynamicLoad/Welfare/<name>" on first use and
// afterwards only switches panels on and off. The small widgets the panels share live here too: the
// tab item, the claim button of reward rows and the claim button of the first-pay and login panels.
//
// A panel that closes the hub for a celebration brings it back on its own tab (`Reopen`). While the
// turntable spins, tab clicks and the close button are ignored.
//
// Ownership: the screen controller owns the popup; panels are children of `winContainer`, owned by
// the scene; the fields are links into the layout. Main thread only.
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Script.h"
#include "engine/math/Vec3.h"
#include "events/welfare/WelfareAwards.h"
#include "ui/framework/UIScreen.h"

namespace ui {
class Label;
class Sprite;
class Grid;
class Scroller;
class Widget;
}  // namespace ui
class UIModelStage;

class WelfareTabItem : public eng::Script {
    ENG_MESSAGES(WelfareTabItem, M("OnItemClick", &WelfareTabItem::OnItemClick))
  public:
    eng::Node* ObjActive = nullptr;
    eng::Node* ObjNotActive = nullptr;
    ui::Label* ActiveLabel = nullptr;
    ui::Label* NotActiveLabel = nullptr;
    ui::Sprite* TabTexture = nullptr;
    eng::Node* m_alert = nullptr;
    std::function<void()> onClick;
    WelfareType type = WelfareType::Login;

    void SetData(const std::string& text, const std::string& icon, WelfareType fareType);
    void SetState(bool selected);
    void SetAlert(bool alert);
    bool State() const;
    void OnItemClick();
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();
};

// The claim button of reward rows: three looks, clickable only when Normal.
class WelfareButton : public eng::Script {
    ENG_MESSAGES(WelfareButton, M("OnBtnClick", &WelfareButton::OnBtnClick))
  public:
    enum class ButtonState { Normal = 0, DeActive = 1, Got = 2 };
    eng::Node* ObjNormal = nullptr;
    eng::Node* ObjDeActive = nullptr;
    eng::Node* ObjGot = nullptr;
    ButtonState state = ButtonState::DeActive;
    std::function<void()> onClick;

    // Makes the button take clicks (its collider, sized to the normal look, 40 by 25 without one).
    void AddBtnMsg();
    void SetState(ButtonState s);
    void OnBtnClick();
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();
};

// The claim button of the first-pay and login panels (a plain record of the panel's layout links).
struct WelfareGetButton {
    eng::Node* BtnObj = nullptr;
    ui::Label* BtnLabel = nullptr;
    ui::Sprite* BtnFill = nullptr;
    eng::Node* btnOverlay = nullptr;
    eng::Node* fill2Obj = nullptr;
    std::optional<std::array<float, 4>> defaultColor;

    void InitBtnColor();
    void SetState(bool claimable);
    void SetOverlay(bool on);
    void SetFill2(bool on);
    void remap(const eng::CloneMap& map);
};

// The base of every panel but the treasure panel; the hub does not look for it.
class WelfarePanelBase : public eng::Script {};

class WelfarePopup : public UIPopUpScreen {
    ENG_MESSAGES(WelfarePopup, M("OnCloseClick", &WelfarePopup::OnCloseClick),
                 M("OnClickLeft", &WelfarePopup::OnClickLeft), M("OnClickRight", &WelfarePopup::OnClickRight))
  public:
    using WelfareType = ::WelfareType;
    static constexpr std::array<WelfareType, 12> typeList{
        WelfareType::Login,   WelfareType::NewLoginAct, WelfareType::HuiLiu,   WelfareType::WeiXinAttention,
        WelfareType::Share,   WelfareType::FreeBoard,   WelfareType::Lottery,  WelfareType::FirstPay,
        WelfareType::Upgrade, WelfareType::Treasure,    WelfareType::Recharge, WelfareType::CostTreasures};
    static constexpr const char* kPanelPath = "Prefabs/DynamicLoad/Welfare/";
    static inline int HuiLiuPopupTotalHours = 72;
    static inline std::optional<WelfareType> NeedShowType;
    static inline bool IsFromGiftSystem = false;
    static inline WelfarePopup* Instance = nullptr;
    // The lottery tab's page: the turntable, or the ring page where a build or preview chooses it.
    static inline std::string LotteryPanel = "Turntable";

    eng::Node* TabGridTrans = nullptr;
    ui::Widget* outline = nullptr;
    eng::Node* winContainer = nullptr;
    ui::Scroller* TabScroll = nullptr;
    UIModelStage* modelStage = nullptr;

    std::vector<WelfareTabItem*> tabList;
    std::map<WelfareType, WelfareTabItem*> tabDict;
    std::map<WelfareType, eng::Node*> winDict;
    WelfareType curType_ = WelfareType::FirstPay;
    bool hasInitTab = false;

    static std::string PanelName(WelfareType t);
    static std::string Caption(WelfareType t);
    static std::string Icon(WelfareType t);

    void Init() override;
    void Show() override;
    void Hide() override;
    void update() override;
    void onDestroy() override;
    void OnCloseClick();
    // The strip's arrows: a scroll step of -1.5 (towards the first tabs) and +1.5, each 100 units a
    // step, kept within the strip's view; nothing unless the strip scrolls (CanScroll).
    void OnClickLeft();
    void OnClickRight();
    void OnTabClick(WelfareType t);
    eng::Node* CreateWinPanel(WelfareType t);
    bool IsLotterying() const;
    // The tab the last layout selected (none when no tab may show) and the strip's shown-tab count.
    std::optional<WelfareType> selected() const { return selected_; }
    int shownTabs() const { return shownTabs_; }
    bool CanScroll() const { return shownTabs_ > 4; }
    // The strip's offset after the last layout, in cell widths to the left.
    int stripOffsetCells() const { return stripOffsetCells_; }
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

    // Sets NeedShowType and queues the hub (the panels' way back after a celebration).
    static void Reopen(WelfareType tab);
    // The gift rules' trigger on the front screen, once per start: due on a SIM card when the login
    // award can be taken on a shown login tab, or when some tab shows and the hub was not seen today.
    static bool GiftRuleDue();

    // ---- the reward operations the panels grant with ----
    static void CollectTokenAndPlayAnim(Characters::CharacterType chr, const std::string& title, bool query);
    static void UnlockBoardAndPlayAnim(Rovurirediz::BoardType board, const std::string& title, bool query);

    // ---- the tab rules ----
    static bool CanShow_Login();
    static bool ShouldAlertLogin();
    static bool CanShow_NewLoginAct();
    static bool ShouldAlertNewLogin();
    static bool CanShow_HuiLiu();
    static bool ShouldAlertHuiLiu();
    static bool CanShow_WeiXinAttention();
    static bool ShouldAlertWeiXinAttention();
    static bool CanShow_Share();
    static bool ShouldAlertShare();
    static bool CanShow_FreeBoard();
    static bool ShouldAlertFreeBoard();
    static bool CanShow_Lottery();
    static bool ShouldAlertLottery();
    static bool CanShow_FirstPay();
    static bool ShouldAlertFirstPay();
    static bool CanShow_Upgrade();
    static bool ShouldAlertUpgrade();
    static bool CanShow_Treasure();
    static bool ShouldAlertTreasure();
    static bool CanShow_Recharge();
    static bool ShouldAlertRecharge();
    static bool CanShow_CostTreasure();
    static bool CanGetCostTreasureAwards();
    static bool HuiLiuTime_CanReceive();
    static bool HuiLiuTime_CanPopup();
    static void RandTreasure();
    static EventLogTypeDetail GetLoginLog(int day);

  private:
    void BindTabs();
    void LayoutTabs();
    void ScrollStrip(float delta);
    std::optional<WelfareType> selected_;
    int shownTabs_ = 0;
    int stripOffsetCells_ = 0;
    // Where the strip stood at the first layout, the start every later one resets it to.
    std::optional<eng::Vec3> stripStart_;
};

namespace welfare {
void registerTypes();
}  // namespace welfare
