/*
 * Declares a cell script and the popup that owns a row of such cells. A layout fills in the public
 * pointers, colours and template path, and the screen hands each cell its index at Init and asks
 * it to repaint on each refresh. The expected order is Init, then ScreenData if there is something
 * to request, then Show. Pointers start as null and stay null when the layout has no such part, so
 * new code has to check them before use.
 */
#pragma once
// The stand-alone daily challenge screen with two tabs: the daily word challenge (five day cells, the
// reward of the next completion, a countdown) and the daily tasks. Its day cells carry their own colours.
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "ui/framework/UIScreen.h"

namespace ui {
// Pointer members need no more than a declaration; the .cpp includes the full headers.
class Button;
class Label;
class Sprite;
class Widget;
}  // namespace ui
namespace UI::Generic {
class TimerHelper;
}  // namespace UI::Generic

// One day of the row. It holds the parts and colours of both the regular and the final look, and
// dayType decides which of them RefreshDay uses.
class DayHelper : public eng::Script {
  public:
    // _notset is the default and paints nothing: RefreshDay just logs an error for it.
    enum class DayType { _notset = 0, regular = 1, lastDay = 2 };
    DayType dayType = DayType::_notset;
    eng::Color InactiveDayColor{eng::Color32{9, 42, 83, 255}};
    eng::Color ActiveDayColor{eng::Color32{255, 255, 255, 255}};
    // The shadow colours go to a label's effectColor. An alpha of 0, as here, leaves the inactive
    // day text without a visible shadow.
    eng::Color InactiveDayShadowColor{eng::Color32{0, 0, 0, 0}};
    eng::Color ActiveDayShadowColor{eng::Color32{26, 116, 30, 255}};
    eng::Color InactiveRewardColor{eng::Color32{255, 255, 255, 255}};
    eng::Color ActiveRewardColor{eng::Color32{255, 255, 255, 255}};
    eng::Color InactiveRewardShadowColor{eng::Color32{0, 36, 80, 255}};
    eng::Color ActiveRewardShadowColor{eng::Color32{26, 116, 30, 255}};
    eng::Color InactiveLastDayDayColor{eng::Color32{125, 27, 5, 255}};
    eng::Color ActiveLastDayDayColor{eng::Color32{255, 255, 255, 255}};
    eng::Color InactiveLastDayDayShadowColor{eng::Color32{0, 0, 0, 0}};
    eng::Color ActiveLastDayDayShadowColor{eng::Color32{26, 116, 30, 255}};
    eng::Color InactiveLastDayRewardShadowColor{eng::Color32{252, 233, 171, 255}};
    eng::Color ActiveLastDayRewardShadowColor{eng::Color32{26, 116, 30, 255}};
    eng::Color ActiveLastDayBackgroundColor{eng::Color32{157, 234, 5, 255}};
    eng::Color InactiveLastDayBackgroundColor{eng::Color32{248, 225, 62, 255}};
    eng::Color ActiveLastDayGradientColor{eng::Color32{102, 178, 0, 255}};
    eng::Color InactiveLastDayGradientColor{eng::Color32{245, 169, 40, 255}};
    // The glow is somewhat fainter on the active cell: alpha 180 of 255, about 0.71, against full
    // alpha when inactive.
    eng::Color ActiveLastDayGlow{eng::Color32{255, 255, 255, 180}};
    eng::Color InactiveLastDayGlow{eng::Color32{255, 255, 255, 255}};
    ui::Label* dayLabel = nullptr;
    ui::Label* rewardLabel = nullptr;
    ui::Label* checkBackLabel = nullptr;
    ui::Sprite* checkMark = nullptr;
    ui::Sprite* divider = nullptr;
    ui::Sprite* backgroundInactive = nullptr;
    ui::Sprite* backgroundActive = nullptr;
    ui::Sprite* checkbackBackground = nullptr;
    std::vector<ui::Sprite*> gradientEffectSprites;
    ui::Sprite* glowEffect = nullptr;
    // Gives the final cell its active look at any streak; regular cells ignore it.
    bool ForceActive = false;
    // While true, RefreshDay returns at once, so a look set from outside stays.
    bool UnlockColors = false;
    // Counts from zero; -1 until Init or a layout sets it.
    int _dayIndex = -1;

    void Init(int dayIndex);
    void RefreshDay();
    void remapReferences(const eng::CloneMap& map) override;
};

using UI::Generic::TimerHelper;

// The popup itself. It keeps no copy of the streak and reads it anew on each refresh.
class DailyChallengeScreen : public UIPopUpScreen {
    // The names by which messages reach the two tab handlers; whatever sends them has to use the
    // same text.
    ENG_MESSAGES(DailyChallengeScreen, M("OnChallengeTab", &DailyChallengeScreen::OnChallengeTab),
                 M("OnTaskTab", &DailyChallengeScreen::OnTaskTab))
  public:
    // In day order, since the position becomes the cell's index.
    std::vector<DayHelper*> dayHelpers;
    // Indexed by reward day, 0 to 4; a refresh leaves at most one of them on.
    std::vector<eng::Node*> rewardIcons;
    ui::Label* coinRewardLabel = nullptr;
    ui::Label* topTitleLabel = nullptr;
    ui::Label* collectLettersLabel = nullptr;
    ui::Label* nextChallengeLabel = nullptr;
    ui::Label* comeBackLabel = nullptr;
    ui::Label* mysteryBoxRewardLabel = nullptr;
    ui::Label* comeBackForMoreLabel = nullptr;
    ui::Label* NetError = nullptr;
    ui::Label* ChallengeButtonText = nullptr;
    ui::Label* DailyTaskButtonText = nullptr;
    ui::Sprite* coinRewardSprite = nullptr;
    ui::Button* ChallengeButton = nullptr;
    ui::Button* DailyTaskButton = nullptr;
    eng::Node* DailyChallenge = nullptr;
    eng::Node* DailyTask = nullptr;
    eng::Node* Tabs = nullptr;
    std::vector<eng::Node*> challengeActiveWidgets;
    std::vector<eng::Node*> challengeCompletedWidgets;
    eng::Color TabTextActiveColor{eng::Color32{28, 103, 157, 255}};
    eng::Color TabTextInActiveColor = eng::Color::white();
    // The two countdowns to the end of today's word (one while it is open, one once complete), made at
    // Init from the template, under their authors.
    eng::Node* m_activeTimerAuthor = nullptr;
    eng::Node* m_completedTimerAuthor = nullptr;
    std::string m_timerPrefab;
    // Null when its author, the template or the template's TimerHelper is missing.
    TimerHelper* m_activeTimer = nullptr;
    TimerHelper* m_completedTimer = nullptr;

    // Writes the captions (each only when the layout has its label).
    void awake() override;
    void Init() override;
    // The argument "tasks" opens the popup on its daily tasks' tab.
    void ScreenData(const std::vector<std::any>& args) override;
    void Show() override;
    void RefreshDailyChallengeScreen();
    void OnTabClick(const eng::Node* go);
    void OnChallengeTab();
    void OnTaskTab() { OnTabClick(nullptr); }
    bool hasInited() const { return _hasInited; }

    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

  private:
    // Used by Init for both countdowns; the result may be null.
    TimerHelper* MakeTimer(eng::Node* author);
    bool _hasInited = false;
    // Set by ScreenData and cleared by Show, so a request counts for one showing.
    bool openTasks_ = false;
};
