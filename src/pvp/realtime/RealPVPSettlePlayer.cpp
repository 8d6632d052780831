/*
 * Turns settlement entries into RealPVPSettlePlayer values through the tolerant PvpReply readers.
 * Read starts from a default player and overwrites just the fields whose keys are present and
 * readable, so a partial entry still gives a complete object. Usable and ListUsable are separate
 * checks on the raw reply; Read does not call them, so a caller that cares about a malformed "dis"
 * has to ask first.
 */
#include "pvp/realtime/RealPVPSettlePlayer.h"

#include <algorithm>
#include <string_view>

using PvpReply::Json;

namespace {

// A missing key and an unreadable number both come back as nullopt, which lets callers keep a
// field's default with a single test.
std::optional<int> IntOf(const Json& data, std::string_view key) {
    const Json* v = PvpReply::Find(data, key);
    return v ? PvpReply::Int(*v) : std::nullopt;
}

std::optional<float> FloatText(std::string_view text) {
    return PvpReply::Float(Json(std::string(text)));
}

}  // namespace

RealPVPSettlePlayer RealPVPSettlePlayer::Read(const Json& data, bool isLeagueMatch,
                                              const std::string& localUid, int* localPreRank) {
    RealPVPSettlePlayer p;
    p._isLeagueMatch = isLeagueMatch;
    if (!data.is_object()) return p;
    if (const Json* uid = PvpReply::Find(data, "uid")) p._uid = PvpReply::Text(*uid);
    if (auto v = IntOf(data, "rank")) p._rank = *v;
    if (auto v = IntOf(data, "userIntegral")) p._integral = *v;
    if (auto v = IntOf(data, "preRank")) {
        p._preRank = *v;
        // The id comparison relies on "uid" having been read above. The empty-id test keeps an
        // entry without an id from matching an empty localUid.
        if (localPreRank && !p._uid.empty() && p._uid == localUid) *localPreRank = *v;
    }
    if (const Json* extra = PvpReply::Find(data, "extraInfo")) {
        const std::string text = PvpReply::Text(*extra);
        const std::size_t comma = text.find(',');
        // Without a comma, substr gets npos and takes the whole text, so "1" alone still marks a
        // VIP. "1,35,7" gives VIP and treasure 35; parts after the second comma are ignored.
        const std::string_view first = std::string_view(text).substr(0, comma);
        p._isVIP = PvpReply::ParseInt64(first) == 1;
        if (comma != std::string::npos) {
            std::string_view second = std::string_view(text).substr(comma + 1);
            second = second.substr(0, second.find(','));
            const auto id = PvpReply::ParseInt64(second);
            // A second part that does not parse or does not fit an int gives 0, while a text
            // without a comma leaves the default of -1.
            p.treasureID = id && *id >= INT_MIN && *id <= INT_MAX ? static_cast<int>(*id) : 0;
        }
    }
    if (auto v = IntOf(data, "matchKey")) p._matchKey = *v;
    if (auto v = IntOf(data, "states")) p._states = *v;
    if (auto v = IntOf(data, "pos")) {
        // The last digit is the finish flag and the rest is the place: 21 reads as place 2,
        // finished; 30 as place 3, not finished.
        p._rankIndex = *v / 10;
        p._finsh = *v % 10 == 1;
    }
    if (const Json* dis = PvpReply::Find(data, "dis")) {
        const std::string text = PvpReply::Text(*dis);
        const std::size_t cut = text.find('_');
        std::optional<float> z, t;
        if (cut != std::string::npos) {
            z = FloatText(std::string_view(text).substr(0, cut));
            std::string_view rest = std::string_view(text).substr(cut + 1);
            // A further '_' ends the time, so "1520.5_83.2_x" gives distance 1520.5 and time 83.2.
            t = FloatText(rest.substr(0, rest.find('_')));
        }
        // Each part that reads sets its own field; the other keeps its default.
        if (z) p._posZ = *z;
        if (t) p._runTime = *t;
    }
    return p;
}

bool RealPVPSettlePlayer::Usable(const Json& data) {
    if (!data.is_object()) return true;
    const Json* dis = PvpReply::Find(data, "dis");
    return dis == nullptr || PvpReply::Text(*dis).find('_') != std::string::npos;
}

bool RealPVPSettlePlayer::ListUsable(const Json& list) {
    // An empty list passes, as does a reply value that is no array.
    return !list.is_array() || std::all_of(list.begin(), list.end(), &RealPVPSettlePlayer::Usable);
}
