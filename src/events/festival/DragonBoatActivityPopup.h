#pragma once
// "DragonBoatActivityPopup": the dormant dragon-boat activity's popup. It shows the first listed
// activity's title and dates, the rice dumplings over the 60 that fill the bar, and whether the player
// owns the dragon board; the step list stays empty (the activity has no record to show) and the share
// button hidden.
#include <optional>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Script.h"
#include "events/festival/DragonBoatActivityManager.h"
#include "ui/framework/UIScreen.h"

// One entry of the step list: the step's reward and rice dumplings, its state marker (claimed, to
// claim, in progress or waiting) and its description, with the progress line for the step in progress.
class DragonBoatCrew : public eng::Script {
    ENG_MESSAGES(DragonBoatCrew, M("OnClickGetRaward", &DragonBoatCrew::OnClickGetRaward))
  public:
    int index = -1;
    void InitFriend(const DragonBoatActivityData::DragonBoatTemplate& step, int index);
    // The claim button: the activity claims the entry's step.
    void OnClickGetRaward();
    static void registerType();
};

class DragonBoatActivityPopup : public UIPopUpScreen {
    ENG_MESSAGES(DragonBoatActivityPopup,
                 M("OnClickShareButton", &DragonBoatActivityPopup::OnClickShareButton),
                 M("ClickClose", &DragonBoatActivityPopup::ClickClose))
  public:
    static constexpr const char* NAME = "DragonBoatActivityPopup";
    // Queues the popup once per listed activity: while the server's current activity runs, the profile
    // has not yet shown it for the first listed activity's id, and the front screen shows no challenge
    // tip. The id is stored and saved.
    static void ShowIfNeeded();

    void Show() override;
    void Hide() override;
    void RefreshDragonBoatShareButton();
    void AddListOfRealRank();
    void RefreshProgress();
    // One entry per step under the list's grid, named by its index ("000", "001", ...), then the list
    // scrolled to the first step to claim.
    void AddPlayersIntoGrid(const std::vector<DragonBoatActivityData::DragonBoatTemplate>& list);
    void SetGridDown(const std::vector<DragonBoatActivityData::DragonBoatTemplate>& list);
    // Where SetGridDown scrolls a list (0 the top, 1 the bottom): the top while the first step to claim
    // is one of the first three, the bottom when none is to claim; none for fewer than four steps.
    static std::optional<float> GridDownPosition(
        const std::vector<DragonBoatActivityData::DragonBoatTemplate>& list);
    // Closes the popup and opens the share card, which comes back here when it closes.
    void OnClickShareButton();
    void ClickClose();
    static void registerType();

  private:
    eng::ScopedConnection share_, list_;
};
