/*
 * Turns the day's mission and config lists into rows by cloning a hidden template under the grid,
 * then spaces the visible rows in a column. Building and placing are separate steps: UpdateScreen
 * destroys the old clones, makes new ones and raises reposition, and the next update places them.
 * A row pairs entry i of both lists with the progress DailyTaskLogic reports for index i, so all
 * three must share one order. The refresh listener is added in start and removed on destruction.
 */
#include "events/holiday/DailyTaskUI.h"

#include "data/settings/OnlineSettings.h"
#include "data/store/Globals.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "events/holiday/DailyTaskLogic.h"
#include "framework/events/EventDispatcher.h"
#include "framework/text/ProfileClock.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoMissions.h"
#include "ui/framework/Strings.h"

// ---- a row --------------------------------------------------------------------------------------

void DailyTaskItem::Init(const Mission& data, const DailyTaskConfig& config, int index) {
    _missionData = data;
    _configData = config;
    if (_indexLabel) _indexLabel->text = std::to_string(index + 1);
    // The passed mission supplies the goal, while progress is looked up by position, so index must
    // be the mission's place in today's list.
    _missionInfo = DailyTaskLogic::GetInstance().GetDailyMissionInfo(index);
    const int goal = data.goal;
    // Done only at the goal exactly: a limit task counted past it was never completed.
    const bool done = _missionInfo.progress == goal;
    if (_completeSprite) _completeSprite->node().activate(done);
    if (_descriptionLabel) {
        // An open task gets the goal and what is left: goal 10 with progress 4 passes "10" and
        // "6". A done task needs the goal alone.
        _descriptionLabel->text =
            done ? Strings::Get(_missionInfo.template_.ultraShortDescription, {std::to_string(goal)})
                 : Strings::Get(_missionInfo.template_.description,
                                {std::to_string(goal), std::to_string(goal - _missionInfo.progress)});
        _descriptionLabel->setAlpha(done ? 0.5f : 1.0f);
    }
    if (_indexLabel) _indexLabel->node().activate(!done);
    if (_giftIconSprite) SetIcon(*_giftIconSprite, config.AwardType);
    if (_giftNumLabel) _giftNumLabel->text = std::to_string(config.AwardNum);
}

void DailyTaskItem::SetIcon(ui::Sprite& sprite, TASKAWARDTYPE type) {
    const char* name = nullptr;
    float angle = 0.0f;
    switch (type) {
        case TASKAWARDTYPE::Key:
            name = "icon_key";
            break;
        case TASKAWARDTYPE::HoverBoard:
            name = "icon_hoverboard";
            angle = 35.0f;
            break;
        case TASKAWARDTYPE::Coin:
            name = "coin2d";
            break;
        case TASKAWARDTYPE::None:
            break;
    }
    // None leaves the sprite's name and angle as they were. A named type writes the angle even
    // when it is 0, so a sprite tilted for a hoverboard stands straight again as a key.
    if (name) {
        sprite.spriteName = name;
        sprite.node().xform().setLocalEulerAngles({0, 0, angle});
    }
    sprite.makePixelPerfect();
}

// Loops over the addresses of the fields, so each mapped pointer is written back into this clone.
// Init then fills the row's own labels and sprites, not those of the template.
void DailyTaskItem::remapReferences(const eng::CloneMap& map) {
    for (auto* p : {&_indexLabel, &_descriptionLabel, &_giftNumLabel}) *p = map.map(*p);
    for (auto* p : {&_giftIconSprite, &_completeSprite}) *p = map.map(*p);
}

// ---- the list -----------------------------------------------------------------------------------

void DailyTaskUI::start() {
    if (TestRefresh) {
        if (auto* button = TestRefresh->get<ui::Button>())
            testClick_ = button->clicked.subscribeScoped([this](ui::Button&) { OnTestButtonClick(); });
        TestRefresh->activate(false);
    }
    refreshListener_ =
        MyEventHandler([this](const MyEventHandler::Args& a) { return OnOpenDailyMissionRefreshButton(a); });
    EventDispatcher::GameWorld().AddEventListener(kRefreshButtonEvent, refreshListener_);
}

