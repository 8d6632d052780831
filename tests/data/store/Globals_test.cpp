/*
 * Checks the static helpers in Globals: the choice of server address, the day count, the text
 * forms of maps and lists, platform paths and links, and the node and animation helpers. The
 * conversion tests read and write Board keys through the EnumNames table below. Some tests change
 * process-wide state, such as the server mode, the platform or the simulated Java class, and put
 * it back before they end, because the tests share one process. The tests on nodes and clips build
 * an engine of their own and run a frame where a destruction has to take effect.
 */
#include "data/store/Globals.h"

#include <gtest/gtest.h>

#include <utility>

#include "data/device/DeviceUtility.h"
#include "engine/core/Engine.h"
#include "engine/native/Simulator.h"
#include "engine/platform/Application.h"
#include "online/platform/Corvala.h"
#include "online/social/Friend.h"
#include "testkit/LogCapture.h"

namespace {

enum class Board { name1 = 0, name2 = 1 };

}  // namespace

template <>
struct Tovrik::Common::EnumNames<Board> {
    // These names are the keys in the texts of the conversion tests. The match is exact in case:
    // "NAME1" is read as no key.
    static constexpr std::array<std::pair<Board, std::string_view>, 2> entries{
        {{Board::name1, "name1"}, {Board::name2, "name2"}}};
};

