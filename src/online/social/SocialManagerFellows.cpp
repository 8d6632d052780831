// The own friend system's requests to the game server: the friend list, friend requests and their
// answers, adding and removing friends, search by id, the nearby players' profiles, friend-reward
// claims, the poke and the share link. Each is a signed form post run as a routine on the hub.
#include <memory>
#include <optional>

#include "data/device/DeviceUtility.h"
#include "data/store/Globals.h"
#include "engine/core/Log.h"
#include "engine/net/NetClock.h"
#include "framework/analytics/EventLog.h"
#include "framework/text/ProfileClock.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoMissions.h"
#include "meta/profile/PlayerInfoSocial.h"
#include "online/friends/SocialSystemManager.h"
#include "online/platform/Corvala.h"
#include "online/platform/PlayerCredential.h"
#include "online/social/SocialManager.h"
#include "online/social/client/GenericNetworkManager.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"

namespace {

using Json = MyJsonData::Json;
using SlideInType = UIScreenController::SlideInType;

// How a friend request ended.
struct FellowReply {
    // Read means a JSON object with a usable code, not success; the code may still be a refusal.
    // TimedOut exists between FellowRoutine and Start alone: Start hands it on as Unreadable with
    // timedOut set, so the request handlers never meet it.
    enum class Kind { Transport, TimedOut, Unreadable, Read };
    Kind kind = Kind::Unreadable;
    // Meaningful with Kind::Read alone; in the other cases it keeps its 0, so handlers have to
    // check kind before they take 0 as success.
    int code = 0;
    std::optional<Json> reply;
    std::string text;  // the reply as it came, for the lines that log it
    std::string error;
    // A time-out is handled as an unreadable reply; this tells the two apart.
    bool timedOut = false;
    // Null when there is no reply or no "data". The pointer looks into reply, so it must not be
    // kept beyond the handler's call.
    const Json* data() const { return reply ? MyJsonData::Find(*reply, "data") : nullptr; }
};
using FellowDone = std::function<void(const FellowReply&)>;

// Read anew for each request, because the id changes once the platform's login answers.
std::string own() {
    return Corvala::_userid();
}
std::string version() {
    return Tovrik::Plugins::DeviceUtility::DeviceUtility::GetBundleVersion();
}

SocialSystemManager& friends() {
    return SocialSystemManager::Instance();
}

void banner(SlideInType type, const char* id) {
    UIScreenController::QueueSlideIn(type, Strings::Get(std::string_view(id)));
}

// "code" as an integer, 0 when the reply has none; one that is no whole number is not read.
std::optional<int> codeOf(const Json& reply) {
    const Json* code = MyJsonData::Find(reply, "code");
    // A reply without a code passes as success: {"data":[]} is read as code 0.
    if (!code) return 0;
    if (code->is_number_integer()) {
        const auto v = code->get<int64_t>();
        // A number outside the int range makes the reply unreadable; a plain cast could turn it
        // into some other, valid-looking code.
        if (v < INT32_MIN || v > INT32_MAX) return std::nullopt;
        return static_cast<int>(v);
    }
    if (code->is_string()) {
        const std::string& t = code->get_ref<const std::string&>();
        int v = 0;
        auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
        // The whole text has to be the number: "3203" gives 3203, while "32a", " 3203" and "+3203"
        // are refused, since from_chars skips neither spaces nor a plus sign.
        if (!t.empty() && ec == std::errc() && p == t.data() + t.size()) return v;
    }
    return std::nullopt;
}

// A player the game knows: the SDK's id before its login answered is empty or "0".
bool known(const std::string& userId) {
    return !userId.empty() && userId != "0";
}

// With ownIdLater, the form's "userId" and the first signed value are the player's own id, filled in
// once the login names him (the request waits for it: asked for no one, it would only be refused).
eng::Routine FellowRoutine(std::string url, net::FormFields form, std::vector<std::string> covered,
                           FellowDone done, bool ownIdLater) {
    // This wait has no time limit: the request stays pending until the platform names the player.
    if (ownIdLater) {
        while (!known(own())) co_yield eng::NextFrame{};
        // Read once and used for both the form and the signature, so that the two cannot differ. A
        // request that uses ownIdLater must therefore list the own id first in covered.
        const std::string me = own();
        for (auto& [key, value] : form)
            if (key == "userId") value = me;
        if (!covered.empty()) covered.front() = me;
    }
    const std::string identifier = SocialManager::GetRandomIdentifier();
    // The signed text is the identifier followed by the covered values in their given order,
    // without separators: "12" and "345" sign as the identifier plus "12345". Changing the order
    // in a caller changes the checksum.
    std::string signedText = identifier;
    for (const std::string& v : covered) signedText += v;
    const std::string checksum = SocialManager::GetChecksum(signedText);
    // Fills fields that are already there and adds none, which is why each caller puts empty
    // "identifier" and "checksum" entries in its form.
    for (auto& [key, value] : form) {
        if (key == "identifier")
            value = identifier;
        else if (key == "checksum")
            value = checksum;
    }
    // The player's own credential goes beside the signature: asked for first when the game has none.
    const double asked = net::NetClock::nowSeconds() + SocialManager::POLL_LIMIT_SECONDS;
    // Bounded by POLL_LIMIT_SECONDS; when that has passed, the request goes out whether or not the
    // credential has arrived.
    while (GenericNetworkManager::CredentialPending() && net::NetClock::nowSeconds() < asked)
        co_yield eng::NextFrame{};
    // Added after the checksum was computed, so what this appends is not part of the signed text.
    PlayerCredential::AppendTo(form, Corvala::_userid());
    std::unique_ptr<net::WebTransfer> transfer = net::WebTransfer::postForm(url, form);
    co_yield eng::NextFrame{};
    // One look a second on the network's clock (headless play does not run it ahead); after the 20th
    // wait the routine gives up without looking again.
    for (int waits = 0; !transfer->isDone();) {
        const double until = net::NetClock::nowSeconds() + 1.0;
        while (net::NetClock::nowSeconds() < until) co_yield eng::NextFrame{};
        if (++waits >= SocialManager::FELLOW_POLLS) {
            FellowReply r;
            r.kind = FellowReply::Kind::TimedOut;
            done(r);
            co_return;
        }
    }
    FellowReply r;
    // An error reported by the transfer wins over any body that came with it; the text is not
    // looked at.
    if (!transfer->error().empty()) {
        r.kind = FellowReply::Kind::Transport;
        r.error = transfer->error();
        done(r);
        co_return;
    }
    r.text = transfer->text();
    r.reply = MyJsonData::Parse(r.text);
    // Two different failures end up without a code here, a text that does not parse and a code
    // that is no whole number; the error text below tells them apart.
    const std::optional<int> code = r.reply ? codeOf(*r.reply) : std::nullopt;
    if (!code) {
        r.kind = FellowReply::Kind::Unreadable;
        r.error = r.reply ? "the reply's code is no number" : "the reply is not a JSON object";
        done(r);
        co_return;
    }
    r.kind = FellowReply::Kind::Read;
    r.code = *code;
    done(r);
}

// What the routine does to the reachable flag on each way it can end.
struct Reach {
    // The requests fill this struct by position, as in {false, true, false} for transport, finish
    // and time-out. Reordering the members would silently change their meaning in those calls.
    bool clearOnTransport = true;
    // An unreadable reply counts as finished too: something answered, so the network is there.
    bool setOnFinish = true;
    bool clearOnTimeout = true;
    // The request waits for the player's own id (see FellowRoutine).
    bool ownIdLater = false;
};

// Common entry of all these requests. It wraps the handler so that the reachable flag is settled
// first, then runs the routine, which signs, posts and waits. The handler is called once for each
// way the routine can end.
void Start(std::string_view path, net::FormFields form, std::vector<std::string> covered, Reach reach,
           const char* timeoutLine, FellowDone handle) {
    SocialManager& hub = SocialManager::instance();
    // The flag is updated before the handler runs, so a handler may still overrule it, as the
    // share request does for the codes it knows.
    FellowDone done = [reach, timeoutLine, handle = std::move(handle)](const FellowReply& r) {
        SocialSystemManager& m = friends();
        switch (r.kind) {
            case FellowReply::Kind::Transport:
                if (reach.clearOnTransport) m.IsNetworkConnected = false;
                break;
            case FellowReply::Kind::TimedOut:
                // A null line means that the time-out is not logged here.
                if (timeoutLine) eng::Log::info(timeoutLine);
                if (reach.clearOnTimeout) m.IsNetworkConnected = false;
                break;
            case FellowReply::Kind::Unreadable:
            case FellowReply::Kind::Read:
                if (reach.setOnFinish) m.IsNetworkConnected = true;
                break;
        }
        if (r.kind != FellowReply::Kind::TimedOut) {
            handle(r);
            return;
        }
        // Handlers see a time-out as an unreadable reply with the error "timeout", so the ones
        // that do not care need no extra branch, and the others test timedOut.
        FellowReply unread;
        unread.kind = FellowReply::Kind::Unreadable;
        unread.error = "timeout";
        unread.timedOut = true;
        handle(unread);
    };
    // Without a running engine the handler is called before Start returns, with a transport
    // failure. Callers must not rely on the answer coming later.
    if (!hub.hasNode()) {
        eng::Log::error("SocialManager: no running engine; " + std::string(path) + " not sent");
        FellowReply r;
        r.kind = FellowReply::Kind::Transport;
        r.error = "no running engine";
        done(r);
        return;
    }
    hub.startRoutine(FellowRoutine(Globals::BASE_URL() + std::string(path), std::move(form),
                                   std::move(covered), std::move(done), reach.ownIdLater),
                     "FellowRequest");
}

// In both cases no answer was received, so the server may or may not have acted on the request.
bool transportOrTimeout(const FellowReply& r) {
    return r.kind == FellowReply::Kind::Transport || r.timedOut;
}

}  // namespace

