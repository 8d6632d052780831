/*
 * Drives a popup that shows a five-step daily streak next to a task panel, with one of the two
 * panels visible once a tab is chosen. Init gives the day cells their positions, decides whether
 * the tabs exist and clones the countdowns. ScreenData may leave a request, and Show then repaints
 * from the player's mission record, applies the request and settles the notice text. The cells and
 * the screen read the same streak separately: the cells turn it into the active day, the screen
 * into the next reward. Widgets come from a layout and may be absent, hence the null checks
 * throughout.
 */
#include "ui/celebration/DailyChallengeScreen.h"

#include <algorithm>

#include "data/settings/OnlineSettings.h"
#include "data/store/Globals.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Widget.h"
#include "events/holiday/DailyTaskLogic.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoMissions.h"
#include "meta/progression/DailyWord.h"
#include "ui/framework/Strings.h"
#include "ui/framework/widgets/TimerHelper.h"

namespace {

// A null widget is simply passed over, so a cell can call this for parts its layout leaves out.
void Show(ui::Widget* w, bool on) {
    if (w) w->node().activate(on);
}

// The active day: the streak clamped to 0..5, one less once today's word is complete.
int ActiveDay(bool& todayDone) {
    // The call also fills todayDone, so it has to run before the return line reads the flag. A
    // streak of 3 with today's word done gives 2, and with the word still open gives 3; either way
    // the result is the zero-based cell of today.
    const int streak = std::clamp(PlayerInfo::Instance().Missions().GetDailyWordDaysInARow(todayDone), 0, 5);
    return todayDone ? streak - 1 : streak;
}

}  // namespace

// Sets the cell's position and reward and leaves the painting to RefreshDay. Both flags go back to
// false here, so a ForceActive or UnlockColors value set earlier, in a layout for instance, does
// not outlast this call.
void DayHelper::Init(int dayIndex) {
    _dayIndex = dayIndex;
    const auto reward = DailyWord::GetRewardForDay(dayIndex);
    // A reward other than coins has no amount to print, so the label then keeps the text it had.
    if (reward.type == DailyWord::DailyWordRewardType::Coins && rewardLabel)
        rewardLabel->text = std::to_string(reward.coins);
    ForceActive = false;
    UnlockColors = false;
}

// Rebuilds the cell's look from the current streak, in one of two branches chosen by dayType. With
// UnlockColors set nothing is touched, the texts and check marks included.
void DayHelper::RefreshDay() {
    if (UnlockColors) return;
    bool done = false;
    const int a = ActiveDay(done), d = _dayIndex;
    // The text colour and its effect colour are set together, so that a label does not keep the
    // shadow of its other state.
    auto paint = [](ui::Label* l, eng::Color c, eng::Color effect) {
        if (!l) return;
        l->color = c;
        l->effectColor = effect;
    };
    // A regular cell compares its index with the active day: with a at 2, cells 0 and 1 are past,
    // cell 2 is today and cell 3 is still to come.
    if (dayType == DayType::regular) {
        const bool today = a == d;
        Show(divider, today);
        Show(backgroundActive, today);
        Show(backgroundInactive, !today);
        // d counts from zero, so cell 1 reads as 2 followed by the word for day.
        if (dayLabel)
            dayLabel->text = today ? Strings::Get("DAILY_CHALLENGE_TODAY_2")
                                   : std::to_string(d + 1) + " " + Strings::Get("DAILY_CHALLENGE_DAY");
        paint(dayLabel, today ? ActiveDayColor : InactiveDayColor,
              today ? ActiveDayShadowColor : InactiveDayShadowColor);
        paint(rewardLabel, today ? ActiveRewardColor : InactiveRewardColor,
              today ? ActiveRewardShadowColor : InactiveRewardShadowColor);
        // A day before the active one counts as completed, while today's check waits for the word
        // itself. With a at 2 and the word open, cells 0 and 1 are checked and cell 2 is not.
        Show(checkMark, today ? done : a > d);
        return;
    }
    if (dayType == DayType::lastDay) {
        // The final cell does not look at its own index. It lights up at active day 4, the fifth
        // day, and also at 5, which a full streak gives while today's word is open. ForceActive
        // lights it at any streak.
        const bool active = a > 3 || ForceActive;
        if (backgroundInactive)
            backgroundInactive->color =
                active ? ActiveLastDayBackgroundColor : InactiveLastDayBackgroundColor;
        if (dayLabel)
            dayLabel->text = Strings::Get(active ? "DAILY_CHALLENGE_TODAY_1" : "DAILY_CHALLENGE_DAY_5");
        paint(dayLabel, active ? ActiveLastDayDayColor : InactiveLastDayDayColor,
              active ? ActiveLastDayDayShadowColor : InactiveLastDayDayShadowColor);
        if (rewardLabel) {
            if (active) rewardLabel->color = ActiveLastDayDayColor;
            rewardLabel->effectColor =
                active ? ActiveLastDayRewardShadowColor : InactiveLastDayRewardShadowColor;
        }
        // The check mark with its background and label takes the place of the reward label, so the
        // reward is hidden exactly when the check is shown.
        const bool check = active && done;
        Show(checkMark, check);
        Show(checkbackBackground, check);
        Show(checkBackLabel, check);
        Show(rewardLabel, !check);
        for (ui::Sprite* g : gradientEffectSprites)
            if (g) g->color = active ? ActiveLastDayGradientColor : InactiveLastDayGradientColor;
        if (glowEffect) glowEffect->color = active ? ActiveLastDayGlow : InactiveLastDayGlow;
        return;
    }
    // Reached while dayType is still _notset: the cell keeps whatever look it had, and the error
    // is logged with its node.
    Strings::LogError("Day was not set properly.", &node());
}

