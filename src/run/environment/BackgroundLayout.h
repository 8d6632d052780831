#pragma once
// Placement rules of the backdrop's layers: the depth of a layer, the row of skyline pieces laid side
// by side between the skyline limits, and the turn of the single objects shown one at a time.
#include <functional>
#include <string>
#include <vector>

namespace NORVAK::Velmor::Level {

struct BackgroundLayout {
    // Layer i stands at z = -i x spacing.
    static float GetZ(int layerIndex, float layerSpacing) {
        return -static_cast<float>(layerIndex) * layerSpacing;
    }

    struct Placed {
        int templateIndex = 0;
        float x = 0;
    };
    // Lays pieces from the left limit until x passes the right limit plus the widest piece so far.
    // pickTemplate answers the template of the next piece, widthOf its width once placed. A piece
    // without width would never advance the row: it ends the filling with a logged error (the piece
    // stays placed, as the caller already made it).
    static std::vector<Placed> PlaceSkylineFill(float leftLimit, float rightLimit, int templateCount,
                                                const std::function<int()>& pickTemplate,
                                                const std::function<float(int templateIndex)>& widthOf,
                                                const std::function<std::string(int templateIndex)>& nameOf);

    // The single object shown next: the index stays while the shown object is at most at the right
    // limit, else moves on (0 after the last). A negative index counts as 0, one past the end gives 0.
    static int NextSingleObjectIndex(int index, int count, float shownLocalX, float rightLimit);
};

}  // namespace NORVAK::Velmor::Level
