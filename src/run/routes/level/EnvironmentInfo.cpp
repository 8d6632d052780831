/*
 * Holds the fixed building rules of each environment kind: whether it has start and end pieces or
 * sides, how variations are shared, how many mid pieces it may have and how long the pieces are.
 * Each rule set is a single object behind its accessor, GetByKind finds it from a kind, and
 * GetSequenceLengthInBlocks reads the piece lengths from it.
 */
#include "run/routes/level/EnvironmentInfo.h"

#include <string>

#include "framework/analytics/SDebug.h"

namespace NORVAK::Velmor::Level {

EnvironmentInfo::EnvironmentInfo(EnvironmentKind kind, bool hasStartEnd, bool hasSides,
                                 bool useSameVariationPerSequence, bool useSameVariationForSides,
                                 int maxMidPieceCount, int lengthMidPieceInBlocks,
                                 int lengthStartEndPieceInBlocks)
    : _kind(kind),
      _hasStartEnd(hasStartEnd),
      _hasSides(hasSides),
      _useSameVariationPerSequence(useSameVariationPerSequence),
      _useSameVariationForSides(useSameVariationForSides),
      _maxMidPieceCount(maxMidPieceCount),
      _midPieceLengthInBlocks(lengthMidPieceInBlocks),
      _startEndPieceLengthInBlocks(lengthStartEndPieceInBlocks) {
    // Only reports: the count is stored as passed, not clamped. A count equal to the limit passes
    // without a message.
    if (maxMidPieceCount > DefaultMaxMidPieceCount)
        SDebug::LogErrorFormat(
            "[EnvironmentInfo] Kind {0} : Max mid piece count {1} larger than allowed {2}",
            {kind.ToString(), std::to_string(maxMidPieceCount), std::to_string(DefaultMaxMidPieceCount)});
}

// Each accessor builds its object on the first call, so none depends on the order in which static
// objects of different source files are initialized. The literal false is
// useSameVariationForSides, the same for every row.
#define INFO(Name, Kind, se, sides, samePerSeq, count, mid, startEnd)                                \
    const EnvironmentInfo& EnvironmentInfo::Name() {                                                 \
        static const EnvironmentInfo info{Kind, se, sides, samePerSeq, false, count, mid, startEnd}; \
        return info;                                                                                 \
    }
// The last three columns are mid piece count, mid length and start/end length. Pillars, for
// example, has mid pieces of 2 blocks and ends of 1; rows without start and end pieces carry 0
// there.
INFO(None, EnvironmentKind::None(), false, false, false, 0, 0, 0)
INFO(Empty, EnvironmentKind::Empty(), false, false, false, 0, 0, 0)
INFO(FillersLow, EnvironmentKind::FillersLow(), false, true, false, DefaultMaxMidPieceCount, 2, 0)
INFO(FillersMedium, EnvironmentKind::FillersMedium(), false, true, false, DefaultMaxMidPieceCount, 2, 0)
INFO(FillersHigh, EnvironmentKind::FillersHigh(), false, true, false, DefaultMaxMidPieceCount, 2, 0)
INFO(Gates, EnvironmentKind::Gates(), false, false, false, 1, 4, 0)
INFO(Tube, EnvironmentKind::Tube(), false, false, true, DefaultMaxMidPieceCount, 2, 0)
INFO(Pillars, EnvironmentKind::Pillars(), true, false, true, DefaultMaxMidPieceCount, 2, 1)
INFO(Station, EnvironmentKind::Station(), true, false, true, DefaultMaxMidPieceCount, 2, 1)
INFO(Epic, EnvironmentKind::Epic(), true, false, true, DefaultMaxMidPieceCount, 4, 4)
#undef INFO

const std::vector<const EnvironmentInfo*>& EnvironmentInfo::All() {
    // None is left out, so GetByKind does not match it. A new INFO row must also be added here to
    // be found. The pointers refer to the accessors' static objects and stay valid for the run.
    static const std::vector<const EnvironmentInfo*> all{&FillersLow(), &FillersMedium(), &FillersHigh(),
                                                         &Gates(),      &Tube(),          &Pillars(),
                                                         &Station(),    &Epic(),          &Empty()};
    return all;
}

const EnvironmentInfo& EnvironmentInfo::GetByKind(const EnvironmentKind& kind) {
    for (const EnvironmentInfo* info : All())
        if (info->_kind == kind) return *info;
    // Callers still get a usable reference, but None() has zero lengths and a zero piece count,
    // which matters to code that divides by or steps by them.
    SDebug::LogError("Could not find EnvironmentInfo for EnvironmentKind " + kind.ToString());
    return None();
}

int EnvironmentInfo::GetSequenceLengthInBlocks(EnvironmentSequence sequence) const {
    // For a kind without start and end pieces each sequence has the mid length: Start gives 1 for
    // Pillars but 2 for Tube, whose own start/end length is 0.
    if (_hasStartEnd && (sequence == EnvironmentSequence::Start || sequence == EnvironmentSequence::End))
        return _startEndPieceLengthInBlocks;
    return _midPieceLengthInBlocks;
}

}  // namespace NORVAK::Velmor::Level