// ---- events ----

#define FELLOW_EVENT(name, ...)                      \
    eng::Event<__VA_ARGS__>& SocialManager::name() { \
        static eng::Event<__VA_ARGS__> e;            \
        return e;                                    \
    }
// Each event is a static inside its accessor, built on the first call. Code may therefore
// subscribe at any time, without depending on the order in which global objects are initialised.
FELLOW_EVENT(socialSystemConnectNetworkEventHandler)
FELLOW_EVENT(socialSystemCheckIdEventSuccessHandler, const std::string&)
FELLOW_EVENT(socialSystemCheckIdEventFailHandler)
FELLOW_EVENT(socialSystemGetRequestListEventHandler)
FELLOW_EVENT(socialSystemNearInviteSuccess)
FELLOW_EVENT(socialSystemNearInviteFailed)
FELLOW_EVENT(socialSystemInviteOrAddSuccess, const MyJsonData::Json&)
FELLOW_EVENT(socialSystemAcceptFriends)
FELLOW_EVENT(socialSystemKeyAwardFailed)
FELLOW_EVENT(socialSystemKeyAwardSuccess, int)
#undef FELLOW_EVENT

int SocialManager::AwardKind(int awardType) {
    // Translates the game's award type into the number sent to the server: 3, 5 and 8 become 1, 2
    // and 3, so type 5 is sent as 2. Any other type is sent as 0.
    switch (awardType) {
        case 3:
            return 1;
        case 5:
            return 2;
        case 8:
            return 3;
        default:
            return 0;
    }
}

