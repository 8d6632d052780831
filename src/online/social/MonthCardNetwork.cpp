/*
 * Carries the month-card calls from signed request to stored result. A call builds its form,
 * starts a routine on the social hub, waits for the reply and passes the body to Answer, which
 * applies it to the month card manager or raises the call's failure event. Successful steps chain:
 * a purchase report leads to a card read, and a found card leads to a reward status read. The
 * shared state is the manager, whose network flag is set before the events go out so that
 * listeners can read it.
 */
#include "online/social/MonthCardNetwork.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "data/settings/MyJsonData.h"
#include "data/store/Globals.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/net/NetClock.h"
#include "engine/net/WebTransfer.h"
#include "engine/platform/Prefs.h"
#include "online/platform/Corvala.h"
#include "online/social/SocialManager.h"
#include "shop/vip/MonthCardManager.h"
#include "shop/vip/VipPrefs.h"

namespace {

using Call = MonthCardNetwork::Call;

// Both pointers refer to string literals, so the struct can be copied freely and owns nothing.
struct CallTexts {
    const char* path;
    const char* name;  // the routine's name in its log lines
};

CallTexts textsOf(Call c) {
    switch (c) {
        case Call::CheckCard:
            return {"/game/readvip", "CheckMonthCardIEnumerator"};
        case Call::BuyCard:
            return {"/game/buyvip", "BuyMonthCardIEnumerator"};
        case Call::CheckReward:
            return {"/game/readfree", "CheckCollectMonthCardRewardIEnumerator"};
        case Call::CollectReward:
            // The last call leaves the switch and takes the return below it, so the function ends
            // with a value on all paths.
            break;
    }
    return {"/game/updatefree", "CollectMonthCardRewardIEnumerator"};
}

// The call's failure outcome: its event as a failure.
void fail(Call c) {
    // Three of the events carry no result, so their listeners have to read the manager to learn
    // what happened; only the collect event passes a flag.
    switch (c) {
        case Call::CheckCard:
            SocialManager::checkMonthCardEventHandler.invoke();
            return;
        case Call::BuyCard:
            SocialManager::buyMonthCardEventHandler.invoke();
            return;
        case Call::CheckReward:
            SocialManager::checkCollectMonthCardRewardEventHandler.invoke();
            return;
        case Call::CollectReward:
            SocialManager::collectMonthCardRewardEventHandler.invoke(false);
            return;
    }
}

void logCode(const CallTexts& t, int code, const MyJsonData::Json& reply) {
    eng::Log::error(std::string(t.name) + "---code---" + std::to_string(code) + "-----message-----" +
                    MyJsonData::GetString(reply, "msg"));
}

// The call's own step for a readable reply; throws on a reply it cannot apply.
void apply(Call c, const MyJsonData::Json& reply) {
    // Exceptions thrown below are caught in Answer, which marks the network as not normal and
    // raises the failure event. Branches that can judge a reply raise their event themselves and
    // return normally.
    MonthCardManager& m = MonthCardManager::Instance();
    const CallTexts t = textsOf(c);
    const auto codeIt = reply.find("code");
    // The code has to be a JSON integer: a reply with "code":"0" as text is refused like one
    // without a code.
    if (codeIt == reply.end() || !codeIt->is_number_integer())
        throw std::runtime_error("the reply has no code");
    const int code = codeIt->get<int>();
    const auto dataIt = reply.find("data");
    // Only noted here, because a reply with an error code may come without data and must still be
    // judged by its code.
    const bool hasData = dataIt != reply.end() && dataIt->is_object();
    switch (c) {
        case Call::CheckCard:
            if (code == 0) {
                if (!hasData) throw std::runtime_error("the card record has no data");
                const MyJsonData::Json& data = *dataIt;
                m.HasBoughtVip(true);
                // Stored before the status read is started, since that read may take today's day
                // off this count.
                m.RemainingDays(MyJsonData::GetInt(data, "lastday"));
                m.BoughtVipType = MyJsonData::GetInt(data, "type");
                m.setCurrentData(m.BoughtVipType);
                // A record without a numeric "lasttime" keeps the purchase time already stored.
                if (const auto last = data.find("lasttime"); last != data.end() && last->is_number())
                    m.LastBuyTime(VipPrefs::LocalFromUnixSeconds(last->get<double>()));
                eng::Prefs::save();
                // No card event is raised on this path; the status read that follows ends with its
                // own event, which is the one that tells listeners the card is known.
                MonthCardNetwork::CheckCollectMonthCardReward();
            } else if (code == 4001) {
                // This code is an answer and no failure: the card is marked as not owned and the
                // network flag keeps its value.
                m.HasBoughtVip(false);
                eng::Prefs::save();
                SocialManager::checkMonthCardEventHandler.invoke();
                // Called after the event, so listeners have already heard that there is no card.
                m.SelfBuyMonthCard();
            } else {
                // The stored card state is left as it was, so an unexpected code does not take a
                // known card away. The flag therefore also covers replies that arrived but were
                // refused.
                m.IsNetworkNormal = false;
                SocialManager::checkMonthCardEventHandler.invoke();
                logCode(t, code, reply);
            }
            return;
        case Call::BuyCard:
            if (code == 0 || code == 4101) {
                // Code 4101 is handled like 0: the report is no longer owed, and the card read
                // fetches the real state. With other codes this flag is not touched, so a report
                // still owed stays owed.
                m.NeedToCallBuyVipApi(false);
                eng::Prefs::save();
                MonthCardNetwork::CheckMonthCard();
            } else {
                m.IsNetworkNormal = false;
                SocialManager::buyMonthCardEventHandler.invoke();
                logCode(t, code, reply);
            }
            return;
        case Call::CheckReward:
            if (code == 0) {
                if (!hasData) throw std::runtime_error("the reward status has no data");
                const int free = MyJsonData::GetInt(*dataIt, "free");
                // A nonzero "free" means today's reward is already taken.
                m.HasCollectedRewardToday = free != 0;
                // The day whose reward is taken no longer counts as remaining: a stored 30 becomes
                // 29 here, while "free" 0 leaves it at 30.
                if (free != 0) m.RemainingDays(m.RemainingDays() - 1);
                eng::Prefs::save();
            } else {
                m.IsNetworkNormal = false;
                logCode(t, code, reply);
            }
            // Shared by both outcomes. If the data was missing, this line is not reached and
            // Answer raises the same event instead.
            SocialManager::checkCollectMonthCardRewardEventHandler.invoke();
            return;
        case Call::CollectReward:
            if (code == 0) {
                // Set before the event, so a listener that reads the manager already finds the
                // reward collected.
                m.HasCollectedRewardToday = true;
                SocialManager::collectMonthCardRewardEventHandler.invoke(true);
            } else {
                m.IsNetworkNormal = false;
                SocialManager::collectMonthCardRewardEventHandler.invoke(false);
                logCode(t, code, reply);
            }
            return;
    }
}

// Taken by value because the routine outlives its caller: the parameters live in the coroutine's
// frame across the waits.
eng::Routine CallRoutine(Call c, std::string url, net::FormFields form) {
    const CallTexts t = textsOf(c);
    std::unique_ptr<net::WebTransfer> transfer = net::WebTransfer::postForm(url, form);
    co_yield eng::NextFrame{};
    if (!transfer->isDone()) {
        // Each round lasts at most a second and ends early when the transfer finishes, so a fast
        // reply is not held back and a silent server costs about 20 seconds.
        for (int polls = 0; polls < MonthCardNetwork::kPolls && !transfer->isDone(); ++polls) {
            const double until = net::NetClock::nowSeconds() + 1.0;
            // The transfer is captured by reference to the coroutine's own local, which stays
            // valid while the routine is suspended.
            co_yield eng::WaitUntil{
                [until, &transfer] { return transfer->isDone() || net::NetClock::nowSeconds() >= until; }};
        }
        // A timeout is only logged here; the routine goes on and reports it through Answer below.
        if (!transfer->isDone()) eng::Log::error(std::string(t.name) + " timeout");
    }
    MonthCardManager& m = MonthCardManager::Instance();
    // The error text is read only from a finished transfer; a request still running is handled as
    // a timeout.
    if (transfer->isDone() && !transfer->error().empty()) {
        m.IsNetworkNormal = false;
        fail(c);
        // A player without the services is no failure of the request: their absence stays information.
        eng::Log::write(transfer->unreachable() ? eng::LogLevel::Info : eng::LogLevel::Error,
                        std::string("www error ") + t.name + ": " + transfer->error());
        co_return;
    }
    // Judged as it stands: a request still unfinished has no reply to read, which fails as one.
    m.IsNetworkNormal = true;
    // On a timeout the text is empty and so no JSON object; Answer then sets the flag back to
    // false and raises the failure event.
    MonthCardNetwork::Answer(c, transfer->isDone() ? transfer->text() : std::string());
}

void start(Call c, std::optional<int> type) {
    const CallTexts t = textsOf(c);
    const std::string userid = Corvala::_userid();
    const std::string identifier = SocialManager::GetRandomIdentifier();
    std::string text = userid;
    net::FormFields form{{"userid", userid}};
    if (type) {
        form.emplace_back("type", std::to_string(*type));
        text += std::to_string(*type);
    }
    form.emplace_back("identifier", identifier);
    // The signed text is identifier, user id and then the type if there is one: identifier "d17",
    // user "42" and type 3 give "d17423". The order must stay in step with what the server signs.
    form.emplace_back("checksum", SocialManager::GetChecksum(identifier + text));
    SocialManager& hub = SocialManager::instance();
    if (!hub.hasNode()) {
        // Without the running hub no routine can wait for the reply: the caller hears a failure now.
        eng::Log::error(std::string("www error ") + t.name + ": no social hub");
        MonthCardManager::Instance().IsNetworkNormal = false;
        fail(c);
        return;
    }
    // The arguments are moved or copied into the routine, so nothing in it refers to this
    // function's locals.
    hub.startRoutine(CallRoutine(c, Globals::BASE_URL() + t.path, std::move(form)), t.name);
}

}  // namespace

