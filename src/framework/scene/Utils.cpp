#include "framework/scene/Utils.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#if __has_include(<execinfo.h>)
#include <execinfo.h>
#define VELMOR_HAVE_BACKTRACE 1
#endif

#include "engine/core/Time.h"
#include "engine/platform/Culture.h"
#include "engine/platform/Screen.h"
#include "framework/debug/GizmoUtility.h"
#include "framework/text/CDateTime.h"
#include "framework/text/TitleCase.h"

std::vector<eng::Node*> Utils::_ArrangeChildrenNumber(eng::Node& parent, const eng::Node& templ, int number) {
    while (parent.childCount() < number) parent.world().clone(templ, &parent, false);
    std::vector<eng::Node*> active;
    for (int i = 0; i < parent.childCount(); ++i) {
        eng::Node* c = parent.child(i);
        c->activate(i < number);
        if (i < number) active.push_back(c);
    }
    return active;
}

eng::Node& Utils::CreatePrfabs(eng::Node& parent, const eng::Node& templ) {
    eng::Node& n = parent.world().clone(templ, &parent, false);
    n.xform().setLocalPosition(eng::Vec3::zero());
    n.xform().setLocalScale(eng::Vec3::one());
    n.xform().setLocalEulerAngles(eng::Vec3::zero());
    return n;
}

std::string Utils::GetLongName(const eng::Node* transform) {
    if (!transform) return {};
    return GetLongName(transform->parent()) + "/" + transform->name();
}

std::string Utils::GetLongNameList(const std::vector<const eng::Script*>& components) {
    std::string out;
    for (std::size_t i = 0; i < components.size(); ++i) {
        if (i) out += ", ";
        out += components[i] ? GetLongName(&components[i]->node()) : std::string{};
    }
    return out;
}

namespace {

// Reads a date and time as the invariant culture writes and reads them: the numeric forms
// ("2024-03-05", "2024/03/05", "03/05/2024"), the English month names ("5 March 2024",
// "Mar 5, 2024", after an optional weekday), then an optional time of day ("T" or a blank before
// it; minutes, optional seconds and fraction, optional AM/PM) and an optional zone ("Z", "GMT",
// "UTC", "+08:00"). A text with a zone gives the device's local time of that instant.
class DateReader {
  public:
    enum class Order { YMD, MDY, DMY };

    explicit DateReader(std::string_view text) : s_(text) {}

    std::optional<Tovrik::DateTime> Invariant() {
        i_ = 0;
        blanks();
        weekday();
        int y = 0, mo = 0, d = 0;
        if (!invariantDate(y, mo, d)) return std::nullopt;
        return rest(y, mo, d);
    }
    // The culture's numeric form: day first (or month first), with "/", "." or "-" between.
    std::optional<Tovrik::DateTime> Local(Order order) {
        i_ = 0;
        blanks();
        auto a = num(1, 2);
        const char sep = peek();
        if (!a || (sep != '/' && sep != '.' && sep != '-')) return std::nullopt;
        ++i_;
        auto b = num(1, 2);
        if (!b || !lit(sep)) return std::nullopt;
        auto y = num(4, 4);
        if (!y) return std::nullopt;
        return order == Order::MDY ? rest(*y, *a, *b) : rest(*y, *b, *a);
    }

