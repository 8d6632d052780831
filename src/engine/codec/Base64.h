#pragma once
// Standard Base64 (RFC 4648 alphabet, with padding).
#include <optional>
#include <string>
#include <string_view>

namespace codec {

std::string base64Encode(std::string_view data);
// nullopt for text that is not canonical padded Base64 (wrong length, stray characters, bad padding).
std::optional<std::string> base64Decode(std::string_view text);

}  // namespace codec
