#pragma once
// Last week's tournament placing paid out once per week: medals by placing, the celebration of the
// result (its payout counts the placing statistics) and one step of the friends-beaten statistic per
// friend beaten. The collect button marks the week collected in the profile write that pays it.
#include <array>

#include "engine/core/Script.h"
#include "events/holiday/RedeemSystemManager.h"
#include "ui/celebration/CelebrationReward.h"
#include "ui/framework/UIScreen.h"

namespace ui {
class Label;
class Sprite;
}  // namespace ui

class TopRunRewardHelper {
  public:
    // Medals for last week's placing 1 to 5; later placings earn none.
    static constexpr const std::array<int, 5>& toprunRewardMedals = RedeemSystemManager::toprunRewardMedals;

    // Queues the pending reward with the reward keeper (saved) and the celebration popup.
    static void PrepareAndCallCelebrationScreen();
    static CelebrationReward GetPendingReward();
    static void GiveMedals();
    // The key reward of placings 1 to 3 (REWARD_AMOUNT); other placings are paid nothing. Opens the
    // key popup once the celebration closes.
    static void GiveReward();
    static void OpenRewardPopup();
    // Counts a revealed reward into the placing statistics.
    static void TrackRewardStats(const CelebrationReward& reward);
    // A fixed placing-1 reward of week 9, for the debug menu.
    static CelebrationReward GetPendingRewardTest();
    static void PrepareAndCallCelebrationScreenTest();
};

class TopRunResultsButton : public eng::Script {
    ENG_MESSAGES(TopRunResultsButton, M("OnClick", &TopRunResultsButton::OnClick))
  public:
    ui::Label* weekLabel = nullptr;
    ui::Label* _3buttonLabel = nullptr;
    ui::Label* _4finishedLabel = nullptr;

    void onEnable() override { SetWeekLabel(); }
    void SetWeekLabel();
    // Collects last week's reward; without one it only logs.
    void OnClick();
    static void SetBeatTopRunFriendsAwardProgression(int beatAmount);
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();
};

// "TopRunRewardPopup": the keys last week's placing paid.
class TopRunRewardPopup : public UIPopUpScreen {
    ENG_MESSAGES(TopRunRewardPopup, M("OnButtonOK", &TopRunRewardPopup::OnButtonOK))
  public:
    ui::Label* labelTitle = nullptr;
    ui::Label* labelContent = nullptr;
    ui::Label* labelButtonOK = nullptr;

    void Show() override;
    void OnButtonOK();
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();
};

// "TopRunPopup": the tournament's introduction from the front screen's tournament button: the four
// medals and their bands; OK on the front screen goes on to the ranking.
class TopRunPopup : public UIPopUpScreen {
    ENG_MESSAGES(TopRunPopup, M("OKClicked", &TopRunPopup::OKClicked))
  public:
    static constexpr int NEWEST_TOPRUN_POPUP_VERSION_NUMBER = 2;
    ui::Label* _title = nullptr;
    ui::Label* line1Big = nullptr;
    ui::Label* line1Small = nullptr;
    ui::Label* crownTitle = nullptr;
    ui::Label* diamondTitle = nullptr;
    ui::Label* goldTitle = nullptr;
    ui::Label* silverTitle = nullptr;
    ui::Label* bronzeTitle = nullptr;
    ui::Label* buttonText = nullptr;
    ui::Sprite* kingIcon = nullptr;
    ui::Sprite* diamondBackground = nullptr;
    ui::Sprite* goldBackground = nullptr;
    ui::Sprite* silverBackground = nullptr;
    ui::Sprite* bronzeBackground = nullptr;
    ui::Sprite* _infoTextBackground = nullptr;
    // Kept from the popup's versioned introduction; nothing reads it any more.
    bool _hasCheckVersion = false;

    void Show() override;
    void OKClicked();
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();
};
