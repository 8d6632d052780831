#pragma once
// Integer width and height of a box: twice the half-size truncated toward zero, so a 5.4 wide box
// (half-size 2.7) reads 4, not 5. Callers lay out whole units with these.
#include "engine/math/Bounds.h"

namespace Tovrik::Common::Extensions {

class BoundsExtensions {
  public:
    static int GetWidth(const eng::Bounds& b) { return 2 * static_cast<int>(b.extents.x); }
    static int GetHeight(const eng::Bounds& b) { return 2 * static_cast<int>(b.extents.y); }
};

}  // namespace Tovrik::Common::Extensions
