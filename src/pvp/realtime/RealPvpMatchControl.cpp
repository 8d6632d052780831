/*
 * Builds the player list of a match from its reply and hands out the environment indices that all
 * phones must agree on. Each entry passes through ReadPlayer, which contains read errors and gives
 * robots a locally drawn look, while the list reader picks out the shared index and copies the own
 * entry's places to the rank control. The environment cursors advance from that shared index, so
 * agreement between phones depends on equal counts and an equal number of steps. Loading a new
 * match does not reset the cursors; that is a separate call.
 */
#include "pvp/realtime/RealPvpMatchControl.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <string>

#include "data/settings/OnlineSettings.h"
#include "data/store/Globals.h"
#include "engine/core/Log.h"
#include "engine/math/Rng.h"
#include "meta/catalogue/HoverboardCustomizationData.h"
#include "meta/catalogue/Rovurirediz.h"
#include "online/platform/Corvala.h"
#include "pvp/core/RealPVPManager.h"
#include "pvp/realtime/RealPVPNetworkManager.h"
#include "pvp/realtime/RealPvpPlayerTypes.h"

using PvpReply::Json;

namespace {

std::string TextOf(const Json& object, const char* key) {
    const Json* v = PvpReply::Find(object, key);
    return v ? PvpReply::Text(*v) : std::string();
}

// A robot's look: a generator of its own, seeded from the engine's random numbers.
int DrawFrom(const std::vector<int>& table) {
    eng::Rng seeded(static_cast<uint32_t>(eng::Rng::global().range(0, 99999999)));
    // The upper bound has to be exclusive, since the result is used directly as an index; the
    // table must not be empty.
    return table[static_cast<std::size_t>(seeded.range(0, static_cast<int>(table.size())))];
}

}  // namespace

const std::vector<int>& RealPvpMatchControl::randCharacter() {
    // 41 is listed twice, which gives it two of the 17 slots. Removing the repeat would change the
    // odds.
    static const std::vector<int> t{0, 1, 4, 5, 7, 9, 10, 11, 13, 14, 41, 61, 24, 86, 98, 92, 41};
    return t;
}

const std::vector<int>& RealPvpMatchControl::boardType() {
    static const std::vector<int> t{1, 2, 3, 4, 15, 8, 18, 21, 35, 36, 11, 108, 98, 107, 90, 72};
    return t;
}

const std::vector<int>& RealPvpMatchControl::allThemeBoardType() {
    // Each of these also appears in boardType, so 6 of its 16 slots lead to the all-themes board
    // text in ReadFields.
    static const std::vector<int> t{8, 15, 18, 108, 98, 107};
    return t;
}

RealPvpMatchControl& RealPvpMatchControl::Instance() {
    static RealPvpMatchControl control;
    return control;
}

RealPvpRankPlayer RealPvpMatchControl::ReadPlayer(const Json& entry) {
    RealPvpRankPlayer p;
    if (!entry.is_object()) return p;
    try {
        // p is filled in place, so when a read throws, the fields set before it survive and the
        // player is still returned.
        ReadFields(entry, p);
    } catch (const std::exception& e) {
        eng::Log::error(std::string("----pvp匹配角色数据异常 : ") + e.what());
    }
    return p;
}

void RealPvpMatchControl::ReadFields(const Json& entry, RealPvpRankPlayer& p) {
    p.uid = TextOf(entry, "uid");
    p.rank = PvpReply::IntOr(entry, "rank", 0);
    p.hoverboardData = TextOf(entry, "hbd");
    std::replace(p.hoverboardData.begin(), p.hoverboardData.end(), '^', '#');
    p.nickName = TextOf(entry, "nick");
    p.aiLevel = PvpReply::IntOr(entry, "aiId", 0);
    p.webChat = TextOf(entry, "webChat");
    if (PvpReply::Find(entry, "extraInfo")) {
        const std::string extra = TextOf(entry, "extraInfo");
        // "1,35" reads as super VIP with treasure 35. With no comma the whole text is the VIP flag
        // and treasureID keeps its default.
        const std::size_t comma = extra.find(',');
        p.isSuperVip = PvpReply::ParseInt64(extra.substr(0, comma)).value_or(0) == 1;
        if (comma != std::string::npos)
            p.treasureID = static_cast<int>(PvpReply::ParseInt64(extra.substr(comma + 1)).value_or(0));
    }
    if (Globals::hasSIM && OnlineSettings::instance().IsFacebookCharacterOn())
        if (const Json* effect = PvpReply::Find(entry, "effect"))
            p.EffectList = RealPVPNetworkManager::ParseEffectList(PvpReply::Text(*effect));
    // Tested after the shared fields, so a robot keeps its name, rank and aiLevel from the reply,
    // while its role, board and theme are set here. The branch returns early, so the list places
    // below are not read for it.
    if (RealPVPManager::IsAIId(p.uid)) {
        try {
            p.role = DrawFrom(randCharacter());
            p.skids = DrawFrom(boardType());
            p.theme = 0;
            const auto& allTheme = allThemeBoardType();
            // For a board with themes, the generated text replaces the "hbd" value read above;
            // other boards keep the reply's text.
            if (std::find(allTheme.begin(), allTheme.end(), p.skids) != allTheme.end())
                p.hoverboardData =
                    HoverboardCustomizationData::GetSingleHoverboardAllThemeUnlockSerializedString(
                        static_cast<Rovurirediz::BoardType>(p.skids));
        } catch (const std::exception& e) {
            eng::Log::error("---------角色形象数据异常：_uid : " + p.uid +
                            " - role : " + std::to_string(p.role) + " - ex : " + e.what());
        }
        return;
    }
    p.theme = PvpReply::IntOr(entry, "theme", 0);
    if (const Json* role = PvpReply::Find(entry, "role")) p.role = PvpPlayerTypes::Character(*role);
    if (const Json* skids = PvpReply::Find(entry, "skids")) p.skids = PvpPlayerTypes::Board(*skids);
    p.allRank = PvpReply::IntOr(entry, "topRank", 0);
    p.areaRank = PvpReply::IntOr(entry, "areaRank", 0);
    p.areaIndex = PvpReply::IntOr(entry, "area", 0);
}