void DailyTaskUI::onDestroy() {
    // Runs from the engine's callback and again from the destructor; clearing the listener below
    // turns the second call into a no-op.
    if (refreshListener_)
        EventDispatcher::GameWorld().RemoveEventListener(kRefreshButtonEvent, refreshListener_);
    refreshListener_ = {};
}

DailyTaskUI::~DailyTaskUI() {
    onDestroy();
}

void DailyTaskUI::onEnable() {
    UpdateScreen();
}

void DailyTaskUI::update() {
    if (!reposition) return;
    reposition = false;
    Reposition();
}

void DailyTaskUI::UpdateScreen() {
    if (!Grid) return;
    // The template may sit under the grid: it is kept, hidden, while its clones go.
    for (int i = Grid->childCount() - 1; i >= 0; --i) {
        // Walking from last to first keeps the remaining indices valid if a child leaves the grid
        // during the loop.
        eng::Node* child = Grid->child(i);
        if (Item && child == &Item->node()) continue;
        // Reposition counts active children only, so a clone switched off here takes no row even
        // while it is still under the grid.
        child->activate(false);
        world().destroy(*child);
    }
    if (Item) Item->node().activate(false);
    DailyTaskLogic& logic = DailyTaskLogic::GetInstance();
    if (OnlineSettings::instance().IsDailyMissionOn() && Item) {
        for (std::size_t i = 0;
             i < logic.TodayDailyMissionList.size() && i < logic.TodayDailyMissionConfigList.size(); ++i) {
            eng::Node& made = world().clone(Item->node(), Grid, false);
            // The template was hidden just above, so its copy has to be switched on.
            made.activate(true);
            made.xform().setLocalPosition({0, 0, 0});
            made.xform().setLocalScale({1, 1, 1});
            made.setName(std::to_string(i));
            if (auto* row = made.get<DailyTaskItem>())
                row->Init(logic.TodayDailyMissionList[i], logic.TodayDailyMissionConfigList[i],
                          static_cast<int>(i));
        }
    }
    reposition = true;
}

void DailyTaskUI::Reposition() {
    if (!Grid) return;
    int shown = 0;
    for (int i = 0; i < Grid->childCount(); ++i) {
        eng::Node* child = Grid->child(i);
        if (!child->isActiveSelf()) continue;
        // Visible row k sits at -58 * k, so the third is at -116; the hidden template uses up no
        // slot.
        child->xform().setLocalPosition({0, -kRowHeight * static_cast<float>(shown), 0});
        ++shown;
    }
}

void DailyTaskUI::OnTestButtonClick() {
    // Storing the earliest possible date makes the saved day differ from the server's, which is
    // what lets Init draw a new set.
    PlayerInfo::Instance().Missions().DailyMissionLastResetTime(
        ProfileClock::ShortDate(Tovrik::DateTime::MinValue()));
    DailyTaskLogic::GetInstance().Init();
    UpdateScreen();
    // The rows are placed at once here, so the flag raised by UpdateScreen is dropped to spare
    // update the same work.
    reposition = false;
    Reposition();
}

std::any DailyTaskUI::OnOpenDailyMissionRefreshButton(const std::vector<std::any>& objs) {
    if (objs.empty() || !TestRefresh) return {};
    // The pointer form of any_cast gives null for another type, so an argument that is not a bool
    // is ignored without an exception.
    if (const bool* on = std::any_cast<bool>(&objs[0])) TestRefresh->activate(*on);
    return {};
}

void DailyTaskItem::registerType() {
    using T = DailyTaskItem;
    eng::TypeRegistry::add<T>("DailyTaskItem", {ENG_FIELD(T, _indexLabel), ENG_FIELD(T, _descriptionLabel),
                                                ENG_FIELD(T, _giftIconSprite), ENG_FIELD(T, _giftNumLabel),
                                                ENG_FIELD(T, _completeSprite)});
}

void DailyTaskUI::registerType() {
    using T = DailyTaskUI;
    eng::TypeRegistry::add<T>("DailyTaskUI", {ENG_FIELD(T, Grid), ENG_FIELD(T, Item),
                                              ENG_FIELD(T, TestRefresh), ENG_FIELD(T, NetError)});
}
