// The mail store against a loopback game server: what a reply's mails become, the order shown, the
// states saved in the profile, deletes, and claims that must grant exactly once whatever the replies do.
#include "online/account/mail/MailManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "MailTestKit.h"
#include "meta/profile/PlayerInfoEvents.h"
#include "meta/profile/PlayerInfoPurchases.h"
#include "meta/profile/PlayerInfoSocial.h"
#include "meta/profile/PlayerInfoTreasures.h"
#include "testkit/LogCapture.h"

namespace {

using mailtest::HttpStub;

class MailManagerTest : public mailtest::MailFixture {
  protected:
    std::vector<std::string> shownIds() {
        std::vector<std::string> ids;
        for (const MailData& m : store().MailDatas()) ids.push_back(m.id);
        return ids;
    }
    const std::string& stateText() { return PlayerInfo::Instance().Events().MailStateData(); }
};

TEST_F(MailManagerTest, TakeInKeepsOrDropsEachMail) {
    enum class Fate { Dropped, Kept, EndsTheList };
    struct Case {
        const char* mail;
        int totalPay;
        Fate fate;
    };
    const Case cases[] = {
        {R"({"title":"no id"})", 0, Fate::Dropped},
        {R"({"id":""})", 0, Fate::Dropped},
        {R"({"id":"p","totalPay":"100-500"})", 99, Fate::Dropped},
        {R"({"id":"p","totalPay":"100-500"})", 100, Fate::Kept},
        {R"({"id":"p","totalPay":"100-500"})", 500, Fate::Kept},
        {R"({"id":"p","totalPay":"100-500"})", 501, Fate::Dropped},
        {R"({"id":"p","totalPay":"abc"})", 0, Fate::Kept},
        {R"({"id":"p","totalPay":"100"})", 0, Fate::Kept},
        {R"({"id":"a","awardContent":{"coin":100},"award":"0"})", 0, Fate::Dropped},
        {R"({"id":"a","awardContent":{"coin":100}})", 0, Fate::Dropped},
        {R"({"id":"a","awardContent":{"coin":100},"award":"1"})", 0, Fate::Kept},
        {R"({"id":"a","awardContent":{"coin":"lots"},"award":"1"})", 0, Fate::EndsTheList},
        {R"({"id":"t","startTime":"yesterday"})", 0, Fate::EndsTheList},
        {R"({"id":"t","title":null,"startTime":"1700000000"})", 0, Fate::EndsTheList},
    };
    for (const Case& c : cases) {
        MailManager::ResetForTests();
        PlayerInfo::Instance().Purchases().TotalPay(c.totalPay);
        store().ChangeState("gone", MailState::MarkRead);
        int loaded = 0;
        auto listen = MailManager::OnLoadMailComplete().subscribeScoped([&] { ++loaded; });
        TakeIn(std::string(R"([{"id":"first"},)") + c.mail + R"(,{"id":"next"}])");
        EXPECT_NE(store().GetMailData("first"), nullptr) << c.mail;
        // A mail that cannot be read ends the take-in: nothing after it, no clean-out, no event.
        const bool ends = c.fate == Fate::EndsTheList;
        EXPECT_EQ(store().GetMailData("next") == nullptr, ends) << c.mail;
        EXPECT_EQ(loaded, ends ? 0 : 1) << c.mail;
        EXPECT_EQ(store().GetMailState("gone"), ends ? MailState::MarkRead : MailState::New) << c.mail;
        const std::size_t shown = store().MailDatas().size();
        EXPECT_EQ(shown, ends ? 1u : c.fate == Fate::Kept ? 3u : 2u) << c.mail << " paid " << c.totalPay;
    }
}

TEST_F(MailManagerTest, ReadsTheFieldsOfAMail) {
    TakeIn(R"([{"id":"1","title":"123|head07|Blue|Fox","type":4,"content":"hi","startTime":1700000000,
                "endTime":"1800000000","awardContent":{"coin":500,"key":2},"award":"1",
                "SkipModel":"2","extraInfo":"https://example.invalid/x","buttonDisp":"Go"},
               {"id":"2","title":"a|b","type":4,"SkipModel":5},
               {"id":"3","type":"4","title":"1|2|3"}])");
    const MailData* gift = store().GetMailData("1");
    ASSERT_NE(gift, nullptr);
    EXPECT_EQ(gift->friendId, "123");
    EXPECT_EQ(gift->friendHead, "head07");
    EXPECT_EQ(gift->friendName, "Blue|Fox");
    EXPECT_EQ(gift->content, "hi");
    EXPECT_EQ(gift->startTime, 1700000000);
    EXPECT_EQ(gift->endTime, 1800000000);
    EXPECT_EQ(gift->skipModel, mailFuntion::Web);
    EXPECT_EQ(gift->extraInfo, "https://example.invalid/x");
    EXPECT_EQ(gift->buttonDisp, "Go");
    ASSERT_TRUE(gift->items && gift->items->currencys);
    EXPECT_EQ(*gift->items->currencys, (ItemData::Amounts{{"coin", 500}, {"key", 2}}));
    const MailData* twoParts = store().GetMailData("2");
    EXPECT_TRUE(twoParts->friendId.empty() && twoParts->friendName.empty());
    EXPECT_EQ(twoParts->skipModel, mailFuntion::None);
    EXPECT_FALSE(store().GetMailData("3")->IsFriendGift()) << "a type given as text is no integer";
    EXPECT_TRUE(MailManager::Instance().HasNewMailTips());
}

