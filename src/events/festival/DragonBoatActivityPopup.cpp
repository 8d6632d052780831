#include "events/festival/DragonBoatActivityPopup.h"

#include <vector>

#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/Label.h"
#include "engine/ui/Meter.h"
#include "engine/ui/Sprite.h"
#include "events/activities/ActivityPageKit.h"
#include "events/activities/SpecificActivity.h"
#include "events/festival/DragonBoatActivityManager.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoBoards.h"
#include "meta/profile/PlayerInfoCollect.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"

using activitypage::Find;
using activitypage::SetText;

void DragonBoatActivityPopup::Show() {
    UIPopUpScreen::Show();
    DragonBoatActivityManager& m = DragonBoatActivityManager::Instance();
    eng::Ref<DragonBoatActivityPopup> self(this);
    share_ = m.RefreshDragonBoatShareButton.subscribeScoped([self] {
        if (self) self->RefreshDragonBoatShareButton();
    });
    list_ = m.RefreshDragonBoatUI.subscribeScoped([self] {
        if (self) {
            self->AddListOfRealRank();
            self->RefreshProgress();
        }
    });
    const auto& list = SpecificActivity::listActivitySystem;
    if (!list.empty()) {
        const SpecificActivitySystem& e = list.front();
        SetText(Find<ui::Label>(node(), "MainTitle"), e.activityTitle);
        SetText(Find<ui::Label>(node(), "TimeTitle"),
                Strings::Get(
                    "ACTIVITY_SYSTEM_TIME",
                    {std::to_string(e.activityStartTime.Month()), std::to_string(e.activityStartTime.Day()),
                     std::to_string(e.activityEndTime.Month()), std::to_string(e.activityEndTime.Day())}));
    }
    RefreshDragonBoatShareButton();
    AddListOfRealRank();
    RefreshProgress();
    DragonBoatActivityManager::LoadSharePictures();
}

void DragonBoatActivityPopup::Hide() {
    share_.reset();
    list_.reset();
    UIPopUpScreen::Hide();
}

void DragonBoatActivityPopup::RefreshDragonBoatShareButton() {
    if (eng::Node* root = node().findChild("DragonBoatUiRoot")) root->xform().setLocalPosition({0, 0, 0});
    if (auto* fill = Find<ui::Sprite>(node(), "BgFill")) fill->height = 377;
    if (auto* outline = Find<ui::Sprite>(node(), "BgOutline")) outline->height = 387;
    if (eng::Node* share = node().findChild("ShareButton")) share->activate(false);
}

void DragonBoatActivityPopup::AddListOfRealRank() {
    if (eng::Node* grid = node().findChild("DragonBoatUiRoot/Grid")) {
        std::vector<eng::Node*> kids;
        for (const auto& child : grid->children()) kids.push_back(child.get());
        for (eng::Node* child : kids) {
            child->activate(false);
            world().destroy(*child);
        }
    }
    // The dormant activity has no steps to list.
    (void)DragonBoatActivityManager::Instance().GetShowList();
}

void DragonBoatActivityPopup::RefreshProgress() {
    PlayerInfo& p = PlayerInfo::Instance();
    if (eng::Node* got = node().findChild("DragonBoatUiRoot/HadGotDragonBoat"))
        got->activate(p.Boards().isHoverboardUnlocked(Rovurirediz::BoardType::DragonBoard));
    const int n = p.Collect().AmountOfRiceDumplings();
    if (auto* bar = Find<ui::Meter>(node(), "DragonBoatUiRoot/Progress"))
        bar->setValue(DragonBoatActivityManager::ProgressValue(n));
    SetText(Find<ui::Label>(node(), "DragonBoatUiRoot/Progress/Label"),
            DragonBoatActivityManager::ProgressText(n));
}

void DragonBoatActivityPopup::ClickClose() {
    UIScreenController::ClosePopup(&node());
}

void DragonBoatActivityPopup::registerType() {
    using P = DragonBoatActivityPopup;
    eng::TypeRegistry::add<P>("DragonBoatActivityPopup", {UISCREEN_FIELDS(P)});
}
