/*
 * Turns a JSON text into an object and reads typed values out of it by key. A text passes a depth
 * scan, then the library's parser with exceptions off, then a check that its root is an object.
 * The readers look their key up through Find, and the scalar ones mostly work on the value's text
 * form, so 5 and "5" read alike. Lists and dictionaries come back as pointers into the caller's
 * document, which must outlive them. Nothing is kept between calls.
 */
#include "data/settings/MyJsonData.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

#include "data/settings/CultureNumbers.h"
#include "data/store/Globals.h"
#include "engine/core/Log.h"

// Depth check before parsing: the value's own text forms and destruction recurse, so a reply of a
// million "[" must be refused, not parsed.
bool MyJsonData::NestsWithin(std::string_view text, int maxDepth) {
    int depth = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // With a limit of 200, the 200th open bracket passes and the 201st ends the scan at
            // once, however long the rest is.
            if (++depth > maxDepth) return false;
        } else if (c == ']' || c == '}') {
            // Closers are counted but not matched to their openers; whether the text is well
            // formed is the parser's question.
            --depth;
        }
    }
    return true;
}

std::optional<MyJsonData::Json> MyJsonData::Parse(std::string_view text) {
    return TryParse(text);
}

std::optional<MyJsonData::Json> MyJsonData::TryParse(std::string_view text) {
    if (!NestsWithin(text, kMaxDepth)) return std::nullopt;
    // The last argument turns exceptions off: malformed text yields a discarded value, which the
    // next line turns into nullopt.
    Json doc = Json::parse(text.begin(), text.end(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return std::nullopt;
    return doc;
}

const MyJsonData::Json* MyJsonData::Find(const Json& dict, std::string_view key) {
    if (!dict.is_object()) return nullptr;
    auto it = dict.find(key);
    // The pointer refers into dict. An ordered_json object keeps its members in a vector, so
    // adding or removing a member can leave the pointer stale.
    return it == dict.end() ? nullptr : &*it;
}

namespace {

// The shortest digits that read back as the same value, in fixed notation while the decimal exponent
// lies above -5 and below the larger of the digit count and the type's precision (15 for a double, 7
// for a float), else as d.dddE+xx: 100000.0 is "100000", 0.0001 "0.0001", 1e-05 "1E-05", 1e15 "1E+15";
// "NaN", "Infinity" and "-Infinity" for the values that are no number.
template <class T>
std::string numberText(T v, int precision) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    char buf[64];
    // Without a precision argument to_chars writes the shortest digits that read back as v, so the
    // exponent and the digit count below can be taken from this text.
    const auto sci = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
    if (sci.ec != std::errc()) return std::string();
    std::string text(buf, sci.ptr);
    const size_t e = text.find('e');
    if (e == std::string::npos) return text;  // not a finite number
    int exponent = 0;
    // from_chars refuses a leading plus, so it is skipped, while a minus is kept: "1e+15" is read
    // from "15" and "1e-05" from "-05".
    std::from_chars(text.data() + e + (text[e + 1] == '+' ? 2 : 1), text.data() + text.size(), exponent);
    int digits = 0;
    for (size_t i = 0; i < e; ++i)
        if (std::isdigit(static_cast<unsigned char>(text[i]))) ++digits;
    // Digits are counted without sign and point. 1234567890123456.0 has 16 digits and exponent 15,
    // so 15 < 16 prints it plain, while 1e15 has one digit, and 15 < 15 fails.
    if (exponent > -5 && exponent < std::max(digits, precision)) {
        const auto fixed = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
        if (fixed.ec == std::errc()) return std::string(buf, fixed.ptr);
    }
    text[e] = 'E';
    return text;
}

// A template because ordered_json and the key-sorted json are distinct types with the same
// interface; both TextForm overloads end here.
template <class J>
std::string textForm(const J& v) {
    using Json = J;
    switch (v.type()) {
        case Json::value_t::string:
            return v.template get_ref<const std::string&>();
        case Json::value_t::boolean:
            return v.template get<bool>() ? "True" : "False";
        case Json::value_t::number_integer:
            return std::to_string(v.template get<int64_t>());
        case Json::value_t::number_unsigned:
            return std::to_string(v.template get<uint64_t>());
        case Json::value_t::number_float:
            return MyJsonData::NumberText(v.template get<double>());
        case Json::value_t::null:
            return "";
        default:
            // Lists and dictionaries come out as compact JSON text, so GetString on such a key
            // answers the nested document as text.
            return v.dump();
    }
}

}  // namespace

std::string MyJsonData::NumberText(double v) {
    return numberText(v, 15);
}

std::string MyJsonData::NumberText(float v) {
    return numberText(v, 7);
}

std::string MyJsonData::TextForm(const Json& v) {
    return textForm(v);
}

std::string MyJsonData::TextForm(const nlohmann::json& v) {
    return textForm(v);
}

int32_t MyJsonData::GetInt(const Json& dict, std::string_view key) {
    const Json* v = Find(dict, key);
    if (!v || v->is_null()) return 0;
    // Going through the text lets a float with a whole value count too: 3.0 has the text form "3".
    return Globals::TryParseInt(TextForm(*v)).value_or(0);
}

double MyJsonData::GetDouble(const Json& dict, std::string_view key) {
    const Json* v = Find(dict, key);
    if (!v || v->is_null()) return 0;
    // Numbers are taken directly, without a detour through text; strings and other kinds are
    // parsed from their text form.
    if (v->is_number()) return v->get<double>();
    return CultureNumbers::ParseDouble(TextForm(*v)).value_or(0);
}

bool MyJsonData::GetBool(const Json& dict, std::string_view key) {
    const Json* v = Find(dict, key);
    if (!v) {
        // the reply itself is not logged before the text: it may carry tokens, and it may be large
        eng::Log::error("does not contain the key: " + std::string(key) + " ,return 0!");
        return false;
    }
    // A null is a quiet false; the log line above is kept for a key that is absent.
    if (v->is_null()) return false;
    return Globals::TryParseBool(TextForm(*v)).value_or(false);
}

std::string MyJsonData::GetString(const Json& dict, std::string_view key) {
    const Json* v = Find(dict, key);
    // A missing key, a null and an empty string all answer empty text here; use Find where they
    // must be told apart.
    return v ? TextForm(*v) : std::string();
}

const MyJsonData::Json* MyJsonData::GetList(const Json& dict, std::string_view key) {
    const Json* v = Find(dict, key);
    return v && v->is_array() ? v : nullptr;
}

const MyJsonData::Json* MyJsonData::GetDictionary(const Json& dict, std::string_view key) {
    const Json* v = Find(dict, key);
    return v && v->is_object() ? v : nullptr;
}

std::optional<std::vector<int32_t>> MyJsonData::GetIntArray(const Json& dict, std::string_view key) {
    const Json* v = GetList(dict, key);
    // A missing key or another kind of value gives nullopt, whereas an empty list gives an empty
    // vector.
    if (!v) return std::nullopt;
    std::vector<int32_t> out;
    out.reserve(v->size());
    for (const Json& e : *v) {
        // is_number_integer is also true for unsigned values, so the second test keeps this branch
        // to the signed ones, which the parser uses for negative numbers.
        if (e.is_number_integer() && !e.is_number_unsigned()) {
            out.push_back(static_cast<int32_t>(static_cast<uint32_t>(e.get<int64_t>())));
        } else if (e.is_number_unsigned() && e.get<uint64_t>() <= static_cast<uint64_t>(INT64_MAX)) {
            // The low 32 bits are kept: 4294967297 becomes 1 and 3000000000 becomes -1294967296.
            // Values above INT64_MAX fall through to the refusal below.
            out.push_back(static_cast<int32_t>(static_cast<uint32_t>(e.get<uint64_t>())));
        } else {
            // Even 2.0 lands here, since the parser stores it as a float; the elements gathered so
            // far are dropped.
            return std::nullopt;
        }
    }
    return out;
}
