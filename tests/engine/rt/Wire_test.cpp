/*
 * Checks the wire format by pushing frames through the encoder and back through FrameReader. A
 * reader is fed with append and drained with next, which reports a whole frame or an error. The
 * tests cover exact value types, input arriving in pieces, malformed input and the size cap. Each
 * reader is used for one stream only, since an error in it is lasting.
 */
#include "engine/rt/Wire.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {
using rt::Array;
using rt::Bytes;
using rt::Frame;
using rt::Table;
using rt::Value;

// The EXPECT checks do not stop the function, so after a failed read the caller still gets
// whatever is in out. The four bytes are the length prefix that precedes every body.
Frame roundTrip(const Frame& f) {
    const Bytes wire = rt::wire::encode(f);
    EXPECT_GE(wire.size(), 4u);
    rt::wire::FrameReader r;
    r.append(wire.data(), wire.size());
    Frame out;
    EXPECT_EQ(r.next(out), rt::wire::FrameReader::Result::Frame);
    return out;
}
}  // namespace

TEST(Wire, EveryValueTypeSurvivesARoundTripInOrder) {
    Table nested;
    nested.set(Value(std::int32_t{7}), Value(Bytes{1, 2, 3}));
    nested.set(Value("CMD"), Value(std::int32_t{11000}));
    Frame f;
    f.kind = Frame::Kind::Request;
    f.code = 210;
    f.id = 42;
    f.encrypt = true;
    f.channel = 3;
    f.params.set(rt::key(0), Value(std::uint8_t{255}));
    f.params.set(rt::key(1), Value(true));
    f.params.set(rt::key(2), Value(std::int16_t{-32768}));
    f.params.set(rt::key(3), Value(std::int32_t{std::numeric_limits<std::int32_t>::min()}));
    f.params.set(rt::key(4), Value(std::int64_t{-1}));
    f.params.set(rt::key(5), Value(0.1f));
    // This double has no exact float equivalent, so narrowing it on the way would break the
    // equality check below.
    f.params.set(rt::key(6), Value(4294967.295));
    f.params.set(rt::key(7), Value("速度"));
    f.params.set(rt::key(8), Value(Bytes{}));
    f.params.set(rt::key(9), Value(nested));
    f.params.set(rt::key(10), Value(Array{{Value(1.5f), Value(Array{}), Value()}}));
    f.params.set(Value("text key"), Value());
    const Frame out = roundTrip(f);
    EXPECT_EQ(out.kind, Frame::Kind::Request);
    EXPECT_EQ(out.code, 210u);
    EXPECT_EQ(out.id, 42u);
    EXPECT_TRUE(out.encrypt);
    EXPECT_EQ(out.channel, 3);
    EXPECT_EQ(out.params, f.params);
    // Types are kept exactly: a byte is not an int, a float not a double.
    EXPECT_NE(out.params.get<std::uint8_t>(rt::key(0)), nullptr);
    EXPECT_EQ(out.params.get<std::int32_t>(rt::key(0)), nullptr);
    ASSERT_NE(out.params.get<float>(rt::key(5)), nullptr);
    EXPECT_EQ(*out.params.get<float>(rt::key(5)), 0.1f);
    EXPECT_EQ(out.params.get<double>(rt::key(5)), nullptr);
    // Entries keep insertion order: index 9 is the nested table set under key 9, and its index 1
    // is the "CMD" entry set second.
    EXPECT_EQ(out.params.entries[9].value.as<Table>()->entries[1].key, Value("CMD"));
}

TEST(Wire, FramesSplitAndJoinedAtAnyByteBoundary) {
    Frame a;
    a.kind = Frame::Kind::Event;
    a.code = 212;
    a.params.set(rt::key(2), Value(12.5));
    Frame b = a;
    b.code = 5;
    Bytes stream = rt::wire::encode(a);
    const Bytes second = rt::wire::encode(b);
    stream.insert(stream.end(), second.begin(), second.end());
    // Both ends are included, so one of the two appends gets zero bytes at cut 0 and at the full
    // size.
    for (std::size_t cut = 0; cut <= stream.size(); ++cut) {
        rt::wire::FrameReader r;
        std::vector<std::uint32_t> codes;
        Frame out;
        r.append(stream.data(), cut);
        while (r.next(out) == rt::wire::FrameReader::Result::Frame) codes.push_back(out.code);
        r.append(stream.data() + cut, stream.size() - cut);
        while (r.next(out) == rt::wire::FrameReader::Result::Frame) codes.push_back(out.code);
        EXPECT_EQ(codes, (std::vector<std::uint32_t>{212, 5})) << "cut at " << cut;
    }
}

TEST(Wire, BrokenStreamsAreErrorsNotExceptions) {
    struct Case {
        const char* name;
        Bytes bytes;
    };
    Bytes deep;
    // 64 nested tables: {1: {1: {...}}}, deeper than accepted.
    Table inner;
    // Each turn wraps the previous table, so the innermost one stays empty and inner ends as the
    // outermost.
    for (int i = 0; i < 64; ++i) {
        Table t;
        t.set(rt::key(1), Value(std::move(inner)));
        inner = std::move(t);
    }
    Frame f;
    f.kind = Frame::Kind::Event;
    f.params = inner;
    deep = rt::wire::encode(f);
    // The first four bytes give the body length, high byte first. The first case announces
    // 0x00100001, or 1048577, bytes but supplies one, so the reader must reject the length itself
    // instead of waiting for more. In the byte case 0xAC 0x02 is a varint: 44 + 2 * 128 = 300.
    const Case cases[] = {
        {"announces more than the cap", {0x00, 0x10, 0x00, 0x01, 0x08}},
        {"garbage body", {0x00, 0x00, 0x00, 0x03, 0xFF, 0xFF, 0xFF}},
        {"no kind", {0x00, 0x00, 0x00, 0x02, 0x10, 0x05}},
        // An event whose table holds the key byte 300: {kind 3, params {entries [{key {byte 300}}]}}.
        {"byte value above 255",
         {0x00, 0x00, 0x00, 0x0B, 0x08, 0x03, 0x2A, 0x07, 0x0A, 0x05, 0x0A, 0x03, 0x10, 0xAC, 0x02}},
        {"nested too deep", deep},
    };
    for (const Case& c : cases) {
        rt::wire::FrameReader r;
        r.append(c.bytes.data(), c.bytes.size());
        Frame out;
        EXPECT_EQ(r.next(out), rt::wire::FrameReader::Result::Error) << c.name;
        EXPECT_FALSE(r.error().empty()) << c.name;
        // Once broken, always broken: nothing after a bad frame can be trusted to be aligned.
        EXPECT_EQ(r.next(out), rt::wire::FrameReader::Result::Error) << c.name;
    }
}

TEST(Wire, OversizedFrameIsNotEncoded) {
    Frame f;
    f.kind = Frame::Kind::Request;
    // Parentheses make a buffer of that many zero bytes. The payload alone passes the cap, and
    // encode reports that by returning no bytes.
    f.params.set(rt::key(1), Value(Bytes(rt::wire::kMaxFrameBytes + 1)));
    EXPECT_TRUE(rt::wire::encode(f).empty());
}