namespace {

TEST(Globals, BaseUrlFollowsServerModeAndLiveIsAlwaysHttps) {
    const struct {
        int mode;
        bool commit;
        std::string_view url;
    } cases[] = {
        {1, false, Globals::BASE_URL_VELMOR}, {1, true, Globals::BASE_URL_VELMOR},
        {0, false, Globals::BASE_URL_TEST},   {7, false, Globals::BASE_URL_TEST},
        {-1, false, Globals::BASE_URL_Beta},  {3, true, Globals::BASE_URL_FURTHER},
    };
    // The modes' own addresses: the test programs' stand-in override set aside for the test.
    const std::string standIn = std::exchange(Globals::BaseUrlOverride, std::string());
    // Mode 7 gives the same address as mode 0, and mode 1 gives its address with the commit flag
    // on or off.
    for (const auto& c : cases) {
        Corvala::isTestServer = c.mode;
        Corvala::commitUID = c.commit;
        EXPECT_EQ(Globals::BASE_URL(), c.url) << c.mode << " " << c.commit;
    }
    Corvala::isTestServer = 1;
    Corvala::commitUID = true;
    // With a start position of 0, rfind can match only at the first character, so this is a prefix
    // test; a miss gives npos, not 0.
    EXPECT_EQ(Globals::BASE_URL().rfind("https://", 0), 0u);
    // the daily-word address was fixed at start, when the mode was the live one
    for (int mode : {1, 0, -1, 2, 3}) {
        Corvala::isTestServer = mode;
        EXPECT_EQ(Globals::DAILY_QUEST_URL(), std::string(Globals::BASE_URL_VELMOR) + "/task/daily") << mode;
    }
    // The checks above are EXPECT, which lets the test go on after a failure, so the override and
    // the server mode are put back even when an address was wrong.
    Globals::BaseUrlOverride = standIn;
    Corvala::ResetForTests();
}

TEST(Globals, DaysPassedCountsFromTheLaunchDay) {
    const int64_t start = 1414627200;
    // The launch day counts as day 1. One second before 86400 is still day 1, and 86400 itself
    // begins day 2. Five days before the start would give -4 by plain arithmetic but is held at 1,
    // and 365 full days plus 5 seconds give 366.
    const std::pair<int64_t, int> cases[] = {{start, 1},
                                             {start + 86399, 1},
                                             {start + 86400, 2},
                                             {start - 5 * 86400, 1},
                                             {start + 365 * 86400 + 5, 366}};
    for (auto [t, days] : cases) EXPECT_EQ(Globals::DaysPassedAt(t), days) << t;
}

TEST(Globals, PairTextsRoundTripAndSkipWhatTheyCannotRead) {
    EXPECT_EQ(Globals::convertEnumBoolDictionaryToString(std::map<Board, bool>{}), "");
    EXPECT_TRUE(Globals::convertStringToEnumBoolDictionary<Board>("").empty());
    // A vector of pairs is taken as well as a map and is written in its own order.
    std::vector<std::pair<Board, bool>> owned{{Board::name1, true}, {Board::name2, false}};
    EXPECT_EQ(Globals::convertEnumBoolDictionaryToString(owned), "name1,True,name2,False");
    // Pieces are read two at a time, so the last "name2", which has no value, is dropped and the
    // pair before it stays.
    EXPECT_EQ(Globals::convertStringToEnumBoolDictionary<Board>("name1,True,name2"),
              (std::map<Board, bool>{{Board::name1, true}}));
    EXPECT_TRUE(Globals::convertStringToEnumBoolDictionary<Board>("NAME1,True").empty());
    // For a repeated key the later value wins: 5 is replaced by -7.
    EXPECT_EQ(Globals::convertStringToEnumIntDictionary<Board>("name1,5,name1,-7"),
              (std::map<Board, int32_t>{{Board::name1, -7}}));
    {
        // An unreadable value costs its pair and logs an error, but nothing is thrown, unlike in
        // the element-wise conversions tested further down.
        testkit::LogCapture log;
        EXPECT_TRUE(Globals::convertStringToEnumIntDictionary<Board>("name1,x").empty());
        EXPECT_TRUE(Globals::convertStringToEnumBoolDictionary<Board>("name1,yes").empty());
        EXPECT_TRUE(log.has(eng::LogLevel::Error, "Source string could not parse int"));
        EXPECT_TRUE(log.has(eng::LogLevel::Error, "Source string could not parse bool"));
    }
    // the text's order survives a round trip; a repeated key keeps its first place
    auto ss = Globals::convertStringToStringStringDictionary("c,d,a,b,c,x,e");
    // The text reads as c=d, a=b, c=x and a lone "e", which is dropped. The second c replaces d
    // with x in place, giving "c,x,a,b"; a container sorted by key would give "a,b,c,x".
    EXPECT_EQ(Globals::convertStringStringDictionaryToString(ss), "c,x,a,b");
}

TEST(Globals, ArrayTextZeroesBadElementsAndRejectsItemsWithoutDash) {
    using M = std::map<Board, std::vector<int32_t>>;
    // Items are joined by semicolons, a dash parts the key from its list, and commas part the
    // numbers.
    EXPECT_EQ(
        Globals::convertEnumIntArrayDictionaryToString(M{{Board::name1, {1, 2, 3}}, {Board::name2, {7}}}),
        "name1-1,2,3;name2-7");
    // An empty list does not survive a round trip: it is written as "name1-", which is read back
    // below as a list holding a single 0.
    EXPECT_EQ(Globals::convertEnumIntArrayDictionaryToString(M{{Board::name1, {}}}), "name1-");
    testkit::LogCapture log;
    // The bad element becomes 0 instead of being left out, so the 3 keeps its index.
    EXPECT_EQ(Globals::convertStringToEnumIntArrayDictionary<Board>("name1-1,x,3"),
              (M{{Board::name1, {1, 0, 3}}}));
    EXPECT_EQ(Globals::convertStringToEnumIntArrayDictionary<Board>("name1-"), (M{{Board::name1, {0}}}));
    // One error comes from the "x" and one from the empty element after "name1-"; the capture was
    // opened before both reads.
    EXPECT_EQ(log.count(eng::LogLevel::Error), 2);
    // Empty items between semicolons and items with an unknown key are passed over, so only name2
    // is left.
    EXPECT_EQ(Globals::convertStringToEnumIntArrayDictionary<Board>(";;other-1;name2-4;"),
              (M{{Board::name2, {4}}}));
    // An item that has text but no dash raises, while the empty items above are skipped.
    EXPECT_THROW(Globals::convertStringToEnumIntArrayDictionary<Board>("name1"), std::invalid_argument);
}

TEST(Globals, ElementWiseConversionsRaiseOnTheFirstBadText) {
    EXPECT_EQ(Globals::convertAllStringToInt({" 12", "-3", "+4"}), (std::vector<int32_t>{12, -3, 4}));
    // 2147483648 is one more than the largest 32-bit value. It raises instead of wrapping, and the
    // "1" read before it is lost with the call.
    EXPECT_THROW(Globals::convertAllStringToInt({"1", "2147483648"}), std::invalid_argument);
    EXPECT_THROW(Globals::convertAllStringToInt({"--1"}), std::invalid_argument);
    EXPECT_EQ(Globals::convertAllStringToBool({"TRUE", "false"}), (std::vector<bool>{true, false}));
    // Bools are read from the words in either case, but the digit 1 is not taken for true.
    EXPECT_THROW(Globals::convertAllStringToBool({"1"}), std::invalid_argument);
    EXPECT_EQ(Globals::convertAllIntToString({-5, 0}), (std::vector<std::string>{"-5", "0"}));
    EXPECT_EQ(Globals::convertAllBoolToString({true, false}), (std::vector<std::string>{"True", "False"}));
}

TEST(Globals, BaseAdUrlIsUnderExternalStorageOrTheAppFolder) {
    using Tovrik::Plugins::DeviceUtility::DeviceUtility;
    // The simulated Java class and DeviceUtility's own state outlast a test, so both are reset
    // here and again at the end.
    native::Simulator::resetAll();
    DeviceUtility::ResetForTests();
    EXPECT_EQ(Globals::BaseAdUrl(), eng::Application::persistentDataPath() + "/tg/pictures/");

    eng::Application::setPlatform(eng::PlatformKind::Android);
    auto& java = native::Simulator::forClass(DeviceUtility::DEVICE_UTILITY_CLASS);
    java.returns("getFilesDir", std::string("/data/files")).returns("getExternalFilesDir", native::Null{});
    EXPECT_EQ(Globals::BaseAdUrl(), "/data/files/tg/pictures/");  // never the file-system root
    // The new answer counts without a reset in between, so an external folder that was null is
    // asked for again on the next call.
    java.returns("getExternalFilesDir", std::string("/sdcard/app"));
    EXPECT_EQ(Globals::BaseAdUrl(), "/sdcard/app/tg/pictures/");

    eng::Application::setPlatform(eng::PlatformKind::Desktop);
    DeviceUtility::ResetForTests();
    native::Simulator::resetAll();
}

TEST(Globals, RatingUrlIsTheStorePageOfThePlatform) {
    const struct {
        eng::PlatformKind platform;
        std::string_view url;
    } cases[] = {
        {eng::PlatformKind::IPhone, Globals::RATING_URL_IPHONE},
        {eng::PlatformKind::Android, Globals::RATING_URL_ANDROID},
        {eng::PlatformKind::Desktop, ""},
    };
    for (const auto& c : cases) {
        eng::Application::setPlatform(c.platform);
        EXPECT_EQ(Globals::RATING_URL(), c.url);
    }
    eng::Application::setPlatform(eng::PlatformKind::Desktop);
}

TEST(Globals, DestroyAllChildrenTakesEveryDirectChildAtTheFrameEnd) {
    eng::Engine engine;
    eng::World& world = engine.world();
    eng::Node& parent = world.create("parent");
    for (const char* n : {"a", "b", "c"}) world.create(n, &parent);
    // This node hangs under "a", not under the parent, and has to go together with "a".
    world.create("grandchild", parent.child(0));
    eng::Node& other = world.create("other");

    // A null parent is accepted and does nothing.
    Globals::DestroyAllChildren(nullptr);
    Globals::DestroyAllChildren(&parent);
    // Destruction takes effect at the end of the frame, so the child count is checked after one
    // has run.
    engine.runFrame(0.016);
    EXPECT_EQ(parent.childCount(), 0);
    EXPECT_FALSE(parent.isDestroyed());
    EXPECT_FALSE(other.isDestroyed());
    // Six nodes were created; the three children and the grandchild are gone, which leaves the
    // parent and "other".
    EXPECT_EQ(world.nodeCount(), 2);
}

}  // namespace

