#pragma once
// The screen "HolidayMissionScreen", opened by the front screen's holiday button: the activity title
// and the countdown to its end, the exchange items held, a row of reward-step cells with the current
// goal in view, today's claim dots, today's mission rows (progress, go button, claim button, claimed
// mark) and the rule panel. A claim pays the mission's rewards at once and marks it claimed in the
// same write (the manager's ClaimMission), then slides the row away by one screen width. The step row
// scrolls when it has more cells than fit (five); the mission list scrolls, inside the notch's
// allowances on a notched screen.
//
// Ownership: the screen controller owns the screen's node; cells, rows and dots are clones of their
// templates in the layout, kept for later openings and hidden when not needed. Each row holds a
// pointer to its mission, set again on every Show (a day change rebuilds the missions). The screen
// listens to the manager's mission changes while it is active.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/core/Script.h"
#include "engine/math/Curve.h"
#include "ui/celebration/BaseMissionProgress.h"
#include "ui/framework/UIScreen.h"

namespace ui {
class Label;
class Meter;
class Scroller;
class Sprite;
class Table;
class Widget;
}  // namespace ui
namespace UI::Generic::Layout {
class HorizontalLayout;
}
namespace UI::Generic {
class TimerHelper;
}
class AGeneralItem;
class HolidayMission;
class HolidayMissionNetConfig;

// One reward slot: icon and amount.
class AwardItems : public eng::Script {
  public:
    ui::Sprite* spriteIcon = nullptr;
    ui::Label* labelNum = nullptr;
    int iconWidth = 28;
    void SetData(const AGeneralItem& item);
    void Show();
    void Hide();
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();
};

// One reward-step cell.
class HolidayMissionDay : public eng::Script {
    ENG_MESSAGES(HolidayMissionDay, M("GetAward", &HolidayMissionDay::GetAward))
  public:
    ui::Label* _labelItemNumCur = nullptr;
    ui::Label* _labelItemNumOther = nullptr;
    eng::Node* _objCur = nullptr;
    eng::Node* ObjOther = nullptr;
    ui::Sprite* _spriteAwardIcon = nullptr;
    ui::Label* _labelAwardNum = nullptr;
    ui::Sprite* _spriteHasGetAward = nullptr;
    // The step's first reward, owned by the activity's step list.
    AGeneralItem* item = nullptr;

    // Mask bit 2: the current goal; bit 4: granted.
    void SetData(int stateMask, const HolidayMissionNetConfig& step);
    void hide();
    void CloseLine();
    // Grants the cell's item with its tip; the panda character or board the player has already
    // becomes 10000 coins. The manager grants the steps as the exchange items reach them, so no control
    // of the cell is bound to this.
    void GetAward();
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();
};

// One mission row. Parts: 0 progress area (Ongoing, Complete), 1 no-go note (Ongoing, no target),
// 2 claim button (Complete), 3 claimed mark (Award), 4 go button (Ongoing with a target).
class HolidayMissionItem : public eng::Script {
    ENG_MESSAGES(HolidayMissionItem, M("GetAward", &HolidayMissionItem::GetAward),
                 M("GoToMissionScreen", &HolidayMissionItem::GoToMissionScreen))
  public:
    static constexpr int kClaimedHeight = 45;

    ui::Label* _labelDesc = nullptr;
    ui::Label* _labelProgress = nullptr;
    std::vector<eng::Node*> _objFunctions;
    std::vector<AwardItems*> _awardItems;
    ui::Meter* _sliderProgress = nullptr;
    ui::Widget* _widget = nullptr;
    ui::Sprite* _background = nullptr;
    // The row's touch area: as tall as the row was made, whatever its state.
    ui::Widget* _boxcoll = nullptr;
    eng::Node* moveOffset = nullptr;
    // The course of the slide after a claim, over the slide's time.
    eng::Curve _progressCellScaleEffect;
    int widghtHeight = 0;

    // The row's mission among today's, by id: a new day (or a reloaded table) rebuilds the missions
    // while the row stands, and the row then finds the new one of that id, or none.
    HolidayMission* mission() const;