// ---- the requests ----

void SocialManager::StartCoroutineSocialSystemGetFriendList(bool goRefrash,
                                                            std::function<void(bool)> answered,
                                                            bool waitForOwnId) {
    // With waitForOwnId this value may still be empty; FellowRoutine then replaces it in the form
    // and in the signature. Version and channel are sent unsigned.
    const std::string me = own();
    Start(SOCIAL_SYSTEM_FRIEND_LIST,
          {{"userId", me},
           {"identifier", ""},
           {"checksum", ""},
           {"version", version()},
           {"channel", Corvala::ChannelId()}},
          {me}, Reach{.ownIdLater = waitForOwnId}, "social system friend list timeout",
          [goRefrash, answered = std::move(answered)](const FellowReply& r) {
              // Called once on every path, with true just when the list was loaded, so a caller
              // can use it to end its own waiting state.
              auto answer = [&answered](bool taken) {
                  if (answered) answered(taken);
              };
              if (r.kind == FellowReply::Kind::Transport) return answer(false);
              if (r.kind == FellowReply::Kind::Unreadable) {
                  eng::Log::warning("social system  friend list  exception  : " + r.error);
                  return answer(false);
              }
              if (r.code != 0) {
                  // Raised for a readable reply that carries a refusal, not for a failed
                  // connection or a time-out.
                  socialSystemConnectNetworkEventHandler().invoke();
                  return answer(false);
              }
              // The data may be null when the reply has none; the loader's result then decides, as
              // it does for a malformed list.
              if (!friends().LoadFellowRankData(r.data(), goRefrash)) {
                  eng::Log::warning("social system  friend list  exception  : the list does not read");
                  return answer(false);
              }
              answer(true);
          });
}

