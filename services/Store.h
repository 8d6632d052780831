#pragma once
// What the local services keep that a player would see again, in one SQLite database: players, their
// scores and the rankings made of them, friends, mail, notices and the friend rooms. The schema is made
// and migrated here (PRAGMA user_version counts the steps applied); every statement is prepared once,
// with bound parameters, so no text from a request ever becomes SQL. Each write is one transaction,
// committed before the request that made it is answered: a client killed mid-request finds either all
// of it or nothing. A board's ranks come from an order-statistic index kept beside the table (made from
// it at the board's first rank), so a rank costs the same at a million rows as at one. Thread-safe: the
// web API's handlers run on several threads; writes go one at a time through the writer's connection,
// reads through reader connections beside it (the write-ahead log lets them run while a write does),
// so a long read holds no write back and a write holds no read back.
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <shared_mutex>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace services {

class StoreError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class Store {
  public:
    // The schema's version once every migration is applied.
    static constexpr int kSchemaVersion = 10;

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
    // Records a request of a player the services know; an id they do not know is not made (only its
    // credential's registration makes it). False when unknown.
    bool seePlayer(const std::string& id, const std::string& channel, const std::string& version,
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
    // The same with each player's nickname ("" when none) and score on another board, in one read: a
    // listed row costs no statement of its own.
    struct ListedRank {
        Rank rank;
        std::string nickname;
        std::optional<std::int64_t> otherScore;
    };
    std::vector<ListedRank> rankingBeside(const std::string& board, int limit,
                                          const std::string& other) const;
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
    // The verification code last sent to the number, valid until expires (a new one replaces it).
    // False, and nothing kept, when the number was sent maxPerHour codes in the hour before now.
    bool keepPhoneCode(const std::string& phone, const std::string& code, std::int64_t now,
                       std::int64_t expires, std::int64_t maxPerHour);
    // Tries a code for the number on behalf of the asker. A wrong one counts against the code (spent
    // at maxMisses wrong tries, whoever made them) and against the asker (who, at maxMisses wrong
    // tries in the hour before now, is refused every try, right or wrong, till they age). A code that
    // holds stays until the binding spends it.
    enum class PhoneCodeTry { Holds, Wrong, Locked };
    PhoneCodeTry tryPhoneCode(const std::string& phone, const std::string& asker, const std::string& code,
                              std::int64_t now, std::int64_t maxMisses);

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

    // The welfare hub: login awards claimed (one a service day, numbered days since the epoch in
    // UTC+8, never on a day before the last claim's), the payment total, the recharge awards claimed,
    // and the service day of the lucky roll's last free draw.
    struct Welfare {
        std::int64_t loginDays = 0;
        std::int64_t loginDay = 0;
        std::int64_t payTotal = 0;
        std::int64_t luckyDay = 0;
        std::vector<std::string> claimed;  // recharge goods ids, in claim order
    };
    Welfare welfareOf(const std::string& player) const;
    // False when the award was claimed on that day or later, or maxDays were claimed.
    bool claimLoginAward(const std::string& player, std::int64_t day, std::int64_t maxDays);
    // The store's confirmation of a paid order (its amount in cents): the order's number. The payment
    // total counts only what such orders paid: countPayment adds the amount the game reports (whole
    // units) only while the total stays within the confirmed orders' sum, and is false otherwise.
    std::int64_t confirmStoreOrder(const std::string& player, const std::string& product, std::int64_t cents,
                                   std::int64_t now);
    // The same for an order of the player's purchase ledger, once per player and ledger order: nothing
    // (and nothing kept) when that order was confirmed before.
    std::optional<std::int64_t> confirmLedgerOrder(const std::string& player, const std::string& ledgerOrder,
                                                   const std::string& product, std::int64_t cents,
                                                   std::int64_t now);
    std::int64_t confirmedPayments(const std::string& player) const;
    bool countPayment(const std::string& player, std::int64_t amount);
    enum class AwardClaim { Granted, NotReached, Claimed };
    AwardClaim claimRechargeAward(const std::string& player, const std::string& goods, std::int64_t needs,
                                  std::int64_t now);
    // False when the free draw of that day (or a later one) was taken.
    bool takeFreeDraw(const std::string& player, std::int64_t day);

    // A player's place on a prop race season's ladder (a packed rank value); `start` before his first
    // settled race of the season.
    std::int64_t raceRankOf(const std::string& season, const std::string& player, std::int64_t start) const;
    // Settles one race of a player once: the first time his rank moves to what `advance` makes of it and
    // the race's settlement is kept with it, in one write; again, the kept settlement (not fresh).
    struct RaceSettlement {
        std::int64_t preRank = 0, rank = 0;
        bool fresh = false;
    };
    RaceSettlement settleRace(const std::string& season, const std::string& race, const std::string& player,
                              std::int64_t start, const std::function<std::int64_t(std::int64_t)>& advance);

    // The mall's physical goods (by sort id): what is left, and one order per player each; the order
    // and the stock it takes are one write.
    std::optional<std::int64_t> mallRemaining(std::int64_t sortId) const;
    std::int64_t mallOrdersOf(const std::string& player, std::int64_t sortId) const;
    enum class MallOrder { Ordered, NoSuchGood, OrderedAlready, SoldOut };
    MallOrder orderMallGood(const std::string& player, std::int64_t sortId, const std::string& phone,
                            std::int64_t now);
    // The scratch card's real prize, once per player and prize, with the contact it goes to: the claim
    // and its contact are one write. A repeated claim of the prize changes nothing (the first contact
    // stands) and says so.
    enum class ScratchClaim { Claimed, ClaimedAlready };
    ScratchClaim claimScratchPrize(const std::string& player, std::int64_t goods, const PrizeContact& contact,
                                   std::int64_t now);
    // The contact of a player's claimed scratch prize; none while it is not claimed.
    std::optional<PrizeContact> scratchClaimOf(const std::string& player, std::int64_t goods) const;

    // The credential only the player's game holds: the game makes it and registers it; the first one
    // registered for a player is kept (only its SHA-256), the same one is accepted again and any other
    // is refused. The registration makes the player: an id the services knew before it (a player from
    // before credentials, an id some request named) proves nothing of its owner and is not taken
    // (Unproven). credentialHolds is false for a player without one.
    enum class CredentialRegistration { Registered, Again, Another, Malformed, Unproven };
    CredentialRegistration registerCredential(const std::string& player, const std::string& credential,
                                              std::int64_t now);
    // Registers a credential for a player whatever the id holds already (its first credential holds
    // as with registerCredential; the player is made when new): for a test or an operator setting up a
    // player whose data came first. The web API never calls it.
    CredentialRegistration keepCredential(const std::string& player, const std::string& credential,
                                          std::int64_t now);
    bool credentialHolds(const std::string& player, const std::string& credential) const;
    // A request signature used once: false when it was spent before.
    bool spendSignature(const std::string& checksum, std::int64_t now);
    // The latest service day any request used: the day given when later, else the kept one. A day
    // once used stays used even when the clock goes back.
    std::int64_t raiseServiceDay(std::int64_t day);

  private:
    struct Connection;
    struct Use;
    struct Statement;
    struct RankIndex;
    // Readers beside the writer: the web API's reads run side by side with one write, as many as its
    // slow handlers run at once by default (eight); the brief handlers' pool adds its own users, each
    // holding a connection for one short call, so a short read (a player seen again) seldom waits for a
    // long one (a ranking).
    static constexpr int kReaders = 8;
    // The writer's connection, held for a call; a reader's (a free one, else the next in turn; the
    // writer's when there are none).
    Use write() const;
    Use read() const;
    void migrate();
    // With a connection held.
    int rankOfScore(Use& use, const std::string& board, std::int64_t score) const;
    // The player's (row id, score) on the board.
    std::optional<std::pair<std::int64_t, std::int64_t>> scoreRow(Use& use, const std::string& board,
                                                                  const std::string& player) const;
    // Brings a loaded index up to the player's row after a write on the writer's connection (before:
    // the row as it was).
    // Events counted over the last hour (the codes sent to a number, an asker's wrong codes), with a
    // connection held in a write.
    struct HourEvents;
    static const HourEvents kPhoneCodeSends, kPhoneCodeMisses;
    static std::int64_t hourEvents(Use& use, const HourEvents& kind, const std::string& key,
                                   std::int64_t now);
    static void noteHourEvent(Use& use, const HourEvents& kind, const std::string& key, std::int64_t now);
    CredentialRegistration claimCredential(const std::string& player, const std::string& credential,
                                           std::int64_t now, bool newPlayerOnly);
    void noteScore(Use& use, const std::string& board,
                   std::optional<std::pair<std::int64_t, std::int64_t>> before, const std::string& player);

    std::unique_ptr<Connection> writer_;
    std::vector<std::unique_ptr<Connection>> readers_;
    mutable std::atomic<unsigned> nextReader_{0};
    // The boards' rank indexes, made at each board's first rank; taken after a connection.
    mutable std::shared_mutex ranksMutex_;
    mutable std::map<std::string, std::unique_ptr<RankIndex>> ranks_;
};

}  // namespace services