TEST_F(MailManagerTest, KeepsTheFirstFiftyFriendGiftsAndCountsNewMail) {
    std::string list = R"([{"id":"plain1"})";
    for (int i = 0; i < 60; ++i)
        list += R"(,{"id":"g)" + std::to_string(i) + R"(","type":4,"title":"f|h|n"})";
    list += R"(,{"id":"plain2","awardContent":{"coin":1},"award":"1"}])";
    int loaded = 0;
    auto done = MailManager::OnLoadMailComplete().subscribeScoped([&] { ++loaded; });
    TakeIn(list);
    EXPECT_EQ(loaded, 1);
    EXPECT_NE(store().GetMailData("g49"), nullptr);
    EXPECT_EQ(store().GetMailData("g50"), nullptr);
    EXPECT_NE(store().GetMailData("plain2"), nullptr);
    EXPECT_EQ(store().GetNewMailCount(), 52) << "new mails with rewards count; removed gifts do not";
}

TEST_F(MailManagerTest, ShowsRewardsAndNewMailFirstThenNewestFirst) {
    TakeIn(R"([{"id":"readOld","startTime":100},{"id":"newOld","startTime":200},
               {"id":"readReward","startTime":50,"awardContent":{"coin":1},"award":"1"},
               {"id":"newNew","startTime":300},{"id":"gone","startTime":999},{"id":"reading","startTime":1}])");
    store().ChangeState("readOld", MailState::MarkRead);
    store().ChangeState("readReward", MailState::MarkRead);
    store().ChangeState("gone", MailState::Delete);
    store().ChangeState("reading", MailState::Reading);
    EXPECT_EQ(shownIds(), (std::vector<std::string>{"newNew", "newOld", "readReward", "reading", "readOld"}));
}

TEST_F(MailManagerTest, StatesAreSavedByNameAndRoundTrip) {
    TakeIn(R"([{"id":"1024"},{"id":"1031","type":4,"title":"f|h|n"},{"id":"77"}])");
    store().ChangeState("1024", MailState::MarkRead);
    store().ChangeState("77", MailState::Reading);
    store().SetFriendMailDay("1031", 3);
    EXPECT_EQ(stateText(), R"({"1024":"MarkRead","1031":"New","77":"Reading"})");
    EXPECT_EQ(PlayerInfo::Instance().Social().FriendGiftMailData(), R"({"1031":3})");

    // A new store reads them back; a stored Reading comes back as MarkRead.
    MailManager::ResetForTests();
    EXPECT_EQ(store().GetMailState("1024"), MailState::MarkRead);
    EXPECT_EQ(store().GetMailState("77"), MailState::MarkRead);
    EXPECT_EQ(store().GetFriendMailDay("1031"), 3);

    // A fetch that no longer lists a mail drops its state and count from the profile texts.
    TakeIn(R"([{"id":"1024"}])");
    EXPECT_EQ(stateText(), R"({"1024":"MarkRead"})");
    EXPECT_EQ(PlayerInfo::Instance().Social().FriendGiftMailData(), "{}");

    // Texts that are no object, or values that name no state, are not loaded.
    for (const char* bad : {"not json", R"(["MarkRead"])", R"({"1024":"Sleeping"})"}) {
        PlayerInfo::Instance().Events().MailStateData(bad);
        MailManager::ResetForTests();
        EXPECT_EQ(store().GetMailState("1024"), MailState::New) << bad;
    }
}

