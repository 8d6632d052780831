#pragma once
// A trial run on a board the player does not own, started by a pack popup's try button: the board
// ridden now is kept (also in the preference the gift-package manager reads back at the next start,
// should the game stop during the run), the tried board is made current with every custom theme
// tried on, and a run starts from the menu. When the run controller is back at the menu the kept
// board returns, the tried themes come off and the popup's own after-run step runs (it reopens the
// popup). One try at a time; main thread only.
#include <functional>

#include "engine/core/Event.h"
#include "meta/catalogue/Rovurirediz.h"

class BoardTryRun {
  public:
    // False (logged, nothing changed) while another try runs or the run controller is not at the menu.
    static bool Start(int packageType, Rovurirediz::BoardType board, bool hasTheme,
                      std::function<void()> afterRun = {});
    // Puts the kept board back; nothing while no try runs.
    static void Restore();
    static bool Running() { return running_; }
    static Rovurirediz::BoardType tried() { return tried_; }

  private:
    static inline bool running_ = false;
    static inline bool themes_ = false;
    static inline Rovurirediz::BoardType kept_ = Rovurirediz::BoardType::normal;
    static inline Rovurirediz::BoardType tried_ = Rovurirediz::BoardType::normal;
    static inline std::function<void()> afterRun_;
    static inline eng::Connection menu_ = 0;
};
