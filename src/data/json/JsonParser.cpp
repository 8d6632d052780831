#include "data/json/JsonParser.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "framework/text/Utf16Units.h"

namespace NORVAK::Components::Json::Internal {

namespace {

bool IsWhite(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The characters that can belong to a number, hexadecimal ones included.
constexpr std::string_view _possibleNumberChars = "0123456789+-.abcdefABCDEFxX";

bool IsNumberChar(char c) {
    return _possibleNumberChars.find(c) != std::string_view::npos;
}

// The decoder's reused text buffer, one per thread (it is cleared, not freed, between strings).
std::string& StringParsingBuffer() {
    thread_local std::string _stringParsingBuffer = [] {
        std::string b;
        b.reserve(1024);
        return b;
    }();
    return _stringParsingBuffer;
}

// Text lengths and positions count UTF-16 units.
using Tovrik::Common::Utf16UnitCount;
using Tovrik::Common::Utf16UnitsOf;

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

void AppendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Strict decimal number grammar: sign, digits, optional fraction, optional exponent.
bool IsDecimalNumber(std::string_view s) {
    size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    size_t digits = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++digits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++digits;
    }
    if (digits == 0) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        size_t expDigits = 0;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++expDigits;
        if (expDigits == 0) return false;
    }
    return i == s.size();
}

using Token = JsonParser::Token;

// The tokens of one character.
constexpr std::pair<char, Token> kPunctuation[] = {
    {'{', Token::CurlyOpen}, {'}', Token::CurlyClose}, {'[', Token::SquaredOpen}, {']', Token::SquaredClose},
    {',', Token::Comma},     {':', Token::Colon},      {'"', Token::String},
};

// The literal words, each read whole.
constexpr std::pair<std::string_view, Token> kWords[] = {
    {"false", Token::False},
    {"true", Token::True},
    {"null", Token::Null},
};

// The short escapes of a text: the letter after the backslash and the character it stands for. The
// reader takes every one; the writer uses them all but the solidus, which is printable as it is.
constexpr std::pair<char, char> kEscapes[] = {
    {'"', '"'}, {'\\', '\\'}, {'/', '/'}, {'b', '\b'}, {'f', '\f'}, {'n', '\n'}, {'r', '\r'}, {'t', '\t'},
};

std::optional<Token> PunctuationToken(char c) {
    for (const auto& [mark, token] : kPunctuation)
        if (mark == c) return token;
    return std::nullopt;
}

std::optional<char> EscapedChar(char letter) {
    for (const auto& [l, plain] : kEscapes)
        if (l == letter) return plain;
    return std::nullopt;
}

std::optional<char> EscapeLetter(char plain) {
    for (const auto& [letter, p] : kEscapes)
        if (p == plain) return letter;
    return std::nullopt;
}

class Decoder {
  public:
    explicit Decoder(std::string_view text) : _s(text) {}

    JsonValue ParseRoot(bool& success) {
        const size_t start = SkipWhite();
        JsonValue v = ParseValue();
        success = _failedAt < 0;
        // A text that does not start with a value fails at its very start, white space included.
        if (_failedAt == static_cast<int>(start)) _failedAt = 0;
        return v;
    }

  private:
    size_t SkipWhite() {
        while (_pos < _s.size() && IsWhite(_s[_pos])) ++_pos;
        return _pos;
    }

    void Fail(size_t at) {
        // The innermost failure is the one worth pointing at; parents keep it.
        if (_failedAt < 0) _failedAt = static_cast<int>(at);
    }

    // The next token, consumed.
    Token NextToken() { return ReadToken(true); }
    // The next token, without moving the position.
    Token LookAhead() { return ReadToken(false); }

    Token ReadToken(bool consume) {
        SkipWhite();
        if (_pos >= _s.size()) return Token::None;
        const char c = _s[_pos];
        Token t = Token::None;
        size_t length = 1;
        if (const std::optional<Token> mark = PunctuationToken(c)) {
            t = *mark;
        } else if (c == '-' || (c >= '0' && c <= '9')) {
            t = Token::Number;
        } else {
            length = 0;
            for (const auto& [word, token] : kWords) {
                if (_s.substr(_pos).starts_with(word)) {
                    t = token, length = word.size();
                    break;
                }
            }
        }
        if (consume) _pos += length;
        return t;
    }

