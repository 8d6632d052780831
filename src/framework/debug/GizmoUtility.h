#pragma once
// Debug drawing for development builds. This platform has no editor views to draw debug lines in, so
// nothing is drawn: the lines are recorded for the frame they are drawn in (the first line of a new
// frame drops the last frame's), so the calls are safe in headless runs, a per-frame caller keeps one
// frame's lines at most, and tests can read what was drawn.
#include <string>
#include <utility>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vec3.h"

namespace Tovrik::Common {

struct DebugLine {
    eng::Vec3 from;
    eng::Vec3 to;
    eng::Color color;
};

class GizmoUtility {
  public:
    // Drawn in this colour until changed.
    static void SetColor(eng::Color color);
    static void DrawLine(eng::Vec3 from, eng::Vec3 to);
    // Head size a tenth of the arrow's length.
    static void DrawArrow(eng::Vec3 fromPos, eng::Vec3 toPos);
    // The shaft, then two head rays from the tip, each turned 25 degrees off the shaft.
    static void DrawArrow(eng::Vec3 fromPos, eng::Vec3 toPos, float arrowHeadSize);
    // A horizontal circle of 16 segments starting at center + (radius, 0, 0).
    static void DrawCircle(eng::Vec3 center, float radius);
    // The 12 edges of an axis-aligned box.
    static void DrawWireBox(eng::Vec3 center, eng::Vec3 size);

    // The lines drawn in the current frame.
    static const std::vector<DebugLine>& Lines();
    static void Clear();
};

}  // namespace Tovrik::Common

namespace Tovrik::Common::OnGUIWrappers {

// One layout option of the immediate-mode GUI group (a fixed width, a minimum height, an expand flag):
// its name and value, handed to the window that lays the group out.
struct GUILayoutOption {
    std::string name;
    float value = 0;
    bool operator==(const GUILayoutOption&) const = default;
};

// A horizontal layout group for as long as the object lives (or until Dispose). Groups are recorded as
// a nesting of open groups (Depth) and the order they opened and closed in, for the window's
// immediate-mode GUI.
class GUIHorizontal {
  public:
    GUIHorizontal() : GUIHorizontal(std::string{}, std::string{}) {}
    explicit GUIHorizontal(std::vector<GUILayoutOption> layoutOptions)
        : GUIHorizontal(std::string{}, std::string{}, std::move(layoutOptions)) {}
    GUIHorizontal(std::string style, std::vector<GUILayoutOption> layoutOptions)
        : GUIHorizontal(std::string{}, std::move(style), std::move(layoutOptions)) {}
    GUIHorizontal(std::string text, std::string style, std::vector<GUILayoutOption> layoutOptions = {});
    ~GUIHorizontal() { Dispose(); }
    GUIHorizontal(const GUIHorizontal&) = delete;
    GUIHorizontal& operator=(const GUIHorizontal&) = delete;

    // Closes the group; a second call (or the destructor after it) does nothing.
    void Dispose();

    const std::string& text() const { return _text; }
    const std::string& style() const { return _style; }
    const std::vector<GUILayoutOption>& layoutOptions() const { return _layoutOptions; }

    static int Depth();
    // "begin <text>" and "end <text>" entries in the order they happened.
    static const std::vector<std::string>& Log();
    static void ClearLog();

  private:
    std::string _text;
    std::string _style;
    std::vector<GUILayoutOption> _layoutOptions;
    bool _open = true;
};

}  // namespace Tovrik::Common::OnGUIWrappers