  private:
    char peek() const { return i_ < s_.size() ? s_[i_] : '\0'; }
    bool lit(char c) {
        if (peek() != c) return false;
        ++i_;
        return true;
    }
    void blanks() {
        while (peek() == ' ' || peek() == '\t') ++i_;
    }
    std::optional<int> num(int minDigits, int maxDigits) {
        int v = 0, n = 0;
        while (n < maxDigits && std::isdigit(static_cast<unsigned char>(peek()))) {
            v = v * 10 + (s_[i_++] - '0');
            ++n;
        }
        if (n < minDigits) return std::nullopt;
        return v;
    }
    // A letter run, lower-cased.
    std::string word() {
        std::string w;
        while (std::isalpha(static_cast<unsigned char>(peek())))
            w += static_cast<char>(std::tolower(static_cast<unsigned char>(s_[i_++])));
        return w;
    }
    static int monthOf(const std::string& w) {
        static const char* const names[] = {"january",   "february", "march",    "april",
                                            "may",       "june",     "july",     "august",
                                            "september", "october",  "november", "december"};
        for (int m = 0; m < 12; ++m) {
            const std::string_view full = names[m];
            if (w == full || (w.size() == 3 && full.substr(0, 3) == w) || (m == 8 && w == "sept"))
                return m + 1;
        }
        return 0;
    }
    void weekday() {
        static const char* const days[] = {"sunday",   "monday", "tuesday", "wednesday",
                                           "thursday", "friday", "saturday"};
        const std::size_t at = i_;
        const std::string w = word();
        bool known = false;
        for (const char* d : days)
            known = known || w == d || (w.size() == 3 && std::string_view(d).substr(0, 3) == w);
        if (!known) {
            i_ = at;
            return;
        }
        lit(',');
        blanks();
    }
    bool invariantDate(int& y, int& mo, int& d) {
        const std::size_t at = i_;
        if (std::isalpha(static_cast<unsigned char>(peek()))) {  // "Mar 5, 2024"
            mo = monthOf(word());
            blanks();
            auto day = num(1, 2);
            lit(',');
            blanks();
            auto year = num(4, 4);
            if (!mo || !day || !year) return false;
            d = *day, y = *year;
            return true;
        }
        auto a = num(1, 4);
        if (!a) return false;
        const std::size_t digits = i_ - at;
        const char sep = peek();
        if (digits == 4 && (sep == '-' || sep == '/')) {  // "2024-03-05"
            ++i_;
            auto b = num(1, 2);
            if (!b || !lit(sep)) return false;
            auto c = num(1, 2);
            if (!c) return false;
            y = *a, mo = *b, d = *c;
            return true;
        }
        if (digits <= 2 && sep == '/') {  // "03/05/2024"
            ++i_;
            auto b = num(1, 2);
            if (!b || !lit('/')) return false;
            auto c = num(4, 4);
            if (!c) return false;
            mo = *a, d = *b, y = *c;
            return true;
        }
        if (digits <= 2 && (sep == ' ' || sep == '-')) {  // "5 March 2024", "05-Mar-2024"
            ++i_;
            blanks();
            mo = monthOf(word());
            if (!mo) return false;
            if (!lit('-')) blanks();
            auto c = num(4, 4);
            if (!c) return false;
            d = *a, y = *c;
            return true;
        }
        return false;
    }
    // The time of day and zone after the date, then the end of the text.
    std::optional<Tovrik::DateTime> rest(int y, int mo, int d) {
        int h = 0, mi = 0, se = 0;
        int64_t fraction = 0;
        std::optional<int> zoneMinutes;
        const bool t = lit('T');
        if (!t) blanks();
        if (std::isdigit(static_cast<unsigned char>(peek()))) {
            auto hh = num(1, 2);
            if (!hh || !lit(':')) return std::nullopt;
            auto mm = num(2, 2);
            if (!mm) return std::nullopt;
            h = *hh, mi = *mm;
            if (lit(':')) {
                auto ss = num(2, 2);
                if (!ss) return std::nullopt;
                se = *ss;
                if (lit('.')) {
                    int64_t scale = 1'000'000;
                    int n = 0;
                    while (std::isdigit(static_cast<unsigned char>(peek()))) {
                        if (scale > 0) fraction += (s_[i_] - '0') * scale;
                        scale /= 10;
                        ++i_;
                        ++n;
                    }
                    if (n == 0) return std::nullopt;
                }
            }
            blanks();
            const std::size_t at = i_;
            const std::string meridiem = word();
            if (meridiem == "am" || meridiem == "pm") {
                if (h < 1 || h > 12) return std::nullopt;
                h = h % 12 + (meridiem == "pm" ? 12 : 0);
                blanks();
            } else {
                i_ = at;
            }
        } else if (t) {
            return std::nullopt;
        }
        if (lit('Z')) {
            zoneMinutes = 0;
        } else if (peek() == '+' || peek() == '-') {
            const int sign = s_[i_++] == '-' ? -1 : 1;
            auto zh = num(2, 2);
            if (!zh) return std::nullopt;
            lit(':');
            const int zm = num(2, 2).value_or(0);
            zoneMinutes = sign * (*zh * 60 + zm);
        } else {
            const std::size_t at = i_;
            const std::string zone = word();
            if (zone == "gmt" || zone == "utc")
                zoneMinutes = 0;
            else
                i_ = at;
        }
        blanks();
        if (i_ != s_.size()) return std::nullopt;
        auto dt = Tovrik::DateTime::TryFromParts(y, mo, d, h, mi, se);
        if (!dt) return std::nullopt;
        *dt = *dt + Tovrik::TimeSpan{fraction};
        if (!zoneMinutes) return dt;
        const Tovrik::DateTime utc =
            (*dt - Tovrik::TimeSpan::FromMinutes(*zoneMinutes)).WithKind(Tovrik::DateTimeKind::Utc);
        return (utc + Tovrik::CDateTime::TimeZoneOffset(utc)).WithKind(Tovrik::DateTimeKind::Local);
    }

