// The local services' database: the schema is made and migrated once, what is written survives a reopen,
// a reset empties it, rankings order and share ranks, a lower score never replaces a better one, and
// text from requests is kept as it came (never read as SQL).
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <map>
#include <string>

#include "services/Store.h"
#include "testkit/TempDir.h"

namespace {
using services::Store;
}

TEST(Store, MakesItsSchemaOnceAndKeepsWhatWasWrittenAcrossAReopen) {
    testkit::TempDir dir;
    const std::string path = dir.file("state.sqlite");
    {
        Store store(path);
        EXPECT_EQ(store.schemaVersion(), Store::kSchemaVersion);
        EXPECT_TRUE(store.touchPlayer("p1", "KA0S0N00000", "1.0", 100));
        // The result says whether the player was new. A repeated request still updates the
        // version, while the first-seen time stays: after the reopen the test finds "1.1" and 100.
        EXPECT_FALSE(store.touchPlayer("p1", "KA0S0N00000", "1.1", 200)) << "known on its second request";
        store.submitScore("toprun", "p1", 500, 100);
        store.addFriends("p1", "p2", 100);
        store.sendMail("p1", "p2", "hi", "a race?", 100);
        // The last value, 1000, is the moment from which the room no longer counts: rooms(999)
        // below still lists it and rooms(1000) does not.
        store.keepRoom({"room-a", "s1", 3, 1000});
    }
    Store again(path);
    EXPECT_EQ(again.schemaVersion(), Store::kSchemaVersion);
    // An ASSERT, because the next lines dereference the result; the size check on the mail below
    // guards its [0] in the same way.
    ASSERT_TRUE(again.player("p1"));
    EXPECT_EQ(again.player("p1")->version, "1.1");
    EXPECT_EQ(again.player("p1")->firstSeen, 100);
    EXPECT_EQ(again.rankOf("toprun", "p1")->score, 500);
    EXPECT_EQ(again.friendsOf("p2"), std::vector<std::string>{"p1"}) << "friends both ways";
    ASSERT_EQ(again.mailOf("p1").size(), 1u);
    // The wrong player tries first, while the mail is still unread. Were the order turned round, a
    // false result might only mean that there was nothing left to mark.
    EXPECT_FALSE(again.markMailRead("p2", again.mailOf("p1")[0].id)) << "only the recipient's own mail";
    EXPECT_TRUE(again.markMailRead("p1", again.mailOf("p1")[0].id));
    EXPECT_TRUE(again.mailOf("p1")[0].read);
    EXPECT_EQ(again.rooms(999).size(), 1u);
    EXPECT_TRUE(again.rooms(1000).empty()) << "an expired room is gone";

    // The reset runs on an open store, and the same object goes on answering afterwards.
    again.reset();
    EXPECT_EQ(again.playerCount(), 0);
    EXPECT_TRUE(again.ranking("toprun", 10).empty());
    EXPECT_TRUE(again.mailOf("p1").empty());
    EXPECT_EQ(again.schemaVersion(), Store::kSchemaVersion) << "the schema stays";
}

TEST(Store, RankingsKeepEachPlayersBestAndShareRanksOnEqualScores) {
    testkit::TempDir dir;
    Store store(dir.file("state.sqlite"));
    struct Upload {
        const char* player;
        std::int64_t score;
    };
    // Six uploads leave four rows. Player a keeps 300 although 100 comes later, and d rises from
    // 50 to 700.
    const Upload uploads[] = {{"a", 300}, {"b", 900}, {"c", 300}, {"a", 100}, {"d", 50}, {"d", 700}};
    std::int64_t t = 0;
    // Every upload gets its own time, 1 to 6, so a's 300 is older than c's.
    for (const Upload& u : uploads) store.submitScore("toprun", u.player, u.score, ++t);
    const auto ranks = store.ranking("toprun", 10);
    ASSERT_EQ(ranks.size(), 4u);
    struct Want {
        const char* player;
        std::int64_t score;
        int rank;
    };
    // Two players stand above 300, so a and c both get rank 3. A shared rank does not merge rows:
    // both are listed, a first.
    const Want want[] = {{"b", 900, 1}, {"d", 700, 2}, {"a", 300, 3}, {"c", 300, 3}};
    for (std::size_t i = 0; i < ranks.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(ranks[i].player, want[i].player);
        EXPECT_EQ(ranks[i].score, want[i].score);
        EXPECT_EQ(ranks[i].rank, want[i].rank);
    }
    EXPECT_EQ(store.ranking("toprun", 2).size(), 2u);
    EXPECT_TRUE(store.ranking("friends", 10).empty()) << "boards are apart";
    EXPECT_FALSE(store.rankOf("toprun", "nobody"));
}

