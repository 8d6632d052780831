#pragma once
// The fixed settings of one environment kind: its pieces, sides, variation rules and lengths in
// blocks of 90 units. One immutable instance per kind, built on first use.
#include <vector>

#include "run/routes/level/EnvironmentKind.h"

namespace NORVAK::Velmor::Level {

class EnvironmentInfo {
  public:
    static constexpr int DefaultMaxMidPieceCount = 100;
    static constexpr int DefaultMidPieceLengthInBlocks = 2;
    static constexpr int DefaultMaxMidLengthInBlocks =
        DefaultMaxMidPieceCount * DefaultMidPieceLengthInBlocks;
    static constexpr int BlockLength = 90;

    // A middle-piece count above DefaultMaxMidPieceCount is logged and kept.
    EnvironmentInfo(EnvironmentKind kind, bool hasStartEnd, bool hasSides, bool useSameVariationPerSequence,
                    bool useSameVariationForSides, int maxMidPieceCount, int lengthMidPieceInBlocks,
                    int lengthStartEndPieceInBlocks);

    static const EnvironmentInfo& None();
    static const EnvironmentInfo& Empty();
    static const EnvironmentInfo& FillersLow();
    static const EnvironmentInfo& FillersMedium();
    static const EnvironmentInfo& FillersHigh();
    static const EnvironmentInfo& Gates();
    static const EnvironmentInfo& Tube();
    static const EnvironmentInfo& Pillars();
    static const EnvironmentInfo& Station();
    static const EnvironmentInfo& Epic();
    // Every info but None, in the order of EnvironmentKind::All.
    static const std::vector<const EnvironmentInfo*>& All();

    // The info whose kind equals the given one; the None info (all lengths 0), after an error line,
    // when there is none.
    static const EnvironmentInfo& GetByKind(const EnvironmentKind& kind);

    const EnvironmentKind& Kind() const { return _kind; }
    bool HasStartEnd() const { return _hasStartEnd; }
    bool HasSides() const { return _hasSides; }
    bool UseSameVariationPerSequence() const { return _useSameVariationPerSequence; }
    bool UseSameVariationForSides() const { return _useSameVariationForSides; }
    int MaxMidPieceCount() const { return _maxMidPieceCount; }
    int MidPieceLengthInBlocks() const { return _midPieceLengthInBlocks; }
    int StartEndPieceLengthInBlocks() const { return _startEndPieceLengthInBlocks; }

    int MinLengthInBlocks() const { return _midPieceLengthInBlocks + StartEndBlocks(); }
    int LengthMin() const { return MinLengthInBlocks() * BlockLength; }
    int MaxLengthInBlocks() const { return _maxMidPieceCount * _midPieceLengthInBlocks + StartEndBlocks(); }
    int MaxLength() const { return MaxLengthInBlocks() * BlockLength; }
    // In blocks, not units.
    int MidLengthMax() const { return _maxMidPieceCount * _midPieceLengthInBlocks; }
    int MidPieceLength() const { return _midPieceLengthInBlocks * BlockLength; }
    int StartEndPieceLength() const { return _startEndPieceLengthInBlocks * BlockLength; }
    int GetSequenceLengthInBlocks(EnvironmentSequence sequence) const;

  private:
    int StartEndBlocks() const { return _hasStartEnd ? 2 * _startEndPieceLengthInBlocks : 0; }

    EnvironmentKind _kind;
    bool _hasStartEnd;
    bool _hasSides;
    bool _useSameVariationPerSequence;
    bool _useSameVariationForSides;
    int _maxMidPieceCount;
    int _midPieceLengthInBlocks;
    int _startEndPieceLengthInBlocks;
};

}  // namespace NORVAK::Velmor::Level
