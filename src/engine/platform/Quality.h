#pragma once
// The engine's quality-level table: named levels and the current one. Headless, the levels carry only
// their names; the viewer reads the current level to pick its settings.
#include <string>
#include <vector>

namespace eng {

class Quality {
  public:
    static const std::vector<std::string>& names();
    // Replaces the table (tests, or a build with other levels); the current level is clamped into it.
    static void setNames(std::vector<std::string> names);
    static int level();
    // Out-of-range indices are ignored. `applyExpensiveChanges` is recorded for the viewer.
    static void setLevel(int index, bool applyExpensiveChanges = true);
    static bool lastChangeWasExpensive();
    // Multisample anti-aliasing: samples per pixel, 0 (off), 2, 4 or 8. Other counts are refused
    // (ignored); the window reads the count each frame, headless it is only kept.
    static int antiAliasing();
    static void setAntiAliasing(int samples);
    // The default table: "Good" (level 0) and "Demo Video Mode"; anti-aliasing off.
    static void reset();
};

}  // namespace eng
