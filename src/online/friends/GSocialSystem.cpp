/*
 * Reads the server's JSON replies for the friend list, a looked-up player, friend requests and
 * nearby players into this system's fields and the shared SocialSystemManager. The nearby search
 * takes two steps: LoadNearIdAndDistance fills NearList and asks for the players' details, then
 * LoadNearListData matches that reply against NearList. LoadData also keeps the manager's activity
 * friends in step with the friend list. Replies of the wrong JSON kind are refused before anything
 * is changed.
 */
#include "online/friends/GSocialSystem.h"

#include <cmath>

#include "data/store/Globals.h"
#include "engine/core/Log.h"
#include "events/activities/SpecificActivity.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoBoards.h"
#include "meta/profile/PlayerInfoDailyRecords.h"
#include "online/friends/SocialSystemManager.h"
#include "online/social/SocialManager.h"
#include "ui/framework/Strings.h"

namespace SocialSystem::Internal {

namespace {

using Json = MyJsonData::Json;

int Int(const Json& e, const char* key) {
    return MyJsonData::GetInt(e, key);
}
std::string Text(const Json& e, const char* key) {
    return MyJsonData::GetString(e, key);
}
// Tells a missing key from one whose value is 0, which matters where a missing value must keep the
// old one or take a special default.
bool Has(const Json& e, const char* key) {
    return MyJsonData::Find(e, key) != nullptr;
}
// A number under the key only while the device counts as having a SIM card and the key is there.
int SimOnly(const Json& e, const char* key, int otherwise) {
    return Globals::hasSIM && Has(e, key) ? Int(e, key) : otherwise;
}

}  // namespace

// An empty role and "0" both become "slick", so callers always get a non-empty name.
std::string GSocialSystem::RoleOf(const Json& entry) {
    std::string role = Text(entry, "role");
    return role.empty() || role == "0" ? std::string("slick") : role;
}

bool GSocialSystem::LoadData(const Json* jsonData) {
    if (!jsonData || !jsonData->is_object()) return false;
    Week = Int(*jsonData, "week");
    // Without a "day" the earlier DayLeft stays, while Week is overwritten by each reply.
    if (Has(*jsonData, "day")) DayLeft = Int(*jsonData, "day");
    const Json* list = MyJsonData::GetList(*jsonData, "list");
    // A reply without a list still counts as success and leaves the earlier friends in place,
    // because GFellows is cleared only further down.
    if (!list) return true;

    PlayerInfo& profile = PlayerInfo::Instance();
    SocialSystemManager& manager = SocialSystemManager::Instance();
    const std::string& own = profile.corvalaUserId();
    GFellows.clear();
    bool addedActivity = false;
    for (const Json& entry : *list) {
        // An entry that does not read ends the list there: what came before it stays, and the count,
        // the statistic and the activity save are left as they were.
        if (!entry.is_object()) return true;
        GFellow f;
        f.Id = Text(entry, "userId");
        f.Profile = RoleOf(entry);
        f.Name = Text(entry, "nick");
        f.Score = Int(entry, "score");
        f.TopRank = Int(entry, "topRank");
        f.Mission = Int(entry, "grade");
        f.RunN = Int(entry, "games");
        f.Award = Int(entry, "award");
        // An empty text is taken as type 0 without being read as a number; the board below works
        // the same way.
        f.characterType = static_cast<Characters::CharacterType>(
            Text(entry, "Character").empty() ? 0 : Int(entry, "Character"));
        f.hoverboardType = static_cast<Rovurirediz::BoardType>(
            Text(entry, "Hoverboard").empty() ? 0 : Int(entry, "Hoverboard"));
        // A rank that is not available is 5 here, but 0 for looked-up players, requests and nearby
        // players.
        f.TrophyRank = SimOnly(entry, "trophyRank", 5);
        f.SuperVIP = Int(entry, "SuperVIP");
        f.RealPVPRank = Int(entry, "rank");
        f.UsingFrame = Int(entry, "UsingFrame");
        if (f.Id == own) {
            f.Name = profile.hadChangeNickName() ? profile.playerNickName() : Strings::Get("ME");
            // Me is copied after the name is replaced, then takes SuperVIP and the frame from the
            // local profile. The row added to GFellows has the new name but keeps the server's
            // values for those two.
            Me = f;
            Me.SuperVIP = profile.DailyRecords().SuperVIP();
            Me.UsingFrame = profile.Boards().UsingAvatarFrame();
        } else {
            // A reference, so the edits and additions below change the manager's own list.
            auto& activities = manager.activtyList;
            auto known = std::find_if(activities.begin(), activities.end(),
                                      [&](const GActivity& a) { return a.userid == f.Id; });
            if (known != activities.end()) {
                if (known->name != f.Name) known->name = f.Name;
                if (known->profile != f.Profile) known->profile = f.Profile;
            } else {
                const auto& running = SpecificActivity::listActivitySystem;
                GActivity a;
                a.userid = f.Id;
                a.profile = f.Profile;
                a.name = f.Name;
                // The emptiness check must come first, as front() on an empty list is undefined. A
                // new friend starts with 1 only if the first running activity has bshowGetPrize
                // set.
                a.askState = !running.empty() && running.front().bshowGetPrize ? 1 : 0;
                activities.push_back(std::move(a));
                addedActivity = true;
            }
        }
        GFellows.push_back(std::move(f));
    }
    // The own entry is counted out.
    manager.fellowAmount = static_cast<int>(GFellows.size()) - 1;
    if (profile._stats) profile._stats->Set(Stat::FriendCount, manager.fellowAmount);
    // Saved once after the loop, however many friends were new. A changed name or profile alone
    // updates the list in memory and does not trigger a save here.
    if (addedActivity) manager.SaveNewActivityFData();
    return true;
}

bool GSocialSystem::LoadCheckIdData(const Json* jsonData) {
    if (!jsonData || !jsonData->is_object()) return false;
    GFellowRequestInfo info;
    // The id comes from the manager's checkId and not from the reply, so checkId must still hold
    // the player that was asked for when this runs.
    info.Id = SocialSystemManager::Instance().checkId;
    info.Name = Text(*jsonData, "nick");
    info.Profile = RoleOf(*jsonData);
    info.TopRank = Int(*jsonData, "topRank");
    info.Score = Has(*jsonData, "hscore") ? Int(*jsonData, "hscore") : 0;
    info.TrophyRank = SimOnly(*jsonData, "trophyRank", 0);
    info.UsingFrame = Int(*jsonData, "UsingFrame");
    CheckIdInfo = std::move(info);
    return true;
}

bool GSocialSystem::LoadRequestListData(const Json* jsonData) {
    if (!jsonData || !jsonData->is_object()) return false;
    const Json* list = MyJsonData::GetList(*jsonData, "list");
    // As in LoadData, a missing list is a success that keeps the earlier requests.
    if (!list) return true;
    GFellowRequestInfos.clear();
    for (const Json& entry : *list) {
        if (!entry.is_object()) return true;  // the requests read so far stay
        GFellow f;
        f.Id = Text(entry, "userId");
        f.Profile = RoleOf(entry);
        f.Name = Text(entry, "nick");
        f.TopRank = Int(entry, "topRank");
        f.Score = Int(entry, "score");
        f.Mission = Int(entry, "grade");
        f.RunN = Int(entry, "games");
        f.Award = Int(entry, "award");
        f.TrophyRank = SimOnly(entry, "trophyRank", 0);
        f.AddType = Has(entry, "type") ? Int(entry, "type") : static_cast<int>(AddFriendType::Default);
        f.UsingFrame = Int(entry, "UsingFrame");
        GFellowRequestInfos.push_back(std::move(f));
    }
    return true;
}

std::string GSocialSystem::LoadNearIdAndDistance(const Json* jsonData) {
    if (!jsonData || !jsonData->is_object()) return {};
    const Json* contents = MyJsonData::GetList(*jsonData, "contents");
    if (!contents) return {};
    SocialSystemManager& manager = SocialSystemManager::Instance();
    // Cleared before the new players are read; the order they are added in is the order
    // LoadNearListData later walks.
    manager.NearList.clear();
    std::string ids;
    for (const Json& entry : *contents) {
        // An entry that does not read ends the search: the players listed so far stay, nothing is asked.
        if (!entry.is_object()) return {};
        const std::string playerId = Text(entry, "playerId");
        // Kilometres as metres, halves to even.
        const double metres = std::nearbyint(MyJsonData::GetDouble(entry, "distance") * 1000.0);
        // Ids already in checkIDList are left out of both NearList and the id text, so no details
        // are requested for them.
        const bool known = std::find(manager.checkIDList.begin(), manager.checkIDList.end(), playerId) !=
                           manager.checkIDList.end();
        if (known) {
            eng::Log::info(playerId + " already is your friend");
            continue;
        }
        GFellowRequestInfo info;
        info.Id = playerId;
        // Casting a double that does not fit an int is undefined, so values that are not finite or
        // reach 2.0e9 become 0. A distance of 1.5 gives 1500, while 3000000 would give 3.0e9 and
        // is stored as 0.
        info.Distance = std::isfinite(metres) && std::fabs(metres) < 2.0e9 ? static_cast<int>(metres) : 0;
        manager.NearList.push_back(std::move(info));
        if (!ids.empty()) ids += ',';
        ids += playerId;
    }
    // Also called with an empty text when every listed player was already known.
    SocialManager::StartCoroutineSocialSystemNearInfo(ids);
    return ids;
}

bool GSocialSystem::LoadNearListData(const Json* jsonData) {
    SocialSystemManager& manager = SocialSystemManager::Instance();
    if (!jsonData || !jsonData->is_array()) return false;
    // One position through the nearby players for the whole reply: a player listed out of their order,
    // or not among them, runs it on, and later players behind it are not matched.
    std::size_t position = 0;
    const auto& near = manager.NearList;
    for (const Json& entry : *jsonData) {
        if (!entry.is_object()) return false;  // the players enqueued so far stay; nothing is announced
        // With NearList A, B, C, a reply of A, C matches both: A at 0, then B is stepped over and
        // C found at 2. A reply of C, A matches only C, because the position is then already 3.
        const std::string uid = Text(entry, "uid");
        while (position < near.size() && near[position].Id != uid) ++position;
        if (position == near.size()) continue;
        // Moves past the match, so a nearby player is used at most once per reply.
        const std::size_t at = position++;
        GFellowRequestInfo info;
        info.Id = uid;
        info.Profile = RoleOf(entry);
        info.Name = Text(entry, "nick");
        info.TopRank = Int(entry, "topRank");
        // Distance is taken from the first step's entry; this reply is not read for it.
        info.Distance = near[at].Distance;
        info.Score = Has(entry, "hscore") ? Int(entry, "hscore") : 0;
        info.TrophyRank = SimOnly(entry, "MaxTopRunTrophy", 0);
        info.UsingFrame = Int(entry, "UsingFrame");
        CheckNearInfos.push_back(std::move(info));
    }
    // Raised after the whole array is read, and also when no player matched. CheckNearInfos is
    // appended to and not cleared here, so listeners may find earlier entries in front.
    manager.GetSearchNearBySuccessEvent.invoke();
    return true;
}

}  // namespace SocialSystem::Internal
