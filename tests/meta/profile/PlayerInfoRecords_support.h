#pragma once
// Saves a profile and reads it back into a fresh one; checks values set through their accessors.
#include <functional>
#include <initializer_list>
#include <memory>

#include "ProfileFixture.h"

inline std::unique_ptr<PlayerInfo> SaveAndReload(PlayerInfo& p) {
    p.SetDirty();
    p.Save();
    auto back = std::make_unique<PlayerInfo>();
    back->Load();
    return back;
}

// One value (or a few that belong together): `holds` is false on a new profile, true once `set` ran,
// and still true after a save and a reload. A setter must leave the change either marked for the next
// save or on disk already, unless the value is quiet: a quiet value reaches the file with the next save.
struct RoundTrip {
    const char* name;
    std::function<void(PlayerInfo&)> set;
    std::function<bool(PlayerInfo&)> holds;
    bool quiet = false;
};

inline void ExpectRoundTrips(std::initializer_list<RoundTrip> cases) {
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerInfo p;
        EXPECT_FALSE(c.holds(p));
        c.set(p);
        EXPECT_TRUE(c.holds(p));
        if (!p.dirty() && !c.quiet) {
            PlayerInfo onDisk;
            onDisk.Load();
            EXPECT_TRUE(c.holds(onDisk)) << "neither marked dirty nor saved: a restart would lose it";
        }
        EXPECT_TRUE(c.holds(*SaveAndReload(p)));
    }
}
