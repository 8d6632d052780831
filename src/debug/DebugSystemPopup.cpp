/*
 * Draws the testers' panel as a popup: one cloned row per manager entry, with each press passed on
 * to DebugSystemManager. Showing the popup checks the online gate first, then tells the manager
 * the panel is up, builds the rows on the first open that passes, and refreshes the server date. A
 * row keeps only its entry's type and button kind, so the effect of a press is decided entirely in
 * the manager. Hiding tells the manager too, which is how a remembered time scale comes back.
 */
#include "debug/DebugSystemPopup.h"

#include <cstdio>

#include "data/settings/OnlineSettings.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextField.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"

namespace {
void Show(eng::Node* n, bool on) {
    if (n) n->activate(on);
}
}  // namespace

// ---- one row ----------------------------------------------------------------------------------------------

void DebugSystemCrew::Init(const DebugSystemManager::DebugTemplate& debugTemplate, int count) {
    using B = DebugSystemManager::DebugButtonType;
    debugButtonType = debugTemplate.debugButtonType;
    debugType = debugTemplate.debugType;
    if (title) title->text = debugTemplate.showName;
    // The button kind picks the controls: inputButton shows the field and its confirm button,
    // boolButton shows both true and false, and OneButton shows the true button alone, so such a
    // row can only ever send true.
    const bool typed = debugButtonType == B::inputButton;
    if (input) input->node().activate(typed);
    Show(sureButton, typed);
    Show(trueButton, !typed);
    Show(falseButton, debugButtonType == B::boolButton);
    eng::Log::info("debug    i  " + std::to_string(count));
    if (background) background->color = count % 2 == 1 ? kOddRow : kEvenRow;
}

void DebugSystemCrew::OnClickSureButton() {
    // A row without a text field still confirms, with empty text. The returned bool is dropped
    // here, since the manager shows its own refusals.
    DebugSystemManager::Instance().OnClickSureButton(debugType, input ? input->value() : std::string());
}

void DebugSystemCrew::OnClickTrueButton() {
    DebugSystemManager::Instance().OnClickBoolButton(debugType, true);
}

void DebugSystemCrew::OnClickFalseButton() {
    DebugSystemManager::Instance().OnClickBoolButton(debugType, false);
}

// After cloning, these pointers must lead to the clone's own widgets; otherwise Init on a new row
// would write into the template.
void DebugSystemCrew::remapReferences(const eng::CloneMap& map) {
    title = map.map(title);
    input = map.map(input);
    sureButton = map.map(sureButton);
    trueButton = map.map(trueButton);
    falseButton = map.map(falseButton);
    background = map.map(background);
}

// A new widget reference has to be added both here and in remapReferences.
void DebugSystemCrew::registerType() {
    using C = DebugSystemCrew;
    eng::TypeRegistry::add<C>(
        "DebugSystemCrew", {ENG_FIELD(C, title), ENG_FIELD(C, input), ENG_FIELD(C, sureButton),
                            ENG_FIELD(C, trueButton), ENG_FIELD(C, falseButton), ENG_FIELD(C, background)});
}

// ---- the popup --------------------------------------------------------------------------------------------

void DebugSystemPopup::Show() {
    UIPopUpScreen::Show();
    const bool open = OnlineSettings::instance().HasDebugSystemOn();
    if (_grid) _grid->node().activate(open);
    if (!open) {
        // Reached with the switch off (a stale queue entry, a preview): no row, so no action either.
        eng::Log::warning("DebugSystemPopup: the debug system is off; no entries shown");
        if (ServerTimeLabel) ServerTimeLabel->text = Strings::Get(std::string_view("DEBUG_SYSTEM_OFF"));
        return;
    }
    DebugSystemManager& manager = DebugSystemManager::Instance();
    manager.PanelShown();
    // Rows are built once and kept for later openings. An open refused by the gate returns earlier
    // and leaves hadInit false, so the next permitted one still builds them.
    if (!hadInit) {
        AddPlayersIntoGrid(manager.debugSystemData);
        hadInit = true;
    }
    if (ServerTimeLabel)
        ServerTimeLabel->text = DebugSystemManager::ServerDateText(
            OnlineSettings::instance().GetValue("share_systime", std::string()));
}

void DebugSystemPopup::Hide() {
    UIPopUpScreen::Hide();
    DebugSystemManager::Instance().PanelHidden();
}

void DebugSystemPopup::AddPlayersIntoGrid(const std::vector<DebugSystemManager::DebugTemplate>& entries) {
    if (!debugSystemCrew || !_grid) {
        eng::Log::error("DebugSystemPopup: the layout lacks its row template or grid");
        return;
    }
    eng::Node& templ = debugSystemCrew->node();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        eng::Node& row = world().clone(templ, &_grid->node());
        // Entry 7 becomes "007"; the padding keeps names in entry order as text up to 999. Even a
        // 20-digit index fits the 24 bytes with its terminator.
        char name[24];
        std::snprintf(name, sizeof name, "%03zu", i);
        row.setName(name);
        row.activate(true);
        if (auto* crew = row.get<DebugSystemCrew>()) crew->Init(entries[i], static_cast<int>(i));
    }
    // Laid out once, after the last row is in place.
    _grid->reposition();
}

void DebugSystemPopup::OnClose() {
    UIScreenController::ClosePopup(&node());
}

void DebugSystemPopup::remapReferences(const eng::CloneMap& map) {
    UIPopUpScreen::remapReferences(map);
    debugSystemCrew = map.map(debugSystemCrew);
    _grid = map.map(_grid);
    ServerTimeLabel = map.map(ServerTimeLabel);
}

void DebugSystemPopup::registerType() {
    using P = DebugSystemPopup;
    eng::TypeRegistry::add<P>("DebugSystemPopup", {UISCREEN_FIELDS(P), ENG_FIELD(P, debugSystemCrew),
                                                   ENG_FIELD(P, _grid), ENG_FIELD(P, ServerTimeLabel)});
}

void debugpanel::registerTypes() {
    DebugSystemCrew::registerType();
    DebugSystemPopup::registerType();
}
