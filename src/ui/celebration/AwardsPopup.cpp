/*
 * Fills the popup's texts on every showing, records in the player's rewards that the introduction
 * was seen and stands three can models under an anchor of the model view. ShouldShow reads that
 * same record, so one showing is enough to stop further queueing while the record stands.
 * OkClicked then leads on to the awards screen.
 */
#include "ui/celebration/AwardsPopup.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/math/Quat.h"
#include "engine/ui/Label.h"
#include "engine/ui/Widget.h"
#include "framework/scene/HTransformUtil.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoRewards.h"
#include "meta/progression/AwardsManager.h"
#include "ui/celebration/PrizeModelView.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"

namespace {
void SetText(ui::Label* label, const char* id) {
    if (label) label->text = Strings::Get(id);
}
}  // namespace

bool AwardsPopup::ShouldShow() {
    // The stored flag is asked first, so the list of collectible awards is not built for a player
    // who has seen the popup.
    if (PlayerInfo::Instance().Rewards().hasShownAwardsIntroductionPopup()) return false;
    return !AwardsManager::Instance().GetAwardsForState(AwardState::Collectible).empty();
}

void AwardsPopup::Show() {
    UIPopUpScreen::Show();
    SetText(titleLine, "POPUP_AWARDS_TITLE_LINE_1");
    SetText(buttonText, "OK");
    SetText(line1Big, "POPUP_AWARDS_LINE1BIG");
    SetText(line1Small, "POPUP_AWARDS_LINE1SMALL");
    SetText(line2Big, "POPUP_AWARDS_LINE2BIG");
    SetText(line2Small, "POPUP_AWARDS_LINE2SMALL");
    SetText(line3Big, "POPUP_AWARDS_LINE3BIG");
    SetText(line3Small, "POPUP_AWARDS_LINE3SMALL");
    PlayerInfo::Instance().Rewards().hasShownAwardsIntroductionPopup(true);
    InsertCans();
}

void AwardsPopup::Hide() {
    UIPopUpScreen::Hide();
}

void AwardsPopup::InsertCans() {
    if (!modelView) return;
    // A visit puts up a fresh set of cans where the guide stands now.
    if (eng::Node* a = _anchor.get(); a && !a->isDestroyed()) world().destroy(*a);
    // The cans are children of the anchor, so destroying the old anchor took them along, and their
    // references are simply overwritten below.
    eng::Node& anchor = modelView->InterfaceAnchor(canGuide, CAN_DISTANCE);
    _anchor = &anchor;
    auto insert = [&](const std::string& path, const CanPlacement& at) -> eng::Node* {
        const auto tpl = path.empty() ? nullptr : eng::Resources::loadTemplate(path);
        if (!tpl) {
            // An empty path and a failed load both end here: that can's reference becomes null and
            // the other cans are still placed.
            eng::Log::error("AwardsPopup: no can model " + path);
            return nullptr;
        }
        eng::Node& can = world().clone(*tpl, &anchor);
        HTransformUtil::SetLayerRecursively(can, anchor.layer());
        can.xform().setLocalPosition(at.position);
        // The placement is relative to the anchor: gold at x -92 stands between bronze at -126 and
        // silver at -57, offset by -30 in z and slightly larger, 63 against 60.
        can.xform().setLocalRotation(eng::Quat::euler(at.rotation));
        can.xform().setLocalScale(at.scale);
        return &can;
    };
    _goldCan = insert(goldCanGO, GOLD);
    _silverCan = insert(silverCanGO, SILVER);
    _bronzeCan = insert(bronzeCanGO, BRONZE);
}

void AwardsPopup::OkClicked() {
    // Set before the closing, because the closing is what raises the event to be skipped.
    if (UIScreenController* c = UIScreenController::Instance()) c->ignoreLastPopupClosed = true;
    UIScreenController::ClosePopup();
    UIScreenController::PushScreen("AwardsScreen");
}

void AwardsPopup::remapReferences(const eng::CloneMap& map) {
    UIPopUpScreen::remapReferences(map);
    titleLine = map.map(titleLine);
    line1Big = map.map(line1Big);
    line1Small = map.map(line1Small);
    line2Big = map.map(line2Big);
    line2Small = map.map(line2Small);
    line3Big = map.map(line3Big);
    line3Small = map.map(line3Small);
    buttonText = map.map(buttonText);
    canGuide = map.map(canGuide);
    modelView = map.map(modelView);
}

#define AP_FIELD(f) ENG_FIELD(AwardsPopup, f)
void AwardsPopup::registerType() {
    // A layout pointer added here also needs its line in remapReferences, or a cloned popup would
    // keep pointing at the template's widgets.
    eng::TypeRegistry::add<AwardsPopup>(
        "AwardsPopup",
        {UISCREEN_FIELDS(AwardsPopup), AP_FIELD(titleLine), AP_FIELD(line1Big), AP_FIELD(line1Small),
         AP_FIELD(line2Big), AP_FIELD(line2Small), AP_FIELD(line3Big), AP_FIELD(line3Small),
         AP_FIELD(buttonText), AP_FIELD(goldCanGO), AP_FIELD(silverCanGO), AP_FIELD(bronzeCanGO),
         AP_FIELD(canGuide), AP_FIELD(modelView)});
}
#undef AP_FIELD
