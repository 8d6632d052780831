#pragma once
// The treasure-hunt lottery's screens: the page "LotteryNewPage" (and its ticket page "LotteryPage") with its
// head (title picture, counts, four milestone cells), the wheel `LotteryRoller`, the award popup
// `LotteryAwardPopUp` with its take-all confirmation `LotteryAllTakeDlg`, the single-prize dialog
// `LotteryTakeDlg`, the prize list `TotelTimeAwarkDlg`, the goods cell `LotteryItem`; and the small
// information popups "TreasureInfoPopup", "TreasureProbabilityPopup" and "ParticipatePopup".
//
// A roll: the manager picks the cell first (no cell, no roll and no charge), the wheel eases over three
// turns onto it, rests half a second, the award popup opens, the draw is accounted and saved, and the
// prize is paid once (LotteryMgr::SettleDraw).
//
// Widgets are found by name in the layouts (tools/layouts/lottery_layouts.py). Ownership: the screen
// controller owns the popups; the pointers link into their layouts. Main thread only.
#include <string>
#include <vector>

#include "engine/core/Script.h"
#include "events/lottery/LotteryMgr.h"
#include "ui/framework/UIScreen.h"

namespace ui {
class Label;
class Sprite;
}  // namespace ui

// The sprite of a good's icon: its goods id ("_p" appended for a piece) when the atlas holds it, else a
// picture of its kind.
std::string LotteryPrizeSprite(const GoodsInfo& good, const ui::Sprite* on);
void SetLotteryPrizeIcon(ui::Sprite* sprite, const GoodsInfo& good);

class LotteryItem : public eng::Script {
  public:
    // Children "Icon", "Name" and the optional "Instead", "InsteadBg" and "Glow".
    void Init(const GoodsInfo& good, bool isInstead);
    static void registerType();
};

class LotteryNewPage;

class LotteryAwardPopUp : public eng::Script {
  public:
    LotteryNewPage* page = nullptr;
    void Open();
    void UpdateUI();
    void UpdateGetOneAwardUI();
    void InitAwardGrid(bool isNew);
    void Close();
    void OnClickClose();
    void OnAllTakeAwayBtnClick();
    void OnConfirmBtnClick() { Close(); }
    void AllTakeAwayBtnClickCallBack();
    static void registerType();
};

class LotteryRoller : public eng::Script {
  public:
    static constexpr float kStepSeconds = 0.1f, kRestSeconds = 0.5f;
    LotteryNewPage* LotteryPage_LotteryPage = nullptr;
    std::vector<GoodsInfo> mLotteryIDList;
    bool bRolling = false;
    float m_duringTime = 3.0f;
    int targetIndex = -1;
    int preSelectIndex = 0;
    bool freeRoll = false;

    void InitRoll();
    void InitItems();
    void UpdateUI();
    void OnRollBtnClick();
    // The eased angle of the roll at the fraction of its time (0 to 1).
    float AngleAt(float ratio) const;
    float StartAngle() const { return startAngle_; }
    float TargetAngle() const { return targetAngle_; }
    // The cell under an angle, degrees.
    static int CellOf(float angle);
    // One frame of a running roll; allocates nothing.
    void Step(float dt);
    void update() override;
    static float Ease(float t);
    static void registerType();

  private:
    void Highlight(int cell);
    void Finish();
    enum class Phase { None, Turning, Resting };
    Phase phase_ = Phase::None;
    float elapsed_ = 0, sinceStep_ = 0, rest_ = 0, startAngle_ = 0, targetAngle_ = 0;
};

