#pragma once
// The game server's web API and the content server of the local services, as routes on an HttpServer:
// every path the game calls answers as the game expects it (signed documents, JSON replies with their
// "code"), backed by the Store. The secrets the game signs with are the build's own (content/build/
// keys.json): the services check the signed uploads with them and sign what the game checks.
//
// Paths (all POST forms unless said):
//   /game/onlinesettings    the settings document: real-time rooms on, the messaging server's address,
//                           the content server for bundles; signed as the game checks it
//   /task/daily             today's word, signed over the request's key
//   /game/systime           the server clock
//   /game/getnewactivity    the running activities of the data folder's "activities.json", signed
//                           (docs/activities.md)
//   /game/readActMd5        the configuration digests, one per kind
//   /game/submitscore       a weekly top run: kept when its checksum holds and its score is within what
//                           a run of the distance and length its "info" reports can earn (2 beyond)
//                           (board "toprun" and the week's board)
//   /game/toprunrank        the weekly tournament: the week's ranking with its score bands, the time
//                           left, and last week's entries with each one's placing (GameApiTopRun.cpp)
//   /friend/submit          the friend system's figures (board "friends")
//   /game/submit            the social score report (board "social"), with the player's credential
//   /user/login             the registration: the player's best score and rank, signed; only with the
//                           player's credential (3501 otherwise: the game's best is never answered
//                           away by a refused login)
//   /collect/rank, /collect/award, /collect/submit, /collect/readUserCollectNum   the collect ranking of
//                           the list's first activity (sort id 5) per game id: totals, ranking, the
//                           final reward once the entry has "isend": 1, the gold boxes (GameApiCollect.cpp)
//   /friend/requestList, /friend/sendRequest, /friend/backRequest, /friend/requestAwardSubmit
//                           the collect activity's gift requests and gifts of the day
//   /user/readUserInfo, /user/updateUserLoginAward, /user/addUserPayNum, /user/updateUserPay
//                           the welfare hub: a login award a day for seven days, the payment total
//                           reported (counted only within the orders the store confirmed, 5106
//                           beyond), the recharge awards claimed once each (GameApiWelfare.cpp)
//   /store/pay              the desktop game's store simulator, when the services run with it: an
//                           order of the game's purchase ledger ("order", "productId", "price" as the
//                           game writes it) paid once, answered with its "orderId" (5108 when the
//                           services run without the simulator, 5109 when that order was paid)
//   /game/getDrawConfig     the treasure-hunt lottery's configuration, none when the key is current
//   /game/getTreasureProb   the treasure chests' odds (sample odds of the services, treasureOdds), and
//                           with "type" 1 the new-login award's week
//   /collect/getRemain, /collect/updateUserOrder   the mall's physical stock (code 200) and orders
//   /collect/exchangeGoods  the scratch card's real prize, claimed once per player with its contact; a
//                           repeated claim is answered as the first (GameApiLottery.cpp)
//   /com/submitUid, /user/updateUserInfo, /vip/update,
//   /game/actDrawSubmit, /game/updateActScoreData   taken and answered {"code":0}
//   /pvp/randUser, /pvp/heart, /pvp/pvpList   the trophy duel against a robot (services/DuelRobot.h)
//   /backup/search          every player owns the restore feature here ({"code":0})
//   /backup/saveData        the player's cloud backup, kept when signed and a JSON object
//   /backup/readData        the kept backup as "data"; code 3305 when there is none
//   /backup/sendCodeMsg     a verification code for a phone number, "sent" by textMessage
//   /backup/bindPhone       binds the number when the code holds (3406 when not; 3401 when the number
//                           holds another player's cloud data, which the game then offers to restore)
//   /backup/bindSdkPhone    binds the number the platform already verified, unless another player
//                           holds it (3406: only the number's code moves it)
//   /backup/readUserBind    3402 with the bound "phone", else 0
//   /backup/searchBindPhone 3302 when the number belongs to another player, else 0 (the asking
//                           player's credential and signature first)
//   /backup/restoreUserData the cloud backup of the number's player as "data"; 3305 when none
//   /backup/reseatUserAction, /game/submitGold, /friend/addSnsFriend,
//   /game/updateUserMail    taken and answered {"code":0}
//   /friend/list            an empty signed friend list (no social network stands behind it here)
//   /friend/friendList      the own friend system's list: the player and the friends, with their
//                           progress and the key rewards the player collected of each (GameApiFriends.cpp)
//   /friend/inviteList, /friend/inviteAction, /friend/addFriend, /friend/mulitFriends,
//   /friend/delFriend, /friend/searchUser, /friend/awardSubmit, /user/readUserList
//                           friend requests and their answers, removal, search, rewards, profiles
//   /game/poke              the friend poke (checked against the build's poke key); legacy pokes taken
//   /game/callFriendBack    once a day per friend; /game/sendGift once a day per friend, ten a day
//                           (8001 beyond), left as a mail for the friend
//   /friend/shareFriend     the player came through the named player's share: they become friends
//                           (3203 when no such player)
//   /game/poke, /game/brag, /game/collect   taken
//   /user/register          the nickname (7001 when empty, too long or not printable)
//   /game/getUserInfo       another player's public figures: best score and rank of the top runs
//   /vip/read               no membership
//   /game/getUserPush       the push waiting for the player in pushes.json of the data folder
//                           ({"<player id>": {"pushType": 1, "msgType": 2, "productsId": "dajiangsai"}});
//                           an empty record without one (3501 without the player's credential)
//   /game/getMsgList, /game/readUserMail   no server mail, no personal reward mail
//   /photon/getPvpInfo      the current season (the calendar month)
//   /photon/randUser        the ranked prop race's match search: searchers at the same time share a
//                           room, a lone one races robots after a wait (services/RaceMatch.h)
//   /photon/settleHeart     the settlement of such a room, from the race logic's finishes
//   /photon/getMatchConfig, /photon/getBroadCast, /photon/getMatchRank, /photon/joinMatch,
//   /photon/settleMatchHeart, /photon/recieveMatchAward   the league of the day: a preliminary to
//                           20:00, the second stage to 20:50 and a final of five rounds from 21:00
//                           (UTC+8); the stages' races searched as the ranked race's, points by
//                           place per settled race, rankings, the ticker, the final's rounds (finalists share
//                           a room or race robots; a round's winner plays on, the others are out) and the
//                           final prize's contact (kept, never logged) (GameApiLeague.cpp)
//   GET /content/bundles/<app version>/v<bundle version>/<platform>/<file>   the shipped bundles
//   GET /content/pictures/<file>   pictures of the content folder's Textures
//   /game/challenge         the month's challenge announcement: the activity of the data folder's
//                           challenge.json (code 0 running, 202 reward period, 2000 high score; title,
//                           content, popType, imgUrl, award), else a running challenge of the calendar
//                           month (UTC)
//   /game/challengeRank     the challenge ranking of the top runs: "type" 1 the top list from "offset" to
//                           the end index "limit", 2 the players around the caller
//   /game/challengeAward    the caller's reward: waiting ("isaward" 1) in the reward period for a ranked
//                           player, with the activity's award
//   /game/submitTel         a physical prize's contact (11-digit phone, name, address), kept; never
//                           written to any log
//   /user/credential        registers the credential the player's game made ("credential", 64 hex
//                           digits; 3504 otherwise) and makes the player with it: the first one holds,
//                           the same one again is accepted, another is refused (3503), and an id the
//                           services knew before any credential is not taken (3505)
//   GET /services/status    what the services hold (how many players, how many logged in), as JSON;
//                           no player is named
// Every text a reply carries for a player to read (titles, tabs, prize and rank names) is in the
// language the request asks by its Accept-Language header, English when it asks none the services hold
// (services/Languages.h); player names are sent as they are.
// Every request that names a known user id ("userid", "userId", "snsid") records the player as seen;
// only a credential's registration makes a player.
// A route that reads or changes a player's own data (the welfare hub, the lottery's orders and
// prizes, the cloud backup and the phone binding, friends and mail, nickname, every score) asks for
// the signature and that player's credential (field "credential", else 3501); an upload or a claim
// spends its signature (a second use is 3502). A phone binding or restore asks for the code sent to
// the number: a code holds ten minutes, five wrong tries spend it, an asker's fifth wrong try in an
// hour refuses its tries for the rest of that hour (3407), and a number is sent five codes an hour at
// most (6104).
#include <atomic>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "services/ActivityList.h"
#include "services/DuelRobot.h"
#include "services/HttpServer.h"
#include "services/RaceMatch.h"
#include "services/Store.h"