// A time-out leaves the reachable flag as it was, while a transport failure clears it.
void SocialManager::StartCoroutineSocialSystemGetRequestList() {
    const std::string me = own();
    Start(SOCIAL_SYSTEM_INVITE_LIST, {{"userId", me}, {"identifier", ""}, {"checksum", ""}}, {me},
          {true, true, false}, "social system  request list timeout", [](const FellowReply& r) {
              if (r.kind == FellowReply::Kind::Transport) {
                  eng::Log::info("www error social request list  friend: " + r.error);
                  return;
              }
              if (r.kind != FellowReply::Kind::Read) {
                  if (r.kind == FellowReply::Kind::Unreadable)
                      eng::Log::warning("social system request list exception: " + r.error);
                  return;
              }
              if (r.code != 0) return;
              // Both events wait for a successful load, so listeners do not redraw from a list
              // that was refused.
              if (!friends().LoadRequestListData(r.data())) return;
              socialSystemGetRequestListEventHandler().invoke();
              friends().mRequestListChange.invoke();
          });
}

// Answers a friend request that this player received. An accept of 1 takes the friend in; with
// other values the server is told, but the count does not change and no result banner is shown,
// except the one for a missing connection.
void SocialManager::StartCoroutineSocialSystemInviteAction(const std::string& friendId, int accept,
                                                           std::function<void(bool)> answered) {
    const std::string me = own();
    const std::string acceptText = std::to_string(accept);
    Start(
        SOCIAL_SYSTEM_INVITE_ACTION,
        {{"userId", me}, {"targetId", friendId}, {"type", acceptText}, {"identifier", ""}, {"checksum", ""}},
        {me, friendId, acceptText}, {}, "social system  add friend timeout",
        [accept, answered = std::move(answered)](const FellowReply& r) {
            SocialSystemManager& m = friends();
            if (r.kind == FellowReply::Kind::Transport) {
                banner(SlideInType::ErrorMessage, "INVITE_RESULT_NO_INTERNET");
                eng::Log::info("www error social system invite action: " + r.error);
                if (answered) answered(false);
                return;
            }
            // Read when the answer arrives, not when the request is sent. sliderMark silences the
            // single banners.
            const bool banners = accept == 1 && !m.sliderMark;
            // An unreadable reply or a time-out becomes -1, which matches none of the known codes
            // and ends in the general error branch.
            const int code = r.kind == FellowReply::Kind::Read ? r.code : -1;
            // Runs before the count and the full mark are updated below, so the callback still
            // sees the old values.
            if (answered) answered(code == 0);
            if (code == 0) {
                // The count is capped at kMaxFriends. With one place left, accepting raises it to
                // the limit, and the check further down then marks the list as full.
                if (accept == 1 && m.fellowAmount < SocialSystemManager::kMaxFriends) ++m.fellowAmount;
                socialSystemAcceptFriends().invoke();
                if (banners) banner(SlideInType::TwoLineTip, "ACCEPT_SUCCESS");
                if (m.fellowAmount >= SocialSystemManager::kMaxFriends) m.isFriendsFull = true;
            } else if (code == 3203) {
                // Here the player's own list is full, and this is remembered even when no banner
                // is shown. In 3205 it is the other player's list, so the own mark stays
                // untouched.
                m.isFriendsFull = true;
                if (banners) banner(SlideInType::ErrorMessage, "INVITE_FRIEND_FULL");
            } else if (code == 3205) {
                if (banners) banner(SlideInType::ErrorMessage, "INVITE_OTHER_FRIEND_FULL");
            } else if (banners) {
                banner(SlideInType::ErrorMessage, "ACCEPT_ERROR");
            }
        });
}

