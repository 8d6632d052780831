#pragma once
// The palette asset of the menus: 65 named colours ("Info/ColorData", one entry per name, each
// [r, g, b, a] in bytes, held as floating colours) read by the pages that take their colours from it.
// Loaded on the first request and kept for the rest of the process; an asset that is missing, or that
// lacks or spoils an entry, yields no palette (logged once per load tried) and the next request tries
// again. Main thread only.
#include <optional>

#include "engine/math/Color.h"

// The palette's names, in the asset's order.
#define VELMOR_COLOR_DATA(X)                                                                                 \
    X(cloud)                                                                                                 \
    X(sky) X(smurf) X(push) X(boston) X(peacock) X(ocean) X(royale) X(midnight) X(scooter) X(bulbasaur)      \
        X(turquoise) X(teal) X(pit) X(grape) X(lime) X(grass) X(avocado) X(glow) X(sun) X(yolk) X(orange)    \
            X(dutch) X(fox) X(ruby) X(pigeon) X(tuna) X(storm) X(oxford) X(mint) X(spring) X(christi)        \
                X(verdun) X(sand) X(desert) X(pink) X(peach) X(safran) X(mahogany) X(bordeaux) X(white)      \
                    X(stroking) X(chrome) X(slate) X(iron) X(rock) X(smoke) X(blueBlack) X(shadow) X(sliggo) \
                        X(lavender) X(amethyst) X(stripeColor) X(glowColor) X(starParticlesColor)            \
                            X(dailyLetterColorActiveShadow) X(dailyLetterColorInactive)                      \
                                X(dailyLetterColorInactiveShadow) X(wordHuntCurrentDayGradientTop)           \
                                    X(wordHuntCurrentDayGradientBottom) X(wordHuntBubbleColor)               \
                                        X(wordHuntBubbleShadowColor) X(myTourFooterColorMain)                \
                                            X(myTourFooterColorLight) X(myTourFooterColorSelected)

namespace UI {

class ColorData {
  public:
    static constexpr const char* RESOURCE_PATH = "Info/ColorData";

#define VELMOR_COLOR_DATA_FIELD(name) eng::Color name;
    VELMOR_COLOR_DATA(VELMOR_COLOR_DATA_FIELD)
#undef VELMOR_COLOR_DATA_FIELD

    // The loaded palette; null when the asset cannot be read.
    static const ColorData* instance();
    // One colour of the palette; none without a palette.
    static std::optional<eng::Color> Get(eng::Color ColorData::*colour);
    // Sets target to that colour; leaves it as it is without a palette.
    static void Apply(eng::Color& target, eng::Color ColorData::*colour);
    // The asset is the resources' own: nothing is written back.
    static void Save() {}
    // Forgets the loaded palette (tests pointing the content elsewhere).
    static void ResetForTests();
};

}  // namespace UI
