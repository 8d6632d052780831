#pragma once
// The scratch-card activity as far as the share card asks: its share picture, none until the activity
// gives one.
#include <memory>

#include "engine/render/Texture2D.h"

class ScratchActivityManager {
  public:
    static ScratchActivityManager& Instance() {
        static ScratchActivityManager m;
        return m;
    }
    std::shared_ptr<const eng::Texture2D> SharePopupPic;
};