TEST(Globals, AnimationEventIsAddedOncePerPlayerClipTimeAndFunction) {
    eng::Engine engine;
    auto& player = engine.world().create("runner").add<eng::ClipPlayer>();
    auto clip = std::make_shared<eng::Clip>("run", 1.0f);
    player.addClip(clip);
    eng::ClipEvent footstep;
    footstep.time = 0.5f;
    footstep.functionName = "Footstep";

    EXPECT_TRUE(Globals::TryAddAnimationEvent(player, "run", footstep));
    EXPECT_FALSE(Globals::TryAddAnimationEvent(player, "run", footstep)) << "the same event again";
    // The clip is shared with the player, so the added event shows up on this pointer too.
    EXPECT_TRUE(clip->hasEvent(0.5f, "Footstep"));
    footstep.time = 0.75f;
    EXPECT_TRUE(Globals::TryAddAnimationEvent(player, "run", footstep)) << "another time is another event";
    testkit::LogCapture log;
    // An unknown clip name gives false and a log entry, not an exception.
    EXPECT_FALSE(Globals::TryAddAnimationEvent(player, "jump", footstep));
    EXPECT_TRUE(log.contains("no clip named jump"));
}

// Each race or run in a fresh scene makes a new character, whose running state adds its events again:
// what was remembered for players gone must not pile up (every add walked it all).
TEST(Globals, AnimationEventsRememberedForPlayersGoneAreDropped) {
    eng::Engine engine;
    auto clip = std::make_shared<eng::Clip>("run", 1.0f);
    eng::ClipEvent footstep;
    footstep.time = 0.5f;
    footstep.functionName = "Footstep";
    eng::ClipPlayer* player = &engine.world().create("runner").add<eng::ClipPlayer>();
    player->addClip(clip);
    ASSERT_TRUE(Globals::TryAddAnimationEvent(*player, "run", footstep));
    // The record belongs to Globals and not to this engine, so later counts are compared with this
    // value instead of with 1.
    const std::size_t withOne = Globals::RememberedAnimationEventCount();
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        engine.world().destroy(player->node());
        // The frame completes the destruction of the old player before the new one adds its event.
        engine.runFrame(0.016);
        player = &engine.world().create("runner").add<eng::ClipPlayer>();
        player->addClip(clip);
        // The clip is the same object in every round and already has this event, yet the add
        // counts as new because the player differs.
        EXPECT_TRUE(Globals::TryAddAnimationEvent(*player, "run", footstep)) << "a new player is another";
        EXPECT_FALSE(Globals::TryAddAnimationEvent(*player, "run", footstep));
        // The dead player's record goes as the new one comes, so the count holds; without the
        // dropping it would be withOne + 5 after the last round.
        EXPECT_EQ(Globals::RememberedAnimationEventCount(), withOne) << "only the live player's add";
    }
}

