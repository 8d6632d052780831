#pragma once
// The three current missions as text lines beside check boxes, with the set's progress bar and the next
// score multiplier as the goal: the panel of the classic pause screen and of the game-over screen. The
// screen owns one and hands it its widgets at each fill; the widgets belong to the screen's layout.
#include <array>
#include <string>

#include "engine/core/Node.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Toggle.h"
#include "meta/progression/MissionsManager.h"

class MissionLines {
  public:
    struct Widgets {
        std::array<ui::Toggle*, 3> checkBoxes{};
        std::array<ui::Label*, 3> labels{};
        std::array<ui::Label*, 3> numbers{};
        ui::Sprite* progressSlider = nullptr;
        ui::Label* progressLabel = nullptr;
        ui::Label* goalLabel = nullptr;
        eng::Node* goalSprite = nullptr;
    };

    // The widgets of a screen that names them as both mission screens do.
    template <class Screen>
    static Widgets WidgetsOf(const Screen& s) {
        return {{s.MissionCheckBox1, s.MissionCheckBox2, s.MissionCheckBox3},
                {s.MissionLabel1, s.MissionLabel2, s.MissionLabel3},
                {s.MissionNumber1, s.MissionNumber2, s.MissionNumber3},
                s.missionProgressSlider,
                s.progressLabel,
                s.missionGoalLabel,
                s.MissionGoalSprite};
    }

    // Reads the current missions and fills the panel; keeps what it shows when nothing changed since the
    // last fill (a one-of-each-power-up mission, or a time-of-death line written over the pause screen,
    // refreshes at every fill).
    void Update(const Widgets& widgets);
    // Mission i's line: its short text once complete, else its description with the goal and the
    // second value of its kind, and i + 1 as its number.
    void LabelAndNumberUpdate(int i, ui::Label* label, ui::Label* number);
    // The four power-up kinds (jetpack, super sneakers, coin magnet, double multiplier) the run has not
    // picked up yet.
    static int OneOfEach();
    // "x" and the next raw multiplier, or empty at the highest (30).
    static std::string GoalText(int rawMultiplier);

  private:
    std::array<MissionInfo, 3> _currentMissions{};
    std::array<MissionInfo, 3> _cachedMissionInfo{};
    int _cachedMissionSet = 0;
    bool hasCached = false;
};