void SocialManager::StartCoroutineSocialSystemInvite(const std::string& addId, int type) {
    const auto kind = static_cast<AddFriendType>(type);
    // An add type without a name here is still sent, but leaves no entry in the event log.
    const char* detail = kind == AddFriendType::Near       ? "AddNearFriend"
                         : kind == AddFriendType::SearchID ? "AddSearchFriend"
                         : kind == AddFriendType::Rank     ? "AddRankFriend"
                                                           : nullptr;
    // Logged when the request is made, whatever its answer, so the log counts attempts.
    if (detail) EventLog::LogStr(EventLogType::InviteNewPlayer, detail, ProfileClock::TodayText());
    const std::string me = own();
    Start(SOCIAL_SYSTEM_ADD_FRIEND,
          {{"userId", me},
           {"targetId", addId},
           {"type", std::to_string(type)},
           {"identifier", ""},
           {"checksum", ""},
           {"version", version()}},
          {me, addId}, {}, nullptr, [addId, kind](const FellowReply& r) {
              SocialSystemManager& m = friends();
              // Fixed once at the start of the handler, so the change of sliderMark at its end
              // affects later answers, not this one.
              const bool quiet = kind == AddFriendType::Near && m.sliderMark;
              auto show = [quiet](SlideInType t, const char* id) {
                  if (!quiet) banner(t, id);
              };
              if (r.kind == FellowReply::Kind::Transport) {
                  show(SlideInType::ErrorMessage, "INVITE_RESULT_NO_INTERNET");
                  socialSystemNearInviteFailed().invoke();
              } else if (r.kind == FellowReply::Kind::Read) {
                  // Stored for readable replies alone; after a time-out or an unreadable reply
                  // codeID still holds the code of an earlier request.
                  m.codeID = r.code;
                  switch (r.code) {
                      case 0:
                      // 3206 is shown to the player just like a successful invitation.
                      case 3206:
                          show(SlideInType::TwoLineTip, "INVITE_RESULT_SUCCESS");
                          break;
                      case 3202:
                          show(SlideInType::ErrorMessage, "INVITE_ALREADY_FRIEND");
                          break;
                      case 3203:
                          show(SlideInType::ErrorMessage, "INVITE_FRIEND_FULL");
                          break;
                      case 3204:
                          show(SlideInType::ErrorMessage, "INVITE_TOO_MUCH_TIMES");
                          break;
                      case 3205:
                          show(SlideInType::ErrorMessage, "INVITE_OTHER_FRIEND_FULL");
                          break;
                      case 3208:
                          show(SlideInType::TwoLineTip, "INVITE_OTHER_REQUEST_FULL");
                          break;
                      default:
                          eng::Log::info("social system add friend   exception  : " + addId);
                          show(SlideInType::ErrorMessage, "INVITE_ERROR");
                          break;
                  }
              } else if (r.kind == FellowReply::Kind::Unreadable) {
                  eng::Log::warning("social system add friend   exception  : " + r.error);
                  show(SlideInType::ErrorMessage, "INVITE_ERROR");
              }
              // For nearby players this is raised on every outcome but a transport failure, so
              // refusals and time-outs are included. A listener must not take it as proof that the
              // invitation was accepted.
              if (r.kind != FellowReply::Kind::Transport && kind == AddFriendType::Near)
                  socialSystemNearInviteSuccess().invoke();
              // During an invite-all the first answer still shows its banner and then sets the
              // mark. With three nearby players invited, the first result is shown and the two
              // that follow are quiet.
              if (m.inviteAllBtn && !m.sliderMark) m.sliderMark = true;
          });
}

