/*
 * Checks which environment types have segment logic and what the manager does when asked to spawn
 * it, by running a table of type and sequence pairs and comparing both the returned node and the
 * log. A spawned segment is handed back to the manager before the next row.
 */
#include "run/routes/level/LogicAssetsManager.h"

#include <string>

#include "../RouteFixture.h"
#include "framework/pools/PoolManager.h"

using NORVAK::Velmor::Level::EnvironmentSequence;
using NORVAK::Velmor::Level::EnvironmentType;
using NORVAK::Velmor::Level::LogicAssetsManager;

// The manager comes from its template, whose tube has a middle segment: that one is spawned from the
// pools; a type without segment logic is reported and gets none; the sequence None gets none silently.
TEST_F(RouteFixture, LogicAssetsManagerSpawnsTheSegmentsItsTemplateNames) {
    // A null result has two meanings: Tube has logic but no start segment, which is silent, while
    // Gates has no logic at all, which logs an error.
    struct Case {
        EnvironmentType type;
        EnvironmentSequence sequence;
        bool spawned;
        const char* error;  // nullptr: nothing logged
    } cases[] = {
        {EnvironmentType::Tube, EnvironmentSequence::Mid, true, nullptr},
        {EnvironmentType::Tube, EnvironmentSequence::Start, false, nullptr},
        {EnvironmentType::Tube, EnvironmentSequence::None, false, nullptr},
        {EnvironmentType::Gates, EnvironmentSequence::Start, false, "No logic defined for environment type Gates"},
    };
    LogicAssetsManager& manager = LogicAssetsManager::Instance();
    for (EnvironmentType t : {EnvironmentType::Tube, EnvironmentType::Pillars, EnvironmentType::Station})
        EXPECT_TRUE(LogicAssetsManager::HasEnvironmentSegmentLogic(t));
    EXPECT_FALSE(LogicAssetsManager::HasEnvironmentSegmentLogic(EnvironmentType::Gates));
    for (const Case& c : cases) {
        SCOPED_TRACE(ToString(c.type) + " " + std::to_string(static_cast<int>(c.sequence)));
        // Cleared for each row, since a silent row requires the log to be empty.
        logs.clear();
        eng::Node* segment = manager.SpawnEnvironmentSegmentLogic(c.type, c.sequence);
        EXPECT_EQ(segment != nullptr, c.spawned);
        if (segment) {
            // Searching backwards from position 0 tests only the start of the name, so the result
            // is 0 for a match and npos otherwise.
            EXPECT_EQ(segment->name().rfind("Prop", 0), 0u) << segment->name();
            ASSERT_NE(NORVAK::Components::Utilities::PoolManager::GetInstanceData(*segment), nullptr);
            manager.DespawnEnvironmentSegmentLogic(*segment);
        }
        if (c.error)
            EXPECT_TRUE(logs.has(eng::LogLevel::Error, c.error));
        else
            EXPECT_TRUE(logs.lines().empty()) << logs.lines().front().text;
    }
}
