#pragma once
// The three templates (start, middle, end) and the direction a stack is built in; scene content.
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"

namespace NORVAK::Common::Data {

enum class StackableBuildDirection { ZOnly = 0, YDownToFloor = 1 };

inline const char* ToString(StackableBuildDirection d) {
    switch (d) {
        case StackableBuildDirection::ZOnly:
            return "ZOnly";
        case StackableBuildDirection::YDownToFloor:
            return "YDownToFloor";
    }
    return nullptr;
}

class StackablePrefabData {
  public:
    StackablePrefabData() = default;
    StackablePrefabData(std::vector<eng::Ref<eng::Node>> prefabs, Data::StackableBuildDirection direction)
        : _prefabs(std::move(prefabs)), _stackableBuildDirection(direction) {}

    // 0 start segment, 1 middle segment, 2 end segment; templates are live scene objects, held weakly.
    const std::vector<eng::Ref<eng::Node>>& Prefabs() const { return _prefabs; }
    Data::StackableBuildDirection StackableBuildDirection() const { return _stackableBuildDirection; }

    std::vector<eng::Ref<eng::Node>> _prefabs;
    Data::StackableBuildDirection _stackableBuildDirection = Data::StackableBuildDirection::ZOnly;

    ENG_RECORD(StackablePrefabData, ENG_FIELD(StackablePrefabData, _prefabs),
               ENG_FIELD(StackablePrefabData, _stackableBuildDirection))
};

}  // namespace NORVAK::Common::Data