class LotteryNewPage : public UIPopUpScreen {
    ENG_MESSAGES(LotteryNewPage, M("OnCloseClick", &LotteryNewPage::OnCloseClick),
                 M("OnClickBuyTicketClick", &LotteryNewPage::OnClickBuyTicketClick),
                 M("OnClickAwardShow", &LotteryNewPage::OnClickAwardShow),
                 M("OnClickTicketPage", &LotteryNewPage::OnClickTicketPage),
                 M("OnRollBtnClick", &LotteryNewPage::OnRollBtnClick),
                 M("OnAwardConfirm", &LotteryNewPage::OnAwardConfirm),
                 M("OnAwardClose", &LotteryNewPage::OnAwardClose),
                 M("OnAwardTakeAll", &LotteryNewPage::OnAwardTakeAll),
                 M("OnAllTakeOk", &LotteryNewPage::OnAllTakeOk),
                 M("OnAllTakeCancel", &LotteryNewPage::OnAllTakeCancel),
                 M("OnTakeDlgOk", &LotteryNewPage::OnTakeDlgOk),
                 M("OnPrizeListOk", &LotteryNewPage::OnPrizeListOk))
  public:
    static inline LotteryNewPage* Instance = nullptr;
    // The activity-picture base address of the title picture.
    static constexpr const char* kActivityPictures =
        "https://cdn.velmor.invalid/casual-games/velmorglidders/activity_pictures/";

    static void Open();
    void Init() override;
    void Show() override;
    void onDestroy() override;
    void UpdateUI();
    void InitAwardPanel(bool isNew);
    void OnCloseClick();
    // Closes the page and opens the treasure-key shop (the ticket page buys three tickets instead).
    virtual void OnClickBuyTicketClick();
    void OnClickAwardShow();
    // Closes the page and opens the ticket page "LotteryPage".
    void OnClickTicketPage();
    void OnRollBtnClick();
    void OnAwardConfirm();
    void OnAwardClose();
    void OnAwardTakeAll();
    void OnAllTakeOk();
    void OnAllTakeCancel();
    void OnTakeDlgOk();
    void OnPrizeListOk();
    static void BuyTicket(const std::string& ticket);
    void BuyTicketCallback();
    // The take-all purchase succeeded (the purchase delivery calls it).
    static void BuyAllTakeCallback();
    // Opens the single-prize dialog.
    void OpenTakeDlg(const GoodsInfo& good, bool isInstead);
    void ShowAllTakeDlg(bool show);

    LotteryRoller* roller() const;
    LotteryAwardPopUp* award() const;
    eng::Node* Find(std::string_view path) const;
    static void registerType();

  protected:
    bool rolling() const;
};

// The ticket page "LotteryPage": the same wheel, head and dialogs as "LotteryNewPage", whose ticket
// button leads here; its buy button buys three lottery tickets at once.
class LotteryPage : public LotteryNewPage {
  public:
    static void Open();
    void OnClickBuyTicketClick() override;
    static void registerType();
};

// The prize list: every good of the three quality lists in three grids (characters, boards, others).
class TotelTimeAwarkDlg : public eng::Script {
  public:
    // The prize cell each prize of the list is made from.
    static constexpr const char* kItemPath = "Prefabs/UI/Lottery/LotteryItemS";
    bool isUpdate = false;
    int num[3] = {0, 0, 0};
    void UpdateUI();
    void AddItem2Grid(const GoodsInfo& goodsinfo);
    static int Rows(int n) { return (n + 3) / 4; }
    static void registerType();
};

class TreasureInfoPopup : public UIPopUpScreen {
  public:
    static inline int m_treasureId = 0;
    static void ShowTreasureInfo(int treasureId);
    void Show() override;
    void Hide() override;
    static void registerType();
};

class TreasureProbabilityPopup : public UIPopUpScreen {
    ENG_MESSAGES(TreasureProbabilityPopup, M("CloseHandler", &TreasureProbabilityPopup::CloseHandler))
  public:
    void CloseHandler();
    static void registerType();
};

class ParticipatePopup : public UIPopUpScreen {
    ENG_MESSAGES(ParticipatePopup, M("OnClick", &ParticipatePopup::OnClick))
  public:
    int awardType = 0;
    bool hasAward = false;
    void Show() override;
    void OnClick();
    static void registerType();
};

namespace lotterypages {
void registerTypes();
}  // namespace lotterypages