    JsonValue ParseValue() {
        const size_t start = SkipWhite();
        switch (LookAhead()) {
            case Token::CurlyOpen:
                return ParseObject(start);
            case Token::SquaredOpen:
                return ParseArray(start);
            case Token::String: {
                std::optional<std::string> s = ParseString();
                if (!s) {
                    Fail(start);
                    return JsonValue();
                }
                return JsonValue(std::move(*s));
            }
            case Token::Number:
                return ParseNumber();
            case Token::True:
                NextToken();
                return JsonValue(true);
            case Token::False:
                NextToken();
                return JsonValue(false);
            case Token::Null:
                NextToken();
                return JsonValue();
            default:
                Fail(start);
                return JsonValue();
        }
    }

    JsonValue ParseObject(size_t start) {
        JsonDict dict;
        return ParseContainer(start, Token::CurlyClose, dict, [&] {
            const size_t nameAt = SkipWhite();
            std::optional<std::string> name = ParseString();
            if (!name) {
                Fail(nameAt);
                return false;
            }
            if (NextToken() != Token::Colon) return false;
            JsonValue value = ParseValue();
            if (_failedAt >= 0) return false;
            dict.Set(std::move(*name), std::move(value));
            return true;
        });
    }

    JsonValue ParseArray(size_t start) {
        JsonList list;
        return ParseContainer(start, Token::SquaredClose, list, [&] {
            JsonValue value = ParseValue();
            if (_failedAt >= 0) return false;
            list.Add(std::move(value));
            return true;
        });
    }

    // The loop an object and an array share, from their opening bracket to the closing one: commas
    // between (and repeated) are skipped, each entry is read by `entry`, which answers false once the
    // text failed. The container is moved into the value when the closing bracket is reached.
    template <typename Container, typename ReadEntry>
    JsonValue ParseContainer(size_t start, Token close, Container& container, ReadEntry entry) {
        if (++_depth > JsonParser::MaxDepth) return FailNested(start);
        NextToken();
        while (true) {
            const Token t = LookAhead();
            if (t == Token::None) return FailNested(start);
            if (t == Token::Comma) {
                NextToken();
                continue;
            }
            if (t == close) {
                NextToken();
                --_depth;
                return JsonValue(std::move(container));
            }
            if (!entry()) return FailNested(start);
        }
    }

    JsonValue FailNested(size_t start) {
        --_depth;
        Fail(start);
        return JsonValue();
    }

    // The character at the position is taken as the opening quote without being checked.
    std::optional<std::string> ParseString() {
        SkipWhite();
        std::string& out = StringParsingBuffer();
        out.clear();
        ++_pos;
        while (true) {
            if (_pos >= _s.size()) return Unterminated(out);
            const char c = _s[_pos++];
            if (c == '"') return std::string(out);
            if (c != '\\') {
                out += c;
                continue;
            }
            if (_pos >= _s.size()) return Unterminated(out);
            const char e = _s[_pos++];
            if (const std::optional<char> plain = EscapedChar(e)) {
                out += *plain;
                continue;
            }
            if (e != 'u') continue;  // an unknown escape yields nothing
            if (_s.size() - _pos < 4) return Unterminated(out);
            const std::optional<uint32_t> read = HexUnitAt(_pos);
            if (!read) throw JsonFormatError("Invalid \\u escape in JSON string");
            uint32_t unit = *read;
            _pos += 4;
            if (unit >= 0xD800 && unit <= 0xDBFF) {
                // The writer gives characters beyond the 16-bit range as a surrogate pair of escapes;
                // read the pair back as the one character. A lone half stays an error.
                const uint32_t low = LowSurrogateAt(_pos);
                if (low == 0) throw JsonFormatError("Surrogate \\u escape in JSON string");
                _pos += 6;
                unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
            } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
                throw JsonFormatError("Surrogate \\u escape in JSON string");
            }
            AppendUtf8(out, unit);
        }
    }

    // The low surrogate of a "\uDCxx" escape at the position, or 0 when there is none.
    uint32_t LowSurrogateAt(size_t at) const {
        if (_s.size() < at + 6 || _s[at] != '\\' || _s[at + 1] != 'u') return 0;
        const std::optional<uint32_t> unit = HexUnitAt(at + 2);
        return unit && *unit >= 0xDC00 && *unit <= 0xDFFF ? *unit : 0;
    }

    // The four hex digits at the position as one UTF-16 unit; nullopt when one is not a hex digit.
    // The caller has checked that four characters are there.
    std::optional<uint32_t> HexUnitAt(size_t at) const {
        uint32_t unit = 0;
        for (size_t i = 0; i < 4; ++i) {
            const int h = HexValue(_s[at + i]);
            if (h < 0) return std::nullopt;
            unit = unit * 16 + static_cast<uint32_t>(h);
        }
        return unit;
    }

    std::optional<std::string> Unterminated(const std::string& gathered) {
        eng::Log::error("Failed parsing after accumulating '" + gathered + "' (" +
                        std::to_string(Utf16UnitCount(gathered)) + ")");
        return std::nullopt;
    }

