// The fragment collection's and the debris activity's server calls: the ranking, the fragment upload
// (with its pending copy in the preferences), the prize claim and the goods exchange.
#include <charconv>
#include <exception>
#include <string>
#include <vector>

#include "data/device/DeviceUtility.h"
#include "data/settings/MyJsonData.h"
#include "data/store/Globals.h"
#include "engine/core/Log.h"
#include "engine/platform/Prefs.h"
#include "events/activities/ActivityDataManager.h"
#include "events/collection/CollectActivityManager.h"
#include "events/collection/RorizActivityManager.h"
#include "online/platform/Corvala.h"
#include "online/social/SocialManager.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"

namespace {

using Json = nlohmann::ordered_json;

std::string Version() {
    return Tovrik::Plugins::DeviceUtility::DeviceUtility::GetBundleVersion();
}

// A text shorter than the prefix is no special case: substr() cuts the length to what is there,
// and the comparison then fails.
bool StartsWith(std::string_view s, std::string_view p) {
    return s.substr(0, p.size()) == p;
}

// Kinds are numbered from 1, so {3, 0, 1, 0} becomes "1:3,2:0,3:1,4:0". The same text serves as
// the stored pending copy and as the upload's debris field, and ReadDebrisText() reads it back, so
// writer and reader must change together.
std::string DebrisText(const std::array<int, 4>& n) {
    return "1:" + std::to_string(n[0]) + ",2:" + std::to_string(n[1]) + ",3:" + std::to_string(n[2]) +
           ",4:" + std::to_string(n[3]);
}

// Replaces the pending copy instead of adding to it, so a caller passes the full total with
// PendingCounts() already merged in. The activity id is stored beside the counts because
// PendingCounts() compares it with the running activity. A failed save is logged and the caller
// carries on.
void StorePending(const std::array<int, 4>& counts) {
    eng::Prefs::setString(CollectActivityManager::kPendingUploadKey, DebrisText(counts));
    eng::Prefs::setString(CollectActivityManager::kPendingIdKey, CollectActivityManager::collectActivityID);
    if (!eng::Prefs::save())
        eng::Log::error("CollectActivitySubmitFragment: the pending upload could not be saved");
}

void ClearPending() {
    eng::Prefs::deleteKey(CollectActivityManager::kPendingUploadKey);
    eng::Prefs::deleteKey(CollectActivityManager::kPendingIdKey);
    eng::Prefs::save();
}

// What an earlier failed upload of the running activity left; another activity's counts are dropped.
std::array<int, 4> PendingCounts() {
    // Nothing pending reads as four zeros, so callers can add the result without asking first.
    if (!eng::Prefs::hasKey(CollectActivityManager::kPendingUploadKey)) return {0, 0, 0, 0};
    // Reading has a side effect here: the foreign counts are erased as well, so the mismatch is
    // reported once and not at each later read.
    if (eng::Prefs::getString(CollectActivityManager::kPendingIdKey) !=
        CollectActivityManager::collectActivityID) {
        eng::Log::warning("CollectActivitySubmitFragment: a pending upload of another activity is dropped");
        ClearPending();
        return {0, 0, 0, 0};
    }
    return ActivityDataManager::ReadDebrisText(
        eng::Prefs::getString(CollectActivityManager::kPendingUploadKey));
}

}  // namespace

// Moves the counts saved during a run into the pending copy and returns true if it did. It sends
// nothing itself; SubmitPendingCollectFragments() calls it and then uploads. A run of {2, 0, 0, 1}
// on top of pending {1, 0, 4, 0} is stored as {3, 0, 4, 1}.
bool CollectActivityManager::KeepUnfinishedRun() {
    std::array<int, 4> run{0, 0, 0, 0};
    bool any = false;
    for (std::size_t k = 0; k < 4; ++k) {
        // A negative stored value counts as 0, so it cannot lower the pending total it is added
        // to.
        run[k] = std::max(0, eng::Prefs::getInt(kRunCountKeys[k]));
        any = any || run[k] > 0;
    }
    if (!any) return false;
    // The counts are already held in run. Were the stored copy kept, the next call would add the
    // same run again.
    ForgetRunCounts();
    if (collectActivityID.empty() || eng::Prefs::getString(kRunIdKey) != collectActivityID) {
        eng::Log::warning("CollectActivity: the counts of an unfinished run of another activity are dropped");
        // This way out does not reach StorePending(), whose save covers the successful path.
        eng::Prefs::save();
        return false;
    }
    const std::array<int, 4> pending = PendingCounts();
    for (std::size_t k = 0; k < 4; ++k) run[k] += pending[k];
    StorePending(run);
    eng::Log::info("CollectActivity: the counts of an unfinished run wait for the next upload");
    return true;
}

