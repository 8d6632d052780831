#pragma once
// The own friend system's server data on the phone: the fellows (friends, the local player's own entry
// among them), the pending friend requests, the user found by a search by id, and the nearby players;
// with the loaders that turn the game server's and the platform's replies into these records.
//
// Every loader builds its records aside and takes them in only when the whole reply read well, so a
// damaged reply leaves what was shown before. Main thread only.
#include <deque>
#include <string>
#include <vector>

#include "data/settings/MyJsonData.h"
#include "meta/catalogue/Characters.h"
#include "meta/catalogue/Rovurirediz.h"

// How a friend request was made. No value 2.
enum class AddFriendType : int { Default = 1, Near = 3, SearchID = 4, Rank = 5 };

// One fellow (friend) or one pending friend request.
struct GFellow {
    std::string Id;       // "userId"
    std::string Profile;  // "role": picture sprite name or picture address ("slick" for "0" or none)
    std::string Name;     // "nick"
    int Score = 0;
    int TopRank = 0;
    int Mission = 0;  // "grade": completed mission sets
    int RunN = 0;     // "games": runs counted for friend rewards
    int Award = 0;    // key rewards of this fellow the player has collected already
    int TrophyRank = 0;
    int AddType = 0;  // an AddFriendType for a request
    Characters::CharacterType characterType{};
    Rovurirediz::BoardType hoverboardType{};
    int SuperVIP = 0;
    int RealPVPRank = 0;  // "rank"
    int UsingFrame = 0;
};
// The screens read fellows through this name.
using IGFellow = GFellow;

// A player looked up by id or found nearby.
struct GFellowRequestInfo {
    std::string Id;
    std::string Profile;
    std::string Name;
    int TopRank = 0;
    int Distance = 0;  // metres from the player
    int Score = 0;
    int TrophyRank = 0;
    int UsingFrame = 0;
};
using IGFellowRequestInfo = GFellowRequestInfo;

// One friend as the collect activities see it (asking each other for items, sending gifts).
struct GActivity {
    std::string userid;
    std::string profile;
    std::string name;
    int askState = 0;     // 1: the friend may be asked for an item
    int handleState = 0;  // 1: the entry was handled
    int getToday = 0;     // 1: a gift from this friend arrived today
};

namespace SocialSystem::Internal {

class GSocialSystem {
  public:
    using Json = MyJsonData::Json;

    int Week = 0;
    int CurrentRis = 0;
    GFellow Me;
    std::vector<GFellow> GFellows;  // reply order, own entry included
    GFellowRequestInfo CheckIdInfo;
    std::vector<GFellow> GFellowRequestInfos;
    std::vector<GFellow> GCollectInfos;  // reserved
    std::deque<GFellowRequestInfo> CheckNearInfos;
    int DayLeft = 0;

    // The role rule: the text of "role", "slick" when it is "0" or empty.
    static std::string RoleOf(const Json& entry);

    // Each answers whether the reply was read; a false answer changed nothing it owns.
    // The "data" object of "/friend/friendList". A reply without a list keeps the fellows.
    bool LoadData(const Json* jsonData);
    // The "data" object of "/friend/searchUser".
    bool LoadCheckIdData(const Json* jsonData);
    // The "data" object of "/friend/inviteList".
    bool LoadRequestListData(const Json* jsonData);
    // The platform's nearby answer ("contents": "playerId", "distance" in km): the players who are not
    // friends yet become the manager's NearList and their ids are asked for ("/user/readUserList").
    // Returns the ids joined by ",", empty when nothing was read.
    std::string LoadNearIdAndDistance(const Json* jsonData);
    // The "data" list of "/user/readUserList": matched in NearList's order, queued on CheckNearInfos.
    bool LoadNearListData(const Json* jsonData);
};

}  // namespace SocialSystem::Internal

using SocialSystem::Internal::GSocialSystem;
// The screens read the friend data model through this name.
using IGSocialStystem = GSocialSystem;
