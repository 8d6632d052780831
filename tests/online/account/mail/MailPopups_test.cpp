// The mail box, its entry buttons and the mail detail on the shipped layouts: rows reused and filled,
// the entry's count and dot, the settings popup's mail entry, a row's tap into the detail, the detail's
// caption, icons and buttons, and a claim made from it over loopback.
#include <gtest/gtest.h>

#include <any>
#include <string>

#include "../../../ui/framework/ShippedStrings.h"
#include "MailTestKit.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/WallClock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Tween.h"
#include "framework/events/Layers.h"
#include "meta/profile/PlayerInfoSocial.h"
#include "online/account/mail/MailDetailPopup.h"
#include "online/account/mail/MyMailPopup.h"
#include "testkit/MenuScene.h"
#include "ui/framework/ScreenFrameworkTypes.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIButtonChangeScreen.h"
#include "ui/framework/UIScreenController.h"
#include "ui/front/SettingsPopup.h"
#include "ui/ingame/PlayLoopTypes.h"
#include "velmor_source_dir.h"

namespace {

using mailtest::HttpStub;

// Opens the mail screens on the menu scene built from the shipped layouts, presses their buttons
// and reads the widgets they fill. TakeIn puts a list reply into the MailManager store, open()
// pushes a popup and runs a frame, and further frames let tweens and loopback replies take effect.
// The box, the settings entry and the detail share that store and static fields such as
// MailDetailPopup::MailData, so their data has to be in place before a popup is pushed. The wall
// clock is fixed at kNow, which keeps the ages shown on the rows repeatable.
constexpr int64_t kNow = 1'800'000'000;  // 2027-01-15 16:00 UTC+8

class MailPopupsTest : public mailtest::MailFixture {
  protected:
    void SetUp() override {
        MailFixture::SetUp();
        eng::WallClock::setNowUtcMs(kNow * 1000);
        eng::Application::resetForTests();
        controller = &testkit::MakeShippedMenuScene(engine);
    }
    void TearDown() override {
        // The screens are dropped first and the base class is torn down last, so no screen is left
        // showing a profile and store that have been reset.
        UIScreenController::ResetForTests();
        eng::Resources::setContentRoot("");
        eng::WallClock::clearOverride();
        eng::Application::resetForTests();
        MailDetailPopup::HasMail = false;
        MyMailPopup::FromMailDetail = false;
        MailFixture::TearDown();
    }
    template <typename T>
    T* open(const std::string& name) {
        UIScreenController::PushPopup(name);
        engine.runFrame(1.0 / 60);
        return dynamic_cast<T*>(UIScreenController::GetScreenFromCache(name));
    }
    // Reads the node's own active flag, not its parents', and takes a null node as hidden. A true
    // result therefore also proves that the node exists; a false one does not.
    static bool shown(eng::Node* n) { return n && n->isActiveSelf(); }

