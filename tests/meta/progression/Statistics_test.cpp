/*
 * Checks the statistics table as a text format, as a source of change events and as a
 * bounds-checked array. Writes go through Set, which stores the value and then calls the handlers
 * of that one statistic, and Copy and Clear take the same route. Parse turns the text of ToString
 * back into a table, or yields nothing when a piece is malformed.
 */
#include "meta/progression/Statistics.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/core/Log.h"
#include "online/account/DataRestoreManager.h"

namespace {
// Records what it hears in order. The table pointer has to be set before OnceOnly is registered,
// because that handler calls back into the table.
struct Listener {
    std::vector<std::pair<Stat, int>> heard;
    Statistics* table = nullptr;
    void OnStatChanged(Stat s, int v) { heard.emplace_back(s, v); }
    // Unregisters itself on the first call, as a reached award does.
    void OnceOnly(Stat s, int v) {
        heard.emplace_back(s, v);
        // A freshly built handler removes the registered one, so handlers match by object and
        // method, not by identity.
        table->RemoveStatChangedHandler(s, Statistics::Handler<Listener, &Listener::OnceOnly>(this));
    }
};
}  // namespace

TEST(Statistics, TextsRoundTrip) {
    struct Case {
        std::vector<std::pair<Stat, int>> counters;
        std::string text;
    };
    // Zero counters are left out, which makes an empty table an empty text. Entries follow the
    // table's order, not the order of the Set calls: TopRunRank10 is set second in the last case
    // but written first.
    for (const auto& c : {
             Case{{}, ""},
             Case{{{Stat::Diamond, 3}, {Stat::MissionCompleted, 12}}, "Diamond=3;MissionCompleted=12"},
             Case{{{Stat::Headphones, 2}, {Stat::PVP_WIN, 7}, {Stat::Treasure_Count, -1}},
                  "Headphones=2;PVP_WIN=7;Treasure_Count=-1"},
             Case{{{Stat::REAL_PVP_FIGHT_Friend, 2147483647}, {Stat::TopRunRank10, 1}},
                  "TopRunRank10=1;REAL_PVP_FIGHT_Friend=2147483647"},
         }) {
        Statistics s;
        for (auto [stat, v] : c.counters) s.Set(stat, v);
        EXPECT_EQ(s.ToString(), c.text);
        const auto back = Statistics::Parse(c.text);
        ASSERT_TRUE(back) << c.text;
        // Walks the whole table, so a counter missing from the text must also read back as 0.
        for (std::size_t i = 0; i < Statistics::kStatCount; ++i)
            EXPECT_EQ((*back)[static_cast<Stat>(i)], s[static_cast<Stat>(i)]) << c.text;
    }
}

TEST(Statistics, ParseMatchesNamesLooselyAndFailsWholeOnBrokenPieces) {
    std::vector<std::string> warnings;
    // The sink captures a local vector, so the previous one is kept here and put back before that
    // vector goes away.
    auto before = eng::Log::setSink([&](eng::LogLevel level, std::string_view msg) {
        if (level == eng::LogLevel::Warning) warnings.emplace_back(msg);
    });
    EXPECT_EQ((*Statistics::Parse("diamond=5"))[Stat::Diamond], 5);
    EXPECT_EQ((*Statistics::Parse("13= 4 "))[Stat::MissionCompleted], 4) << "a number names its statistic";
    EXPECT_EQ((*Statistics::Parse("Goldbar=2;Goldbar=9"))[Stat::Goldbar], 9) << "the later entry wins";
    // An unknown name costs a warning and its own entry, while the entries after it are still
    // read.
    const auto bogus = Statistics::Parse("Bogus=1;Goldbar=2");
    ASSERT_TRUE(bogus);
    EXPECT_EQ((*bogus)[Stat::Goldbar], 2);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0], "Unknown int stat \"Bogus\"encountered while reading statistics: ");
    eng::Log::setSink(std::move(before));
    // In turn: an empty piece after the last semicolon, a value that is no number, a missing
    // equals sign, a number that names no statistic, and a value beyond the int range. Unlike an
    // unknown name, each of these fails the whole text.
    for (const char* broken : {"Goldbar=2;", "Goldbar=two", "Goldbar", "56=1", "Goldbar=99999999999"}) {
        std::string why;
        EXPECT_FALSE(Statistics::Parse(broken, &why)) << broken;
        EXPECT_FALSE(why.empty()) << broken;
    }
}

