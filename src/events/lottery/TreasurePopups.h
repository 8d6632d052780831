#pragma once
// The popups around the treasure grid: the grid manager ("TreasureMgrPop": the owned treasures, the
// chosen one's details, break-down into tokens, grid purchase), the select popup
// ("TreasureSelectPop": a treasure for a worn slot, or for the upgrade popup), the upgrade and bless
// popups ("TreasureUpgradePopup", "TreasureBlessPopup") and the handbook ("TreasureTujianPop").
//
// The lists reuse the children of their grid and clone the template cell for more; each cell's node
// is named after the grid index (the real id in the handbook) it shows, "-1" for an empty cell, and
// a click is decoded from that name.
//
// Ownership: components of their layouts; widget fields are links into them. Main thread only.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Event.h"
#include "engine/core/Script.h"
#include "shop/store/Currencys.h"
#include "ui/framework/UIScreen.h"

namespace ui {
class Label;
class Sprite;
class Widget;
}  // namespace ui
class TreasureGridItem;
class TreasureDesItem;

// The height of a list's scroll area: `base` up to `freeCells` cells, then 66 per further full row of
// four.
int TreasureListHeight(int base, int freeCells, int cells);

// A grid of treasure cells made from a template.
struct TreasureCellGrid {
    eng::Node* ItemGrid = nullptr;
    eng::Node* ItemClone = nullptr;
    ui::Widget* collider = nullptr;
    // The cells' click subscriptions; a copy of the grid (a cloned popup) starts without any.
    struct Clicks {
        std::vector<eng::ScopedConnection> list;
        Clicks() = default;
        Clicks(const Clicks&) {}
        Clicks& operator=(const Clicks&) { return *this; }
    } clicks;

    // The i-th cell, shown and named; made from the template when the grid has fewer children.
    // onClick gets the cell's node.
    TreasureGridItem* Cell(int i, const std::string& name, const std::function<void(eng::Node&)>& onClick);
    // Hides the template and every child from `count` on, lays the grid out and sizes the scroll area.
    void Finish(int count, int height);
    void remap(const eng::CloneMap& map);
};

class TreasureMgrPop : public UIPopUpScreen {
    ENG_MESSAGES(TreasureMgrPop, M("OnClickUpgradeButton", &TreasureMgrPop::OnClickUpgradeButton),
                 M("OnClickFenJieButton", &TreasureMgrPop::OnClickFenJieButton),
                 M("OnClickFenJieOkButton", &TreasureMgrPop::OnClickFenJieOkButton),
                 M("OnClickFenJieCloseButton", &TreasureMgrPop::OnClickFenJieCloseButton),
                 M("OnClickAddTreasureGridBtn", &TreasureMgrPop::OnClickAddTreasureGridBtn),
                 M("OnClickMessageboxOK", &TreasureMgrPop::OnClickMessageboxOK),
                 M("OnClickMessageboxCancel", &TreasureMgrPop::OnClickMessageboxCancel),
                 M("OnClickCloseBtn", &TreasureMgrPop::OnClickCloseBtn))
  public:
    enum class MessageBoxType { None = 0, BuyGrid = 1, GridMax = 2, FenJie = 3 };
    ui::Label* TreasurePieceNum = nullptr;
    ui::Label* TreasureNum = nullptr;
    eng::Node* ItemGrid = nullptr;
    eng::Node* ItemClone = nullptr;
    ui::Widget* collider = nullptr;
    TreasureDesItem* treasureItem = nullptr;
    eng::Node* MessageBox = nullptr;
    ui::Label* MessageBoxLab = nullptr;
    eng::Node* OKbtn = nullptr;
    eng::Node* Cancelbtn = nullptr;
    eng::Node* OKBtnOnly = nullptr;
    eng::Node* FenJieGo = nullptr;
    TreasureDesItem* fenjieTreasureItem = nullptr;
    ui::Label* fenjieGetNum = nullptr;
    ui::Label* upgradeButton = nullptr;
    eng::Node* itemInfo = nullptr;
    eng::Node* selectTip = nullptr;
    eng::Node* fullGridTip = nullptr;
    MessageBoxType MessageType = MessageBoxType::None;
    static inline int SelectID = 0;
    TreasureGridItem* selectObj = nullptr;

