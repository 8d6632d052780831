#pragma once
// Stand-in for a track event until the environment subsystem lands: something along the track that
// launches (a moving car, a moving object) and later stops.
#include "engine/core/Event.h"
#include "engine/core/Script.h"

class TrackEvent : public eng::Script {
  public:
    eng::Event<> Launching;
    eng::Event<> Stopped;
    void Launch() { Launching.invoke(); }
    void Stop() { Stopped.invoke(); }
};
