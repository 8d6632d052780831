#pragma once
// A profile world of its own for each test: save and data folders in a temporary folder, a pinned wall
// clock and time zone, no online settings, fresh neighbour singletons.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "data/store/BuildKeys.h"
#include "engine/platform/Application.h"
#include "engine/platform/Culture.h"
#include "engine/platform/WallClock.h"
#include "events/festival/ScoreChallangeManager.h"
#include "events/holiday/DailyTaskLogic.h"
#include "events/lottery/LotteryManager.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/ProfileServices.h"
#include "meta/progression/MissionsManager.h"
#include "testkit/TempDir.h"

using Tovrik::DateTime;

class ProfileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        contentPath_ = eng::Application::contentPath();
        ProfileServices::ResetForTests();
        ProfileServices::SetFolders(SaveFolder(), DataFolder());
        std::filesystem::create_directories(SaveFolder());
        std::filesystem::create_directories(DataFolder());
        eng::WallClock::setNowUtcMs(1'714'900'000'000);  // 2024-05-05 09:06:40 UTC
        eng::Culture::setTimeZoneOffsetMinutes(0);
        PlayerInfo::Reset();
        PlayerInfo::currentOpenId(PlayerInfo::defaultOpenId);
        LotteryManager::Instance().SetLottery(std::string());
        ScoreChallangeManager::Instance().receiveAwardDict.clear();
        DailyTaskLogic::GetInstance().RestoreDailyTaskWithString("");
        MissionsManager::Reset();
    }
    void TearDown() override {
        PlayerInfo::Reset();
        ProfileServices::ResetForTests();
        eng::WallClock::clearOverride();
        eng::Culture::reset();
        // A test that points the content folder elsewhere leaves the build keys of that folder behind;
        // the next test (in the same process) must see the real keys again.
        if (eng::Application::contentPath() != contentPath_) {
            eng::Application::setContentPath(contentPath_);
            BuildKeys::Reload();
        }
    }

    std::filesystem::path SaveFolder() const { return std::filesystem::path(dir_.path()) / "files" / "save"; }
    std::filesystem::path DataFolder() const { return std::filesystem::path(dir_.path()) / "data"; }
    std::filesystem::path Slot(int n) const { return SaveFolder() / ("playerdata." + std::to_string(n)); }

    static void SetNow(int year, int month, int day, int hour = 12, int minute = 0) {
        const auto t = *DateTime::TryFromParts(year, month, day, hour, minute);
        eng::WallClock::setNowUtcMs((t.Ticks() - DateTime::UnixEpoch().Ticks()) / 10'000);
    }

    testkit::TempDir dir_;
    // Preferences a test writes go to a folder of its own, never to the user's data folder.
    testkit::ScopedDataPath dataPath_;
    std::string contentPath_;
};
