#include "meta/progression/Statistics.h"

#include <charconv>

#include "engine/core/Log.h"

Statistics Statistics::Parse(std::string_view text) {
    Statistics s;
    std::size_t start = 0;
    while (start < text.size()) {
        auto end = text.find(';', start);
        if (end == std::string_view::npos) end = text.size();
        const auto entry = text.substr(start, end - start);
        start = end + 1;
        if (entry.empty()) continue;
        const auto eq = entry.find('=');
        std::optional<Stat> stat;
        int value = 0;
        bool ok = false;
        if (eq != std::string_view::npos) {
            stat = EnumFromName<Stat>(entry.substr(0, eq));
            const auto v = entry.substr(eq + 1);
            auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), value);
            ok = stat && ec == std::errc{} && p == v.data() + v.size();
        }
        if (ok) {
            s.counters_[*stat] = value;
        } else {
            eng::Log::warning("Unknown int stat \"" + std::string(entry) +
                              "\"encountered while reading statistics: ");
            s.unknown_.emplace_back(entry);
        }
    }
    return s;
}

std::string Statistics::ToString() const {
    std::string out;
    for (const auto& [stat, value] : counters_) {
        if (!out.empty()) out += ';';
        out += std::string(NameOf(stat)) + "=" + std::to_string(value);
    }
    for (const auto& u : unknown_) {
        if (!out.empty()) out += ';';
        out += u;
    }
    return out;
}
