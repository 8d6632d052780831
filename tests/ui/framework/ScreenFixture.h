/*
 * Builds the menu scene that screen tests run in and logs what happens there as strings. The
 * fixture registers two recording types, writes layout files naming them, points the resources at
 * that folder and only then makes the scene. From there the screens' hooks and the controller's
 * signals append to one shared list, which a test drains with take() to compare order.
 */
#pragma once
// A menu scene in a test: a screen controller with its anchors and message centre, over a temporary
// content folder whose screens and popups record their hooks and the controller's events into one
// trace, in order ("A.Show", "changed:A", ...).
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/platform/Input.h"
#include "testkit/MenuScene.h"
#include "testkit/TempDir.h"
#include "ui/framework/HUIModal.h"
#include "ui/framework/ScreenFrameworkTypes.h"
#include "ui/framework/UIButtonChangeScreen.h"
#include "ui/framework/UIScreenController.h"

namespace screentest {

// Being an inline function's static, the list is one object for the whole test program and
// outlives each fixture, which is why the constructor clears it.
inline std::vector<std::string>& trace() {
    static std::vector<std::string> t;
    return t;
}

// Init, Show and Hide log before calling the base, so whatever the base sets off lands later in
// the trace. ScreenData and GainFocus only log and do not call the base.
template <typename Base>
class Recording : public Base {
  public:
    void Init() override {
        trace().push_back(this->node().name() + ".Init");
        Base::Init();
    }
    void ScreenData(const std::vector<std::any>& args) override {
        // Logs the number of arguments, not their values: two arguments to A give "A.Data2".
        trace().push_back(this->node().name() + ".Data" + std::to_string(args.size()));
    }
    void Show() override {
        trace().push_back(this->node().name() + ".Show");
        Base::Show();
    }
    void Hide() override {
        trace().push_back(this->node().name() + ".Hide");
        Base::Hide();
    }
    void GainFocus() override { trace().push_back(this->node().name() + ".Focus"); }
};
using RecordingScreen = Recording<UIScreen>;
using RecordingPopup = Recording<UIPopUpScreen>;

class ScreenFixture : public ::testing::Test {
  protected:
    ScreenFixture() {
        uiframework::registerTypes();
        // The registered name must equal the type string passed to layout() below, since that
        // string is what the files carry.
        eng::TypeRegistry::add<RecordingScreen>("RecordingScreen", {UISCREEN_FIELDS(RecordingScreen)});
        eng::TypeRegistry::add<RecordingPopup>("RecordingPopup", {UISCREEN_FIELDS(RecordingPopup)});
        for (const char* s : {"FrontUI", "IngameUI", "PauseUI", "GameoverUI", "NotebookPanel2",
                              "CharacterScreen", "BoardScreen", "CoinsUI_shop", "UpgradesUI_shop",
                              "FriendsUI", "ChallengeScreen", "Alipay_Register_Screen"})
            layout(std::string("Prefabs/Screens/") + s, "RecordingScreen");
        for (const char* p :
             {"A", "B", "C", "P", "CelebrationPopup", "HoverboardPopup", "SaveMePopup",
              "TutorialRovuriredizPopup", "FirstPayPopup", "CollectActivityPopup", "NotEnoughKeysPopup"})
            layout(std::string("Prefabs/Popups/") + p, "RecordingPopup");
        eng::Resources::setContentRoot(dir.path());
        eng::Input::reset();
        UIScreenController::ResetForTests();
        HUIModal::ResetForTests();

        controller = &testkit::MakeMenuScene(engine);
        // Drops whatever building the scene logged, so a test starts from an empty trace.
        trace().clear();
        connections.push_back(UIScreenController::OnChangedScreen().subscribeScoped(
            [](const std::string& n) { trace().push_back("changed:" + n); }));
        connections.push_back(UIScreenController::OnPopupShown().subscribeScoped(
            [](const std::string& n) { trace().push_back("shown:" + n); }));
        connections.push_back(
            UIScreenController::OnLastPopupClosed().subscribeScoped([] { trace().push_back("last"); }));
    }
    ~ScreenFixture() override {
        // Unsubscribes first, so the resets below cannot reach the trace through these handlers.
        connections.clear();
        UIScreenController::ResetForTests();
        HUIModal::ResetForTests();
        eng::Resources::setContentRoot("");
        eng::Input::reset();
    }

    // Writes a layout whose root carries the given screen type.
    void layout(const std::string& path, const std::string& type, const std::string& extra = "") {
        const std::string file = dir.file(path + ".node.json");
        std::system(("mkdir -p \"$(dirname '" + file + "')\"").c_str());
        // "Prefabs/Popups/A" gives "A"; with no slash, npos + 1 wraps to 0 and the whole path is
        // the name.
        const std::string name = path.substr(path.rfind('/') + 1);
        // The temporary stream closes at the end of the statement, so the file is complete on
        // return. `extra` lands right after the components array and must bring its own leading
        // comma.
        std::ofstream(file) << "{ \"name\": \"" << name << "\", \"components\": [ { \"type\": \"" << type
                            << "\" } ]" << extra << " }";
    }
    // Subscribes the popup-closed trace (its handlers change what the removal does).
    void traceClosed() {
        connections.push_back(UIScreenController::OnPopupClosed().subscribeScoped(
            [](const std::string& n) { trace().push_back("closed:" + n); }));
    }
    // Empties the trace as it returns it, so each call gives only the events since the last one.
    std::vector<std::string> take() {
        std::vector<std::string> t = trace();
        trace().clear();
        return t;
    }
    void pressBack() {
        // Press and release get a frame each, and the key is up again on return.
        eng::Input::queueKey(eng::KeyCode::Escape, true);
        engine.runFrame();
        eng::Input::queueKey(eng::KeyCode::Escape, false);
        engine.runFrame();
    }

    // Members are destroyed in reverse: connections, then the engine, then the folder its content
    // came from.
    testkit::TempDir dir;
    eng::Engine engine;
    UIScreenController* controller = nullptr;
    std::vector<eng::ScopedConnection> connections;
};

}  // namespace screentest
