/*
 * Packs bytes into a signed, length-prefixed container, unpacks them again, and logs messages
 * under a shared prefix. Compress writes the parts in the order in which Decompress reads them, so
 * the two must change together. Decompress checks each part as it goes and throws at the first one
 * that does not fit.
 */
#include "data/store/CompressionExtensions.h"

#include "data/store/BinaryReader.h"
#include "data/store/BinaryWriter.h"
#include "data/store/StoreErrors.h"
#include "engine/codec/Deflate.h"
#include "engine/core/Log.h"

using Tovrik::Common::IoError;

std::string CompressionExtensions::Compress(std::string_view source, std::string_view signature) {
    Tovrik::Common::BinaryWriter w;
    w.WriteString(signature);
    w.WriteInt32(static_cast<int32_t>(source.size()));
    // The container stores no compressed size, so the stream must come last: Decompress takes
    // everything after the length as the stream.
    w.WriteBytes(codec::deflateRaw(source));
    return w.take();
}

std::string CompressionExtensions::Decompress(std::string_view container,
                                              std::string_view expectedSignature) {
    Tovrik::Common::BinaryReader r(container);
    // Read even when no signature is expected, since the reader has to pass it to reach the
    // length.
    std::string signature = r.ReadString();
    if (!expectedSignature.empty() && signature != expectedSignature)
        throw IoError("Invalid file signature: " + signature);
    int32_t length = r.ReadInt32();
    if (length < 0)
        throw Tovrik::Common::OverflowError("Invalid uncompressed length: " + std::to_string(length));
    // the stated length caps the output: a small container must not inflate without bound, and a
    // longer stream gives its first `length` bytes
    auto data = codec::inflateRawPrefix(container.substr(r.position()), static_cast<size_t>(length));
    if (!data) throw IoError("Compressed data is corrupt");
    // A result can be present and still short: 80 bytes for a stated 100 throws here.
    if (data->size() != static_cast<size_t>(length))
        throw IoError("Compressed data is truncated: " + std::to_string(data->size()) + " of " +
                      std::to_string(length) + " bytes");
    return std::move(*data);
}

void CompressionExtensions::Log(std::string_view message) {
    eng::Log::info(std::string(kLogPrefix) + std::string(message));
}
void CompressionExtensions::LogWarning(std::string_view message) {
    eng::Log::warning(std::string(kLogPrefix) + std::string(message));
}
void CompressionExtensions::LogError(std::string_view message) {
    eng::Log::error(std::string(kLogPrefix) + std::string(message));
}
