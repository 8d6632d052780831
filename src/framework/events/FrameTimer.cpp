#include "framework/events/FrameTimer.h"

#include <algorithm>

#include "framework/core/StaticUpdater.h"

namespace Tovrik::Common {

std::vector<std::unique_ptr<FrameTimer>>& FrameTimer::Detached() {
    // The per-frame event is made first so it is destroyed after these timers at exit.
    static eng::Event<float>& events = Tovrik::Common::Utility::StaticUpdater::updateEvent();
    (void)events;
    static std::vector<std::unique_ptr<FrameTimer>> list;
    return list;
}

void FrameTimer::ExecuteWithDelay(int frames, std::function<void()> action) {
    std::erase_if(Detached(), [](const std::unique_ptr<FrameTimer>& t) { return !t->isRunning(); });
    auto t = std::make_unique<FrameTimer>(frames, true);
    t->intervalElapsed.subscribe(std::move(action));
    t->Start();
    Detached().push_back(std::move(t));
}

}  // namespace Tovrik::Common
