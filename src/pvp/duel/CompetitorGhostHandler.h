#pragma once
// Decides when the duel's opponent panel exists and fills it: at each run start the panel shows only
// in a trophy duel (restarted and sliding in, with the opponent's head and nick); every frame of the
// duel it takes the run controller's running estimate of the opponent's score, the opponent's cups,
// and the grey head once the opponent has ended. Texts are written only when their value changed, so
// a frame without news allocates nothing.
//
// Ownership: a component in the in-run layout next to its panel; the atlases are shared resources.
// The run-start subscription ends with the component.
#include <memory>

#include "engine/core/Event.h"
#include "engine/core/Script.h"

namespace ui {
class Atlas;
}  // namespace ui
class CompetitorGhostHelper;

class CompetitorGhostHandler : public eng::Script {
  public:
    CompetitorGhostHelper* comHelper = nullptr;
    std::shared_ptr<ui::Atlas> normalAtlas_;
    std::shared_ptr<ui::Atlas> grayAtlas_;

    void Init();
    void awake() override;
    void onDestroy() override;
    void NewGame();
    void update() override;
    // The per-frame refresh (update runs it in a duel run).
    void Refresh();
    static void registerType();

  private:
    eng::ScopedConnection started_;
    int shownScore_ = -1, shownCups_ = -1;
};
