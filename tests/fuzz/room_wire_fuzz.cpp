// Feeds arbitrary bytes to everything that reads the race service's traffic: the frame stream
// (length prefix and Protocol Buffers frame with its nested tables), the race packages, the room
// event check and Brotli expansion. Either a value or a refusal, never a crash, a throw or an
// unbounded allocation.
#include <cstddef>
#include <cstdint>

#include "engine/rt/Wire.h"
#include "pvp/net/race/RaceProtocol.h"
#include "pvp/net/race/SerializationUnit.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // As a stream, cut in two at a point the input chooses.
    rt::wire::FrameReader reader;
    const std::size_t cut = size > 0 ? data[0] % (size + 1) : 0;
    reader.append(data, cut);
    rt::Frame f;
    int frames = 0;
    auto drain = [&] {
        while (reader.next(f) == rt::wire::FrameReader::Result::Frame) {
            ++frames;
            RaceProtocol::CheckRoomEvent(f.params);
            for (const rt::Entry& e : f.params.entries)
                if (const rt::Table* t = e.value.as<rt::Table>()) RaceProtocol::CheckRoomEvent(*t);
        }
    };
    drain();
    reader.append(data + cut, size - cut);
    drain();
    // As one frame body.
    if (rt::wire::decodeBody(data, size, f)) {
        const rt::Bytes again = rt::wire::encode(f);
        rt::Frame back;
        if (!again.empty() && !rt::wire::decodeBody(again.data() + 4, again.size() - 4, back))
            __builtin_trap();
    }
    // As race packages and a compressed payload.
    const SerializationUnit::Bytes bytes(data, data + size);
    if (auto p = SerializationUnit::DeserializeObject<Package_UseSkill>(bytes))
        SerializationUnit::SerializeObject(*p);
    if (auto p = SerializationUnit::DeserializeObject<Package_InitParams>(bytes))
        SerializationUnit::SerializeObject(*p);
    SerializationUnit::Bytes out;
    SerializationUnit::DecompressBuffer(bytes, out);
    return 0;
}
