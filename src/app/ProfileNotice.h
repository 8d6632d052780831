#pragma once
// Tells the player in the window what the start-up load of the profile found when it is not a plain
// load: progress that cannot be saved, a profile that could not be read (and where its copies are
// kept), a profile from a newer version. Shown once, as the one-button notice of the popup framework,
// as soon as the menus show the front screen. Kept across scenes; added by the executable with a window.
#include <string>

#include "engine/core/Script.h"
#include "meta/profile/PlayerInfo.h"

namespace velmor_app {

class ProfileNotice : public eng::Script {
  public:
    void update() override;

    // The text told for a load report, empty when there is nothing to tell.
    static std::string MessageFor(const PlayerInfo::LoadReport& report);

    bool shown() const { return shown_; }

  private:
    bool shown_ = false;
};

}  // namespace velmor_app
