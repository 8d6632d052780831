#pragma once
// The upgrades shop. One class serves four layouts: the item shop "UpgradesUI_shop", the skill shop
// "UpgradesUI_shop_Permanent", the quick upgrades popup "UpgradesUI_quick" (from the pause and
// game-over screens) and "UpgradesPermanentPopup". Five layout flags say which sections a layout
// shows. Every showing rebuilds the scrolling table of rows in a fixed order: the shop notices (or the
// privilege title), the paid offers, the single-use items, the restore-data row, the permanent
// power-ups. Rows are made from templates the layout names; a template left empty drops its rows.
//
// Ownership: the rows are children of the table node and die with it; the screen keeps non-owning
// links to the few rows that outlive a refill (the notice panel) or that later events change.
#include <array>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "meta/progression/UpgradeHelper.h"
#include "ui/framework/UIScreen.h"

namespace ui {
class Label;
class Panel;
class Scroller;
class Table;
class Widget;
}  // namespace ui
class ScrollViewHeightResizer;
class ShopNoticePanel;
class VipCardInShop;
class MonthCardButton;
class CMMonthCardButton;

class UpgradeScreen : public UIScreen, public UpgradeRowOwner {
    friend class UpgradePopup;
    ENG_MESSAGES(UpgradeScreen, M("OnClickTabXiaoMiPayWeChat", &UpgradeScreen::OnClickTabXiaoMiPayWeChat),
                 M("OnClickTabXiaoMiPayMessage", &UpgradeScreen::OnClickTabXiaoMiPayMessage),
                 M("OnClickTabXiaoMiPayWeChat1", &UpgradeScreen::OnClickTabXiaoMiPayWeChat1))
  public:
    // ---- layout flags
    bool DrawUpgradesPopup = false;   // no coin box
    bool DrawPermanentPopup = false;  // no coin box, no offer rows; a double-coins row heads the upgrades
    bool DrawPermanentLable = false;  // privilege title and offers; the item shop only with DrawAll
    bool DrawAll = false;             // the item shop and the upgrades
    bool UpgradesUIQuick = false;     // the upgrades

    // ---- row templates (resource paths; empty: no such rows)
    std::string listTitleComponent;
    std::string ConsumablePrefab;
    std::string PermanentPrefab;
    std::string coinPrefab;
    std::string DoubleCoinsPrefab;
    std::string goRestoreButtonPrefab;
    std::string goUnlockRestoreButtonPrefab;
    std::string goEffectSkillButtonPrefab;
    std::string goReviveRelayButtonPrefab;
    std::string goTenTimesScoreButtonPrefab;
    // The item shop's super gift row (while the gift is on sale) and thanks gift row.
    std::string goSuperGiftButtonPrefab;
    std::string thanksGiftPrefab;
    eng::Node* superGameButton = nullptr;
    std::string m_shopNoticePrefab;
    std::string goMonthCardButtonPrefab_VIPCard;
    // The month card's entries: the server card (where the white gold card is not listed) and the
    // carrier card of the China Mobile channel.
    std::string goMonthCardButtonPrefab = "Prefabs/UI/MonthCardRow";
    std::string goCMMonthCardButtonPrefab = "Prefabs/UI/CMMonthCardRow";
    // The platform's gift bag and raffle (one channel only) and the operator's mobile-data offer.
    std::string viravevGiftPrefab;
    std::string viravevRafflePrefab;
    std::string trafficPrefab;
    // The video section's rows: the watch-video item, a video button and one row per reward offered.
    std::string _watchVideoPrefab;
    std::string videoButtonPrefab;
    std::string _rewardForVideoButtonPrefab;
    // The platform's score-wall video row (AddViravevScoreWallButton), kept across refills once made.
    std::string goViravevScoreWallButtonPrefab;

    // ---- widgets
    ui::Table* _table = nullptr;
    ui::Scroller* _parentDragPanel = nullptr;
    eng::Node* _scrollBar = nullptr;
    ScrollViewHeightResizer* _scrollViewHeightResizer = nullptr;
    // The coin box's anchor (the top of the screen when unset).
    ui::Widget* _outline = nullptr;
    // The fitter's fixed heights for this layout, applied on every show.
    float fitterStaticHeight = 146;
    float fitterCenterOffset = 3;

    // ---- pay tabs
    bool hasTabView = false;
    eng::Node* goXiaoMiTabWeChatActive = nullptr;
    eng::Node* goXiaoMiTabWeChatInactive = nullptr;
    ui::Label* labelXiaoMiTabWeChat = nullptr;
    eng::Node* goXiaoMiTabMessageActive = nullptr;
    eng::Node* goXiaoMiTabMessageInactive = nullptr;
    ui::Label* labelXiaoMiTabMessage = nullptr;
    eng::Node* goXiaoMiTabWeChatActive1 = nullptr;
    eng::Node* goXiaoMiTabWeChatInactive1 = nullptr;
    ui::Label* labelXiaoMiTabWeChat1 = nullptr;
    eng::Node* goTabPrefab = nullptr;