// Entries are read one by one and a bad one is skipped without spoiling the rest: "1:3,2:x,4:5"
// gives {3, 0, 0, 5}. Kinds that do not appear stay 0, and an empty text gives four zeros.
std::array<int, 4> ActivityDataManager::ReadDebrisText(std::string_view text) {
    std::array<int, 4> out{0, 0, 0, 0};
    while (!text.empty()) {
        const std::size_t comma = text.find(',');
        const std::string_view entry = text.substr(0, comma);
        // The text moves on before the entry is checked; otherwise a continue on a bad entry would
        // read that entry forever.
        text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
        const std::size_t colon = entry.find(':');
        if (colon == std::string_view::npos) continue;
        int kind = 0, count = 0;
        const std::string_view k = entry.substr(0, colon), c = entry.substr(colon + 1);
        const auto rk = std::from_chars(k.data(), k.data() + k.size(), kind);
        const auto rc = std::from_chars(c.data(), c.data() + c.size(), count);
        // from_chars stops at the first character that is no digit and still reports success, so
        // the end pointers are compared too: "3a" is refused. A number too large for int is
        // refused through ec.
        if (rk.ec != std::errc() || rc.ec != std::errc() || rk.ptr != k.data() + k.size() ||
            rc.ptr != c.data() + c.size() || kind < 1 || kind > 4 || count < 0)
            continue;
        // If a kind appears twice, the later entry replaces the earlier one.
        out[static_cast<std::size_t>(kind - 1)] = count;
    }
    return out;
}

// Decides whether a phone number may go to the configured server: over https, or over plain http
// to the local machine. The local hosts must be followed by a colon or be the whole text, so a
// longer host name that only begins with localhost does not match. The comparison is
// case-sensitive.
bool ActivityDataManager::MaySendContactData() {
    const std::string& base = Globals::BASE_URL();
    return StartsWith(base, "https://") || StartsWith(base, "http://127.0.0.1:") ||
           StartsWith(base, "http://localhost:") || base == "http://127.0.0.1" || base == "http://localhost";
}

// ---- the ranking ----

void ActivityDataManager::GetCollectActivityRank() {
    net::FormFields form{{"userid", Corvala::_userid()},
                         {"t", Corvala::ChannelId()},
                         {"identifier", ""},
                         {"checksum", ""},
                         {"version", Version()}};
    // A ranking request also serves as the retry of a failed upload, because
    // HandleCollectRankReply() sends the pending fragments once the ranking has loaded.
    SocialManager::instance().StartSignedFormWithReply(
        GREATWALL_RANK, std::move(form), {Corvala::_userid(), Corvala::ChannelId(), Version()},
        [](bool answered, int code, const Json* reply) {
            instance().HandleCollectRankReply(answered, code, reply);
        });
}

// IsNetworkConnected ends up false on no usable reply, on a refused code and on data that cannot
// be loaded. These ways out neither invoke the event nor start an upload; both wait for a loaded
// ranking.
void ActivityDataManager::HandleCollectRankReply(bool answered, int code, const Json* reply) {
    if (!answered || !reply) {
        CollectActivityManager::IsNetworkConnected = false;
        // No answer is the game offline (or the server away), which the state above says; an answer
        // that is no JSON object is the server's fault.
        if (code == SocialManager::kUnreadableReply)
            eng::Log::error("Get CollectActivity Rank exception: the reply is no JSON object");
        else
            eng::Log::info("www error Get CollectActivity Rank: no answer");
        return;
    }
    // Code 6105 is let through like 0, so its reply must carry loadable data as well.
    if (code != 0 && code != 6105) {
        CollectActivityManager::IsNetworkConnected = false;
        eng::Log::error("Get CollectActivity Rank---code---" + std::to_string(code) + "-----message-----" +
                        MyJsonData::GetString(*reply, "msg"));
        return;
    }
    try {
        const Json* data = MyJsonData::GetDictionary(*reply, "data");
        // Thrown so that missing data ends in the same handler as an exception from
        // LoadRankData().
        if (!data) throw std::runtime_error("the reply holds no data");
        // Raised before the load, so LoadRankData() already runs with the flag set; the handler
        // below lowers it again if the load fails.
        CollectActivityManager::IsNetworkConnected = true;
        CollectActivityManager::LoadRankData(*data);
    } catch (const std::exception& e) {
        CollectActivityManager::IsNetworkConnected = false;
        eng::Log::error(std::string("Get CollectActivity Rank exception: ") + e.what());
        return;
    }
    // Listeners run after the try block, so an exception of theirs is not mistaken for a bad
    // reply.
    collectActivityConnectNetworkEventHandler.invoke();
    SubmitPendingCollectFragments();
}

