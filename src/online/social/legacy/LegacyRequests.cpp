// The legacy layer's own requests: the microblog registration, the friends' scores and list, the
// pictures, and the friend actions collect, poke and brag. Each waits for its transfer to end (the
// engine's whole-transfer limit ends a silent server's) and is never retried; the registration then
// watches the login state for a while.
#include <exception>
#include <memory>

#include "data/settings/JSONReader.h"
#include "data/settings/OnlineSettings.h"
#include "data/store/Globals.h"
#include "engine/core/Log.h"
#include "engine/net/NetClock.h"
#include "engine/render/Texture2D.h"
#include "framework/text/CDateTime.h"
#include "meta/profile/PlayerInfo.h"
#include "online/platform/Corvala.h"
#include "online/platform/PlayerCredential.h"
#include "online/platform/SinaRecords.h"
#include "online/social/SocialManager.h"
#include "online/social/client/GenericNetworkManager.h"

namespace {

using State = SocialManager::FacebookState;

// The time a request waits for the player's credential ask in flight.
struct PollLimit {
    // The deadline is fixed when the object is made, so it must be created right before the wait
    // it bounds.
    double until = net::NetClock::nowSeconds() + SocialManager::POLL_LIMIT_SECONDS;
    bool over() const { return net::NetClock::nowSeconds() >= until; }
};

// "code" as text, as the server may send it as a number or a text.
std::string codeText(const nlohmann::json& reply) {
    // The number 0 and the text "0" both come out as "0", so one comparison serves both. A missing
    // code gives an empty text, which differs from "0" and therefore counts as a refusal.
    auto it = reply.find("code");
    if (it == reply.end()) return {};
    return it->is_string() ? it->get<std::string>() : it->dump();
}

// Turns an absent record into an exception, so that the caller's catch can pass it to the fail
// delegate like any other parse error.
template <class T>
std::shared_ptr<T> recordOf(const nlohmann::json& data) {
    std::unique_ptr<T> typed = JSONReader().GetObjectFromHashtable<T>(data);
    if (!typed)
        throw std::invalid_argument(std::string("data is no ") + std::string(DataObjectTraits<T>::kTypeName));
    return std::shared_ptr<T>(std::move(typed));
}

// The delegates are taken by value because the routine outlives the call that made it: its frame
// keeps them across every yield. After the reply is handled it stays on to watch the login, except
// when the server refuses with a code other than "0", which ends it at once. A failed transfer or
// an unreadable reply sets the error state and still goes on to the watch.
eng::Routine RegisterSinaUserRoutine(SocialManager::onSuccessDelegate success,
                                     SocialManager::onFailDelegate fail) {
    SocialManager& hub = SocialManager::instance();
    const std::string identifier = SocialManager::GetRandomIdentifier();
    const std::string score = std::to_string(PlayerInfo::Instance().highestScore());
    // The checksum is taken over the posted values in a fixed order: identifier, snsid, t, score,
    // games. The closing "0" is the games value, so a change to that form field must be made here
    // as well.
    const std::string checksum =
        SocialManager::GetChecksum(identifier + hub._userid + hub._from + score + "0");
    const net::FormFields form = {{"snsid", hub._userid}, {"t", hub._from},           {"score", score},
                                  {"games", "0"},         {"identifier", identifier}, {"checksum", checksum}};
    std::unique_ptr<net::WebTransfer> transfer =
        net::WebTransfer::postForm(Globals::BASE_URL() + std::string(SocialManager::USER_REGISTER), form);
    while (!transfer->isDone()) co_yield eng::NextFrame{};
    if (!transfer->error().empty()) {
        if (fail) fail(transfer->error());
        SocialManager::instance().facebookState(State::Error);
        eng::Log::info("www error RegisterSinaUser: " + transfer->error());
    } else {
        const std::string body = transfer->text();
        eng::Log::error("www success RegisterSinaUser: " + body);
        const std::optional<nlohmann::json> reply = JSONReader::Decode(body);
        if (reply && reply->is_object()) {
            if (codeText(*reply) != "0") {
                SocialManager::instance().facebookState(State::Error);
                eng::Log::error("RegisterUser:" + body);
                if (fail) fail(body);
                co_return;
            }
            // Set before the success delegate runs, because RegisterSinaUserSuccess goes on to ask
            // for the friends' scores and that routine stops when this flag is false.
            SocialManager::instance().IsLoggedGameServer = true;
            // Stays null when the reply has no data object. The delegate is called all the same,
            // so it has to check the pointer inside the std::any.
            std::shared_ptr<SinaUserList> list;
            if (auto data = reply->find("data"); data != reply->end() && data->is_object())
                list =
                    std::shared_ptr<SinaUserList>(JSONReader().GetObjectFromHashtable<SinaUserList>(*data));
            if (success) success(std::any(list));
        } else {
            SocialManager::instance().facebookState(State::Error);
            if (fail) fail(body);
        }
    }
    // The login flow goes on elsewhere; a login that never arrives counts as failed. Long frames (a
    // paused app) are not counted against it.
    float budget = SocialManager::REGISTER_WATCH_SECONDS;
    double previous = net::NetClock::nowSeconds();
    // If the success delegate has already set LoggedIn, the loop ends without waiting a frame.
    while (SocialManager::instance().facebookState() != State::LoggedIn) {
        co_yield eng::NextFrame{};
        const double step = net::NetClock::secondsSince(previous);
        previous += step;  // the reading the step was measured to, so no time falls between two steps
        // Steps of 3 seconds or more are left out: frames of 0.5, 40 and 0.5 seconds take 1 second
        // off the budget, not 41.
        if (step < 3.0) budget -= static_cast<float>(step);
        if (budget <= 0.0f) {
            SocialManager::instance().facebookState(State::Error);
            eng::Log::info("SocialManager WARNING: Sina login timed out");
            co_return;
        }
    }
}

eng::Routine UpdateSinaFriendScoresRoutine(SocialManager::onSuccessDelegate success,
                                           SocialManager::onFailDelegate fail) {
    SocialManager& hub = SocialManager::instance();
    const Tovrik::DateTime noted = Tovrik::CDateTime::Now();
    const double sinceLast = (noted - hub._lastFriendScoreUpdateTimestamp).TotalSeconds();
    if (!hub._friends) SocialManager::FriendsDidChange();
    const int32_t minSeconds = OnlineSettings::instance().GetValue(
        SocialManager::SETTING_FRIENDSCORES_MIN_SECONDS, static_cast<int32_t>(120));
    // Skips the request when the last one is recent and the state is LoggedIn. With the default of
    // 120, a call after 90 seconds returns without calling either delegate, but in the Error state
    // the same call goes through.
    if (sinceLast <= minSeconds && hub.facebookState() == State::LoggedIn) co_return;
    if (!hub._friends || !hub.IsLoggedGameServer) co_return;
    // With no friends there is nobody to ask about, so the update counts as done: the state
    // becomes LoggedIn and listeners are told, without a request.
    if (hub._friends->empty()) {
        hub.facebookState(State::LoggedIn);
        SocialManager::FriendsDidChange();
        co_return;
    }
    // Joins the ids with commas and none at the ends, so "a", "b" and "c" give "a,b,c". The
    // checksum below must use this very text, and it comes last there, after identifier, snsid and
    // t.
    std::string target;
    for (std::size_t i = 0; i < hub._friends->size(); ++i) {
        if (i) target += ',';
        target += (*hub._friends)[i]->userid;
    }
    const std::string identifier = SocialManager::GetRandomIdentifier();
    const std::string checksum = SocialManager::GetChecksum(identifier + hub._userid + hub._from + target);
    const net::FormFields form = {{"snsid", hub._userid},
                                  {"t", hub._from},
                                  {"target", target},
                                  {"identifier", identifier},
                                  {"checksum", checksum}};
    std::unique_ptr<net::WebTransfer> transfer = net::WebTransfer::postForm(
        Globals::BASE_URL() + std::string(SocialManager::UPDATE_FRIEND_SCORES_URL), form);
    while (!transfer->isDone()) co_yield eng::NextFrame{};
    const std::string body = transfer->text();
    if (!transfer->error().empty()) {
        if (fail) fail(body);
    } else {
        // The try covers the success delegate too, so an exception thrown while the scores are
        // applied also ends in the fail delegate.
        try {
            const std::optional<nlohmann::json> reply = JSONReader::Decode(body);
            if (!reply || !reply->is_object()) {
                if (fail) fail("www error UpdateFriendScores:");
            } else if (auto data = reply->find("data"); data != reply->end() && data->is_object()) {
                std::shared_ptr<SinaFriendList> list = recordOf<SinaFriendList>(*data);
                if (success) success(std::any(list));
            } else {
                if (fail) fail("www error UpdateFriendScores:" + body);
            }
        } catch (const std::exception& e) {
            if (fail) fail(e.what());
        }
    }
    // Records the time noted before the request, after a failure as well as a success. A failure
    // does not hold back the next attempt, though: UpdateFriendScoresFail sets the Error state,
    // and the time check above applies only when LoggedIn.
    SocialManager::instance()._lastFriendScoreUpdateTimestamp = noted;
}

eng::Routine GetSinaFriendListRoutine(SocialManager::onSuccessDelegate success,
                                      SocialManager::onFailDelegate fail) {
    const std::string url = Globals::BASE_URL() + std::string(SocialManager::UPDATE_FRIEND_SCORES_URL);
    // The player's own friends: the form carries the player's credential (when the game keeps one),
    // asked for first when it is not registered yet.
    const PollLimit asked;
    while (GenericNetworkManager::CredentialPending() && !asked.over()) co_yield eng::NextFrame{};
    // Built after the wait, so a credential that arrived meanwhile can be appended. When the time
    // limit runs out first, the request is sent anyway.
    net::FormFields form = {{"userid", Corvala::_userid()}};
    PlayerCredential::AppendTo(form, Corvala::_userid());
    std::unique_ptr<net::WebTransfer> transfer =
        net::WebTransfer::postForm(url, form, SocialManager::GetHeader(url));
    while (!transfer->isDone()) co_yield eng::NextFrame{};
    if (!transfer->error().empty()) {
        if (fail) fail(transfer->error());
        eng::Log::info("www error getFriends: " + transfer->error());
        co_return;
    }
    // From here on a reply that is no object, or has no data object, ends the routine quietly; the
    // fail delegate is kept for transfer errors.
    const std::optional<nlohmann::json> reply = JSONReader::Decode(transfer->text());
    if (!reply || !reply->is_object()) co_return;
    auto data = reply->find("data");
    if (data == reply->end() || !data->is_object()) co_return;
    std::shared_ptr<SinaFriendList> list(JSONReader().GetObjectFromHashtable<SinaFriendList>(*data));
    if (list && success) success(std::any(list));
}

// A picture download ending in the profile it belongs to (looked up when it arrives: the list may
// have changed meanwhile).
eng::Routine PictureRoutine(std::string url, std::optional<std::string> friendUserid) {
    // The url and the id are by-value parameters, so the routine has its own copies after the
    // record they came from is gone.
    std::unique_ptr<net::WebTransfer> transfer = net::WebTransfer::get(url);
    while (!transfer->isDone()) co_yield eng::NextFrame{};
    const char* what = friendUserid ? "UpdateSinaFriendPicture" : "UpdateSinaUserPicture";
    if (!transfer->error().empty()) {
        eng::Log::info(std::string("www error ") + what);
        co_return;
    }
    auto picture = std::make_shared<eng::Texture2D>();
    // Data that cannot be decoded as an image leaves the profile's present picture untouched.
    if (!picture->loadImage(transfer->text())) co_return;
    SocialManager& hub = SocialManager::instance();
    std::shared_ptr<FacebookProfile> profile;
    // No id means the player's own picture. Otherwise the friend is searched by id in the current
    // list, so the picture reaches the new Friend object even if the list was rebuilt during the
    // download.
    if (!friendUserid) {
        profile = hub.facebookProfile();
    } else if (hub._friends) {
        for (const auto& f : *hub._friends)
            if (f->userid == *friendUserid) profile = f->fbProfile;
    }
    if (!profile) {
        if (friendUserid) eng::Log::warning("UpdateSinaFriendPicture: Unexpected friend user id");
        co_return;
    }
    profile->image = std::move(picture);
}

// A friend action: posted, waited for, its outcome only logged.
eng::Routine FriendActionRoutine(std::string url, net::FormFields form, net::Headers headers,
                                 std::string successText, std::string errorText) {
    std::unique_ptr<net::WebTransfer> transfer = net::WebTransfer::postForm(url, form, headers);
    while (!transfer->isDone()) co_yield eng::NextFrame{};
    if (transfer->error().empty())
        eng::Log::info(successText + transfer->text());
    else
        eng::Log::info(errorText + transfer->text());
}

}  // namespace