TEST_F(MailManagerTest, TheListRequestCarriesItsFieldsAndFailuresKeepTheList) {
    stub.route(MailManager::MAIL_LIST_URL,
               HttpStub::Reply{200, R"({"code":200,"data":{"list":[{"id":"9"}]}})"});
    store().CheckMailFromServer();
    ASSERT_TRUE(pumpUntil([&] { return store().GetMailData("9") != nullptr; }));
    const HttpStub::Request r = stub.requests().back();
    std::vector<std::string> own;
    for (std::size_t i = 0; i < 5; ++i) own.push_back(r.form[i].first + "=" + r.form[i].second);
    EXPECT_EQ(own[0], "userId=u1");
    EXPECT_EQ(r.form[1].first, "t");
    EXPECT_EQ(r.form[2].first, "version");
    EXPECT_EQ(own[3], "language=2");
    EXPECT_EQ(own[4], "page=1");
    EXPECT_FALSE(r.field("checksum").empty());

    // Code 0, an error status, garbage and silence all leave the list as it was.
    testkit::LogCapture logs;
    for (HttpStub::Reply reply : {HttpStub::Reply{200, R"({"code":0,"data":{"list":[]}})"},
                                  HttpStub::Reply{500, ""}, HttpStub::Reply{200, "<html>"}}) {
        stub.route(MailManager::MAIL_LIST_URL, reply);
        const std::size_t before = stub.requestCount(MailManager::MAIL_LIST_URL);
        store().RequestMailData(1);
        ASSERT_TRUE(pumpUntil([&] { return stub.requestCount(MailManager::MAIL_LIST_URL) == before + 1; }));
        settle();
        EXPECT_NE(store().GetMailData("9"), nullptr) << reply.body;
    }
    // A reply without a data object empties the list.
    store().OnRequestMailDataCallback(Reply(R"({"code":200})"));
    EXPECT_TRUE(store().MailDatas().empty());

    // No SIM card, or the switch off: nothing is sent.
    const std::size_t sent = stub.requestCount(MailManager::MAIL_LIST_URL);
    Globals::hasSIM = false;
    store().RequestMailData(1);
    Globals::hasSIM = true;
    MailManager::OPEN_MAIL = false;
    store().RequestMailData(1);
    MailManager::OPEN_MAIL = true;
    settle();
    EXPECT_EQ(stub.requestCount(MailManager::MAIL_LIST_URL), sent);
}

TEST_F(MailManagerTest, DeleteAllTouchesOnlyReadMailsWithoutRewards) {
    stub.route(MailManager::MAIL_REMOVE_URL, HttpStub::Reply{200, R"({"code":200})"});
    TakeIn(R"([{"id":"new"},{"id":"reward","awardContent":{"coin":1},"award":"1"},{"id":"a"},{"id":"b"}])");
    store().ChangeState("reward", MailState::MarkRead);
    int changes = 0;
    auto listen = MailManager::OnMailListChange().subscribeScoped([&] { ++changes; });
    store().RemoveAllMail();
    settle();
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(stub.requestCount(MailManager::MAIL_REMOVE_URL), 0u);

    store().ChangeState("a", MailState::MarkRead);
    store().ChangeState("b", MailState::MarkRead);
    store().RemoveAllMail();
    EXPECT_EQ(changes, 1);
    ASSERT_TRUE(stub.waitForRequests(1));
    EXPECT_EQ(stub.requests().back().field("idList"), "a#b");
    EXPECT_EQ(shownIds(), (std::vector<std::string>{"new", "reward"}));

    // Deleting one mail: unknown ids do nothing.
    store().RemoveMail("nope");
    EXPECT_EQ(changes, 1);
    store().RemoveMail("new");
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(store().GetMailState("new"), MailState::Delete);
}