namespace services {

class GameApi {
  public:
    struct Config {
        std::string contentDir;  // the game's content (bundles, pictures, the build's keys)
        std::string imHost;   // the messaging server's host, as the settings give it (the game adds the port)
        std::string dataDir;  // the services' data folder (the operator's activity list); may be empty
        // What the status page lists as logged in to the messaging server.
        std::function<std::vector<std::string>()> online;
        // "host:port" of the race rooms a friend room's race is played on, and the members of a
        // messaging session (a friend room), for the race route of a room's start.
        std::string roomAddress;
        std::function<std::vector<std::string>(const std::string& sessionId)> sessionMembers;
        // Seconds since the epoch (the services' clock; tests set their own).
        std::function<std::int64_t()> now;
        // Where a phone's verification code goes: the services stand in for the text-message gateway
        // (unset: printed on the services' output, for the person at the game).
        std::function<void(const std::string& phone, const std::string& code)> textMessage;
        // The challenge activity's document (unset or missing: the default monthly challenge).
        std::string challengeFile;
        // The race server's address given with every race match, and a race room's finishes by room
        // name (unset: no finishes, every racer unfinished).
        std::string raceServer;
        std::function<std::optional<RaceMatch::Finishes>(const std::string& roomName)> raceFinishes;
        RaceMatch::Waits raceWaits;
        // The desktop's store simulator ("/store/pay") pays orders of the game's purchase ledger; off,
        // no order is paid there (the services then confirm no payment at all).
        bool storeSimulator = false;
        // The birthday season: from yesterday for a week the jinli board is on sale (with the switch of
        // the themed sales on) and the notice board carries the birthday notice, whose button opens the
        // birthday popup. Off: neither.
        bool birthdaySeason = false;
    };

