/*
 * Refreshes the character and texts at every showing, but builds the artwork once and keeps it in
 * reviveGo for later showings. Show lets the base class go first and ends by starting the watch
 * that hides the character under other popups; Hide ends that watch, so the two calls must stay
 * paired.
 */
#include "ui/ingame/RevivePopup.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/Root.h"
#include "engine/ui/Widget.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"

void RevivePopup::Show() {
    CharacterPopup::Show();
    SetCharacter(Characters::CharacterType::monkeyking, std::nullopt, true);
    const std::pair<ui::Label*, const char*> texts[] = {
        {line1Big, "REVIVE_TITLE_1"},     {line1Small, "REVIVE_CONTENT_1"}, {line2Big, "REVIVE_TITLE_2"},
        {line2Small, "REVIVE_CONTENT_2"}, {line3Big, "REVIVE_TITLE_3"},     {line3Small, "REVIVE_CONTENT_3"}};
    // A layout may leave out any of the six labels; those are passed over.
    for (const auto& [label, id] : texts)
        if (label) label->text = Strings::Get(id);
    // A failed load leaves reviveGo empty, so the next Show tries again and logs again.
    if (!reviveGo && reviveParent && !revivePrefab.empty()) {
        if (const auto tpl = eng::Resources::loadTemplate(revivePrefab)) {
            eng::Node& art = reviveParent->world().clone(*tpl, reviveParent);
            const ui::Root* root = node().findInParents<ui::Root>();
            // Without a root above the popup, a default Root supplies the height. The artwork's y
            // is half the height less 206: a height of 960 gives 480 - 206 = 274.
            const int height = root ? root->manualHeight : ui::Root{}.manualHeight;
            art.xform().setLocalPosition({2, static_cast<float>(height / 2 - 206), 0});
            // The artwork takes the touches that land on it, as one whole: its own widget, or the
            // widgets it is made of.
            if (auto* own = art.get<ui::Widget>()) {
                own->collider = true;
            } else {
                // Only direct children are visited; widgets nested deeper keep their collider
                // setting.
                for (const auto& child : art.children())
                    if (auto* w = child->get<ui::Widget>()) w->collider = true;
            }
            reviveGo = &art;
        } else {
            eng::Log::error("RevivePopup: no artwork template " + revivePrefab);
        }
    }
    HideCharacterUnderOtherPopups(NAME);
}

void RevivePopup::Hide() {
    CharacterPopup::Hide();
    StopHidingUnderOtherPopups();
}

void RevivePopup::CloseClicked() {
    UIScreenController::ClosePopup();
}

void RevivePopup::registerType() {
    eng::TypeRegistry::add<RevivePopup>(
        "RevivePopup", {CHARACTER_POPUP_FIELDS(RevivePopup), ENG_FIELD(RevivePopup, topTitle),
                        ENG_FIELD(RevivePopup, centerTitle), ENG_FIELD(RevivePopup, bottomTitle),
                        ENG_FIELD(RevivePopup, line1Big), ENG_FIELD(RevivePopup, line1Small),
                        ENG_FIELD(RevivePopup, line2Big), ENG_FIELD(RevivePopup, line2Small),
                        ENG_FIELD(RevivePopup, line3Big), ENG_FIELD(RevivePopup, line3Small),
                        ENG_FIELD(RevivePopup, reviveParent), ENG_FIELD(RevivePopup, revivePrefab)});
}
