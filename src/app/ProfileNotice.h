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
    // The sentences of a notice; each may hold "{0}": the folder of the kept copies, or why nothing can
    // be saved.
    struct Texts {
        std::string unreadable, unreadableKept, newerVersion, newerVersionKept, cannotSave;
    };

    void update() override;

    // The text told for a load report in those sentences, empty when there is nothing to tell.
    static std::string Compose(const PlayerInfo::LoadReport& report, const Texts& texts);
    // For the console (the caller of a headless game): English, as every line the program prints.
    static std::string MessageFor(const PlayerInfo::LoadReport& report);
    // For the window: the text tables' sentences in the player's language.
    static std::string WindowMessageFor(const PlayerInfo::LoadReport& report);

    bool shown() const { return shown_; }

  private:
    bool shown_ = false;
};

}  // namespace velmor_app
