#include "meta/profile/ProfileSaveHooks.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ProfileFixture.h"
#include "data/store/FileUtil.h"
#include "data/store/Globals.h"

namespace {

using Tovrik::Common::FileUtil;

// Whoever records the saves hears of each snapshot before any copy of it is on disk (a process killed
// just after the write has announced what it wrote), with the payload the disk then holds.
TEST_F(ProfileTest, EachSaveIsAnnouncedWithItsPayloadBeforeItReachesTheDisk) {
    PlayerInfo p;
    std::vector<std::string> announced;
    std::vector<bool> onDiskWhenAnnounced;
    const eng::ScopedConnection heard =
        ProfileSaveHooks::SnapshotSaved().subscribeScoped([&](std::string_view payload) {
            announced.emplace_back(payload);
            const auto files = FileUtil::GetFilesForPath((SaveFolder() / "playerdata").string(), true);
            onDiskWhenAnnounced.push_back(!files.empty() &&
                                          FileUtil::Load((SaveFolder() / "playerdata").string(),
                                                         ProfileServices::ProfileSecret(), std::nullopt,
                                                         false) == payload);
        });
    for (int coins : {5, 6}) {
        p.amountOfCoins(coins);
        p.SaveIfDirty();
    }
    p.SaveIfDirty();  // nothing changed: no save, nothing announced
    ASSERT_EQ(announced.size(), 2u);
    EXPECT_NE(announced[0], announced[1]);
    EXPECT_EQ(onDiskWhenAnnounced, (std::vector<bool>{false, false}));
    EXPECT_EQ(FileUtil::Load((SaveFolder() / "playerdata").string(), ProfileServices::ProfileSecret(),
                             std::nullopt, false),
              announced[1]);
}

}  // namespace