void SocialManager::StartLegacy(eng::Routine routine, const char* name) {
    // Without a node the routine is dropped and nothing here calls its fail delegate; the log line
    // is the only sign.
    if (!hasNode()) {
        eng::Log::error(std::string("SocialManager: no running engine; ") + name + " not started");
        return;
    }
    startRoutine(std::move(routine), name);
}

// The event is created at the first call and lives until the program ends, so callers can
// subscribe at any time without depending on the start-up order of static objects.
eng::Event<>& SocialManager::facebookChangedLoggedIn() {
    static eng::Event<> e;
    return e;
}

// ---- registration ----

void SocialManager::RegisterSinaUser(onSuccessDelegate success, onFailDelegate fail) {
    StartLegacy(RegisterSinaUserRoutine(std::move(success), std::move(fail)), "RegisterSinaUser");
}

// The pointer form of any_cast gives null for another type instead of throwing, and it matches
// only the exact shared_ptr type the routine wraps. An empty list returns before the state
// changes, so the registration's watch keeps running towards its timeout.
void SocialManager::RegisterSinaUserSuccess(const std::any& value) {
    const auto* list = std::any_cast<std::shared_ptr<SinaUserList>>(&value);
    if (!list || !*list || !(*list)->list || (*list)->list->empty()) return;
    ForEachRecord<SinaUser>((*list)->list, [&](const SinaUser& user) {
        if (_fbProfile) _fbProfile->score = user.score;
    });
    // The flag and the state are set before the scores are requested and the listeners run, so
    // both see a finished login.
    IsLoggedGameServer = true;
    facebookState(FacebookState::LoggedIn);
    FriendsConsolidated().invoke(true);
    getSinaFriendScores();
    eng::Log::info("RegisterSinaUser Success ");
}

