#pragma once
// Message digests over OpenSSL's libcrypto. Each call uses a fresh hash context released before it
// returns, also on failure, so the functions are safe to call from any thread.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

struct evp_md_st;
struct evp_md_ctx_st;

namespace codec {

std::array<uint8_t, 20> sha1(std::string_view data);
std::array<uint8_t, 32> sha256(std::string_view data);
std::array<uint8_t, 16> md5(std::string_view data);

// SHA-1 of parts taken one after the other, as of their joined bytes, with a context kept from one use
// to the next: a caller that hashes again and again (a store writer's check values) neither joins its
// parts into a copy nor makes a new context each time. Not shared between threads; throws
// std::runtime_error when libcrypto fails.
class Sha1Hasher {
  public:
    Sha1Hasher();
    ~Sha1Hasher();
    Sha1Hasher(const Sha1Hasher&) = delete;
    Sha1Hasher& operator=(const Sha1Hasher&) = delete;

    std::array<uint8_t, 20> digest(std::initializer_list<std::string_view> parts);

  private:
    evp_md_st* md_ = nullptr;
    evp_md_ctx_st* ctx_ = nullptr;
};

// Two hex digits per byte, lower case unless asked otherwise.
std::string toHex(std::span<const uint8_t> bytes, bool upper = false);
// The same digits appended to `out` (no heap block when it has room).
void appendHex(std::string& out, std::span<const uint8_t> bytes, bool upper = false);

std::string sha1Hex(std::string_view data);
std::string sha256Hex(std::string_view data);
std::string md5Hex(std::string_view data);

}  // namespace codec
