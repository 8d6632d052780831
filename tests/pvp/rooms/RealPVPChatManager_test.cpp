/*
 * Checks race chat from its configured rows and banned words up to the buttons a player taps. A
 * small CSV table and a word list go into the one RealPVPChatManager, which answers row lookups,
 * word checks and the send cooldown; static functions of the panel then filter and sort rows of
 * that same table. Room events take a separate path, from a protocol table to the subscribers of
 * onGameChat. The manager outlives each test, so a test that depends on rows or words loads its
 * own first.
 */
#include "pvp/rooms/RealPVPChatManager.h"

#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/rt/Value.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Root.h"
#include "engine/ui/Sprite.h"
#include "pvp/net/race/RaceProtocol.h"
#include "pvp/rooms/HRealPVPRoomManager.h"
#include "pvp/rooms/RealPVPGameChatPanel.h"
#include "testkit/EventReports.h"
#include "ui/framework/ShippedStrings.h"
#include "ui/framework/widgets/Layout.h"
#include "velmor_source_dir.h"

namespace {
// Type 1 is an emoji and 2 a fixed word. Place 1 keeps a row in the room, while 0 and 2 both let
// it into a race. InGamePlace 1 is the start of the race and 3 its end. Rows 302 and 305 differ
// only in id and text, so the date alone decides between them. Row 307 has the lowest Order of the
// words and would come first if the room's rows got through.
constexpr const char* kTable =
    "chat rows\n"
    "ChatId,Type,Place,InGamePlace,Order,Content,SpriteName,audio\n"
    "101,1,0,0,2,,chat_smile,\n"
    "102,1,2,0,1,,chat_laugh,\n"
    "103,1,1,0,0,,chat_cry,\n"
    "301,2,2,1,1,hello,,\n"
    "302,2,2,3,2,well run,,\n"
    "305,2,2,3,2,happy new year,,\n"
    "306,2,0,3,1,again,,\n"
    "307,2,1,3,0,room only,,\n";

// The cooldown is cleared before and after a test because the manager is shared: a send left over
// from one test would refuse an early send in the next. Passing std::nullopt means no word list at
// all, which is not the same as a list without matches.
struct Chat {
    RealPVPChatManager& m = RealPVPChatManager::instance();
    explicit Chat(std::optional<std::string> words = std::string("Cheat\r\n外挂\r\nΑΒΓ\r\nｈａｃｋ")) {
        m.Load(kTable, std::move(words));
        m.ResetCooldown();
    }
    ~Chat() { m.ResetCooldown(); }
};

// std::tm counts years from 1900 and months from 0, so day(2019, 2, 4) stores 119 and 1. The
// weekday and day of the year stay 0, as nothing normalizes the value.
std::tm day(int year, int month, int mday, int hour = 12) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = mday;
    t.tm_hour = hour;
    return t;
}

// Keeps the order of the rows, so comparing ids checks the sort as well as the filter.
std::vector<int> ids(const std::vector<const RealPVPChatConfig*>& rows) {
    std::vector<int> out;
    for (auto* r : rows) out.push_back(r->ChatId);
    return out;
}
}  // namespace

// The text is found by ChatId at the moment Words() is called: one row pointer gives English and
// then Chinese as the language changes. Row 301 has the Content "hello", which is not what it
// shows.
TEST(RealPVPChatManager, FixedWordsSpeakTheChosenLanguage) {
    Chat chat;
    const RealPVPChatConfig* hello = chat.m.GetChatConfig(301);
    const RealPVPChatConfig* again = chat.m.GetChatConfig(306);
    ASSERT_TRUE(hello && again);
    {
        const ShippedStringsIn english("english");
        EXPECT_EQ(hello->Words(), "Hi, everyone!");
        EXPECT_EQ(again->Words(), "One more race!");
    }
    {
        const ShippedStringsIn chinese("chinese");
        EXPECT_EQ(hello->Words(), "大家好！");
    }
    RealPVPChatConfig unknown;
    unknown.ChatId = 999;
    unknown.Content = "as configured";
    EXPECT_EQ(unknown.Words(), "as configured") << "a row without a text of its own shows its Content";
}

