#pragma once
// Saves a profile and reads it back into a fresh one.
#include <memory>

#include "ProfileFixture.h"

inline std::unique_ptr<PlayerInfo> SaveAndReload(PlayerInfo& p) {
    p.SetDirty();
    p.Save();
    auto back = std::make_unique<PlayerInfo>();
    back->Load();
    return back;
}
