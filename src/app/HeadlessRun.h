#pragma once
// The headless executable's player: once the run controller has reached the menu stage it starts an
// ordinary run, and while the run lasts it turns distance into score once per frame, as the in-run
// screen does in the windowed game. Kept across scenes; the executable reads the result at the end.
#include "engine/core/Script.h"

namespace velmor_app {

class HeadlessRun : public eng::Script {
  public:
    void update() override;

    bool started() const { return started_; }

  private:
    bool started_ = false;
};

}  // namespace velmor_app