    std::string_view s_;
    std::size_t i_ = 0;
};

}  // namespace

Tovrik::DateTime Utils::StringToDateTime(std::string_view value, Tovrik::DateTime defaultValue) {
    if (value.empty()) return defaultValue;
    DateReader reader(value);
    if (auto dt = reader.Invariant()) return *dt;
    // The current culture: day first unless its short date pattern starts with the month.
    const std::string pattern = eng::Culture::shortDatePattern();
    const auto order =
        !pattern.empty() && pattern[0] == 'M' ? DateReader::Order::MDY : DateReader::Order::DMY;
    if (auto dt = reader.Local(order)) return *dt;
    return defaultValue;
}

std::string Utils::toTitleCase(std::string_view value) {
    return Tovrik::Common::Extensions::ToTitleCaseInvariant(value);
}

std::string Utils::GetContryCodeFromLocale(std::string_view deviceLocale) {
    std::string s(deviceLocale);
    auto notSpace = [](unsigned char c) { return !std::isspace(c); };
    s.erase(s.begin(), std::find_if(s.begin(), s.end(), notSpace));
    s.erase(std::find_if(s.rbegin(), s.rend(), notSpace).base(), s.end());
    for (char& c : s) c = c == '-' ? '_' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::size_t cut = s.find('_');
    if (cut == std::string::npos || s.find('_', cut + 1) != std::string::npos) return {};
    return s.substr(cut + 1);
}

std::string Utils::GetIntBinaryString(int n) {
    std::string out(32, '0');
    auto u = static_cast<unsigned>(n);
    for (int i = 0; i < 32; ++i) out[static_cast<std::size_t>(31 - i)] = (u >> i) & 1u ? '1' : '0';
    return out;
}

void Utils::ThreadSleep(std::chrono::milliseconds timeSpan) {
    std::this_thread::sleep_for(timeSpan);
}

float Utils::GetAspectRatio() {
    float w = static_cast<float>(eng::Screen::width()), h = static_cast<float>(eng::Screen::height());
    if (w <= 0 || h <= 0) return 1.0f;
    return std::max(w, h) / std::min(w, h);
}

namespace {
// The current frame's bars only.
std::vector<Utils::BarItem>& bars() {
    static std::vector<Utils::BarItem> b;
    static int madeIn = 0;
    if (const int frame = eng::Time::frameCount(); frame != madeIn) {
        b.clear();
        madeIn = frame;
    }
    return b;
}
}  // namespace

