#pragma once
// The lucky-holiday screens: the page "LuckyHolidayPage" of the activity screen and the older popup
// "LuckyHolidayPopup". Both show the activity's title and dates, the items the server holds as three
// digits, the nine award cells with a check on those won, the next draw's price and the draw button. The
// page adds the roll (a highlight running round the remaining cells that stops on the award won) and the
// share and video bonuses, two items each: the share's once per server day, the video's for every video
// the ad layer plays.
#include <array>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/math/Vec3.h"
#include "events/activities/CollectRankingScreens.h"
#include "events/festival/LuckyHolidayManager.h"
#include "framework/text/DateTime.h"
#include "ui/framework/UIScreen.h"

namespace eng {
class Node;
}  // namespace eng
namespace ui {
class Label;
class Picture;
class Widget;
}  // namespace ui

// One award cell (a node with the icons "types/…", "NumLabel" and "CheckObj").
class LuckyHolidayItem {
  public:
    void Bind(eng::Node* cell);
    void SetAllNotActive();
    // Shows the award's icon and "x" amount, and the check when it was won.
    void Show(const ScoreChallangeAWard& award, bool won);
    void Roll();
    void ResetRoll();
    eng::Node* node() const { return cell_; }
    bool IconShown(const char* name) const;

  private:
    eng::Node* cell_ = nullptr;
    eng::Node* m_awardObj = nullptr;
    eng::Vec3 m_origialAwardScale = eng::Vec3::one();
};

// What the page and the popup share: the labels, the digits, the cells and the button's look.
struct LuckyHolidayView {
    ui::Label* TitleLabel = nullptr;
    ui::Label* SubTitleLabel = nullptr;
    ui::Label* NumLabel[3] = {nullptr, nullptr, nullptr};
    ui::Label* CostLabel = nullptr;
    eng::Node* BtnFill_Normal = nullptr;
    eng::Node* BtnFill_Gray = nullptr;
    eng::Node* BtnOverLay = nullptr;
    std::vector<LuckyHolidayItem> LuckyItemList;
    void Bind(eng::Node& root);
    // Cost shown, whether a draw is possible.
    void Refresh(int cost, bool canDraw);
};

class LuckyHolidayPopup : public UIPopUpScreen {
    ENG_MESSAGES(LuckyHolidayPopup, M("OnDrawClick", &LuckyHolidayPopup::OnDrawClick),
                 M("ClickClose", &LuckyHolidayPopup::ClickClose))
  public:
    static constexpr const char* NAME = "LuckyHolidayPopup";
    // Year "." two-digit month "." two-digit day.
    static std::string TimeToToString(const Tovrik::DateTime& t);
    // The three digits shown for an item count: ones, tens, the rest.
    static std::array<std::string, 3> Digits(int n);

    void Init() override;
    void Show() override;
    void OnDrawClick();
    void ClickClose();
    void Refresh();
    LuckyHolidayView& view() { return view_; }
    static LuckyHolidayManager::DrawState& drawState();
    static void registerType();
    void onDestroy() override;

  private:
    LuckyHolidayView view_;
};

class LuckyHolidayPage : public ActivityPage {
    ENG_MESSAGES(LuckyHolidayPage, M("OnDrawClick", &LuckyHolidayPage::OnDrawClick),
                 M("QQShare", &LuckyHolidayPage::QQShare), M("OnClickVideo", &LuckyHolidayPage::OnClickVideo))
  public:
    static constexpr int ROLL_COUNT[9] = {6, 6, 4, 4, 3, 3, 2, 2, 2};
    void Init(ui::Widget* pageGuideWidget) override;
    void Show() override;
    void Hide() override;
    void OnDrawClick();
    void QQShare();
    void OnClickVideo();
    void Refresh();
    bool Rolling() const { return m_rollingFlag; }
    LuckyHolidayView& view() { return view_; }
    // The picture a share sends: the PNG of `m_shareIcon`'s texture, made on first use (empty when the
    // page holds no such texture).
    const std::string& SharePicture();
    // The roll's length: position p (1-based) of the award among n cells.
    static int RollSteps(int p, int n) { return p + n * ROLL_COUNT[n - 1]; }
    static LuckyHolidayManager::DrawState& drawState();
    // A random number in [0, 1] for the draw; tests seed it.
    static inline std::function<double()> random;
    static void registerType();
    void onDestroy() override;

  private:
    void Bind();
    void DrawAnswered(bool ok, int index, const std::set<int>& before);
    void RollEnd();
    eng::Routine RollCR(int awardIndex);
    eng::Routine GridFit();
    void QQShareSucceed();
    void VideoAwardSucceed();

    bool bound_ = false;
    LuckyHolidayView view_;
    ui::Widget* m_awardBg = nullptr;
    eng::Node* m_awardGrid = nullptr;
    eng::Node* m_qqShareBtn = nullptr;
    eng::Node* m_qqShareAward = nullptr;
    eng::Node* m_videoButton = nullptr;
    ui::Picture* m_shareIcon = nullptr;
    std::string m_iconBuffer;
    eng::Node* m_rollMask = nullptr;
    std::vector<eng::Node*> m_itemRollSprites;
    std::vector<int> m_curRollList;
    bool m_rollingFlag = false;
    bool sharePending_ = false;
    eng::ScopedConnection shareWait_, videoWait_, videoFinish_;
};
