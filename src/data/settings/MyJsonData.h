#pragma once
// Typed readers over a parsed JSON object (server replies, cached documents) that answer a neutral
// value instead of failing: 0, false, empty text, or null for lists, dictionaries and arrays.
// Objects keep the members in the order the reply lists them, for readers that walk a dictionary.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

class MyJsonData {
  public:
    using Json = nlohmann::ordered_json;

    // The object of a reply text; nullopt, without a log line, when the text is not JSON, is not an
    // object, or nests deeper than kMaxDepth (the readers answer their neutral values then).
    static std::optional<Json> Parse(std::string_view text);
    // The same.
    static std::optional<Json> TryParse(std::string_view text);
    static constexpr int kMaxDepth = 200;
    // Whether no array or object of the text opens deeper than maxDepth (a scan, no parse).
    static bool NestsWithin(std::string_view text, int maxDepth);

    // The value's text form read as a 32-bit integer (white space and sign allowed); 0 otherwise.
    static int32_t GetInt(const Json& dict, std::string_view key);
    static double GetDouble(const Json& dict, std::string_view key);
    // "True"/"False" in any case; false otherwise, logged when the key is missing.
    static bool GetBool(const Json& dict, std::string_view key);
    // Numbers in their default decimal form (NumberText), bools as "True"/"False"; empty for missing or
    // null.
    static std::string GetString(const Json& dict, std::string_view key);
    // The value when it is of that kind; nullptr otherwise. Points into dict.
    static const Json* GetList(const Json& dict, std::string_view key);
    static const Json* GetDictionary(const Json& dict, std::string_view key);
    // Every element must be an integer (each kept by its low 32 bits); any other element voids it.
    static std::optional<std::vector<int32_t>> GetIntArray(const Json& dict, std::string_view key);

    // A number's default decimal form: the shortest digits that read back as the same value, fixed
    // while the decimal exponent lies above -5 and below the larger of the digit count and 15 (7 for
    // a float), else d.dddE+xx (100000.0 is "100000", 1e-05 "1E-05"); "NaN", "Infinity", "-Infinity".
    static std::string NumberText(double v);
    static std::string NumberText(float v);
    // The text form of one value, as the readers above see it.
    static std::string TextForm(const Json& value);
    // The same for a value of the key-sorted form (the legacy mapper's tables).
    static std::string TextForm(const nlohmann::json& value);
    // The key's value; none when the key is missing or dict is not an object.
    static const Json* Find(const Json& dict, std::string_view key);
};