void SocialManager::RegisterSinaUserFail(const std::string& text) {
    // While this is false the score routine sends nothing and RefreshFriends does not fetch the
    // list.
    IsLoggedGameServer = false;
    eng::Log::error("RegisterSinaUser Fail: " + text);
    facebookState(FacebookState::Error);
}

// ---- friend scores ----

void SocialManager::getSinaFriendScores() {
    if (!_friends) return;
    UpdateSinaFriendScores([](const std::any& v) { SocialManager::instance().UpdateFriendScoresSuccess(v); },
                           [](const std::string& t) { SocialManager::instance().UpdateFriendScoresFail(t); });
}

void SocialManager::RefreshFriends() {
    // A missing list is fetched once the game server login stands; with a list, its scores are
    // refreshed. With neither, the call below returns at once, since getSinaFriendScores needs a
    // list.
    if (!_friends && IsLoggedGameServer) {
        getSinaFriends();
        return;
    }
    getSinaFriendScores();
}

void SocialManager::UpdateSinaFriendScores(onSuccessDelegate success, onFailDelegate fail) {
    StartLegacy(UpdateSinaFriendScoresRoutine(std::move(success), std::move(fail)), "UpdateSinaFriendScores");
}

void SocialManager::UpdateFriendScoresSuccess(const std::any& value) {
    const auto* list = std::any_cast<std::shared_ptr<SinaFriendList>>(&value);
    if (!list || !*list || !(*list)->list || (*list)->list->empty() || !_friends) return;
    ForEachRecord<SinaFriend>((*list)->list, [&](const SinaFriend& entry) {
        const std::string openid = entry.openid.value_or("");
        // The player's own entry is passed over so it is not reported as an unknown friend. A
        // return in this lambda ends one record, not the whole update.
        if (openid == _userid) return;
        for (const auto& f : *_friends) {
            if (f->userid != openid) continue;
            f->score = entry.score;
            f->meters = 0;
            f->games = entry.games;
            f->openid = entry.uid.value_or("0");
            return;
        }
        eng::Log::warning("friend UpdateFriendScores: Unexpected friend user id");
    });
    facebookState(FacebookState::LoggedIn);
    FriendsDidChange();
}