// Sends several ids in a single "targetId" text. The type travels unsigned and also selects the
// error banner: 1 gives the invite text, 0 the accept text.
void SocialManager::StartCoroutineSocialSystemAddOrAcceptFriends(const std::string& ids, int type) {
    const std::string me = own();
    Start(SOCIAL_SYSTEM_ACCEPT_OR_ALL_PEOPLE,
          {{"userId", me},
           {"targetId", ids},
           {"identifier", ""},
           {"type", std::to_string(type)},
           {"checksum", ""}},
          {me, ids}, {}, nullptr, [type](const FellowReply& r) {
              // The result event is raised on every path, with this empty array when nothing
              // usable came back, so listeners get an array and need no separate failure event.
              static const Json empty = Json::array();
              if (r.kind == FellowReply::Kind::Transport) {
                  socialSystemInviteOrAddSuccess().invoke(empty);
                  eng::Log::info("www error social system near friend: " + r.error);
                  banner(SlideInType::ErrorMessage, "INVITE_RESULT_NO_INTERNET");
                  return;
              }
              const Json* list = r.data();
              if (r.kind == FellowReply::Kind::Read && r.code == 0) {
                  // "data" may be missing or of another type even with code 0; it is then replaced
                  // by the empty array.
                  socialSystemInviteOrAddSuccess().invoke(list && list->is_array() ? *list : empty);
                  return;
              }
              socialSystemInviteOrAddSuccess().invoke(empty);
              if (r.kind == FellowReply::Kind::Unreadable)
                  eng::Log::warning("social system add or accept friends exception: " + r.error);
              if (type == 1) banner(SlideInType::ErrorMessage, "INVITE_ERROR");
              if (type == 0) banner(SlideInType::ErrorMessage, "ACCEPT_ERROR");
          });
}

void SocialManager::StartCoroutineSocialSystemDelFriend(const std::string& delId) {
    const std::string me = own();
    Start(SOCIAL_SYSTEM_DEL_FRIEND,
          {{"userId", me}, {"targetId", delId}, {"identifier", ""}, {"checksum", ""}}, {me, delId}, {},
          nullptr, [](const FellowReply& r) {
              SocialSystemManager& m = friends();
              if (r.kind == FellowReply::Kind::Transport) {
                  banner(SlideInType::ErrorMessage, "INVITE_RESULT_NO_INTERNET");
              } else if (r.kind == FellowReply::Kind::Read && r.code == 0) {
                  // Held at zero in case the local count was already behind the server's.
                  m.fellowAmount = std::max(0, m.fellowAmount - 1);
                  m.isFriendsFull = false;
                  // The local entry is removed first, and the whole list is then fetched again, so
                  // the display does not have to wait for the second answer.
                  m.RemoveData();
                  banner(SlideInType::TwoLineTip, "REMOVE_FRIEND_SUCCESS");
                  StartCoroutineSocialSystemGetFriendList(true);
              } else {
                  if (r.kind == FellowReply::Kind::Unreadable)
                      eng::Log::warning("social system delete friend exception: " + r.error);
                  banner(SlideInType::ErrorMessage, "REMOVE_FRIEND_FAIL");
              }
              // Cleared on every outcome, and after RemoveData has run, so that no finished
              // removal stays selected.
              m.removeInfo = {};
          });
}

// "userId" carries the id being searched for, not the player's own, and the checksum covers it. A
// transport failure leaves the reachable flag alone, while a time-out clears it.
void SocialManager::StartCoroutineSocialSystemSubmitCheckId(const std::string& checkid) {
    // Sent as typed: the form encodes it, and the server answers what it cannot find.
    Start(SOCIAL_SYSTEM_SEARCH_USER,
          {{"userId", checkid}, {"identifier", ""}, {"checksum", ""}, {"version", version()}}, {checkid},
          {false, true, true}, nullptr, [](const FellowReply& r) {
              if (r.kind == FellowReply::Kind::Read && r.code == 0 && friends().LoadCheckIdData(r.data())) {
                  // The success event tells the two readable outcomes apart by its text: "1" when
                  // the profile was loaded, "0" for code 3101. Everything else, a profile that
                  // does not load included, raises the fail event.
                  socialSystemCheckIdEventSuccessHandler().invoke("1");
                  return;
              }
              if (r.kind == FellowReply::Kind::Read && r.code == 3101) {
                  socialSystemCheckIdEventSuccessHandler().invoke("0");
                  return;
              }
              if (r.kind == FellowReply::Kind::Unreadable)
                  eng::Log::warning("social system check id exception: " + r.error);
              socialSystemCheckIdEventFailHandler().invoke();
          });
}

