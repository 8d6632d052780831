#pragma once
// The weekly top-run tournament: the week's document from the game server (or the built-in offline
// one), its score ranks, the local player's scores of this and last week, and whether last week's
// medal reward is still to be collected on this device. `Player` is one ranked player as the ranking
// rows, the game-over list, the pause screen and the next-player panel show it.
//
// A document is read whole into a new week first and only then replaces the current one: a document
// that cannot be read leaves nothing half-applied, and the caller returns the model to the default
// (offline) week. A document that names one user id twice cannot be read either. The default week
// brings no players and no last week: the player's scores, own entry and last week's result stay as
// the last server week left them.
//
// Ownership: one instance for the process; it owns its copies of the players. Main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/settings/MyJsonData.h"
#include "meta/catalogue/Characters.h"
#include "meta/catalogue/Rovurirediz.h"

struct FacebookProfile;

namespace TopRun::Internal {

class Player {
  public:
    std::string publicKey;
    std::int32_t score = 0;
    bool isFriend = false;
    std::shared_ptr<const FacebookProfile> facebookProfile;
    std::string name;
    // A built-in avatar or character name, or a picture address beginning "http".
    std::string roleName;
    // Last week's placing (1 is best), the medal the rows show.
    std::int32_t rankOfLastWeek = 0;
    // 5 when the device has no SIM card or the server sent none.
    std::int32_t TrophyRank = 0;
    Characters::CharacterType characterType{};
    Rovurirediz::BoardType hoverboardType{};
    std::int32_t superVIP = 0;
    std::int32_t UsingFrame = 0;
};

class Tournament {
  public:
    struct Rank {
        std::int32_t numberOfPlayers = 0;
        // The highest score that belongs to the rank.
        std::int32_t bestScore = 0;
    };
    struct Participant {
        std::string name;
        std::string publicKey;
        std::int32_t highScore = 0;
        std::string roleName;
        std::int32_t rankOfLastWeek = 0;
        std::int32_t TrophyRank = 0;
        Characters::CharacterType characterType{};
        Rovurirediz::BoardType hoverboardType{};
        std::int32_t superVip = 0;
        std::int32_t UsingFrame = 0;
    };
    using Json = MyJsonData::Json;

    static constexpr const char* DEFAULT_DOCUMENT =
        "{\"num\":1,\"week\":0,\"limitTime\":0,\"day\":7,\"list\":{\"scores\":[500000,250000,100000,10000,0],"
        "\"info\":[]}}";
    static constexpr const char* LAST_COLLECTED_KEY = "ToprunLastTimeCollectedReward";
    static constexpr const char* REWARD_KEY_PREFIX = "ToprunReward";

    static Tournament& Instance();

    // Back to the built-in offline week.
    void Init();
    // Replaces the week's data from a tournament document; false (nothing changed) when the document
    // cannot be read.
    bool LoadData(const Json& document);
    void CalculateRankAndScoreOfLastWeek(const Json& lastWeek);

    std::int32_t FindParticipantScoreByPublicKey(const std::string& key) const;
    // The number of ranks, less the lowest when nobody is in it.
    int rankCount() const;
    // The players of rank r (0 best), highest score first: copies, compared by publicKey.
    std::vector<Player> GetPlayersForRank(int rank) const;
    // Writes the board a row shows into the tournament's record of the player `publicKey` (the one
    // GetPlayersForRank hands out); an unknown key changes nothing.
    void SetHoverboardType(const std::string& publicKey, Rovurirediz::BoardType type);
    std::int32_t GetBestScoreForRank(int rank) const;

    // The week whose reward was last collected (preference store); it only ever rises.
    static int LastTimeCollectedReward();
    static void LastTimeCollectedReward(int week);
    // Last week's reward can still be collected here: found in last week's list and marked collected
    // neither in the preferences nor in the profile. false marks it collected in the preferences (the
    // collect flow first marks it in the profile, in the write that pays it), true does nothing.
    bool HasReward() const;
    void HasReward(bool v);
    // Marks this week's reward collected in the profile without saving it: the caller's save (a
    // PlayerInfo::SaveBatch around the payout) writes the mark and the prize together.
    void MarkCollectedInProfile() const;
    // The preference that marks last week's reward collected on this device.
    std::string RewardKey() const;

    bool IsOffLine() const { return weekSequenceId == 0; }
    const std::vector<Player>& ListPlayers() const { return listPlayers; }
    const Player& Me() const { return me; }
    int GetAmountOfFriendsBeatenLastWeek() const;

    std::int32_t weekSequenceId = 0;
    std::int32_t daysLeft = 1;
    // Seconds left of the week; counted down by the countdown.
    std::int32_t limitedTime = -1;
    // The week's end on the calendar clock (milliseconds, eng::WallClock), fixed at loading.
    std::int64_t endTime = 0;
    // The thresholds as received, highest first.
    std::vector<std::int32_t> bestScores{500000, 250000, 100000, 10000, 0};
    std::int32_t scoreOfThisWeek = 0;
    std::int32_t scoreOfLastWeek = 0;
    std::int32_t rankOfLastWeek = 0;
    bool hasReward = false;
    // Keys paid for last week's placing 1, 2 and 3.
    std::int32_t REWARD_AMOUNT[3] = {5, 3, 1};
    std::vector<Player> listPlayers;
    Player me;
    // Last week's entries as received; none until a document brought them.
    std::shared_ptr<const Json> lastWeekInfo;

  private:
    std::vector<Rank> _ranks;
    std::vector<Participant> _participants;
    std::map<std::string, Player> _currentTournamentPlayers;
};

}  // namespace TopRun::Internal

using TopRun::Internal::Tournament;