void SocialManager::UpdateFacebookFriendScoresSuccess(const std::string& json) {
    if (!_friends) return;
    // Entries are applied as they are read, so a bad one leaves the friends before it updated,
    // sets the Error state and skips the change notices below.
    try {
        const nlohmann::json doc = nlohmann::json::parse(json);
        if (!doc.is_array() || doc.empty()) return;
        for (const nlohmann::json& entry : doc) {
            const std::string uid =
                entry.at("uid").is_string() ? entry.at("uid").get<std::string>() : entry.at("uid").dump();
            // Takes 12 as well as "12". A missing key, a text that does not start with a number or
            // one out of range throws, and the catch below handles it. It is called only for
            // entries that match a friend, so an unknown friend's figures are not looked at.
            auto number = [&](const char* key) {
                const nlohmann::json& v = entry.at(key);
                return v.is_string() ? std::stoi(v.get<std::string>()) : v.get<int32_t>();
            };
            bool found = false;
            for (const auto& f : *_friends) {
                if (f->userid != uid) continue;
                f->score = number("score");
                f->meters = 0;
                f->games = number("games");
                // The reply has one id here, so openid becomes the same value as userid, unlike in
                // UpdateFriendScoresSuccess.
                f->openid = uid;
                found = true;
                break;
            }
            if (!found) eng::Log::warning("friend UpdateFriendScores: Unexpected friend user id");
        }
    } catch (const std::exception& e) {
        facebookState(FacebookState::Error);
        eng::Log::info(std::string("friend UpdateFriendScoresException") + e.what());
        return;
    }
    facebookState(FacebookState::LoggedIn);
    FriendsDidChange();
    // Raised last, when the state and the friends' scores are already up to date for the
    // subscribers.
    if (!facebookChangedLoggedIn().empty()) facebookChangedLoggedIn().invoke();
}