// Passes each part pointer through the clone map, so that a copied cell works on its own parts and
// not on those of its template. A new pointer field has to be added here as well as in
// registerType.
void DayHelper::remapReferences(const eng::CloneMap& map) {
    for (ui::Label** l : {&dayLabel, &rewardLabel, &checkBackLabel}) *l = map.map(*l);
    for (ui::Sprite** s :
         {&checkMark, &divider, &backgroundInactive, &backgroundActive, &checkbackBackground, &glowEffect})
        *s = map.map(*s);
    for (auto*& g : gradientEffectSprites) g = map.map(g);
}

// These captions do not depend on the streak, so no later refresh writes them again.
void DailyChallengeScreen::awake() {
    UIPopUpScreen::awake();
    if (topTitleLabel) topTitleLabel->text = Strings::Get("DAILY_CHALLENGE_TOP_TITLE");
    if (collectLettersLabel) collectLettersLabel->text = Strings::Get("DAILY_CHALLENGE_COLLECT");
    if (nextChallengeLabel) nextChallengeLabel->text = Strings::Get("DAILY_CHALLENGE_NEXT_CHALLENGE");
    if (comeBackLabel) comeBackLabel->text = Strings::Get("DAILY_CHALLENGE_COME_BACK");
    if (mysteryBoxRewardLabel)
        mysteryBoxRewardLabel->text = Strings::Get("DAILY_CHALLENGE_SUPER_MYSTERY_BOX");
    if (comeBackForMoreLabel) comeBackForMoreLabel->text = Strings::Get("DAILY_CHALLENGE_COME_BACK_FOR_MORE");
}

// Has to run before the first refresh: until then the cells have no index from the screen and
// there is no countdown to start.
void DailyChallengeScreen::Init() {
    UIPopUpScreen::Init();
    _hasInited = true;
    // A cell's place in the list is its day, so the order in the layout matters, and an empty slot
    // still uses up a number.
    for (std::size_t i = 0; i < dayHelpers.size(); ++i)
        if (dayHelpers[i]) dayHelpers[i]->Init(static_cast<int>(i));
    // The tabs need both the SIM flag and the daily mission setting. Without them the tab strip is
    // hidden, the title's y is 175 in place of 185, and the challenge panel's y is 18 in place of
    // 0.
    const bool tabs = Globals::hasSIM && OnlineSettings::instance().IsDailyMissionOn();
    if (Tabs) Tabs->activate(tabs);
    if (tabs && DailyTask) DailyTask->activate(true);
    if (topTitleLabel) topTitleLabel->node().xform().setLocalPosition({0.5f, tabs ? 185.0f : 175.0f, -1});
    if (DailyChallenge) DailyChallenge->xform().setLocalPosition({0, tabs ? 0.0f : 18.0f, 0});
    // With a ChallengeButton in the layout, this also puts away the tasks panel that was switched
    // on above.
    if (tabs) OnChallengeTab();
    m_activeTimer = MakeTimer(m_activeTimerAuthor);
    m_completedTimer = MakeTimer(m_completedTimerAuthor);
}