TEST(Statistics, HandlersHearTheirOwnStatisticOncePerRegistration) {
    Statistics s;
    Listener a;
    a.table = &s;
    const auto h = Statistics::Handler<Listener, &Listener::OnStatChanged>(&a);
    s.RemoveStatChangedHandler(Stat::Goldbar, h);  // nothing registered yet: no effect
    EXPECT_FALSE(s.AnyListenerForStat(Stat::Goldbar));
    s.AddStatChangedHandler(Stat::Goldbar, h);
    // The second registration is kept as well, so one change calls the handler twice. A single
    // removal takes away one of the two, and the next change adds one call: 2 + 1 = 3.
    s.AddStatChangedHandler(Stat::Goldbar, h);
    s.Set(Stat::Goldbar, 0);
    s.Set(Stat::Diamond, 4);
    EXPECT_TRUE(a.heard.empty()) << "an unchanged value and another statistic call nothing";
    s.Set(Stat::Goldbar, 1);
    EXPECT_EQ(a.heard.size(), 2u);
    s.RemoveStatChangedHandler(Stat::Goldbar, h);
    s.Set(Stat::Goldbar, 2);
    EXPECT_EQ(a.heard.size(), 3u);

    // The flag is static and affects other tables too, so it is lowered again right after the
    // write. The value is stored regardless; just the call to the handlers is skipped.
    DataRestoreManager::NeedToStopAwardsSlideIn = true;
    s.Set(Stat::Goldbar, 3);
    DataRestoreManager::NeedToStopAwardsSlideIn = false;
    EXPECT_EQ(s[Stat::Goldbar], 3);
    EXPECT_EQ(a.heard.size(), 3u) << "held back during an award restore";

    Listener b;
    b.table = &s;
    s.AddStatChangedHandler(Stat::PokeFriend, Statistics::Handler<Listener, &Listener::OnceOnly>(&b));
    s.Set(Stat::PokeFriend, 1);
    s.Set(Stat::PokeFriend, 2);
    EXPECT_EQ(b.heard.size(), 1u) << "a handler may remove itself while it runs";
    EXPECT_FALSE(s.AnyListenerForStat(Stat::PokeFriend));
}

TEST(Statistics, CopyAndClearGoThroughTheSetter) {
    Statistics src;
    src.Set(Stat::KeysCollected, 8);
    Statistics s;
    Listener a;
    s.AddStatChangedHandler(Stat::KeysCollected, Statistics::Handler<Listener, &Listener::OnStatChanged>(&a));
    // Copy raises the counter from 0 to 8 and Clear brings it back to 0, so the listener hears
    // exactly two changes. Counters that were 0 and stay 0 are silent.
    s.Copy(src);
    s.Clear();
    EXPECT_EQ(a.heard,
              (std::vector<std::pair<Stat, int>>{{Stat::KeysCollected, 8}, {Stat::KeysCollected, 0}}));
    EXPECT_EQ(*s.Get("keyscollected"), 0);
    EXPECT_FALSE(s.Get("NoSuchStat"));
}

TEST(Statistics, AValueOutsideTheTableIsAnIndexError) {
    Statistics s;
    Listener a;
    // The first value is one past the last valid index, the second lies just below 0.
    for (const Stat outside : {static_cast<Stat>(Statistics::kStatCount), static_cast<Stat>(-1)}) {
        EXPECT_THROW((void)s[outside], std::out_of_range);
        EXPECT_THROW(s.Set(outside, 1), std::out_of_range);
        EXPECT_THROW(
            s.AddStatChangedHandler(outside, Statistics::Handler<Listener, &Listener::OnStatChanged>(&a)),
            std::out_of_range);
    }
    EXPECT_EQ(s.ToString(), Statistics().ToString()) << "nothing was written";
}