// The form has two keys that differ in case alone: "userid" is the player, "userId" the ids asked
// about. The checksum covers just the second, so swapping them would break the request.
void SocialManager::StartCoroutineSocialSystemNearInfo(const std::string& nearIds) {
    Start(SOCIAL_SYSTEM_READ_NEAR_PEOPLE,
          {{"userid", own()}, {"userId", nearIds}, {"identifier", ""}, {"checksum", ""}}, {nearIds}, {},
          nullptr, [](const FellowReply& r) {
              if (r.kind == FellowReply::Kind::Transport) {
                  eng::Log::info("www error social system near friend: " + r.error);
                  banner(SlideInType::ErrorMessage, "INVITE_RESULT_NO_INTERNET");
                  return;
              }
              if (!r.timedOut) eng::Log::info("------near--------" + r.text);
              // A list that does not load stops the loader quietly.
              if (r.kind == FellowReply::Kind::Read && r.code == 0) {
                  friends().CheckNearInfos(r.data());
                  return;
              }
              // Reached by every other ending with no usable list: a refusal, an unreadable reply
              // and a time-out.
              banner(SlideInType::ErrorMessage, "REMOVE_FRIEND_FAIL");
          });
}

// Reports one of three outcomes to the friend system: Lost when no answer came, Granted for code
// 0, and Refused for any other reply, an unreadable one included.
void SocialManager::StartCoroutineSocialSystemSubmitFriendAward(const std::string& friendId, int awardType) {
    const std::string me = own();
    // The server gets the translated number, while the friend system below is answered with the
    // original awardType, by which it knows the claim.
    const std::string kind = std::to_string(AwardKind(awardType));
    Start(SOCIAL_SYSTEM_AWARD_SUBMIT,
          {{"userId", me}, {"targetId", friendId}, {"type", kind}, {"identifier", ""}, {"checksum", ""}},
          {me, friendId, kind}, {false, true, false}, "social system user info timeout",
          [friendId, awardType](const FellowReply& r) {
              using Outcome = SocialSystemManager::ClaimOutcome;
              if (transportOrTimeout(r)) {
                  // Nothing is known of the claim: it stays waiting for another try.
                  friends().OnKeyAwardAnswer(friendId, awardType, Outcome::Lost);
                  if (r.kind == FellowReply::Kind::Transport) {
                      banner(SlideInType::ErrorMessage, "INVITE_RESULT_NO_INTERNET");
                      eng::Log::info("www error social system friend award: " + r.error);
                  } else {
                      eng::Log::info("social system friend award exception: " + r.error);
                      // On a time-out the failure event is raised without a banner; on a transport
                      // failure it is the other way round.
                      socialSystemKeyAwardFailed().invoke();
                  }
                  return;
              }
              if (r.kind == FellowReply::Kind::Read && r.code == 0) {
                  // The friend system pays and raises the success event on the way.
                  friends().OnKeyAwardAnswer(friendId, awardType, Outcome::Granted);
                  return;
              }
              if (r.kind == FellowReply::Kind::Unreadable)
                  eng::Log::warning("social system friend award exception: " + r.error);
              friends().OnKeyAwardAnswer(friendId, awardType, Outcome::Refused);
              socialSystemKeyAwardFailed().invoke();
          });
}

void SocialManager::PokeFriend(const std::string& targetId, const std::string& appKey,
                               const std::string& appSecret) {
    // Takes the id from the player's profile, unlike the other requests here, which ask the
    // platform through own().
    const std::string me = PlayerInfo::Instance().corvalaUserId();
    // All three reach values are false, so a poke never changes the reachable flag, whatever
    // happens to it.
    Start(POKE_URL,
          {{"userId", me},
           {"targetId", targetId},
           {"appkey", appKey},
           {"appsecret", appSecret},
           {"identifier", ""},
           {"checksum", ""}},
          {me, targetId, appKey, appSecret}, {false, false, false}, nullptr, [](const FellowReply& r) {
              // Only logged, by how the transfer ended: the reply text, never the form (with the key
              // and secret). A time-out has nothing to log.
              if (r.kind == FellowReply::Kind::Transport)
                  eng::Log::info("www error pokeFriend:" + r.error);
              else if (!r.timedOut)
                  eng::Log::info("www success pokeFriend: " + r.text);
          });
}