// The claim's faults: the reply held while the list is fetched again, a second claim meanwhile, the
// same mail claimed again after its grant and after a restart.
TEST_F(MailManagerTest, AClaimGrantsExactlyOnceWhateverTheRepliesDo) {
    const std::string list = R"([{"id":"m1","awardContent":{"coin":300},"award":"1"},
                                 {"id":"m2","awardContent":{"key":5},"award":"1"}])";
    TakeIn(list);
    PlayerInfo& profile = PlayerInfo::Instance();
    const int coins = profile.amountOfCoins();
    stub.route(MailManager::MAIL_CLAIM_URL, HttpStub::Reply{200, R"({"code":200})", "text/plain", {}, true});
    stub.route(MailManager::MAIL_REMOVE_URL, HttpStub::Reply{200, R"({"code":200})"});
    std::vector<std::string> granted;
    int failed = 0;
    int coinsWhenMarked = -1;
    auto ok = MailManager::OnMailGetAwardSuccess().subscribeScoped(
        [&](const std::string& id) { granted.push_back(id); });
    auto ko = MailManager::OnMailGetAwardFail().subscribeScoped([&] { ++failed; });
    auto marked = MailManager::OnMailStateChange().subscribeScoped([&] {
        if (MailManager::Instance().GetMailState("m1") == MailState::Delete && coinsWhenMarked < 0)
            coinsWhenMarked = PlayerInfo::Instance().amountOfCoins();
    });

    store().RequestGetAward("m1");
    ASSERT_TRUE(stub.waitForRequests(1));
    EXPECT_EQ(stub.requests().back().field("id"), "m1");
    store().RequestGetAward("m2");  // a second claim while one is in flight sends nothing
    // The list comes again without the mail before the claim's reply.
    TakeIn(R"([{"id":"m2","awardContent":{"key":5},"award":"1"}])");
    stub.release();
    ASSERT_TRUE(pumpUntil([&] { return !granted.empty() || failed > 0; }));
    settle();
    EXPECT_EQ(granted, std::vector<std::string>{"m1"});
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(stub.requestCount(MailManager::MAIL_CLAIM_URL), 1u);
    EXPECT_EQ(profile.amountOfCoins(), coins + 300) << "granted from the copy taken at the claim";
    EXPECT_EQ(coinsWhenMarked, coins + 300) << "the claim is granted, then marked";
    EXPECT_FALSE(profile.dirty()) << "the grant and the mark are written";
    EXPECT_FALSE(store().ClaimInFlight());

    // The server lists it again: it stays hidden, and a claim of it that the server takes again grants
    // nothing; nor after a restart, from the saved states.
    TakeIn(list);
    store().RequestGetAward("m1");
    ASSERT_TRUE(pumpUntil([&] { return failed == 1; }));
    MailManager::ResetForTests();
    TakeIn(list);
    EXPECT_EQ(shownIds(), std::vector<std::string>{"m2"});
    int failedAgain = 0;
    auto ko2 = MailManager::OnMailGetAwardFail().subscribeScoped([&] { ++failedAgain; });
    store().RequestGetAward("m1");
    ASSERT_TRUE(pumpUntil([&] { return failedAgain == 1; }));
    EXPECT_EQ(profile.amountOfCoins(), coins + 300);
    EXPECT_EQ(stub.requestCount(MailManager::MAIL_CLAIM_URL), 3u);
    // Granting directly pays a rewarded mail once and nothing for a claimed or unknown one.
    EXPECT_FALSE(store().GetMailItems("m1"));
    EXPECT_FALSE(store().GetMailItems("nope"));
    const int keys = profile.amountOfKeys();
    EXPECT_TRUE(store().GetMailItems("m2"));
    EXPECT_FALSE(store().GetMailItems("m2"));
    EXPECT_EQ(profile.amountOfKeys(), keys + 5);
    EXPECT_EQ(store().GetMailState("m2"), MailState::Delete);
}