// ---- the fragment upload ----

void ActivityDataManager::StartCoroutineCollectActivitySubmitFragment(int f1, int f2, int f3, int f4,
                                                                      const std::string& info) {
    // Negative counts are raised to 0. Four zeros are a valid call, used by
    // SubmitPendingCollectFragments() to send just what is pending; the saved counts of a run
    // under way must then stay untouched.
    std::array<int, 4> counts{std::max(0, f1), std::max(0, f2), std::max(0, f3), std::max(0, f4)};
    // A run's counts: they are kept as pending below, so the run's own saved copy goes.
    if (counts != std::array<int, 4>{0, 0, 0, 0}) CollectActivityManager::ForgetRunCounts();
    // One upload runs at a time. With {2, 0, 0, 0} in flight, and therefore still pending, a call
    // with {1, 0, 0, 0} stores {3, 0, 0, 0}; the first upload's success then takes off 2 and
    // leaves 1 to send.
    if (fragmentUploadInFlight_) {
        // The one in flight may fail: these wait beside what is already pending.
        const std::array<int, 4> pending = PendingCounts();
        for (std::size_t k = 0; k < 4; ++k) counts[k] += pending[k];
        StorePending(counts);
        eng::Log::warning("CollectActivitySubmitFragment: an upload is in flight; this one waits");
        return;
    }
    // New counts and older pending ones travel in one request, so a single success settles both.
    const std::array<int, 4> pending = PendingCounts();
    for (std::size_t k = 0; k < 4; ++k) counts[k] += pending[k];
    if (counts == std::array<int, 4>{0, 0, 0, 0}) return;
    // Kept until the server has taken them, so a lost reply or a closed game does not lose them.
    StorePending(counts);
    const std::string debris = DebrisText(counts);
    // Read once, so the form and the value list passed beside it hold the same texts. The list
    // cannot be taken from the form, which is moved away in the same call.
    const std::string userid = Corvala::_userid(), channel = Corvala::ChannelId(), version = Version();
    net::FormFields form{{"userid", userid}, {"t", channel}, {"version", version}, {"type", "1"},
                         {"debris", debris}, {"info", info}, {"identifier", ""},   {"checksum", ""}};
    // Raised before the request starts: if a reply came during the call itself, raising the flag
    // afterwards would leave it set with nothing in flight.
    fragmentUploadInFlight_ = true;
    // The callback keeps its own copy of the text that was sent, because the pending copy may have
    // grown by the time the reply arrives.
    SocialManager::instance().StartSignedFormWithReply(
        GREATWALL_SUBMIT_SCORE, std::move(form), {userid, "1", debris, channel, version},
        [debris](bool answered, int code, const Json* reply) {
            instance().HandleCollectFragmentReply(debris, answered, code, reply);
        });
}

void ActivityDataManager::SubmitPendingCollectFragments() {
    // A closed game's run; the counts of the run under way go with its own game over.
    if (!CollectActivityManager::runCountsLive) CollectActivityManager::KeepUnfinishedRun();
    // Tested after KeepUnfinishedRun(), which may have just created the pending key. With nothing
    // pending the call ends here.
    if (fragmentUploadInFlight_ || !eng::Prefs::hasKey(CollectActivityManager::kPendingUploadKey)) return;
    // The zeros add nothing; the callee merges in the pending counts itself. Only counts are
    // stored, so info goes out empty.
    StartCoroutineCollectActivitySubmitFragment(0, 0, 0, 0, "");
}

