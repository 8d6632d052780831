/*
 * Checks when a character or a board counts as available, with the clock set by hand in a local
 * zone of UTC+8 and the online settings served from a map. A case edits the catalogue entry, fills
 * the map, sets the clock and then asks PlayerInfoAvailability for the answer. The catalogues and
 * the hunt table are global, so a Scope object puts them back when the case ends. The last test
 * leaves the windows aside and checks which settings lookup is in use after a replacement or a
 * reset.
 */
#include "meta/profile/PlayerInfoAvailability.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "PlayerInfoRecords_support.h"
#include "data/settings/OnlineSettings.h"
#include "events/collection/WeeklyHuntManager.h"
#include "meta/profile/ProfileServices.h"
#include "testkit/LogCapture.h"

using Characters::CharacterType;
using Rovurirediz::BoardType;

namespace {
constexpr int kOffset = 480;  // UTC+8
// Sets the UTC clock so that local time reads as given. Ticks are 100 ns, so dividing by 10,000
// gives milliseconds, and the offset is then taken off: 12:00 local becomes 04:00 UTC. The parts
// must form a real date, because the optional is dereferenced unchecked.
void SetLocal(int y, int mo, int d, int h, int mi, int s) {
    const auto local = *DateTime::TryFromParts(y, mo, d, h, mi, s);
    eng::WallClock::setNowUtcMs((local.Ticks() - DateTime::UnixEpoch().Ticks()) / 10'000 -
                                std::int64_t{kOffset} * 60'000);
}
DateTime Local(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    return *DateTime::TryFromParts(y, mo, d, h, mi, s);
}
struct Scope {
    std::map<std::string, std::string> settings;
    Scope() {
        eng::Culture::setTimeZoneOffsetMinutes(kOffset);
        // The lookup captures this and reads the map at the time of the call, so a test can change
        // settings after the Scope is built. A missing key answers nullopt, which is different
        // from an empty value.
        ProfileServices::SetOnlineSettings([this](std::string_view key) -> std::optional<std::string> {
            auto it = settings.find(std::string(key));
            return it == settings.end() ? std::nullopt : std::optional<std::string>(it->second);
        });
    }
    // Runs at the end of every loop pass as well, so one case's catalogue edits do not reach the
    // next.
    ~Scope() {
        Characters::ResetToBuiltIn();
        Rovurirediz::ResetToBuiltIn();
        WeeklyHuntManager::ResetForTests();
    }
};
}  // namespace

TEST_F(ProfileTest, CharacterWindowsFromCatalogueAndOnlineSettings) {
    struct Case {
        const char* name;
        bool hasOnlineSettings;
        DateTime catalogueEnd;
        std::map<std::string, std::string> settings;
        bool active;
        // Compared only as zero or above zero, so the 2 below does not pin the number of log
        // lines.
        int warnings;
    };
    // The smallest date stands for "no date": with it and no settings, the window is open.
    const auto never = DateTime::MinValue();
    // A past catalogue end counts only when the character has online settings, and an online end
    // replaces it, as the 2020 date with an end tomorrow shows. Both bounds are strict: a window
    // that ends or starts exactly at 12:00 is closed at 12:00. A start that cannot be parsed is
    // treated as no start, and the character stays active. The accepted spellings include dashes,
    // dots and slashes, with or without a time.
    const Case cases[] = {
        {"no window at all, dates in the past", false, Local(2020, 1, 1), {}, true, 0},
        {"no dates anywhere", true, never, {}, true, 0},
        {"catalogue end passed", true, Local(2024, 5, 5, 11, 59), {}, false, 0},
        {"disabled", true, never, {{"character_expiretime_king", "disabled"}}, false, 0},
        {"online end exactly now",
         true,
         never,
         {{"character_expiretime_king", "05-05-2024 12:00"}},
         false,
         0},
        {"online end tomorrow",
         true,
         Local(2020, 1, 1),
         {{"character_expiretime_king", "2024-05-06"}},
         true,
         0},
        {"online start exactly now",
         true,
         never,
         {{"character_starttime_king", "05.05.2024 12:00:00"}},
         false,
         0},
        {"online start not a date", true, never, {{"character_starttime_king", "soon"}}, true, 2},
        {"online start later today",
         true,
         never,
         {{"character_starttime_king", "05/05/2024 18:00"}},
         false,
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Scope scope;
        scope.settings = c.settings;
        Characters::characterData.Edit(CharacterType::king).hasOnlineSettings = c.hasOnlineSettings;
        Characters::characterData.Edit(CharacterType::king).defaultExpirationDate = c.catalogueEnd;
        SetLocal(2024, 5, 5, 12, 0, 0);
        testkit::LogCapture log;
        PlayerInfoAvailability a;
        EXPECT_EQ(a.isCharacterActive(CharacterType::king), c.active);
        EXPECT_EQ(log.contains("Reading from online failed"), c.warnings > 0);
    }

    Scope scope;
    Characters::characterData.Edit(CharacterType::king).hasOnlineSettings = true;
    SetLocal(2024, 5, 5, 12, 0, 0);
    // The same object answers all the checks below while settings and clock change under it, so it
    // must look both up anew on each call.
    PlayerInfoAvailability a;
    EXPECT_EQ(a.CharacterExpirationDate(CharacterType::king), DateTime::MaxValue());
    EXPECT_EQ(a.CharacterExpirationTimespan(CharacterType::king),
              DateTime::MaxValue().Ticks() - Local(2024, 5, 5, 12).Ticks());
    // The end date and the time left disagree on purpose here: the date falls back to the far
    // future while the time left is 0. Code that needs to know whether a disabled item has time
    // left must ask for the timespan and not subtract from the date.
    scope.settings["character_expiretime_king"] = "disabled";
    EXPECT_EQ(a.CharacterExpirationDate(CharacterType::king), DateTime::MaxValue())
        << "the catalogue default, after the warnings";
    {
        testkit::LogCapture quiet;
        EXPECT_EQ(a.CharacterExpirationTimespan(CharacterType::king), 0) << "but no time left";
        scope.settings["hoverboard_expiretime_kitty"] = "disabled";
        EXPECT_EQ(a.BoardExpirationTimespan(Rovurirediz::BoardType::kitty), 0);
        EXPECT_FALSE(quiet.contains("Unable to convert")) << "a disabled item's time left reads no date";
        EXPECT_FALSE(quiet.contains("Reading from online failed"));
        scope.settings.erase("hoverboard_expiretime_kitty");
    }

    // the window ends at local midnight, not at UTC midnight
    scope.settings["character_expiretime_king"] = "06-05-2024 00:00";
    // The text is read day first, as 6 May. Its local midnight is 16:00 UTC on 5 May, one second
    // after this clock, and one second is 10,000,000 ticks. Read as UTC, the window would stay
    // open eight hours longer.
    SetLocal(2024, 5, 5, 23, 59, 59);
    EXPECT_TRUE(a.isCharacterActive(CharacterType::king));
    EXPECT_EQ(a.CharacterExpirationTimespan(CharacterType::king), 10'000'000);
    SetLocal(2024, 5, 6, 0, 0, 0);
    EXPECT_FALSE(a.isCharacterActive(CharacterType::king));
}

TEST_F(ProfileTest, BoardWindowsByUnlockTypeHuntAndSettings) {
    using U = Rovurirediz::UnlockType;
    struct Case {
        const char* name;
        U unlockType;
        bool timeLimit;
        bool awarded;
        std::map<std::string, std::string> settings;
        bool active;
    };
    // The unlock type and the time limit decide whether settings matter: without a time limit even
    // "disabled" is ignored, while a limited board follows its hoverboard_ keys. A hidden board is
    // inactive until unlocked, and a hunt board depends on the hunt's prize.
    const Case cases[] = {
        {"no time limit", U::coins, false, false, {{"hoverboard_expiretime_kitty", "disabled"}}, true},
        {"hidden until unlocked", U::hiddenUntillUnlocked, false, false, {}, false},
        {"hunt board not awarded", U::itemHunt, false, false, {}, false},
        {"hunt board awarded", U::itemHunt, false, true, {}, true},
        {"limited, disabled", U::coins, true, false, {{"hoverboard_expiretime_kitty", "disabled"}}, false},
        {"limited, no dates", U::coins, true, false, {}, true},
        {"limited, ended", U::coins, true, false, {{"hoverboard_expiretime_kitty", "01-05-2024"}}, false},
        {"limited, starts tomorrow",
         U::coins,
         true,
         false,
         {{"hoverboard_starttime_kitty", "2024-05-06"}},
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Scope scope;
        scope.settings = c.settings;
        auto& board = Rovurirediz::boardData.Edit(BoardType::kitty);
        board = Rovurirediz::Board{};  // no default dates
        board.unlockType = c.unlockType;
        board.hasOnlineTimeLimit = c.timeLimit;
        if (c.awarded) {
            // A hunt period of its own that runs now and pays the board.
            WeeklyHuntManager::InitIfNeeded();
            // Taken after InitIfNeeded, so the edit lands on a table that is already set up.
            auto& one = WeeklyHuntManager::TableForTests()[0];
            one.periodStartDate =
                Tovrik::DateTime::FromParts(2024, 5, 1, 0, 0, 0, 0, Tovrik::DateTimeKind::Local);
            one.periodEndDate =
                Tovrik::DateTime::FromParts(2024, 5, 8, 0, 0, 0, 0, Tovrik::DateTimeKind::Local);
            one.mainPrize.rewardType = CelebrationRewardType::specialBoard;
            one.mainPrize.boardType = BoardType::kitty;
        }
        // Noon on 5 May lies inside the hunt of 1 to 8 May, after the end on 1 May and before the
        // start on 6 May.
        SetLocal(2024, 5, 5, 12, 0, 0);
        EXPECT_EQ(PlayerInfoAvailability().isBoardActive(BoardType::kitty), c.active);
    }
}

// The profile reads the online settings through the lookup the program installs at its start: a test's
// own lookup, or a reset between tests, leaves it in use afterwards (dropped, every later test in the
// same process read no settings at all).
TEST_F(ProfileTest, TheOnlineSettingsLookupComesBackAfterATestsOwnAndAfterAReset) {
    OnlineSettings::SetForTests({{"character_expiretime_king", "disabled"}});
    ProfileServices::ResetForTests();
    EXPECT_EQ(ProfileServices::OnlineSetting("character_expiretime_king"), "disabled");
    ProfileServices::SetOnlineSettings([](std::string_view) { return std::optional<std::string>("own"); });
    EXPECT_EQ(ProfileServices::OnlineSetting("character_expiretime_king"), "own");
    // Null does not switch the settings off; it brings back the lookup that reads OnlineSettings.
    ProfileServices::SetOnlineSettings(nullptr);
    EXPECT_EQ(ProfileServices::OnlineSetting("character_expiretime_king"), "disabled");
    // With no entries left the same lookup answers nullopt, which shows that it reads the current
    // settings and kept no copy of "disabled".
    OnlineSettings::SetForTests({});
    EXPECT_EQ(ProfileServices::OnlineSetting("character_expiretime_king"), std::nullopt);
}
