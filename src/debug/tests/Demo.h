#pragma once
// The test scene of the red-envelope coupon client: digit keys and the scene's own fields and buttons
// load an envelope from the coupon service and show the envelope page.
//   3: a load with a random user id, unless one is running;  4: the page, once an envelope is loaded;
//   5: the page when loaded, else a load that opens it when it succeeds;  8: the manager destroyed.
// Its fields and its two buttons (Open, RandomUserId) are bound by the scene's content. Also three empty
// components the test scenes carry. All live in the test-bed library.
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Script.h"
#include "events/holiday/RedEnvelopesManager.h"

namespace ui {
class Label;
class TextField;
}  // namespace ui

class Demo : public eng::Script {
    ENG_MESSAGES(Demo, M("Open", &Demo::Open), M("RandomUserId", &Demo::RandomUserId))
  public:
    static constexpr const char* kChannel = "TEST0000000";
    static constexpr const char* kGameType = "wqmt";

    // Filled by the demo scene.
    ui::TextField* game = nullptr;
    ui::TextField* ch = nullptr;
    ui::TextField* user = nullptr;
    ui::Label* debug = nullptr;

    // A whole number from 1000 to 8999999.
    static int RandomUserIdValue();

    void start() override;
    void update() override;
    // The scene's buttons.
    void Open();
    void RandomUserId();
    void OnLoad(RedEnvelopes::NetCode code, const std::string& msg);
    void OnShow(bool isShow);
    void OnSave(const std::string& cdk);
    void remapReferences(const eng::CloneMap& map) override;
    // The test scenes' component types (the demo with its fields, the Game Center test and the three
    // empty components), for scene content that places them.
    static void registerTypes();

  private:
    // Subscribed once at the scene's start; dropped with the component, so a destroyed demo is never
    // called.
    eng::ScopedConnection onShow_, onSave_;
};

class DebugOverlappingTrains : public eng::Script {};
class DebugTimeControls : public eng::Script {};
class GCTest : public eng::Script {};
