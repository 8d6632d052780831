/*
 * Stores headers as a list of entries, one per name in the order first added, each with its
 * values. Lookups go through find, a linear search that ignores case, and the single-value Get
 * overloads answer with the last value. A new name is put into its usual casing by NicifyName,
 * while an existing entry keeps its spelling and place. On top of this list sit a cached parse of
 * Content-Type, a set of names treated as credentials, a compact binary form and the conversion of
 * HTTP dates.
 */
#include "online/transport/Headers.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstring>
#include <ctime>
#include <stdexcept>

namespace Tovrik::HTTP {

namespace {

// The cast to unsigned char is needed: a byte above 127 may be a negative char, and passing that
// to toupper or tolower is undefined.
char upper(char c) {
    return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}
char lowerc(char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

bool equalsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lowerc(a[i]) != lowerc(b[i])) return false;
    return true;
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

const char* kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Accepts surrounding white space and a leading '+', neither of which std::from_chars takes. The
// end pointer must reach the end of the text, so "12abc" fails, as does a number too large for 64
// bits.
bool parseInt64(std::string_view text, int64_t& out) {
    text = trim(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    auto r = std::from_chars(text.data(), text.data() + text.size(), out);
    return r.ec == std::errc() && r.ptr == text.data() + text.size();
}

// Binary form limits: a cached header block is small; anything larger is a damaged file.
constexpr uint64_t kMaxString = 1u << 20;
// Applies to the number of names and, separately, to the values of each name, so a corrupt count
// fails at once instead of driving a long loop.
constexpr int32_t kMaxCount = 1 << 16;

// Writes the length in groups of 7 bits, lowest first, with the high bit set on each byte that has
// another after it. A length of 300 gives 0xAC 0x02: 300 & 0x7f is 44, plus the flag, then 300 >>
// 7 is 2. An empty string still writes one zero byte, as the loop body runs once.
void writeString(std::ostream& out, std::string_view s) {
    uint64_t n = s.size();
    do {
        unsigned char b = n & 0x7f;
        n >>= 7;
        if (n) b |= 0x80;
        out.put(static_cast<char>(b));
    } while (n);
    out.write(s.data(), static_cast<std::streamsize>(s.size()));
}

// Lowest byte first whatever the machine's own byte order, so 258 is written as 02 01 00 00.
// readInt32 must mirror this.
void writeInt32(std::ostream& out, int32_t v) {
    const auto u = static_cast<uint32_t>(v);
    const char b[4] = {static_cast<char>(u & 0xff), static_cast<char>((u >> 8) & 0xff),
                       static_cast<char>((u >> 16) & 0xff), static_cast<char>((u >> 24) & 0xff)};
    out.write(b, 4);
}

int32_t readInt32(std::istream& in) {
    unsigned char b[4];
    if (!in.read(reinterpret_cast<char*>(b), 4)) throw std::runtime_error("Headers: truncated count");
    return static_cast<int32_t>(uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 |
                                uint32_t(b[3]) << 24);
}

std::string readString(std::istream& in) {
    uint64_t n = 0;
    for (int shift = 0;; shift += 7) {
        const int c = in.get();
        // At most five length bytes are taken (shifts 0 to 28); a sixth means damaged data. The
        // length is then checked against kMaxString before the string is allocated, so a bad
        // length cannot ask for a huge buffer.
        if (c == EOF || shift > 28) throw std::runtime_error("Headers: bad string length");
        n |= uint64_t(c & 0x7f) << shift;
        if (!(c & 0x80)) break;
    }
    if (n > kMaxString) throw std::runtime_error("Headers: string too long");
    std::string s(n, '\0');
    if (n && !in.read(s.data(), static_cast<std::streamsize>(n)))
        throw std::runtime_error("Headers: truncated string");
    return s;
}

}  // namespace

// Orders names as if lower-cased, so "Charset" and "charset" are one key in the map that
// contentType returns.
bool CaseInsensitiveLess::operator()(std::string_view a, std::string_view b) const {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](char x, char y) { return lowerc(x) < lowerc(y); });
}

