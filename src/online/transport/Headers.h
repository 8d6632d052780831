#pragma once
// The header collection of the in-house HTTP client: several values per name, case-insensitive
// lookups, one canonical spelling per stored name, typed reads, a parsed Content-Type view and a
// binary form kept beside cached bodies.
//
// No lock: a request's headers are filled by its creator before the exchange and by the exchange
// itself; a response's headers are read only after the request has finished.
#include <charconv>
#include <chrono>
#include <cstdint>
#include <istream>
#include <map>
#include <ostream>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace Tovrik::HTTP {

using DateTime = std::chrono::system_clock::time_point;

// Case-insensitive (ASCII) ordering for maps keyed by header-like names.
struct CaseInsensitiveLess {
    bool operator()(std::string_view a, std::string_view b) const;
};

class Headers {
  public:
    using Pair = std::pair<std::string, std::string>;

    Headers() = default;

    // The last value stored under the name, or "" when absent.
    std::string operator[](std::string_view name) const { return Get(name); }
    std::string Get(std::string_view name) const;
    std::string Get(std::string_view name, std::string_view defaultValue) const;
    std::string Get(std::string_view name, const char* defaultValue) const {
        return Get(name, std::string_view(defaultValue));
    }
    // The last value as a signed 64-bit decimal integer, or the default when absent or unreadable.
    int64_t Get(std::string_view name, int64_t defaultValue) const;
    // The last value as an RFC 1123 date; with allowDeltaTimeSeconds also a non-negative number of
    // seconds from now. The default when absent or unreadable.
    DateTime Get(std::string_view name, DateTime defaultValue, bool allowDeltaTimeSeconds) const;

    // Replaces all values of the name (the indexer write); stored under the normalised name.
    void Put(std::string_view name, std::string value);
    Headers& Set(std::string_view name, std::string_view value);
    Headers& Set(std::string_view name, const char* value) { return Set(name, std::string_view(value)); }
    Headers& Set(std::string_view name, DateTime value) { return Set(name, ConvertValue(value)); }
    template <typename T, std::enable_if_t<std::is_arithmetic_v<T>, int> = 0>
    Headers& Set(std::string_view name, T value) {
        return Set(name, ConvertValue(value));
    }
    Headers& Add(std::string_view name, std::string_view value);
    Headers& Add(std::string_view name, const char* value) { return Add(name, std::string_view(value)); }
    Headers& Add(std::string_view name, DateTime value) { return Add(name, ConvertValue(value)); }
    template <typename T, std::enable_if_t<std::is_arithmetic_v<T>, int> = 0>
    Headers& Add(std::string_view name, T value) {
        return Add(name, ConvertValue(value));
    }
    Headers& AddAll(const std::vector<Pair>& pairs);
    Headers& SetAll(const std::vector<Pair>& pairs);
    Headers& SetAll(std::string_view name, const std::vector<std::string>& values);

    std::vector<std::string> GetAll(std::string_view name) const;
    bool Contains(std::string_view name) const;
    void Remove(std::string_view name);
    // Clears the values and the credential marks.
    void Clear();

    // Credentials go to the origin they were given for only: a redirect elsewhere drops them.
    // "Authorization", "Proxy-Authorization", "Cookie" and "Tovrik-Auth" always count as credentials;
    // MarkCredential adds a name (whether or not a value is stored yet), and the mark outlives Remove.
    void MarkCredential(std::string_view name);
    bool IsCredential(std::string_view name) const;
    // Removes the values of every credential name.
    void RemoveCredentials();
    static constexpr const char* CREDENTIAL_NAMES[] = {"Authorization", "Proxy-Authorization", "Cookie",
                                                       "Tovrik-Auth"};
    // The number of values over all names.
    std::size_t Count() const;

    // The parsed Content-Type: "Content-Type" maps to the media type, then one key per parameter
    // ("charset"); keys compare ignoring case. Cached until the raw text changes.
    const std::map<std::string, std::string, CaseInsensitiveLess>& contentType() const;

    // (name, value) pairs: names in first-stored order, values in stored order.
    std::vector<Pair> Pairs() const;
    std::vector<std::string> Names() const;
    // "Name: value\n" per pair.
    std::string ToString() const;

    // Binary form: int32 name count; per name its string, an int32 value count and the value strings;
    // a string is a 7-bit varint byte count and UTF-8 bytes. ReadFrom clears first and re-adds every
    // value; it throws std::runtime_error on a truncated or implausible form (nothing half-read is kept).
    void ReadFrom(std::istream& in);
    void WriteTo(std::ostream& out) const;

    // Date-times go out as UTC RFC 1123 ("Fri, 18 Dec 2026 01:26:46 GMT"), numbers as their text.
    static std::string ConvertValue(DateTime value);
    static std::string ConvertValue(std::string_view value) { return std::string(value); }
    template <typename T, std::enable_if_t<std::is_arithmetic_v<T>, int> = 0>
    static std::string ConvertValue(T value) {
        if constexpr (std::is_same_v<T, bool>) {
            return value ? "True" : "False";
        } else {
            char buf[64];
            auto r = std::to_chars(buf, buf + sizeof buf, value);
            return std::string(buf, r.ptr);
        }
    }
    static std::string NicifyName(std::string_view name);
    static bool IsNameNice(std::string_view name);
    // RFC 1123 parse of "ddd, dd MMM yyyy HH:mm:ss GMT"; false when the text does not match exactly.
    static bool ParseRfc1123(std::string_view text, DateTime& out);

    static constexpr const char* NICE_NAME_EXCEPTIONS[] = {"ETag", "P3P", "Content-MD5", "WWW-Authenticate",
                                                           "TE"};

  private:
    struct Entry {
        std::string name;
        std::vector<std::string> values;
    };
    Entry* find(std::string_view name);
    const Entry* find(std::string_view name) const;

    std::vector<Entry> _headers;            // first-stored order; header lists are short, a scan is cheapest
    std::vector<std::string> _credentials;  // names marked by MarkCredential
    mutable std::string _contentType;
    mutable bool _contentTypeParsed = false;
    mutable std::map<std::string, std::string, CaseInsensitiveLess> _parsedContentType;
};

}  // namespace Tovrik::HTTP
