// The Amazon store bridge across engines: the receiver of an engine that ended is forgotten, so the
// next engine's first request creates its own receiver there; a receiver added by hand removes itself.
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/native/Object.h"
#include "engine/native/Simulator.h"
#include "engine/platform/Application.h"
#include "shop/iap/KindleInAppManager.h"
#include "testkit/LogCapture.h"

TEST(KindleInAppManager, TheNextEngineGetsItsOwnReceiver) {
    native::Simulator::resetAll();
    const eng::PlatformKind platform = eng::Application::platform();
    eng::Application::setPlatform(eng::PlatformKind::Android);
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        eng::Engine engine;
        KindleInAppManager::ResetForTests();
        native::Simulator& kindle = native::Simulator::forClass(KindleInAppManager::JAVA_CLASS);
        const native::Object manager = native::Object::construct(KindleInAppManager::JAVA_CLASS);
        kindle.returns("Instance", manager.ref()).returns("InitiateRestore", std::string("R1"));
        KindleInAppManager::InitiateRestore();
        EXPECT_TRUE(KindleInAppManager::IsInitialized());
        EXPECT_NE(engine.world().findNode(KindleInAppCallback::GAME_OBJECT_NAME), nullptr);
    }
    KindleInAppManager::ResetForTests();
    native::Simulator::resetAll();
    eng::Application::setPlatform(platform);
}

TEST(KindleInAppManager, AReceiverAddedByHandRemovesItselfAndCreateStillMakesTheOne) {
    eng::Engine engine;
    testkit::LogCapture log;
    eng::Node& byHand = engine.world().create("by hand");
    byHand.add<KindleInAppCallback>();
    engine.runFrame(1.0 / 60);
    EXPECT_EQ(byHand.get<KindleInAppCallback>(), nullptr) << "added before any receiver was remembered";
    EXPECT_TRUE(log.has(eng::LogLevel::Error, "KindleInAppCallback already set. Do not add it manually"));
    KindleInAppCallback::Create();
    engine.runFrame(1.0 / 60);
    const eng::Node* kept = engine.world().findNode(KindleInAppCallback::GAME_OBJECT_NAME);
    ASSERT_NE(kept, nullptr);
    EXPECT_NE(kept->get<KindleInAppCallback>(), nullptr);
}
