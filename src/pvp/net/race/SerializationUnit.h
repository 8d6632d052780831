#pragma once
// The one place that turns race message objects into Protocol Buffers bytes and back, and that
// compresses large byte payloads with Brotli for the messaging service.
//
// Decoding never throws: bytes that are not a valid message of the asked type give nothing, and the
// caller drops the message with a log.
#include <cstdint>
#include <optional>
#include <vector>

#include "pvp/net/im/ImMessages.h"
#include "pvp/net/race/RacePackages.h"

class SerializationUnit {
  public:
    using Bytes = std::vector<uint8_t>;
    // Largest decompressed payload accepted: a few bytes of Brotli can expand to gigabytes.
    static constexpr std::size_t kMaxExpandedBytes = 1u << 20;

    static Bytes SerializeObject(const Package_InitParams& obj);
    static Bytes SerializeObject(const Package_UseSkill& obj);
    static Bytes SerializeObject(const QxCompressKeyList& obj);
    static Bytes SerializeObject(const HMsg& obj);
    static Bytes SerializeObject(const QxDemoNode& obj);
    template <class T>
    static std::optional<T> DeserializeObject(const Bytes& bytes);

    // Brotli, quality 9, window 19 bits, generic mode, no length header. False on failure (and for a
    // decompressed size above kMaxExpandedBytes).
    static bool CompressBuffer(const Bytes& inBuffer, Bytes& outBuffer);
    static bool DecompressBuffer(const Bytes& inBuffer, Bytes& outBuffer);
};

template <>
std::optional<Package_InitParams> SerializationUnit::DeserializeObject<Package_InitParams>(
    const Bytes& bytes);
template <>
std::optional<Package_UseSkill> SerializationUnit::DeserializeObject<Package_UseSkill>(const Bytes& bytes);
template <>
std::optional<QxCompressKeyList> SerializationUnit::DeserializeObject<QxCompressKeyList>(const Bytes& bytes);
template <>
std::optional<HMsg> SerializationUnit::DeserializeObject<HMsg>(const Bytes& bytes);
template <>
std::optional<QxDemoNode> SerializationUnit::DeserializeObject<QxDemoNode>(const Bytes& bytes);
