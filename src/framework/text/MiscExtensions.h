#pragma once
// Short text forms of time spans and counts, and colour hex conversions.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/math/Color.h"
#include "framework/random/EnumUtility.h"
#include "framework/text/DateTime.h"

namespace eng {
class Node;
class Script;
}  // namespace eng

namespace Tovrik::Common::Extensions {

class MiscExtensions {
  public:
    // "1d 2h" style with the localised unit words; days are never folded into weeks.
    static std::string NicifyTimeString(TimeSpan ts);
    // The localised unit words of NicifyTimeString; the localisation table installs its texts.
    enum class TimeUnit { Day, Hours, Minutes, Seconds };
    static inline std::function<std::string(TimeUnit)> timeUnitWord = [](TimeUnit) { return std::string(); };
    // A count in short form: over the largest unit whose step it reaches, with one decimal at most
    // ("1.2万", "1.5亿"; "12.3K" in English); below every step, and negatives, written in full.
    static std::string FormatSI(int num);
    // A unit of the short form: a count from `step` up is written over it between `before` and `after`.
    struct CountUnit {
        long long step = 0;
        std::string before, after;
    };
    // The chosen language's units, largest first; the localisation table installs them and keeps them
    // (the top bar writes counts in the run's frames, which allocate nothing). No hook, or no unit: the
    // Chinese 亿 (100000000) and 万 (10000).
    static inline std::function<const std::vector<CountUnit>&()> countUnits;
    // "#RRGGBB" with or without the hash: true and that colour (alpha 1); false and white when malformed.
    static bool TryParseHexToColor(std::string_view hexString, eng::Color& color);
    static std::string ToHex(eng::Color32 color);
    static std::string ToHex(eng::Color color);
    static std::string ToUIHex(eng::Color32 color);
    static std::string ToUIHex(eng::Color color);
    static eng::Color WithAlpha(eng::Color c, float a) { return {c.r, c.g, c.b, a}; }
    // "#RRGGBB" or "#RRGGBBAA" (hashes at either end dropped); alpha 255 for six digits. Malformed text
    // (fewer than six digits, seven, or a non-hexadecimal digit) throws std::invalid_argument.
    static eng::Color ToColor(std::string_view s);

    // Calls f only when it holds a target; a result-giving f that holds none gives the default value.
    template <class R, class... P, class... A>
    static R SafeInvoke(const std::function<R(P...)>& f, A&&... args) {
        if (!f) return R();
        return f(std::forward<A>(args)...);
    }
    // An event is raised only when it has handlers (an event without any is the null delegate); a null
    // event pointer is tolerated too.
    template <class... P, class... A>
    static void SafeInvoke(const eng::Event<P...>* e, A&&... args) {
        if (e && !e->empty()) e->invoke(std::forward<A>(args)...);
    }

    // The value whose declared name is exactly the text (case sensitive); numeric texts are not
    // names, so they give the default as well.
    template <class T>
    static T ToEnum(std::string_view strEnumValue, T defaultValue) {
        T value = defaultValue;
        return NORVAK::Common::Utilities::EnumUtility::TryParse(strEnumValue, value) ? value : defaultValue;
    }

    // Nothing for a null or already destroyed object; while the application plays, destruction at the
    // end of the frame, otherwise at once.
    static void Destroy(eng::Node* obj);
    static void Destroy(eng::Script* obj);
};

}  // namespace Tovrik::Common::Extensions