    // The routes go onto the server; the server and the store must outlive the API.
    GameApi(HttpServer& server, Store& store, Config config);

    // The settings document the game downloads, unsigned ("[key]value..." in order).
    // The running holiday mission calendar of "/game/getLimitMissionAct".
    nlohmann::ordered_json holidayMissionActivity() const;
    std::string settingsDocument() const;
    // The birthday season's span at the time (UTC seconds, the end excluded): from the start of
    // yesterday (UTC+8) for a week.
    std::pair<std::int64_t, std::int64_t> birthdaySeason() const;
    // The real-time PVP season of now, as the season reply's "data".
    nlohmann::ordered_json pvpSeason() const;
    // The running prop race season's id ("S" and the UTC year and month).
    std::string pvpSeasonId() const;
    // Moves the settling player's rank by his place in the settlement (once a race, with his
    // credential) and writes his rank before and after into his entry.
    void settleRaceRank(const std::string& roomId, const std::string& user, const std::string& credential,
                        nlohmann::ordered_json& data);
    // The signed daily-word reply for a request key at a time.
    std::string dailyWordReply(const std::string& key, std::int64_t now) const;
    // The daily word at a time (seconds since the epoch): one a UTC day.
    static std::string wordOfDay(std::int64_t at);

    // The challenge activity in force: the configured document over the defaults of the month of now.
    nlohmann::ordered_json challengeActivity() const;

    // The operator's pushes, by player id, in the data folder ("/game/getUserPush").
    static constexpr const char* kPushesFile = "pushes.json";

    // The boards the uploads fill.
    static constexpr const char* kTopRunBoard = "toprun";
    static constexpr const char* kFriendsBoard = "friends";
    static constexpr const char* kSocialBoard = "social";
    // Tournament weeks run Monday 00:00 to Monday 00:00 UTC, numbered from the week of 2024-01-01.
    static std::int64_t topRunWeek(std::int64_t at);
    static std::string topRunWeekBoard(std::int64_t week);
    // The tournament's bands, highest first, and the placing (1 best) a week's score earns by them.
    static constexpr std::int32_t kTopRunBands[] = {500000, 250000, 100000, 10000, 0};
    static int topRunPlacing(std::int64_t score);
    // The most one run can score: an hour at the level's top speed with the max-speed bonus (440 m/s)
    // at the highest multiplier the game's terms add up to (mission set 30, booster 7, day event 5,
    // plus 10, character, combination, ten-times and auto terms within 100, doubled: 200 a metre) is
    // 316,800,000, with room for the pickups' points. Beyond it a score is no run's.
    static constexpr std::int64_t kMaxRunScore = 400'000'000;
    // The most a run of that distance (metres) and length (seconds) can score, by the game's own rules
    // (restated here from src/run: GameStats::CalculateScore, AddScoreForPickup and
    // CoinToScoreConversion, PlayerInfoPowerups' multipliers, SpawnPointManager's spacing): each metre
    // at the highest multiplier (200), a power-up's 30 points at that multiplier for every 30 metres
    // (ten times as dense as the spawn points lay them, which leaves room for the activities' letters
    // and boxes), and five coins a metre counted twice (double coins) at the highest coin rate (twice
    // the mission multiplier, at most 30), plus one pickup's points at the start. The distance counts
    // no further than the top speed (440 m/s, above) covers in the run's length and a second.
    static std::int64_t runScoreBound(double meters, double seconds);
    static constexpr std::int64_t kTopSpeedMetresPerSecond = 440;