// Clones the countdown template under the given node and returns its TimerHelper, or null when the
// author, the path, the template or the component is missing. Init stores the null as it is, and
// RefreshDailyChallengeScreen checks for it. A template that fails to load is the one case that is
// logged.
TimerHelper* DailyChallengeScreen::MakeTimer(eng::Node* author) {
    if (!author || m_timerPrefab.empty()) return nullptr;
    const auto tpl = eng::Resources::loadTemplate(m_timerPrefab);
    if (!tpl) {
        eng::Log::warning("DailyChallengeScreen: no countdown template " + m_timerPrefab);
        return nullptr;
    }
    eng::Node& made = world().clone(*tpl, author);
    made.xform().setLocalPosition({0, 0, 0});
    auto* timer = made.get<TimerHelper>();
    if (!timer) return nullptr;
    timer->SetTimerColors(eng::Color::white(), eng::Color(eng::Color32{133, 201, 0, 255}));
    timer->SetAlignment(TimerHelper::HorizontalAlignment::Center);
    return timer;
}

// Passes the button's own node because OnTabClick recognises the challenge tab by it, where
// OnTaskTab passes null.
void DailyChallengeScreen::OnChallengeTab() {
    OnTabClick(ChallengeButton ? &ChallengeButton->node() : nullptr);
}

// Has to run before Show, which uses up the flag. The flag starts at false on each call, so
// arguments without the text clear an earlier request.
void DailyChallengeScreen::ScreenData(const std::vector<std::any>& args) {
    openTasks_ = false;
    // The pointer form of any_cast gives null for another type and does not throw. The match needs
    // a std::string; a plain character pointer stored in the any would be passed over.
    for (const std::any& a : args)
        if (const auto* text = std::any_cast<std::string>(&a); text && *text == "tasks") openTasks_ = true;
}

// Without a request for the tasks, the tab stays as it was last left.
void DailyChallengeScreen::Show() {
    UIPopUpScreen::Show();
    RefreshDailyChallengeScreen();
    if (openTasks_) OnTaskTab();
    // Used up here, so the next show does not open the tasks again unless ScreenData asks for it.
    openTasks_ = false;
    // The day check runs on every show, the switch on or off; the notice stays unless today's tasks
    // are known.
    const bool ready = DailyTaskLogic::GetInstance().Init();
    const bool on = OnlineSettings::instance().IsDailyMissionOn();
    if (NetError) {
        if (!on) NetError->text = Strings::Get(std::string_view("DAILY_CHALLENGE_NOT_OPEN"));
        // The notice goes away when the setting is on and the tasks are ready. With the setting on
        // but the tasks not ready, it appears with the text it already has.
        NetError->node().activate(!(on && ready));
    }
}

// Any node other than the challenge button's, null included, selects the tasks. The button of the
// selected tab is disabled, which leaves just the other one to press.
void DailyChallengeScreen::OnTabClick(const eng::Node* go) {
    const bool challenge = ChallengeButton && go == &ChallengeButton->node();
    if (DailyChallenge) DailyChallenge->activate(challenge);
    if (DailyTask) DailyTask->activate(!challenge);
    if (ChallengeButtonText)
        ChallengeButtonText->color = challenge ? TabTextActiveColor : TabTextInActiveColor;
    if (DailyTaskButtonText)
        DailyTaskButtonText->color = challenge ? TabTextInActiveColor : TabTextActiveColor;
    if (ChallengeButton) ChallengeButton->setIsEnabled(!challenge);
    if (DailyTaskButton) DailyTaskButton->setIsEnabled(challenge);
}