    static void Open();
    void Show() override;
    void UpdateUI();
    void OnClickItem(eng::Node& cell);
    void OnClickUpgradeButton();
    void OnClickFenJieButton();
    void OnClickFenJieOkButton();
    void OnClickFenJieCloseButton();
    void OnClickAddTreasureGridBtn();
    void ShowMessageBox(const std::string& txt, MessageBoxType type);
    void OnClickMessageboxOK();
    void OnClickMessageboxCancel();
    void OnClickCloseBtn();
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

  private:
    TreasureCellGrid grid_;
    int fenjieKey_ = 0;  // the key the open break-down panel shows
};

class TreasureSelectPop : public UIPopUpScreen {
    ENG_MESSAGES(TreasureSelectPop, M("OnClickSelectButton", &TreasureSelectPop::OnClickSelectButton),
                 M("OnClickCloseBtn", &TreasureSelectPop::OnClickCloseBtn),
                 M("OnClickMessageBoxClose", &TreasureSelectPop::OnClickMessageBoxClose))
  public:
    enum class OpenTreasureSelectPopType { ScreenSelect = 0, ScreenChange = 1, Upgrade = 2 };
    eng::Node* ItemGrid = nullptr;
    eng::Node* ItemClone = nullptr;
    ui::Widget* collider = nullptr;
    TreasureDesItem* treasureItem = nullptr;
    ui::Label* Title = nullptr;
    eng::Node* itemInfo = nullptr;
    eng::Node* selectTip = nullptr;
    ui::Label* selectLabel = nullptr;
    eng::Node* MessageBox = nullptr;
    ui::Label* MessageBoxText = nullptr;
    static inline OpenTreasureSelectPopType Opentype = OpenTreasureSelectPopType::ScreenSelect;
    static inline int ttype = 0;  // TreasureType
    static inline int Pos = 0;
    static inline int SelectID = -1;
    // Grid index of the cell last chosen in ScreenSelect mode, kept across openings (-1 none).
    static inline int selectedIndex = -1;
    TreasureGridItem* selectObj = nullptr;

    static void Open(OpenTreasureSelectPopType type, int pos, int treasureType);
    void Show() override;
    void Build();
    void OnClickItem(eng::Node& cell);
    void OnClickSelectButton();
    void OnClickCloseBtn();
    // A message over the list, closed by its button.
    void ShowMessageBox(const std::string& txt);
    void OnClickMessageBoxClose();
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

  private:
    TreasureCellGrid grid_;
};

