#pragma once
// Short text forms of time spans and counts, and colour hex conversions.
#include <optional>
#include <string>
#include <string_view>

#include "engine/math/Color.h"
#include "framework/text/DateTime.h"

namespace Tovrik::Common::Extensions {

class MiscExtensions {
  public:
    // "1d 2h" style with the localised unit words; days are never folded into weeks.
    static std::string NicifyTimeString(TimeSpan ts);
    // Chinese units: "1.2万" from 10000 up, "1.5亿" from 100000000 up; negatives written in full.
    static std::string FormatSI(int num);
    // "#RRGGBB" with or without the hash; nullopt (callers use white) when malformed.
    static std::optional<eng::Color> TryParseHexToColor(std::string_view hexString);
    static std::string ToHex(eng::Color32 color);
    static std::string ToHex(eng::Color color);
    static std::string ToUIHex(eng::Color32 color);
    static std::string ToUIHex(eng::Color color);
    static eng::Color WithAlpha(eng::Color c, float a) { return {c.r, c.g, c.b, a}; }
};

}  // namespace Tovrik::Common::Extensions
