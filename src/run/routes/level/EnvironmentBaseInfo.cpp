/*
 * Defines the named track base infos and the table that ties each one to its model name. An info
 * is a base kind plus a length in blocks, and both take part in equality, so two infos of the same
 * kind but different length are separate entries. GetName goes from a value back to its name by
 * searching the table that AllGroundKinds builds on first use. A new named info needs its
 * declaration in the class, its definition here and a row in the table; without the row GetName
 * does not find it.
 */
#include "run/routes/level/EnvironmentBaseInfo.h"

namespace NORVAK::Velmor::Level {

// The arguments are type, shadow piece, number of tracks and length in blocks, in that order; the
// last two are both plain ints, so swapping them still compiles. The constructors are constexpr
// and the arguments constants, so these objects are ready before any dynamic initialization runs
// and other static objects may read them.
const EnvironmentBaseInfo EnvironmentBaseInfo::Tracks0{EnvironmentBaseType::GroundAndTracks,
                                                       EnvironmentBaseShadowSequence::None, 0, 2};
const EnvironmentBaseInfo EnvironmentBaseInfo::Tracks1{EnvironmentBaseType::GroundAndTracks,
                                                       EnvironmentBaseShadowSequence::None, 1, 2};
const EnvironmentBaseInfo EnvironmentBaseInfo::Tracks1ShadowStart{EnvironmentBaseType::GroundAndTracks,
                                                                  EnvironmentBaseShadowSequence::Start, 1, 2};
const EnvironmentBaseInfo EnvironmentBaseInfo::Tracks1ShadowMid{EnvironmentBaseType::GroundAndTracks,
                                                                EnvironmentBaseShadowSequence::Mid, 1, 2};
const EnvironmentBaseInfo EnvironmentBaseInfo::Tracks1ShadowEnd{EnvironmentBaseType::GroundAndTracks,
                                                                EnvironmentBaseShadowSequence::End, 1, 2};
// Same kind as Tracks1ShadowStart, one block long instead of two; only the length keeps the two
// apart in comparisons and in the name table.
const EnvironmentBaseInfo EnvironmentBaseInfo::Tracks1ShortShadowStart{
    EnvironmentBaseType::GroundAndTracks, EnvironmentBaseShadowSequence::Start, 1, 1};
const EnvironmentBaseInfo EnvironmentBaseInfo::Tracks1ShortShadowEnd{
    EnvironmentBaseType::GroundAndTracks, EnvironmentBaseShadowSequence::End, 1, 1};
const EnvironmentBaseInfo EnvironmentBaseInfo::Tracks2{EnvironmentBaseType::GroundAndTracks,
                                                       EnvironmentBaseShadowSequence::None, 2, 2};
const EnvironmentBaseInfo EnvironmentBaseInfo::Tracks2ShadowStart{EnvironmentBaseType::GroundAndTracks,
                                                                  EnvironmentBaseShadowSequence::Start, 2, 2};
const EnvironmentBaseInfo EnvironmentBaseInfo::Tracks2ShadowMid{EnvironmentBaseType::GroundAndTracks,
                                                                EnvironmentBaseShadowSequence::Mid, 2, 2};
const EnvironmentBaseInfo EnvironmentBaseInfo::Tracks2ShadowEnd{EnvironmentBaseType::GroundAndTracks,
                                                                EnvironmentBaseShadowSequence::End, 2, 2};
const EnvironmentBaseInfo EnvironmentBaseInfo::Tracks2ShortShadowStart{
    EnvironmentBaseType::GroundAndTracks, EnvironmentBaseShadowSequence::Start, 2, 1};
const EnvironmentBaseInfo EnvironmentBaseInfo::Tracks2ShortShadowEnd{
    EnvironmentBaseType::GroundAndTracks, EnvironmentBaseShadowSequence::End, 2, 1};
const EnvironmentBaseInfo EnvironmentBaseInfo::Tracks3{EnvironmentBaseType::GroundAndTracks,
                                                       EnvironmentBaseShadowSequence::None, 3, 2};
const EnvironmentBaseInfo EnvironmentBaseInfo::Tracks3ShadowStart{EnvironmentBaseType::GroundAndTracks,
                                                                  EnvironmentBaseShadowSequence::Start, 3, 2};
const EnvironmentBaseInfo EnvironmentBaseInfo::Tracks3ShadowMid{EnvironmentBaseType::GroundAndTracks,
                                                                EnvironmentBaseShadowSequence::Mid, 3, 2};
const EnvironmentBaseInfo EnvironmentBaseInfo::Tracks3ShadowEnd{EnvironmentBaseType::GroundAndTracks,
                                                                EnvironmentBaseShadowSequence::End, 3, 2};
const EnvironmentBaseInfo EnvironmentBaseInfo::Tracks3ShortShadowStart{
    EnvironmentBaseType::GroundAndTracks, EnvironmentBaseShadowSequence::Start, 3, 1};
const EnvironmentBaseInfo EnvironmentBaseInfo::Tracks3ShortShadowEnd{
    EnvironmentBaseType::GroundAndTracks, EnvironmentBaseShadowSequence::End, 3, 1};
const EnvironmentBaseInfo EnvironmentBaseInfo::Tracks3Gates{EnvironmentBaseType::Gates,
                                                            EnvironmentBaseShadowSequence::None, 3, 2};
// One piece carries both ends of the shadow, hence StartEnd, and it is four blocks long where the
// gates without shadow take two.
const EnvironmentBaseInfo EnvironmentBaseInfo::Tracks3GatesShadow{
    EnvironmentBaseType::Gates, EnvironmentBaseShadowSequence::StartEnd, 3, 4};
// Shares its track count with Tracks3 but differs in type and in length, one block against two.
const EnvironmentBaseInfo EnvironmentBaseInfo::Tracks3Special{EnvironmentBaseType::Special,
                                                              EnvironmentBaseShadowSequence::None, 3, 1};

// The brackets hold the full text of the kind, so the length outside them is what tells a short
// shadow piece from the longer one in a log.
std::string EnvironmentBaseInfo::ToString() const {
    return "EnvironmentBaseInfo: kind=[" + _kind.ToString() +
           "] lengthInBlocks=" + std::to_string(_lengthInBlocks);
}

const std::vector<std::pair<EnvironmentBaseInfo, std::string>>& EnvironmentBaseInfo::AllGroundKinds() {
    // Built once, on the first call, and kept for the rest of the run, so callers may hold the
    // reference. The entries are copies of the constants; comparing by value, not by address, is
    // what makes lookups work.
    static const std::vector<std::pair<EnvironmentBaseInfo, std::string>> all{
        {Tracks0, "tracks_0"},
        {Tracks1, "tracks_1"},
        {Tracks1ShadowStart, "tracks_1_shadow_start"},
        {Tracks1ShadowMid, "tracks_1_shadow_mid"},
        {Tracks1ShadowEnd, "tracks_1_shadow_end"},
        {Tracks1ShortShadowStart, "tracks_1_short_shadow_start"},
        {Tracks1ShortShadowEnd, "tracks_1_short_shadow_end"},
        {Tracks2, "tracks_2"},
        {Tracks2ShadowStart, "tracks_2_shadow_start"},
        {Tracks2ShadowMid, "tracks_2_shadow_mid"},
        {Tracks2ShadowEnd, "tracks_2_shadow_end"},
        {Tracks2ShortShadowStart, "tracks_2_short_shadow_start"},
        {Tracks2ShortShadowEnd, "tracks_2_short_shadow_end"},
        {Tracks3, "tracks_3"},
        {Tracks3ShadowStart, "tracks_3_shadow_start"},
        {Tracks3ShadowMid, "tracks_3_shadow_mid"},
        {Tracks3ShadowEnd, "tracks_3_shadow_end"},
        {Tracks3ShortShadowStart, "tracks_3_short_shadow_start"},
        {Tracks3ShortShadowEnd, "tracks_3_short_shadow_end"},
        {Tracks3Gates, "tracks_3_gates"},
        {Tracks3GatesShadow, "tracks_3_gates_shadow"},
        {Tracks3Special, "tracks_3_special"},
    };
    return all;
}

// Linear search by value, so an info built on the spot is found as well as a named one. For ground
// and tracks, shadow Start, 1 track and 1 block, the row tracks_1_shadow_start matches in kind but
// has length 2, so the search goes on to tracks_1_short_shadow_start.
std::string EnvironmentBaseInfo::GetName(const EnvironmentBaseInfo& info) {
    for (const auto& [i, name] : AllGroundKinds())
        if (i == info) return name;
    // Reached for a combination without a row, such as 4 tracks; the caller gets ordinary text and
    // no error is logged.
    return "UNDEFINED";
}

}  // namespace NORVAK::Velmor::Level
