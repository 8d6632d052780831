#pragma once
// The fragment collection's popups: "CollectActivityPopup" (ranking rows, own row, the four-piece
// picture, rules, prize buttons, the not-enough panel and the offline panel with its try-again), and
// the prize claim's two phone popups, "CollectActivityPutPhoneNumPopup" (entry, checked as eleven
// digits) and "CollectActivityCheckPhoneNumPopup" (confirmation, the carrier check for prize type "1"),
// which the debris exchange shares. Each popup keeps its close handler in its back-key slot of the
// manager while open. Main thread only.
#include <array>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "events/collection/CollectActivityManager.h"
#include "ui/framework/UIScreen.h"

namespace eng {
class Node;
}
namespace ui {
class Label;
class Sprite;
class Grid;
class TextField;
}  // namespace ui

// One ranking row.
class CollectActivityHelper {
  public:
    static constexpr eng::Color localPlayerColor{1, 1, 1, 0};
    static constexpr eng::Color meColor{1, 1, 1, 1};
    static constexpr float kHomeX = 119, kHomeCardX = 101;
    // Fills the row's labels from the record; the odd rows lose their background, the own row gets
    // the own colours.
    static void InitFriend(eng::Node& row, const ActivityAll::Internal::CollectActivityPlayer& player,
                           int index);
    // The age of a record's last gain: days, else hours, else minutes (at least 1) and their text.
    static std::string FriendsWhenGetPrize(int time);
    static std::string FriendsWhenGetPrize(int time, int now, int than);
    // The times sign and the card move left by 12 for every digit of the count after the first.
    static float CountShift(std::string_view countText);
    // The card of a row wears the activity's popup icon once the bundle brought it (its "Icon"
    // picture over the default card); before, the default card shows.
    static void ShowPopupIcon(eng::Node* card);
};

// The picture's depth from the screen's width-to-height ratio.
float CollectModelDistance(float ratio);

class CollectActivityOfflineStateHelper {
  public:
    enum class OfflineState : int { TryAgain = 0, Loading = 1 };
    enum class FormWhichActivity : int {
        fromCollectActivity = 0,
        fromGreatWall = 1,
        fromTopRun = 2,
        fromOther = 3
    };
    static constexpr float loadingTime = 5.0f;
};

class CollectActivityPopup : public UIPopUpScreen {
    ENG_MESSAGES(CollectActivityPopup, M("OnClickRuleButton", &CollectActivityPopup::OnClickRuleButton),
                 M("OnClickCloseRulePlane", &CollectActivityPopup::OnClickCloseRulePlane),
                 M("OnClickGetPrizeButton", &CollectActivityPopup::OnClickGetPrizeButton),
                 M("OnClickCloseNotEnoughFragmentsTipPanel",
                   &CollectActivityPopup::OnClickCloseNotEnoughFragmentsTipPanel),
                 M("OnClickOffline", &CollectActivityPopup::OnClickOffline),
                 M("OnClickClose", &CollectActivityPopup::OnClickClose))
  public:
    static constexpr const char* kScreenName = "CollectActivityPopup";

    void Init() override;
    void Show() override;
    void Hide() override;
    // Shown again once the ranking arrives; subscribed at most once while offline.
    void DoShow();
    void OnClickRuleButton();
    void OnClickCloseRulePlane();
    void OnClickGetPrizeButton();
    void OnClickCloseNotEnoughFragmentsTipPanel();
    void OnClickOffline();
    void OnClickClose();
    void SetOfflineState(CollectActivityOfflineStateHelper::OfflineState state);
    bool WaitsForRanking() const { return waiting_; }
    int RowCount() const;
    static void registerTypes();
    // Once the bundle brought the activity's full picture, each piece shows its quarter of it, lit
    // when the kind is held on the server and dark when it is missing; the rules show the whole.
    static constexpr eng::Color kPieceLight{1, 1, 1, 1};
    static constexpr eng::Color kPieceDark{0.35f, 0.35f, 0.4f, 1};

