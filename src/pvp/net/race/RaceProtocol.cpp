/*
 * Builds the tables that racers send each other as room events and checks the tables that arrive.
 * Each builder starts from cmd, which sets the command code, and then adds its own fields.
 * CheckRoomEvent mirrors the builders: it asks for the same keys with the same value types, so a
 * change to a builder needs the matching change there. No state is kept between calls; the one
 * table that is reused belongs to the caller of FillLogicalOperation.
 */
#include "pvp/net/race/RaceProtocol.h"

#include <charconv>
#include <cmath>
#include <cstdint>

#include "data/store/EnumNames.h"
#include "framework/random/MathUtil.h"
#include "meta/catalogue/Rovurirediz.h"

namespace RaceProtocol {
using rt::Table;
using rt::Value;

namespace {
// Sets CMD before any other key, so that it becomes entry 0, where FillLogicalOperation looks for
// it.
Table cmd(int code) {
    Table t;
    t.set(Value(PtConst::KEY_CMD), Value(static_cast<std::int32_t>(code)));
    return t;
}
// The cast fixes the stored type as int32, which is the type CheckRoomEvent asks for; a number
// stored under another type would count as a missing field.
void setInt(Table& t, const char* k, int v) {
    t.set(Value(k), Value(static_cast<std::int32_t>(v)));
}
void setText(Table& t, const char* k, const std::string& v) {
    t.set(Value(k), Value(v));
}

// True when the whole text is one finite number: "12.5" passes, while an empty text, "12.5x",
// "inf" and a number too large for a float fail. from_chars ignores the locale, so the decimal
// sign is a dot on every phone.
bool parseFloat(const std::string& s, float& out) {
    const char* end = s.data() + s.size();
    auto r = std::from_chars(s.data(), end, out);
    return r.ec == std::errc() && r.ptr == end && std::isfinite(out);
}
// The whole text must be one integer: "1" passes, "1.0" stops at the dot and "+1" is not accepted
// by from_chars.
bool parseInt(const std::string& s, int& out) {
    const char* end = s.data() + s.size();
    auto r = std::from_chars(s.data(), end, out);
    return r.ec == std::errc() && r.ptr == end;
}
}  // namespace

Table BumpHit(int index, const std::string& path, int bumper) {
    Table t = cmd(kCmdBumpHit);
    setInt(t, "index", index);
    setText(t, "path", path);
    setInt(t, "bumper", bumper);
    return t;
}
Table PropBox(int index, const std::string& path) {
    Table t = cmd(kCmdPropBox);
    setInt(t, "index", index);
    setText(t, "path", path);
    return t;
}
Table Peel(int sender, int frame, int peelPlayer, int peelFrame) {
    Table t = cmd(kCmdPeel);
    setInt(t, "sender", sender);
    setInt(t, "frame", frame);
    setInt(t, "peelPlayer", peelPlayer);
    setInt(t, "peelFrame", peelFrame);
    return t;
}
Table Bubble(int sender, int frame, int bubblePlayer, int bubbleFrame) {
    Table t = cmd(kCmdBubble);
    setInt(t, "sender", sender);
    setInt(t, "frame", frame);
    setInt(t, "bubblePlayer", bubblePlayer);
    setInt(t, "bubbleFrame", bubbleFrame);
    return t;
}
Table Stumble(int index, const std::string& path, int stumbler) {
    Table t = cmd(kCmdStumble);
    setInt(t, "index", index);
    setText(t, "path", path);
    setInt(t, "stumbler", stumbler);
    return t;
}
Table BumpState(int id, int state, int accLevel, float speed) {
    Table t = cmd(kCmdBumpState);
    setInt(t, "id", id);
    setInt(t, "state", state);
    setInt(t, "accLevel", accLevel);
    // Kept as a float, because the receiver's check reads speed as a float and refuses an int.
    t.set(Value("speed"), Value(speed));
    return t;
}
Table LogicalOperation(LogicalOperationType op, const std::string& param1, const std::string& param2) {
    Table t = cmd(kCmdLogicalOperation);
    setInt(t, "op", static_cast<int>(op));
    setText(t, "param1", param1);
    setText(t, "param2", param2);
    return t;
}
void FillLogicalOperation(Table& kept, LogicalOperationType op, const std::string& param1,
                          const std::string& param2) {
    auto& e = kept.entries;
    auto keyed = [&](std::size_t i, const char* k) {
        const std::string* key = e[i].key.as<std::string>();
        return key != nullptr && *key == k;
    };
    // Each pointer is looked up only if the one before it was found, so a non-null second proves
    // that all four entries have the expected key and type. Nothing is written before that, so a
    // table of another shape is rebuilt whole and never half overwritten.
    std::int32_t* code =
        e.size() == 4 && keyed(0, PtConst::KEY_CMD) ? e[0].value.as<std::int32_t>() : nullptr;
    std::int32_t* opValue = code != nullptr && keyed(1, "op") ? e[1].value.as<std::int32_t>() : nullptr;
    std::string* first = opValue != nullptr && keyed(2, "param1") ? e[2].value.as<std::string>() : nullptr;
    std::string* second = first != nullptr && keyed(3, "param2") ? e[3].value.as<std::string>() : nullptr;
    if (second == nullptr) {
        kept = LogicalOperation(op, param1, param2);
        return;
    }
    *code = kCmdLogicalOperation;
    *opValue = static_cast<std::int32_t>(op);
    first->assign(param1);
    second->assign(param2);
}
Table Chat(const std::string& uid, int chatType, int chatId, const std::string& content) {
    Table t = cmd(kCmdChat);
    setText(t, "uid", uid);
    setInt(t, "chatType", chatType);
    setInt(t, "chatId", chatId);
    setText(t, "content", content);
    return t;
}

// Tests presence and type first and values after, so the later dereferences of get cannot meet a
// null. Keys beyond the expected ones are not looked at.
Check CheckRoomEvent(const Table& t, std::string* why) {
    auto bad = [&](std::string w) {
        if (why != nullptr) *why = std::move(w);
        return Check::Bad;
    };
    const std::int32_t* code = t.get<std::int32_t>(Value(PtConst::KEY_CMD));
    if (code == nullptr) {
        if (why != nullptr) *why = "no CMD";
        return Check::NoCmd;
    }
    // Gives the first listed key that is absent or not an int32, or null when all are there; the
    // cases below keep it in missing to name it in the reason.
    auto ints = [&](std::initializer_list<const char*> names) -> const char* {
        for (const char* n : names)
            if (t.get<std::int32_t>(Value(n)) == nullptr) return n;
        return nullptr;
    };
    auto texts = [&](std::initializer_list<const char*> names) -> const char* {
        for (const char* n : names)
            if (t.get<std::string>(Value(n)) == nullptr) return n;
        return nullptr;
    };
    const char* missing = nullptr;
    switch (*code) {
        case kCmdBumpHit:
        case kCmdStumble:
            // Both commands share a layout and differ in one key. The || stops at the first
            // failure, so missing still holds the int field when the text field was never looked
            // up.
            if ((missing = ints({"index", *code == kCmdBumpHit ? "bumper" : "stumbler"})) ||
                (missing = texts({"path"})))
                return bad(std::string("field ") + missing);
            if (*t.get<std::int32_t>(Value("index")) < 0) return bad("index below 0");
            return Check::Ok;
        case kCmdPropBox:
            if ((missing = ints({"index"})) || (missing = texts({"path"})))
                return bad(std::string("field ") + missing);
            if (*t.get<std::int32_t>(Value("index")) < 0) return bad("index below 0");
            return Check::Ok;
        case kCmdPeel:
            if ((missing = ints({"sender", "frame", "peelPlayer", "peelFrame"})))
                return bad(std::string("field ") + missing);
            return Check::Ok;
        case kCmdBubble:
            if ((missing = ints({"sender", "frame", "bubblePlayer", "bubbleFrame"})))
                return bad(std::string("field ") + missing);
            return Check::Ok;
        case kCmdBumpState: {
            if ((missing = ints({"id", "state", "accLevel"}))) return bad(std::string("field ") + missing);
            const float* speed = t.get<float>(Value("speed"));
            if (speed == nullptr || !std::isfinite(*speed)) return bad("speed");
            return Check::Ok;
        }
        case kCmdLogicalOperation: {
            if ((missing = ints({"op"})) || (missing = texts({"param1", "param2"})))
                return bad(std::string("field ") + missing);
            const int op = *t.get<std::int32_t>(Value("op"));
            // The range test comes before the cast below, so the comparisons work on a code
            // between 0 and DisHoverboard.
            if (op < 0 || op > static_cast<int>(LogicalOperationType::DisHoverboard)) return bad("op");
            const std::string& p1 = *t.get<std::string>(Value("param1"));
            const std::string& p2 = *t.get<std::string>(Value("param2"));
            const auto type = static_cast<LogicalOperationType>(op);
            // A dodge carries a lane in param1 and a position in param2, both as text: "2" with
            // "40.0" passes, "3" fails as a lane. For operations other than the dodges and
            // OnHoverboard the two texts may hold anything.
            if (type == LogicalOperationType::DodgeLeft || type == LogicalOperationType::DodgeRight) {
                int lane = 0;
                float at = 0.0f;
                if (!parseInt(p1, lane) || lane < 0 || lane > 2) return bad("lane");
                if (!parseFloat(p2, at)) return bad("lane position");
            } else if (type == LogicalOperationType::OnHoverboard) {
                if (!Tovrik::Common::EnumFromExactName<Rovurirediz::BoardType>(p1)) return bad("board");
            }
            return Check::Ok;
        }
        case kCmdChat:
            if ((missing = ints({"chatType", "chatId"})) || (missing = texts({"uid", "content"})))
                return bad(std::string("field ") + missing);
            return Check::Ok;
        default:
            if (why != nullptr) *why = "unknown CMD " + std::to_string(*code);
            return Check::UnknownCmd;
    }
}

}  // namespace RaceProtocol
