#pragma once
// How the PVP web replies are read: every number is taken as its text and parsed (the servers send
// some as JSON numbers and some as strings), an unparsable value gives nothing, and a key is looked up
// only in an object. Nothing here throws, whatever the reply holds.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace PvpReply {

using Json = nlohmann::ordered_json;

// The value under the key of an object; null for a missing key or a value that is no object.
const Json* Find(const Json& object, std::string_view key);
// The value as text: a string as it stands, null as "", anything else as its JSON text.
std::string Text(const Json& value);
// The whole text as a decimal integer (a leading "-" allowed); nothing otherwise.
std::optional<int64_t> Int64(const Json& value);
// As Int64, within the 32-bit range.
std::optional<int> Int(const Json& value);
// A decimal number; nothing for a text that is not one or is not finite.
std::optional<float> Float(const Json& value);
// Int of the value under the key, or the fallback.
int IntOr(const Json& object, std::string_view key, int fallback);
// Parses a decimal integer text; nothing for a text with anything else in it.
std::optional<int64_t> ParseInt64(std::string_view text);

}  // namespace PvpReply
