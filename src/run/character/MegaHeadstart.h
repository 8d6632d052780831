#pragma once
// The headstart power-ups' own entry points: fire a short headstart from the stock, or stretch a
// running headstart with a camera pulse. The run's HUD goes through the controller's headstart
// operation instead; these serve the debug panel and future callers.
//
// Ownership: a scene component under the run controller's object; it links to the controller and the
// flight state, both owned by the scene.
#include "engine/core/Ref.h"
#include "engine/core/Script.h"

class Game;
class JetpackState;

class MegaHeadstart : public eng::Script {
  public:
    static MegaHeadstart* Instance();
    void awake() override;
    void onDestroy() override;

    // Unless the runner is dead: the next flight is a short headstart, paid with one headstart from
    // the stock.
    void ActivateHeadstart();
    // A field-of-view pulse, then one more turbo level for the flight.
    void ActivateExtraHeadstart();
    void ResetMegaheadstart() {}

    JetpackState* Jetpack() const { return _jetpack; }

  private:
    Game* _game = nullptr;
    JetpackState* _jetpack = nullptr;
    static inline eng::Ref<MegaHeadstart> instance;
};
