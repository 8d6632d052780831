/*
 * Computes SHA-1, SHA-256 and MD5 through libcrypto's EVP interface and writes digests as hex. The
 * one-shot functions share a template that makes a context for each call, while Sha1Hasher keeps
 * its context and algorithm object between calls. A libcrypto failure in either becomes a
 * std::runtime_error.
 */
#include "engine/codec/Digest.h"

#include <openssl/evp.h>

#include <memory>
#include <stdexcept>

namespace codec {
namespace {

struct CtxFree {
    void operator()(EVP_MD_CTX* ctx) const { EVP_MD_CTX_free(ctx); }
};

// N has to equal the digest size of md, because libcrypto writes that many bytes into out before
// the length is compared. The steps are chained with ||, so none runs after one has failed.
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

// A constructor that throws does not get its destructor run, so whichever of the two was obtained
// is freed here; both free functions accept null.
Sha1Hasher::Sha1Hasher() : md_(EVP_MD_fetch(nullptr, "SHA1", nullptr)), ctx_(EVP_MD_CTX_new()) {
    if (!md_ || !ctx_) {
        EVP_MD_free(md_);
        EVP_MD_CTX_free(ctx_);
        throw std::runtime_error("digest failed");
    }
}

Sha1Hasher::~Sha1Hasher() {
    EVP_MD_CTX_free(ctx_);
    EVP_MD_free(md_);
}

// Initialising again discards what the last call left in the context, even one that failed midway.
// Part boundaries do not count: {"ab", "c"} gives the same digest as {"abc"}, and an empty list
// gives that of empty input.
std::array<uint8_t, 20> Sha1Hasher::digest(std::initializer_list<std::string_view> parts) {
    std::array<uint8_t, 20> out{};
    unsigned int len = 0;
    // A fetched digest, not EVP_sha1(): initialising with it skips the provider look-up each time.
    bool ok = EVP_DigestInit_ex(ctx_, md_, nullptr) == 1;
    for (std::string_view part : parts) ok = ok && EVP_DigestUpdate(ctx_, part.data(), part.size()) == 1;
    if (!ok || EVP_DigestFinal_ex(ctx_, out.data(), &len) != 1 || len != out.size())
        throw std::runtime_error("digest failed");
    return out;
}

void appendHex(std::string& out, std::span<const uint8_t> bytes, bool upper) {
    const char* digits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    // Room for all digits is taken at once, so the loop does not reallocate.
    out.reserve(out.size() + bytes.size() * 2);
    for (uint8_t b : bytes) {
        // High half first: 0xAF gives index 10 and then 15, so "af".
        out.push_back(digits[b >> 4]);
        out.push_back(digits[b & 0x0f]);
    }
}

std::string toHex(std::span<const uint8_t> bytes, bool upper) {
    std::string out;
    appendHex(out, bytes, upper);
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
