/*
 * Keeps the services' lasting state in one SQLite database and answers the servers' questions
 * about it. A call borrows a connection through read() or write(), runs prepared Statements on it
 * and lets it go at its end; writes share one connection, so its mutex puts them in line, while
 * reads spread over several read-only ones. The constructor opens the writer, brings the schema up
 * to date through migrate() and only then opens the readers. Board ranks are also held in memory,
 * a tree for each board somebody asked a rank of, and the score writes keep those trees in step
 * with the table. Most rules of the "once only" kind rest on a primary key or an upsert's WHERE,
 * with the count of changed rows telling the caller whether it won. Locks are taken in the order
 * reader, writer, then ranksMutex_.
 */
#include "services/Store.h"

#include <sqlite3.h>

#include <algorithm>
#include <ext/pb_ds/assoc_container.hpp>
#include <ext/pb_ds/tree_policy.hpp>
#include <limits>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <string>
#include <unordered_map>
#include <utility>

#include "engine/codec/Digest.h"
#include "online/platform/PlayerCredential.h"

namespace services {

namespace {

// Each step moves the schema one version up; a database at version N has had steps 1..N applied.
// New steps go at the end; an applied step is never changed.
const char* const kMigrations[] = {
    // 1: players and their best scores.
    "CREATE TABLE players (id TEXT PRIMARY KEY, channel TEXT NOT NULL DEFAULT '', version TEXT NOT NULL "
    "DEFAULT '', first_seen INTEGER NOT NULL, last_seen INTEGER NOT NULL);"
    "CREATE TABLE scores (board TEXT NOT NULL, player TEXT NOT NULL, score INTEGER NOT NULL, updated "
    "INTEGER NOT NULL, PRIMARY KEY (board, player));"
    "CREATE INDEX scores_by_rank ON scores (board, score DESC);",
    // 2: friends, mail, notices and the friend rooms.
    "CREATE TABLE friends (player TEXT NOT NULL, friend TEXT NOT NULL, since INTEGER NOT NULL, PRIMARY KEY "
    "(player, friend));"
    "CREATE TABLE mail (id INTEGER PRIMARY KEY AUTOINCREMENT, recipient TEXT NOT NULL, sender TEXT NOT NULL, "
    "title TEXT NOT NULL, body TEXT NOT NULL, sent INTEGER NOT NULL, read INTEGER NOT NULL DEFAULT 0);"
    "CREATE INDEX mail_by_recipient ON mail (recipient);"
    "CREATE TABLE notices (id INTEGER PRIMARY KEY AUTOINCREMENT, title TEXT NOT NULL, body TEXT NOT NULL, "
    "starts INTEGER NOT NULL, ends INTEGER NOT NULL);"
    "CREATE TABLE rooms (name TEXT PRIMARY KEY, session TEXT NOT NULL, max_players INTEGER NOT NULL, "
    "expires INTEGER NOT NULL);",
    // 3: the players' cloud backups.
    "CREATE TABLE backups (player TEXT PRIMARY KEY, document TEXT NOT NULL, updated INTEGER NOT NULL);",
    // 4: phone numbers bound to players, the verification codes sent to them, and nicknames.
    "CREATE TABLE phones (phone TEXT PRIMARY KEY, player TEXT NOT NULL, bound INTEGER NOT NULL);"
    "CREATE INDEX phones_by_player ON phones (player);"
    "CREATE TABLE phone_codes (phone TEXT PRIMARY KEY, code TEXT NOT NULL, expires INTEGER NOT NULL);"
    "ALTER TABLE players ADD COLUMN nickname TEXT NOT NULL DEFAULT '';",
    // 5: the contacts given for physical prizes.
    "CREATE TABLE prize_contacts (player TEXT NOT NULL, award_type INTEGER NOT NULL, phone TEXT NOT NULL, "
    "name TEXT NOT NULL, address TEXT NOT NULL, updated INTEGER NOT NULL, PRIMARY KEY (player, award_type));",
    // 6: the own friend system: players' progress as friends see it, requests waiting for an answer,
    // key rewards collected per friend, and what may happen once a day (gifts, call-backs).
    "CREATE TABLE friend_progress (player TEXT PRIMARY KEY, grade INTEGER NOT NULL, games INTEGER NOT NULL, "
    "updated INTEGER NOT NULL);"
    "CREATE TABLE friend_requests (sender TEXT NOT NULL, target TEXT NOT NULL, type INTEGER NOT NULL, sent "
    "INTEGER NOT NULL, PRIMARY KEY (sender, target));"
    "CREATE INDEX friend_requests_by_target ON friend_requests (target);"
    "CREATE TABLE friend_awards (player TEXT NOT NULL, friend TEXT NOT NULL, awards INTEGER NOT NULL, "
    "PRIMARY KEY (player, friend));"
    "CREATE TABLE friend_days (kind TEXT NOT NULL, player TEXT NOT NULL, target TEXT NOT NULL, day TEXT NOT "
    "NULL, PRIMARY KEY (kind, player, target, day));",
    // 7: invitations of new players: the inviter each player named (once), and the reward tiers each
    // claimed for the players they brought.
    "CREATE TABLE invites (player TEXT PRIMARY KEY, inviter TEXT NOT NULL DEFAULT '', awards TEXT NOT NULL "
    "DEFAULT '', updated INTEGER NOT NULL);"
    "CREATE INDEX invites_by_inviter ON invites (inviter);",
    // 8: the welfare hub (login award days, the payment total, the recharge awards claimed, the lucky
    // roll's free draw), the orders the store confirmed, the mall's stock and orders, the scratch prizes
    // claimed, the players'
    // credentials, the signatures spent, the latest service day used, and a ranking index that orders
    // ties as the rankings list them.
    "CREATE TABLE welfare (player TEXT PRIMARY KEY, login_days INTEGER NOT NULL DEFAULT 0, login_day "
    "INTEGER NOT NULL DEFAULT 0, pay_total INTEGER NOT NULL DEFAULT 0, lucky_day INTEGER NOT NULL DEFAULT 0);"
    "CREATE TABLE welfare_awards (player TEXT NOT NULL, goods TEXT NOT NULL, claimed INTEGER NOT NULL, "
    "PRIMARY KEY (player, goods));"
    "CREATE TABLE mall_stock (sort_id INTEGER PRIMARY KEY, remaining INTEGER NOT NULL);"
    "INSERT INTO mall_stock (sort_id, remaining) VALUES (13, 20), (14, 5);"
    "CREATE TABLE mall_orders (player TEXT NOT NULL, sort_id INTEGER NOT NULL, phone TEXT NOT NULL, ordered "
    "INTEGER NOT NULL, PRIMARY KEY (player, sort_id));"
    "CREATE TABLE scratch_claims (player TEXT NOT NULL, goods INTEGER NOT NULL, phone TEXT NOT NULL, "
    "claimed INTEGER NOT NULL, PRIMARY KEY (player, goods));"
    "CREATE TABLE credentials (player TEXT PRIMARY KEY, digest TEXT NOT NULL, issued INTEGER NOT NULL);"
    "CREATE TABLE spent_signatures (checksum TEXT PRIMARY KEY, spent INTEGER NOT NULL);"
    "CREATE TABLE service_day (id INTEGER PRIMARY KEY CHECK (id = 1), day INTEGER NOT NULL);"
    "CREATE TABLE store_orders (id INTEGER PRIMARY KEY AUTOINCREMENT, player TEXT NOT NULL, product TEXT NOT "
    "NULL, cents INTEGER NOT NULL, confirmed INTEGER NOT NULL);"
    "CREATE INDEX store_orders_by_player ON store_orders (player);"
    "DROP INDEX scores_by_rank;"
    "CREATE INDEX scores_by_rank ON scores (board, score DESC, updated, player);",
    // 9: each player's place on a prop race season's ladder, and each race's settlement of a player.
    "CREATE TABLE race_ranks (season TEXT NOT NULL, player TEXT NOT NULL, rank INTEGER NOT NULL, PRIMARY KEY "
    "(season, player));"
    "CREATE TABLE race_settlements (race TEXT NOT NULL, player TEXT NOT NULL, pre_rank INTEGER NOT NULL, "
    "rank "
    "INTEGER NOT NULL, PRIMARY KEY (race, player));",
    // 10: the wrong tries of each verification code and of each asker, the codes sent to each number,
    // and the purchase-ledger order each confirmed store order paid (one confirmation each).
    "ALTER TABLE phone_codes ADD COLUMN misses INTEGER NOT NULL DEFAULT 0;"
    "CREATE TABLE phone_code_sends (phone TEXT NOT NULL, sent INTEGER NOT NULL);"
    "CREATE INDEX phone_code_sends_by_phone ON phone_code_sends (phone, sent);"
    "CREATE TABLE phone_code_misses (asker TEXT NOT NULL, missed INTEGER NOT NULL);"
    "CREATE INDEX phone_code_misses_by_asker ON phone_code_misses (asker, missed);"
    "ALTER TABLE store_orders ADD COLUMN ledger_order TEXT;"
    "CREATE UNIQUE INDEX store_orders_by_ledger_order ON store_orders (player, ledger_order);",
};
// migrate() indexes kMigrations by version up to kSchemaVersion, so the two must grow together: a
// step added without raising the constant, or the reverse, stops the build here instead of
// skipping a step or reading past the array.
static_assert(std::size(kMigrations) == Store::kSchemaVersion);

// The tables reset() empties; one created by a new migration has to be added here too, or its rows
// outlive a reset. No table declares a foreign key, so the order of the names does not matter.
const char* const kTables[] = {"players",          "scores",
                               "friends",          "mail",
                               "notices",          "rooms",
                               "backups",          "phones",
                               "phone_codes",      "prize_contacts",
                               "friend_progress",  "friend_requests",
                               "friend_awards",    "friend_days",
                               "invites",          "welfare",
                               "welfare_awards",   "mall_stock",
                               "mall_orders",      "scratch_claims",
                               "credentials",      "spent_signatures",
                               "service_day",      "store_orders",
                               "race_ranks",       "race_settlements",
                               "phone_code_sends", "phone_code_misses"};

// The mall's physical goods and their stock before any order.
constexpr const char* kMallStock = "INSERT INTO mall_stock (sort_id, remaining) VALUES (13, 20), (14, 5)";

// The best first; players of one score side by side (the row id tells them apart).
using RankKey = std::pair<std::int64_t, std::int64_t>;  // (-score, row id)
using RankTree = __gnu_pbds::tree<RankKey, __gnu_pbds::null_type, std::less<RankKey>, __gnu_pbds::rb_tree_tag,
                                  __gnu_pbds::tree_order_statistics_node_update>;

// The rank of a list's row from the top, best first, after the row before it (none for the first) and
// `before` rows in all: the rows above it are every higher score (the list is read in one snapshot), and
// players of one score share the rank of the first of them. No index is asked.
int listedRank(const Store::Rank* previous, std::size_t before, std::int64_t score) {
    // Scores 90, 80, 80, 70 get ranks 1, 2, 2, 4: the third row repeats its predecessor's score
    // and so its rank, the fourth has three rows before it and gets 3 + 1. It holds only for rows
    // passed in order from the top of the board, with no row left out.
    return previous && previous->score == score ? previous->rank : static_cast<int>(before) + 1;
}

}  // namespace

// A board's scores in an order-statistic tree: a rank is the count of higher scores, found in
// logarithmic time (SQLite's index would count them one by one).
struct Store::RankIndex {
    // Guarded by ranksMutex_, shared for a count and exclusive for a change. Its keys carry the
    // row ids of the scores table, which are SQLite's implicit ones: an upsert keeps them, but a
    // VACUUM may renumber them, after which a kept tree would no longer match the table.
    RankTree tree;
};

// One SQLite connection with the statements prepared on it (each once, by its text), used by one
// thread at a time: the writer's, or one of the readers'.
struct Store::Connection {
    // The handle belongs to this object, and so does each statement in `prepared`. The map is
    // changed by Statement with no lock of its own, so `mutex` must be held, through a Use, for as
    // long as the connection is worked with.
    sqlite3* db = nullptr;
    std::mutex mutex;
    std::unordered_map<std::string, sqlite3_stmt*> prepared;