void SocialManager::UpdateFriendScoresFail(const std::string& text) {
    eng::Log::error("friend UpdateFriendScoresFail " + text);
    facebookState(FacebookState::Error);
}

// ---- the channel's friend list ----

void SocialManager::getSinaFriends() {
    getSinaFriendList([](const std::any& v) { SocialManager::instance().getSinaFriendSuccess(v); },
                      [](const std::string& t) { SocialManager::instance().getSinaFriendFail(t); });
}

void SocialManager::getSinaFriendList(onSuccessDelegate success, onFailDelegate fail) {
    StartLegacy(GetSinaFriendListRoutine(std::move(success), std::move(fail)), "getSinaFriendList");
}

void SocialManager::getSinaFriendSuccess(const std::any& value) {
    const auto* list = std::any_cast<std::shared_ptr<SinaFriendList>>(&value);
    if (!list || !*list || !(*list)->list || (*list)->list->empty()) return;
    // Read once, before any friend links its status: a reload per friend would replace the table
    // under the statuses already linked, and their changes would never be saved.
    Load();
    // Starts a fresh list in place of the old one. This comes after the early return above, so an
    // empty reply leaves the present list standing.
    _friends.emplace();
    // A record that throws stops the remaining ones but keeps the friends already added, and the
    // login still completes with those.
    try {
        ForEachRecord<SinaFriend>((*list)->list, [&](const SinaFriend& entry) {
            auto f = std::make_shared<Friend>();
            f->userid = entry.uid.value_or("0");
            f->avatarURL = entry.avatar;
            f->score = entry.score;
            f->meters = 0;
            f->games = entry.games;
            f->rank = 0;
            // PictureRoutine puts the downloaded image into this profile, so a friend without one
            // could not receive a picture. As it is set, CachedLeaderboard::Save stores these
            // friends as "Facebook" although they hold a Game Center profile too.
            f->fbProfile = std::make_shared<FacebookProfile>();
            f->fbProfile->name = entry.nick;
            f->gcProfile = std::make_shared<GameCenterProfile>();
            // The friend is not in the list yet at this point; that works because the routine
            // looks it up only after the download has ended.
            if (entry.avatar) UpdateSinaFriendPicture(*entry.avatar, f->userid);
            f->status = GetOrCreateStatus(f->userid);
            _friends->push_back(std::move(f));
        });
    } catch (const std::exception& e) {
        eng::Log::error(std::string("Friend parse error ") + e.what());
    }
    facebookState(FacebookState::LoggedIn);
    FriendsConsolidated().invoke(true);
    FriendsDidChange();
}

