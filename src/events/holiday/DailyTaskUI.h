#pragma once
// The daily-task tab of the daily challenge popup: one row per daily task (number, description with
// what is left, reward icon and amount, done mark), rebuilt from the tasks every time the tab becomes
// active; and a test button that forces a new draw, shown or hidden by the debug panel through the
// event "OPEN_DAILY_MISSION_REFRESH_BUTTON" of the game-wide hub.
//
// Ownership: components of the popup's layout; the rows are clones of the row template under the
// grid, destroyed and made again on each rebuild. The list holds its hub listener from start to
// destruction.
#include <any>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Script.h"
#include "events/holiday/DailyTaskConfig.h"
#include "framework/events/MyEventHandler.h"
#include "meta/progression/MissionsManager.h"
#include "ui/framework/MessageCommand.h"

namespace ui {
class Label;
class Sprite;
}  // namespace ui

class DailyTaskItem : public eng::Script {
  public:
    ui::Label* _indexLabel = nullptr;
    ui::Label* _descriptionLabel = nullptr;
    ui::Sprite* _giftIconSprite = nullptr;
    ui::Label* _giftNumLabel = nullptr;
    ui::Sprite* _completeSprite = nullptr;
    Mission _missionData;
    MissionInfo _missionInfo;
    DailyTaskConfig _configData;

    void Init(const Mission& data, const DailyTaskConfig& config, int index);
    static void SetIcon(ui::Sprite& sprite, TASKAWARDTYPE type);
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();
};

class DailyTaskUI : public eng::Script {
  public:
    static constexpr const char* kRefreshButtonEvent = MessageCommand::OPEN_DAILY_MISSION_REFRESH_BUTTON;
    static constexpr float kRowHeight = 58.0f;

    eng::Node* Grid = nullptr;
    DailyTaskItem* Item = nullptr;
    bool reposition = false;
    eng::Node* TestRefresh = nullptr;
    ui::Label* NetError = nullptr;

    void start() override;
    void onEnable() override;
    void update() override;
    void onDestroy() override;
    // The hub outlives the list: its listener goes with the list however the list ends.
    ~DailyTaskUI() override;
    void UpdateScreen();
    void OnTestButtonClick();
    std::any OnOpenDailyMissionRefreshButton(const std::vector<std::any>& objs);
    static void registerType();

  private:
    void Reposition();
    MyEventHandler refreshListener_;
    eng::ScopedConnection testClick_;
};