// debris is the text of the answered upload, not the current pending copy. With any code but 0 the
// pending copy is left as it is, so refused counts wait for the next upload just like unanswered
// ones.
void ActivityDataManager::HandleCollectFragmentReply(const std::string& debris, bool answered, int code,
                                                     const Json* reply) {
    // Lowered ahead of every return, or one failed upload would block all later ones. The
    // follow-up upload at the end depends on it too.
    fragmentUploadInFlight_ = false;
    if (!answered || !reply) {
        // Offline: the counts stay pending for the next upload.
        if (code == SocialManager::kUnreadableReply)
            eng::Log::error("CollectActivitySubmitFragment exception: the reply is no JSON object");
        else
            eng::Log::info("www error CollectActivitySubmitFragment: no answer");
        return;
    }
    if (code != 0) {
        Corvala::ShowToast(Strings::Get("SUBMITSCORE_FAIL_TIP"));
        eng::Log::error("www error CollectActivitySubmitFragment: --code---" + std::to_string(code));
        return;
    }
    // The server took the counts: what was pending is sent, and counts added meanwhile stay pending.
    const std::array<int, 4> sent = ReadDebrisText(debris);
    // With {2, 0, 1, 0} sent and {5, 0, 1, 0} now pending, {3, 0, 0, 0} is left. The floor of 0
    // matters when the pending copy was dropped in the meantime and reads as zeros.
    std::array<int, 4> rest = PendingCounts();
    bool left = false;
    for (std::size_t k = 0; k < 4; ++k) {
        rest[k] = std::max(0, rest[k] - sent[k]);
        left = left || rest[k] > 0;
    }
    if (left)
        StorePending(rest);
    else
        ClearPending();
    // Looked at only after the pending copy is settled: code 0 already means the counts were
    // taken, so a reply without the list must not get them sent again.
    const Json* kinds = MyJsonData::GetList(*reply, "data");
    if (!kinds) {
        CollectActivityAssets::CollectModelList.clear();
        eng::Log::error("CollectActivitySubmitFragment exception: the reply lists no fragment kinds");
        return;
    }
    // The new list is in place before the spawn handlers are invoked below.
    CollectActivityAssets::CollectModelList = CollectActivityAssets::ReadModelList(*kinds);
    GetCollectActivityRank();
    collectActivityCheckSpawnHandler.invoke();
    // Counts added during the upload go out at once. The ranking reply requested above tries the
    // same, and the in-flight flag keeps the two from sending them twice.
    if (left) SubmitPendingCollectFragments();
}

// ---- the prize claim ----

void ActivityDataManager::StartCoroutineCollectActivitySubmitPhoneNum(const std::string& phoneNum) {
    if (phoneClaimInFlight_) {
        eng::Log::warning("CollectActivitySubmitPhoneNum: a claim is in flight");
        return;
    }
    // Checked before the number enters a form. The player gets the same tip as for a refused
    // claim, and the in-flight flag is not yet raised, so this return need not lower it.
    if (!MaySendContactData()) {
        eng::Log::error("CollectActivitySubmitPhoneNum: contact data is sent over https only");
        CollectActivityManager::GoToPublicTipsPopupToCollectAcitivityPopup(
            Strings::Get("COLLECT_ACTIVITY_SUBMIT_FAIL"));
        return;
    }
    const std::string tel = CleanFreeText(phoneNum, 32);
    const std::string userid = Corvala::_userid(), channel = Corvala::ChannelId(), version = Version();
    net::FormFields form{{"userid", userid}, {"t", channel},     {"version", version},
                         {"tel", tel},       {"identifier", ""}, {"checksum", ""}};
    phoneClaimInFlight_ = true;
    SocialManager::instance().StartSignedFormWithReply(
        GREATWALL_SUBMIT_Tel, std::move(form), {tel, userid, channel, version},
        [](bool answered, int code, const Json* reply) {
            instance().HandleCollectPhoneReply(answered, code, reply);
        });
}

