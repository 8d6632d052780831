#pragma once
// Turns the pause, focus and quit callbacks of its object into instance events.
#include "engine/core/Event.h"
#include "engine/core/Script.h"

namespace Tovrik::Common {

class BehaviourMessageHelper : public eng::Script {
  public:
    eng::Event<bool> applicationPause;  // true: paused
    eng::Event<bool> applicationFocus;  // true: in focus
    eng::Event<> applicationQuit;

    void onApplicationPause(bool paused) override { applicationPause.invoke(paused); }
    void onApplicationFocus(bool focused) override { applicationFocus.invoke(focused); }
    void onApplicationQuit() override { applicationQuit.invoke(); }
};

}  // namespace Tovrik::Common
