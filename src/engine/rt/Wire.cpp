/*
 * Turns frames into length-prefixed bytes and rebuilds them from a stream. encode copies the
 * params table through toPb into a protobuf message and writes the body size ahead of it.
 * FrameReader cuts incoming bytes at those sizes and hands each body to decodeBody, which rebuilds
 * the table through fromPb. The value and table overloads of toPb and fromPb call each other, so
 * nested data is handled by recursion, and decoding counts the depth to bound it for peer input. A
 * failed decode ends the reader's stream for good.
 */
#include "engine/rt/Wire.h"

#include <cstring>
#include <limits>

#include "src/engine/rt/Wire.pb.h"

namespace rt::wire {
namespace pb = velmor::rt::wire;

namespace {

void toPb(const Table& t, pb::Table& out);

void toPb(const Value& v, pb::Value& out) {
    // The case numbers are the positions of the alternatives in ValueData, so reordering or
    // inserting a type there means renumbering here.
    switch (v.data.index()) {
        case 0:
            out.set_null_value(true);
            break;
        case 1:
            out.set_byte_value(*v.as<std::uint8_t>());
            break;
        case 2:
            out.set_bool_value(*v.as<bool>());
            break;
        case 3:
            out.set_short_value(*v.as<std::int16_t>());
            break;
        case 4:
            out.set_int_value(*v.as<std::int32_t>());
            break;
        case 5:
            out.set_long_value(*v.as<std::int64_t>());
            break;
        case 6:
            out.set_float_value(*v.as<float>());
            break;
        case 7:
            out.set_double_value(*v.as<double>());
            break;
        case 8:
            out.set_text_value(*v.as<std::string>());
            break;
        case 9: {
            const Bytes& b = *v.as<Bytes>();
            out.set_bytes_value(std::string(b.begin(), b.end()));
            break;
        }
        case 10:
            // Taking the mutable table already selects the table kind, so an empty table arrives
            // as a table and not as null.
            toPb(*v.as<Table>(), *out.mutable_table_value());
            break;
        case 11:
            for (const Value& item : v.as<Array>()->items)
                toPb(item, *out.mutable_array_value()->add_items());
            out.mutable_array_value();  // an empty array stays an array
            break;
        default:
            break;
    }
}

void toPb(const Table& t, pb::Table& out) {
    for (const Entry& e : t.entries) {
        pb::Entry* pe = out.add_entries();
        toPb(e.key, *pe->mutable_key());
        toPb(e.value, *pe->mutable_value());
    }
}

bool fromPb(const pb::Table& t, Table& out, int depth, std::string& err);

// Depth grows by one for each array level but by two for each table level, since both the step
// into the table and the step to its entries add one. The params table starts at 0, its values are
// at 1, and the values of a table inside it are at 3.
bool fromPb(const pb::Value& v, Value& out, int depth, std::string& err) {
    if (depth > kMaxDepth) {
        err = "nesting too deep";
        return false;
    }
    switch (v.kind_case()) {
        case pb::Value::kNullValue:
        // A value with no kind set reads as null. An entry that lacks its key or value gets null
        // there for the same reason.
        case pb::Value::KIND_NOT_SET:
            out = Value();
            return true;
        case pb::Value::kByteValue:
            // The wire field is wider than a byte. Without this check 256 would be cut to 0 and
            // pass for a valid value.
            if (v.byte_value() > 0xFF) {
                err = "byte out of range";
                return false;
            }
            out = Value(static_cast<std::uint8_t>(v.byte_value()));
            return true;
        case pb::Value::kBoolValue:
            out = Value(v.bool_value());
            return true;
        case pb::Value::kShortValue:
            // Narrowing unchecked would change the number: 40000 would become -25536.
            if (v.short_value() < std::numeric_limits<std::int16_t>::min() ||
                v.short_value() > std::numeric_limits<std::int16_t>::max()) {
                err = "short out of range";
                return false;
            }
            out = Value(static_cast<std::int16_t>(v.short_value()));
            return true;
        case pb::Value::kIntValue:
            out = Value(static_cast<std::int32_t>(v.int_value()));
            return true;
        case pb::Value::kLongValue:
            out = Value(static_cast<std::int64_t>(v.long_value()));
            return true;
        case pb::Value::kFloatValue:
            out = Value(v.float_value());
            return true;
        case pb::Value::kDoubleValue:
            out = Value(v.double_value());
            return true;
        case pb::Value::kTextValue:
            out = Value(v.text_value());
            return true;
        case pb::Value::kBytesValue:
            out = Value(Bytes(v.bytes_value().begin(), v.bytes_value().end()));
            return true;
        case pb::Value::kTableValue: {
            Table t;
            if (!fromPb(v.table_value(), t, depth + 1, err)) return false;
            out = Value(std::move(t));
            return true;
        }
        case pb::Value::kArrayValue: {
            Array a;
            a.items.reserve(static_cast<std::size_t>(v.array_value().items_size()));
            for (const pb::Value& item : v.array_value().items()) {
                Value x;
                if (!fromPb(item, x, depth + 1, err)) return false;
                a.items.push_back(std::move(x));
            }
            out = Value(std::move(a));
            return true;
        }
    }
    err = "unknown value kind";
    return false;
}

// Entries are appended as they come, without Table::set, so the peer's order is kept and repeated
// keys stay as separate entries; find then returns the first of them. On failure out may hold part
// of the table, which the callers throw away.
bool fromPb(const pb::Table& t, Table& out, int depth, std::string& err) {
    out.entries.reserve(static_cast<std::size_t>(t.entries_size()));
    for (const pb::Entry& e : t.entries()) {
        Entry x;
        if (!fromPb(e.key(), x.key, depth + 1, err) || !fromPb(e.value(), x.value, depth + 1, err))
            return false;
        out.entries.push_back(std::move(x));
    }
    return true;
}

}  // namespace

Bytes encode(const Frame& f) {
    pb::Frame m;
    // The cast relies on Frame::Kind and the protobuf enum using the same numbers; decodeBody
    // casts back the same way.
    m.set_kind(static_cast<pb::Frame::Kind>(f.kind));
    m.set_code(f.code);
    m.set_return_code(f.returnCode);
    m.set_debug(f.debug);
    toPb(f.params, *m.mutable_params());
    m.set_id(f.id);
    m.set_server_ms(f.serverMs);
    m.set_channel(f.channel);
    m.set_unreliable(!f.reliable);
    m.set_encrypt(f.encrypt);
    const std::size_t n = m.ByteSizeLong();
    // The limit also guarantees that the size fits the int that SerializeToArray takes.
    if (n > kMaxFrameBytes) return {};
    Bytes out(4 + n);
    // Big-endian, highest byte first: a body of 300 bytes gets the prefix 0, 0, 1, 44.
    out[0] = static_cast<std::uint8_t>(n >> 24);
    out[1] = static_cast<std::uint8_t>(n >> 16);
    out[2] = static_cast<std::uint8_t>(n >> 8);
    out[3] = static_cast<std::uint8_t>(n);
    if (n > 0 && !m.SerializeToArray(out.data() + 4, static_cast<int>(n))) return {};
    return out;
}

bool decodeBody(const std::uint8_t* data, std::size_t size, Frame& out, std::string* error) {
    std::string err;
    auto fail = [&](const char* why) {
        // A reason left in err by fromPb is more exact than the general one, so it wins.
        if (error != nullptr) *error = err.empty() ? why : err;
        return false;
    };
    if (size > kMaxFrameBytes) return fail("frame too large");
    pb::Frame m;
    if (!m.ParseFromArray(data, static_cast<int>(size))) return fail("frame does not parse");
    if (m.kind() < pb::Frame::REQUEST || m.kind() > pb::Frame::EVENT) return fail("unknown frame kind");
    if (m.channel() > 0xFF) return fail("channel out of range");
    // Filled on the side and moved to out at the very end, so a failure halfway leaves the
    // caller's frame as it was.
    Frame f;
    f.kind = static_cast<Frame::Kind>(m.kind());
    f.code = m.code();
    f.returnCode = m.return_code();
    f.debug = m.debug();
    if (!fromPb(m.params(), f.params, 0, err)) return fail("bad table");
    f.id = m.id();
    f.serverMs = m.server_ms();
    f.channel = static_cast<std::uint8_t>(m.channel());
    f.reliable = !m.unreliable();
    f.encrypt = m.encrypt();
    out = std::move(f);
    return true;
}

void FrameReader::append(const std::uint8_t* data, std::size_t size) {
    // A broken stream takes no more bytes, so a peer that keeps sending cannot fill memory.
    if (broken_ || size == 0) return;
    // Compact once the consumed head dominates, so a long-lived stream does not grow without bound.
    if (pos_ > 0 && pos_ >= buf_.size() / 2) {
        buf_.erase(buf_.begin(), buf_.begin() + static_cast<std::ptrdiff_t>(pos_));
        pos_ = 0;
    }
    buf_.insert(buf_.end(), data, data + size);
}

// One append may complete several frames, so callers repeat this until it returns NeedMore. That
// result consumes nothing: the prefix is read again on the next call.
FrameReader::Result FrameReader::next(Frame& out) {
    if (broken_) return Result::Error;
    const std::size_t avail = buf_.size() - pos_;
    if (avail < 4) return Result::NeedMore;
    const std::uint8_t* p = buf_.data() + pos_;
    // Each byte is widened to unsigned before its shift; as a plain int, a first byte of 0x80 or
    // more would not fit after moving up 24 bits.
    const std::uint32_t n = (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) |
                            (std::uint32_t{p[2]} << 8) | std::uint32_t{p[3]};
    // Checked before waiting for the body, so an oversized announcement fails at once instead of
    // collecting bytes towards it.
    if (n > kMaxFrameBytes) {
        broken_ = true;
        error_ = "frame too large";
        return Result::Error;
    }
    if (avail < 4 + std::size_t{n}) return Result::NeedMore;
    if (!decodeBody(p + 4, n, out, &error_)) {
        broken_ = true;
        return Result::Error;
    }
    // The position moves only after a successful decode, past the prefix and the body together.
    pos_ += 4 + std::size_t{n};
    // With everything consumed, resetting here spares append from shifting any bytes.
    if (pos_ == buf_.size()) {
        buf_.clear();
        pos_ = 0;
    }
    return Result::Frame;
}

}  // namespace rt::wire