void SocialManager::getSinaFriendFail(const std::string& text) {
    // The state and any list already held stay as they are, whereas a failed score update sets the
    // Error state.
    eng::Log::error("getSinaFriendFail " + text);
}

// ---- pictures ----

void SocialManager::UpdateSinaFriendPicture(const std::string& url, const std::string& userid) {
    if (url.empty()) return;
    StartLegacy(PictureRoutine(url, userid), "UpdateSinaFriendPicture");
}

void SocialManager::UpdateSinaUserPicture(const std::string& url) {
    if (url.empty()) return;
    StartLegacy(PictureRoutine(url, std::nullopt), "UpdateSinaUserPicture");
}

// ---- friend actions ----

eng::Routine SocialManager::FriendCollect(const std::string& targetUserId) {
    // Translates the friend's userid into the openid that the score updates stored. Without a list
    // or a match the target stays "0" and the request is still built. The routine is returned
    // rather than started, so the caller has to run it.
    std::string target = "0";
    if (_friends)
        for (const auto& f : *_friends)
            if (f->userid == targetUserId) {
                target = f->openid;
                break;
            }
    const std::string identifier = GetRandomIdentifier();
    // The order differs from the score request: here target comes right after identifier, before
    // snsid and t. Each order belongs to its own request, so the two cannot share one helper as
    // they stand.
    const std::string checksum = GetChecksum(identifier + target + _userid + _from);
    return FriendActionRoutine(Globals::BASE_URL() + std::string(COLLECT_URL),
                               {{"target", target},
                                {"snsid", _userid},
                                {"t", _from},
                                {"identifier", identifier},
                                {"checksum", checksum}},
                               {}, "www success FriendCollect: ", "www error FriendCollect:");
}

// The id is posted as given, without the lookup FriendCollect makes. The request carries the
// header from GetHeader and the Corvala user id in place of an identifier and checksum.
void SocialManager::pokeFriend(const std::string& targetId) {
    const std::string url = Globals::BASE_URL() + std::string(POKE_URL);
    StartLegacy(FriendActionRoutine(url, {{"target", targetId}, {"userid", Corvala::_userid()}},
                                    GetHeader(url), "www success pokeFriend: ", "www error pokeFriend:"),
                "pokeFriend");
}

// Names no friends: the form holds the two scores, as the texts passed in, and the player's id.
// The caller learns nothing of the outcome, which goes to the log alone.
void SocialManager::bragFriend(const std::string& oldScore, const std::string& newScore) {
    const std::string url = Globals::BASE_URL() + std::string(BRAG_URL);
    StartLegacy(
        FriendActionRoutine(url, {{"old", oldScore}, {"new", newScore}, {"userid", Corvala::_userid()}},
                            GetHeader(url), "www success bragFriend: ", "www error bragFriend:"),
        "bragFriend");
}
