#pragma once
// "EventsPopupAd": the board offer. It advertises one board of the schedule's offer list that the player
// does not own (name, description, a "people use it" line, the board's model) with a buy button: coins
// when the schedule asks for them, else the board's money product, directly or through the second
// confirmation. Each filled showing steps a cursor to the next unowned offer board, so that successive
// showings cycle through the offer; the cursor is saved in the profile, and the board screen marks and
// centres on the board the same cursor names. Main thread only.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vec3.h"
#include "meta/catalogue/Rovurirediz.h"
#include "ui/framework/UIScreen.h"

namespace ui {
class Label;
class Sprite;
class Widget;
}  // namespace ui
class UIModelStage;

class TGEventsPopupAd : public UIPopUpScreen {
    ENG_MESSAGES(TGEventsPopupAd, M("OnClickBuyButton", &TGEventsPopupAd::OnClickBuyButton),
                 M("activePurchase", &TGEventsPopupAd::activePurchase),
                 M("ClickClose", &TGEventsPopupAd::ClickClose))
  public:
    using BoardType = Rovurirediz::BoardType;
    static constexpr std::string_view NAME = "EventsPopupAd";
    static constexpr eng::Vec3 SPECIAL_POWER_BOARD_POSITION_OFFSET{-3, 5, 0};
    static constexpr eng::Vec3 SPECIAL_POWER_BOARD_ROTATION{17.5f, 124, -52.6f};
    static constexpr eng::Vec3 SPECIAL_POWER_BOARD_SCALE{8, 8, 8};
    static constexpr eng::Vec3 NEW_SPECIAL_POWER_BOARD_SCALE{7, 7, 7};

    // ---- shared state -----------------------------------------------------------------------------------
    static inline BoardType CurrentType = BoardType::normal;  // normal: not chosen yet
    static inline bool shouldCallShow = true;
    static inline bool fromSecondConfirm = false;
    static inline int uiAdHoverIndex = -1;
    static inline bool cursorLoaded = false;
    // Set by every set-up; the board screen reads and clears it.
    static inline bool hasChangedCurrentType = false;

    // The unowned offer boards, in the schedule's order.
    static std::vector<BoardType> Candidates();
    static BoardType mCurrentType();
    static void mCurrentType(BoardType b) { CurrentType = b; }
    static BoardType getFTHoverboard();
    static int GetUiAdHoverIndex(int num);
    static void ChangeNextBoard() { CurrentType = getFTHoverboard(); }
    // The board the board screen marks as the offer; normal when none is left.
    static std::optional<BoardType> GetBoardTypeShowInBoardScreen();
    // A board bought on the board screen after the confirmation sent the player there.
    static void BuyBoardSuccessInScreen();
    static bool HasUnLockAllAdBoards();
    static void ShowIfNeeded();
    // The cursor as the profile holds it (read once, when the popup or the board screen first asks).
    static void LoadCursor();
    static void SaveCursor();
    // The money product of a board: the prefix whose replace price matches; empty when none does.
    static std::string ProductOf(BoardType b);
    // A placement vector "x,y,z" of the settings; the default otherwise (a warning when three parts do
    // not all read as numbers).
    static eng::Vec3 VerifySettingOnline(std::string_view key, eng::Vec3 defaultVal);

    // ---- widgets ----------------------------------------------------------------------------------------
    eng::Node *oldPrefab = nullptr, *newPrefab = nullptr, *triangle = nullptr;
    ui::Label *mTitle = nullptr, *mType = nullptr, *mHoverboardName = nullptr, *mHoverboardTips = nullptr,
              *mButtonLabel = nullptr, *mPriceLabel = nullptr, *labelTitleLine3 = nullptr,
              *labelTriangle0 = nullptr, *labelTriangle1 = nullptr;
    ui::Widget *_topSplatSprite = nullptr, *mGoldIcon = nullptr, *container5Bg = nullptr;
    ui::Sprite *closeIcon = nullptr, *_newCloseButton = nullptr;
    ui::Label *_newNameTitle = nullptr, *_newDescLabel = nullptr, *_newNumberLabel = nullptr,
              *_newBuyLabel = nullptr, *_tipContent = nullptr;
    UIModelStage* modelStage = nullptr;

    void Init() override;
    // Something to offer: a board not yet owned, or the one the purchase confirmation comes back to.
    bool HasSomethingToShow() const override { return fromSecondConfirm || !Candidates().empty(); }
    void Show() override;
    void Hide() override;
    void OnClickBuyButton();
    void activePurchase();
    void ClickClose();
    void OnPurchaseSuccess(bool bTheme, int iTheme);
    void OnPurchaseFailure();
    BoardType GetRandomBoardType();
    const std::string& analyticsId() const { return boardId; }
    bool purchaseStarted() const { return purchaseStarted_; }
    eng::Node* boardModel() const { return _specialPowerBoard.get(); }

    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();
    static void ResetForTests();

  private:
    void SetOldPopup(const Rovurirediz::Board& b);
    void SetNewPopup(const Rovurirediz::Board& b);
    void AddSpecialPowerBoardEvent3dElements(ui::Widget* host, eng::Vec3 scale);
    eng::Routine DelayPositioning(eng::Ref<eng::Node> model, eng::Ref<ui::Widget> host, eng::Vec3 scale);
    // False when nothing began (no answer comes).
    bool BuyWithCoins();

    eng::Ref<eng::Node> _specialPowerBoard;
    std::string boardId;
    bool purchaseStarted_ = false;
};
