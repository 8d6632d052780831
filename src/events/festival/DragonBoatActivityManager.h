#pragma once
// The dragon-boat activity as far as the front screen and the share card ask: this platform runs none,
// so it counts as complete, and its share card has no picture of its own until one is given.
#include <memory>
#include <string>

#include "data/settings/OnlineSettings.h"
#include "engine/render/Texture2D.h"

struct DragonBoatActivityManager {
    static bool IsDragonActivityComplete() { return true; }
    static DragonBoatActivityManager& Instance() {
        static DragonBoatActivityManager m;
        return m;
    }
    // The online "dragonboatshare_content" (empty when absent): the caption of the dragon-boat card.
    static std::string DragonBoatShareContent() {
        return OnlineSettings::instance().GetValue("dragonboatshare_content", std::string());
    }
    // The activity's second share picture, or none.
    std::shared_ptr<const eng::Texture2D> SharePopupPic2;
};