    UIScreenController* controller = nullptr;
};

TEST(MailItem, CountsDaysInTheServersZone) {
    const ShippedStringsIn chinese("chinese");
    const int64_t lateYesterday = kNow - 17 * 3600;  // 23:00 UTC+8 the day before
    // The mail dates from 15:00 UTC, and the two moments tried lie one second apart around the
    // next midnight UTC. Only nine hours have passed by then, so the count goes by calendar days
    // that turn at 08:00 UTC+8, not by spans of 24 hours.
    EXPECT_EQ(MailItem::DaysAgoText(lateYesterday, kNow - 8 * 3600 - 1), "今天");  // 07:59:59 UTC+8
    EXPECT_EQ(MailItem::DaysAgoText(lateYesterday, kNow - 8 * 3600), "1天前");     // 08:00 UTC+8
    EXPECT_EQ(MailItem::DaysAgoText(kNow - 3 * 86400, kNow), "3天前");
    // Text that is 60 shorter takes only 42 off the height (212 to 170), so the open height is not
    // simply the text height plus a constant.
    EXPECT_EQ(MailItem::OpenHeight(100, 1.0f), 212);
    EXPECT_EQ(MailItem::OpenHeight(40, 1.0f), 170);
    EXPECT_EQ(MyMailButton::CountText(3), "[2284AF]有[ff0000]3[-]条新消息");
    const ShippedStringsIn english("english");
    EXPECT_EQ(MailItem::DaysAgoText(kNow - 3 * 86400, kNow), "3 days ago");
    EXPECT_EQ(MyMailButton::CountText(3), "[2284AF][ff0000]3[-] new messages");
    // A count of one reads singular in English, the same in Chinese.
    EXPECT_EQ(MailItem::DaysAgoText(lateYesterday, kNow - 8 * 3600), "1 day ago");
    EXPECT_EQ(MyMailButton::CountText(1), "[2284AF][ff0000]1[-] new message");
    const ShippedStringsIn chineseAgain("chinese");
    EXPECT_EQ(MyMailButton::CountText(1), "[2284AF]有[ff0000]1[-]条新消息");
}

TEST_F(MailPopupsTest, ARowGrowsToItsOpenHeightThenShowsItsContent) {
    TakeIn(R"([{"id":"a","title":"Hello","content":"text","startTime":1799900000}])");
    MyMailPopup* box = open<MyMailPopup>("MyMailPopup");
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(box->rows().size(), 1u);
    MailItem& row = *box->rows()[0];
    ASSERT_EQ(row.m_tweeens.size(), 1u);
    auto* grow = dynamic_cast<ui::TweenSize*>(row.m_tweeens[0]);
    ASSERT_NE(grow, nullptr);
    // The text height is forced before the row opens, because SetItemOpen works out the tween's
    // target from it: 100 gives 212, the same as OpenHeight(100, 1.0f).
    row.m_contentLabel->height = 100;
    row.SetItemOpen(true, false);
    EXPECT_FLOAT_EQ(grow->to.y, 212.0f);
    EXPECT_FALSE(shown(row.m_container)) << "the content comes when the row has grown";
    // Thirty frames of 1/60 s make half a second, by which time the tween has to be over.
    for (int i = 0; i < 30; ++i) engine.runFrame(1.0 / 60);
    EXPECT_TRUE(shown(row.m_container));
    EXPECT_EQ(row.m_bagckgroundSprite->height, 212);
    row.SetItemOpen(false, false);
    for (int i = 0; i < 30; ++i) engine.runFrame(1.0 / 60);
    EXPECT_FALSE(shown(row.m_container));
    EXPECT_EQ(row.m_bagckgroundSprite->height, 96);
}

// A row's arrow expands it in the box, where its own claim button claims the mail; the arrow again
// collapses it.
TEST_F(MailPopupsTest, ARowsArrowExpandsItSoItsOwnClaimButtonClaims) {
    stub.route(MailManager::MAIL_CLAIM_URL, HttpStub::Reply{200, R"({"code":200})"});
    stub.route(MailManager::MAIL_REMOVE_URL, HttpStub::Reply{200, R"({"code":200})"});
    TakeIn(R"([{"id":"m","title":"Gift","awardContent":{"coin":300},"award":"1"},{"id":"n","title":"Hi"}])");
    const int coins = PlayerInfo::Instance().amountOfCoins();
    MyMailPopup* box = open<MyMailPopup>("MyMailPopup");
    ASSERT_NE(box, nullptr);
    MailItem& row = *box->rows()[0];
    ui::Button* arrow = row.m_arrowSprite->node().get<ui::Button>();
    ASSERT_NE(arrow, nullptr);
    arrow->onClick();
    EXPECT_EQ(box->CurrentOpen(), &row);
    // Opening the second row closes the first without a press on it. The box keeps the open row in
    // CurrentOpen, and a press on that row's own arrow sets it back to null.
    box->rows()[1]->m_arrowSprite->node().get<ui::Button>()->onClick();
    EXPECT_EQ(box->CurrentOpen(), box->rows()[1]) << "one row open at a time";
    EXPECT_FALSE(row.isOpen());
    box->rows()[1]->m_arrowSprite->node().get<ui::Button>()->onClick();
    EXPECT_EQ(box->CurrentOpen(), nullptr);
    arrow->onClick();
    for (int i = 0; i < 30; ++i) engine.runFrame(1.0 / 60);
    ASSERT_TRUE(shown(row.m_container));
    row.m_getButton->get<ui::Button>()->onClick();
    ASSERT_TRUE(pumpUntil([&] { return PlayerInfo::Instance().amountOfCoins() == coins + 300; }));
    EXPECT_EQ(stub.requestCount(MailManager::MAIL_CLAIM_URL), 1u);
}

// The box keeps its MailItems between openings and refills them by position, so rows()[0] is the
// same object for mail a and later for mail 1.
TEST_F(MailPopupsTest, TheBoxReusesItsRowsAndShowsEachMail) {
    const ShippedStringsIn chinese("chinese");
    // A mail of type 4 packs three parts into its title, split by |: the giver's id, a head and a
    // name. 42||Ann leaves the head empty and 43|head99|Bo names a sprite; the row's title is the
    // name alone.
    TakeIn(R"([{"id":"a","title":"Hello","startTime":1799900000},
               {"id":"g","type":4,"title":"42||Ann","startTime":1799000000},
               {"id":"h","type":4,"title":"43|head99|Bo","startTime":1798000000}])");
    MyMailPopup* box = open<MyMailPopup>("MyMailPopup");
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(box->rows().size(), 3u);
    MailItem* first = box->rows()[0];
    EXPECT_EQ(first->node().name(), "0000");
    EXPECT_EQ(first->m_titleLabel->text, "Hello");
    // 1799900000 is 100,000 seconds before kNow, or 27 h 46 min 40 s, which gives 12:13 UTC+8 on
    // the previous day.
    EXPECT_EQ(first->m_timeLabel->text, "1天前");
    EXPECT_TRUE(shown(first->m_redPoint));
    EXPECT_TRUE(shown(first->m_stateDatas[0].icon) && !shown(first->m_stateDatas[2].icon));
    MailItem* gift = box->rows()[1];
    EXPECT_EQ(gift->m_titleLabel->text, "Ann");
    EXPECT_TRUE(shown(gift->m_headContainer) && shown(gift->m_friendGiftIcon));
    EXPECT_FALSE(shown(&gift->m_iconBgSprite->node()));
    EXPECT_EQ(gift->m_avatarSprite->spriteName, "slick") << "no head";
    EXPECT_EQ(box->rows()[2]->m_avatarSprite->spriteName, "head99");
    EXPECT_FALSE(shown(box->m_emptyTips));

