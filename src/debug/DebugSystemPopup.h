#pragma once
// "DebugSystemPopup": the testers' panel, one row per entry of DebugSystemManager in its order, and the
// server date from the online setting "share_systime". A row (DebugSystemCrew) shows a text field and a
// confirm button, a true and a false button, or the true button alone, by the entry's kind; its clicks
// go to the manager, which tests the gate again. The rows are built on the first show and kept.
//
// The panel is the gate's too: shown while the online switch is off, it lists nothing and says so.
// Hiding it gives back the time scale it found (the in-run button froze the run for it) unless the
// tester set one through the game-speed entry.
//
// Ownership: a popup of the screen controller; the rows are nodes of its grid, copies of the layout's
// row template. Main thread only.
#include <string>

#include "debug/DebugSystemManager.h"
#include "engine/core/Script.h"
#include "ui/framework/UIScreen.h"

namespace ui {
class Grid;
class Label;
class Sprite;
class TextField;
}  // namespace ui

class DebugSystemCrew : public eng::Script {
    ENG_MESSAGES(DebugSystemCrew, M("OnClickSureButton", &DebugSystemCrew::OnClickSureButton),
                 M("OnClickTrueButton", &DebugSystemCrew::OnClickTrueButton),
                 M("OnClickFalseButton", &DebugSystemCrew::OnClickFalseButton))
  public:
    // The colours of odd and even rows, components out of 255.
    static constexpr eng::Color kOddRow{185 / 255.0f, 214 / 255.0f, 232 / 255.0f, 120 / 255.0f};
    static constexpr eng::Color kEvenRow{143 / 255.0f, 201 / 255.0f, 245 / 255.0f, 120 / 255.0f};

    DebugSystemManager::DebugButtonType debugButtonType = DebugSystemManager::DebugButtonType::inputButton;
    DebugSystemManager::DebugType debugType = DebugSystemManager::DebugType::AmountOfCoins;
    ui::Label* title = nullptr;
    ui::TextField* input = nullptr;
    eng::Node* sureButton = nullptr;
    eng::Node* trueButton = nullptr;
    eng::Node* falseButton = nullptr;
    ui::Sprite* background = nullptr;

    void Init(const DebugSystemManager::DebugTemplate& debugTemplate, int count);
    void OnClickSureButton();
    void OnClickTrueButton();
    void OnClickFalseButton();
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();
};

class DebugSystemPopup : public UIPopUpScreen {
    ENG_MESSAGES(DebugSystemPopup, M("OnClose", &DebugSystemPopup::OnClose))
  public:
    static constexpr const char* NAME = "DebugSystemPopup";

    bool hadInit = false;
    DebugSystemCrew* debugSystemCrew = nullptr;
    ui::Grid* _grid = nullptr;
    ui::Label* ServerTimeLabel = nullptr;

    void Show() override;
    void Hide() override;
    void AddPlayersIntoGrid(const std::vector<DebugSystemManager::DebugTemplate>& entries);
    void OnClose();
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();
};

namespace debugpanel {
// The panel's component types.
void registerTypes();
}  // namespace debugpanel
