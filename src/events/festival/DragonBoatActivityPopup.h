#pragma once
// "DragonBoatActivityPopup": the dormant dragon-boat activity's popup. It shows the first listed
// activity's title and dates, the rice dumplings over the 60 that fill the bar, and whether the player
// owns the dragon board; the step list stays empty (the activity has no record to show) and the share
// button hidden.
#include "engine/core/Event.h"
#include "ui/framework/UIScreen.h"

class DragonBoatActivityPopup : public UIPopUpScreen {
    ENG_MESSAGES(DragonBoatActivityPopup, M("ClickClose", &DragonBoatActivityPopup::ClickClose))
  public:
    void Show() override;
    void Hide() override;
    void RefreshDragonBoatShareButton();
    void AddListOfRealRank();
    void RefreshProgress();
    void ClickClose();
    static void registerType();

  private:
    eng::ScopedConnection share_, list_;
};
