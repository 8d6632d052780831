#pragma once
// Digests of byte buffers and texts (texts are hashed as their UTF-8 bytes).
#include <cstdint>
#include <string_view>
#include <vector>

class Checksum {
  public:
    static std::vector<uint8_t> ComputeSHA1(std::string_view bytes);
    static std::vector<uint8_t> ComputeMD5(std::string_view bytes);
    static std::vector<uint8_t> ComputeSHA256(std::string_view bytes);
};