// Can run again at any time: each switchable widget gets an explicit on or off, so nothing is left
// over from the state before.
void DailyChallengeScreen::RefreshDailyChallengeScreen() {
    for (DayHelper* d : dayHelpers)
        if (d) d->RefreshDay();
    bool done = false;
    const int streak = std::clamp(PlayerInfo::Instance().Missions().GetDailyWordDaysInARow(done), 0, 5);
    // Index of the reward for the next completion, capped at the fifth. An open word on a streak
    // of 2 gives 2; a finished word on a streak of 3 gives 3, the following day's reward. Streaks
    // of 4 and 5 both give 4.
    const int n = std::min(streak, 4);
    for (std::size_t i = 0; i < rewardIcons.size(); ++i)
        if (rewardIcons[i]) rewardIcons[i]->activate(static_cast<int>(i) == n);
    const auto reward = DailyWord::GetRewardForDay(n);
    const bool coins = reward.type == DailyWord::DailyWordRewardType::Coins;
    // An unsupported type is logged and then handled as one without coins, so the coin label and
    // sprite are hidden.
    if (!coins && reward.type != DailyWord::DailyWordRewardType::MysteryBox)
        eng::Log::warning("DailyChallengeScreen - Unsupported DailyWordRewardType!");
    if (coinRewardLabel) {
        coinRewardLabel->node().activate(coins);
        if (coins) coinRewardLabel->text = std::to_string(reward.coins);
    }
    if (coinRewardSprite) coinRewardSprite->node().activate(coins);
    for (eng::Node* w : challengeActiveWidgets)
        if (w) w->activate(!done);
    for (eng::Node* w : challengeCompletedWidgets)
        if (w) w->activate(done);
    // The open word's countdown runs until it is complete, then the other one counts to the next word.
    const auto left = PlayerInfo::Instance().Missions().dailyWordTimeLeft();
    // The countdown not in use is stopped as well as hidden, because a later refresh may find the
    // word completed and has to swap the two.
    if (!done) {
        if (m_activeTimer) {
            m_activeTimer->node().activate(true);
            m_activeTimer->StartTimer(left);
        }
        if (m_completedTimer) {
            m_completedTimer->StopTimer();
            m_completedTimer->node().activate(false);
        }
    } else {
        if (m_activeTimer) {
            m_activeTimer->node().activate(false);
            m_activeTimer->StopTimer();
        }
        if (m_completedTimer) {
            m_completedTimer->node().activate(true);
            m_completedTimer->StartTimer(left);
        }
    }
}

// The two timers are not remapped here, since Init makes them on the screen itself.
void DailyChallengeScreen::remapReferences(const eng::CloneMap& map) {
    for (auto*& d : dayHelpers) d = map.map(d);
    for (auto*& n : rewardIcons) n = map.map(n);
    for (auto*& n : challengeActiveWidgets) n = map.map(n);
    for (auto*& n : challengeCompletedWidgets) n = map.map(n);
    for (ui::Label** l : {&coinRewardLabel, &topTitleLabel, &collectLettersLabel, &nextChallengeLabel,
                          &comeBackLabel, &mysteryBoxRewardLabel, &comeBackForMoreLabel, &NetError,
                          &ChallengeButtonText, &DailyTaskButtonText})
        *l = map.map(*l);
    coinRewardSprite = map.map(coinRewardSprite);
    ChallengeButton = map.map(ChallengeButton);
    DailyTaskButton = map.map(DailyTaskButton);
    DailyChallenge = map.map(DailyChallenge);
    DailyTask = map.map(DailyTask);
    Tabs = map.map(Tabs);
    m_activeTimerAuthor = map.map(m_activeTimerAuthor);
    m_completedTimerAuthor = map.map(m_completedTimerAuthor);
}