    void awake() override;
    void onDisable() override;
    void SetData(HolidayMission& m);
    void UpdateUI();
    void hide();
    // The claim button: pays only a Complete mission, once.
    void GetAward();
    void GoToMissionScreen();
    int MissionState() const;
    // The touch area a guide points at: the claim button while the mission is complete, the no-go note
    // while it runs, the row itself once claimed (null for a part the layout lacks).
    eng::Node* TranGuide() const;
    // The row's height as UpdateUI left it (the list lays rows out by it).
    int Height() const;
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

    // Slides `object` to e x endX over `duration` seconds of real time, e following the row's curve;
    // then, with a callback, puts it back at zero and calls it.
    eng::Routine BounceObject(eng::Node* object, float endX, float duration, std::function<void()> callback);

  private:
    std::string missionId_;
};

// Today's claim dots: one per mission to claim, lit up to the claimed count, over a background bar
// that stretches by one dot distance per dot beyond the layout's own (its right end at its end).
class HolidayMissionSetProgress : public BaseMissionProgress {
  public:
    ui::Sprite* spriteBGLeft = nullptr;
    ui::Sprite* spriteBGRight = nullptr;

    void SetNum(int num) override;
    // Once: the bar's width and the distance between the layout's first two dots.
    void InitData() override;
    int shownDots() const { return effectiveNum; }
    float dotDistance() const { return lineW; }
    int startWidth() const { return bjWidth1; }
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

  private:
    bool measured_ = false;
    int bjWidth1 = 0;
    float lineW = 0;
};

class HolidayMissionsScreen : public UIScreen {
    ENG_MESSAGES(HolidayMissionsScreen, M("OnButtonBack", &HolidayMissionsScreen::OnButtonBack),
                 M("OnRule", &HolidayMissionsScreen::OnRule),
                 M("OnRuleClose", &HolidayMissionsScreen::OnRuleClose))
  public:
    static constexpr int showDayNum = 5;

    HolidayMissionSetProgress* _progress = nullptr;
    ui::Label* _labelTitle = nullptr;
    // The title area (the title over the countdown).
    ui::Table* _tableTitle = nullptr;
    // Counts down to the activity's end.
    UI::Generic::TimerHelper* _timeHelper = nullptr;
    std::vector<HolidayMissionDay*> _days;
    std::vector<HolidayMissionItem*> _missionitems;
    eng::Node* _dayMParnt = nullptr;
    eng::Node* _missionMParnt = nullptr;
    ui::Label* _labelExchangeItemNum = nullptr;
    ui::Label* _labelRule = nullptr;
    eng::Node* _objRule = nullptr;
    ui::Scroller* scrollViewMission = nullptr;
    ui::Scroller* scrollViewDay = nullptr;
    // Lines the step cells up left to right; without it they stand dayCellWidth apart.
    UI::Generic::Layout::HorizontalLayout* dayLayout = nullptr;
    float dayCellWidth = 150.0f;
    bool _hasSetiPhoneXOffsetsIfNecessary = false;

    void Init() override;
    void Show() override;
    void Hide() override;
    void OnButtonBack();
    void OnRule();
    void OnRuleClose();
    void MissionComplete(HolidayMission& m);
    // Lays the rows out top to bottom by their heights (claimed rows are short).
    void LayoutRows();
    // After waitTime seconds: the guide of the first row, for the steps not shown yet (the manager
    // counts every step as shown, so none runs): a claim waiting starts GuideEnd, a mission running
    // records its step.
    eng::Routine CheckGuide(float waitTime);
    // After a second: the help overlay over the screen with the guide's tip; a tap records the step.
    eng::Routine GuideEnd();
    static void registerType();

  private:
    // Fills everything from the manager (every Show, and once more when the first reply arrives).
    void Refresh();
    void InitDay();
    // The width a step cell takes in the row.
    float CellWidth(const HolidayMissionDay& cell) const;
    void InitMission();
    eng::Routine _DelayResetPosition();
    void StartCountdown();
    eng::ScopedConnection completeConnection_;
    eng::ScopedConnection loadedConnection_;
};

namespace holidayscreens {
void registerTypes();
}
