#include "events/festival/HolidayShareManager.h"

#include <charconv>
#include <vector>

#include "data/settings/OnlineSettings.h"

namespace {
// Four numbers 0..255 joined by "#"; the fallback for anything else.
eng::Color colourSetting(std::string_view key, eng::Color fallback) {
    const std::string text = OnlineSettings::instance().GetValue(key, std::string());
    std::vector<float> parts;
    std::size_t from = 0;
    while (from <= text.size()) {
        const std::size_t to = std::min(text.find('#', from), text.size());
        int v = 0;
        const auto [end, ec] = std::from_chars(text.data() + from, text.data() + to, v);
        if (ec != std::errc{} || end != text.data() + to || v < 0 || v > 255) return fallback;
        parts.push_back(static_cast<float>(v) / 255.0f);
        from = to + 1;
    }
    if (parts.size() != 4) return fallback;
    return {parts[0], parts[1], parts[2], parts[3]};
}
}  // namespace

std::string HolidayShareManager::holidayShareContent() {
    return OnlineSettings::instance().GetValue("holiday_share_content", std::string());
}

eng::Color HolidayShareManager::backgroundColor32() {
    return colourSetting("holiday_share_backColor", {1, 1, 1, 1});
}

eng::Color HolidayShareManager::fontColor32() {
    return colourSetting("holiday_share_fontColor", {0, 0, 1, 1});
}
