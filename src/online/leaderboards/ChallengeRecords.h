#pragma once
// The read models of the monthly challenge ranking and of the great-wall event ranking, and the readers
// that fill them from the server's ranking objects. Screens see the interfaces; the challenge manager,
// the league manager and the great-wall activity own the implementations and call the readers.
//
// Ownership: a leaderboard owns its lists; the entries are shared so that a screen holding an entry (or
// an earlier `Me`) keeps what it shows while a load replaces it. The list objects themselves stay the
// same once made: a load empties and refills them in place.
//
// A reader needs the object itself, and its "ranklist" (a "beforerank" that is there must be a list):
// with no object it changes nothing; without a list it stops where that list is read, after the
// activity state, the rise and `Me` are taken and the lists read so far cleared, and answers false.
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/settings/MyJsonData.h"
#include "framework/util/EnumNames.h"
#include "meta/catalogue/Characters.h"
#include "meta/catalogue/Rovurirediz.h"

namespace Chall {
namespace Interface {

class IChallengeAnnouncement {
  public:
    virtual ~IChallengeAnnouncement() = default;
    virtual const std::string& Title() const = 0;
    virtual const std::string& Content() const = 0;
    // How the front screen offers the announcement: 1 once a day, 0 once per front screen.
    virtual int PopType() const = 0;
};

class IChallengePlayer {
  public:
    virtual ~IChallengePlayer() = default;
    // 0: not ranked.
    virtual int Rank() const = 0;
    virtual void Rank(int v) = 0;
    // A built-in sprite name or a picture address beginning "http".
    virtual const std::string& Profile() const = 0;
    virtual const std::string& Name() const = 0;
    virtual int Score() const = 0;
    virtual const std::string& UserId() const = 0;
    // Last week's top-run medal (1 diamond to 4 bronze; other values no medal).
    virtual int topRank() const = 0;
    // The trophy-duel rank that picks the portrait's frame.
    virtual int TrophyRank() const = 0;
    virtual Characters::CharacterType characterType() const = 0;
    virtual Rovurirediz::BoardType hoverboardType() const = 0;
    virtual int SuperVIP() const = 0;
    virtual int UsingFrame() const = 0;
    virtual void UsingFrame(int v) = 0;
};

using PlayerList = std::vector<std::shared_ptr<IChallengePlayer>>;

class IChallengeLeaderboard {
  public:
    virtual ~IChallengeLeaderboard() = default;
    virtual int Month() const = 0;
    virtual int Sequence() const = 0;
    virtual int DaysLeft() const = 0;
    // Places climbed at the last load that improved the own rank; screens reset it.
    virtual int CurrentRise() const = 0;
    virtual void CurrentRise(int v) = 0;
    virtual const IChallengePlayer& Me() const = 0;
    // The shared `Me`, for a screen that keeps the entry it shows.
    virtual std::shared_ptr<const IChallengePlayer> MeShared() const = 0;
    // The top list in server order.
    virtual const PlayerList& ChallengePlayers() const = 0;
    // The entries around the player; none until a reader made the list.
    virtual const PlayerList* ChallengePlayersAroundMe30() const = 0;
};

class IChallengeReward {
  public:
    virtual ~IChallengeReward() = default;
    // 1 a virtual reward (VirtualRewardType, Amount), 2 a physical prize.
    virtual int Type() const = 0;
    virtual int VirtualRewardType() const = 0;
    virtual int Amount() const = 0;
};

class IGreatWallAnnouncement {
  public:
    virtual ~IGreatWallAnnouncement() = default;
    virtual const std::string& Title() const = 0;
    virtual const std::string& Content() const = 0;
};

class IGreatWallPlayer {
  public:
    virtual ~IGreatWallPlayer() = default;
    virtual int Rank() const = 0;
    virtual const std::string& Profile() const = 0;
    virtual const std::string& Name() const = 0;
    virtual int Score() const = 0;
    virtual const std::string& UserId() const = 0;
    virtual int TrophyRank() const = 0;
    virtual Characters::CharacterType characterType() const = 0;
    virtual Rovurirediz::BoardType hoverboardType() const = 0;
    virtual int SuperVIP() const = 0;
    virtual int UsingFrame() const = 0;
};

class IGreatWallLeaderboard {
  public:
    virtual ~IGreatWallLeaderboard() = default;
    virtual int Sequence() const = 0;
    virtual int DaysLeft() const = 0;
    virtual const IGreatWallPlayer& Me() const = 0;
    virtual const std::vector<std::shared_ptr<IGreatWallPlayer>>& GreatWallPlayers() const = 0;
};

}  // namespace Interface

namespace Internal {

class ChallengeAnnouncement final : public Interface::IChallengeAnnouncement {
  public:
    ChallengeAnnouncement() = default;
    ChallengeAnnouncement(std::string title, std::string content, int popType)
        : title_(std::move(title)), content_(std::move(content)), popType_(popType) {}
    const std::string& Title() const override { return title_; }
    const std::string& Content() const override { return content_; }
    int PopType() const override { return popType_; }

