#pragma once
// The welfare hub's tab panels, one template each under "Prefabs/DynamicLoad/Welfare/": first pay,
// login days, recharge rebate, returning player, share, follow, free board, level-up, key spending
// and the treasure offers. The hub makes a panel once and then only switches it on and off, so each
// panel refreshes itself whenever it becomes active and while active follows the welfare state's
// changes. The panels find their widgets by name in their own layout at their first activation.
//
// Claims go through WelfareNetworkMgr (server and backup claims, one at a time) or mark the profile
// themselves before paying (level-up); every reward is paid through the reward keeper.
//
// Ownership: components of the panel templates, owned by the scene; widget links point into the
// panel's own layout. Main thread only.
#include <array>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "events/welfare/WelfarePopup.h"
#include "framework/analytics/EventLogType.h"
#include "framework/text/DateTime.h"
#include "shop/offers/CustomizationDataStruct.h"

namespace ui {
class Label;
class Meter;
class Sprite;
}  // namespace ui

// Whether the hub's turntable spins (it ignores tab clicks and the close button meanwhile).
struct WelfareTurntableState {
    static inline bool spinning = false;
};

// What every panel shares: refresh on activation and on the welfare state's changes.
class WelfareRefreshingPanel : public WelfarePanelBase {
  public:
    void onEnable() override;
    void onDisable() override;
    virtual void Refresh() = 0;

  protected:
    eng::Node* Find(const std::string& path) const;
    ui::Label* FindLabel(const std::string& path) const;
    WelfareButton* FindButton(const std::string& path) const;
    void SetText(const std::string& path, const std::string& text) const;
    // The children of a grid, sorted by name.
    std::vector<eng::Node*> SortedChildren(const std::string& path) const;

  private:
    eng::ScopedConnection changed_;
};

class WelfareFirstPayPanel : public WelfareRefreshingPanel {
    ENG_MESSAGES(WelfareFirstPayPanel, M("OnFirstPayClick", &WelfareFirstPayPanel::OnFirstPayClick))
  public:
    // The package besides the character, as a gift-package record: its coins, keys, head starts and
    // score boosters (no hoverboards, no board); rebuilt by NewData and on every showing.
    static inline CustomizationDataStruct data;

    void Refresh() override;
    void OnFirstPayClick();
    void onDisable() override;
    void update() override;
    static void NewData();
    // Rebuilds the record and adds its coins, keys, head starts and score boosters at once.
    static void GiveOtherAward();
    static bool CanShow_FirstPay() { return WelfarePopup::CanShow_FirstPay(); }
    static void registerType();

  private:
    void SetupPackAndCharacter();
    // The panel's one button.
    WelfareGetButton FirstPayBtn;
    int placeIn_ = -1;
};

class WelfareLoginPanel : public WelfareRefreshingPanel {
    ENG_MESSAGES(WelfareLoginPanel, M("OnLoginGotClick", &WelfareLoginPanel::OnLoginGotClick))
  public:
    void Refresh() override;
    void OnLoginGotClick();
    bool Login_CanGet() const;
    static void registerType();

  private:
    WelfareGetButton btn_;
};

class WelfareRechargePanel : public WelfareRefreshingPanel {
  public:
    void Refresh() override;
    void OnRecharegeItemClick(int level);
    static void registerType();

  private:
    void Recharge_Init();
    bool rechargeInit = false;
    std::map<int, WelfareButton*> rechargeBtnDict;
    std::map<int, eng::Node*> rechargeItemDict;
};

class WelfareHuiLiuPanel : public WelfareRefreshingPanel {
  public:
    // The hours of absence after which a player counts as returning; the hub's own rule uses the same.
    static constexpr int HuiLiuPopupTotalHours = 72;

    void Refresh() override;
    // Pairs the package items, in name order, with packages 1 to 3 (once per panel).
    void HuiLiu_Init();
    void On_HuiLiuItem_Click(int id);
    // Today is a later calendar day than the last package taken (always before the first).
    static bool HuiLiuTime_CanReceive() { return WelfarePopup::HuiLiuTime_CanReceive(); }
    // The clock is past the last login and at least HuiLiuPopupTotalHours lie between them.
    static bool HuiLiuTime_CanPopup() { return WelfarePopup::HuiLiuTime_CanPopup(); }
    static void registerType();

