/*
 * Pins down the key and value tables that stand for race events, with no server or game running.
 * Builders make a table per command, a checker sorts a table into ok, no command, unknown command
 * or bad, and a filler rewrites a kept operation table. The tests feed builder output to the
 * checker, whole or damaged, then read keys and types back, and last compare a refilled table with
 * a newly built one, down to its encoded bytes.
 */
#include "pvp/net/race/RaceProtocol.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "engine/rt/Wire.h"

using RaceProtocol::Check;
using rt::Table;
using rt::Value;

TEST(RaceProtocol, RoomEventsAreCheckedByTheirCommand) {
    // Takes the table by value, so a row damages its own copy of a builder's table and leaves the
    // rest of it valid; the verdict then hangs on that one key.
    auto with = [](Table t, const char* key, Value v) {
        t.set(Value(key), std::move(v));
        return t;
    };
    auto without = [](Table t, const char* key) {
        t.erase(Value(key));
        return t;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    using Op = LogicalOperationType;
    struct Case {
        const char* name;
        Table table;
        Check expected;
    };
    // CMD is judged apart from the rest: missing or not an int32 gives NoCmd, an int32 that names
    // no command gives UnknownCmd, and a fault in another field gives Bad. Types count as much as
    // values: speed 1.0 passes as neither text nor double, only as float. Lane text "2" passes
    // while "3" and "-1" fail.
    const Case cases[] = {
        {"bump hit", RaceProtocol::BumpHit(3, "Obstacles/blocker", 2), Check::Ok},
        {"prop box", RaceProtocol::PropBox(0, "Props/box"), Check::Ok},
        {"peel", RaceProtocol::Peel(1, 40, 2, 55), Check::Ok},
        {"bubble", RaceProtocol::Bubble(1, 40, 2, 55), Check::Ok},
        {"stumble", RaceProtocol::Stumble(3, "a/b", 2), Check::Ok},
        {"bump state", RaceProtocol::BumpState(2, 4, 1, 180.5f), Check::Ok},
        {"lane change", RaceProtocol::LogicalOperation(Op::DodgeRight, "2", "1.5"), Check::Ok},
        {"jump", RaceProtocol::LogicalOperation(Op::Jump, "", ""), Check::Ok},
        {"hoverboard", RaceProtocol::LogicalOperation(Op::OnHoverboard, "bouncer", ""), Check::Ok},
        {"chat", RaceProtocol::Chat("u2", 1, 3, "加油"), Check::Ok},
        {"no CMD", without(RaceProtocol::Peel(1, 2, 3, 4), "CMD"), Check::NoCmd},
        {"CMD as text", with(RaceProtocol::Peel(1, 2, 3, 4), "CMD", Value("10003")), Check::NoCmd},
        {"unknown CMD", with(Table{}, "CMD", Value(std::int32_t{12345})), Check::UnknownCmd},
        {"lane 3", RaceProtocol::LogicalOperation(Op::DodgeLeft, "3", "1"), Check::Bad},
        {"lane -1", RaceProtocol::LogicalOperation(Op::DodgeLeft, "-1", "1"), Check::Bad},
        {"lane position not a number", RaceProtocol::LogicalOperation(Op::DodgeLeft, "1", "x"), Check::Bad},
        {"lane position infinite", RaceProtocol::LogicalOperation(Op::DodgeLeft, "1", "inf"), Check::Bad},
        {"unknown board", RaceProtocol::LogicalOperation(Op::OnHoverboard, "rocket", ""), Check::Bad},
        {"operation 18",
         with(RaceProtocol::LogicalOperation(Op::Jump, "", ""), "op", Value(std::int32_t{18})), Check::Bad},
        {"speed NaN", RaceProtocol::BumpState(2, 4, 1, nan), Check::Bad},
        {"speed as double", with(RaceProtocol::BumpState(2, 4, 1, 1.0f), "speed", Value(1.0)), Check::Bad},
        {"index as text", with(RaceProtocol::BumpHit(3, "a", 2), "index", Value("3")), Check::Bad},
        {"negative index", RaceProtocol::PropBox(-1, "a"), Check::Bad},
        {"peel without frame", without(RaceProtocol::Peel(1, 2, 3, 4), "frame"), Check::Bad},
        {"chat without content", without(RaceProtocol::Chat("u", 1, 1, "x"), "content"), Check::Bad},
    };
    for (const Case& c : cases) {
        std::string why;
        // The message is streamed only after the comparison has run, so the reason is already
        // filled in when a failure prints it.
        EXPECT_EQ(RaceProtocol::CheckRoomEvent(c.table, &why), c.expected) << c.name << ": " << why;
    }
}

TEST(RaceProtocol, CommandsCarryTheirKeysWithTheirTypes) {
    const Table t = RaceProtocol::BumpState(2, 4, 1, 180.5f);
    std::string keys;
    // Joins the keys in the order the table holds them, so the check below fails on a reordered
    // key as well as on a missing or extra one.
    for (const auto& e : t.entries) keys += *e.key.as<std::string>() + ",";
    EXPECT_EQ(keys, "CMD,id,state,accLevel,speed,");
    EXPECT_EQ(*t.get<std::int32_t>(Value("CMD")), 10006);
    // Exact comparison is sound here, since 180.5 has an exact binary float form.
    EXPECT_EQ(*t.get<float>(Value("speed")), 180.5f);
    const Table op = RaceProtocol::LogicalOperation(LogicalOperationType::DodgeLeft, "0", "-20");
    EXPECT_EQ(*op.get<std::int32_t>(Value("op")), 2);
    EXPECT_EQ(*op.get<std::string>(Value("param2")), "-20");
}

TEST(RaceProtocol, AKeptOperationTableCarriesExactlyTheLastOperationFilledIn) {
    using Op = LogicalOperationType;
    // One table refilled in turn: from empty, over longer and shorter texts (past the short-string
    // room and back), and over a table of another command, which is replaced whole.
    struct Case {
        const char* name;
        Op op;
        std::string param1, param2;
        // An empty table means the row refills whatever the row before it left behind.
        Table before;  // replaces the kept table before the fill when not empty
    };
    const std::string longText = "a parameter well past any short-string room of the library";
    // The order of the rows matters: "empty texts after long ones" tests leftovers only because
    // the long texts were filled in just before it.
    const Case cases[] = {
        {"first fill of an empty table", Op::DodgeRight, "2", "1.5", {}},
        {"long texts", Op::OnHoverboard, longText, longText + longText, {}},
        {"empty texts after long ones", Op::Jump, "", "", {}},
        {"short texts again", Op::DodgeLeft, "0", "-20", {}},
        {"over another command", Op::Roll, "", "", RaceProtocol::BumpState(2, 4, 1, 180.5f)},
        {"over a table missing a key", Op::Landing, "x", "",
         [] {
             Table t = RaceProtocol::LogicalOperation(Op::Jump, "", "");
             t.erase(Value("param2"));
             return t;
         }()},
        {"over a table with a key of another type", Op::EndRoll, "", "y",
         [] {
             Table t = RaceProtocol::LogicalOperation(Op::Jump, "", "");
             t.set(Value("param1"), Value(std::int32_t{4}));
             return t;
         }()},
        {"over keys in another order", Op::Stumble, "p", "q",
         [] {
             // Keys and types are all as they should be, but param2 stands ahead of param1, so
             // matching by position alone would put "p" and "q" under the wrong keys.
             Table t;
             t.set(Value("CMD"), Value(std::int32_t{11000}));
             t.set(Value("op"), Value(std::int32_t{4}));
             t.set(Value("param2"), Value(""));
             t.set(Value("param1"), Value(""));
             return t;
         }()},
        {"after a replacement", Op::DisHoverboard, "1", "2", {}},
    };
    // Lives outside the loop so that its contents carry over from row to row.
    Table kept;
    for (const Case& c : cases) {
        if (!c.before.empty()) kept = c.before;
        RaceProtocol::FillLogicalOperation(kept, c.op, c.param1, c.param2);
        const Table fresh = RaceProtocol::LogicalOperation(c.op, c.param1, c.param2);
        EXPECT_EQ(kept, fresh) << c.name;
        // What goes on the wire is the same bytes as a table built for the operation alone.
        rt::Frame a, b;
        // Both frames get the same kind and parameter key, so a difference in the bytes can come
        // only from the tables.
        a.kind = b.kind = rt::Frame::Kind::Request;
        a.params.set(rt::key(0), Value(kept));
        b.params.set(rt::key(0), Value(fresh));
        EXPECT_EQ(rt::wire::encode(a), rt::wire::encode(b)) << c.name;
    }
}