// The wait is two seconds, and its end is included: after the send at 10.0, 11.9 is refused and
// 12.0 goes out. A refused try does not restart the wait, or 12.0 would fail because of 11.9.
TEST(RealPVPChatManager, OneCooldownForEveryChat) {
    Chat c;
    struct Step {
        float at;
        bool sent;
    } steps[] = {{10.0f, true}, {11.0f, false}, {11.9f, false}, {12.0f, true}, {13.9f, false}, {14.0f, true}};
    for (const Step& s : steps) EXPECT_EQ(c.m.TakeCooldown(s.at), s.sent) << s.at;
}

TEST(RealPVPChatManager, BannedWordsAreTheLinesOfTheListLetterCaseAside) {
    struct Case {
        const char* words;
        const char* text;
        bool banned;
    } cases[] = {
        {"Cheat\r\n外挂\r\nΑΒΓ\r\nｈａｃｋ", "no CHEATing here", true},
        {"Cheat\r\n外挂\r\nΑΒΓ\r\nｈａｃｋ", "用外挂的人", true},
        {"Cheat\r\n外挂\r\nΑΒΓ\r\nｈａｃｋ", "αβγ", true},       // Greek letters fold too
        {"Cheat\r\n外挂\r\nΑΒΓ\r\nｈａｃｋ", "ＨＡＣＫ", true},  // and full-width Latin
        {"Cheat\r\n外挂\r\nΑΒΓ\r\nｈａｃｋ", "good race", false},
        {"Cheat\r\n外挂\r\nΑΒΓ\r\nｈａｃｋ", "che at", false},
        // Lines end in "\r\n": a list written with "\n" alone is one word.
        {"cheat\nhack", "cheat", false},
        {"cheat\nhack", "cheat\nhack", true},
        // An empty line, a trailing line break among them, is a word every text holds.
        {"cheat\r\n\r\nhack", "good race", true},
        {"cheat\r\n", "good race", true},
        {"cheat\r\n", "", true},
        // A line of blanks is a word too.
        {"\t\r\nhack", "good race", false},
        {"\t\r\nhack", "tab\there", true},
    };
    RealPVPChatManager& m = RealPVPChatManager::instance();
    for (const Case& k : cases) {
        // Load has to replace the words, not add to them. The "cheat\r\n" cases leave an empty
        // word behind, and if it stayed, "good race" would still be banned in the "\t\r\nhack"
        // case.
        m.Load({}, std::string(k.words));
        EXPECT_EQ(m.IsBannedWord(k.text), k.banned) << k.words << " / " << k.text;
    }
}

TEST(RealPVPChatManager, TheShippedWordListBansItsWordsAlone) {
    eng::Resources::setContentRoot(std::string(VELMOR_SOURCE_DIR) + "/content");
    RealPVPChatManager& m = RealPVPChatManager::instance();
    m.Load({}, DataConfigReader::LoadText(RealPVPChatManager::kBannedWordPath));
    // The content root is needed for the load alone. It is set back before the first ASSERT, which
    // can leave the test early.
    eng::Resources::setContentRoot("");
    ASSERT_FALSE(m.bannedWords().empty());
    // One empty word would ban every text, so a blank line in the shipped list must fail here.
    for (const std::string& word : m.bannedWords()) EXPECT_FALSE(word.empty());
    EXPECT_FALSE(m.IsBannedWord("good race"));
    EXPECT_TRUE(m.IsBannedWord("a CHEAT"));
}

TEST(RealPVPChatManager, ReceivedRaceChatNeedsItsRowForAnEmojiOrWord) {
    Chat c(std::nullopt);
    EXPECT_TRUE(c.m.CanShowReceived({"u1", RealPVPChatType::FixedWord, 301, ""}));
    EXPECT_FALSE(c.m.CanShowReceived({"u1", RealPVPChatType::FixedWord, 999, ""}));  // unknown id
    EXPECT_FALSE(c.m.CanShowReceived({"u1", RealPVPChatType::Emoji, 999, ""}));
    // Free text was checked by its sender; even without the word list here it shows.
    EXPECT_TRUE(c.m.CanShowReceived({"u1", RealPVPChatType::FreeWord, 0, "big CHEAT"}));
    EXPECT_TRUE(c.m.IsBannedWord("hello")) << "without the word list, own free text is refused";
    EXPECT_EQ(c.m.GetChatConfig(404), nullptr);
}

