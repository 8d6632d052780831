/*
 * Checks the records that answer whether something was already shown, bought or watched today. The
 * popup flags turn with the device's local day, while two others take the day from the online
 * setting share_systime, so the tests move the wall clock or the setting and read the flag again.
 * Flags of one shape are driven from tables of member pointers. The day tests fix the culture's
 * date pattern and time zone first, so that dates and the day border come out the same on any
 * machine.
 */
#include "meta/profile/PlayerInfoDailyRecords.h"

#include <functional>

#include "PlayerInfoRecords_support.h"

namespace {
using DR = PlayerInfoDailyRecords;
// Getter and setter share one name, so the member pointer's type picks the overload: the const one
// without arguments reads, the one taking bool writes.
struct DayFlag {
    const char* name;
    bool (DR::*get)() const;
    void (DR::*set)(bool);
};
// Every once-a-day popup flag of the device's calendar day.
const DayFlag kDayFlags[] = {
    {"ReviveRelay", &DR::HasShownReviveRelayPopupToday, &DR::HasShownReviveRelayPopupToday},
    {"IntegralWall", &DR::HasShownIntegralWallInfosToday, &DR::HasShownIntegralWallInfosToday},
    {"BoardAd", &DR::HasShownBoardAdPopupToday, &DR::HasShownBoardAdPopupToday},
    {"BBSi", &DR::HasShowBBSiToday, &DR::HasShowBBSiToday},
    {"Public", &DR::HasShownPublicPopupToday, &DR::HasShownPublicPopupToday},
    {"Dragon", &DR::HasShownDPopupToday, &DR::HasShownDPopupToday},
    {"MonkeyK", &DR::HasShownMonkeyKPopupToday, &DR::HasShownMonkeyKPopupToday},
    {"Ninja", &DR::HasShownNinjaPopupToday, &DR::HasShownNinjaPopupToday},
    {"WakeBoard", &DR::HasShownGWWakeBoarPopupToday, &DR::HasShownGWWakeBoarPopupToday},
    {"OPPO", &DR::HasShownOPPOPopupToday, &DR::HasShownOPPOPopupToday},
    {"ParentMode", &DR::HasShownParentModePopupToday, &DR::HasShownParentModePopupToday},
};

// Sets the clock so that the device's local time is the given one. Ticks are 100 ns, so dividing
// by 10'000 gives milliseconds, and the zone offset is taken off to reach UTC: with 480 minutes,
// midnight on 6 May becomes 16:00 on 5 May. The parts must form a real date, since the result is
// used unchecked.
void SetLocal(int offsetMinutes, int y, int mo, int d, int h, int mi, int s) {
    const auto local = *Tovrik::DateTime::TryFromParts(y, mo, d, h, mi, s);
    const auto utcMs = (local.Ticks() - Tovrik::DateTime::UnixEpoch().Ticks()) / 10'000 -
                       static_cast<std::int64_t>(offsetMinutes) * 60'000;
    eng::WallClock::setNowUtcMs(utcMs);
}
}  // namespace

TEST_F(ProfileTest, PopupDayFlagsTurnAtLocalMidnightAndPersist) {
    eng::Culture::setShortDatePattern("MM/dd/yyyy");
    eng::Culture::setTimeZoneOffsetMinutes(480);
    for (const auto& f : kDayFlags) {
        SCOPED_TRACE(f.name);
        PlayerInfo p;
        auto& r = p.DailyRecords();
        EXPECT_FALSE((r.*f.get)()) << "a new profile has shown nothing";
        (r.*f.set)(false);
        EXPECT_FALSE(p.dirty()) << "writing false does nothing";
        // One second before midnight, so the flag must turn when the clock moves on by a single
        // second.
        SetLocal(480, 2024, 5, 5, 23, 59, 59);
        (r.*f.set)(true);
        EXPECT_TRUE(p.dirty());
        EXPECT_TRUE((r.*f.get)());
        auto back = SaveAndReload(p);
        EXPECT_TRUE((back->DailyRecords().*f.get)()) << "reaches the file";
        SetLocal(480, 2024, 5, 6, 0, 0, 0);
        EXPECT_FALSE((back->DailyRecords().*f.get)()) << "a new local day";
        SetLocal(480, 2024, 5, 4, 12, 0, 0);
        EXPECT_TRUE((back->DailyRecords().*f.get)()) << "clock set back: shown until that day is over";
    }
}

