#include "framework/scene/Utils.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <thread>

#include "engine/platform/Culture.h"
#include "engine/platform/Screen.h"
#include "framework/debug/GizmoUtility.h"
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

enum class Order { YMD, MDY, DMY };

// Whole-text match of one numeric layout (%n records how far the match got); time fields stay 0 in
// the date-only layouts.
std::optional<Tovrik::DateTime> tryLayout(const std::string& s, const char* fmt, Order order, bool withTime) {
    int a = 0, b = 0, c = 0, h = 0, mi = 0, se = 0, used = -1;
    if (withTime)
        std::sscanf(s.c_str(), fmt, &a, &b, &c, &h, &mi, &se, &used);
    else
        std::sscanf(s.c_str(), fmt, &a, &b, &c, &used);
    if (used != static_cast<int>(s.size())) return std::nullopt;
    if (h < 0 || h > 23 || mi < 0 || mi > 59 || se < 0 || se > 59) return std::nullopt;
    int y = order == Order::YMD ? a : c;
    int mo = order == Order::YMD ? b : order == Order::MDY ? a : b;
    int d = order == Order::YMD ? c : order == Order::MDY ? b : a;
    return Tovrik::DateTime::TryFromParts(y, mo, d, h, mi, se);
}

}  // namespace

Tovrik::DateTime Utils::StringToDateTime(std::string_view value, Tovrik::DateTime defaultValue) {
    std::string s(value);
    if (s.empty()) return defaultValue;
    struct Layout {
        const char* fmt;
        Order order;
        bool withTime;
    };
    static const Layout invariant[] = {
        {"%4d-%2d-%2dT%2d:%2d:%2d%n", Order::YMD, true},
        {"%4d-%2d-%2d %2d:%2d:%2d%n", Order::YMD, true},
        {"%4d-%2d-%2d%n", Order::YMD, false},
        {"%2d/%2d/%4d %2d:%2d:%2d%n", Order::MDY, true},
        {"%2d/%2d/%4d%n", Order::MDY, false},
    };
    for (const Layout& l : invariant)
        if (auto dt = tryLayout(s, l.fmt, l.order, l.withTime)) return *dt;
    // The current culture: day first unless its short date pattern starts with the month or year.
    std::string pattern = eng::Culture::shortDatePattern();
    Order order = !pattern.empty() && pattern[0] == 'M' ? Order::MDY : Order::DMY;
    static const Layout local[] = {
        {"%2d/%2d/%4d %2d:%2d:%2d%n", Order::DMY, true},
        {"%2d.%2d.%4d %2d:%2d:%2d%n", Order::DMY, true},
        {"%2d/%2d/%4d%n", Order::DMY, false},
        {"%2d.%2d.%4d%n", Order::DMY, false},
    };
    for (const Layout& l : local)
        if (auto dt = tryLayout(s, l.fmt, order, l.withTime)) return *dt;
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
std::vector<Utils::BarItem>& bars() {
    static std::vector<Utils::BarItem> b;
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
    // The debug lines are cleared by the window each frame, so a duration is not kept headless.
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