    // ---- shared order of the rows
    static const std::vector<PowerupType> powerupSingleUse;
    static const std::vector<PowerupType> powerupSingleUseBiggerJackpot;
    static const std::array<PowerupType, 3> powerupSkipMission;
    static const std::vector<PowerupType> powerupPermanent;
    // Set by the bigger-jackpot popup before it opens the item shop: the fill scrolls to the
    // single-use rows. Cleared when the screen hides.
    static inline bool LocateToPowerup = false;
    static inline bool forceScrollRearange = false;
    static constexpr eng::Color kTitleColour{0, 0.2901961f, 0.5019608f, 1};
    static constexpr float kTitleIndent = -145;

    // ---- screen operations
    void Init() override;
    void Show() override;
    void Hide() override;
    void FillTable();

    // The pay type the rows' buy buttons use: 0 until a tab is clicked, then 4, 3 or 1.
    int thePayType() const { return payType; }
    // The pay type of a loaded and active shop screen of that name; 0 otherwise.
    static int PayTypeOf(const std::string& screenName);
    void OnClickTabXiaoMiPayWeChat();
    void OnClickTabXiaoMiPayMessage();
    void OnClickTabXiaoMiPayWeChat1();
    void OnRefreshVovoWachatView();

    int IndexExpanded() const { return _indexExpanded; }
    void IndexExpanded(int v) { _indexExpanded = v; }
    // Whether the row that last recorded its index is open.
    bool IsLastElementOpen() const;
    // Gives the row's always-visible part (when it has one) its index and this screen as owner.
    void MakeTableElementAlwaysVisible(eng::Node& row, int index);
    // Lets the frames pass, then gives every row's always-visible part the list's resting top.
    eng::Routine ReadYPanelPosAfterFrames(int numberofFrames);

    // ---- rows
    eng::Node* MakeBuyable(PowerupType type, bool permanent);
    void InitRestoreButton();
    // The score-wall row "video obj", made once (off), on while the platform's shop video may show.
    void AddViravevScoreWallButton();
    void OnMissionComplete(const std::string& payload);
    void OnMissionSetComplete();
    void RefreshSkipMissions();
    void ReInitRestoreButtonAfterSkipAllMissions();
    void OnBuyCustomizationSuccess(eng::Node& row);
    void CenterOnRestoreDataButton();
    void OnNoticePurhcaseSucceed();

    // ---- what a fill left, for the shop's callers and tests
    int numberOfObjects = 0;
    int indexOfFirstPowerup = 0;
    // The scroll bar's value after the last fill (0 top, 1 end), or -1 when the fill left it alone.
    float scrollBarValue = -1;
    eng::Node* goRestoreButton = nullptr;
    eng::Node* goUnlockRestoreButton = nullptr;
    eng::Node* viravevGiftButton = nullptr;
    eng::Node* viravevRaffleButton = nullptr;
    eng::Ref<eng::Node> goVideoButton;
    ShopNoticePanel* m_shopNoticeItem = nullptr;
    // The VIP card rows: made once per screen object, kept by every refill.
    VipCardInShop* monthCardButton_Gold = nullptr;
    VipCardInShop* monthCardButton_SuperGold = nullptr;
    VipCardInShop* monthCardButton_VipDiamondCT = nullptr;
    VipCardInShop* monthCardButton_WhiteGold = nullptr;
    VipCardInShop* monthCardButton_SuperVIP = nullptr;
    // The month card rows: weak, since a row removes itself after the card's last daily collect.
    eng::Ref<MonthCardButton> monthCardButton;
    eng::Ref<CMMonthCardButton> cmMonthCardButton;
    std::array<eng::Node*, 3> skipMissions{};
    // The skip rows' names: each gets one, so a table ordered by name places it predictably.
    std::array<std::string, 3> skipMissionNames{"skip mission 1", "skip mission 2", "skip mission 3"};

    void start() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

  private:
    void AddPlatformRows();
    void AddTrafficPackageButton();
    // A row from the template under the table, keeping the template's name.
    eng::Node* CloneRow(const std::string& templatePath);
    eng::Node* AddRow(const std::string& templatePath, const std::string& name);
    std::string NextName() const;
    void AddTitle(const char* stringId);
    void AddShopNoticePanel();
    void AddOfferRows();
    void AddGiftRows();
    void AddSingleUseRows();
    void AddVipCard(VipCardInShop*& slot, int type, const char* name);
    template <typename Row>
    void AddMonthCardRow(eng::Ref<Row>& slot, const std::string& prefab);
    void AddVideoRows();
    void AddHoverboardCoinRow(int& k);
    void AddPermanentSection();
    void ClearTable();
    void PlaceScrollBar(bool firstFill);
    void SelectTab(int which);
    void Reposition();
    void RemoveRow(eng::Node* row);

    int payType = 0;
    // The scroll view's local y at the top of the list.
    float startY_ = 0;
    bool startYKnown_ = false;
    bool filledOnce_ = false;
    int _indexExpanded = -1;
    float _timescaleBeforeUpgradeUI = 1;
    eng::Connection missionComplete_ = 0;
    eng::Connection missionSetComplete_ = 0;
    eng::Connection refreshSkips_ = 0;
    eng::Connection noticeBought_ = 0;
};

// The popup layouts' screen ("UpgradesUI_quick", "UpgradesPermanentPopup"): a popup of the screen
// controller whose operations are the upgrades shop's, held on the layout's "Shop" node.
class UpgradePopup : public UIPopUpScreen {
  public:
    UpgradeScreen* shop = nullptr;
    void Init() override;
    void Show() override;
    void Hide() override;
    void remapReferences(const eng::CloneMap& map) override;
};