    // The list grows to five: rows 0002 to 0004 are made; then shrinks: rows are hidden, not removed.
    UIScreenController::ClosePopup();
    engine.runFrame(1.0 / 60);
    // The new reply replaces the stored list and does not add to it: five rows result, not eight.
    TakeIn(R"([{"id":"1"},{"id":"2"},{"id":"3"},{"id":"4"},{"id":"5"}])");
    box = open<MyMailPopup>("MyMailPopup");
    ASSERT_EQ(box->rows().size(), 5u);
    EXPECT_EQ(box->rows()[4]->node().name(), "0004");
    EXPECT_EQ(box->rows()[0], first);
    // RemoveAllMail takes away only the mail that was just marked as read. Four of the five are
    // left, so rows()[3] is still active and rows()[4] is not.
    store().ChangeState("1", MailState::MarkRead);
    store().RemoveAllMail();  // the box follows the store's list while shown
    EXPECT_EQ(box->rows().size(), 5u);
    EXPECT_FALSE(box->rows()[4]->node().isActiveSelf());
    EXPECT_TRUE(box->rows()[3]->node().isActiveSelf());
}

TEST_F(MailPopupsTest, TheSettingsMailEntryShowsTheCountAndOpensTheBox) {
    Globals::hasSIM = true;
    TakeIn(R"([{"id":"1"},{"id":"2"},{"id":"3"}])");
    auto* settings = open<SettingsPopup>("SettingsPopup");
    ASSERT_NE(settings, nullptr);
    ASSERT_TRUE(shown(settings->myMail));
    auto* entry = settings->myMail->get<MyMailButton>();
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(shown(entry->m_redPoint));
    EXPECT_TRUE(shown(&entry->m_mailTips->node()));
    EXPECT_EQ(entry->m_mailTips->text, MyMailButton::CountText(3));
    // The entry counts each time it becomes active.
    for (const char* id : {"1", "2", "3"}) store().ChangeState(id, MailState::MarkRead);
    // All three mails are read by now, yet the dot stays, because the entry keeps the count it
    // took when its node was last activated.
    EXPECT_TRUE(shown(entry->m_redPoint));
    entry->node().activate(false);
    entry->node().activate(true);
    EXPECT_FALSE(shown(entry->m_redPoint));
    EXPECT_FALSE(shown(&entry->m_mailTips->node()));

    settings->myMail->get<ui::Button>()->onClick();
    engine.runFrame(1.0 / 60);
    EXPECT_EQ(UIScreenController::GetCurrentPopupName(), "MyMailPopup");
}

