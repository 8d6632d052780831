#pragma once
// The revive offer in a menu scene of its own: the shipped "IngameUI" on top and the shipped
// "SaveMePopup" queued over it, a fresh profile and fresh revive book-keeping. The run controller is
// absent, so the revive component's calls are counted as they are asked for (revives(), skips(),
// cancels()). phone() switches to the simulated Android side, whose store and videos answer through the
// SDK receiver.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "../../meta/profile/ProfileFixture.h"
#include "RunControllerStandIn.h"
#include "data/settings/OnlineSettings.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/native/Receivers.h"
#include "engine/native/Simulator.h"
#include "engine/platform/Application.h"
#include "engine/platform/Input.h"
#include "engine/platform/Prefs.h"
#include "framework/events/Layers.h"
#include "meta/profile/PlayerInfoPrompts.h"
#include "online/platform/Corvala.h"
#include "online/platform/CorvalaSDKController.h"
#include "run/character/AdditionManager.h"
#include "run/control/Game.h"
#include "shop/ads/VelmorAdManager.h"
#include "shop/iap/InAppData.h"
#include "shop/iap/InAppManager.h"
#include "shop/iap/ReviveRelayManager.h"
#include "shop/iap/ThirdPaymentManager.h"
#include "shop/vip/VIPManager.h"
#include "testkit/SimulatedActivity.h"
#include "ui/framework/HUIModal.h"
#include "ui/framework/ScreenFrameworkTypes.h"
#include "ui/framework/UIButtonChangeScreen.h"
#include "ui/framework/UIScreenController.h"
#include "ui/ingame/PlayLoopTypes.h"
#include "ui/ingame/Revive.h"
#include "ui/ingame/SaveMeManager.h"
#include "ui/ingame/SaveMePopup.h"
#include "velmor_source_dir.h"

class ReviveTest : public ProfileTest {
  protected:
    void SetUp() override {
        ProfileTest::SetUp();
        eng::Prefs::discard();
        ResetRevive();
        Layers::RegisterEngineLayers();
        uiframework::registerTypes();
        playloop::registerTypes();
        eng::Resources::setContentRoot(VELMOR_SOURCE_DIR "/content");
        eng::Input::reset();
        UIScreenController::ResetForTests();
        HUIModal::ResetForTests();
        engine = std::make_unique<eng::Engine>();
        eng::Node& menu = engine->world().create("MenuUI");
        menu.add<MessageCenter>();
        UIScreenController* controller = &menu.add<UIScreenController>();
        controller->screenAnchor = &engine->world().create("ScreenAnchor", &menu);
        controller->popupAnchor = &engine->world().create("PopupAnchor", &menu);
        controller->backgroundAnchor = &engine->world().create("BackgroundAnchor", &menu);
        // Banners wait in the queue, where the tests read what the popup asked to show.
        controller->HoldSlideInsForTests();
        CorvalaSDKController::ResetForTests();
        engine->world().create(CorvalaSDKController::OBJECT_NAME).add<CorvalaSDKController>();
        // The gameplay scene's revive component, whose calls the tests count.
        engine->world().create("Revive").add<Revive>();
        ClearAsked();
        frames(1);
        if (withRunController()) AddRunControllerStandIn(engine->world());
        UIScreenController::PushScreen("IngameUI");
        frames(2);
    }
    // The HUD's own tests show it as in a run; the revive's keep the run controller away, so that the
    // revive's calls are only counted.
    virtual bool withRunController() const { return false; }
    void TearDown() override {
        engine.reset();
        UIScreenController::ResetForTests();
        HUIModal::ResetForTests();
        ResetRevive();
        asked_.clear();
        eng::Time::setTimeScale(1.0f);
        eng::Application::setPlatform(eng::PlatformKind::Desktop);
        native::Simulator::resetAll();
        Corvala::ResetForTests();
        eng::Resources::setContentRoot("");
        ProfileTest::TearDown();
    }
    void ResetRevive() {
        SaveMeManager::ResetForTests();
        InAppManager::ResetForTests();
        InAppData::Build();  // the revive buys the covering key pack of the catalogue
        VIPManager::ResetForTests();
        AdditionManager::Instance().ClearData();
        AdditionManager::ResetValue(AdditionFrom::Treasure);
        ThirdPaymentManager::mdata = [] {
            ThirdPaymentStruct t;
            t.coinEmpty = 0;
            t.gameover = 0;
            t.saleProducts = 0;
            t.revive = 0;
            t.confirmType = 0;
            t.openAll = 0;
            return t;
        }();
        OnlineSettings::SetForTests({});
        CorvalaSDKController::VideoFinishEvent.clear();
        Game::shouldShowFirstRevive = false;
        SaveMePopup::hasShownFirstRevivePopup = false;
        ReviveRelayManager::Instance().HasBoughtReviveRelay(false);
        ClearAsked();
    }
    // Counts the revive component's three calls from now on.
    void ClearAsked() {
        asked_.clear();
        counts_ = {};
        Revive* r = Revive::Instance();
        if (!r) return;
        asked_.push_back(r->OnReviveAsked.subscribeScoped([this] { ++counts_[0]; }));
        asked_.push_back(r->OnSkipReviveAsked.subscribeScoped([this] { ++counts_[1]; }));
        asked_.push_back(r->OnCancelReviveAsked.subscribeScoped([this] { ++counts_[2]; }));
    }

    void frames(int n, double dt = 1.0 / 60) {
        for (int i = 0; i < n; ++i) engine->runFrame(dt);
    }
    // Queues the offer over the HUD and lets its variant settle.
    SaveMePopup& open() {
        UIScreenController::QueuePopup("SaveMePopup");
        frames(6);
        auto* popup = dynamic_cast<SaveMePopup*>(UIScreenController::GetScreenFromCache("SaveMePopup"));
        EXPECT_NE(popup, nullptr);
        ClearAsked();
        return *popup;
    }
    static bool showing() { return UIScreenController::GetCurrentPopupName() == "SaveMePopup"; }
    static bool active(const eng::Node* n) { return n && n->isActiveInTree(); }
    int revives() const { return counts_[0]; }
    int skips() const { return counts_[1]; }
    int cancels() const { return counts_[2]; }

    // The simulated phone: the store takes purchases and the revive video is ready.
    native::Simulator& phone() {
        eng::Application::setPlatform(eng::PlatformKind::Android);
        native::Simulator& sdk = testkit::AttachSimulatedActivity();
        sdk.returns("PurchaseProduct", native::Null{});
        sdk.returns("HasVideo", true);
        sdk.returns("ShowVideo", native::Null{});
        // Videos are offered once the first run's tutorial is behind the player.
        PlayerInfo::Instance().Prompts().IsTutorialCompleted(true);
        return sdk;
    }
    // The platform calls the receiver; the call arrives with a following frame.
    void platformSays(const std::string& method, const std::string& text) {
        native::sendMessage(CorvalaSDKController::OBJECT_NAME, method, text);
        frames(3);
    }

    std::unique_ptr<eng::Engine> engine;
    std::array<int, 3> counts_{};
    std::vector<eng::ScopedConnection> asked_;
};