void Utils::Bar(std::string_view text, float ratio, int offset, eng::Color color) {
    float sw = static_cast<float>(eng::Screen::width()), sh = static_cast<float>(eng::Screen::height());
    bars().push_back({std::string(text), 10.0f, sh - 30.0f - 20.0f * static_cast<float>(offset),
                      (sw - 20.0f) * ratio, 20.0f, color});
}

const std::vector<Utils::BarItem>& Utils::Bars() {
    return bars();
}

void Utils::ClearBars() {
    bars().clear();
}

void Utils::DebugStar(eng::Vec3 position, float radius, eng::Color color, float /*duration*/) {
    // Debug lines are kept for the frame they are drawn in, so the duration is not kept.
    Tovrik::Common::GizmoUtility::SetColor(color);
    for (int i = -1; i <= 1; ++i)
        for (int j = -1; j <= 1; ++j)
            for (int k = -1; k <= 1; ++k) {
                eng::Vec3 d{static_cast<float>(i), static_cast<float>(j), static_cast<float>(k)};
                float len = d.magnitude();
                eng::Vec3 ray = len > 0 ? d * (radius / len) : eng::Vec3::zero();
                Tovrik::Common::GizmoUtility::DrawLine(position, position + ray);
            }
}

namespace {

// The invariant culture's primary order of the single-byte characters: control characters and white
// space, then punctuation and symbols in the root collation's order, digits, letters (either case),
// and the other bytes last.
constexpr std::array<std::uint16_t, 256> InvariantWeights() {
    std::array<std::uint16_t, 256> w{};
    constexpr std::string_view symbols = "_-,;:!?.'\"()[]{}@*/\\&#%`^+<=>|~$";
    for (int b = 0; b < 256; ++b) {
        const auto c = static_cast<unsigned char>(b);
        std::uint16_t weight = static_cast<std::uint16_t>(300 + b);
        if (c <= ' ' || c == 0x7f)
            weight = static_cast<std::uint16_t>(c == 0x7f ? 33 : c);
        else if (c >= '0' && c <= '9')
            weight = static_cast<std::uint16_t>(100 + (c - '0'));
        else if (c >= 'a' && c <= 'z')
            weight = static_cast<std::uint16_t>(200 + (c - 'a'));
        else if (c >= 'A' && c <= 'Z')
            weight = static_cast<std::uint16_t>(200 + (c - 'A'));
        else if (const auto at = symbols.find(static_cast<char>(c)); at != std::string_view::npos)
            weight = static_cast<std::uint16_t>(40 + at);
        w[b] = weight;
    }
    return w;
}

constexpr std::array<std::uint16_t, 256> kInvariantWeights = InvariantWeights();

}  // namespace

int Utils::StringComparer::Compare(std::string_view a, std::string_view b) const {
    const auto weight = [](char c) { return kInvariantWeights[static_cast<unsigned char>(c)]; };
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint16_t x = weight(a[i]), y = weight(b[i]);
        if (x != y) return x < y ? -1 : 1;
    }
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    if (ignoreCase) return 0;
    // Equal but for the case of letters: the first such letter decides, lower case first.
    for (std::size_t i = 0; i < n; ++i)
        if (a[i] != b[i]) return a[i] >= 'a' && a[i] <= 'z' ? -1 : 1;
    return 0;
}

std::string Utils::stackTrace() {
    std::string out;
#ifdef VELMOR_HAVE_BACKTRACE
    void* frames[64];
    const int count = ::backtrace(frames, 64);
    char** names = ::backtrace_symbols(frames, count);
    if (!names) return out;
    for (int i = 1; i < count; ++i) {
        out += names[i];
        out += '\n';
    }
    std::free(names);  // NOLINT: backtrace_symbols hands back one malloc'd block
#endif
    return out;
}
