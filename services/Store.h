#pragma once
// What the local services keep that a player would see again, in one SQLite database: players, their
// scores and the rankings made of them, friends, mail, notices and the friend rooms. The schema is made
// and migrated here (PRAGMA user_version counts the steps applied); every statement is prepared with
// bound parameters, so no text from a request ever becomes SQL. Each write is one transaction, committed
// before the request that made it is answered: a client killed mid-request finds either all of it or
// nothing. Thread-safe (one connection behind a mutex; the web API's handlers run on several threads).
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

struct sqlite3;

namespace services {

class StoreError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class Store {
  public:
    // The schema's version once every migration is applied.
    static constexpr int kSchemaVersion = 7;

    // Opens (or makes) the database at the path and migrates it. Throws StoreError when it cannot be
    // opened, is not a database, or is of a newer schema than this program knows.
    explicit Store(const std::string& path);
    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    int schemaVersion() const;
    // Empties every table (the schema stays).
    void reset();

    struct Player {
        std::string id;
        std::string channel;
        std::string version;
        std::int64_t firstSeen = 0;
        std::int64_t lastSeen = 0;
    };
    // Records a request of the player (made on the first one); answers whether the player is new.
    bool touchPlayer(const std::string& id, const std::string& channel, const std::string& version,
                     std::int64_t now);
    std::optional<Player> player(const std::string& id) const;
    std::int64_t playerCount() const;

    // A board's best score per player: a lower score than the kept one changes nothing.
    void submitScore(const std::string& board, const std::string& player, std::int64_t score,
                     std::int64_t now);
    struct Rank {
        std::string player;
        std::int64_t score = 0;
        int rank = 0;  // 1 for the best; players of one score share a rank
    };
    // The board's best first, at most limit entries.
    std::vector<Rank> ranking(const std::string& board, int limit) const;
    std::optional<Rank> rankOf(const std::string& board, const std::string& player) const;

    // Friends both ways.
    void addFriends(const std::string& a, const std::string& b, std::int64_t now);
    std::vector<std::string> friendsOf(const std::string& player) const;
    void removeFriends(const std::string& a, const std::string& b);
    bool areFriends(const std::string& a, const std::string& b) const;

    // A player's progress as the friend system shows it: mission level and runs counted for friends
    // (each submit adds its runs).
    struct FriendProgress {
        std::int64_t grade = 0;
        std::int64_t games = 0;
    };
    void keepFriendProgress(const std::string& player, std::int64_t grade, std::int64_t games,
                            std::int64_t now);
    FriendProgress friendProgress(const std::string& player) const;
    // Friend requests waiting for the target's answer; one per sender and target (false: one waits already).
    struct FriendRequest {
        std::string sender;
        int type = 0;
    };
    bool addFriendRequest(const std::string& sender, const std::string& target, int type, std::int64_t now);
    std::vector<FriendRequest> friendRequestsTo(const std::string& target) const;
    bool dropFriendRequest(const std::string& sender, const std::string& target);
    // Key rewards of a friend the player has collected (0 to 3). A claim raises the count to its kind
    // only when it is higher: false when that reward was collected already.
    std::int64_t friendAwards(const std::string& player, const std::string& friendId) const;
    bool claimFriendAward(const std::string& player, const std::string& friendId, std::int64_t kind);
    // Invitations: the inviter a player named ("" for none), naming one (false when one was named
    // already), how many named this player, and the claimed reward tiers as their text. The text is
    // replaced only when it still reads `before`, so two claims racing each other cannot both pass.
    std::string inviterOf(const std::string& player) const;
    bool nameInviter(const std::string& player, const std::string& inviter, std::int64_t now);
    std::int64_t invitedCount(const std::string& inviter) const;
    std::string inviteAwards(const std::string& player) const;
    bool replaceInviteAwards(const std::string& player, const std::string& before, const std::string& after,
                             std::int64_t now);
    // Once-a-day records ("gift", "callback"): false when this one was made on that day already.
    bool markDay(const std::string& kind, const std::string& player, const std::string& target,
                 const std::string& day);
    std::int64_t countDay(const std::string& kind, const std::string& player, const std::string& day) const;
    // The players who made a record of that kind toward the target on that day.
    std::vector<std::string> dayRecordsToward(const std::string& kind, const std::string& target,
                                              const std::string& day) const;
    // Adds delta to the player's score on the board (a new entry starts at 0), kept within
    // [floor, cap]; the new score.
    std::int64_t addToScore(const std::string& board, const std::string& player, std::int64_t delta,
                            std::int64_t floor, std::int64_t cap, std::int64_t now);

    struct Mail {
        std::int64_t id = 0;
        std::string to, from, title, body;
        std::int64_t sent = 0;
        bool read = false;
    };
    std::int64_t sendMail(const std::string& to, const std::string& from, const std::string& title,
                          const std::string& body, std::int64_t now);
    std::vector<Mail> mailOf(const std::string& player) const;
    // Marks the player's own mail read; false when the player has no such mail.
    bool markMailRead(const std::string& player, std::int64_t id);

    struct Notice {
        std::int64_t id = 0;
        std::string title, body;
        std::int64_t starts = 0, ends = 0;
    };
    std::int64_t addNotice(const std::string& title, const std::string& body, std::int64_t starts,
                           std::int64_t ends);
    // The notices in force at the time.
    std::vector<Notice> notices(std::int64_t now) const;

    // The player's cloud backup: the document as uploaded, replaced by each upload.
    void keepBackup(const std::string& player, const std::string& document, std::int64_t now);
    std::optional<std::string> backupOf(const std::string& player) const;

    // Phone numbers: each bound to one player, and a player to one number (the newest binding).
    std::optional<std::string> phoneOf(const std::string& player) const;
    std::optional<std::string> playerOfPhone(const std::string& phone) const;
    // Binds the number to the player (taking it from any other) and spends its verification code.
    void bindPhone(const std::string& phone, const std::string& player, std::int64_t now);
    // The verification code last sent to the number, valid until expires.
    void keepPhoneCode(const std::string& phone, const std::string& code, std::int64_t expires);
    bool phoneCodeHolds(const std::string& phone, const std::string& code, std::int64_t now) const;

    // A physical prize's contact as the player gave it, for the activity of the award type; a newer
    // contact for the same player and type replaces it. Personal data: kept, never logged.
    struct PrizeContact {
        std::string phone, name, address;
    };
    void keepPrizeContact(const std::string& player, int awardType, const PrizeContact& contact,
                          std::int64_t now);
    std::optional<PrizeContact> prizeContactOf(const std::string& player, int awardType) const;

    // The nickname a player registered (empty when none).
    void setNickname(const std::string& player, const std::string& nickname);
    std::string nicknameOf(const std::string& player) const;

    struct Room {
        std::string name, session;
        int maxPlayers = 0;
        std::int64_t expires = 0;
    };
    void keepRoom(const Room& room);
    void dropRoom(const std::string& name);
    // Rooms still open at the time.
    std::vector<Room> rooms(std::int64_t now) const;

  private:
    struct Statement;
    void exec(const char* sql);
    void migrate();

    sqlite3* db_ = nullptr;
    mutable std::mutex mutex_;
};

}  // namespace services
