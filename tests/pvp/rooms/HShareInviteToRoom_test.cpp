/*
 * Checks how a shared room link is turned into text and back, when it may be offered to the
 * player, and when the game asks the phone SDK for one. The first test works on RoomShareData
 * alone, with a fixed time passed in. The others run the real menus against a simulated SDK that
 * records each call, so reads and clears are checked by counting method names. The simulated read
 * returns null, so a test that needs link data hands the text to OnReadFeatureShareData itself.
 * The settings, clock and room singletons are process-wide, so the fixture prepares them before
 * each test and resets them afterwards.
 */
#include "pvp/rooms/HShareInviteToRoom.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "data/device/DeviceUtility.h"
#include "data/settings/OnlineSettings.h"
#include "engine/codec/Base64.h"
#include "engine/core/Resources.h"
#include "engine/platform/Application.h"
#include "framework/events/Layers.h"
#include "meta/profile/PlayerInfo.h"
#include "online/account/clock/ServerTimeManager.h"
#include "pvp/home/PvpSelection.h"
#include "pvp/rooms/HRealPVPRoomManager.h"
#include "testkit/MenuScene.h"
#include "testkit/SimulatedActivity.h"
#include "testkit/TempDir.h"
#include "ui/framework/HUIModal.h"
#include "ui/framework/ScreenFrameworkTypes.h"
#include "ui/framework/UIScreenController.h"
#include "ui/ingame/PlayLoopTypes.h"
#include "velmor_source_dir.h"

namespace {

constexpr std::int64_t kShareNow = 1767000000;

std::string Version() {
    return Tovrik::Plugins::DeviceUtility::DeviceUtility::GetBundleVersion();
}

// A link that passes every check for a player called "me": someone else's id, a name, the running
// bundle version and a close time 300 past the pinned clock. Tests spoil one field at a time, so a
// refusal can be traced to that field.
RoomShareData Link() {
    RoomShareData d;
    d.playerId = "friend7";
    d.roomId = "S12";
    d.playerName = "小明";
    d.closeTime = kShareNow + 300;
    d.bundleVersion = Version();
    return d;
}

TEST(RoomShareData, ReadsWholeKeysInAnyOrderAndDropsWhatCannotBeOffered) {
    const RoomShareData d = Link();
    const std::string text = d.Build();
    // Pins the exact part order and shows that only the name is Base64 encoded. The non-ASCII name
    // also proves that encoding and decoding keep its bytes.
    EXPECT_EQ(text, "playerId=friend7&roomId=S12&playerName=" + codec::base64Encode("小明") +
                        "&closeTime=" + std::to_string(kShareNow + 300) + "&bundleVersion=" + Version());
    const RoomShareData back = RoomShareData::Parse(text);
    EXPECT_EQ(back.playerName, "小明");
    EXPECT_TRUE(back.Offerable(kShareNow, "me", Version()));

    // Another order, unknown parts, a key inside another key's name, a later part replacing an earlier.
    const RoomShareData shuffled =
        RoomShareData::Parse("bundleVersion=" + Version() +
                             "&xroomId=EVIL&roomId=OLD&junk&playerName=" + codec::base64Encode("b") +
                             "&roomId=S12&closeTime=" + std::to_string(kShareNow + 1) + "&playerId=p");
    // The later roomId wins over OLD, and xroomId leaves it alone because keys are compared whole,
    // not searched for as substrings.
    EXPECT_EQ(shuffled.roomId, "S12");
    EXPECT_EQ(shuffled.playerName, "b");
    // A close time just 1 past now is still open. Together with the row below whose close time
    // equals now, this fixes the boundary: now must be strictly less than closeTime.
    EXPECT_TRUE(shuffled.Offerable(kShareNow, "me", Version()));

    // ownId and ownVersion describe the receiving player, so the same link text can be refused
    // just by changing who reads it.
    struct Case {
        const char* name;
        std::string text;
        std::string ownId;
        std::string ownVersion;
    };
    RoomShareData closed = d;
    closed.closeTime = kShareNow;
    RoomShareData nameless = d;
    nameless.playerName.clear();
    const Case dropped[] = {
        {"closed at the server time", closed.Build(), "me", Version()},
        {"one's own link", text, "friend7", Version()},
        {"another version", text, "me", Version() + ".1"},
        {"no name", nameless.Build(), "me", Version()},
        {"a name that is not Base64",
         "playerId=p&roomId=S1&playerName=%%%&closeTime=9999999999&bundleVersion=" + Version(), "me",
         Version()},
        {"a close time that is not a number",
         "playerId=p&roomId=S1&playerName=YQ==&closeTime=12x&bundleVersion=" + Version(), "me", Version()},
        {"an overlong room id",
         "playerId=p&roomId=" + std::string(300, 'R') +
             "&playerName=YQ==&closeTime=9999999999&bundleVersion=" + Version(),
         "me", Version()},
        {"nothing", "", "me", Version()},
    };
    // Parse has to accept malformed and empty text without failing, since the verdict is only
    // taken from Offerable on its result.
    for (const Case& c : dropped) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(RoomShareData::Parse(c.text).Offerable(kShareNow, c.ownId, c.ownVersion));
    }
}

// The menus with the multiplayer hub on top, friend matches on, on a simulated phone.
struct ShareLink : ::testing::Test {
    // Members are destroyed in reverse order, so the engine goes before the simulated phone and
    // the data path.
    testkit::ScopedDataPath data;
    testkit::SimulatedPhone phone;
    eng::Engine engine;
    // Not owned; it points at the simulator that SetUp attaches and is null until then.
    native::Simulator* sdk = nullptr;