TEST(Globals, DebugFriendsAreEmptyEntriesAndPaymentStateStartsCleared) {
    const std::vector<Friend> friends = Globals::GetDebugFriends<Friend>(3);
    ASSERT_EQ(friends.size(), 3u);
    for (const Friend& f : friends) EXPECT_EQ(f.userid, Friend{}.userid);
    EXPECT_TRUE(Globals::GetDebugFriends<Friend>(0).empty());
    // A negative count raises, while 0 gives an empty list.
    EXPECT_THROW(Globals::GetDebugFriends<Friend>(-2), Tovrik::Common::OverflowError);
    // Nothing in a normal start touches the payment channels' state or the debug choices.
    EXPECT_EQ(Globals::simCardId, 0);
    EXPECT_FALSE(Globals::isFirstThirdPayMent);
    EXPECT_EQ(Globals::PayType, 0);
    EXPECT_EQ(Globals::ThirddPayType, 0);
    EXPECT_FALSE(Globals::WechatPay || Globals::ZhifubaoPay || Globals::MessagePay);
    EXPECT_TRUE(Globals::PayTypeList.empty());
    EXPECT_EQ(Globals::AC_BOARD_TYPE, 0);
    EXPECT_EQ(Globals::AC_CHARACTER_TYPE, 0);
    EXPECT_FALSE(Globals::DEBUG_IS_HOVERBOARD_ALWAYS_REWARDED_FOR_MYSERY_POWERUP);
}
