#include "online/leaderboards/TopRunCountdown.h"

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/platform/WallClock.h"
#include "online/leaderboards/Tournament.h"
#include "ui/framework/UIScreenController.h"

TopRunCountdown* TopRunCountdown::Instance() {
    if (instance || !eng::Engine::hasCurrent()) return instance;
    eng::World& world = eng::World::current();
    eng::Node& node = world.create("TopRunCountdown");
    world.keepAcrossScenes(node);
    instance = &node.add<TopRunCountdown>();
    return instance;
}

void TopRunCountdown::StartCountdown() {
    lastTime = 0;
    hasCountdownStarted = true;
    Instance();
}

void TopRunCountdown::countdownEventHandler() {
    const int left = Tournament::Instance().limitedTime;
    if (left == 600 || (left == 60 && UIScreenController::GetTopScreenName() == "IngameUI"))
        UIScreenController::QueueSlideIn(
            UIScreenController::SlideIn(UIScreenController::SlideInType::TopRunTimer, left / 60));
}

void TopRunCountdown::Tick(double now) {
    if (!hasCountdownStarted || now - lastTime < 1.0) return;
    lastTime = now;
    Tournament& t = Tournament::Instance();
    if (t.limitedTime > 0) {
        t.limitedTime -= 1;
        if (t.limitedTime < 1) StopCountdown();
        countdownEventHandler();
    } else {
        StopCountdown();
    }
}

void TopRunCountdown::ApplicationPaused(bool paused) {
    if (!hasCountdownStarted) return;
    if (paused) {
        hasPausedGame = true;
        pauseGameDateTime = eng::WallClock::nowUtcMs();
        return;
    }
    if (!hasPausedGame) return;
    hasPausedGame = false;
    const std::int64_t away = (eng::WallClock::nowUtcMs() - pauseGameDateTime) / 1000;
    Tournament& t = Tournament::Instance();
    t.limitedTime = static_cast<std::int32_t>(t.limitedTime - away);
    if (t.limitedTime < 1) StopCountdown();
}

void TopRunCountdown::update() {
    Tick(eng::Time::realtimeSinceStartup());
}

void TopRunCountdown::onDestroy() {
    if (instance == this) instance = nullptr;
}

void TopRunCountdown::registerType() {
    eng::TypeRegistry::add<TopRunCountdown>("TopRunCountdown", {});
}