  private:
    HttpServer::Reply submitScore(const HttpServer::Request& r);
    HttpServer::Reply socialScore(const HttpServer::Request& r);
    HttpServer::Reply registerUser(const HttpServer::Request& r);
    HttpServer::Reply saveBackup(const HttpServer::Request& r);
    HttpServer::Reply readBackup(const HttpServer::Request& r);
    HttpServer::Reply status() const;
    HttpServer::Reply treasureOdds() const;
    HttpServer::Reply sendPhoneCode(const HttpServer::Request& r);
    HttpServer::Reply bindPhone(const HttpServer::Request& r, bool verified);
    HttpServer::Reply restoreByPhone(const HttpServer::Request& r);
    // Why the request's "code" does not prove its "phone" for the asker (each wrong try counted), or
    // nothing when it does.
    std::optional<HttpServer::Reply> refusedPhoneCode(const HttpServer::Request& r, const std::string& asker);
    HttpServer::Reply nickname(const HttpServer::Request& r);
    HttpServer::Reply userInfo(const HttpServer::Request& r);
    HttpServer::Reply challengeRank(const HttpServer::Request& r);
    HttpServer::Reply challengeAward(const HttpServer::Request& r);
    HttpServer::Reply submitTel(const HttpServer::Request& r);
    HttpServer::Reply topRunRank(const HttpServer::Request& r);
    void registerCaller(const HttpServer::Request& r);
    // The own friend system's routes (GameApiFriends.cpp).
    void routeFriends(
        const std::function<void(const char*, std::function<HttpServer::Reply(const HttpServer::Request&)>)>&
            route);
    // The collect rankings and the activity friends' gifts (GameApiCollect.cpp).
    void routeCollect(
        const std::function<void(const char*, std::function<HttpServer::Reply(const HttpServer::Request&)>)>&
            route);
    // The welfare hub's state (GameApiWelfare.cpp).
    void routeWelfare(
        const std::function<void(const char*, std::function<HttpServer::Reply(const HttpServer::Request&)>)>&
            route);
    // The treasure-hunt lottery's configuration, the mall's physical stock and orders and the scratch
    // card's prize claims (GameApiLottery.cpp).
    void routeLottery(
        const std::function<void(const char*, std::function<HttpServer::Reply(const HttpServer::Request&)>)>&
            route);
    // The league's routes (GameApiLeague.cpp).
    void routeLeague(
        const std::function<void(const char*, std::function<HttpServer::Reply(const HttpServer::Request&)>)>&
            route);
    // The list's first entry when it is a collect ranking (sort id 5).
    struct CollectActivity {
        bool running = false;
        bool ended = false;
        int gameId = 0;
        int type = 0;
    };
    CollectActivity collectActivity() const;
    nlohmann::ordered_json fellowEntry(const std::string& id, const std::string& viewer) const;
    // The service day (days since the epoch in UTC+8): the clock's, but never before a day used
    // already (kept in the store), and its date text.
    std::int64_t serviceDay() const;
    std::string today() const;
    // Why a request that reads or changes the player's data is refused, or nothing: the signature over
    // the fields covered, the player's credential ("credential"), and with spend the signature not used
    // before (it is spent here).
    std::optional<HttpServer::Reply> refusedCaller(const HttpServer::Request& r, const std::string& player,
                                                   std::initializer_list<const char*> covered,
                                                   bool spend = false) const;
    std::int64_t now() const { return config_.now(); }
    // The start of today in China (UTC+8), in seconds since 1970.
    std::int64_t chinaDayStart() const { return (now() + 8 * 3600) / 86400 * 86400 - 8 * 3600; }

    HttpServer& server_;
    Store& store_;
    Config config_;
    std::string origin_;  // "https://127.0.0.1:<port>"
    DuelRobot duelRobot_;
    std::unique_ptr<RaceMatch> raceMatch_;
    // The league's preliminary and second-stage races, searched as the ranked race is.
    std::unique_ptr<RaceMatch> leagueStage_;
    // The league final's rounds: finalists asking at the same time share a room, a lone one races robots.
    std::unique_ptr<RaceMatch> leagueFinal_;
    ActivityList activities_;
    mutable std::atomic<std::int64_t> serviceDay_{0};
};

// The SHA-1 the game signs its requests with: hex of the text followed by the request salt.
std::string signedChecksum(const std::string& text);

}  // namespace services