    Connection(const std::string& path, int flags) {
        // SQLite usually hands back a handle even when opening fails, and it has to be closed. The
        // destructor does not run for a constructor that throws, so that is done here, after the
        // message is copied, because the text belongs to the handle.
        if (sqlite3_open_v2(path.c_str(), &db, flags, nullptr) != SQLITE_OK) {
            const std::string why = db ? sqlite3_errmsg(db) : "out of memory";
            sqlite3_close(db);
            throw StoreError("store: cannot open " + path + ": " + why);
        }
        // Waits up to 5000 ms for a lock held by another connection or process before a statement
        // fails as busy. The mutex only orders the threads that share this one connection.
        sqlite3_busy_timeout(db, 5000);
    }
    ~Connection() {
        // The statements go first: sqlite3_close refuses to close a connection that still has
        // unfinalized ones, and the handle would then leak.
        for (auto& [sql, stmt] : prepared) sqlite3_finalize(stmt);
        sqlite3_close(db);
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Runs SQL that has no parameters and whose rows nobody needs, several statements in one text
    // if wanted; the migrations depend on that. Nothing is kept prepared. A failure becomes a
    // StoreError, the message being copied before SQLite's buffer is freed.
    void exec(const char* sql) {
        char* message = nullptr;
        if (sqlite3_exec(db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
            const std::string why = message ? message : sqlite3_errmsg(db);
            sqlite3_free(message);
            throw StoreError("store: " + why);
        }
    }
};

// A connection held for one call of the store.
struct Store::Use {
    // The lock lives as long as the Use, so a Use must outlast the Statements made on it.
    // Declaring it first in a method ensures that: locals are destroyed in reverse, and the
    // statements are reset while the connection is still held. The mutex is not recursive, so a
    // method holding a Use passes it on to helpers and does not call a method that takes the same
    // connection again.
    Connection& c;
    std::unique_lock<std::mutex> lock;
    sqlite3* db() const { return c.db; }
    void exec(const char* sql) { c.exec(sql); }
};

// Blocks until the writer is free. Holding it also makes a read followed by a write one unit
// towards the other threads of this process, which submitScore() and addToScore() rely on without
// opening a transaction.
Store::Use Store::write() const {
    return Use{*writer_, std::unique_lock(writer_->mutex)};
}

Store::Use Store::read() const {
    // A store without readers, such as one in memory, serves its reads from the writer. A thread
    // that still holds a read there and then asks for write() would wait for itself, so a read is
    // let go before a write begins.
    if (readers_.empty()) return write();
    // A free reader if there is one, else the next in turn.
    for (const auto& reader : readers_) {
        std::unique_lock lock(reader->mutex, std::try_to_lock);
        if (lock.owns_lock()) return Use{*reader, std::move(lock)};
    }
    // With every reader busy the callers are spread round: at a counter of 7 and four readers the
    // call waits for number 3. Relaxed order is enough, since the counter only spreads the load
    // and guards no data.
    Connection& next = *readers_[nextReader_.fetch_add(1, std::memory_order_relaxed) % readers_.size()];
    return Use{next, std::unique_lock(next.mutex)};
}

// One use of a prepared statement with its parameters bound by position (from 1). The statement is
// prepared once per text on the connection held; a use resets it.
struct Store::Statement {
    // The handle is shared by text, so two Statements of the same SQL must not be alive together
    // on one connection: the second would bind and step the first one's query. Binding comes
    // before the first step(), as SQLite refuses to bind a statement that is under way.
    sqlite3* db;
    sqlite3_stmt* stmt = nullptr;

    Statement(Use& use, const char* sql) : db(use.db()) {
        auto kept = use.c.prepared.find(sql);
        if (kept == use.c.prepared.end()) {
            sqlite3_stmt* made = nullptr;
            // The flag tells SQLite that the statement will be kept for long. A text that fails to
            // prepare throws before it reaches the map, so no null statement is found there by a
            // later use.
            if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &made, nullptr) != SQLITE_OK)
                throw StoreError(std::string("store: cannot prepare: ") + sqlite3_errmsg(db));
            kept = use.c.prepared.emplace(sql, made).first;
        }
        stmt = kept->second;
    }
    ~Statement() {
        // The reset ends the read a half-stepped query holds open; left open, it would pin the
        // connection to an old snapshot. Clearing the bindings frees the copied texts and makes a
        // parameter the next use forgets NULL in place of an earlier caller's value.
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& bind(int i, const std::string& text) {
        // SQLITE_TRANSIENT makes SQLite copy the text at once, so a temporary string may be bound.
        // The length is passed along, so a zero byte inside the text does not cut it short.
        sqlite3_bind_text(stmt, i, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Statement& bind(int i, std::int64_t value) {
        sqlite3_bind_int64(stmt, i, value);
        return *this;
    }
    // True while a row is there.
    bool step() {
        // Anything but a row or the end is thrown, a busy database or a broken constraint
        // included. Methods that open a transaction catch this to roll it back before passing it
        // on.
        const int rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW) return true;
        if (rc == SQLITE_DONE) return false;
        throw StoreError(std::string("store: ") + sqlite3_errmsg(db));
    }
    void run() {
        // Steps to the end even if rows come, because a write counts as finished, and
        // sqlite3_changes tells of it, only once the statement is done.
        while (step()) {
        }
    }
    // NULL reads as an empty string here and as 0 in integer(); where a missing value must differ
    // from those, null() is asked first, as rankingBeside() does. The byte count is taken after
    // the text call, since that call may convert the value and so change its length.
    std::string text(int col) const {
        const auto* p = sqlite3_column_text(stmt, col);
        return p ? std::string(reinterpret_cast<const char*>(p),
                               static_cast<std::size_t>(sqlite3_column_bytes(stmt, col)))
                 : std::string();
    }
    std::int64_t integer(int col) const { return sqlite3_column_int64(stmt, col); }
    bool null(int col) const { return sqlite3_column_type(stmt, col) == SQLITE_NULL; }
};

Store::Store(const std::string& path)
    : writer_(std::make_unique<Connection>(
          path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX)) {
    // The write-ahead log: a write is whole or absent after any crash of this process, and the readers
    // read beside the writer.
    writer_->exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA foreign_keys=ON;");
    // Comes before the readers are opened: they are read-only and could neither create the file
    // nor its tables. It takes the writer through write(), so the writer has to exist and be free
    // by now.
    migrate();
    // A database in memory is the writer's alone.
    if (path.empty() || path == ":memory:" || path.starts_with("file:")) return;
    // Another connection to ":memory:" would open a separate, empty database, hence the return
    // above. The vector is filled only here, before other threads can know the store, and read()
    // therefore walks it without a lock.
    for (int i = 0; i < kReaders; ++i)
        readers_.push_back(std::make_unique<Connection>(path, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX));
}

Store::~Store() = default;

// SQLite keeps user_version in the database file itself, 0 for a new one. A database at 8 runs
// kMigrations[8] and kMigrations[9], the steps numbered 9 and 10, and ends at 10; one already at
// 10 runs nothing.
void Store::migrate() {
    Use use = write();
    int version = 0;
    {
        // The block resets the query before the steps begin, so that no read is left open on the
        // connection while they change the schema.
        Statement s(use, "PRAGMA user_version");
        if (s.step()) version = static_cast<int>(s.integer(0));
    }
    // A database written by a later program is refused before anything is changed, since this one
    // cannot know what its further steps did to the tables.
    if (version > kSchemaVersion)
        throw StoreError("store: the database is of schema " + std::to_string(version) + ", newer than " +
                         std::to_string(kSchemaVersion));
    for (int step = version; step < kSchemaVersion; ++step) {
        // Each step is its own transaction, and the version number is written inside it. If step 9
        // fails, its tables and its number are both undone, the database stays a whole version 8,
        // and the next start tries step 9 again.
        use.exec("BEGIN IMMEDIATE");
        try {
            use.exec(kMigrations[step]);
            // The pragma takes no bound parameter; the number is this program's own.
            use.exec(("PRAGMA user_version = " + std::to_string(step + 1)).c_str());
            use.exec("COMMIT");
        } catch (...) {
            use.exec("ROLLBACK");
            throw;
        }
    }
}

int Store::schemaVersion() const {
    Use use = read();
    Statement s(use, "PRAGMA user_version");
    return s.step() ? static_cast<int>(s.integer(0)) : 0;
}

// Empties the rows and leaves the schema and its version alone, so no migration runs again. The
// stock is therefore put back by hand: step 8 inserted it once and will not do so a second time.
// The AUTOINCREMENT counters are not among the tables, so the ids of mail, notices and store
// orders go on from where they were.
void Store::reset() {
    Use use = write();
    use.exec("BEGIN IMMEDIATE");
    try {
        for (const char* table : kTables) use.exec((std::string("DELETE FROM ") + table).c_str());
        use.exec(kMallStock);
        use.exec("COMMIT");
        // The trees describe rows that are gone, so they are dropped and made anew on demand. The
        // writer is still held, and a tree is built only with the writer in hand, so none can be
        // built from the old rows in between.
        std::unique_lock lock(ranksMutex_);
        ranks_.clear();
    } catch (...) {
        use.exec("ROLLBACK");
        throw;
    }
}

// Returns true only for the call that made the player. A known player is updated by seePlayer()
// and answered with false; for an unknown one the insert follows. If two first requests of one id
// race, both may get this far, but the conflict clause lets a single one insert and the other
// reports false.
bool Store::touchPlayer(const std::string& id, const std::string& channel, const std::string& version,
                        std::int64_t now) {
    if (seePlayer(id, channel, version, now)) return false;
    Use use = write();
    Statement insert(
        use,
        "INSERT INTO players (id, channel, version, first_seen, last_seen) VALUES (?1, ?2, ?3, ?4, "
        "?4) ON CONFLICT (id) DO NOTHING");
    insert.bind(1, id).bind(2, channel).bind(3, version).bind(4, now).run();
    // sqlite3_changes speaks of the last write on this connection, so it has to be read while the
    // Use is still held. An insert turned away by its conflict clause counts 0, which is how the
    // many true-or-false answers in this class are told.
    return sqlite3_changes(use.db()) > 0;
}

// Refreshes a player who exists and makes none: false means the id is unknown. With last_seen at
// 500, a call at 500 with the same channel and version is answered by the read alone, while a call
// at 501 goes on to the update.
bool Store::seePlayer(const std::string& id, const std::string& channel, const std::string& version,
                      std::int64_t now) {
    {
        // A player seen again within the second, on the same channel and version, costs no write and
        // is told by a reader, beside the writer: every request of a player comes this way, and a
        // reader sees every write committed before it looks.
        Use use = read();
        Statement same(use,
                       "SELECT channel = ?2 AND version = ?3 AND last_seen = ?4 FROM players WHERE id = ?1");
        same.bind(1, id).bind(2, channel).bind(3, version).bind(4, now);
        if (!same.step()) return false;
        if (same.integer(0) != 0) return true;
    }
    // The block above has let its reader go by now, which a store without readers needs, since
    // there both are the same connection. The update counts its rows again because the player may
    // have been removed in between.
    Use use = write();
    Statement update(use, "UPDATE players SET channel = ?2, version = ?3, last_seen = ?4 WHERE id = ?1");
    update.bind(1, id).bind(2, channel).bind(3, version).bind(4, now).run();
    return sqlite3_changes(use.db()) > 0;
}

std::optional<Store::Player> Store::player(const std::string& id) const {
    Use use = read();
    Statement s(use, "SELECT id, channel, version, first_seen, last_seen FROM players WHERE id = ?1");
    s.bind(1, id);
    if (!s.step()) return std::nullopt;
    return Player{s.text(0), s.text(1), s.text(2), s.integer(3), s.integer(4)};
}

std::int64_t Store::playerCount() const {
    Use use = read();
    Statement s(use, "SELECT COUNT(*) FROM players");
    return s.step() ? s.integer(0) : 0;
}

// Carries one score write over to the board's tree; called with the writer held, after the write,
// with the row as scoreRow() found it before. A board without a tree is skipped, as its tree will
// be built from the table later. If row 7 rises from 80 to 95, the key (-80, 7) is erased and
// (-95, 7) inserted; a stale `before` would leave the old key behind and push later ranks down.
void Store::noteScore(Use& use, const std::string& board,
                      std::optional<std::pair<std::int64_t, std::int64_t>> before,
                      const std::string& player) {
    std::unique_lock lock(ranksMutex_);
    const auto kept = ranks_.find(board);
    if (kept == ranks_.end()) return;
    Statement s(use, "SELECT rowid, score FROM scores WHERE board = ?1 AND player = ?2");
    s.bind(1, board).bind(2, player);
    if (before) kept->second->tree.erase({-before->second, before->first});
    if (s.step()) kept->second->tree.insert({-s.integer(1), s.integer(0)});
}

// Gives (row id, score), the reverse of the order in RankKey, where the negated score comes first.
// The caller's Use is passed in so that the read and the write after it happen under one lock.
std::optional<std::pair<std::int64_t, std::int64_t>> Store::scoreRow(Use& use, const std::string& board,
                                                                     const std::string& player) const {
    Statement s(use, "SELECT rowid, score FROM scores WHERE board = ?1 AND player = ?2");
    s.bind(1, board).bind(2, player);
    if (!s.step()) return std::nullopt;
    return std::pair{s.integer(0), s.integer(1)};
}

// Gives the place a score has on the board, whether or not some row holds it: one more than the
// number of higher scores. It uses the board's tree if there is one and otherwise builds it once
// from the table.
int Store::rankOfScore(Use& use, const std::string& board, std::int64_t score) const {
    // Sorts before any real key of the same score, because row ids lie above the smallest integer,
    // so order_of_key counts the strictly higher scores alone. On a board of 90, 80, 80, 70 a
    // score of 80 has one key before it and ranks 2, and 70 has three and ranks 4, as listedRank()
    // would number them.
    const RankKey above{-score, std::numeric_limits<std::int64_t>::min()};
    {
        // The usual way, with several threads counting side by side. The shared lock ends with
        // this block, since it cannot be raised to an exclusive one, and the writer must be taken
        // before ranksMutex_.
        std::shared_lock lock(ranksMutex_);
        if (const auto kept = ranks_.find(board); kept != ranks_.end())
            return static_cast<int>(kept->second->tree.order_of_key(above)) + 1;
    }
    // The board's first rank makes its index from the table, read on the writer's connection while
    // no write runs (a reader's snapshot may be older than the last write); the lock order is the
    // writer's connection, then the index.
    std::optional<Use> writing;
    // A caller already on the writer must not lock it again. One on a reader keeps that reader
    // while waiting for the writer, which cannot deadlock as long as no method asks for a reader
    // while it holds the writer.
    if (&use.c != writer_.get()) writing.emplace(write());
    Use& from = writing ? *writing : use;
    std::unique_lock lock(ranksMutex_);
    // Looked up again because another thread may have built the tree between the shared lock and
    // this one. Until the tree is in the map the writer stays held, so no score can be written
    // that the tree would miss.
    auto kept = ranks_.find(board);
    if (kept == ranks_.end()) {
        auto index = std::make_unique<RankIndex>();
        Statement s(from, "SELECT rowid, score FROM scores WHERE board = ?1");
        s.bind(1, board);
        while (s.step()) index->tree.insert({-s.integer(1), s.integer(0)});
        kept = ranks_.emplace(board, std::move(index)).first;
    }
    return static_cast<int>(kept->second->tree.order_of_key(above)) + 1;
}

// Keeps a player's best score on a board. With 80 stored, 70 and a second 80 change nothing, and
// the equal one leaves `updated` alone, so the player keeps an earlier place among ties; 95
// replaces both score and time.
void Store::submitScore(const std::string& board, const std::string& player, std::int64_t score,
                        std::int64_t now) {
    Use use = write();
    // Read before the upsert overwrites it, since noteScore() needs the old score to find the old
    // key in the tree.
    const auto before = scoreRow(use, board, player);
    Statement s(
        use,
        "INSERT INTO scores (board, player, score, updated) VALUES (?1, ?2, ?3, ?4) ON CONFLICT (board, "
        "player) DO UPDATE SET score = excluded.score, updated = excluded.updated WHERE excluded.score "
        "> scores.score");
    s.bind(1, board).bind(2, player).bind(3, score).bind(4, now).run();
    if (sqlite3_changes(use.db()) > 0) noteScore(use, board, before, player);
}

// Ties are listed with the earliest `updated` first, then by player id, and share one rank. The
// index scores_by_rank has the same order, so the top rows are read off it without sorting; a
// change to this ORDER BY needs the index changed with it. SQLite takes a negative limit as no
// limit.
std::vector<Store::Rank> Store::ranking(const std::string& board, int limit) const {
    Use use = read();
    Statement s(
        use,
        "SELECT player, score FROM scores WHERE board = ?1 ORDER BY score DESC, updated, player LIMIT "
        "?2");
    s.bind(1, board).bind(2, static_cast<std::int64_t>(limit));
    std::vector<Rank> out;
    while (s.step()) {
        const std::int64_t score = s.integer(1);
        out.push_back(
            Rank{s.text(0), score, listedRank(out.empty() ? nullptr : &out.back(), out.size(), score)});
    }
    return out;
}

// The ranking of `board` with each player's nickname and their score on the board `other`. Both
// joins are left joins, so a player with no player row or no score on the other board still
// appears, and no rank is skipped because of them.
std::vector<Store::ListedRank> Store::rankingBeside(const std::string& board, int limit,
                                                    const std::string& other) const {
    Use use = read();
    Statement s(
        use,
        "SELECT s.player, s.score, COALESCE(p.nickname, ''), o.score FROM scores s LEFT JOIN players p ON "
        "p.id = s.player LEFT JOIN scores o ON o.board = ?3 AND o.player = s.player WHERE s.board = ?1 "
        "ORDER BY s.score DESC, s.updated, s.player LIMIT ?2");
    s.bind(1, board).bind(2, static_cast<std::int64_t>(limit)).bind(3, other);
    std::vector<ListedRank> out;
    while (s.step()) {
        const std::int64_t score = s.integer(1);
        const int rank = listedRank(out.empty() ? nullptr : &out.back().rank, out.size(), score);
        ListedRank listed{Rank{s.text(0), score, rank}, s.text(2), std::nullopt};
        // NULL means no score on the other board and leaves the value unset; integer() would read
        // it as 0, which is a possible score.
        if (!s.null(3)) listed.otherScore = s.integer(3);
        out.push_back(std::move(listed));
    }
    return out;
}

// Hands its own Use on to rankOfScore() instead of taking a second connection. A player who is not
// on the board gets no value, not a last place.
std::optional<Store::Rank> Store::rankOf(const std::string& board, const std::string& player) const {
    Use use = read();
    const auto row = scoreRow(use, board, player);
    if (!row) return std::nullopt;
    return Rank{player, row->second, rankOfScore(use, board, row->second)};
}

// A friendship is two rows, one from each side, so areFriends() and friendsOf() need to look from
// one side only. The transaction keeps a failure from leaving half of it. A repeat keeps the first
// `since`, and nobody becomes their own friend.
void Store::addFriends(const std::string& a, const std::string& b, std::int64_t now) {
    if (a == b) return;
    Use use = write();
    use.exec("BEGIN IMMEDIATE");
    try {
        for (const auto& [x, y] : {std::pair{a, b}, std::pair{b, a}}) {
            Statement s(
                use,
                "INSERT INTO friends (player, friend, since) VALUES (?1, ?2, ?3) ON CONFLICT DO NOTHING");
            s.bind(1, x).bind(2, y).bind(3, now).run();
        }
        use.exec("COMMIT");
    } catch (...) {
        use.exec("ROLLBACK");
        throw;
    }
}

std::vector<std::string> Store::friendsOf(const std::string& player) const {
    Use use = read();
    Statement s(use, "SELECT friend FROM friends WHERE player = ?1 ORDER BY since, friend");
    s.bind(1, player);
    std::vector<std::string> out;
    while (s.step()) out.push_back(s.text(0));
    return out;
}

// Both directions go in one statement, which SQLite applies whole or not at all, so no transaction
// is opened. Requests, awards and day marks between the two players are left as they are.
void Store::removeFriends(const std::string& a, const std::string& b) {
    Use use = write();
    Statement s(use,
                "DELETE FROM friends WHERE (player = ?1 AND friend = ?2) OR (player = ?2 AND friend = ?1)");
    s.bind(1, a).bind(2, b).run();
}

bool Store::areFriends(const std::string& a, const std::string& b) const {
    Use use = read();
    Statement s(use, "SELECT 1 FROM friends WHERE player = ?1 AND friend = ?2");
    s.bind(1, a).bind(2, b);
    return s.step();
}

// The grade is replaced but `games` is added: with grade 3 and 10 games stored, a call with grade
// 4 and 3 games leaves 4 and 13. Callers therefore pass the games since their last call, and a
// repeated call counts them twice.
void Store::keepFriendProgress(const std::string& player, std::int64_t grade, std::int64_t games,
                               std::int64_t now) {
    Use use = write();
    Statement s(
        use,
        "INSERT INTO friend_progress (player, grade, games, updated) VALUES (?1, ?2, ?3, ?4) ON CONFLICT "
        "(player) DO UPDATE SET grade = excluded.grade, games = friend_progress.games + excluded.games, "
        "updated = excluded.updated");
    s.bind(1, player).bind(2, grade).bind(3, games).bind(4, now).run();
}

Store::FriendProgress Store::friendProgress(const std::string& player) const {
    Use use = read();
    Statement s(use, "SELECT grade, games FROM friend_progress WHERE player = ?1");
    s.bind(1, player);
    if (!s.step()) return {};
    return FriendProgress{s.integer(0), s.integer(1)};
}

// A sender has at most one waiting request to a target. A second one, even of another type,
// changes nothing and returns false until dropFriendRequest() removes the first; a request in the
// opposite direction is a row of its own.
bool Store::addFriendRequest(const std::string& sender, const std::string& target, int type,
                             std::int64_t now) {
    Use use = write();
    Statement s(
        use,
        "INSERT INTO friend_requests (sender, target, type, sent) VALUES (?1, ?2, ?3, ?4) ON CONFLICT DO "
        "NOTHING");
    s.bind(1, sender).bind(2, target).bind(3, static_cast<std::int64_t>(type)).bind(4, now).run();
    return sqlite3_changes(use.db()) > 0;
}

std::vector<Store::FriendRequest> Store::friendRequestsTo(const std::string& target) const {
    Use use = read();
    Statement s(use, "SELECT sender, type FROM friend_requests WHERE target = ?1 ORDER BY sent, sender");
    s.bind(1, target);
    std::vector<FriendRequest> out;
    while (s.step()) out.push_back(FriendRequest{s.text(0), static_cast<int>(s.integer(1))});
    return out;
}

// True only for the call that removed the request, so of two answers to it racing each other just
// one can act on it.
bool Store::dropFriendRequest(const std::string& sender, const std::string& target) {
    Use use = write();
    Statement s(use, "DELETE FROM friend_requests WHERE sender = ?1 AND target = ?2");
    s.bind(1, sender).bind(2, target).run();
    return sqlite3_changes(use.db()) > 0;
}

std::int64_t Store::friendAwards(const std::string& player, const std::string& friendId) const {
    Use use = read();
    Statement s(use, "SELECT awards FROM friend_awards WHERE player = ?1 AND friend = ?2");
    s.bind(1, player).bind(2, friendId);
    return s.step() ? s.integer(0) : 0;
}

// One number is kept for each pair of player and friend, and a claim passes only if it is higher.
// With 2 stored, claims of 1 and 2 are refused and 3 passes; a claim of 5 would pass as well and
// close 3 and 4 for good. The first claim for a friend makes the row, whatever its number.
bool Store::claimFriendAward(const std::string& player, const std::string& friendId, std::int64_t kind) {
    Use use = write();
    // One statement: two claims of one reward racing each other cannot both raise the count.
    Statement s(
        use,
        "INSERT INTO friend_awards (player, friend, awards) VALUES (?1, ?2, ?3) ON CONFLICT (player, "
        "friend) DO UPDATE SET awards = excluded.awards WHERE excluded.awards > friend_awards.awards");
    s.bind(1, player).bind(2, friendId).bind(3, kind).run();
    return sqlite3_changes(use.db()) > 0;
}

std::string Store::inviterOf(const std::string& player) const {
    Use use = read();
    Statement s(use, "SELECT inviter FROM invites WHERE player = ?1");
    s.bind(1, player);
    return s.step() ? s.text(0) : std::string();
}

// An upsert and not a plain insert, since replaceInviteAwards() may have made the player's row
// already. Its claimed awards are not touched.
bool Store::nameInviter(const std::string& player, const std::string& inviter, std::int64_t now) {
    Use use = write();
    // One statement: two answers racing each other cannot both name an inviter.
    Statement s(
        use,
        "INSERT INTO invites (player, inviter, updated) VALUES (?1, ?2, ?3) ON CONFLICT (player) DO "
        "UPDATE SET inviter = excluded.inviter, updated = excluded.updated WHERE invites.inviter = ''");
    s.bind(1, player).bind(2, inviter).bind(3, now).run();
    return sqlite3_changes(use.db()) > 0;
}

std::int64_t Store::invitedCount(const std::string& inviter) const {
    Use use = read();
    Statement s(use, "SELECT COUNT(*) FROM invites WHERE inviter = ?1");
    s.bind(1, inviter);
    return s.step() ? s.integer(0) : 0;
}

std::string Store::inviteAwards(const std::string& player) const {
    Use use = read();
    Statement s(use, "SELECT awards FROM invites WHERE player = ?1");
    s.bind(1, player);
    return s.step() ? s.text(0) : std::string();
}

// A compare and swap on the list of claims: the caller reads inviteAwards(), works out the new
// list and passes both. If two callers start from the same list, the first to write wins; the row
// then no longer equals the second one's `before`, which gets false and has to read again.
bool Store::replaceInviteAwards(const std::string& player, const std::string& before,
                                const std::string& after, std::int64_t now) {
    Use use = write();
    Statement s(use,
                "INSERT INTO invites (player, awards, updated) VALUES (?1, ?3, ?4) ON CONFLICT (player) DO "
                "UPDATE SET awards = excluded.awards, updated = excluded.updated WHERE invites.awards = ?2");
    s.bind(1, player).bind(2, before).bind(3, after).bind(4, now).run();
    // A new row holds no earlier claims: only right when none were expected.
    return sqlite3_changes(use.db()) > 0;
}

// The four values together are the primary key, so the same act towards the same target passes
// once for a given day. If a player marks targets B and C and then B again, the answers are true,
// true, false, and countDay() gives 2.
bool Store::markDay(const std::string& kind, const std::string& player, const std::string& target,
                    const std::string& day) {
    Use use = write();
    Statement s(
        use,
        "INSERT INTO friend_days (kind, player, target, day) VALUES (?1, ?2, ?3, ?4) ON CONFLICT DO NOTHING");
    s.bind(1, kind).bind(2, player).bind(3, target).bind(4, day).run();
    return sqlite3_changes(use.db()) > 0;
}

std::int64_t Store::countDay(const std::string& kind, const std::string& player,
                             const std::string& day) const {
    Use use = read();
    Statement s(use, "SELECT COUNT(*) FROM friend_days WHERE kind = ?1 AND player = ?2 AND day = ?3");
    s.bind(1, kind).bind(2, player).bind(3, day);
    return s.step() ? s.integer(0) : 0;
}

// The view from the other side to countDay(): who marked this target on the day, each player once,
// since the key allows no second row.
std::vector<std::string> Store::dayRecordsToward(const std::string& kind, const std::string& target,
                                                 const std::string& day) const {
    Use use = read();
    Statement s(
        use, "SELECT player FROM friend_days WHERE kind = ?1 AND target = ?2 AND day = ?3 ORDER BY player");
    s.bind(1, kind).bind(2, target).bind(3, day);
    std::vector<std::string> out;
    while (s.step()) out.push_back(s.text(0));
    return out;
}

// Moves a score by `delta` and holds it between `floor` and `cap`, starting from 0 for a player
// not yet on the board. With 50 stored, a delta of -80 and a floor of 0 give 0. `floor` must not
// exceed `cap`, as std::clamp requires. Unlike submitScore() it can lower a score, and it renews
// `updated` even if the score stays the same.
std::int64_t Store::addToScore(const std::string& board, const std::string& player, std::int64_t delta,
                               std::int64_t floor, std::int64_t cap, std::int64_t now) {
    Use use = write();
    const auto before = scoreRow(use, board, player);
    const std::int64_t score = std::clamp((before ? before->second : 0) + delta, floor, cap);
    Statement s(
        use,
        "INSERT INTO scores (board, player, score, updated) VALUES (?1, ?2, ?3, ?4) ON CONFLICT (board, "
        "player) DO UPDATE SET score = excluded.score, updated = excluded.updated");
    s.bind(1, board).bind(2, player).bind(3, score).bind(4, now).run();
    // Called without looking at the change count, because this upsert has no WHERE and so always
    // writes the row.
    noteScore(use, board, before, player);
    return score;
}

std::int64_t Store::sendMail(const std::string& to, const std::string& from, const std::string& title,
                             const std::string& body, std::int64_t now) {
    Use use = write();
    Statement s(use, "INSERT INTO mail (recipient, sender, title, body, sent) VALUES (?1, ?2, ?3, ?4, ?5)");
    s.bind(1, to).bind(2, from).bind(3, title).bind(4, body).bind(5, now).run();
    // The id belongs to the last insert on this connection, so it is read before the Use ends and
    // another writer can insert.
    return sqlite3_last_insert_rowid(use.db());
}

std::optional<std::string> Store::phoneOf(const std::string& player) const {
    Use use = read();
    Statement s(use, "SELECT phone FROM phones WHERE player = ?1 ORDER BY bound DESC LIMIT 1");
    s.bind(1, player);
    if (!s.step()) return std::nullopt;
    return s.text(0);
}

std::optional<std::string> Store::playerOfPhone(const std::string& phone) const {
    Use use = read();
    Statement s(use, "SELECT player FROM phones WHERE phone = ?1");
    s.bind(1, phone);
    if (!s.step()) return std::nullopt;
    return s.text(0);
}

// Afterwards the player has this number alone, and the number has this player alone. If A holds
// number 1 and B number 2, binding 2 to A deletes A's row for 1 and turns the row for 2 over to A,
// which leaves B with none.
void Store::bindPhone(const std::string& phone, const std::string& player, std::int64_t now) {
    Use use = write();
    use.exec("BEGIN IMMEDIATE");
    try {
        // One number a player: binding another moves the player to it.
        Statement drop(use, "DELETE FROM phones WHERE player = ?1 AND phone <> ?2");
        drop.bind(1, player).bind(2, phone).run();
        Statement s(use,
                    "INSERT INTO phones (phone, player, bound) VALUES (?1, ?2, ?3) ON CONFLICT (phone) DO "
                    "UPDATE SET player = excluded.player, bound = excluded.bound");
        s.bind(1, phone).bind(2, player).bind(3, now).run();
        // Binding spends the code. tryPhoneCode() leaves a matching one in place, so without this
        // line it would go on matching until it expired.
        Statement used(use, "DELETE FROM phone_codes WHERE phone = ?1");
        used.bind(1, phone).run();
        use.exec("COMMIT");
    } catch (...) {
        use.exec("ROLLBACK");
        throw;
    }
}

// The statements of one kind of event counted over the last hour: how many there were for a key, the
// ones older than the hour (which count no more), and a new one.
struct Store::HourEvents {
    // In all three texts ?1 is the key. ?2 is the edge of the hour for `count` and `drop`, and the
    // event's own time for `add`. `count` takes what is later than the edge and `drop` what is
    // not, so each event falls under exactly one of them.
    const char* count;
    const char* drop;
    const char* add;
};

const Store::HourEvents Store::kPhoneCodeSends{
    "SELECT COUNT(*) FROM phone_code_sends WHERE phone = ?1 AND sent > ?2",
    "DELETE FROM phone_code_sends WHERE phone = ?1 AND sent <= ?2",
    "INSERT INTO phone_code_sends (phone, sent) VALUES (?1, ?2)"};
const Store::HourEvents Store::kPhoneCodeMisses{
    "SELECT COUNT(*) FROM phone_code_misses WHERE asker = ?1 AND missed > ?2",
    "DELETE FROM phone_code_misses WHERE asker = ?1 AND missed <= ?2",
    "INSERT INTO phone_code_misses (asker, missed) VALUES (?1, ?2)"};

// At a time of 10000 the edge is 6400: an event at 6401 still counts, one at 6400 does not. It
// only reads, so the caller runs it in the same transaction as the noteHourEvent() that follows;
// otherwise two callers could both find the last free place.
std::int64_t Store::hourEvents(Use& use, const HourEvents& kind, const std::string& key, std::int64_t now) {
    Statement count(use, kind.count);
    count.bind(1, key).bind(2, now - 3600);
    return count.step() ? count.integer(0) : 0;
}

// Old events of this key are cleared whenever a new one is added, so a busy key does not pile up
// rows. Those of a key that stays quiet remain, but are no longer counted.
void Store::noteHourEvent(Use& use, const HourEvents& kind, const std::string& key, std::int64_t now) {
    Statement drop(use, kind.drop);
    drop.bind(1, key).bind(2, now - 3600).run();
    Statement add(use, kind.add);
    add.bind(1, key).bind(2, now).run();
}

// Stores the code to be sent to a number, at most `maxPerHour` times an hour: with a limit of 5
// and five sends in the last hour the sixth call returns false, and the code stored before stays
// valid. A refusal is not counted as a send.
bool Store::keepPhoneCode(const std::string& phone, const std::string& code, std::int64_t now,
                          std::int64_t expires, std::int64_t maxPerHour) {
    Use use = write();
    use.exec("BEGIN IMMEDIATE");
    try {
        if (hourEvents(use, kPhoneCodeSends, phone, now) >= maxPerHour) {
            use.exec("ROLLBACK");
            return false;
        }
        noteHourEvent(use, kPhoneCodeSends, phone, now);
        // There is one code for a number, so a new one replaces the old and starts with its wrong
        // tries at 0. The asker's own count in phone_code_misses is not reset by it.
        Statement s(
            use,
            "INSERT INTO phone_codes (phone, code, expires, misses) VALUES (?1, ?2, ?3, 0) ON CONFLICT "
            "(phone) DO UPDATE SET code = excluded.code, expires = excluded.expires, misses = 0");
        s.bind(1, phone).bind(2, code).bind(3, expires).run();
        use.exec("COMMIT");
        return true;
    } catch (...) {
        use.exec("ROLLBACK");
        throw;
    }
}

// Two limits work together here: wrong tries by an asker across numbers, and wrong tries on one
// code by whoever makes them. With maxMisses at 5, an asker's fifth wrong try is still examined
// and answered Wrong, and the sixth gets Locked. A locked try is not recorded, so it does not
// lengthen the lock.
Store::PhoneCodeTry Store::tryPhoneCode(const std::string& phone, const std::string& asker,
                                        const std::string& code, std::int64_t now, std::int64_t maxMisses) {
    Use use = write();
    use.exec("BEGIN IMMEDIATE");
    try {
        // The asker's wrong tries of the last hour, on any number: at the limit not even the right code
        // is looked at, so a guesser learns nothing more from its next tries.
        if (hourEvents(use, kPhoneCodeMisses, asker, now) >= maxMisses) {
            use.exec("ROLLBACK");
            return PhoneCodeTry::Locked;
        }
        bool holds = false;
        {
            Statement s(use, "SELECT code FROM phone_codes WHERE phone = ?1 AND expires > ?2");
            s.bind(1, phone).bind(2, now);
            // An unknown number, an expired code, an empty answer and a wrong one all end up the
            // same, as a Wrong that counts against the asker.
            holds = s.step() && !code.empty() && s.text(0) == code;
        }
        if (holds) {
            // A right answer writes nothing, so the code stays and can be checked again until
            // bindPhone() deletes it or it expires.
            use.exec("ROLLBACK");
            return PhoneCodeTry::Holds;
        }
        // This path has to end in COMMIT: with a rollback the miss would vanish and neither limit
        // would ever be reached.
        noteHourEvent(use, kPhoneCodeMisses, asker, now);
        // The code itself is spent by its maxMisses-th wrong try, whoever made them.
        Statement count(use, "UPDATE phone_codes SET misses = misses + 1 WHERE phone = ?1");
        count.bind(1, phone).run();
        // Runs after the increment, so the try that brings `misses` to the limit removes the code
        // itself. It also clears an expired code; for a number without one both statements touch
        // no row.
        Statement spent(use, "DELETE FROM phone_codes WHERE phone = ?1 AND (misses >= ?2 OR expires <= ?3)");
        spent.bind(1, phone).bind(2, maxMisses).bind(3, now).run();
        use.exec("COMMIT");
        return PhoneCodeTry::Wrong;
    } catch (...) {
        use.exec("ROLLBACK");
        throw;
    }
}

// Changes an existing player only; for an unknown id no row matches and the nickname is dropped
// without an error.
void Store::setNickname(const std::string& player, const std::string& nickname) {
    Use use = write();
    Statement s(use, "UPDATE players SET nickname = ?2 WHERE id = ?1");
    s.bind(1, player).bind(2, nickname).run();
}

std::string Store::nicknameOf(const std::string& player) const {
    Use use = read();
    Statement s(use, "SELECT nickname FROM players WHERE id = ?1");
    s.bind(1, player);
    return s.step() ? s.text(0) : std::string();
}

void Store::keepBackup(const std::string& player, const std::string& document, std::int64_t now) {
    Use use = write();
    Statement s(use,
                "INSERT INTO backups (player, document, updated) VALUES (?1, ?2, ?3) ON CONFLICT (player) DO "
                "UPDATE SET document = excluded.document, updated = excluded.updated");
    s.bind(1, player).bind(2, document).bind(3, now).run();
}

// A later contact for the same award replaces the earlier one in full. claimScratchPrize() writes
// into the same table but leaves a contact that is already there.
void Store::keepPrizeContact(const std::string& player, int awardType, const PrizeContact& contact,
                             std::int64_t now) {
    Use use = write();
    Statement s(
        use,
        "INSERT INTO prize_contacts (player, award_type, phone, name, address, updated) VALUES (?1, ?2, "
        "?3, ?4, ?5, ?6) ON CONFLICT (player, award_type) DO UPDATE SET phone = excluded.phone, name = "
        "excluded.name, address = excluded.address, updated = excluded.updated");
    s.bind(1, player)
        .bind(2, static_cast<std::int64_t>(awardType))
        .bind(3, contact.phone)
        .bind(4, contact.name);
    s.bind(5, contact.address).bind(6, now).run();
}

std::optional<Store::PrizeContact> Store::prizeContactOf(const std::string& player, int awardType) const {
    Use use = read();
    Statement s(use, "SELECT phone, name, address FROM prize_contacts WHERE player = ?1 AND award_type = ?2");
    s.bind(1, player).bind(2, static_cast<std::int64_t>(awardType));
    if (!s.step()) return std::nullopt;
    return PrizeContact{s.text(0), s.text(1), s.text(2)};
}

// No value means that no backup was ever kept, which differs from a kept document that is empty.
std::optional<std::string> Store::backupOf(const std::string& player) const {
    Use use = read();
    Statement s(use, "SELECT document FROM backups WHERE player = ?1");
    s.bind(1, player);
    if (!s.step()) return std::nullopt;
    return s.text(0);
}

std::vector<Store::Mail> Store::mailOf(const std::string& player) const {
    Use use = read();
    Statement s(
        use,
        "SELECT id, recipient, sender, title, body, sent, read FROM mail WHERE recipient = ?1 ORDER BY id");
    s.bind(1, player);
    std::vector<Mail> out;
    while (s.step())
        out.push_back(
            Mail{s.integer(0), s.text(1), s.text(2), s.text(3), s.text(4), s.integer(5), s.integer(6) != 0});
    return out;
}

// The recipient is part of the condition, so a player cannot mark another's mail by guessing its
// id; that returns false, as an unknown id does. Mail that was read already still returns true,
// since SQLite counts a matched row as changed even if its value stays the same.
bool Store::markMailRead(const std::string& player, std::int64_t id) {
    Use use = write();
    Statement s(use, "UPDATE mail SET read = 1 WHERE id = ?1 AND recipient = ?2");
    s.bind(1, id).bind(2, player).run();
    return sqlite3_changes(use.db()) > 0;
}

std::int64_t Store::addNotice(const std::string& title, const std::string& body, std::int64_t starts,
                              std::int64_t ends) {
    Use use = write();
    Statement s(use, "INSERT INTO notices (title, body, starts, ends) VALUES (?1, ?2, ?3, ?4)");
    s.bind(1, title).bind(2, body).bind(3, starts).bind(4, ends).run();
    return sqlite3_last_insert_rowid(use.db());
}

// A notice runs from `starts` up to but not including `ends`: one from 100 to 200 is listed at 100
// and at 199, and no more at 200. Two notices that follow each other can thus share a boundary
// without showing together.
std::vector<Store::Notice> Store::notices(std::int64_t now) const {
    Use use = read();
    Statement s(
        use,
        "SELECT id, title, body, starts, ends FROM notices WHERE starts <= ?1 AND ?1 < ends ORDER BY id");
    s.bind(1, now);
    std::vector<Notice> out;
    while (s.step()) out.push_back(Notice{s.integer(0), s.text(1), s.text(2), s.integer(3), s.integer(4)});
    return out;
}

// The name is the key, so keeping a room again replaces its session, size and expiry and does not
// add a second one.
void Store::keepRoom(const Room& room) {
    Use use = write();
    Statement s(
        use,
        "INSERT INTO rooms (name, session, max_players, expires) VALUES (?1, ?2, ?3, ?4) ON CONFLICT "
        "(name) DO UPDATE SET session = excluded.session, max_players = excluded.max_players, expires = "
        "excluded.expires");
    s.bind(1, room.name)
        .bind(2, room.session)
        .bind(3, static_cast<std::int64_t>(room.maxPlayers))
        .bind(4, room.expires)
        .run();
}

void Store::dropRoom(const std::string& name) {
    Use use = write();
    Statement s(use, "DELETE FROM rooms WHERE name = ?1");
    s.bind(1, name).run();
}

// A room whose time is up is only left out of the list, from the very second of `expires` on; its
// row stays until dropRoom(), reset() or a new room of that name.
std::vector<Store::Room> Store::rooms(std::int64_t now) const {
    Use use = read();
    Statement s(use,
                "SELECT name, session, max_players, expires FROM rooms WHERE expires > ?1 ORDER BY name");
    s.bind(1, now);
    std::vector<Room> out;
    while (s.step()) out.push_back(Room{s.text(0), s.text(1), static_cast<int>(s.integer(2)), s.integer(3)});
    return out;
}

// ---- the welfare hub ----

Store::Welfare Store::welfareOf(const std::string& player) const {
    // A player without a welfare row gets the defaults of a new Welfare. The row is made by
    // whichever comes first of a login award, a counted payment and a free draw, so its other
    // columns may still be at 0.
    Use use = read();
    Welfare w;
    {
        Statement s(use, "SELECT login_days, login_day, pay_total, lucky_day FROM welfare WHERE player = ?1");
        s.bind(1, player);
        if (s.step()) {
            w.loginDays = s.integer(0);
            w.loginDay = s.integer(1);
            w.payTotal = s.integer(2);
            w.luckyDay = s.integer(3);
        }
    }
    Statement s(use, "SELECT goods FROM welfare_awards WHERE player = ?1 ORDER BY claimed, goods");
    s.bind(1, player);
    while (s.step()) w.claimed.push_back(s.text(0));
    return w;
}

// Counts days with a claim, not days in a row. With `maxDays` at 7, a first claim on day 100
// stores 1, a second on day 100 is refused, and one on day 105 makes it 2; after the seventh no
// day passes. A day before the last one claimed is refused too, so setting the date back gains
// nothing.
bool Store::claimLoginAward(const std::string& player, std::int64_t day, std::int64_t maxDays) {
    Use use = write();
    // One statement: the day's mark and the count go together, and two claims racing cannot both pass.
    Statement s(use,
                "INSERT INTO welfare (player, login_days, login_day) VALUES (?1, 1, ?2) ON CONFLICT (player) "
                "DO UPDATE SET login_days = welfare.login_days + 1, login_day = excluded.login_day WHERE "
                "welfare.login_days < ?3 AND welfare.login_day < excluded.login_day");
    s.bind(1, player).bind(2, day).bind(3, maxDays).run();
    return sqlite3_changes(use.db()) > 0;
}

// Each call records a new order, with no check for repeats. Its ledger_order stays NULL, and a
// unique index lets any number of NULLs stand side by side, so these rows do not clash with each
// other or with those of confirmLedgerOrder().
std::int64_t Store::confirmStoreOrder(const std::string& player, const std::string& product,
                                      std::int64_t cents, std::int64_t now) {
    Use use = write();
    Statement s(use, "INSERT INTO store_orders (player, product, cents, confirmed) VALUES (?1, ?2, ?3, ?4)");
    s.bind(1, player).bind(2, product).bind(3, cents).bind(4, now).run();
    return sqlite3_last_insert_rowid(use.db());
}

// The unique index on (player, ledger_order) lets one ledger order of a player be confirmed once.
// A repeat gives no value and leaves the payments as they were, so it is not paid twice.
std::optional<std::int64_t> Store::confirmLedgerOrder(const std::string& player,
                                                      const std::string& ledgerOrder,
                                                      const std::string& product, std::int64_t cents,
                                                      std::int64_t now) {
    Use use = write();
    Statement s(
        use,
        "INSERT INTO store_orders (player, product, cents, confirmed, ledger_order) VALUES (?1, ?2, ?3, "
        "?4, ?5) ON CONFLICT DO NOTHING");
    s.bind(1, player).bind(2, product).bind(3, cents).bind(4, now).bind(5, ledgerOrder).run();
    // Must come before the id is asked for: an insert that was turned away leaves
    // sqlite3_last_insert_rowid at some earlier insert, and the caller would get the id of another
    // order.
    if (sqlite3_changes(use.db()) == 0) return std::nullopt;
    return sqlite3_last_insert_rowid(use.db());
}

std::int64_t Store::confirmedPayments(const std::string& player) const {
    Use use = read();
    Statement s(use, "SELECT COALESCE(SUM(cents), 0) FROM store_orders WHERE player = ?1");
    s.bind(1, player);
    return s.step() ? s.integer(0) : 0;
}

// Adds a reported amount to pay_total if the confirmed orders cover the sum. Orders are in cents
// and the amount in whole units, and the integer division drops the rest: orders of 600 and 1250
// cents cover 18. With 6 counted, 12 more passes and makes 18; a further 1 is refused. The check
// stands twice because the first WHERE guards a new row and the second an existing one.
bool Store::countPayment(const std::string& player, std::int64_t amount) {
    Use use = write();
    // One statement: the total and the check against the confirmed orders go together, so two reports
    // racing each other cannot count one order twice.
    Statement s(
        use,
        "INSERT INTO welfare (player, pay_total) SELECT ?1, ?2 WHERE ?2 <= (SELECT COALESCE(SUM(cents), "
        "0) FROM store_orders WHERE player = ?1) / 100 ON CONFLICT (player) DO UPDATE SET pay_total = "
        "welfare.pay_total + excluded.pay_total WHERE welfare.pay_total + excluded.pay_total <= (SELECT "
        "COALESCE(SUM(cents), 0) FROM store_orders WHERE player = ?1) / 100");
    s.bind(1, player).bind(2, amount).run();
    return sqlite3_changes(use.db()) > 0;
}

// Reaching the total earns the award and does not use it up: a pay_total of 30 allows an award
// that needs 10 and another that needs 30, each once. A player who has no welfare row counts as
// not having reached it, even for a need of 0.
Store::AwardClaim Store::claimRechargeAward(const std::string& player, const std::string& goods,
                                            std::int64_t needs, std::int64_t now) {
    Use use = write();
    {
        Statement s(use, "SELECT pay_total FROM welfare WHERE player = ?1");
        s.bind(1, player);
        if (!s.step() || s.integer(0) < needs) return AwardClaim::NotReached;
    }
    Statement s(
        use,
        "INSERT INTO welfare_awards (player, goods, claimed) VALUES (?1, ?2, ?3) ON CONFLICT DO NOTHING");
    s.bind(1, player).bind(2, goods).bind(3, now).run();
    return sqlite3_changes(use.db()) > 0 ? AwardClaim::Granted : AwardClaim::Claimed;
}

// Passes once a day and only for a day later than the last one used. It shares the welfare row
// with the login award but changes only lucky_day, so neither claim affects the other.
bool Store::takeFreeDraw(const std::string& player, std::int64_t day) {
    Use use = write();
    Statement s(use,
                "INSERT INTO welfare (player, lucky_day) VALUES (?1, ?2) ON CONFLICT (player) DO UPDATE SET "
                "lucky_day = excluded.lucky_day WHERE welfare.lucky_day < excluded.lucky_day");
    s.bind(1, player).bind(2, day).run();
    return sqlite3_changes(use.db()) > 0;
}

// ---- the prop race ladder ----

std::int64_t Store::raceRankOf(const std::string& season, const std::string& player,
                               std::int64_t start) const {
    // A player with no place in the season stands at `start`. That is only an answer and is not
    // stored: the row is made by the first settleRace().
    Use use = read();
    Statement s(use, "SELECT rank FROM race_ranks WHERE season = ?1 AND player = ?2");
    s.bind(1, season).bind(2, player);
    return s.step() ? s.integer(0) : start;
}

// Settles a race for a player once and repeats the same answer afterwards. If `start` is 1 and
// `advance` adds 2, the first call gives {1, 3, true}, and a second for the same race gives {1, 3,
// false} without calling `advance`, even if the ladder has moved since. A settlement is found by
// race and player without the season, so a race's name must not return in another season.
Store::RaceSettlement Store::settleRace(const std::string& season, const std::string& race,
                                        const std::string& player, std::int64_t start,
                                        const std::function<std::int64_t(std::int64_t)>& advance) {
    Use use = write();
    // Takes the database's write lock at the start and not at the first write, so not even another
    // process can change the rank between reading it here and storing the new one.
    use.exec("BEGIN IMMEDIATE");
    try {
        RaceSettlement out;
        {
            Statement s(use, "SELECT pre_rank, rank FROM race_settlements WHERE race = ?1 AND player = ?2");
            s.bind(1, race).bind(2, player);
            if (s.step()) {
                out = {s.integer(0), s.integer(1), false};
                use.exec("COMMIT");
                return out;
            }
        }
        {
            Statement s(use, "SELECT rank FROM race_ranks WHERE season = ?1 AND player = ?2");
            s.bind(1, season).bind(2, player);
            out.preRank = s.step() ? s.integer(0) : start;
        }
        // Runs the caller's function while the writer is held and the transaction open. It must
        // therefore not call back into the store for a write, which would wait for itself, and
        // should be quick. If it throws, the transaction is rolled back and the race stays
        // unsettled.
        out.rank = advance(out.preRank);
        out.fresh = true;
        Statement keep(
            use,
            "INSERT INTO race_ranks (season, player, rank) VALUES (?1, ?2, ?3) ON CONFLICT (season, "
            "player) DO UPDATE SET rank = excluded.rank");
        keep.bind(1, season).bind(2, player).bind(3, out.rank).run();
        // A plain insert, since the lookup above found no settlement and the lock has kept others
        // out since. The ladder and this record are committed together; with the ladder alone, a
        // repeated call would advance the player twice.
        Statement mark(use,
                       "INSERT INTO race_settlements (race, player, pre_rank, rank) VALUES (?1, ?2, ?3, ?4)");
        mark.bind(1, race).bind(2, player).bind(3, out.preRank).bind(4, out.rank).run();
        use.exec("COMMIT");
        return out;
    } catch (...) {
        use.exec("ROLLBACK");
        throw;
    }
}

// ---- the mall and the scratch card ----

std::optional<std::int64_t> Store::mallRemaining(std::int64_t sortId) const {
    // No value means the mall has no such good, while 0 means that it is sold out.
    Use use = read();
    Statement s(use, "SELECT remaining FROM mall_stock WHERE sort_id = ?1");
    s.bind(1, sortId);
    if (!s.step()) return std::nullopt;
    return s.integer(0);
}

// Gives 0 or 1, as (player, sort_id) is the primary key of the orders.
std::int64_t Store::mallOrdersOf(const std::string& player, std::int64_t sortId) const {
    Use use = read();
    Statement s(use, "SELECT COUNT(*) FROM mall_orders WHERE player = ?1 AND sort_id = ?2");
    s.bind(1, player).bind(2, sortId);
    return s.step() ? s.integer(0) : 0;
}

// One piece of a good for each player, while the stock lasts. With one piece left, the first
// player gets Ordered and the stock falls to 0; the next player's order row is inserted, found
// without stock and rolled back as SoldOut.
Store::MallOrder Store::orderMallGood(const std::string& player, std::int64_t sortId,
                                      const std::string& phone, std::int64_t now) {
    Use use = write();
    use.exec("BEGIN IMMEDIATE");
    try {
        MallOrder result = MallOrder::Ordered;
        // Stays at -1 if the good has no row, which keeps an unknown good apart from one whose
        // stock is 0.
        std::int64_t remaining = -1;
        {
            Statement s(use, "SELECT remaining FROM mall_stock WHERE sort_id = ?1");
            s.bind(1, sortId);
            if (s.step()) remaining = s.integer(0);
        }
        if (remaining < 0) {
            result = MallOrder::NoSuchGood;
        } else {
            // Placed before the stock is looked at, so a player who has already ordered is told so
            // even when the good has sold out since. The order is provisional until the commit.
            Statement order(
                use,
                "INSERT INTO mall_orders (player, sort_id, phone, ordered) VALUES (?1, ?2, ?3, ?4) ON "
                "CONFLICT DO NOTHING");
            order.bind(1, player).bind(2, sortId).bind(3, phone).bind(4, now).run();
            if (sqlite3_changes(use.db()) == 0) {
                result = MallOrder::OrderedAlready;
            } else if (remaining < 1) {
                result = MallOrder::SoldOut;
            } else {
                Statement take(use, "UPDATE mall_stock SET remaining = remaining - 1 WHERE sort_id = ?1");
                take.bind(1, sortId).run();
            }
        }
        // The order and the stock it takes are one write; a refusal leaves neither.
        use.exec(result == MallOrder::Ordered ? "COMMIT" : "ROLLBACK");
        return result;
    } catch (...) {
        use.exec("ROLLBACK");
        throw;
    }
}

// A scratch prize can be claimed once by a player. The claim and its contact are written together,
// because scratchClaimOf() joins the two and would report no claim if the contact were missing.
Store::ScratchClaim Store::claimScratchPrize(const std::string& player, std::int64_t goods,
                                             const PrizeContact& contact, std::int64_t now) {
    Use use = write();
    use.exec("BEGIN IMMEDIATE");
    try {
        Statement claim(
            use,
            "INSERT INTO scratch_claims (player, goods, phone, claimed) VALUES (?1, ?2, ?3, ?4) ON CONFLICT "
            "DO NOTHING");
        claim.bind(1, player).bind(2, goods).bind(3, contact.phone).bind(4, now).run();
        // Checked before the contact is written, so a second claim cannot redirect the prize to
        // another address.
        if (sqlite3_changes(use.db()) == 0) {
            use.exec("ROLLBACK");
            return ScratchClaim::ClaimedAlready;
        }
        // The contact the prize goes to stands among the prize contacts under the prize's goods id
        // (3000 and up, apart from the challenge's award kinds), written with the claim.
        Statement kept(
            use,
            "INSERT INTO prize_contacts (player, award_type, phone, name, address, updated) VALUES "
            "(?1, ?2, ?3, ?4, ?5, ?6) ON CONFLICT (player, award_type) DO NOTHING");
        kept.bind(1, player).bind(2, goods).bind(3, contact.phone).bind(4, contact.name);
        kept.bind(5, contact.address).bind(6, now).run();
        use.exec("COMMIT");
        return ScratchClaim::Claimed;
    } catch (...) {
        use.exec("ROLLBACK");
        throw;
    }
}

std::optional<Store::PrizeContact> Store::scratchClaimOf(const std::string& player,
                                                         std::int64_t goods) const {
    Use use = read();
    // The contact alone is no proof of a claim, since keepPrizeContact() could have stored one
    // under the same number; the join asks for both rows. The phone returned is the contact's, not
    // the copy in the claim.
    Statement s(use,
                "SELECT c.phone, c.name, c.address FROM scratch_claims s JOIN prize_contacts c ON c.player = "
                "s.player AND c.award_type = s.goods WHERE s.player = ?1 AND s.goods = ?2");
    s.bind(1, player).bind(2, goods);
    if (!s.step()) return std::nullopt;
    return PrizeContact{s.text(0), s.text(1), s.text(2)};
}

// ---- who is asking ----

Store::CredentialRegistration Store::registerCredential(const std::string& player,
                                                        const std::string& credential, std::int64_t now) {
    // Binds a credential to a new id only: one that already has a player, backup or phone row, but
    // no credential, gets Unproven.
    return claimCredential(player, credential, now, true);
}

// Leaves out the test for a known id, so it can bind a credential to a player who already has
// data; whether that is right is the caller's to decide. A credential bound before is not replaced
// here either.
Store::CredentialRegistration Store::keepCredential(const std::string& player, const std::string& credential,
                                                    std::int64_t now) {
    return claimCredential(player, credential, now, false);
}

// The first credential of a player wins, and no path in it overwrites a digest. The same
// credential again gives Again, a different one Another. The form is checked and the digest
// computed before the writer is taken, so bad input costs no lock and others do not wait for the
// hashing.
Store::CredentialRegistration Store::claimCredential(const std::string& player, const std::string& credential,
                                                     std::int64_t now, bool newPlayerOnly) {
    if (player.empty() || !PlayerCredential::IsWellFormed(credential))
        return CredentialRegistration::Malformed;
    const std::string digest = codec::sha256Hex(credential);
    Use use = write();
    use.exec("BEGIN IMMEDIATE");
    try {
        CredentialRegistration result = CredentialRegistration::Registered;
        std::optional<std::string> held;
        {
            Statement kept(use, "SELECT digest FROM credentials WHERE player = ?1");
            kept.bind(1, player);
            if (kept.step()) held = kept.text(0);
        }
        // Comes before the test for a known id, because registering also makes the player: a
        // client that repeats its registration after losing the answer would otherwise be told
        // Unproven and not Again.
        if (held) {
            result = *held == digest ? CredentialRegistration::Again : CredentialRegistration::Another;
        } else if (newPlayerOnly) {
            // Every request naming an id made its player until credentials were bound at the id's
            // making, so a known id is one whose data came before any proof of its owner.
            Statement known(use,
                            "SELECT EXISTS (SELECT 1 FROM players WHERE id = ?1) OR EXISTS (SELECT 1 FROM "
                            "backups WHERE player = ?1) OR EXISTS (SELECT 1 FROM phones WHERE player = ?1)");
            known.bind(1, player);
            if (known.step() && known.integer(0) != 0) result = CredentialRegistration::Unproven;
        }
        if (result != CredentialRegistration::Registered) {
            use.exec("ROLLBACK");
            return result;
        }
        {
            // Only its digest is kept: a copy of the database names no player's credential. The player
            // is made in the same write.
            Statement s(use, "INSERT INTO credentials (player, digest, issued) VALUES (?1, ?2, ?3)");
            s.bind(1, player).bind(2, digest).bind(3, now).run();
            // The player may exist already when keepCredential() asks, and is then left as it is.
            // One made here has the default channel and version until seePlayer() fills them in,
            // and touchPlayer() will not report it as new.
            Statement made(use,
                           "INSERT INTO players (id, first_seen, last_seen) VALUES (?1, ?2, ?2) ON CONFLICT "
                           "(id) DO NOTHING");
            made.bind(1, player).bind(2, now).run();
        }
        use.exec("COMMIT");
        return result;
    } catch (...) {
        use.exec("ROLLBACK");
        throw;
    }
}

// Hashes what it is given and compares digests, as the credential itself is not stored. A text of
// the wrong length is turned away before any hashing or lock. A player without a credential gets
// false, the same as for a wrong one.
bool Store::credentialHolds(const std::string& player, const std::string& credential) const {
    if (player.empty() || credential.size() != 64) return false;
    const std::string digest = codec::sha256Hex(credential);
    Use use = read();
    Statement s(use, "SELECT digest FROM credentials WHERE player = ?1");
    s.bind(1, player);
    return s.step() && s.text(0) == digest;
}

// True for the first use of a checksum and false for each one after it. Nothing but reset()
// removes the rows, so a spent checksum does not become usable again with time.
bool Store::spendSignature(const std::string& checksum, std::int64_t now) {
    Use use = write();
    Statement s(use, "INSERT INTO spent_signatures (checksum, spent) VALUES (?1, ?2) ON CONFLICT DO NOTHING");
    s.bind(1, checksum).bind(2, now).run();
    return sqlite3_changes(use.db()) > 0;
}

// Keeps the latest day ever passed in and returns it. With 20000 stored, 19990 returns 20000 and
// changes nothing, and 20001 is stored and returned. Awards tied to a day thus see no day twice
// when the clock is set back, even across a restart. The table's CHECK holds it to a single row.
std::int64_t Store::raiseServiceDay(std::int64_t day) {
    Use use = write();
    {
        Statement s(use,
                    "INSERT INTO service_day (id, day) VALUES (1, ?1) ON CONFLICT (id) DO UPDATE SET day = "
                    "excluded.day WHERE excluded.day > service_day.day");
        s.bind(1, day).run();
    }
    Statement s(use, "SELECT day FROM service_day WHERE id = 1");
    return s.step() ? s.integer(0) : day;
}

}  // namespace services
