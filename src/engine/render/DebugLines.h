#pragma once
// Debug lines: coloured segments in world space that code adds while a frame runs (an autopilot's
// sweeps, a trigger's reach), for a developer to look at. The window draws them over the 3D scene of
// every camera pass, unlit, without depth test and one pixel wide; the software and null presenters
// leave them out, so headless runs and screenshots of the software presenter look as before.
//
// A line added with no duration shows in the frame it was added in (when it was added before that
// frame's draw: in a physics step, an update or a late update); one added with a duration shows in
// every frame until that much scaled time has passed, and in its own frame at least. What is past goes
// at the first add or draw of a later frame, so a list nobody draws (headless) holds one frame's lines
// at most. The list keeps its room: once it has held a frame's lines, adding as many again takes no
// heap block.
//
// Ownership: the world's list is one component on the node "DebugLines", kept across scene loads and
// made on first use; it goes with the world. Main thread only.
#include <cstddef>
#include <vector>

#include "engine/core/Script.h"
#include "engine/math/Color.h"
#include "engine/math/Vec3.h"

namespace eng {

class World;

struct DebugLine {
    Vec3 from;
    Vec3 to;
    Color color = Color::white();
};

class DebugLines : public Script {
  public:
    static constexpr const char* kNodeName = "DebugLines";

    // The world's list, made on its own kept node on first use.
    static DebugLines& Of(World& world);
    // The world's list when one was made; null otherwise (nothing was ever added).
    static DebugLines* Find(const World& world);

    // One segment from `from` to `to`; `seconds` of scaled time it stays (0: this frame only).
    void add(Vec3 from, Vec3 to, Color color, float seconds = 0.0f);
    // Appends the lines that show now to `out` (the draw list takes them so).
    void collect(std::vector<DebugLine>& out);
    // The lines held now, past ones not yet dropped included.
    std::size_t size() const { return lines_.size(); }
    // Drops every line.
    void clear() { lines_.clear(); }

  private:
    struct Entry {
        DebugLine line;
        int frame = 0;       // the frame it was added in
        float until = 0.0f;  // scaled time it shows until
    };
    // Drops the lines of earlier frames whose time is up, once per frame.
    void dropPast();

    std::vector<Entry> lines_;
    int droppedInFrame_ = -1;
};

}  // namespace eng
