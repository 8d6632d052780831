/*
 * Ties a timer's running flag to its per-frame subscription, which Subscribe opens and Stop or the
 * destructor closes.
 */
#include "framework/events/BaseTimer.h"

#include "framework/core/StaticUpdater.h"

namespace Tovrik::Common {

using Tovrik::Common::Utility::StaticUpdater;

BaseTimer::~BaseTimer() {
    if (connection_) StaticUpdater::updateEvent().unsubscribe(connection_);
}

void BaseTimer::Subscribe() {
    _running = true;
    std::weak_ptr<BaseTimer*> weak = token_;
    connection_ = StaticUpdater::onUpdate().subscribe([weak](float dt) {
        if (auto t = weak.lock()) (*t)->Step(dt);
    });
}

void BaseTimer::Stop() {
    if (!_running) return;
    _running = false;
    StaticUpdater::updateEvent().unsubscribe(connection_);
    // Zero means no subscription, so the destructor has nothing left to remove after a Stop.
    connection_ = 0;
}

}  // namespace Tovrik::Common
