#include "data/store/Checksum.h"

#include "engine/codec/Digest.h"

namespace {
template <size_t N>
std::vector<uint8_t> toVector(const std::array<uint8_t, N>& a) {
    return std::vector<uint8_t>(a.begin(), a.end());
}
}  // namespace

std::vector<uint8_t> Checksum::ComputeSHA1(std::string_view bytes) {
    return toVector(codec::sha1(bytes));
}
std::vector<uint8_t> Checksum::ComputeMD5(std::string_view bytes) {
    return toVector(codec::md5(bytes));
}
std::vector<uint8_t> Checksum::ComputeSHA256(std::string_view bytes) {
    return toVector(codec::sha256(bytes));
}