#define DH_FIELD(f) ENG_FIELD(DayHelper, f)
#define DS_FIELD(f) ENG_FIELD(DailyChallengeScreen, f)
// Registers both classes, as DayHelper has no registerType of its own. The enum goes in ahead of
// DayHelper, whose dayType field has that type.
void DailyChallengeScreen::registerType() {
    eng::TypeRegistry::addEnum<DayHelper::DayType>("DayHelper.DayType",
                                                   {{"_notset", DayHelper::DayType::_notset},
                                                    {"regular", DayHelper::DayType::regular},
                                                    {"lastDay", DayHelper::DayType::lastDay}});
    eng::TypeRegistry::add<DayHelper>(
        "DayHelper",
        {DH_FIELD(dayType), DH_FIELD(dayLabel), DH_FIELD(rewardLabel), DH_FIELD(checkBackLabel),
         DH_FIELD(checkMark), DH_FIELD(divider), DH_FIELD(backgroundInactive), DH_FIELD(backgroundActive),
         DH_FIELD(checkbackBackground), DH_FIELD(gradientEffectSprites), DH_FIELD(glowEffect),
         DH_FIELD(ForceActive), DH_FIELD(UnlockColors), DH_FIELD(_dayIndex),
         // each cell carries its own colours; a layout may set any of them
         DH_FIELD(InactiveDayColor), DH_FIELD(ActiveDayColor), DH_FIELD(InactiveDayShadowColor),
         DH_FIELD(ActiveDayShadowColor), DH_FIELD(InactiveRewardColor), DH_FIELD(ActiveRewardColor),
         DH_FIELD(InactiveRewardShadowColor), DH_FIELD(ActiveRewardShadowColor),
         DH_FIELD(InactiveLastDayDayColor), DH_FIELD(ActiveLastDayDayColor),
         DH_FIELD(InactiveLastDayDayShadowColor), DH_FIELD(ActiveLastDayDayShadowColor),
         DH_FIELD(InactiveLastDayRewardShadowColor), DH_FIELD(ActiveLastDayRewardShadowColor),
         DH_FIELD(ActiveLastDayBackgroundColor), DH_FIELD(InactiveLastDayBackgroundColor),
         DH_FIELD(ActiveLastDayGradientColor), DH_FIELD(InactiveLastDayGradientColor),
         DH_FIELD(ActiveLastDayGlow), DH_FIELD(InactiveLastDayGlow)});
    // The two timers, _hasInited and openTasks_ are left out of the list: they are run-time state
    // that the screen sets itself.
    eng::TypeRegistry::add<DailyChallengeScreen>("DailyChallengeScreen",
                                                 {UISCREEN_FIELDS(DailyChallengeScreen),
                                                  DS_FIELD(dayHelpers),
                                                  DS_FIELD(rewardIcons),
                                                  DS_FIELD(coinRewardLabel),
                                                  DS_FIELD(topTitleLabel),
                                                  DS_FIELD(collectLettersLabel),
                                                  DS_FIELD(nextChallengeLabel),
                                                  DS_FIELD(comeBackLabel),
                                                  DS_FIELD(mysteryBoxRewardLabel),
                                                  DS_FIELD(comeBackForMoreLabel),
                                                  DS_FIELD(NetError),
                                                  DS_FIELD(ChallengeButtonText),
                                                  DS_FIELD(DailyTaskButtonText),
                                                  DS_FIELD(coinRewardSprite),
                                                  DS_FIELD(ChallengeButton),
                                                  DS_FIELD(DailyTaskButton),
                                                  DS_FIELD(DailyChallenge),
                                                  DS_FIELD(DailyTask),
                                                  DS_FIELD(Tabs),
                                                  DS_FIELD(challengeActiveWidgets),
                                                  DS_FIELD(challengeCompletedWidgets),
                                                  DS_FIELD(m_activeTimerAuthor),
                                                  DS_FIELD(m_completedTimerAuthor),
                                                  DS_FIELD(m_timerPrefab),
                                                  DS_FIELD(TabTextActiveColor),
                                                  DS_FIELD(TabTextInActiveColor)});
}
#undef DH_FIELD
#undef DS_FIELD
