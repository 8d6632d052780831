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

// Content names the templates by resource path (Start, Mid, End); whoever loads the record resolves
// the paths into the template handles (the logic assets manager does as it starts).
struct EnvironmentSequentialSegments {
    eng::Ref<eng::Node> Start, Mid, End;
    std::string StartPath, MidPath, EndPath;
    ENG_RECORD(EnvironmentSequentialSegments,
               eng::field<EnvironmentSequentialSegments>("Start", &EnvironmentSequentialSegments::StartPath),
               eng::field<EnvironmentSequentialSegments>("Mid", &EnvironmentSequentialSegments::MidPath),
               eng::field<EnvironmentSequentialSegments>("End", &EnvironmentSequentialSegments::EndPath))
};

struct EnvironmentAssets {
    EnvironmentSequentialSegments station, tube, pillars;
    ENG_RECORD(EnvironmentAssets, ENG_FIELD(EnvironmentAssets, station), ENG_FIELD(EnvironmentAssets, tube),
               ENG_FIELD(EnvironmentAssets, pillars))
};

struct EnvironmentPieceData {
    eng::Ref<eng::Node> Left, Right, Joint;
};

// Content names the templates by resource path (LeftPath, ...); whoever loads the record resolves the
// paths into the template handles (the theme does when it is loaded).
struct EnvironmentSegmentParts {
    static constexpr const char* FieldPatternLeft = "Left";
    static constexpr const char* FieldPatternRight = "Right";
    static constexpr const char* FieldPatternJoint = "Joint";
    eng::Ref<eng::Node> Left, Right, Joint;
    std::string LeftPath, RightPath, JointPath;
    ENG_RECORD(EnvironmentSegmentParts,
               eng::field<EnvironmentSegmentParts>("Left", &EnvironmentSegmentParts::LeftPath),
               eng::field<EnvironmentSegmentParts>("Right", &EnvironmentSegmentParts::RightPath),
               eng::field<EnvironmentSegmentParts>("Joint", &EnvironmentSegmentParts::JointPath))
};

struct EnvironmentSegmentSequence {
    static constexpr const char* FieldPatternStart = "Start";
    static constexpr const char* FieldPatternMid = "Mid";
    static constexpr const char* FieldPatternEnd = "End";
    EnvironmentSegmentParts Start, Mid, End;
    ENG_RECORD(EnvironmentSegmentSequence, ENG_FIELD(EnvironmentSegmentSequence, Start),
               ENG_FIELD(EnvironmentSegmentSequence, Mid), ENG_FIELD(EnvironmentSegmentSequence, End))
};

struct EnvironmentModelAssets {
    static constexpr const char* FieldPatternEnvironment = "Environment";
    static constexpr const char* FieldPatternSequenceVariations = "SequenceVariations";
    std::string Name;
    EnvironmentKind Environment;
    // One entry per model variation; variation v is entry v - 1.
    std::vector<EnvironmentSegmentSequence> SequenceVariations;
    ENG_RECORD(EnvironmentModelAssets, ENG_FIELD(EnvironmentModelAssets, Name),
               ENG_FIELD(EnvironmentModelAssets, Environment),
               ENG_FIELD(EnvironmentModelAssets, SequenceVariations))
};

struct RouteEnvironmentModelAssets {
    RouteCategory Category = RouteCategory::Default;
    std::vector<EnvironmentModelAssets> EnvironmentAssets;
    ENG_RECORD(RouteEnvironmentModelAssets,
               eng::field<RouteEnvironmentModelAssets>("RouteCategory",
                                                       &RouteEnvironmentModelAssets::Category),
               ENG_FIELD(RouteEnvironmentModelAssets, EnvironmentAssets))
};

}  // namespace NORVAK::Velmor::Level