void MonthCardNetwork::Answer(Call c, const std::string& body) {
    MonthCardManager& m = MonthCardManager::Instance();
    try {
        const std::optional<MyJsonData::Json> reply = MyJsonData::Parse(body);
        if (!reply || !reply->is_object()) throw std::runtime_error("the reply is no JSON object");
        apply(c, *reply);
    } catch (const std::exception& e) {
        // Set before the failure event so that its listeners see it. An earlier step of apply may
        // already have changed the manager, and those changes are kept.
        m.IsNetworkNormal = false;
        fail(c);
        eng::Log::error(std::string(textsOf(c).name) + " exception: " + e.what());
    }
}

void MonthCardNetwork::CheckMonthCard() {
    start(Call::CheckCard, std::nullopt);
}
void MonthCardNetwork::BuyMonthCard(int type) {
    // Only this call has a type, and it goes into both the form and the signed text.
    start(Call::BuyCard, type);
}
void MonthCardNetwork::CheckCollectMonthCardReward() {
    start(Call::CheckReward, std::nullopt);
}
void MonthCardNetwork::CollectMonthCardReward() {
    start(Call::CollectReward, std::nullopt);
}

// These members of the hub are defined here, next to the routines they forward to.
void SocialManager::CheckMonthCard() {
    MonthCardNetwork::CheckMonthCard();
}
void SocialManager::BuyMonthCard(int type) {
    MonthCardNetwork::BuyMonthCard(type);
}
void SocialManager::CheckCollectMonthCardReward() {
    MonthCardNetwork::CheckCollectMonthCardReward();
}
void SocialManager::CollectMonthCardReward() {
    MonthCardNetwork::CollectMonthCardReward();
}
