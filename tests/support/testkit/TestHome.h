#pragma once
// A home of the test program's own: a fresh folder under the system temp folder holding `home` and
// `data`, with HOME, the XDG folders and VELMOR_DATA pointed into it for the process's life. A test that
// sets no data folder (or clears its own) writes into `data`, never into the player's real profile; the
// game's own fallbacks (the XDG data and cache homes, ~/.local/share) land under `home`, which a test
// must leave empty. Owns its folder and removes it at destruction; the environment stays as set.
#include <string>
#include <vector>

#include "testkit/TempDir.h"

namespace testkit {

class TestHome {
  public:
    TestHome();

    const std::string& home() const { return home_; }
    const std::string& data() const { return data_; }

    // What is under home(), as paths relative to it, in name order; empty while nothing was left there.
    std::vector<std::string> Leftovers() const;

  private:
    TempDir root_;
    std::string home_;
    std::string data_;
};

}  // namespace testkit
