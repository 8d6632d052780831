/*
 * Turns debug shapes into coloured line records and keeps a log of GUI groups opening and closing.
 * The shapes all end in DrawLine, which appends to one recorder shared by the process; each access
 * goes through Rec, so even reading the lines in a new frame first empties the list. The group log
 * is separate state that no frame change clears: it grows until ClearLog.
 */
#include "framework/debug/GizmoUtility.h"

#include <cmath>
#include <utility>

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quat.h"

namespace Tovrik::Common {

namespace {
// The colour is not reset with the lines, so it carries over from frame to frame.
struct Recorder {
    std::vector<DebugLine> lines;
    eng::Color color = eng::Color::white();
    int frame = 0;
};
// The recorder, holding only the current frame's lines.
Recorder& Rec() {
    static Recorder r;
    if (const int frame = eng::Time::frameCount(); frame != r.frame) {
        r.lines.clear();
        r.frame = frame;
    }
    return r;
}
}  // namespace

void GizmoUtility::SetColor(eng::Color color) {
    Rec().color = color;
}

void GizmoUtility::DrawLine(eng::Vec3 from, eng::Vec3 to) {
    Rec().lines.push_back({from, to, Rec().color});
}

void GizmoUtility::DrawArrow(eng::Vec3 fromPos, eng::Vec3 toPos) {
    DrawArrow(fromPos, toPos, 0.1f * eng::Vec3::distance(fromPos, toPos));
}

void GizmoUtility::DrawArrow(eng::Vec3 fromPos, eng::Vec3 toPos, float arrowHeadSize) {
    // d points from the tip back along the shaft. For an arrow from the origin to (10, 0, 0), d is
    // (-1, 0, 0), side (0, 0, 1) and n (0, 1, 0), so the head lies flat in the horizontal plane.
    const eng::Vec3 d = (fromPos - toPos).normalized();
    // a vertical arrow has no horizontal direction to turn the head sideways from
    const eng::Vec3 side =
        eng::mathf::approximately(d.x, d.z) ? eng::Vec3::right() : eng::Vec3(d.z, 0, -d.x).normalized();
    const eng::Vec3 n = eng::Vec3::cross(d, side);
    DrawLine(fromPos, toPos);
    DrawLine(toPos, toPos + (eng::Quat::angleAxis(25, n) * d) * arrowHeadSize);
    DrawLine(toPos, toPos + (eng::Quat::angleAxis(-25, n) * d) * arrowHeadSize);
}

void GizmoUtility::DrawCircle(eng::Vec3 center, float radius) {
    constexpr int segments = 16;
    eng::Vec3 previous = center + eng::Vec3(radius, 0, 0);
    // Runs to 16 inclusive: the last angle is a full turn, which brings the line back to the
    // starting point.
    for (int i = 1; i <= segments; ++i) {
        const float a = 2 * eng::mathf::PI * static_cast<float>(i) / segments;
        const eng::Vec3 next = center + eng::Vec3(radius * std::cos(a), 0, radius * std::sin(a));
        DrawLine(previous, next);
        previous = next;
    }
}

void GizmoUtility::DrawWireBox(eng::Vec3 center, eng::Vec3 size) {
    const eng::Vec3 h = size * 0.5f;
    // Bits 0, 1 and 2 of i pick the positive side on x, y and z: corner 5 is +x, -y, +z. Edges
    // start only at the corner lacking the bit, so none is drawn twice.
    auto corner = [&](int i) {
        return center + eng::Vec3(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z);
    };
    // corners that differ in exactly one axis bit share an edge
    for (int i = 0; i < 8; ++i)
        for (int bit = 1; bit < 8; bit <<= 1)
            if (!(i & bit)) DrawLine(corner(i), corner(i | bit));
}

const std::vector<DebugLine>& GizmoUtility::Lines() {
    return Rec().lines;
}

void GizmoUtility::Clear() {
    Rec().lines.clear();
}

}  // namespace Tovrik::Common

namespace Tovrik::Common::OnGUIWrappers {

namespace {
struct Groups {
    int depth = 0;
    std::vector<std::string> log;
};
Groups& G() {
    static Groups g;
    return g;
}
}  // namespace

GUIHorizontal::GUIHorizontal(std::string text, std::string style, std::vector<GUILayoutOption> layoutOptions)
    : _text(std::move(text)), _style(std::move(style)), _layoutOptions(std::move(layoutOptions)) {
    ++G().depth;
    G().log.push_back("begin " + _text);
}

void GUIHorizontal::Dispose() {
    // The flag drops on the first call, so each "begin" gets a single "end" and the depth is
    // lowered once.
    if (!std::exchange(_open, false)) return;
    --G().depth;
    G().log.push_back("end " + _text);
}

int GUIHorizontal::Depth() {
    return G().depth;
}

const std::vector<std::string>& GUIHorizontal::Log() {
    return G().log;
}

void GUIHorizontal::ClearLog() {
    G().log.clear();
}

}  // namespace Tovrik::Common::OnGUIWrappers