  private:
    bool initHuiLiu_ = false;
    std::vector<eng::Node*> huiLiuAllObjList;
    std::map<int, WelfareButton*> huiLiuBtnDict;
};

class WelfareSharePanel : public WelfareRefreshingPanel {
    ENG_MESSAGES(WelfareSharePanel, M("QQShare", &WelfareSharePanel::QQShare),
                 M("WXShare", &WelfareSharePanel::WXShare))
  public:
    void Refresh() override;
    void QQShare();
    void WXShare();
    static void registerType();

  private:
    void Share(bool qq);
    bool started_ = false;
};

class WelfareWeiXinAttentionPanel : public WelfareRefreshingPanel {
    ENG_MESSAGES(WelfareWeiXinAttentionPanel,
                 M("OnClickWeiXinAttention", &WelfareWeiXinAttentionPanel::OnClickWeiXinAttention))
  public:
    static constexpr const char* kAccount = "guiyingjixing2015";
    void Refresh() override {}
    void OnClickWeiXinAttention();
    static void registerType();
};

class WelfareFreeBoardPanel : public WelfareRefreshingPanel {
    ENG_MESSAGES(WelfareFreeBoardPanel, M("OnClickBtnWeChat", &WelfareFreeBoardPanel::OnClickBtnWeChat))
  public:
    void Refresh() override {}
    void OnClickBtnWeChat();
    static void registerType();
};

// A row of the level-up tab: the layout objects of its award (none is read by the panel).
class WelfareUpgradeItem : public eng::Script {
  public:
    eng::Node* CharacterObj = nullptr;
    eng::Node* HoverboardObj = nullptr;
    eng::Node* SuperBoxObj = nullptr;
    static void registerType();
};

class WelfareUpgradePanel : public WelfareRefreshingPanel {
  public:
    static constexpr std::array<int, 6> upgradeLevelList{5, 10, 15, 20, 25, 30};
    // The analytics detail of each level's claim.
    static const std::map<int, EventLogTypeDetail>& upgradeLogDict();
    void Refresh() override;
    void OnUpgradeItemClick(int level);
    static void UpgradeProcess(int level);
    static void _CheckAward_Upgrade();
    // Kept for the replacement awards; a level's award is never swapped.
    static void UpgradeReplace(int level) { (void)level; }
    static void registerType();

  private:
    void Upgrade_Init();
    bool upgradeInit_ = false;
    std::map<int, eng::Node*> upgradeLevelObjDict;
    std::map<int, WelfareButton*> upgradeBtnDict;
    std::map<int, WelfareButton*> noIpgradeBtnDict;
    std::vector<eng::Node*> upgradeLevelObjList;
    std::vector<eng::Node*> upgradeAllObjList;
};

// A row of the key-spending tab: its threshold text, award, progress text and bar.
class WelfareTreasureUsedItem : public eng::Script {
  public:
    ui::Label* DescLabel = nullptr;
    ui::Label* KeyLabel = nullptr;
    ui::Label* CurrentProgressLabel = nullptr;
    ui::Meter* Progress = nullptr;
    static void registerType();
};

class WelfareTreasureKeyUsedPanel : public WelfareRefreshingPanel {
  public:
    void Refresh() override;
    void OnTreasureUsedItemClick(int level);
    static int GetIntergerSomeBit(int number, int mask) { return (number >> mask) & 1; }
    static void registerType();

  private:
    void CostTreasureKeys_Init();
    bool _Init = false;
    std::map<int, WelfareButton*> CostTreasuresKeysBtnDict;
    std::map<int, WelfareTreasureUsedItem*> CostTreasureKeysItemDict;
};

class WelfareTreasureItem : public eng::Script {
    ENG_MESSAGES(WelfareTreasureItem, M("OnItemClick", &WelfareTreasureItem::OnItemClick))
  public:
    int configId = 0;
    bool hasBgColor = false;

    void Init();
    void SetID(int id, bool bgColor);
    void SetBtnState(bool buyable);
    void OnItemClick();
    static void registerType();
};

class WelfareTreasurePanel : public eng::Script {
  public:
    void onEnable() override;
    void update() override;
    void Refresh();
    // The countdown text for a remaining span ("23:5:9", or "00:00:00" once over).
    static std::string CountDown(Tovrik::TimeSpan remaining);
    static void registerType();

  private:
    std::vector<eng::Node*> treasureItemList;
    std::string lastText_;
};

void registerPanelTypes();
