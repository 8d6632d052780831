#include "engine/codec/Digest.h"

#include <openssl/evp.h>

#include <memory>
#include <stdexcept>

namespace codec {
namespace {

struct CtxFree {
    void operator()(EVP_MD_CTX* ctx) const { EVP_MD_CTX_free(ctx); }
};

template <size_t N>
std::array<uint8_t, N> digest(const EVP_MD* md, std::string_view data) {
    std::unique_ptr<EVP_MD_CTX, CtxFree> ctx(EVP_MD_CTX_new());
    std::array<uint8_t, N> out{};
    unsigned int len = 0;
    if (!ctx || EVP_DigestInit_ex(ctx.get(), md, nullptr) != 1 ||
        EVP_DigestUpdate(ctx.get(), data.data(), data.size()) != 1 ||
        EVP_DigestFinal_ex(ctx.get(), out.data(), &len) != 1 || len != N) {
        throw std::runtime_error("digest failed");
    }
    return out;
}

}  // namespace

std::array<uint8_t, 20> sha1(std::string_view data) {
    return digest<20>(EVP_sha1(), data);
}
std::array<uint8_t, 32> sha256(std::string_view data) {
    return digest<32>(EVP_sha256(), data);
}
std::array<uint8_t, 16> md5(std::string_view data) {
    return digest<16>(EVP_md5(), data);
}

std::string toHex(std::span<const uint8_t> bytes, bool upper) {
    const char* digits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (uint8_t b : bytes) {
        out.push_back(digits[b >> 4]);
        out.push_back(digits[b & 0x0f]);
    }
    return out;
}

std::string sha1Hex(std::string_view data) {
    return toHex(sha1(data));
}
std::string sha256Hex(std::string_view data) {
    return toHex(sha256(data));
}
std::string md5Hex(std::string_view data) {
    return toHex(md5(data));
}

}  // namespace codec