TEST_F(ProfileTest, ReviveAndServerDayRecords) {
    eng::Culture::setShortDatePattern("MM/dd/yyyy");
    eng::Culture::setTimeZoneOffsetMinutes(480);
    std::optional<std::string> server;
    // The callback holds server by reference, so each assignment below changes the server day that
    // the next read sees, without touching the device clock.
    ProfileServices::SetOnlineSettings([&](std::string_view key) -> std::optional<std::string> {
        return key == "share_systime" ? server : std::nullopt;
    });
    PlayerInfo p;
    auto& r = p.DailyRecords();
    SetLocal(480, 2024, 5, 5, 23, 59, 59);
    EXPECT_FALSE(r.HasFreeReviveDataToday());
    r.HasFreeReviveDataToday(true);
    EXPECT_TRUE(r.HasFreeReviveDataToday());
    SetLocal(480, 2024, 5, 4, 12, 0, 0);
    EXPECT_FALSE(r.HasFreeReviveDataToday()) << "only the very day, not a later stored one";
    SetLocal(480, 2024, 5, 6, 0, 0, 0);
    EXPECT_FALSE(r.HasFreeReviveDataToday());

    struct ServerFlag {
        const char* name;
        bool (DR::*get)() const;
        void (DR::*set)(bool);
        // Whether writing false records the day as well. Revives5 stays due after false; AppDl
        // does not.
        bool storesOnFalse;
    };
    const ServerFlag flags[] = {
        {"Revives5", &DR::LastDateBuyRevives5Time, &DR::LastDateBuyRevives5Time, false},
        {"AppDl", &DR::ShouldShowAppDll, &DR::ShouldShowAppDll, true},
    };
    for (const auto& f : flags) {
        SCOPED_TRACE(f.name);
        server = "05/06/2024";
        EXPECT_TRUE((r.*f.get)()) << "due on a new profile";
        (r.*f.set)(false);
        EXPECT_EQ((r.*f.get)(), !f.storesOnFalse);
        (r.*f.set)(true);
        EXPECT_FALSE((r.*f.get)()) << "not again on the same server day";
        EXPECT_FALSE((SaveAndReload(p)->DailyRecords().*f.get)());
        server = "05/07/2024";
        EXPECT_TRUE((r.*f.get)()) << "due on the next server day";
    }

    server.reset();
    // Without a server day the video record is tested on the device clock: seen at 08:00 on 6 May,
    // gone at the next midnight.
    SetLocal(480, 2024, 5, 6, 8, 0, 0);
    r.lastTimeAVideoForKeysWasSeen(false);
    EXPECT_TRUE(r.lastTimeAVideoForKeysWasSeen()) << "the video is recorded whatever the value";
    SetLocal(480, 2024, 5, 7, 0, 0, 0);
    EXPECT_FALSE(r.lastTimeAVideoForKeysWasSeen());
}

TEST_F(ProfileTest, VipNotifiesOnEverySetAndDownloadWindowReadsTheStoredDate) {
    PlayerInfo p;
    auto& r = p.DailyRecords();
    std::vector<bool> told;
    p.updateSuperVIP.subscribe([&](bool active) { told.push_back(active); });
    r.SuperVIP(2);
    r.SuperVIP(1);
    r.SuperVIP(1);
    // Setting 1 twice is told twice, and 2 is told as false: subscribers hear each set, not each
    // change.
    EXPECT_EQ(told, (std::vector<bool>{false, true, true}));
    EXPECT_TRUE(r.OpenSuperVIP3());
    r.OpenSuperVIP(true);
    r.IsFirstRevive(false);
    r.LatestAvailableAssetBundlesVersion(7);
    r.hasShownBBSPopup(true);  // saved at once
    // A second profile loads straight from disk before p has been saved in any other way, so it
    // can see the BBS flag only if that setter saved.
    PlayerInfo disk;
    disk.Load();
    EXPECT_TRUE(disk.DailyRecords().hasShownBBSPopup());
    auto back = SaveAndReload(p);
    EXPECT_EQ(back->DailyRecords().SuperVIP(), 1);
    EXPECT_TRUE(back->DailyRecords().OpenSuperVIP());
    EXPECT_FALSE(back->DailyRecords().IsFirstRevive());
    EXPECT_EQ(back->DailyRecords().LatestAvailableAssetBundlesVersion(), 7);

    // The window includes its last day: 05/31 counts, 06/01 does not, and 04/30 lies before the
    // start.
    std::map<std::string, std::string> settings{{"AppDLSTime", "20240501"}, {"AppDLETime", "20240531"}};
    ProfileServices::SetOnlineSettings([&](std::string_view key) -> std::optional<std::string> {
        auto it = settings.find(std::string(key));
        return it == settings.end() ? std::nullopt : std::optional<std::string>(it->second);
    });
    struct Case {
        const char* stored;
        bool inWindow;
    };
    for (auto [stored, inWindow] : {Case{"05/15/2024", true}, Case{"05/31/2024", true},
                                    Case{"06/01/2024", false}, Case{"04/30/2024", false}}) {
        // Written directly into its slot, so each case picks the stored date whatever today is.
        p.Ref<ProfileKey::LastTimeGetAppDLCoinDate>() = stored;
        EXPECT_EQ(r.HasGetAppDLCoin(), inWindow) << stored;
    }
    settings.clear();  // the window is today only
    SetNow(2024, 5, 5);
    p.Ref<ProfileKey::LastTimeGetAppDLCoinDate>() = "05/05/2024";
    EXPECT_TRUE(r.HasGetAppDLCoin());
    p.Ref<ProfileKey::LastTimeGetAppDLCoinDate>() = "05/04/2024";
    EXPECT_FALSE(r.HasGetAppDLCoin());
}
