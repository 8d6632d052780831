#include "engine/render/DebugLines.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace eng {

DebugLines& DebugLines::Of(World& world) {
    if (DebugLines* lines = Find(world)) return *lines;
    Node& n = world.create(kNodeName);
    world.keepAcrossScenes(n);
    return n.add<DebugLines>();
}

DebugLines* DebugLines::Find(const World& world) {
    // The list's node is a root of its own: only the roots are looked at, not the whole tree, since
    // the draw list asks every frame.
    for (const auto& r : world.roots())
        if (!r->isDestroyed() && r->name() == kNodeName)
            if (auto* lines = r->get<DebugLines>()) return lines;
    return nullptr;
}

void DebugLines::dropPast() {
    const int frame = Time::frameCount();
    if (frame == droppedInFrame_) return;
    droppedInFrame_ = frame;
    const float now = Time::time();
    // A line of an earlier frame goes once its time is up.
    std::erase_if(lines_, [&](const Entry& e) { return e.frame != frame && now >= e.until; });
}

void DebugLines::add(Vec3 from, Vec3 to, Color color, float seconds) {
    dropPast();
    lines_.push_back({{from, to, color}, Time::frameCount(), Time::time() + std::max(0.0f, seconds)});
}

void DebugLines::collect(std::vector<DebugLine>& out) {
    dropPast();
    for (const Entry& e : lines_) out.push_back(e.line);
}

}  // namespace eng
