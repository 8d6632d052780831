#pragma once
// Assembles a stack from a start segment, as many middle segments as the distance needs, and an end
// segment, under a container object "StackablePrefabBuilder" placed under a parent. Segment sizes come
// from the world box of the segments' MeshRenderer (depth: Z size, height: Y size).
//
// A template count other than three is logged; a longer list builds from its first three entries,
// and a shorter one then throws std::out_of_range at its first missing entry, leaving the container
// empty under the parent. Refusals (logged, never thrown): a middle template without a positive size
// along the build axis (no middle segments: the loop would never end), and more than
// kMaxMiddleSegments middle segments (a tiny positive size would clone near endlessly).
#include <string_view>

#include "engine/core/Node.h"
#include "engine/math/Vec3.h"
#include "framework/builders/StackablePrefabData.h"

namespace NORVAK::Common::Builders {

class StackablePrefabBuilder {
  public:
    static constexpr std::string_view _STACKABLE_PREFAB_BUILDER_NAME = "StackablePrefabBuilder";
    static constexpr int kMaxMiddleSegments = 4096;

    explicit StackablePrefabBuilder(Data::StackablePrefabData data) : _stackablePrefabData(std::move(data)) {}
    const Data::StackablePrefabData& StackablePrefabData() const { return _stackablePrefabData; }

    // Answers the container. Throws SwitchDefaultException for a direction without a case.
    eng::Node& BuildAndAttach(eng::Node& parent, eng::Vec3 startWorldPosition,
                              eng::Vec3 endWorldPosition) const;

    static void BuildZDirection(eng::Node& container, eng::Vec3 start, eng::Vec3 end,
                                const eng::Node& startPrefab, const eng::Node* midPrefab,
                                const eng::Node& endPrefab);
    static void BuildYDirection(eng::Node& container, eng::Vec3 start, eng::Vec3 end,
                                const eng::Node& startPrefab, const eng::Node* midPrefab,
                                const eng::Node& endPrefab);

  private:
    Data::StackablePrefabData _stackablePrefabData;
};

}  // namespace NORVAK::Common::Builders
