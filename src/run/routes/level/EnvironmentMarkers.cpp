/*
 * Brings edited marker values into line: block counts are raised to a minimum and then cut to
 * whole pieces, while an obstacle's type overwrites the fields that depend on it.
 */
#include "run/routes/level/EnvironmentMarkers.h"

#include <algorithm>

#include "run/routes/level/EnvironmentInfo.h"

namespace NORVAK::Velmor::Level {

void Environment::Validate() {
    const int least = _environmentKind.Type() == EnvironmentType::Epic ? 12 : 2;
    _blockCount = std::max(_blockCount, least);
    const int mid = EnvironmentInfo::GetByKind(_environmentKind).MidPieceLengthInBlocks();
    // With a piece length of 2, a count of 7 becomes 6. The test also keeps the remainder from
    // dividing by the 0 of the None info.
    if (mid >= 1) _blockCount -= _blockCount % mid;
}

void EnvironmentBase::Validate() {
    _blockCount = std::max(_blockCount, 2);
    // Raising comes first, so 0 ends as 2 and 5 as 4.
    _blockCount -= _blockCount % 2;
}

void EnvironmentObstacle::Validate() {
    switch (_obstacleType) {
        case EnvironmentObstacleType::Gates:
            _obstacleLength = EnvironmentSegmentLength::Extended;
            _environmentConstraint = {EnvironmentType::Gates, EnvironmentDensity::Default,
                                      EnvironmentSegmentLength::Extended};
            break;
        case EnvironmentObstacleType::Station:
            _blockedLanes = TrackLane::Sides;
            // Station keeps the length chosen in the editor and passes it on to the constraint.
            _environmentConstraint = {EnvironmentType::Station, EnvironmentDensity::Default, _obstacleLength};
            break;
        case EnvironmentObstacleType::Pillar:
            _blockedLanes = TrackLane::None;
            _obstacleLength = EnvironmentSegmentLength::Standard;
            _environmentConstraint = {EnvironmentType::Pillars, EnvironmentDensity::Default,
                                      EnvironmentSegmentLength::Standard};
            break;
        // The earlier constraint stays as it was.
        case EnvironmentObstacleType::None:
            break;
    }
}

}  // namespace NORVAK::Velmor::Level