// Four events go in and two come out. A type or id that cannot be read drops the whole event,
// while overlong text is only cut.
TEST(RealPVPChatManager, RoomEventBecomesAChatMessageOnlyWhenItReads) {
    std::vector<HChatData> heard;
    // The subscription lasts as long as this handle. The handler writes to heard, so heard is
    // declared first and destroyed last.
    auto listen =
        HRealPVPRoomManager::onGameChat().subscribeScoped([&](const HChatData& c) { heard.push_back(c); });
    HRealPVPRoomManager::OnGameChat(RaceProtocol::Chat("u7", 1, 102, ""));
    HRealPVPRoomManager::OnGameChat(RaceProtocol::Chat("u7", 9, 102, ""));  // no such type
    rt::Table noId = RaceProtocol::Chat("u7", 1, 102, "");
    noId.set(rt::Value("chatId"), rt::Value(std::string("102")));  // not an int32
    HRealPVPRoomManager::OnGameChat(noId);
    HRealPVPRoomManager::OnGameChat(RaceProtocol::Chat("u8", 3, 0, std::string(400, 'a')));
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0].uid, "u7");
    EXPECT_EQ(heard[0].chatType, RealPVPChatType::Emoji);
    EXPECT_EQ(heard[0].chatId, 102);
    EXPECT_EQ(heard[1].content.size(), HRealPVPRoomManager::kMaxChatTextBytes);
}

TEST(RealPVPGameChatPanel, RowsOfARaceByPhaseOrderAndFestival) {
    Chat c;
    // Rows 101 and 102 qualify, and Order puts 102 (1) ahead of 101 (2).
    const auto& table = c.m.ConfigDict();
    EXPECT_EQ(ids(RealPVPGameChatPanel::EmojiRows(table)),
              (std::vector<int>{102, 101}));  // 103 is the room's
    using P = RealPVPChatConfig::ChatInGamePlace;
    EXPECT_EQ(ids(RealPVPGameChatPanel::WordRows(table, P::GameStart, day(2019, 3, 1))),
              (std::vector<int>{301}));
    // Row 306 has Order 1 and leads on both dates. Behind it stands 305 on a festival day and 302
    // on any other, never both.
    EXPECT_EQ(ids(RealPVPGameChatPanel::WordRows(table, P::GameEnd, day(2019, 2, 8))),
              (std::vector<int>{306, 305}));
    EXPECT_EQ(ids(RealPVPGameChatPanel::WordRows(table, P::GameEnd, day(2019, 3, 1))),
              (std::vector<int>{306, 302}));
    // The festival runs from midnight on February 4 to midnight on February 12, 2019; an hour
    // later it is over. The year counts too, so the same days of 2020 are ordinary.
    EXPECT_TRUE(RealPVPGameChatPanel::IsFestival(day(2019, 2, 4, 0)));
    EXPECT_TRUE(RealPVPGameChatPanel::IsFestival(day(2019, 2, 12, 0)));
    EXPECT_FALSE(RealPVPGameChatPanel::IsFestival(day(2019, 2, 12, 1)));
    EXPECT_FALSE(RealPVPGameChatPanel::IsFestival(day(2020, 2, 8)));
}

TEST(RealPVPGameChatPanel, ClickGuardAndBubbleSizes) {
    // The refused click at 5.5 must not move the last send: measured from there, 6.0 would be only
    // half a second later and would be refused as well.
    RealPVPGameChatPanel panel;
    EXPECT_FALSE(panel.TakeClick(0.5f)) << "the last send stands at 0 at first";
    EXPECT_TRUE(panel.TakeClick(5.0f));
    EXPECT_FALSE(panel.TakeClick(5.5f));  // two emoji clicks half a second apart send one
    EXPECT_TRUE(panel.TakeClick(6.0f));
    // A text 50 wide gets a frame of 65, but 20 and 44 both get 60 and 100 gets no more than 90.
    // Height adds 30 to the label (24 gives 54), though a label of 10 still gets 48. The shift of
    // 12 is half of what a width of 20 lacks to 44.
    struct Case {
        int width, labelHeight, frameWidth, frameHeight, shift;
    } cases[] = {{20, 24, 60, 54, 12}, {100, 24, 90, 54, 0}, {50, 48, 65, 78, 0}, {44, 10, 60, 48, 0}};
    for (const Case& k : cases) {
        const auto fit = RealPVPHeadChat::FitText(k.width, k.labelHeight);
        EXPECT_EQ(fit.frameWidth, k.frameWidth) << k.width;
        EXPECT_EQ(fit.frameHeight, k.frameHeight) << k.width;
        EXPECT_EQ(fit.shift, k.shift) << k.width;
    }
}