    // The index of the last character of the run of number characters from `begin` (begin - 1 when
    // there is none).
    size_t GetLastIndexOfNumber(size_t begin) const {
        size_t last = begin;
        while (last < _s.size() && IsNumberChar(_s[last])) ++last;
        return last - 1;
    }

    JsonValue ParseNumber() {
        SkipWhite();
        const size_t begin = _pos;
        _pos = GetLastIndexOfNumber(begin) + 1;
        const std::string_view run = _s.substr(begin, _pos - begin);
        if (run.size() >= 3 && run[0] == '0' && (run[1] == 'x' || run[1] == 'X'))
            return ParseHex(run.substr(2));
        if (!IsDecimalNumber(run)) throw JsonFormatError("Invalid JSON number: " + std::string(run));
        double v = 0;
        std::string_view digits = run.front() == '+' ? run.substr(1) : run;
        const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), v);
        if (ec == std::errc::result_out_of_range) {
            // Beyond double: the IEEE limits (overflow to infinity, underflow to zero).
            v = std::strtod(std::string(run).c_str(), nullptr);
        } else if (ec != std::errc() || end != digits.data() + digits.size()) {
            throw JsonFormatError("Invalid JSON number: " + std::string(run));
        }
        return JsonValue(v);
    }

    static JsonValue ParseHex(std::string_view digits) {
        if (digits.size() > 16) throw JsonFormatError("JSON hexadecimal number out of range");
        uint64_t bits = 0;
        for (char c : digits) {
            const int h = HexValue(c);
            if (h < 0) throw JsonFormatError("Invalid JSON hexadecimal number");
            bits = bits * 16 + static_cast<uint64_t>(h);
        }
        if (digits.size() <= 8) return JsonValue(static_cast<int32_t>(static_cast<uint32_t>(bits)));
        return JsonValue(static_cast<int64_t>(bits));
    }

    std::string_view _s;
    size_t _pos = 0;
    int _depth = 0;
    int _failedAt = -1;
};

// Writer state (the nesting level, _indentation) is per call; the indentation texts are cached across calls.
class Encoder {
  public:
    explicit Encoder(std::string& out) : _out(out) {}

    bool SerializeValue(const JsonValue& value) {
        const auto& raw = value.Raw();
        if (value.IsNull()) {
            _out += "null";
        } else if (auto s = std::get_if<std::string>(&raw)) {
            SerializeString(*s);
        } else if (const JsonDict* d = value.AsDict()) {
            return WriteObject(*d);
        } else if (const JsonList* l = value.AsList()) {
            return WriteArray(*l);
        } else if (auto b = std::get_if<bool>(&raw)) {
            _out += *b ? "true" : "false";
        } else if (value.IsNumber()) {
            return WriteNumber(*value.ToDouble());
        } else {
            return false;  // opaque: no text form
        }
        return true;
    }

  private:
    // The line break and tabs of a nesting level, built once per level (and thread) and kept.
    static const std::string& Indent(int level) {
        thread_local std::vector<std::string> _indentations{"\n"};
        while (static_cast<int>(_indentations.size()) <= level)
            _indentations.push_back(_indentations.back() + '\t');
        return _indentations[static_cast<size_t>(level)];
    }

    bool WriteObject(const JsonDict& dict) {
        return WriteEntries('{', '}', dict, false, [this](const auto& member) {
            const auto& [name, value] = member;
            SerializeString(name);
            _out += ':';
            return SerializeValue(value);
        });
    }

    bool WriteArray(const JsonList& list) {
        return WriteEntries('[', ']', list, true,
                            [this](const JsonValue& item) { return SerializeValue(item); });
    }

    // What an object and an array share: each entry on a line of its own one level in, commas between,
    // the closing bracket on a line of its own; `entry` writes one entry and answers false when it cannot.
    // An empty array stays on one line ("[]"), an empty object does not ("{\n}").
    template <typename Entries, typename WriteEntry>
    bool WriteEntries(char open, char close, const Entries& entries, bool emptyOnOneLine, WriteEntry entry) {
        _out += open;
        if (!emptyOnOneLine || entries.begin() != entries.end()) {
            ++_indentation;
            bool first = true;
            for (const auto& e : entries) {
                if (!first) _out += ',';
                first = false;
                _out += Indent(_indentation);
                if (!entry(e)) return false;
            }
            --_indentation;
            _out += Indent(_indentation);
        }
        _out += close;
        return true;
    }

