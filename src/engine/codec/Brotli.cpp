/*
 * Runs Brotli's streaming encoder and decoder over a whole buffer held in memory. Both directions
 * move output through a 16384-byte stack chunk and append it to the result until the library
 * reports the end of the stream. The library state belongs to a unique_ptr, so each early return
 * releases it.
 */
#include "engine/codec/Brotli.h"

#include <brotli/decode.h>
#include <brotli/encode.h>

#include <memory>

namespace codec {

std::optional<ByteBuffer> brotliCompress(const std::uint8_t* data, std::size_t size, int quality,
                                         int windowBits) {
    std::unique_ptr<BrotliEncoderState, decltype(&BrotliEncoderDestroyInstance)> enc(
        BrotliEncoderCreateInstance(nullptr, nullptr, nullptr), BrotliEncoderDestroyInstance);
    if (!enc) return std::nullopt;
    // Parameters have to be set before the first compress call, because the encoder fixes them
    // once it starts.
    BrotliEncoderSetParameter(enc.get(), BROTLI_PARAM_QUALITY, static_cast<std::uint32_t>(quality));
    BrotliEncoderSetParameter(enc.get(), BROTLI_PARAM_LGWIN, static_cast<std::uint32_t>(windowBits));
    BrotliEncoderSetParameter(enc.get(), BROTLI_PARAM_LGBLOCK, 0);
    BrotliEncoderSetParameter(enc.get(), BROTLI_PARAM_MODE, BROTLI_MODE_GENERIC);
    ByteBuffer out;
    std::size_t availIn = size;
    const std::uint8_t* nextIn = data;
    std::uint8_t chunk[16384];
    for (;;) {
        std::size_t availOut = sizeof chunk;
        std::uint8_t* nextOut = chunk;
        // FINISH is passed from the first call since all input is present. The library advances
        // nextIn and availIn itself, so later rounds only drain output that did not fit the chunk.
        // Empty input still takes one round and gives a short valid stream.
        if (!BrotliEncoderCompressStream(enc.get(), BROTLI_OPERATION_FINISH, &availIn, &nextIn, &availOut,
                                         &nextOut, nullptr))
            return std::nullopt;
        out.insert(out.end(), chunk, nextOut);
        if (BrotliEncoderIsFinished(enc.get())) break;
    }
    return out;
}

std::optional<ByteBuffer> brotliDecompress(const std::uint8_t* data, std::size_t size, std::size_t maxOut) {
    std::unique_ptr<BrotliDecoderState, decltype(&BrotliDecoderDestroyInstance)> dec(
        BrotliDecoderCreateInstance(nullptr, nullptr, nullptr), BrotliDecoderDestroyInstance);
    if (!dec) return std::nullopt;
    ByteBuffer out;
    std::size_t availIn = size;
    const std::uint8_t* nextIn = data;
    std::uint8_t chunk[16384];
    for (;;) {
        std::size_t availOut = sizeof chunk;
        std::uint8_t* nextOut = chunk;
        const BrotliDecoderResult r =
            BrotliDecoderDecompressStream(dec.get(), &availIn, &nextIn, &availOut, &nextOut, nullptr);
        const auto produced = static_cast<std::size_t>(nextOut - chunk);
        // Checked before the append, so the result never grows past maxOut; a stream of exactly
        // maxOut bytes is accepted.
        if (out.size() + produced > maxOut) return std::nullopt;
        out.insert(out.end(), chunk, nextOut);
        // Bytes left over after the end of the stream make the whole input invalid. The one result
        // not handled here or below is a request for more output room, which goes round the loop
        // with an empty chunk.
        if (r == BROTLI_DECODER_RESULT_SUCCESS)
            return availIn == 0 ? std::optional(std::move(out)) : std::nullopt;
        if (r == BROTLI_DECODER_RESULT_ERROR) return std::nullopt;
        if (r == BROTLI_DECODER_RESULT_NEEDS_MORE_INPUT) return std::nullopt;  // truncated
    }
}

}  // namespace codec
