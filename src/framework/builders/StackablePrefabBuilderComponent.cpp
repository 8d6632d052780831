/*
 * Works out the floor height under the object and passes a start and an end position to a
 * temporary StackablePrefabBuilder, which attaches the segments under this same object.
 */
#include "framework/builders/StackablePrefabBuilderComponent.h"

#include <cmath>

#include "engine/core/Node.h"
#include "framework/builders/StackablePrefabBuilder.h"
#include "framework/core/SwitchDefaultException.h"

namespace NORVAK::Common::Components {

void StackablePrefabBuilderComponent::start() {
    const eng::Node* parent = node().parent();
    float parentY = parent ? parent->xform().position().y : node().xform().position().y;
    // Rounds toward minus infinity, so a parent at 200 gives 180 and one at -10 gives -90.
    float floorY = std::floor(parentY / 90.0f) * 90.0f;
    // Tested before the direction, so an empty template list ends quietly whatever the direction.
    if (_stackablePrefabData.Prefabs().empty()) return;
    eng::Vec3 start = node().xform().position();
    eng::Vec3 end{start.x, floorY, start.z};
    auto dir = _stackablePrefabData.StackableBuildDirection();
    if (dir != Data::StackableBuildDirection::YDownToFloor) {
        const char* n = Data::ToString(dir);
        Exceptions::SwitchDefaultException::Throw(n ? n : std::to_string(static_cast<int>(dir)));
    }
    Builders::StackablePrefabBuilder(_stackablePrefabData).BuildAndAttach(node(), start, end);
}

}  // namespace NORVAK::Common::Components
