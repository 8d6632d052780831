#pragma once
// A fresh profile whose save and data folders live in the test's temporary folder.
#include <filesystem>

#include "meta/profile/PlayerInfo.h"
#include "meta/profile/ProfileServices.h"
#include "testkit/TempDir.h"

inline void UseProfileFolders(const testkit::TempDir& dir) {
    PlayerInfo::Reset();
    ProfileServices::ResetForTests();
    const std::filesystem::path root(dir.path());
    ProfileServices::SetFolders(root / "save", root / "data");
    std::filesystem::create_directories(root / "save");
    std::filesystem::create_directories(root / "data");
}