// Success takes an answer, a parsed reply and code 0 together; everything else ends in the same
// failure tip and differs only in the log. The flag is lowered first, so the player can claim
// again whatever the outcome.
void ActivityDataManager::HandleCollectPhoneReply(bool answered, int code, const Json* reply) {
    phoneClaimInFlight_ = false;
    if (answered && reply && code == 0) {
        GetCollectActivityRank();
        CollectActivityManager::GoToPublicTipsPopupToCollectAcitivityPopup(
            Strings::Get("COLLECT_ACTIVITY_SUBMIT_SCUCCESS"));
        return;
    }
    if (!answered && code == SocialManager::kUnreadableReply)
        eng::Log::error("CollectActivitySubmitPhoneNum exception: the reply is no JSON object");
    else if (!answered)
        eng::Log::info("www error CollectActivitySubmitPhoneNum: no answer");  // offline: the tip says it failed
    else
        eng::Log::error("www error CollectActivitySubmitPhoneNum: code---" + std::to_string(code));
    CollectActivityManager::GoToPublicTipsPopupToCollectAcitivityPopup(
        Strings::Get("COLLECT_ACTIVITY_SUBMIT_FAIL"));
}

// ---- the debris exchange ----

void ActivityDataManager::StartCoroutineExchangeGoods(int goodsId, const std::string& phoneNumber) {
    if (exchangeInFlight_) {
        eng::Log::warning("RorIz ExchangeGoods: an exchange is in flight");
        return;
    }
    // The id must belong to a card the activity lists at this moment; an unknown one is logged and
    // nothing is sent.
    bool known = false;
    for (const RorizCard& card : RorizActivityManager::Instance().ListRorizCards())
        known = known || card.id == goodsId;
    if (!known) {
        eng::Log::error("RorIz ExchangeGoods: no such card " + std::to_string(goodsId));
        return;
    }
    if (!MaySendContactData()) {
        eng::Log::error("RorIz ExchangeGoods: contact data is sent over https only");
        UIScreenController::QueueErrorMessageSlidein(Strings::Get("SUMMERHOLIDAY_SUMBIT_ERROR"));
        return;
    }
    const std::string tel = CleanFreeText(phoneNumber, 32);
    const std::string goods = std::to_string(goodsId);
    const std::string userid = Corvala::_userid(), channel = Corvala::ChannelId(), version = Version();
    net::FormFields form{{"userid", userid}, {"version", version}, {"tel", tel},  {"goodsid", goods},
                         {"identifier", ""}, {"checksum", ""},     {"t", channel}};
    exchangeInFlight_ = true;
    SocialManager::instance().StartSignedFormWithReply(
        RORIZ_EXCHANGE, std::move(form), {tel, userid, channel, version, goods},
        [](bool answered, int code, const Json* reply) {
            instance().HandleExchangeGoodsReply(answered, code, reply);
        });
}

// Without a usable reply the player sees a banner and the callback event is not invoked. With one,
// listeners get the server's code even when the exchange was refused.
void ActivityDataManager::HandleExchangeGoodsReply(bool answered, int code, const Json* reply) {
    exchangeInFlight_ = false;
    if (!answered || !reply) {
        // One banner, whether the server was silent, out of reach or answered no JSON.
        eng::Log::error(code == SocialManager::kUnreadableReply
                            ? "RorIz ExchangeGoods exception: the reply is no JSON object"
                            : "RorIz ExchangeGoods timeout");
        UIScreenController::QueueErrorMessageSlidein(Strings::Get("SUMMERHOLIDAY_SUMBIT_ERROR"));
        return;
    }
    RorizActivityManager& roriz = RorizActivityManager::Instance();
    // Codes 3002 and 3003 refresh the activity's data although the exchange itself did not
    // succeed. The activity may have ended while the request was under way, hence the second
    // condition.
    if ((code == 0 || code == 3002 || code == 3003) && roriz.IsActivityActive())
        if (const Json* data = MyJsonData::GetDictionary(*reply, "data")) roriz.LoadData(*data);
    // Invoked after LoadData(), so listeners that read the manager see the refreshed data.
    eventRorizExchangeGoodsCallback.invoke(code);
    if (code == 0)
        UIScreenController::QueueSlideIn(SlideInType::TwoLineTip, Strings::Get("RORIZ_SLIDE_IN_MESSAGE0"));
    else
        UIScreenController::QueueErrorMessageRestoreDataSlidein(Strings::Get("RORIZ_SLIDE_IN_MESSAGE1"),
                                                                Strings::Get("RORIZ_SLIDE_IN_MESSAGE2"));
}
