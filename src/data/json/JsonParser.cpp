#include "data/json/JsonParser.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <cstdio>
#include <vector>

#include "engine/core/Log.h"

namespace NORVAK::Components::Json::Internal {

namespace {

bool IsWhite(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool IsNumberChar(char c) {
    return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.' || (c >= 'a' && c <= 'f') ||
           (c >= 'A' && c <= 'F') || c == 'x' || c == 'X';
}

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
    int FailedAt() const { return _failedAt; }

  private:
    using Token = JsonParser::Token;

    size_t SkipWhite() {
        while (_pos < _s.size() && IsWhite(_s[_pos])) ++_pos;
        return _pos;
    }

    void Fail(size_t at) {
        // The innermost failure is the one worth pointing at; parents keep it.
        if (_failedAt < 0) _failedAt = static_cast<int>(at);
    }

    Token NextToken(bool consume) {
        SkipWhite();
        if (_pos >= _s.size()) return Token::None;
        const char c = _s[_pos];
        Token t = Token::None;
        size_t length = 1;
        switch (c) {
            case '{':
                t = Token::CurlyOpen;
                break;
            case '}':
                t = Token::CurlyClose;
                break;
            case '[':
                t = Token::SquaredOpen;
                break;
            case ']':
                t = Token::SquaredClose;
                break;
            case ',':
                t = Token::Comma;
                break;
            case ':':
                t = Token::Colon;
                break;
            case '"':
                t = Token::String;
                break;
            default:
                if (c == '-' || (c >= '0' && c <= '9')) {
                    t = Token::Number;
                } else {
                    const std::string_view rest = _s.substr(_pos);
                    length = 0;
                    if (rest.size() >= 5 && rest.starts_with("false")) {
                        t = Token::False, length = 5;
                    } else if (rest.size() >= 4 && rest.starts_with("true")) {
                        t = Token::True, length = 4;
                    } else if (rest.size() >= 4 && rest.starts_with("null")) {
                        t = Token::Null, length = 4;
                    }
                }
        }
        if (consume) _pos += length;
        return t;
    }

    JsonValue ParseValue() {
        const size_t start = SkipWhite();
        switch (NextToken(false)) {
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
                NextToken(true);
                return JsonValue(true);
            case Token::False:
                NextToken(true);
                return JsonValue(false);
            case Token::Null:
                NextToken(true);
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
            if (NextToken(true) != Token::Colon) return false;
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
        NextToken(true);
        while (true) {
            const Token t = NextToken(false);
            if (t == Token::None) return FailNested(start);
            if (t == Token::Comma) {
                NextToken(true);
                continue;
            }
            if (t == close) {
                NextToken(true);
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
        std::string out;
        ++_pos;
        while (true) {
            if (_pos >= _s.size()) return Unterminated(out);
            const char c = _s[_pos++];
            if (c == '"') return out;
            if (c != '\\') {
                out += c;
                continue;
            }
            if (_pos >= _s.size()) return Unterminated(out);
            const char e = _s[_pos++];
            switch (e) {
                case '"':
                    out += '"';
                    break;
                case '\\':
                    out += '\\';
                    break;
                case '/':
                    out += '/';
                    break;
                case 'b':
                    out += '\b';
                    break;
                case 'f':
                    out += '\f';
                    break;
                case 'n':
                    out += '\n';
                    break;
                case 'r':
                    out += '\r';
                    break;
                case 't':
                    out += '\t';
                    break;
                case 'u': {
                    if (_s.size() - _pos < 4) return Unterminated(out);
                    const std::optional<uint32_t> read = HexUnitAt(_pos);
                    if (!read) throw JsonFormatError("Invalid \\u escape in JSON string");
                    uint32_t unit = *read;
                    _pos += 4;
                    if (unit >= 0xD800 && unit <= 0xDBFF) {
                        // The writer gives characters beyond the 16-bit range as a surrogate pair of
                        // escapes; read the pair back as the one character. A lone half stays an error.
                        const uint32_t low = LowSurrogateAt(_pos);
                        if (low == 0) throw JsonFormatError("Surrogate \\u escape in JSON string");
                        _pos += 6;
                        unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
                    } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
                        throw JsonFormatError("Surrogate \\u escape in JSON string");
                    }
                    AppendUtf8(out, unit);
                    break;
                }
                default:
                    break;  // an unknown escape yields nothing
            }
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
                        std::to_string(gathered.size()) + ")");
        return std::nullopt;
    }

    JsonValue ParseNumber() {
        SkipWhite();
        const size_t begin = _pos;
        while (_pos < _s.size() && IsNumberChar(_s[_pos])) ++_pos;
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

// Writer state is per call; the indentation texts are cached across calls.
class Encoder {
  public:
    explicit Encoder(std::string& out) : _out(out) {}

    bool Write(const JsonValue& value) {
        const auto& raw = value.Raw();
        if (value.IsNull()) {
            _out += "null";
        } else if (auto s = std::get_if<std::string>(&raw)) {
            WriteString(*s);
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
    static const std::string& Indent(int level) {
        static std::vector<std::string> cache{"\n"};
        while (static_cast<int>(cache.size()) <= level) cache.push_back(cache.back() + '\t');
        return cache[static_cast<size_t>(level)];
    }

    bool WriteObject(const JsonDict& dict) {
        _out += '{';
        ++_level;
        bool first = true;
        for (const auto& [name, value] : dict) {
            if (!first) _out += ',';
            first = false;
            _out += Indent(_level);
            WriteString(name);
            _out += ':';
            if (!Write(value)) return false;
        }
        --_level;
        _out += Indent(_level);
        _out += '}';
        return true;
    }

    bool WriteArray(const JsonList& list) {
        _out += '[';
        if (list.Count() > 0) {
            ++_level;
            bool first = true;
            for (const JsonValue& item : list) {
                if (!first) _out += ',';
                first = false;
                _out += Indent(_level);
                if (!Write(item)) return false;
            }
            --_level;
            _out += Indent(_level);
        }
        _out += ']';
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
        switch (unit) {
            case '"':
                _out += "\\\"";
                return;
            case '\\':
                _out += "\\\\";
                return;
            case '\b':
                _out += "\\b";
                return;
            case '\f':
                _out += "\\f";
                return;
            case '\n':
                _out += "\\n";
                return;
            case '\r':
                _out += "\\r";
                return;
            case '\t':
                _out += "\\t";
                return;
            default:
                break;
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
    void WriteString(std::string_view s) {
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
    int _level = 0;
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
    // A malformed part anywhere fails the whole decode: a document with holes is not a success.
    _lastErrorIndex = decoder.FailedAt();
    return JsonValue();
}

std::optional<std::string> JsonParser::Encode(const JsonValue& value) {
    std::string out;
    out.reserve(static_cast<size_t>(BuilderCapacity > 0 ? BuilderCapacity : 0));
    Encoder encoder(out);
    if (!encoder.Write(value)) return std::nullopt;
    return out;
}

std::string JsonParser::LastErrorSnippet() {
    if (_lastErrorIndex < 0) return "";
    const int from = std::max(0, _lastErrorIndex - 5);
    const int to = std::min(_lastErrorIndex + 15, static_cast<int>(_lastDecode.size()) - 1);
    if (to < from) return "";
    return _lastDecode.substr(static_cast<size_t>(from), static_cast<size_t>(to - from + 1));
}

}  // namespace NORVAK::Components::Json::Internal
