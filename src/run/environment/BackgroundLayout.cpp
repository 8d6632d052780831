/*
 * Computes where backdrop pieces go and whose turn it is, without touching the scene itself.
 * PlaceSkylineFill leaves choosing and measuring to its callbacks, in that order, so the measuring
 * one may build the piece. NextSingleObjectIndex is plain arithmetic on its arguments.
 */
#include "run/environment/BackgroundLayout.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "engine/core/Log.h"

namespace NORVAK::Velmor::Level {

namespace {
// The shortest text that reads back as the same float ("0", "0.5", "1e-45").
std::string ShortestText(float v) {
    char buf[32];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, end) : std::string("?");
}
}  // namespace

std::vector<BackgroundLayout::Placed> BackgroundLayout::PlaceSkylineFill(
    float leftLimit, float rightLimit, int templateCount, const std::function<int()>& pickTemplate,
    const std::function<float(int)>& widthOf, const std::function<std::string(int)>& nameOf) {
    std::vector<Placed> out;
    if (templateCount <= 0) return out;
    float x = leftLimit;
    float widest = 0.0f;
    // Limits 0 and 100 with pieces 40 wide give x 0, 40, 80 and 120; the row stops at 160, which
    // is not below 100 + 40.
    while (x < rightLimit + widest) {
        int t = std::clamp(pickTemplate(), 0, templateCount - 1);
        out.push_back({t, x});
        float w = widthOf(t);
        // Written as a negated test so that a NaN width ends the loop too.
        if (!(w > std::numeric_limits<float>::denorm_min())) {
            eng::Log::error("The size of background object '" + nameOf(t) + "' is '" + ShortestText(w) +
                            "', which will cause an endless loop! Fix this immediately! ");
            break;
        }
        widest = std::max(widest, w);
        x += w;
    }
    return out;
}

int BackgroundLayout::NextSingleObjectIndex(int index, int count, float shownLocalX, float rightLimit) {
    index = std::max(index, 0);
    if (index >= count) return 0;
    if (shownLocalX <= rightLimit) return index;
    return index + 1 < count ? index + 1 : 0;
}

}  // namespace NORVAK::Velmor::Level
