// Feeds arbitrary bytes to the HTTP response parser as a connection would deliver them (in pieces of
// varying size): either a response or one of the client's failures, never a crash, and never more
// memory than the limits allow.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "engine/core/Log.h"
#include "online/transport/Response.h"

namespace {

class PieceStream final : public net::Stream {
  public:
    PieceStream(const uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    std::size_t read(char* out, std::size_t n) override {
        if (pos_ >= size_) return 0;
        // Deliver the way a socket does: sometimes a byte, sometimes a lot.
        const std::size_t piece = 1 + (data_[pos_] % 7 == 0 ? 0 : (data_[pos_] * 37u) % 4096);
        const std::size_t k = std::min({n, piece, size_ - pos_});
        std::memcpy(out, data_ + pos_, k);
        pos_ += k;
        return k;
    }
    void write(const char*, std::size_t) override {}
    void close() override {}
    void abort() override {}

  private:
    const uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        eng::Log::setSink([](eng::LogLevel, std::string_view) {});
        return true;
    }();
    (void)quiet;
    if (size == 0) return 0;
    // The first byte picks the options; the rest is the reply.
    const bool ignoreMd5 = data[0] & 1;
    const bool noBody = data[0] & 2;
    Tovrik::HTTP::Internal::Response::Limits limits;
    limits.maxBodyBytes = 1u << 20;
    limits.maxHeaderBytes = 64 * 1024;
    PieceStream stream(data + 1, size - 1);
    Tovrik::HTTP::Internal::Response response;
    try {
        response.ReadFromStream(stream, ignoreMd5, noBody, limits);
        (void)response.ToString();
        (void)response.headers().contentType();
        (void)response.category();
        while (response.TakeChunk()) {
        }
    } catch (const std::exception&) {
    }
    return 0;
}