// The pointer refers into the list and holds only until an entry is added or removed.
Headers::Entry* Headers::find(std::string_view name) {
    for (Entry& e : _headers)
        if (equalsIgnoreCase(e.name, name)) return &e;
    return nullptr;
}
const Headers::Entry* Headers::find(std::string_view name) const {
    return const_cast<Headers*>(this)->find(name);
}

std::string Headers::Get(std::string_view name) const {
    return Get(name, std::string_view());
}

std::string Headers::Get(std::string_view name, std::string_view defaultValue) const {
    const Entry* e = find(name);
    // An entry can exist without values, after SetAll with an empty vector, so back() needs this
    // check as well as the null one.
    if (!e || e->values.empty()) return std::string(defaultValue);
    return e->values.back();
}

int64_t Headers::Get(std::string_view name, int64_t defaultValue) const {
    const Entry* e = find(name);
    if (!e || e->values.empty()) return defaultValue;
    int64_t v = 0;
    return parseInt64(e->values.back(), v) ? v : defaultValue;
}

DateTime Headers::Get(std::string_view name, DateTime defaultValue, bool allowDeltaTimeSeconds) const {
    const Entry* e = find(name);
    if (!e || e->values.empty()) return defaultValue;
    const std::string& text = e->values.back();
    DateTime t;
    // The date form is tried first, then plain seconds if the caller allows them: "120" means two
    // minutes from now. A negative number or other text gives the default.
    if (ParseRfc1123(text, t)) return t;
    int64_t seconds = 0;
    if (allowDeltaTimeSeconds && parseInt64(text, seconds) && seconds >= 0) {
        // A delta beyond a century is clamped: time_point arithmetic must not overflow.
        seconds = std::min<int64_t>(seconds, int64_t(100) * 366 * 86400);
        return std::chrono::system_clock::now() + std::chrono::seconds(seconds);
    }
    return defaultValue;
}

void Headers::Put(std::string_view name, std::string value) {
    if (Entry* e = find(name)) {
        // Drops all earlier values of the name, however many Add had gathered.
        e->values.assign(1, std::move(value));
        return;
    }
    _headers.push_back({NicifyName(name), {std::move(value)}});
}

Headers& Headers::Set(std::string_view name, std::string_view value) {
    Put(name, std::string(value));
    return *this;
}

Headers& Headers::Add(std::string_view name, std::string_view value) {
    // Values gather under one entry: adding "a" to X-Tag and then "b" to x-tag leaves a single
    // name with two values, and Get returns "b".
    if (Entry* e = find(name))
        e->values.emplace_back(value);
    else
        _headers.push_back({NicifyName(name), {std::string(value)}});
    return *this;
}

Headers& Headers::AddAll(const std::vector<Pair>& pairs) {
    for (const auto& [n, v] : pairs) Add(n, std::string_view(v));
    return *this;
}

Headers& Headers::SetAll(const std::vector<Pair>& pairs) {
    // With a name repeated in the pairs, the last one wins, whereas AddAll keeps them all.
    for (const auto& [n, v] : pairs) Set(n, std::string_view(v));
    return *this;
}

Headers& Headers::SetAll(std::string_view name, const std::vector<std::string>& values) {
    // An empty vector leaves the name in place without values: Contains is true, yet Get gives the
    // default and Count adds nothing.
    if (Entry* e = find(name))
        e->values = values;
    else
        _headers.push_back({NicifyName(name), values});
    return *this;
}

std::vector<std::string> Headers::GetAll(std::string_view name) const {
    const Entry* e = find(name);
    return e ? e->values : std::vector<std::string>{};
}

bool Headers::Contains(std::string_view name) const {
    return find(name) != nullptr;
}

void Headers::Remove(std::string_view name) {
    std::erase_if(_headers, [&](const Entry& e) { return equalsIgnoreCase(e.name, name); });
}

void Headers::Clear() {
    _headers.clear();
    // The names marked as credentials go too, so they must be marked again after a Clear.
    _credentials.clear();
}