// Start is told to leave the reachable flag alone, because here the reply's code decides about it,
// and the flag can just be set, not cleared.
void SocialManager::StartCoroutineSocialSystemWeChatInvite(const std::string& addId) {
    const std::string me = own();
    Start(SOCIAL_SYSTEM_WECHAT_SHARE_FRIEND,
          {{"userId", me}, {"targetId", addId}, {"identifier", ""}, {"checksum", ""}}, {me, addId},
          {false, false, false}, nullptr, [](const FellowReply& r) {
              // Covers transport failures, unreadable replies and time-outs alike; none of them
              // says anything about the server here.
              if (r.kind != FellowReply::Kind::Read) {
                  eng::Log::info("social system share friend: no answer");
                  return;
              }
              // Only the codes the friend system knows say the server was reached.
              for (int known : {0, 3202, 3203, 3205, 3207})
                  if (r.code == known) friends().IsNetworkConnected = true;
              eng::Log::info("social system share friend: code " + std::to_string(r.code));
          });
}

void SocialManager::StartCoroutineSocialSystemSubmitUserInfo(int mission, int runForFriend, int score) {
    (void)mission;  // the profile's current mission level is sent
    const std::string me = own();
    // Taken from the profile at the moment of sending, so a level finished since the caller
    // prepared its values is included.
    const std::string grade = std::to_string(PlayerInfo::Instance().Missions().missionCompletedSum());
    const std::string games = std::to_string(runForFriend);
    // The score travels unsigned: the checksum covers the own id, the mission level and the runs.
    Start(SOCIAL_SYSTEM_SUBMIT,
          {{"userId", me},
           {"grade", grade},
           {"games", games},
           {"score", std::to_string(score)},
           {"identifier", ""},
           {"checksum", ""}},
          {me, grade, games}, {false, true, false}, "social system user info timeout",
          [](const FellowReply& r) {
              if (r.kind == FellowReply::Kind::Transport) {
                  eng::Log::info("www error social system user info: " + r.error);
              } else if (r.kind == FellowReply::Kind::Read) {
                  // The run counter goes back to zero just when the server has taken the runs.
                  // After any other result it is kept, so they are not lost to a bad connection.
                  if (r.code == 0) PlayerInfo::Instance().Social().runForSocialSystem(0);
              } else {
                  eng::Log::info("social system user info exception: " + r.error);
              }
          });
}

void SocialManager::StartCoroutineSocialSystemHalvexInvite(const std::string& localId,
                                                           const std::string& friendIds) {
    // The ids come as "," followed by the ids joined by ","; without any there is nobody to add.
    if (friendIds.size() > 1) {
        const std::string me = own();
        // Drops the leading comma: ",12,34" is sent and signed as "12,34". A text of "," alone has
        // length 1 and does not get here.
        const std::string others = friendIds.substr(1);
        Start(SOCIAL_SYSTEM_HALVEX_ADD,
              {{"userId", me},
               {"openId", localId},
               {"friendOpenId", others},
               {"identifier", ""},
               {"checksum", ""}},
              {me, localId, others}, {false, false, false}, "social system Halvex add friend timeout",
              [](const FellowReply& r) {
                  if (r.kind == FellowReply::Kind::Read && r.reply) {
                      const Json* msg = MyJsonData::Find(*r.reply, "msg");
                      eng::Log::info("social system Halvex add friend: code " + std::to_string(r.code) +
                                     " msg " +
                                     (msg && msg->is_string() ? msg->get<std::string>() : std::string()));
                  } else if (!r.timedOut) {
                      eng::Log::info("social system Halvex add friend: " + r.error);
                  }
              });
    }
    // Shown right after the request is started, without waiting for its answer, and also when
    // there were no ids to send.
    Corvala::showInvitedFriendsView();
}