  private:
    std::string title_;
    std::string content_;
    int popType_ = 0;
};

class ChallengePlayer final : public Interface::IChallengePlayer {
  public:
    int Rank() const override { return rank; }
    void Rank(int v) override { rank = v; }
    const std::string& Profile() const override { return profile; }
    const std::string& Name() const override { return name; }
    int Score() const override { return score; }
    const std::string& UserId() const override { return userId; }
    int topRank() const override { return topRank_; }
    int TrophyRank() const override { return trophyRank; }
    Characters::CharacterType characterType() const override { return character; }
    Rovurirediz::BoardType hoverboardType() const override { return hoverboard; }
    int SuperVIP() const override { return superVIP; }
    int UsingFrame() const override { return usingFrame; }
    void UsingFrame(int v) override { usingFrame = v; }

    int rank = 0;
    std::string profile;
    std::string name;
    int score = 0;
    std::string userId;
    int topRank_ = 0;
    int trophyRank = 0;
    Characters::CharacterType character = Characters::CharacterType::slick;
    Rovurirediz::BoardType hoverboard = Rovurirediz::BoardType::normal;
    int superVIP = 0;
    int usingFrame = 0;
};

class ChallengeReward final : public Interface::IChallengeReward {
  public:
    int Type() const override { return type; }
    int VirtualRewardType() const override { return virtualRewardType; }
    int Amount() const override { return amount; }
    int type = 0;
    int virtualRewardType = 0;
    int amount = 0;
};

class ChallengeLeaderboard final : public Interface::IChallengeLeaderboard {
  public:
    using Json = MyJsonData::Json;
    ChallengeLeaderboard();

    int Month() const override { return month_; }
    int Sequence() const override { return sequence_; }
    int DaysLeft() const override { return daysLeft_; }
    int CurrentRise() const override { return currentRise_; }
    void CurrentRise(int v) override { currentRise_ = v; }
    const Interface::IChallengePlayer& Me() const override { return *me_; }
    std::shared_ptr<const Interface::IChallengePlayer> MeShared() const override { return me_; }
    const Interface::PlayerList& ChallengePlayers() const override { return players_; }
    const Interface::PlayerList* ChallengePlayersAroundMe30() const override {
        return aroundMe_ ? &*aroundMe_ : nullptr;
    }
    void Sequence(int v) { sequence_ = v; }
    void DaysLeft(int v) { daysLeft_ = v; }

    // One page of the top list: the first page replaces the list, a further page appends to it.
    bool LoadRealRankData(const Json& object, bool firstData);
    // The list around the player.
    bool LoadAroundMeRankData(const Json& object);
    // The whole ranking of one reply (the hub's request and the league's hall of fame).
    bool LoadData(const Json& object, bool leaguematch);
    bool hasMeInChallengePlayers() const;
    bool hasMeInChallengePlayersAroundMe30() const;
    // Logs the top-list entries that carry the game server's user id; changes nothing.
    void refreshData() const;

    // The largest number of entries one list keeps: a reply listing more is read up to this many.
    static constexpr std::size_t kMaxEntries = 1000;