// A tap on an unread friend gift raises the number of gift days from that friend, stores the new
// number with the mail, marks the mail as read and opens the detail. The read mark is what keeps a
// second tap from counting again.
TEST_F(MailPopupsTest, TappingANewFriendGiftOpensItsDetailOnce) {
    const ShippedStringsIn chinese("chinese");
    TakeIn(R"([{"id":"g","type":4,"title":"42|http://127.0.0.1:9/h|Ann","content":"a board for you",
                "awardContent":{"coin":300,"hoverboard":2},"award":"1"}])");
    MyMailPopup* box = open<MyMailPopup>("MyMailPopup");
    ASSERT_NE(box, nullptr);
    PlayerInfoSocial& social = PlayerInfo::Instance().Social();
    const int before = social.GetReceiveFriendGiftCount("42");
    box->rows()[0]->OnClickItem();
    engine.runFrame(1.0 / 60);
    EXPECT_EQ(social.GetReceiveFriendGiftCount("42"), before + 1);
    EXPECT_EQ(store().GetFriendMailDay("g"), before + 1);
    EXPECT_EQ(store().GetMailState("g"), MailState::MarkRead);
    auto* detail = dynamic_cast<MailDetailPopup*>(UIScreenController::GetScreenFromCache("MailDetailPopup"));
    ASSERT_NE(detail, nullptr);
    EXPECT_TRUE(detail->isFirstOpenMailDetail);
    EXPECT_FALSE(shown(detail->m_deleteBtn)) << "the first reading hides the delete button";
    EXPECT_EQ(detail->m_mailTitle->text, "Ann累计" + std::to_string(before + 1) + "天给您赠送了滑板！");
    EXPECT_EQ(detail->m_getAwardLabel->text, "领取并回赠");
    {
        // The text's touch area covers the printed text from the label's top-left corner.
        ASSERT_NE(detail->m_mailContentBox, nullptr);
        // The text hangs from the label's top-left corner while the box is placed by its centre,
        // so the centre lies half the width to the right and half the height down: a text of 200
        // by 40 puts it at (100, -20).
        const eng::Vec2 text = detail->m_mailContent->printedSize();
        EXPECT_GT(text.x, 0.0f);
        EXPECT_EQ(detail->m_mailContentBox->width, static_cast<int>(text.x));
        EXPECT_EQ(detail->m_mailContentBox->height, static_cast<int>(text.y));
        const eng::Vec3 at = detail->m_mailContentBox->node().xform().localPosition();
        EXPECT_FLOAT_EQ(at.x, text.x * 0.5f);
        EXPECT_FLOAT_EQ(at.y, text.y * -0.5f);
    }
    ASSERT_EQ(detail->awardIcons().size(), 2u);
    // Two icons move the grid half a cell to the left, on top of a fixed offset of -17; a cell
    // width of 100 would give -67.
    EXPECT_FLOAT_EQ(detail->m_awardGrid->node().xform().localPosition().x,
                    detail->m_awardGrid->cellWidth * -0.5f - 17);
    EXPECT_EQ(detail->awardIcons()[0]->get<MailAwardItem>()->numLabel->text, "300");

    // A second tap, now that the mail is read, counts nothing more and shows the delete button.
    detail->CloseHandler();
    engine.runFrame(1.0 / 60);
    EXPECT_TRUE(MyMailPopup::FromMailDetail || UIScreenController::GetCurrentPopupName() == "MyMailPopup");
    box->rows()[0]->OnClickItem();
    engine.runFrame(1.0 / 60);
    EXPECT_EQ(social.GetReceiveFriendGiftCount("42"), before + 1);
    EXPECT_FALSE(detail->isFirstOpenMailDetail);
    EXPECT_TRUE(shown(detail->m_deleteBtn));
    // Two icons after two openings, where leftovers from the first would have made four.
    EXPECT_TRUE(detail->awardIcons().size() == 2u) << "icons are made afresh at each opening";
}

