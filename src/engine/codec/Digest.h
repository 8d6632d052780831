#pragma once
// Message digests over OpenSSL's libcrypto. Each call uses a fresh hash context released before it
// returns, also on failure, so the functions are safe to call from any thread.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace codec {

std::array<uint8_t, 20> sha1(std::string_view data);
std::array<uint8_t, 32> sha256(std::string_view data);
std::array<uint8_t, 16> md5(std::string_view data);

// Two hex digits per byte, lower case unless asked otherwise.
std::string toHex(std::span<const uint8_t> bytes, bool upper = false);

std::string sha1Hex(std::string_view data);
std::string sha256Hex(std::string_view data);
std::string md5Hex(std::string_view data);

}  // namespace codec