class TreasureUpgradePopup : public UIPopUpScreen {
    ENG_MESSAGES(TreasureUpgradePopup, M("OnClickUpgradeByCoin", &TreasureUpgradePopup::OnClickUpgradeByCoin),
                 M("OnClickUpgradeByKey", &TreasureUpgradePopup::OnClickUpgradeByKey),
                 M("OnClickSelect", &TreasureUpgradePopup::OnClickSelect),
                 M("OnClickResultClose", &TreasureUpgradePopup::OnClickResultClose),
                 M("OnClickCloseBtn", &TreasureUpgradePopup::OnClickCloseBtn))
  public:
    static inline int m_selectId = -1;
    static inline TreasureUpgradePopup* Instance = nullptr;
    TreasureDesItem* treasureCell = nullptr;
    ui::Label* nextLabel = nullptr;
    ui::Label* coinPrice = nullptr;
    ui::Label* keyPrice = nullptr;
    ui::Label* tipLabel = nullptr;
    eng::Node* infoGroup = nullptr;
    eng::Node* mainView = nullptr;
    eng::Node* resultView = nullptr;
    ui::Label* resultLabel = nullptr;
    TreasureDesItem* resultCell = nullptr;
    eng::Node* hintMark = nullptr;
    // The result's panel (sized by the result's form), its success part (the new cell, the old and the
    // new bonus) and its failure part.
    ui::Widget* resultPanel = nullptr;
    eng::Node* resultSuccess = nullptr;
    eng::Node* resultFail = nullptr;
    ui::Label* oldLabel = nullptr;
    ui::Label* newLabel = nullptr;
    // Shown while the upgrade's effect plays; the sound starts with it.
    eng::Node* upgradeEffect = nullptr;
    std::shared_ptr<const eng::AudioClip> soundClip;
    bool isEffectTime = false;
    bool m_fullLevel = false;
    Currencys::CurrencyType m_type = Currencys::CurrencyType::coin;
    static constexpr std::array<int, 2> m_failResultSize{290, 240};
    static constexpr std::array<int, 2> m_successResultSize{290, 390};

    static void SelectTreasure(int id);
    void Show() override;
    void onDestroy() override {
        if (Instance == this) Instance = nullptr;
    }
    void update() override;
    void RefreshView();
    void OnClickUpgradeByCoin() { UpgrageBy(Currencys::CurrencyType::coin); }
    void OnClickUpgradeByKey() { UpgrageBy(Currencys::CurrencyType::key); }
    void OnClickSelect();
    void OnClickResultClose();
    // The device back key: from the result back to the main view, else the popup closes.
    void OnBackBtnClick();
    void OnClickCloseBtn();
    // The result view, or the main view: a success shows the cell's new key with its old and new
    // bonus, a failure its failure part.
    void ShowResultView(bool show, bool success);
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

  private:
    void UpgrageBy(Currencys::CurrencyType type);
    void FinishUpgrade();
    double effectEnds_ = 0;
};

class TreasureBlessPopup : public UIPopUpScreen {
    ENG_MESSAGES(TreasureBlessPopup, M("OnClickBless", &TreasureBlessPopup::OnClickBless),
                 M("OnClickCloseBtn", &TreasureBlessPopup::OnClickCloseBtn))
  public:
    static inline int m_selectId = -1;
    static inline TreasureBlessPopup* Instance = nullptr;
    TreasureDesItem* currentCell = nullptr;
    TreasureDesItem* blessedCell = nullptr;
    ui::Label* tokenPrice = nullptr;
    ui::Label* keyPrice = nullptr;
    eng::Node* mainView = nullptr;
    eng::Node* resultView = nullptr;
    TreasureDesItem* resultCell = nullptr;
    std::shared_ptr<const eng::AudioClip> soundClip;

    static void SelectTreasure(int id);
    void Show() override;
    void onDestroy() override {
        if (Instance == this) Instance = nullptr;
    }
    void RefreshView();
    void OnClickBless();
    void OnClickCloseBtn();
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();
};

class TreasureTujianPop : public UIPopUpScreen {
    ENG_MESSAGES(TreasureTujianPop, M("OnClickMessageBoxClose", &TreasureTujianPop::OnClickMessageBoxClose),
                 M("OnClickCloseBtn", &TreasureTujianPop::OnClickCloseBtn))
  public:
    ui::Label* TreasureNum = nullptr;
    eng::Node* ItemGrid = nullptr;
    eng::Node* ItemClone = nullptr;
    ui::Widget* collider = nullptr;
    TreasureDesItem* treasureItem = nullptr;
    eng::Node* messageBox = nullptr;

    static void Open();
    void Show() override;
    void UpdateUI();
    void OnClickItem(eng::Node& cell);
    void OnClickMessageBoxClose();
    void OnClickCloseBtn();
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

  private:
    TreasureCellGrid grid_;
};

namespace treasurepopups {
void registerTypes();
}