TEST(Store, TextFromRequestsIsKeptAsItCameAndNeverRunAsSql) {
    testkit::TempDir dir;
    Store store(dir.file("state.sqlite"));
    // Pasted into a quoted SQL literal, this text would close the string, end the statement and
    // drop the table. The player count below shows that it did not.
    const std::string hostile = "x'); DROP TABLE players; --";
    // Mixes both kinds of quote, a backslash, a percent sign, a line break and bytes outside
    // ASCII, so any escaping or trimming on the way would show in the comparisons.
    const std::string quoted = "\"it's\" \\ 100% \n\xe4\xb8\xad";
    EXPECT_TRUE(store.touchPlayer(hostile, quoted, "", 1));
    store.submitScore(hostile, quoted, 5, 1);
    // The two texts change places between the calls, so each one serves as a key in some calls and
    // as stored content in others.
    store.sendMail(quoted, hostile, hostile, quoted, 1);
    EXPECT_EQ(store.playerCount(), 1) << "the players table is still there";
    EXPECT_EQ(store.player(hostile)->channel, quoted);
    // at(0) throws on an empty list, so a lost row fails the test instead of reading past the end.
    EXPECT_EQ(store.ranking(hostile, 1).at(0).player, quoted);
    EXPECT_EQ(store.mailOf(quoted).at(0).title, hostile);
}

TEST(Store, RefusesWhatItCannotServe) {
    testkit::TempDir dir;
    // A database of a newer schema than this program knows is left as it is.
    const std::string newer = dir.file("newer.sqlite");
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(newer.c_str(), &db), SQLITE_OK);
        sqlite3_exec(db, ("PRAGMA user_version = " + std::to_string(Store::kSchemaVersion + 1)).c_str(),
                     nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    EXPECT_THROW(Store{newer}, services::StoreError);
    // Not a database at all.
    const std::string garbage = dir.file("garbage.sqlite");
    {
        FILE* f = std::fopen(garbage.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        // The text does not start with SQLite's file header, so the library reports that this is
        // no database, and the store has to turn that into its own StoreError.
        std::fputs("this is not a database file, it only has a name like one................", f);
        std::fclose(f);
    }
    EXPECT_THROW(Store{garbage}, services::StoreError);
    // The folders on the way do not exist, and the store is expected to fail rather than create
    // them.
    EXPECT_THROW(Store{dir.file("no/such/folder/state.sqlite")}, services::StoreError);
}

// The ranks the index gives stay those of the table through every kind of write: a better score, a
// lower one (kept out), additions up and down, a reset, and a reopen that builds the index afresh.
TEST(Store, RanksStayTheTablesThroughEveryWrite) {
    testkit::TempDir dir;
    const std::string path = dir.file("state.sqlite");
    std::map<std::string, std::int64_t> best;  // the board as it should be
    // Recomputes each rank from the map as one more than the number of strictly higher scores: 60,
    // 50, 50 gives 1, 2, 2. An ASSERT in here leaves only the lambda, and the test goes on after
    // it.
    auto check = [&best](const Store& store) {
        for (const auto& [player, score] : best) {
            int higher = 0;
            for (const auto& [other, s] : best) higher += s > score ? 1 : 0;
            const auto rank = store.rankOf("b", player);
            ASSERT_TRUE(rank) << player;
            EXPECT_EQ(rank->score, score) << player;
            EXPECT_EQ(rank->rank, higher + 1) << player;
        }
        // At most 41 players can be on the board, "first" and p0 to p39, so the limit of 1000
        // never cuts the list and a wrong size is a real difference.
        const auto listed = store.ranking("b", 1000);
        ASSERT_EQ(listed.size(), best.size());
        for (const auto& e : listed) EXPECT_EQ(store.rankOf("b", e.player)->rank, e.rank) << e.player;
    };
    {
        Store store(path);
        store.submitScore("b", "first", 10, 1);
        // Asking for a rank before the bulk of the writes matters: the index then exists, and each
        // of the 400 writes below has to keep it right.
        EXPECT_EQ(store.rankOf("b", "first")->rank, 1) << "the index is built here";
        best["first"] = 10;
        std::uint32_t seed = 7;
        // A fixed seed gives the same writes on every run, so a failure can be repeated. The shift
        // drops the low bits, which repeat quickly in such a generator. The first call gives
        // 13397077, and modulo 40 that is player p37.
        auto next = [&seed] { return (seed = seed * 1103515245u + 12345u) >> 8; };
        for (int i = 0; i < 400; ++i) {
            const std::string player = "p" + std::to_string(next() % 40);
            const std::int64_t value = next() % 50;
            if (next() % 3 == 0) {
                const std::int64_t delta = value - 25;
                // The map gives an unknown player 0, so an addition to a missing score is expected
                // to start there. A value of 3 means a delta of -22, which takes a score of 10 to
                // 0, not to -12.
                const std::int64_t now = std::clamp<std::int64_t>(best[player] + delta, 0, 60);
                EXPECT_EQ(store.addToScore("b", player, delta, 0, 60, i), now);
                best[player] = now;
            } else {
                store.submitScore("b", player, value, i);
                // A player not yet listed counts as -1, so that even a first score of 0 is taken.
                // The right side is evaluated before best[player] on the left adds the entry, so
                // count() still sees the player as missing.
                best[player] = std::max(best.count(player) ? best[player] : -1, value);
            }
        }
        check(store);
    }
    Store again(path);
    check(again);
    again.reset();
    // The ranks were in use just before the reset, so this shows that the index is emptied
    // together with the table.
    EXPECT_FALSE(again.rankOf("b", "first"));
    again.submitScore("b", "new", 5, 1);
    EXPECT_EQ(again.rankOf("b", "new")->rank, 1);
    EXPECT_EQ(again.mallRemaining(13), 20) << "a reset stocks the mall again";
}