void Headers::MarkCredential(std::string_view name) {
    // Names already known, built in or marked before, are not stored twice.
    if (!IsCredential(name)) _credentials.emplace_back(name);
}

bool Headers::IsCredential(std::string_view name) const {
    const auto same = [&](std::string_view n) { return equalsIgnoreCase(n, name); };
    return std::any_of(std::begin(CREDENTIAL_NAMES), std::end(CREDENTIAL_NAMES), same) ||
           std::any_of(_credentials.begin(), _credentials.end(), same);
}

void Headers::RemoveCredentials() {
    // Only the entries go; the marks stay, so a credential added again later is still recognised.
    std::erase_if(_headers, [&](const Entry& e) { return IsCredential(e.name); });
}

// Counts values, not names: a header added three times counts as three.
std::size_t Headers::Count() const {
    std::size_t n = 0;
    for (const Entry& e : _headers) n += e.values.size();
    return n;
}

// Splits the value at semicolons: "text/html; charset=utf-8" gives Content-Type = text/html and
// charset = utf-8. The returned reference is to a member that a later call may refill, so copy
// what must last. Although const, the method writes its cache, so threads sharing one object need
// a lock of their own.
const std::map<std::string, std::string, CaseInsensitiveLess>& Headers::contentType() const {
    const std::string raw = Get("Content-Type");
    // Comparing the raw text spares the modifying methods from resetting the cache. The flag tells
    // a cache never filled from one filled for an empty value.
    if (_contentTypeParsed && raw == _contentType) return _parsedContentType;
    _parsedContentType.clear();
    std::string_view rest = raw;
    bool first = true;
    for (;;) {
        const std::size_t semi = rest.find(';');
        std::string_view part = rest.substr(0, semi);
        if (first) {
            _parsedContentType["Content-Type"] = std::string(trim(part));
            first = false;
        } else if (const std::size_t eq = part.find('='); eq != std::string_view::npos) {
            _parsedContentType[std::string(trim(part.substr(0, eq)))] =
                std::string(trim(part.substr(eq + 1)));
        } else {
            // A parameter without '=' is kept as a key with an empty value.
            _parsedContentType[std::string(trim(part))] = "";
        }
        if (semi == std::string_view::npos) break;
        rest.remove_prefix(semi + 1);
    }
    _contentType = raw;
    _contentTypeParsed = true;
    return _parsedContentType;
}

std::vector<Headers::Pair> Headers::Pairs() const {
    std::vector<Pair> out;
    for (const Entry& e : _headers)
        for (const std::string& v : e.values) out.emplace_back(e.name, v);
    return out;
}

std::vector<std::string> Headers::Names() const {
    std::vector<std::string> out;
    for (const Entry& e : _headers) out.push_back(e.name);
    return out;
}

std::string Headers::ToString() const {
    std::string out;
    for (const auto& [n, v] : Pairs()) out += n + ": " + v + "\n";
    return out;
}

// Layout: the number of names, then for each its name, its number of values and the values. The
// credential marks are not written.
void Headers::WriteTo(std::ostream& out) const {
    writeInt32(out, static_cast<int32_t>(_headers.size()));
    for (const Entry& e : _headers) {
        writeString(out, e.name);
        writeInt32(out, static_cast<int32_t>(e.values.size()));
        for (const std::string& v : e.values) writeString(out, v);
    }
}

void Headers::ReadFrom(std::istream& in) {
    // The old content goes first and the new is gathered in a local object, so a throw halfway
    // leaves this one empty, not partly filled.
    Clear();
    Headers read;
    const int32_t names = readInt32(in);
    if (names < 0 || names > kMaxCount) throw std::runtime_error("Headers: bad name count");
    for (int32_t i = 0; i < names; ++i) {
        const std::string name = readString(in);
        const int32_t values = readInt32(in);
        if (values < 0 || values > kMaxCount) throw std::runtime_error("Headers: bad value count");
        // Reading through Add applies the usual casing and merges names that differ only in case.
        for (int32_t j = 0; j < values; ++j) read.Add(name, std::string_view(readString(in)));
    }
    *this = std::move(read);
}

