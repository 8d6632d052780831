#pragma once
// The popup "Mission_popup": the three current missions with their texts, numbers and check boxes, the
// mission set number, the set's progress and what completing the set earns. It keeps the missions it
// drew last and redraws nothing while they are unchanged.
#include <array>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "meta/progression/MissionsManager.h"
#include "ui/framework/UIScreen.h"

namespace ui {
class Label;
class Meter;
class Sprite;
class Toggle;
}  // namespace ui

class MissionPopup : public UIPopUpScreen {
    ENG_MESSAGES(MissionPopup, M("GoShop", &MissionPopup::GoShop))
  public:
    // In mission order.
    std::vector<ui::Toggle*> MissionCheckBox;
    std::vector<ui::Label*> MissionLabel;
    std::vector<ui::Label*> MissionNumber;
    ui::Meter* missionProgressSlider = nullptr;
    ui::Label* progressLabel = nullptr;
    ui::Label* missionGoalLabel = nullptr;
    ui::Label* missionGoalLabelLine2 = nullptr;
    ui::Sprite* MissionGoalSprite = nullptr;
    ui::Label* MissionSetLabel = nullptr;
    ui::Label* RewardExplanationLine1 = nullptr;
    ui::Label* RewardExplanationLine2 = nullptr;
    ui::Label* popupMainTitleLabel = nullptr;
    // Optional: the shadows written with their labels, the shop button's caption, the description and
    // the reward caption; missionsLabel is the layout's own.
    ui::Label* rewardTextLine1Shadow = nullptr;
    ui::Label* rewardTextLine2Shadow = nullptr;
    ui::Label* rewardTitleShadow = nullptr;
    ui::Label* goshop = nullptr;
    ui::Label* missionsDescriptionLabel = nullptr;
    ui::Label* rewardLabel = nullptr;
    ui::Label* missionsLabel = nullptr;

    void Init() override;
    void Show() override;
    void RefreshContents();
    // "Mission set N" with the player's completed sets.
    static std::string Title();
    void LabelAndNumberUpdate(int missionArrayNr, ui::Label* sendMissionLabel, ui::Label* sendMissionNumber);
    void GoShop();
    // The power-up kinds of the four still to pick up in this run (4 outside a run).
    static int oneOfEach();
    // Times the contents were drawn (a show with nothing changed draws nothing).
    int redraws() const { return _redraws; }

    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

  private:
    eng::Routine _changeMissionCheckboxes(int delayFrames);
    std::array<MissionInfo, 3> _cachedMissionInfo{};
    int _cachedMissionSet = -1;
    bool hasCached = false;
    std::array<MissionInfo, 3> _currentMissions{};
    int _redraws = 0;
};