    // General format with 15 significant digits; exponent form as "1E+20", "1E-05".
    bool WriteNumber(double d) {
        // NaN and infinities have no JSON form; writing them would give text no reader accepts.
        if (!std::isfinite(d)) return false;
        char buf[40];
        std::snprintf(buf, sizeof buf, "%.15G", d);
        _out += buf;
        return true;
    }

    void WriteUnit(uint32_t unit) {
        // The solidus is printable and written as it is; the rest of the short escapes by their letter.
        const std::optional<char> letter =
            unit < 0x80 && unit != '/' ? EscapeLetter(static_cast<char>(unit)) : std::nullopt;
        if (letter) {
            _out += '\\';
            _out += *letter;
            return;
        }
        if (unit >= 32 && unit <= 126) {
            _out += static_cast<char>(unit);
            return;
        }
        char buf[8];
        std::snprintf(buf, sizeof buf, "\\u%04x", unit);
        _out += buf;
    }

    // Texts are UTF-8 here; every character outside printable ASCII is written as its UTF-16 units.
    // A byte that is not valid UTF-8 is written as the replacement character.
    void SerializeString(std::string_view s) {
        _out += '"';
        size_t i = 0;
        while (i < s.size()) {
            const auto b0 = static_cast<unsigned char>(s[i]);
            uint32_t cp = 0xFFFD;
            size_t len = 1;
            if (b0 < 0x80) {
                cp = b0;
            } else if ((b0 & 0xE0) == 0xC0) {
                len = 2;
            } else if ((b0 & 0xF0) == 0xE0) {
                len = 3;
            } else if ((b0 & 0xF8) == 0xF0) {
                len = 4;
            }
            if (len > 1) {
                bool ok = i + len <= s.size();
                uint32_t v = len == 2 ? (b0 & 0x1Fu) : len == 3 ? (b0 & 0x0Fu) : (b0 & 0x07u);
                for (size_t k = 1; ok && k < len; ++k) {
                    const auto b = static_cast<unsigned char>(s[i + k]);
                    if ((b & 0xC0) != 0x80) ok = false;
                    v = (v << 6) | (b & 0x3Fu);
                }
                const uint32_t minimum = len == 2 ? 0x80 : len == 3 ? 0x800 : 0x10000;
                if (ok && v >= minimum && v <= 0x10FFFF && !(v >= 0xD800 && v <= 0xDFFF)) {
                    cp = v;
                } else {
                    len = 1;
                }
            }
            if (cp >= 0x10000) {
                const uint32_t u = cp - 0x10000;
                WriteUnit(0xD800 + (u >> 10));
                WriteUnit(0xDC00 + (u & 0x3FF));
            } else {
                WriteUnit(cp);
            }
            i += len;
        }
        _out += '"';
    }

    std::string& _out;
    int _indentation = 0;
};

}  // namespace

JsonValue JsonParser::Decode(std::string_view json) {
    _lastDecode.assign(json);
    Decoder decoder(_lastDecode);
    bool success = true;
    JsonValue value = decoder.ParseRoot(success);
    if (success) {
        _lastErrorIndex = -1;
        return value;
    }
    // A malformed part anywhere fails the whole decode: a document with holes is not a success. The
    // failure is placed where the top-level value should have started: the start of the input.
    _lastErrorIndex = 0;
    return JsonValue();
}

std::optional<std::string> JsonParser::Encode(const JsonValue& value) {
    std::string out;
    out.reserve(static_cast<size_t>(BuilderCapacity > 0 ? BuilderCapacity : 0));
    Encoder encoder(out);
    if (!encoder.SerializeValue(value)) return std::nullopt;
    return out;
}

std::string JsonParser::LastErrorSnippet() {
    if (_lastErrorIndex < 0) return "";
    const size_t from = static_cast<size_t>(std::max(0, _lastErrorIndex - 5));
    const long long last = std::min<long long>(static_cast<long long>(_lastErrorIndex) + 15,
                                               static_cast<long long>(Utf16UnitCount(_lastDecode)) - 1);
    if (last < static_cast<long long>(from)) return "";
    const size_t to = static_cast<size_t>(last);
    // The characters whose units all lie in [from, to]: a cut never falls inside a character.
    size_t unit = 0;
    size_t begin = std::string::npos;
    size_t end = _lastDecode.size();
    for (size_t at = 0; at < _lastDecode.size(); ++at) {
        const size_t units = Utf16UnitsOf(_lastDecode[at]);
        if (units == 0) continue;
        if (unit + units - 1 > to) {
            end = at;
            break;
        }
        if (unit >= from && begin == std::string::npos) begin = at;
        unit += units;
    }
    if (begin == std::string::npos || end < begin) return "";
    return _lastDecode.substr(begin, end - begin);
}

}  // namespace NORVAK::Components::Json::Internal