// The web button opens a page only for an http or https address; with an empty address or another
// scheme it opens nothing. The popup stays up in each of these cases, whereas a mail with no skip
// mode set gets an OK button that closes it.
TEST_F(MailPopupsTest, TheDetailOpensOnlyWebPagesAndClosesPlainMail) {
    struct Case {
        const char* extra;
        bool opened;
    };
    const Case cases[] = {{"https://127.0.0.1/notes", true},
                          {"http://127.0.0.1/x", true},
                          {"", false},
                          {"javascript:alert(1)", false},
                          {"file:///etc/passwd", false}};
    for (const Case& c : cases) {
        eng::Application::resetForTests();
        MailData web;
        web.id = "w";
        web.skipModel = mailFuntion::Web;
        web.extraInfo = c.extra;
        web.buttonDisp = "Read";
        // The detail takes its mail from static fields and not from an argument, so they are
        // filled before the push.
        MailDetailPopup::MailData = web;
        MailDetailPopup::HasMail = true;
        auto* detail = open<MailDetailPopup>("MailDetailPopup");
        ASSERT_NE(detail, nullptr);
        EXPECT_EQ(detail->m_getAwardLabel->text, "Read");
        detail->ClickGetAwardHandler();
        engine.runFrame(1.0 / 60);
        EXPECT_EQ(eng::Application::openedURLs().size(), c.opened ? 1u : 0u) << c.extra;
        EXPECT_EQ(UIScreenController::GetCurrentPopupName(), "MailDetailPopup") << "a web mail stays open";
        // A web mail does not close itself, so each round closes it before the next push.
        detail->CloseHandler();
        engine.runFrame(1.0 / 60);
    }
    MailData plain;
    plain.id = "p";
    MailDetailPopup::MailData = plain;
    auto* detail = open<MailDetailPopup>("MailDetailPopup");
    EXPECT_EQ(detail->m_getAwardLabel->text, Strings::Get(StringID::OK));
    detail->ClickGetAwardHandler();
    engine.runFrame(1.0 / 60);
    EXPECT_NE(UIScreenController::GetCurrentPopupName(), "MailDetailPopup");
}

