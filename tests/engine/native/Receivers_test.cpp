/*
 * Sends messages by name while both a scene object and a registered handler carry that name, and
 * checks which of them gets each one. The object wins for operations it declares, the handler
 * takes the others, and with both gone a warning is logged.
 */
#include "engine/native/Receivers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Messages.h"
#include "engine/core/Node.h"
#include "engine/core/Script.h"
#include "engine/core/World.h"
#include "testkit/LogCapture.h"

namespace {
class SdkReceiver : public eng::Script {
    ENG_MESSAGES(SdkReceiver, M("onLogin", &SdkReceiver::onLogin))
  public:
    std::vector<std::string> got;
    void onLogin(std::string text) { got.push_back(text); }
};
}  // namespace

TEST(Receivers, NamedSceneObjectTakesTheCallbackBeforeTheRegistry) {
    eng::Engine engine;
    native::Receivers::clear();
    std::vector<std::string> registry;
    native::Receivers::add(
        "SDK Receiver", [&](const std::string& m, const std::string& t) { registry.push_back(m + ":" + t); });
    auto& recv = eng::World::current().create("SDK Receiver").add<SdkReceiver>();
    native::sendMessage("SDK Receiver", "onLogin", "u1");
    native::sendMessage("SDK Receiver", "onOther", "x");
    // Delivery happens while frames run, so both lists are read only after two of them.
    engine.runFrame();
    engine.runFrame();
    EXPECT_EQ(recv.got, std::vector<std::string>{"u1"});
    EXPECT_EQ(registry, std::vector<std::string>{"onOther:x"}) << "operations the object lacks fall back";

    // This ends the life of recv, so its list had to be checked before. Clearing the registry as
    // well leaves the warning as the only outcome.
    eng::World::current().destroyNow(recv.node());
    native::Receivers::clear();
    testkit::LogCapture log;
    native::sendMessage("SDK Receiver", "onLogin", "u2");
    engine.runFrame();
    engine.runFrame();
    EXPECT_TRUE(log.has(eng::LogLevel::Warning, "native: no receiver named \"SDK Receiver\" for onLogin"));
}
