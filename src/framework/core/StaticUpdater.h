#pragma once
// Per-frame and late-frame events with the frame's unscaled duration, for code that is not a scene
// component (the interval timers). The carrier object "StaticUpdater" is made on first use and kept
// across scene loads; a handler added during a raise is first called in the next frame.
//
// Ownership: the events belong to the class and outlive carrier objects; a subscriber must
// unsubscribe before it dies.
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Script.h"

namespace Tovrik::Common::Utility {

class StaticUpdater : public eng::Script {
  public:
    static StaticUpdater& instance();

    // Subscribing makes sure the carrier exists.
    static eng::Event<float>& onUpdate();
    static eng::Event<float>& onLateUpdate();
    // The same events without making the carrier (for unsubscribing, also at process exit).
    static eng::Event<float>& updateEvent();
    static eng::Event<float>& lateUpdateEvent();

    void update() override;
    void lateUpdate() override;
    void awake() override;

  private:
    inline static eng::Ref<StaticUpdater> _instance;
};

}  // namespace Tovrik::Common::Utility
