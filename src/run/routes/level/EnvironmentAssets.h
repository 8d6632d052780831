#pragma once
// Asset records of environment building: model templates by sequence, side and variation. Plain
// serializable records held by the logic assets and the visual themes; the templates are live nodes
// that must outlive the records' users (they are pool templates).
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "run/routes/level/EnvironmentKind.h"

namespace NORVAK::Velmor::Level {

struct EnvironmentSequentialSegments {
    eng::Ref<eng::Node> Start, Mid, End;
};

struct EnvironmentAssets {
    EnvironmentSequentialSegments station, tube, pillars;
};

struct EnvironmentPieceData {
    eng::Ref<eng::Node> Left, Right, Joint;
};

struct EnvironmentSegmentParts {
    static constexpr const char* FieldPatternLeft = "Left";
    static constexpr const char* FieldPatternRight = "Right";
    static constexpr const char* FieldPatternJoint = "Joint";
    eng::Ref<eng::Node> Left, Right, Joint;
};

struct EnvironmentSegmentSequence {
    static constexpr const char* FieldPatternStart = "Start";
    static constexpr const char* FieldPatternMid = "Mid";
    static constexpr const char* FieldPatternEnd = "End";
    EnvironmentSegmentParts Start, Mid, End;
};

struct EnvironmentModelAssets {
    static constexpr const char* FieldPatternEnvironment = "Environment";
    static constexpr const char* FieldPatternSequenceVariations = "SequenceVariations";
    std::string Name;
    EnvironmentKind Environment;
    // One entry per model variation; variation v is entry v - 1.
    std::vector<EnvironmentSegmentSequence> SequenceVariations;
};

struct RouteEnvironmentModelAssets {
    RouteCategory Category = RouteCategory::Default;
    std::vector<EnvironmentModelAssets> EnvironmentAssets;
};

}  // namespace NORVAK::Velmor::Level