    void SetUp() override {
        eng::Application::setPlatform(eng::PlatformKind::Android);
        sdk = &testkit::AttachSimulatedActivity();
        // Null answers mean that the call itself delivers no link, which keeps reading and
        // receiving as separate steps in the tests.
        for (const char* m : {"readFeatureShareData", "clearFeatureShareData"})
            sdk->returns(m, native::Null{});
        PlayerInfo::Instance().corvalaUserId("me");
        // Pinned to the time that Link() counts from, so whether a link is closed does not depend
        // on the real clock.
        ServerTimeManager::pinnedForTests = kShareNow;
        OnlineSettings::SetForTests({{"IsRealPvpOn", "true"},
                                     {"isRealPVPRoomEnable", "true"},
                                     {"isRealPVPFriendMatchEnable", "true"}});
        HRealPVPRoomManager::instance().ResetForTests();
        HShareInviteToRoom::instance().ResetForTests();
        eng::Application::setPlaying(true);
        Layers::RegisterEngineLayers();
        uiframework::registerTypes();
        playloop::registerTypes();
        PvpSelection::registerType();
        eng::Resources::setContentRoot(VELMOR_SOURCE_DIR "/content");
        UIScreenController::ResetForTests();
        testkit::MakeMenuScene(engine);
    }
    // Runs before the fixture's members are destroyed, so the engine still exists while the
    // screens are reset.
    void TearDown() override {
        UIScreenController::ResetForTests();
        eng::Resources::setContentRoot("");
        HShareInviteToRoom::instance().ResetForTests();
        HRealPVPRoomManager::instance().ResetForTests();
        ServerTimeManager::pinnedForTests.reset();
        OnlineSettings::ResetForTests();
        PlayerInfo::Instance().corvalaUserId("");
        eng::Application::setPlatform(eng::PlatformKind::Desktop);
    }
    // Runs a few frames after the push so the screen can settle; callers then assert that it
    // really is on top.
    void hub() {
        UIScreenController::PushScreen("PvpSelection");
        for (int i = 0; i < 5; ++i) engine.runFrame();
    }
    // Counts from the start of the test and is never reset, so expected values are running totals.
    int count(const std::string& method) const {
        int n = 0;
        for (const native::Call& c : sdk->calls())
            if (c.method == method) ++n;
        return n;
    }
};

TEST_F(ShareLink, ReadsOnTheFirstShowAndEachResumeAndClearsWhatItRead) {
    // Nothing on top that may show an invitation: the data stays with the SDK.
    HShareInviteToRoom::instance().FirstTryRoomGameData();
    EXPECT_EQ(count("readFeatureShareData"), 0);
    hub();
    ASSERT_EQ(UIScreenController::GetTopScreenName(), "PvpSelection");
    HShareInviteToRoom::instance().OnResume();
    // The total covers both opening the hub and the resume, which together must cause exactly one
    // read.
    ASSERT_EQ(count("readFeatureShareData"), 1);
    EXPECT_EQ(HRealPVPRoomManager::state, HMemberState::Online);

    // A stale link is consumed and shows nothing.
    RoomShareData stale = Link();
    stale.closeTime = kShareNow - 1;
    // Closed by 1, so no invitation appears, yet the SDK's copy is still cleared; otherwise the
    // same dead link could be read again on the next resume.
    HShareInviteToRoom::instance().OnReadFeatureShareData(stale.Build());
    EXPECT_EQ(count("clearFeatureShareData"), 1);
    EXPECT_FALSE(HUIModal::IsShown());

    // Later shows of the menu read nothing; a return from the background reads again.
    HShareInviteToRoom::instance().FirstTryRoomGameData();
    EXPECT_EQ(count("readFeatureShareData"), 1);
    HShareInviteToRoom::instance().OnResume();
    ASSERT_EQ(count("readFeatureShareData"), 2);
    HShareInviteToRoom::instance().OnReadFeatureShareData(Link().Build());
    EXPECT_EQ(count("clearFeatureShareData"), 2);
    EXPECT_TRUE(HUIModal::IsShown());
    // Closes the invitation so that it does not stay up after the test.
    HUIModal::instance()->ClearModal();
}

TEST_F(ShareLink, IsReadOnlyWithBothRoomSwitchesOn) {
    struct Row {
        const char* room;
        const char* friends;
        int reads;
    };
    hub();
    ASSERT_EQ(UIScreenController::GetTopScreenName(), "PvpSelection");
    // With no settings at all, the first-show attempt must not read either: the first row below
    // still expects a total of 0.
    OnlineSettings::SetForTests({});
    HShareInviteToRoom::instance().FirstTryRoomGameData();
    int reads = 0;
    // The reads column is what each row adds, so the expected totals run 0, 0, 0, 1. A null room
    // stands for a switch that is absent, which must act like "false".
    for (const Row& r : {Row{nullptr, "true", 0}, Row{"false", "true", 0}, Row{"true", "false", 0},
                         Row{"true", "true", 1}}) {
        SCOPED_TRACE(std::string(r.room ? r.room : "unset") + "/" + r.friends);
        std::map<std::string, std::string> settings{{"IsRealPvpOn", "true"},
                                                    {"isRealPVPFriendMatchEnable", r.friends}};
        // The key is left out of the map rather than set to an empty value, so the unset case is
        // really tested.
        if (r.room != nullptr) settings["isRealPVPRoomEnable"] = r.room;
        OnlineSettings::SetForTests(settings);
        EXPECT_EQ(HRealPVPRoomManager::isRealPVPFriendMatchEnable(), r.reads == 1);
        // Fires the application's resume event instead of calling OnResume directly, so the last
        // row passes only if that event is wired through to the read.
        UIScreenController::OnApplicationResumed().invoke();
        reads += r.reads;
        EXPECT_EQ(count("readFeatureShareData"), reads);
    }
}

}  // namespace