void RealPvpMatchControl::SetPvpRankPlayersData(const Json& data, const std::string& roomId,
                                                const std::string& /*master*/, tLeagueType /*leagueType*/) {
    pvpRankPlayers.clear();
    bool indexFound = false;
    _randomIndex = 0;
    if (data.is_array()) {
        for (const Json& entry : data) {
            // The shared index is looked for in an entry that is no object: the reply does not read.
            if (!indexFound && !entry.is_object())
                throw std::invalid_argument("a match entry is not an object");
            RealPvpRankPlayer player = ReadPlayer(entry);
            // A player whose name did not read is left out here too, since ReadPlayer returns it
            // with an empty name.
            if (!player.nickName.empty()) {
                // Has to come before the push below, which moves the player's contents away.
                if (player.uid == Corvala::_userid()) {
                    RealPvpRankControl& ranks = RealPVPManager::Instance().RankControl();
                    ranks.allRank = player.allRank;
                    ranks.areaRank = player.areaRank;
                    ranks.areaIndex = player.areaIndex;
                }
                pvpRankPlayers.push_back(std::move(player));
            }
            // Outside the name test, so a nameless entry can still supply the index. The first
            // "pvpRand" settles it even when it does not read; the index is then 0 and later ones
            // are ignored.
            if (!indexFound)
                if (const Json* rand = PvpReply::Find(entry, "pvpRand")) {
                    _randomIndex = PvpReply::Int(*rand).value_or(0);
                    indexFound = true;
                }
        }
    }
    // Reached only when the whole list has been read; a throw above leaves the earlier room id in
    // place.
    roomID = roomId;
}

void RealPvpMatchControl::SetPvpRankPlayersData(const Json& data) {
    pvpRankPlayers.clear();
    if (!data.is_array()) return;
    for (const Json& entry : data) pvpRankPlayers.push_back(ReadPlayer(entry));
}

const RealPvpRankPlayer* RealPvpMatchControl::RankPlayer(const std::string& uid) const {
    // The pointer refers into the list and is valid only until the list is next changed.
    for (const RealPvpRankPlayer& p : pvpRankPlayers)
        if (p.uid == uid) return &p;
    return nullptr;
}

int RealPvpMatchControl::Step(int& cursor, int count) const {
    // With nothing to choose from, the answer is 0 and the cursor does not move.
    if (count <= 0) return 0;
    // Added as long long so that a large shared index cannot overflow. With index 7 and count 5, a
    // fresh cursor gives 2, then 4, then 1.
    const long long next = (static_cast<long long>(_randomIndex) + cursor) % count;
    // The remainder is negative for a negative index: -7 with count 5 gives -2, which becomes 3
    // here.
    cursor = static_cast<int>((next + count) % count);
    return cursor;
}

std::string RealPvpMatchControl::PlayerIDS(bool league) const {
    std::string out;
    for (const RealPvpRankPlayer& p : pvpRankPlayers) {
        // Affects the joined text only; the skipped players stay in the list.
        if (league && !p.uid.empty() && p.uid[0] == '-') continue;
        if (!out.empty()) out += ",";
        out += p.uid;
    }
    return out;
}

std::function<int()> RealPvpMatchControl::TCloser::T1() const {
    const int n = 999;
    // n is captured by value, so the function remains valid after T1 returns and the closer is
    // gone.
    return [n] {
        eng::Log::error("n : " + std::to_string(n));
        return n;
    };
}

void RealPvpMatchControl::Program::Main() {
    const TCloser closer;
    const std::function<int()> f = closer.T1();
    // f logs "n : 999" while the argument is evaluated, so that line comes before "999".
    eng::Log::error(std::to_string(f()));
}
