#pragma once
// The speed lines of a speed board's menu model: its particle emitters and renderers run only while
// the board preview plays the speed board's signature move. Put on the effect's node in the board's
// menu template; when it wakes it listens to the preview factory's speeder start and end.
//
// Ownership: the emitters and renderers are those in the component's own tree, looked up at each
// start or end rather than kept.
#include "engine/core/Event.h"
#include "engine/core/Script.h"

class SpeederFXMenu : public eng::Script {
  public:
    void awake() override;
    // Turns the effect's emitters and renderers on (start) or off (end).
    void SetEffectsEnabled(bool on);
    static void registerType();

  private:
    eng::ScopedConnection _started, _ended;
};