  private:
    struct Head {
        std::string ownPortrait;
        int currank = 0;
    };
    // Steps shared by the readers: the activity, the own portrait, the rise and the new `Me`.
    Head ReadHead(const Json& object, bool loadData, bool hasRankType);
    void ReplaceMe(int rank, const std::string& portrait, const std::string& name, int score);
    std::shared_ptr<ChallengePlayer> Entry(const Json& e, const std::string& name, int defaultTrophy) const;
    void ReadTopList(const Json& list, bool setMeRank, int defaultTrophy);
    // False when "beforerank" is there but no list (the list is left empty).
    bool ReadAroundMe(const Json& object, int defaultTrophy);
    void OwnEntryFallback(const std::string& portrait, int score, int insertedScore, int insertedTrophy);

    int sequence_ = 1;
    int month_ = 1;
    int daysLeft_ = 1;
    int currentRise_ = 0;
    std::shared_ptr<ChallengePlayer> me_;
    Interface::PlayerList players_;
    std::optional<Interface::PlayerList> aroundMe_;
};

// The great-wall event's announcement: a title and a text, both empty until the event sets them.
class GreatWallAnnouncement final : public Interface::IGreatWallAnnouncement {
  public:
    GreatWallAnnouncement() = default;
    GreatWallAnnouncement(std::string title, std::string content)
        : title_(std::move(title)), content_(std::move(content)) {}
    const std::string& Title() const override { return title_; }
    const std::string& Content() const override { return content_; }

  private:
    std::string title_;
    std::string content_;
};

class GreatWallPlayer final : public Interface::IGreatWallPlayer {
  public:
    int Rank() const override { return rank; }
    const std::string& Profile() const override { return profile; }
    const std::string& Name() const override { return name; }
    int Score() const override { return score; }
    const std::string& UserId() const override { return userId; }
    int TrophyRank() const override { return trophyRank; }
    Characters::CharacterType characterType() const override { return Characters::CharacterType::slick; }
    Rovurirediz::BoardType hoverboardType() const override { return Rovurirediz::BoardType::normal; }
    int SuperVIP() const override { return 0; }
    int UsingFrame() const override { return usingFrame; }
    int rank = 0;
    std::string profile;
    std::string name;
    int score = 0;
    std::string userId;
    int trophyRank = 0;
    int usingFrame = 0;
};

class GreatWallLeaderboard final : public Interface::IGreatWallLeaderboard {
  public:
    GreatWallLeaderboard();
    int Sequence() const override { return sequence_; }
    int DaysLeft() const override { return daysLeft_; }
    const Interface::IGreatWallPlayer& Me() const override { return *me_; }
    const std::vector<std::shared_ptr<Interface::IGreatWallPlayer>>& GreatWallPlayers() const override {
        return players_;
    }
    void Sequence(int v) { sequence_ = v; }
    void DaysLeft(int v) { daysLeft_ = v; }
    // The "data" of the great-wall ranking reply; false when "list" holds no "ranklist" (the holiday
    // total and `Me` taken, the list left empty).
    bool LoadData(const MyJsonData::Json& object);

  private:
    int sequence_ = 1;
    int daysLeft_ = 1;
    std::shared_ptr<GreatWallPlayer> me_;
    std::vector<std::shared_ptr<Interface::IGreatWallPlayer>> players_;
};

// The shared reading rules, exposed for the rows and the tests.
// "0" or empty is the default portrait "slick".
std::string PortraitOr(const std::string& role);
// An enumerator sent as a number (or its text); an empty text, a missing key or an undeclared value
// is the first enumerator, so a row never asks for a model the catalogue does not hold.
template <typename E>
E EnumField(const MyJsonData::Json& e, const char* key) {
    if (MyJsonData::GetString(e, key).empty()) return E{};
    const auto value = static_cast<E>(MyJsonData::GetInt(e, key));
    return IsDeclared(value) ? value : E{};
}
// The entry's "trophyRank" on a device with a SIM card, else the default.
int TrophyRankOf(const MyJsonData::Json& e, int defaultTrophy);
// The own display name: the chosen nickname, or the localised "me".
std::string OwnName();

}  // namespace Internal
}  // namespace Chall
