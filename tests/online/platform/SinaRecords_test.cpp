/*
 * Checks that a parsed JSON reply becomes typed records and that a fresh record writes itself back
 * as JSON. JSONReader fills the list object, ForEachRecord hands out its typed entries, and
 * TypeForName tells which record type belongs under a key.
 */
#include "online/platform/SinaRecords.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "testkit/LogCapture.h"

namespace {

TEST(SinaRecords, AFriendListReplyFillsItsRecordsByKey) {
    testkit::LogCapture log;
    const auto data = nlohmann::json::parse(
        R"({"list":[{"uid":"7","nick":"Ann","score":300,"games":"4","unknown":1}],"other":true})");
    std::unique_ptr<SinaFriendList> list = JSONReader().GetObjectFromHashtable<SinaFriendList>(data);
    ASSERT_TRUE(list);
    std::vector<const SinaFriend*> friends;
    ForEachRecord<SinaFriend>(list->list, [&](const SinaFriend& f) { friends.push_back(&f); });
    ASSERT_EQ(friends.size(), 1u);
    EXPECT_EQ(friends[0]->uid, "7");
    EXPECT_EQ(friends[0]->nick, "Ann");
    EXPECT_EQ(friends[0]->score, 300);
    // The reply carries games as the text "4" and score as a plain number, and both must end up as
    // numbers.
    EXPECT_EQ(friends[0]->games, 4);
    EXPECT_FALSE(friends[0]->openid || friends[0]->avatar || friends[0]->gender);
    EXPECT_TRUE(log.contains("No Property Named unknown"));

    EXPECT_EQ(list->TypeForName("list"), &DataType::Of<SinaFriend>());
    // Keys match by exact case, so "List" finds no type.
    EXPECT_EQ(list->TypeForName("List"), nullptr);
    EXPECT_EQ(SinaUserList().TypeForName("list"), &DataType::Of<SinaUser>());
    EXPECT_EQ(SinaUser().TypeForName("list"), nullptr);

    const auto fresh = nlohmann::json::parse(SinaUser().getJson());
    ASSERT_TRUE(fresh.is_object());
    ASSERT_EQ(fresh.size(), 1u);
    EXPECT_TRUE(fresh.contains(""));
}

}  // namespace