  private:
    void FillGrid();
    void ClearGrid();
    void ShowModelPieces();
    void ShowModelWhole();
    // The picture at the path below host wears that part of the full picture; false while there is none.
    static bool WearFullPicture(eng::Node& host, const char* path, eng::Rect uv, eng::Color color);

    ui::Label *mainTitle = nullptr, *collectTimeTile = nullptr, *ruleButtonText = nullptr,
              *prizeButtonText = nullptr, *prizeButtonNoPrizeText = nullptr, *_ruleTitle = nullptr,
              *_ruleText = nullptr, *meName = nullptr, *meGot = nullptr, *meCount = nullptr,
              *notEnoughPanelTitle = nullptr, *notEnoughPanelTips = nullptr, *offlineText = nullptr,
              *tryAgainText = nullptr, *connectionLabel = nullptr;
    eng::Node *_rulePanel = nullptr, *_offlineState = nullptr, *collectActivityRankMe = nullptr,
              *meX = nullptr, *meCard = nullptr, *notEnoughFragmentsTipPanel = nullptr,
              *getPrizeButton = nullptr, *getPrizeButtonNoPrize = nullptr, *modelIcon = nullptr,
              *_collectActivityRank = nullptr, *spinner = nullptr, *overlay = nullptr;
    ui::Grid* _grid = nullptr;
    std::array<eng::Node*, 4> pieces{};
    eng::Node* whole = nullptr;
    eng::Node* modelBackground = nullptr;
    eng::ScopedConnection doShow_;
    bool waiting_ = false;
    CollectActivityOfflineStateHelper::FormWhichActivity formWhichActivity =
        CollectActivityOfflineStateHelper::FormWhichActivity::fromCollectActivity;
};

class CollectActivityPutPhoneNumPopup : public UIPopUpScreen {
    ENG_MESSAGES(CollectActivityPutPhoneNumPopup, M("OnSureBtn", &CollectActivityPutPhoneNumPopup::OnSureBtn),
                 M("OnCloseBtn", &CollectActivityPutPhoneNumPopup::OnCloseBtn),
                 M("OnErrorTipsSureBtn", &CollectActivityPutPhoneNumPopup::OnErrorTipsSureBtn))
  public:
    static constexpr const char* kScreenName = "CollectActivityPutPhoneNumPopup";
    void Init() override;
    void Show() override;
    void OnSureBtn();
    void OnCloseBtn();
    void OnInputSubmit(const std::string& text);
    void OnErrorTipsSureBtn();
    // Eleven digits once trimmed.
    static bool CheckPhoneNum(std::string_view phoneNum);
    static std::string Trimmed(std::string_view phoneNum);
    bool ErrorShown() const;
    ui::TextField* Input() const { return inputSaved; }
    static void registerTypes();

  private:
    void ShowHint();
    ui::Label *_title = nullptr, *_desc = nullptr, *_tips = nullptr, *_phoneNumText = nullptr,
              *inputTips = nullptr, *errorText = nullptr;
    ui::TextField* inputSaved = nullptr;
    eng::Node* _errorTips = nullptr;
    eng::ScopedConnection changed_;
};

class CollectActivityCheckPhoneNumPopup : public UIPopUpScreen {
    ENG_MESSAGES(CollectActivityCheckPhoneNumPopup,
                 M("OnSureBtn", &CollectActivityCheckPhoneNumPopup::OnSureBtn),
                 M("OnCloseBtn", &CollectActivityCheckPhoneNumPopup::OnCloseBtn))
  public:
    static constexpr const char* kScreenName = "CollectActivityCheckPhoneNumPopup";
    // The debris card chosen by its row (1-based).
    static inline int indexRoriz = 0;
    void Init() override;
    void Show() override;
    void OnSureBtn();
    void OnCloseBtn();
    // The carrier table: the first three digits (170 with a fifth character "0" or "5").
    static bool CheckChinaMobileOrChinaTelecom(std::string_view phoneNum);
    bool chickCtrl = true;
    static void registerTypes();

  private:
    ui::Label *title = nullptr, *phoneNum = nullptr;
};