TEST(RealPVPGameChatPanel, WordButtonsStandInTheLayoutsRowAndChangeOnlyWithThePhase) {
    Chat c;
    const ShippedStringsIn english("english");
    eng::Engine engine;
    eng::World& world = engine.world();
    eng::Node& root = world.create("UI Root");
    root.add<ui::Root>();
    eng::Node& panelNode = world.create("ChatPanel", &root);
    eng::Node& rowNode = world.create("WordRow", &panelNode);
    auto& row = rowNode.add<UI::Generic::Layout::HorizontalLayout>();
    row.alignment = UI::Generic::Layout::HorizontalAlignment::Left;
    row.padding = 8;
    eng::Node& item = world.create("WordItem", &panelNode);
    item.add<ui::Sprite>().setSize(80, 40);
    item.add<ui::Button>();
    ui::Label& label = world.create("Label", &item).add<ui::Label>();
    label.overflow = ui::Overflow::ResizeFreely;
    // The template sits under the panel and not in the row, so words() below sees only the buttons
    // that Show puts there.
    item.activate(false);
    auto& panel = panelNode.add<RealPVPGameChatPanel>();
    panel.m_wordGrid = &row;
    panel.m_wordItem = &item;

    using P = RealPVPChatConfig::ChatInGamePlace;
    // Returns the button names, which are the ChatIds, and checks the spacing on the way. Button
    // widths follow their text, so each start is measured from the right edge of the button
    // before.
    auto words = [&] {
        std::vector<std::string> names;
        float right = 0.0f;
        for (int i = 0; i < rowNode.childCount(); ++i) {
            eng::Node& w = *rowNode.child(i);
            names.push_back(w.name());
            const eng::Bounds b = ui::calculateRelativeBounds(rowNode, w, false);
            // Each button starts the padding past the one before, the first at the row's origin.
            EXPECT_FLOAT_EQ(b.min().x, i == 0 ? 0.0f : right + 8) << w.name();
            right = b.max().x;
        }
        return names;
    };
    panel.Show(P::GameEnd, false);
    // Outside the festival days of 2019 the end-of-race words keep row 302 and leave out 305.
    EXPECT_EQ(words(), (std::vector<std::string>{"306", "302"}));
    EXPECT_EQ(panel.wordBuilds(), 1);
    panel.Show(P::GameEnd, true);
    EXPECT_EQ(panel.wordBuilds(), 1);
    // No frame runs between this call and the check of the names, so the old buttons have to be
    // out of the row by the time Show returns.
    panel.Show(P::GameStart, true);
    EXPECT_EQ(panel.wordBuilds(), 2);
    EXPECT_EQ(words(), (std::vector<std::string>{"301"}));

    // A tap on a button: the chat goes out, the panel closes after it, and the race's labels cross
    // (an emoji reports the word label, a word the emoji label).
    testkit::EventReports reports(EventLogType::RealPVP);
    c.m.ResetCooldown();
    const auto seconds = [&](int n) {
        for (int i = 0; i < n * 10; ++i) engine.runFrame(0.1);
    };
    // Two seconds get past the panel's click guard, whose last send stands at 0, and the same wait
    // before the second click covers the two-second cooldown.
    seconds(2);
    rowNode.child(0)->get<ui::Button>()->onClick();
    EXPECT_FALSE(panelNode.isActiveSelf());
    seconds(2);
    panel.OnChatClick(RealPVPChatType::Emoji, "101");
    EXPECT_EQ(reports.reports(),
              (std::vector<std::string>{"RealPVPRoom_ChatEmojiInGame=", "RealPVPRoom_ChatWordInGame="}));
}
