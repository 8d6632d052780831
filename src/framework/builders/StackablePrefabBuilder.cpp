/*
 * Builds a stack of cloned prefabs between two points, along z or down y, inside a new container
 * under the given parent. BuildAndAttach creates the container, takes the start, middle and end
 * prefabs by their position in the list, and hands over to the builder for the configured
 * direction. Both builders place the end pieces first and then repeat the middle prefab from the
 * start piece onward. Segment lengths come from renderer bounds, so a prefab without a renderer
 * measures as zero.
 */
#include "framework/builders/StackablePrefabBuilder.h"

#include <cmath>
#include <string>

#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "framework/analytics/CDebugLog.h"
#include "framework/components/DeselectMeComponent.h"
#include "framework/core/SwitchDefaultException.h"
#include "framework/scene/HierarchyUtility.h"

namespace NORVAK::Common::Builders {

using Data::StackableBuildDirection;
using Utilities::HierarchyUtility;

namespace {

// Size of the first renderer on the object or below it (inactive ones included); 0 without one.
eng::Vec3 treeSize(const eng::Node& n) {
    const auto* r = n.findInTree<eng::MeshRenderer>(true);
    return r ? r->bounds().size() : eng::Vec3::zero();
}

// Size of the renderer on the object itself; 0 without one.
eng::Vec3 ownSize(const eng::Node& n) {
    const auto* r = n.get<eng::MeshRenderer>();
    return r ? r->bounds().size() : eng::Vec3::zero();
}

// The position is set before the reparenting, and the pieces cloned without this helper follow the
// same order. The returned clone lets the caller measure it and read its position.
eng::Node& place(const eng::Node& tpl, eng::Vec3 at, eng::Node& container) {
    eng::Node& segment = container.world().clone(tpl, eng::Vec3::zero(), eng::Quat::identity());
    segment.xform().setPosition(at);
    HierarchyUtility::Reparent(segment, &container, true);
    return segment;
}

std::string directionName(StackableBuildDirection d) {
    const char* n = Data::ToString(d);
    // A direction without a name is given as its number, so the exception text still identifies
    // it.
    return n ? n : std::to_string(static_cast<int>(d));
}

}  // namespace

eng::Node& StackablePrefabBuilder::BuildAndAttach(eng::Node& parent, eng::Vec3 start, eng::Vec3 end) const {
    eng::Node& container = parent.world().create(std::string(_STACKABLE_PREFAB_BUILDER_NAME));
    container.add<Components::DeselectMeComponent>().DeselectMeMode(
        Components::DeselectMeMode::EnabledRedirectToParent);
    // The container sits at the parent's position, but start and end are passed on unchanged: they
    // are not offsets from the parent.
    container.xform().setPosition(parent.xform().position());
    HierarchyUtility::Reparent(container, &parent, true);

    const auto& prefabs = _stackablePrefabData.Prefabs();
    // A wrong count is only logged here. With more than three entries the build goes on with the
    // first three.
    if (prefabs.size() != 3)
        CDebugLog::instance().CDELog("Stackabel system CURRENTLY requires 3 Prefabs. Has : " +
                                     std::to_string(prefabs.size()));
    // A short list fails at the lookup of its first missing entry (std::out_of_range, after the log
    // above), leaving the container empty under the parent.
    auto entry = [&](std::size_t i) { return prefabs.at(i).get(); };
    const eng::Node* startPrefab = entry(0);
    const eng::Node* midPrefab = entry(1);
    const eng::Node* endPrefab = entry(2);
    // Start and end prefabs are required, and without either the caller gets an empty container. A
    // null middle prefab is allowed; the builders then leave the space between the ends open.
    if (!startPrefab || !endPrefab) return container;

    switch (_stackablePrefabData.StackableBuildDirection()) {
        case StackableBuildDirection::ZOnly:
            BuildZDirection(container, start, end, *startPrefab, midPrefab, *endPrefab);
            break;
        case StackableBuildDirection::YDownToFloor:
            BuildYDirection(container, start, end, *startPrefab, midPrefab, *endPrefab);
            break;
        default:
            Exceptions::SwitchDefaultException::Throw(
                directionName(_stackablePrefabData.StackableBuildDirection()));
    }
    return container;
}

void StackablePrefabBuilder::BuildZDirection(eng::Node& container, eng::Vec3 start, eng::Vec3 end,
                                             const eng::Node& startPrefab, const eng::Node* midPrefab,
                                             const eng::Node& endPrefab) {
    eng::Node& first = place(startPrefab, start, container);
    // Measured on the clone and including its children, unlike the middle segments, which are
    // measured by the renderer on the object itself.
    float startDepth = treeSize(first).z;
    // A span of at most two start depths keeps the start piece alone, as does an end that lies
    // before the start. The negated test also stops on NaN.
    if (!(end.z - start.z > 2 * startDepth)) return;

    eng::Node& last = container.world().clone(endPrefab, eng::Vec3::zero(), eng::Quat::identity());
    float endDepth = treeSize(last).z;
    // The end piece is pulled back by its own depth, which is known only after cloning; this is
    // why it does not go through place(). With end z 10 and depth 2 it is put at z 8.
    last.xform().setPosition(end + eng::Vec3{0, 0, -endDepth});
    HierarchyUtility::Reparent(last, &container, true);

    if (!midPrefab) return;
    // Runs from origin to origin, so it includes the room taken by the start piece. That is why a
    // gap of one middle length or less needs no segment.
    float gap = last.xform().position().z - first.xform().position().z;
    float midLen = ownSize(*midPrefab).z;
    if (gap <= midLen) return;
    // A zero length would never shrink the gap, and the loop would run until the segment limit.
    if (!(midLen > 0)) {
        CDebugLog::instance().CDELog("StackablePrefabBuilder: middle segment '" + midPrefab->name() +
                                     "' has no depth; no middle segments built");
        return;
    }
    int k = 0;
    do {
        // Checked before cloning, so at most kMaxMiddleSegments are created. Those already placed
        // remain when the limit ends the loop.
        if (++k > kMaxMiddleSegments) {
            CDebugLog::instance().CDELog("StackablePrefabBuilder: more than " +
                                         std::to_string(kMaxMiddleSegments) +
                                         " middle segments; stack cut short");
            return;
        }
        eng::Node& mid = container.world().clone(*midPrefab, eng::Vec3::zero(), eng::Quat::identity());
        // k starts at 1, which puts the first segment one length beyond the start piece. With the
        // start at z 0, the end piece at z 8 and length 2, segments land at 2, 4 and 6, and the
        // loop stops when the gap is down to 2. The offset uses the clone's size and the gap the
        // prefab's, so even spacing relies on the two being equal.
        mid.xform().setPosition(first.xform().position() +
                                eng::Vec3{0, 0, static_cast<float>(k) * ownSize(mid).z});
        HierarchyUtility::Reparent(mid, &container, true);
        gap -= midLen;
    } while (gap > midLen);
}

// Unlike the z builder, this one puts both end pieces exactly at the given points, whatever the
// distance, and does not measure them.
void StackablePrefabBuilder::BuildYDirection(eng::Node& container, eng::Vec3 start, eng::Vec3 end,
                                             const eng::Node& startPrefab, const eng::Node* midPrefab,
                                             const eng::Node& endPrefab) {
    eng::Node& first = place(startPrefab, start, container);
    place(endPrefab, end, container);

    if (!midPrefab) return;
    float midLen = ownSize(*midPrefab).y;
    // Equal heights leave just the two end pieces, and return before the height check so that
    // nothing is logged.
    if (start.y - end.y == 0) return;
    if (!(midLen > 0)) {
        CDebugLog::instance().CDELog("StackablePrefabBuilder: middle segment '" + midPrefab->name() +
                                     "' has no height; no middle segments built");
        return;
    }
    // The number of segments is this distance divided by the segment height, rounded up, within
    // the limit.
    float remaining = std::fabs(start.y - end.y);
    int k = 0;
    do {
        if (++k > kMaxMiddleSegments) {
            CDebugLog::instance().CDELog("StackablePrefabBuilder: more than " +
                                         std::to_string(kMaxMiddleSegments) +
                                         " middle segments; stack cut short");
            return;
        }
        eng::Node& mid = container.world().clone(*midPrefab, eng::Vec3::zero(), eng::Quat::identity());
        // Segments go downward from the start piece. From y 6 to y 0 with height 2 they land at 4,
        // 2 and 0, so the last one shares the height of the end piece.
        mid.xform().setPosition(first.xform().position() +
                                eng::Vec3{0, -static_cast<float>(k) * ownSize(mid).y, 0});
        HierarchyUtility::Reparent(mid, &container, true);
        remaining -= midLen;
    } while (remaining > 0);
}

}  // namespace NORVAK::Common::Builders