// A claim checked when it was sent, whose treasure then finds the grid and its overflow area filled
// before the server answers: the mail is marked claimed, the coins are paid and the treasure waits in a
// cell added to the overflow, all in one write; a restart keeps it once, and it reaches the grid when a
// grid cell frees.
TEST_F(MailManagerTest, AClaimAnsweredAfterTheTreasureGridFilledKeepsTheTreasureUntilACellFrees) {
    const std::string list = R"([{"id":"m1","awardContent":{"coin":300,"treasure_12_3":1},"award":"1"}])";
    TakeIn(list);
    stub.route(MailManager::MAIL_CLAIM_URL, HttpStub::Reply{200, R"({"code":200})", "text/plain", {}, true});
    stub.route(MailManager::MAIL_REMOVE_URL, HttpStub::Reply{200, R"({"code":200})"});
    std::vector<std::string> granted;
    int failed = 0;
    auto ok = MailManager::OnMailGetAwardSuccess().subscribeScoped(
        [&](const std::string& id) { granted.push_back(id); });
    auto ko = MailManager::OnMailGetAwardFail().subscribeScoped([&] { ++failed; });
    const int coins = PlayerInfo::Instance().amountOfCoins();
    const auto copies = [](const std::vector<int>& cells) {
        return std::count(cells.begin(), cells.end(), 120003);
    };
    store().RequestGetAward("m1");
    ASSERT_TRUE(stub.waitForRequests(1));
    for (int id = 100; PlayerInfo::Instance().Treasures().CollectTreasure(id, 1) >= 0; ++id) {
    }
    const std::size_t fullSize = PlayerInfo::Instance().Treasures().treasureCollected().size();
    stub.release();
    ASSERT_TRUE(pumpUntil([&] { return !granted.empty(); }));
    settle();
    {
        PlayerInfo& profile = PlayerInfo::Instance();
        EXPECT_EQ(store().GetMailState("m1"), MailState::Delete);
        EXPECT_EQ(profile.amountOfCoins(), coins + 300);
        EXPECT_FALSE(profile.Treasures().isCollectTreasure(12)) << "not in the grid while it is full";
        EXPECT_EQ(profile.Treasures().treasureCollected().size(), fullSize + 1);
        EXPECT_EQ(profile.Treasures().treasureCollected().back(), 120003);
    }

    // A restart without another save: the mark, the coins and the waiting treasure were in the claim's
    // write.
    PlayerInfo::Reset();
    PlayerInfo::Instance().Load();
    PlayerInfo::Instance().corvalaUserId("u1");
    MailManager::ResetForTests();
    PlayerInfo& profile = PlayerInfo::Instance();
    auto& treasures = profile.Treasures();
    EXPECT_EQ(profile.amountOfCoins(), coins + 300);
    EXPECT_EQ(copies(treasures.treasureCollected()), 1);
    // Listed again, the mail stays claimed: a claim fails and grants nothing more.
    TakeIn(list);
    int failedAgain = 0;
    auto ko2 = MailManager::OnMailGetAwardFail().subscribeScoped([&] { ++failedAgain; });
    store().RequestGetAward("m1");
    ASSERT_TRUE(pumpUntil([&] { return failedAgain == 1; }));
    EXPECT_EQ(profile.amountOfCoins(), coins + 300);

    // Each grid treasure broken down frees a cell for the first treasure waiting: the claimed one came
    // after the ten of the overflow area.
    int brokenDown = 0;
    while (!treasures.isCollectTreasure(12) && brokenDown < 20) treasures.FenJieTreasure(brokenDown++);
    EXPECT_EQ(brokenDown, 11);
    EXPECT_EQ(copies(treasures.treasureCollected()), 1);
    EXPECT_EQ(failed, 0);
}

TEST_F(MailManagerTest, ARefusedClaimGrantsNothingAndCanBeTriedAgain) {
    TakeIn(R"([{"id":"m1","awardContent":{"coin":300},"award":"1"},{"id":"plain"}])");
    const int coins = PlayerInfo::Instance().amountOfCoins();
    int failed = 0;
    auto ko = MailManager::OnMailGetAwardFail().subscribeScoped([&] { ++failed; });
    for (HttpStub::Reply reply :
         {HttpStub::Reply{200, R"({"code":0})"}, HttpStub::Reply{200, "garbage"}, HttpStub::Reply{503, ""}}) {
        stub.route(MailManager::MAIL_CLAIM_URL, reply);
        const int before = failed;
        store().RequestGetAward("m1");
        ASSERT_TRUE(pumpUntil([&] { return failed == before + 1; })) << reply.body;
        EXPECT_FALSE(store().ClaimInFlight());
    }
    EXPECT_EQ(PlayerInfo::Instance().amountOfCoins(), coins);
    EXPECT_EQ(store().GetMailState("m1"), MailState::New);
    // A mail without rewards, or one never listed, is claimed from the server and fails on its yes.
    stub.route(MailManager::MAIL_CLAIM_URL, HttpStub::Reply{200, R"({"code":200})"});
    for (const char* id : {"plain", "never"}) {
        const int before = failed;
        store().RequestGetAward(id);
        ASSERT_TRUE(pumpUntil([&] { return failed == before + 1; })) << id;
        EXPECT_EQ(stub.requests().back().field("id"), id);
    }
    EXPECT_EQ(PlayerInfo::Instance().amountOfCoins(), coins);
}

// A list reply that comes after a later one replaces the list all the same.
TEST_F(MailManagerTest, TheLastListReplyToArriveIsTheList) {
    stub.route(MailManager::MAIL_LIST_URL,
               HttpStub::Reply{200, R"({"code":200,"data":{"list":[{"id":"slow"}]}})", "text/plain",
                               std::chrono::milliseconds(300)});
    store().RequestMailData(1);
    ASSERT_TRUE(stub.waitForRequests(1));
    stub.route(MailManager::MAIL_LIST_URL,
               HttpStub::Reply{200, R"({"code":200,"data":{"list":[{"id":"fast"}]}})"});
    store().RequestMailData(1);
    ASSERT_TRUE(pumpUntil([&] { return store().GetMailData("fast") != nullptr; }));
    EXPECT_TRUE(pumpUntil([&] { return store().GetMailData("slow") != nullptr; }));
    EXPECT_EQ(store().GetMailData("fast"), nullptr);
}

}  // namespace