// The reward row sits by its number of icons, and the opener's argument, read as a boolean, hides the
// delete button of a first reading.
TEST_F(MailPopupsTest, TheDetailPlacesItsRewardsAndReadsItsArgument) {
    struct Case {
        const char* awards;
        const char* firstOpening;
        float cells;  // the grid's x, in cells left of -17
        bool deletable;
    };
    // The shift is half of the icon count less one: one icon leaves the grid at -17 and two move
    // it half a cell left, while -0.5 is what the same sum gives for no icons. With a cell width
    // of 100 the three positions are -17, -67 and 33.
    const Case cases[] = {{R"({"coin":300})", "False", 0.0f, true},
                          {R"({"coin":300,"key":2})", "TRUE", 0.5f, false},
                          {R"({"doubleCoin":1})", " true ", -0.5f, false},
                          {R"({"coin":1})", "yes", 0.0f, true}};
    for (const Case& c : cases) {
        MailManager::ResetForTests();
        TakeIn(std::string(R"([{"id":"m","awardContent":)") + c.awards + R"(,"award":"1"}])");
        MailDetailPopup::MailData = *store().GetMailData("m");
        MailDetailPopup::HasMail = true;
        // The inner std::string matters: std::any keeps the exact type it is given, and a const
        // char* inside it would not answer a cast to std::string.
        UIScreenController::PushPopup("MailDetailPopup", {std::any(std::string(c.firstOpening))});
        engine.runFrame(1.0 / 60);
        auto* detail =
            dynamic_cast<MailDetailPopup*>(UIScreenController::GetScreenFromCache("MailDetailPopup"));
        ASSERT_NE(detail, nullptr);
        EXPECT_FLOAT_EQ(detail->m_awardGrid->node().xform().localPosition().x,
                        c.cells * -detail->m_awardGrid->cellWidth - 17)
            << c.awards;
        // Upper case and surrounding blanks are accepted in the argument, so "TRUE" and " true "
        // hide the delete button, while "yes" counts as false just as "False" does.
        EXPECT_EQ(shown(detail->m_deleteBtn), c.deletable) << c.firstOpening;
        detail->CloseHandler();
        engine.runFrame(1.0 / 60);
    }
}

TEST_F(MailPopupsTest, AClaimFromTheDetailGrantsOnceAndClosesIt) {
    stub.route(MailManager::MAIL_CLAIM_URL, HttpStub::Reply{200, R"({"code":200})"});
    stub.route(MailManager::MAIL_REMOVE_URL, HttpStub::Reply{200, R"({"code":200})"});
    TakeIn(R"([{"id":"m","title":"Gift","awardContent":{"coin":300},"award":"1"}])");
    const int coins = PlayerInfo::Instance().amountOfCoins();
    MyMailPopup* box = open<MyMailPopup>("MyMailPopup");
    box->rows()[0]->OnClickItem();
    engine.runFrame(1.0 / 60);
    auto* detail = dynamic_cast<MailDetailPopup*>(UIScreenController::GetScreenFromCache("MailDetailPopup"));
    ASSERT_NE(detail, nullptr);
    detail->ClickGetAwardHandler();
    detail->ClickGetAwardHandler();  // a second press while the claim is in flight sends nothing
    // Nothing here closes the detail by hand; the box becoming the current popup again is the sign
    // that the claim went through.
    ASSERT_TRUE(pumpUntil([&] { return UIScreenController::GetCurrentPopupName() == "MyMailPopup"; }));
    // The extra frames give a second request, had one been sent, time to reach the stub before the
    // requests and coins are counted.
    settle();
    EXPECT_EQ(PlayerInfo::Instance().amountOfCoins(), coins + 300);
    EXPECT_EQ(stub.requestCount(MailManager::MAIL_CLAIM_URL), 1u);
    // The only mail is gone, but its row is just inactive, so index 0 is still valid.
    EXPECT_FALSE(box->rows()[0]->node().isActiveSelf()) << "the claimed mail left the list";
    EXPECT_TRUE(MyMailPopup::FromMailDetail);
}

}  // namespace
