/*
 * Keeps one integer per statistic, reached by enum value or by name, and tells the handlers
 * registered for a statistic when its value changes. Single writes, whole-table copies and clears
 * go through the same setter, so they notify alike. The table also converts to text of the form
 * name=value;name=value and back; reading fills a new table directly and so calls no handlers. The
 * handler lists come into being with the first registration, and until then a write costs only the
 * store.
 */
#include "meta/progression/Statistics.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "engine/core/Log.h"
#include "online/account/DataRestoreManager.h"

namespace {
// The result is a view into the caller's text. The cast matters because isspace is undefined for
// negative char values.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// A linear search that ignores case. It matches names only; numeric keys are handled in Parse.
std::optional<Stat> StatByName(std::string_view name) {
    for (const auto& [v, n] : Tovrik::Common::EnumNames<Stat>::entries)
        if (EqualsIgnoreCase(n, name)) return v;
    return std::nullopt;
}

// One leading sign is allowed, but a sign alone or an empty text is not a number.
bool IsDecimal(std::string_view s) {
    if (!s.empty() && (s.front() == '-' || s.front() == '+')) s.remove_prefix(1);
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}
}  // namespace

void Statistics::Set(Stat stat, int value) {
    auto& slot = _values[Index(stat)];
    if (slot == value) return;
    slot = value;
    // The value is already stored here, so handlers that read the table see the new one. A
    // notification suppressed at this point is not made up later: setting the same value again
    // returns early above.
    if (!_statChangedHandlers || DataRestoreManager::NeedToStopAwardsSlideIn) return;
    const auto& handlers = (*_statChangedHandlers)[Index(stat)];
    if (handlers.empty()) return;
    // Handlers may unregister themselves (or others) while they run: the delivery goes on with the
    // handlers it started with. A small stack copy keeps the common case free of allocation.
    constexpr std::size_t kInline = 8;
    if (handlers.size() <= kInline) {
        std::array<StatChangedDelegate, kInline> copy;
        const std::size_t n = handlers.size();
        std::copy(handlers.begin(), handlers.end(), copy.begin());
        for (std::size_t i = 0; i < n; ++i) copy[i](stat, value);
    } else {
        const std::vector<StatChangedDelegate> copy = handlers;
        for (const auto& h : copy) h(stat, value);
    }
}

std::optional<int> Statistics::Get(std::string_view name) const {
    const auto stat = StatByName(name);
    if (!stat) return std::nullopt;
    return (*this)[*stat];
}

// False means only that the name is unknown; an unchanged value still gives true.
bool Statistics::Set(std::string_view name, int value) {
    const auto stat = StatByName(name);
    if (!stat) return false;
    Set(*stat, value);
    return true;
}

void Statistics::AddStatChangedHandler(Stat stat, StatChangedDelegate handler) {
    if (!_statChangedHandlers) _statChangedHandlers.emplace();
    (*_statChangedHandlers)[Index(stat)].push_back(handler);
}

void Statistics::RemoveStatChangedHandler(Stat stat, StatChangedDelegate handler) {
    if (!_statChangedHandlers) return;
    auto& slot = (*_statChangedHandlers)[Index(stat)];
    // Searches from the back, so one call removes just the latest equal registration: A, B, A
    // without A becomes A, B.
    const auto it = std::find(slot.rbegin(), slot.rend(), handler);
    // A reverse iterator's base lies one element past the one it refers to, hence the step before
    // converting.
    if (it != slot.rend()) slot.erase(std::next(it).base());
}

bool Statistics::AnyListenerForStat(Stat stat) const {
    return _statChangedHandlers && !(*_statChangedHandlers)[Index(stat)].empty();
}

void Statistics::Copy(const Statistics& src) {
    // Handlers run between the writes, so one called for an early statistic still sees the old
    // values of later ones.
    for (std::size_t i = 0; i < kStatCount; ++i) Set(static_cast<Stat>(i), src._values[i]);
}

void Statistics::Clear() {
    for (std::size_t i = 0; i < kStatCount; ++i) Set(static_cast<Stat>(i), 0);
}

std::string Statistics::ToString() const {
    std::string out;
    AppendTo(out);
    return out;
}

void Statistics::AppendTo(std::string& out) const {
    // Room for every statistic at its longest, taken once: a kept buffer (the profile's save tables)
    // then never grows as a run adds statistics or digits to them.
    static const std::size_t longest = [] {
        std::size_t n = 0;
        // The 22 covers "=", ";" and up to 20 characters of number; the longest 32-bit value,
        // -2147483648, takes 11.
        for (std::size_t i = 0; i < kStatCount; ++i) n += NameOf(static_cast<Stat>(i)).size() + 22;
        return n;
    }();
    out.reserve(out.size() + longest);
    bool first = true;
    for (std::size_t i = 0; i < kStatCount; ++i) {
        // Zeros are left out, so a table of zeros appends nothing.
        if (_values[i] == 0) continue;
        if (!first) out += ';';
        first = false;
        out += NameOf(static_cast<Stat>(i));
        out += '=';
        char buf[24];
        out.append(buf, std::to_chars(buf, buf + sizeof buf, _values[i]).ptr);
    }
}

// On failure the result is empty and the reason goes to error if one is given. Empty text is
// valid, but a trailing ";" leaves an empty last piece, which fails for want of "=". If a
// statistic occurs twice, the later value wins.
std::optional<Statistics> Statistics::Parse(std::string_view s, std::string* error) {
    Statistics table;
    if (s.empty()) return table;
    auto fail = [&](std::string why) -> std::optional<Statistics> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    std::size_t start = 0;
    while (true) {
        const auto end = std::min(s.find(';', start), s.size());
        const auto piece = s.substr(start, end - start);
        const auto eq = piece.find('=');
        if (eq == std::string_view::npos)
            return fail("statistics entry without \"=\": \"" + std::string(piece) + "\"");
        const auto name = piece.substr(0, eq);
        const auto valueText = Trim(piece.substr(eq + 1));
        std::optional<Stat> stat;
        if (IsDecimal(Trim(name))) {
            long long number = 0;
            const auto n = Trim(name);
            // from_chars rejects a leading "+", so it is skipped by hand, here and for the value.
            const char* first = n.data() + (n.front() == '+' ? 1 : 0);
            auto [p, ec] = std::from_chars(first, n.data() + n.size(), number);
            if (ec != std::errc{} || number < 0 || number >= static_cast<long long>(kStatCount))
                return fail("statistic number out of range: \"" + std::string(name) + "\"");
            stat = static_cast<Stat>(number);
        } else {
            stat = StatByName(name);
        }
        if (!stat) {
            // An unknown name loses only its own entry, whose value is not checked; the rest is
            // still read.
            eng::Log::warning("Unknown int stat \"" + std::string(name) +
                              "\"encountered while reading statistics: ");
        } else {
            int32_t value = 0;
            const char* vfirst = valueText.data() + (!valueText.empty() && valueText.front() == '+' ? 1 : 0);
            auto [p, ec] = std::from_chars(vfirst, valueText.data() + valueText.size(), value);
            // The whole text must be consumed: "12x" fails, as does 2147483648, which overflows.
            if (valueText.empty() || ec != std::errc{} || p != valueText.data() + valueText.size())
                return fail("statistics value is no 32-bit integer: \"" + std::string(piece) + "\"");
            table._values[Index(*stat)] = value;
        }
        if (end == s.size()) break;
        start = end + 1;
    }
    return table;
}