// Produces the form that ParseRfc1123 reads, in whole seconds and UTC. Day and month names come
// from the tables above, so the locale has no influence. The text is 29 characters for a
// four-digit year, which fits the buffer.
std::string Headers::ConvertValue(DateTime value) {
    const std::time_t t = std::chrono::system_clock::to_time_t(value);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[40];
    std::snprintf(buf, sizeof buf, "%s, %02d %s %04d %02d:%02d:%02d GMT", kDays[tm.tm_wday], tm.tm_mday,
                  kMonths[tm.tm_mon], tm.tm_year + 1900, tm.tm_hour, tm.tm_min, tm.tm_sec);
    return buf;
}

bool Headers::ParseRfc1123(std::string_view text, DateTime& out) {
    // "ddd, dd MMM yyyy HH:mm:ss GMT": 29 characters exactly.
    if (text.size() != 29 || text.substr(3, 2) != ", " || text[7] != ' ' || text[11] != ' ' ||
        text[16] != ' ' || text[19] != ':' || text[22] != ':' || text.substr(25) != " GMT")
        return false;
    // Reads digits only, so a sign or a space inside a field is refused.
    auto num = [&](std::size_t at, std::size_t len, int& v) {
        v = 0;
        for (std::size_t i = at; i < at + len; ++i) {
            if (text[i] < '0' || text[i] > '9') return false;
            v = v * 10 + (text[i] - '0');
        }
        return true;
    };
    int wday = -1, mon = -1;
    for (int i = 0; i < 7; ++i)
        if (text.substr(0, 3) == kDays[i]) wday = i;
    for (int i = 0; i < 12; ++i)
        if (text.substr(8, 3) == kMonths[i]) mon = i;
    int day, year, h, m, s;
    if (wday < 0 || mon < 0 || !num(5, 2, day) || !num(12, 4, year) || !num(17, 2, h) || !num(20, 2, m) ||
        !num(23, 2, s))
        return false;
    // A leap second written as 60 is refused. The output is assigned only after every check has
    // passed, so a failed parse leaves the caller's value alone.
    if (day < 1 || day > 31 || h > 23 || m > 59 || s > 59 || year < 1) return false;
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = mon;
    tm.tm_mday = day;
    tm.tm_hour = h;
    tm.tm_min = m;
    tm.tm_sec = s;
    // timegm reads the fields as UTC, where mktime would apply the local time zone. It also
    // normalises them: 31 Feb 2023 becomes 3 March, and converting back shows day 3 instead of 31.
    const std::time_t t = timegm(&tm);
    std::tm check{};
    gmtime_r(&t, &check);
    // Day names and impossible dates (31 Feb) are checked as an exact parser would.
    if (check.tm_mday != day || check.tm_mon != mon || check.tm_wday != wday) return false;
    out = std::chrono::system_clock::from_time_t(t);
    return true;
}

// The exceptions are tried first, since their fixed spelling takes precedence over the general
// rule. Otherwise the first letter and each letter after a hyphen become upper case and the rest
// lower, as in x-trace-ID to X-Trace-Id.
std::string Headers::NicifyName(std::string_view name) {
    for (const char* ex : NICE_NAME_EXCEPTIONS)
        if (equalsIgnoreCase(name, ex)) return ex;
    if (IsNameNice(name)) return std::string(name);
    std::string out(name);
    bool start = true;
    for (char& c : out) {
        c = start ? upper(c) : lowerc(c);
        start = c == '-';
    }
    return out;
}

// Checks the same casing rule that the loop in NicifyName applies, so the two must change
// together. Digits and punctuation pass, and so does an empty name.
bool Headers::IsNameNice(std::string_view name) {
    bool start = true;
    for (char c : name) {
        if (c != (start ? upper(c) : lowerc(c))) return false;
        start = c == '-';
    }
    return true;
}

}  // namespace Tovrik::HTTP
