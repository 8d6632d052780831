// The own friend system as the game server keeps it: friends both ways, requests waiting for an
// answer, each player's progress as friends see it, the key rewards collected per friend, and the
// once-a-day call-backs and gifts. Every answer carries the codes the game reads.
#include <algorithm>
#include <ctime>

#include "data/store/BuildKeys.h"
#include "services/GameApi.h"
#include "services/GameApiReplies.h"

namespace services {

namespace {

using namespace replies;

// A friend list holds at most this many friends; a player at most this many waiting requests.
constexpr std::size_t kMaxFriends = 100;
constexpr std::size_t kMaxRequests = 50;
constexpr std::int64_t kGiftsPerDay = 10;
// The store's title of a friend's gift mail.
constexpr const char* kGiftTitle = "friend gift";

enum Code : int {
    kNoSuchUser = 3101,
    kAlreadyFriends = 3202,
    kOwnListFull = 3203,
    kOtherListFull = 3205,
    kAlreadyAsked = 3206,
    kCannotAsk = 3207,
    kOtherRequestsFull = 3208,
    kAwardCollected = 3301,
    kGiftLimit = 8001,
    kInviteAccepted = 200,
    kNoInviter = 5001,
    kInviterNamed = 5002,
    kInviterIsFriend = 5003,
    kTierNotClaimable = 5004,
};

// Invited players each reward tier needs (tier N is the digit N of the claimed text).
constexpr std::int64_t kTierNeeds[] = {1, 2, 4, 7, 10};

// Ids of one list field: joined by ",", empty parts and blanks left out, at most `limit`.
std::vector<std::string> idList(const std::string& text, std::size_t limit) {
    std::vector<std::string> out;
    std::size_t from = 0;
    while (from <= text.size() && out.size() < limit) {
        const std::size_t comma = std::min(text.find(',', from), text.size());
        std::string id = text.substr(from, comma - from);
        id.erase(std::remove_if(id.begin(), id.end(), [](unsigned char c) { return std::isspace(c); }),
                 id.end());
        if (!id.empty() && id.size() <= 128) out.push_back(std::move(id));
        from = comma + 1;
    }
    return out;
}

// The level a key reward of a kind (1, 2, 3) needs of the friend.
int levelFor(std::int64_t kind) {
    return kind == 1 ? 5 : kind == 2 ? 10 : 15;
}

}  // namespace

std::int64_t GameApi::serviceDay() const {
    const std::int64_t shifted = now() + 8 * 3600;
    const std::int64_t clock = shifted >= 0 ? shifted / 86400 : (shifted - 86399) / 86400;
    std::int64_t used = serviceDay_.load();
    if (used != 0 && clock <= used) return used;
    const std::int64_t kept = store_.raiseServiceDay(clock);
    while (used < kept && !serviceDay_.compare_exchange_weak(used, kept)) {
    }
    return std::max(used, kept);
}

std::optional<HttpServer::Reply> GameApi::refusedCaller(const Request& r, const std::string& player,
                                                        std::initializer_list<const char*> covered,
                                                        bool spend) const {
    if (!signatureHolds(r, covered)) return refused(1, "checksum");
    if (!store_.credentialHolds(player, r.field("credential")))
        return refused(kNotThePlayer, "not the player's credential");
    // Spent last: a refused request uses up nothing.
    std::string checksum = r.field("checksum");
    for (char& c : checksum) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (spend && !store_.spendSignature(checksum, now()))
        return refused(kSignatureSpent, "the signature was used already");
    return std::nullopt;
}

std::string GameApi::today() const {
    const std::time_t t = static_cast<std::time_t>(serviceDay() * 86400);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[16];
    std::strftime(buf, sizeof buf, "%Y-%m-%d", &tm);
    return buf;
}

nlohmann::ordered_json GameApi::fellowEntry(const std::string& id, const std::string& viewer) const {
    const auto progress = store_.friendProgress(id);
    auto best = store_.rankOf(kFriendsBoard, id);
    if (!best) best = store_.rankOf(kTopRunBoard, id);
    return {{"userId", id},
            {"nick", store_.nicknameOf(id)},
            {"role", "0"},
            {"score", best ? best->score : 0},
            {"topRank", 0},
            {"grade", progress.grade},
            {"games", progress.games},
            {"award", id == viewer ? 0 : store_.friendAwards(viewer, id)},
            {"trophyRank", 5},
            {"Character", "0"},
            {"Hoverboard", "0"},
            {"SuperVIP", 0},
            {"rank", 0},
            {"UsingFrame", 0}};
}

void GameApi::routeFriends(
    const std::function<void(const char*, std::function<Reply(const Request&)>)>& route) {
    route("/friend/submit", [this](const Request& r) {
        if (auto no = refusedCaller(r, r.field("userId"), {"userId", "grade", "games"}, true)) return *no;
        const auto score = number(r.field("score"));
        const auto grade = number(r.field("grade"));
        const auto games = number(r.field("games"));
        // A submit's runs are those since the last one: more than a day of play in one is no report.
        if (!score || *score < 0 || *score > kMaxRunScore || !grade || *grade < 0 || *grade > 100000 || !games ||
            *games < 0 || *games > 10000 || r.field("userId").empty())
            return refused(2, "bad figures");
        store_.submitScore(kFriendsBoard, r.field("userId"), *score, now());
        store_.keepFriendProgress(r.field("userId"), *grade, *games, now());
        return ok();
    });
    // The player first, then the friends in the order they became friends.
    route("/friend/friendList", [this](const Request& r) {
        if (auto no = refusedCaller(r, r.field("userId"), {"userId"})) return *no;
        const std::string self = r.field("userId");
        nlohmann::ordered_json list = nlohmann::ordered_json::array();
        list.push_back(fellowEntry(self, self));
        for (const std::string& id : store_.friendsOf(self)) list.push_back(fellowEntry(id, self));
        const std::time_t t = static_cast<std::time_t>(now() + 8 * 3600);
        std::tm tm{};
        gmtime_r(&t, &tm);
        // The friend week runs Monday to Sunday.
        const int weekday = (tm.tm_wday + 6) % 7;
        return json(
            {{"code", 0},
             {"data", {{"week", tm.tm_yday / 7 + 1}, {"day", 7 - weekday}, {"list", std::move(list)}}}});
    });
    // A player who came through a friend's share becomes that friend's friend.
    route("/friend/shareFriend", [this](const Request& r) {
        if (auto no = refusedCaller(r, r.field("userId"), {"userId", "targetId"})) return *no;
        const std::string self = r.field("userId"), other = r.field("targetId");
        if (self.empty() || other.empty() || self == other || !store_.player(other))
            return refused(kOwnListFull, "no such player");
        store_.addFriends(self, other, now());
        return ok();
    });
    route("/friend/inviteList", [this](const Request& r) {
        if (auto no = refusedCaller(r, r.field("userId"), {"userId"})) return *no;
        nlohmann::ordered_json list = nlohmann::ordered_json::array();
        for (const auto& request : store_.friendRequestsTo(r.field("userId"))) {
            auto entry = fellowEntry(request.sender, request.sender);
            entry["type"] = request.type;
            list.push_back(std::move(entry));
        }
        return json({{"code", 0}, {"data", {{"list", std::move(list)}}}});
    });
    // One request: made, or what stands in its way.
    auto ask = [this](const std::string& self, const std::string& other, int type) -> int {
        if (self.empty() || other.empty() || self == other || !store_.player(other)) return kCannotAsk;
        if (store_.areFriends(self, other)) return kAlreadyFriends;
        if (store_.friendsOf(self).size() >= kMaxFriends) return kOwnListFull;
        if (store_.friendsOf(other).size() >= kMaxFriends) return kOtherListFull;
        if (store_.friendRequestsTo(other).size() >= kMaxRequests) return kOtherRequestsFull;
        return store_.addFriendRequest(self, other, type, now()) ? 0 : kAlreadyAsked;
    };
    // An answer to one waiting request: accepted (friends both ways) or rejected.
    auto answer = [this](const std::string& self, const std::string& sender, bool accept) -> int {
        if (!store_.dropFriendRequest(sender, self)) return kCannotAsk;
        if (!accept) return 0;
        if (store_.friendsOf(self).size() >= kMaxFriends) return kOwnListFull;
        if (store_.friendsOf(sender).size() >= kMaxFriends) return kOtherListFull;
        store_.addFriends(self, sender, now());
        store_.dropFriendRequest(self, sender);
        return 0;
    };
    route("/friend/addFriend", [this, ask](const Request& r) {
        if (auto no = refusedCaller(r, r.field("userId"), {"userId", "targetId"})) return *no;
        const auto type = number(r.field("type"));
        const int code = ask(r.field("userId"), r.field("targetId"), type ? static_cast<int>(*type) : 1);
        return code == 0 ? ok() : refused(code, "not asked");
    });
    route("/friend/inviteAction", [this, answer](const Request& r) {
        if (auto no = refusedCaller(r, r.field("userId"), {"userId", "targetId", "type"})) return *no;
        const int code = answer(r.field("userId"), r.field("targetId"), r.field("type") == "1");
        return code == 0 ? ok() : refused(code, "not answered");
    });
    // Type 1 asks every listed player, type 0 accepts every listed request; one result per id.
    route("/friend/mulitFriends", [this, ask, answer](const Request& r) {
        if (auto no = refusedCaller(r, r.field("userId"), {"userId", "targetId"})) return *no;
        const std::string type = r.field("type");
        if (type != "0" && type != "1") return refused(2, "unknown type");
        nlohmann::ordered_json results = nlohmann::ordered_json::array();
        for (const std::string& id : idList(r.field("targetId"), kMaxFriends)) {
            const int code =
                type == "1" ? ask(r.field("userId"), id, 3) : answer(r.field("userId"), id, true);
            results.push_back({{"targetId", id}, {"code", code}});
        }
        return json({{"code", 0}, {"data", std::move(results)}});
    });
    route("/friend/delFriend", [this](const Request& r) {
        if (auto no = refusedCaller(r, r.field("userId"), {"userId", "targetId"})) return *no;
        if (!store_.areFriends(r.field("userId"), r.field("targetId"))) return refused(3209, "not friends");
        store_.removeFriends(r.field("userId"), r.field("targetId"));
        return ok();
    });
    // The searched id is the form's "userId".
    route("/friend/searchUser", [this](const Request& r) {
        if (!signatureHolds(r, {"userId"})) return refused(1, "checksum");
        const std::string id = r.field("userId");
        if (id.empty() || !store_.player(id)) return refused(kNoSuchUser, "no such user");
        const auto best = store_.rankOf(kTopRunBoard, id);
        return json({{"code", 0},
                     {"data",
                      {{"nick", store_.nicknameOf(id)},
                       {"role", "0"},
                       {"topRank", 0},
                       {"hscore", best ? best->score : 0},
                       {"trophyRank", 5},
                       {"UsingFrame", 0}}}});
    });
    // The nearby players' profiles: the players the services know, in the asked order.
    route("/user/readUserList", [this](const Request& r) {
        if (!signatureHolds(r, {"userId"})) return refused(1, "checksum");
        nlohmann::ordered_json list = nlohmann::ordered_json::array();
        for (const std::string& id : idList(r.field("userId"), 200)) {
            if (!store_.player(id)) continue;
            const auto best = store_.rankOf(kTopRunBoard, id);
            list.push_back({{"uid", id},
                            {"nick", store_.nicknameOf(id)},
                            {"role", "0"},
                            {"topRank", 0},
                            {"hscore", best ? best->score : 0},
                            {"MaxTopRunTrophy", 5},
                            {"UsingFrame", 0}});
        }
        return json({{"code", 0}, {"data", std::move(list)}});
    });
    // A key reward of a friend: only for a friend who reached its level, and only once.
    route("/friend/awardSubmit", [this](const Request& r) {
        if (auto no = refusedCaller(r, r.field("userId"), {"userId", "targetId", "type"}, true)) return *no;
        const std::string self = r.field("userId"), other = r.field("targetId");
        const auto kind = number(r.field("type"));
        if (!kind || *kind < 1 || *kind > 3) return refused(2, "unknown award");
        if (!store_.areFriends(self, other)) return refused(3209, "not friends");
        if (store_.friendProgress(other).grade < levelFor(*kind))
            return refused(kAwardCollected, "not reached");
        if (!store_.claimFriendAward(self, other, *kind))
            return refused(kAwardCollected, "collected already");
        return ok();
    });
    // The friend system's poke carries the build's application key and secret; the legacy social
    // network's poke does not and is taken as before.
    route("/game/poke", [](const Request& r) {
        if (!r.has("appkey")) return Reply{200, "[ok]1"};
        if (!signatureHolds(r, {"userId", "targetId", "appkey", "appsecret"})) return refused(1, "checksum");
        if (r.field("appkey") != BuildKeys::Get(BuildKeys::kPokeAppKey) ||
            r.field("appsecret") != BuildKeys::Get(BuildKeys::kPokeAppSecret))
            return refused(2, "unknown application");
        return ok();
    });
    route("/game/callFriendBack", [this](const Request& r) {
        if (auto no = refusedCaller(r, r.field("userId"), {"userId", "targetId"}, true)) return *no;
        const std::string self = r.field("userId"), other = r.field("targetId");
        if (!store_.areFriends(self, other)) return refused(3209, "not friends");
        if (!store_.markDay("callback", self, other, today())) return refused(3210, "called today");
        return ok();
    });
    // The invite-a-new-player state: how many named this player as their inviter, whether this player
    // named one, and the reward tiers claimed.
    route("/game/getComInfo", [this](const Request& r) {
        if (auto no = refusedCaller(r, r.field("userId"), {"userId", "type"})) return *no;
        const std::string self = r.field("userId");
        if (self.empty()) return refused(2, "no player");
        return json({{"code", 0},
                     {"data",
                      {{"userComInfo",
                        {{"inviteNum", store_.invitedCount(self)},
                         {"isInvite", store_.inviterOf(self).empty() ? 0 : 1},
                         {"inviteAward", store_.inviteAwards(self)}}}}}});
    });
    // A tier claim sends the claimed text with the new tier behind "|": taken only when it adds one
    // tier not claimed before whose count is reached; an inviter is named once, never oneself or a
    // friend.
    route("/game/updateComInfo", [this](const Request& r) {
        if (auto no = refusedCaller(r, r.field("userId"), {"userId"}, true)) return *no;
        const std::string self = r.field("userId"), type = r.field("type");
        if (self.empty()) return refused(2, "no player");
        if (type == "inviteAward") {
            const std::string before = store_.inviteAwards(self), after = r.field("inviteAward");
            if (after.size() != before.size() + 2 || after.compare(0, before.size(), before) != 0 ||
                after[before.size()] != '|')
                return refused(kTierNotClaimable, "not one more tier");
            const char digit = after.back();
            if (digit < '1' || digit > '5' || before.find(digit) != std::string::npos)
                return refused(kTierNotClaimable, "claimed already");
            if (store_.invitedCount(self) < kTierNeeds[digit - '1'])
                return refused(kTierNotClaimable, "too few");
            if (!store_.replaceInviteAwards(self, before, after, now()))
                return refused(kTierNotClaimable, "claimed meanwhile");
            return json({{"code", kInviteAccepted}});
        }
        if (type == "inviteFriend") {
            const std::string inviter = r.field("inviteId");
            if (inviter.empty() || inviter == self || !store_.player(inviter))
                return refused(kNoInviter, "no such player");
            if (!store_.inviterOf(self).empty()) return refused(kInviterNamed, "named already");
            if (store_.areFriends(self, inviter)) return refused(kInviterIsFriend, "friends already");
            if (!store_.nameInviter(self, inviter, now())) return refused(kInviterNamed, "named already");
            return json({{"code", kInviteAccepted}});
        }
        return refused(2, "unknown type");
    });
    // The mail box: each friend's gift as a gift mail titled "friend id|head|name", newest first.
    route("/game/getMsgList", [this](const Request& r) {
        nlohmann::ordered_json list = nlohmann::ordered_json::array();
        const std::string self = r.field("userId");
        if (auto no = refusedCaller(r, self, {"userId"})) return *no;
        {
            auto mails = store_.mailOf(self);
            std::sort(mails.begin(), mails.end(), [](const auto& a, const auto& b) { return a.id > b.id; });
            for (const auto& mail : mails) {
                if (mail.title != kGiftTitle) continue;
                list.push_back({{"id", std::to_string(mail.id)},
                                {"title", mail.from + "|0|" + store_.nicknameOf(mail.from)},
                                {"content", ""},
                                {"type", 4},
                                {"startTime", mail.sent},
                                {"endTime", mail.sent + 7 * 24 * 3600}});
            }
        }
        return json({{"code", 200}, {"data", {{"list", std::move(list)}}}});
    });
    // A gift is a mail for the friend.
    route("/game/sendGift", [this](const Request& r) {
        if (auto no = refusedCaller(r, r.field("userId"), {"userId", "targetId"}, true)) return *no;
        const std::string self = r.field("userId"), other = r.field("targetId");
        if (!store_.areFriends(self, other)) return refused(3209, "not friends");
        const std::string day = today();
        if (store_.countDay("gift", self, day) >= kGiftsPerDay) return refused(kGiftLimit, "ten a day");
        if (!store_.markDay("gift", self, other, day)) return refused(3211, "given today");
        store_.sendMail(other, self, kGiftTitle, "", now());
        return ok();
    });
}

}  // namespace services
