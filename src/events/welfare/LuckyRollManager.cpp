/*
 * Runs the lucky-roll activity: loads it, asks for draws, charges for them and pays the prizes. A
 * digest event picks either the JSON cached in the profile or a download, and both ways end in
 * ParseJsonData, which fills the info that the price, the time window and the requests read.
 * Free-draw requests wait in one queue and go out one at a time, and their answers set keepNum.
 * Network replies reach the manager through Instance() rather than a captured pointer. Pay hands a
 * prize to the profile or the RewardManager and then opens the screen that shows it.
 */
#include "events/welfare/LuckyRollManager.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <exception>
#include <stdexcept>

#include "data/device/DeviceUtility.h"
#include "data/store/Globals.h"
#include "engine/core/Log.h"
#include "engine/net/NetClock.h"
#include "events/activities/ActivityMD5Manager.h"
#include "events/welfare/WelfareAwards.h"
#include "framework/analytics/CDebugLog.h"
#include "framework/analytics/EventLog.h"
#include "framework/text/ProfileClock.h"
#include "framework/text/TimeUtility.h"
#include "framework/util/EnumNames.h"
#include "meta/catalogue/Characters.h"
#include "meta/catalogue/EffectSkillManager.h"
#include "meta/catalogue/Rovurirediz.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoBoards.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "meta/profile/PlayerInfoPrizes.h"
#include "online/account/clock/ServerTimeManager.h"
#include "online/platform/Corvala.h"
#include "online/social/SocialManager.h"
#include "online/social/client/GenericNetworkManager.h"
#include "run/control/Game.h"
#include "shop/vip/UISlideInMonthCard.h"
#include "ui/celebration/CelebrationPopup.h"
#include "ui/celebration/CelebrationReward.h"
#include "ui/celebration/RewardManager.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"

namespace {

using Key = ProfileKey;
using NetworkResult = GenericNetworkManager::NetworkResult;

PlayerInfo& profile() {
    return PlayerInfo::Instance();
}

std::string BundleVersion() {
    return Tovrik::Plugins::DeviceUtility::DeviceUtility::GetBundleVersion();
}

// A number read through its text form, so a JSON number and a numeric string both parse; anything else
// throws (the readers stop there, as a malformed reply should).
int64_t Number(const MyJsonData::Json& dict, std::string_view key) {
    const MyJsonData::Json* v = MyJsonData::Find(dict, key);
    if (!v) throw std::runtime_error("missing key " + std::string(key));
    std::string text = MyJsonData::TextForm(*v);
    std::string_view t(text);
    while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
    while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
    int64_t out = 0;
    // The number must fill the trimmed text: " 7 " and "-5" parse, while "1.5", "+5" and an empty
    // text throw.
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), out);
    if (t.empty() || ec != std::errc{} || end != t.data() + t.size())
        throw std::runtime_error("not a number: " + std::string(key));
    return out;
}
// Checks the range before narrowing, so 3000000000 throws instead of turning into a negative
// number.
int32_t Int(const MyJsonData::Json& dict, std::string_view key) {
    const int64_t v = Number(dict, key);
    if (v < INT32_MIN || v > INT32_MAX) throw std::runtime_error("out of range: " + std::string(key));
    return static_cast<int32_t>(v);
}
// Unlike a plain GetString, this tells a missing key from a present one and throws for it, which
// ends the reader that called it.
std::string Text(const MyJsonData::Json& dict, std::string_view key) {
    if (!MyJsonData::Find(dict, key)) throw std::runtime_error("missing key " + std::string(key));
    return MyJsonData::GetString(dict, key);
}

void NetworkErrorBanner() {
    // These are static fields of the slide-in, so they are set before it is queued: the award list
    // is emptied and the error text put in its place.
    UISlideInMonthCard::listAwards.reset();
    UISlideInMonthCard::strNetError = Strings::Get(std::string_view("ACTIVITY_NETWORK_ERROR"));
    UIScreenController::QueueSlideIn(UIScreenController::SlideInType::MonthCard,
                                     Strings::Get(std::string_view("MONTH_CARD_TO_COLLECT")));
}

}  // namespace

// ---- names ------------------------------------------------------------------------------------------------

std::string LuckyRollGoodIDExt::Text(LuckyRollGoodID id) {
    switch (id) {
        case LuckyRollGoodID::Coin:
            return Strings::Get(std::string_view("PRIZE_MB_POPUP_COINS"));
        case LuckyRollGoodID::Key:
            return Strings::Get(std::string_view("PRIZE_MB_POPUP_KEY"));
        case LuckyRollGoodID::Hoverboard:
            return Strings::Get(std::string_view("UI_SCREEN_TUTORIALHOVERBOARDPOPUP1"));
        case LuckyRollGoodID::MyeteryBox:
            return Strings::Get(std::string_view("LUCKYROLL_PRIZE_MYSTERY_BOX"));
        case LuckyRollGoodID::SuperMysteryBox:
            return Strings::Get(std::string_view("DAILY_CHALLENGE_SUPER_MYSTERY_BOX"));
        case LuckyRollGoodID::NonVirtual:
            return Strings::Get(std::string_view("LUCKYROLL_PRIZE_REAL_GIFT"));
        case LuckyRollGoodID::BinFenYanHuo:
            return Strings::Get(std::string_view("LUCKYROLL_PRIZE_FIREWORKS"));
        case LuckyRollGoodID::BingHuoShuangXing:
            return Strings::Get(std::string_view("LUCKYROLL_PRIZE_FIRE_AND_ICE"));
        case LuckyRollGoodID::YouLingGuiHuo:
            return Strings::Get(std::string_view("LUCKYROLL_PRIZE_GHOST_FIRE"));
        case LuckyRollGoodID::Badge:
            return Strings::Get(std::string_view("LUCKYROLL_PRIZE_BADGE"));
        case LuckyRollGoodID::Scorebooster:
            return Strings::Get(std::string_view("LUCKYROLL_PRIZE_SCORE_BOOSTER"));
        case LuckyRollGoodID::Headstart2000:
            return Strings::Get(std::string_view("LUCKYROLL_PRIZE_HEADSTART"));
        case LuckyRollGoodID::Coco:
            return Strings::Get(std::string_view("LUCKYROLL_PRIZE_COCO"));
        case LuckyRollGoodID::AngelWings:
            return Strings::Get(std::string_view("LUCKYROLL_PRIZE_ANGEL_WINGS"));
        case LuckyRollGoodID::Tavlo:
            return Strings::Get(std::string_view("LUCKYROLL_PRIZE_TAVLO"));
        case LuckyRollGoodID::None:
            break;
    }
    // Reached by None and by a number cast to the enum that matches no case. PrizeName reads the
    // empty string as "no name known".
    return {};
}

// Finds the display name of a prize in two steps: an id made of digits goes through the lucky
// roll's own names, and another id goes through its kind. Whatever stays unresolved gets the name
// the caller passed in, so an unknown prize still shows what the server called it.
std::string LuckyRollGoodIDExt::PrizeName(LotteryGoodType type, const std::string& goodsId, int32_t num,
                                          const std::string& given) {
    const auto text = [](std::string_view id) { return Strings::Get(id); };
    // The number goes in as the text's argument, so these names carry the amount, unlike those
    // made by the text helper.
    const auto counted = [&](std::string_view id) { return Strings::Get(id, {std::to_string(num)}); };
    // A number is one of the lucky roll's own prize ids, whatever its kind says; a real-world gift is
    // the server's to name.
    const bool numbered = !goodsId.empty() && std::all_of(goodsId.begin(), goodsId.end(), [](char c) {
        return std::isdigit(static_cast<unsigned char>(c)) != 0;
    });
    if (numbered) {
        const auto id = EnumFromName<LuckyRollGoodID>(goodsId);
        // An id outside the enum, None and NonVirtual all leave this empty and so give the passed
        // name. A numbered id returns here and does not reach the switch on the kind.
        const std::string known = id && *id != LuckyRollGoodID::NonVirtual ? Text(*id) : std::string();
        return known.empty() ? given : known;
    }
    switch (type) {
        case LotteryGoodType::Character:
            // Both lookups may fail, the name in the enum and the type in the catalogue; either
            // failure leaves the switch and ends at the passed name.
            if (const auto c = EnumFromName<Characters::CharacterType>(goodsId, true))
                if (const auto model = Characters::Find(*c)) return Strings::Get(model->name);
            break;
        case LotteryGoodType::Hoverboard:
            if (const auto b = EnumFromName<Rovurirediz::BoardType>(goodsId, true))
                if (const auto board = Rovurirediz::Find(*b)) return Strings::Get(board->name);
            break;
        case LotteryGoodType::Coin:
            return counted("COIN");
        case LotteryGoodType::Key:
            return counted("KEY");
        case LotteryGoodType::SuperBox:
            return text("DAILY_CHALLENGE_SUPER_MYSTERY_BOX");
        case LotteryGoodType::Effect: {
            std::string id = "EFFECTSKILL_";
            // Builds the text key from the id in capitals: "abc" becomes "EFFECTSKILL_ABC". The
            // cast to unsigned char is needed because toupper is undefined for negative char
            // values.
            for (const char ch : goodsId)
                id += static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
            // The key is made up from server data, so its existence is tested first; a missing one
            // falls back to the passed name.
            if (!goodsId.empty() && Strings::Exists(id)) return Strings::Get(std::string_view(id));
            break;
        }
        case LotteryGoodType::Lottory:
            if (goodsId == "treasureTickLegend") return text("UI_CELEBRATIONPOPUPLABEL_A_TRESURETICKLEGEND");
            if (goodsId == "treasureTickHero") return text("UI_CELEBRATIONPOPUPLABEL_A_TRESURETICKHERO");
            break;
        case LotteryGoodType::Item:
            if (goodsId == "headstart2000") return text("UPGRADES_HEADSTART");
            break;
        case LotteryGoodType::Other:
            if (goodsId == "treasureKey") return counted("INAPP_DATA_BUNCH_OF_TREASUREKEY1");
            if (goodsId == "treasureToken") return counted("LOTTERY_PRIZE_TREASURE_FRAGMENTS");
            if (goodsId == "badge") return counted("LOTTERY_PRIZE_BADGES");
            break;
        case LotteryGoodType::CharacterPiece:
            return text("LOTTERY_PRIZE_CHARACTER_FRAGMENT");
        default:
            break;
    }
    return given;
}

// Matches on id and amount together, because one activity may hold the same prize in two sizes.
// With coins 100 at index 0 and coins 500 at index 1, asking for coins 500 gives 1. Of two equal
// entries the first wins, and no match gives nullopt.
std::optional<std::size_t> LuckyRollInfo::FindAward(LuckyRollGoodID id, int32_t num) const {
    for (std::size_t i = 0; i < awardList.size(); ++i)
        if (awardList[i].id == id && awardList[i].goodsNum == num) return i;
    return std::nullopt;
}

// ---- the manager
// --------------------------------------------------------------------------------------------

LuckyRollManager& LuckyRollManager::Instance() {
    // Init runs inside the initializer, so the first caller already gets a manager that listens
    // for digests. Init must not call Instance() itself, since entering a static's initializer
    // again from within is undefined behaviour.
    static LuckyRollManager* m = [] {
        static LuckyRollManager instance;
        instance.Init();
        return &instance;
    }();
    return *m;
}

// One generator serves the dealing, the refresh and the weighted draw of the board, so each of
// them moves the sequence on for the others. ResetForTests does not rewind it.
eng::Rng& LuckyRollManager::Random() {
    static eng::Rng rng{0x4c52u};
    return rng;
}

// Puts the shared instance back to its starting values instead of building a new one, since
// Instance() hands out the same object for the whole process. A new field that holds state between
// calls has to be reset here as well.
void LuckyRollManager::ResetForTests() {
    LuckyRollManager& m = Instance();
    m.keepNum = 0;
    m.freeTimes = 1;
    m.HaveVideo = m.IsFromLuckyRollToBonusPointShop = m.isInProcess = false;
    m.info = LuckyRollInfo{};
    m.broadCastList.clear();
    m.callBackFree = {};
    m.callBack = {};
    m.freeInFlight_ = false;
    // A request still under way is not cancelled; its answer finds this queue empty and
    // OnFreeStatus returns early.
    m.freeQueue_.clear();
    m.freeFailures_ = 0;
    m.freeRetryAt_ = 0;
    // Assigns digest_ again, which replaces the earlier subscription instead of adding a second
    // one.
    m.Init();
}

void LuckyRollManager::Init() {
    // The subscription is held in digest_, so it lasts as long as that member keeps it.
    digest_ = ActivityMD5Manager::OnReadMD5KeySuccess().subscribeScoped(
        [this](ActivityMD5Type type, bool isSame) { OnReadMD5KeySuccess(type, isSame); });
}

void LuckyRollManager::CheckUpdateFromeServer() {
    // Returns no result here: the outcome arrives through the digest event and is handled in
    // OnReadMD5KeySuccess.
    ActivityMD5Manager::Instance().CheckHasUpdate(ActivityMD5Type::readDrawActMd5);
}

void LuckyRollManager::OnReadMD5KeySuccess(ActivityMD5Type type, bool isSame) {
    // The event is shared by the activity types, so digests of the others are passed over.
    if (type != ActivityMD5Type::readDrawActMd5) return;
    // An unchanged digest means the JSON in the profile still describes the activity, which saves
    // the download.
    if (isSame)
        LoadLocalData();
    else
        ReadActivityFromServer();
}

void LuckyRollManager::ReadActivityFromServer(std::function<void()> callback) {
    // There is one slot for the callback, so a later read replaces an earlier callback that has
    // not run yet. OnReadActivity calls it once the new activity has been parsed.
    callBack = std::move(callback);
    const std::string user = Corvala::_userid(), t = Corvala::ChannelId(), version = BundleVersion();
    GenericNetworkManager::NetworkRequest r;
    r.url = kReadDrawActPath;
    r.wwwform = {{"t", t}, {"version", version}};
    // The checksum list starts with the user id, although the form itself does not carry it.
    r.checksumArray = {user, t, version};
    r.printResult = true;
    GenericNetworkManager::Instance().GenericAPICall(std::move(r), [](const NetworkResult& nr) {
        LuckyRollReply reply;
        reply.resultCode = nr.resultCode;
        reply.contentCode = nr.contentCode;
        // This points into the reply's own JSON, which lasts for the length of this callback.
        // OnReadActivity therefore stores and parses the data before it returns and keeps no
        // pointer to it.
        reply.data = nr.jsonData ? MyJsonData::GetDictionary(*nr.jsonData, "data") : nullptr;
        Instance().OnReadActivity(reply);
    });
}

void LuckyRollManager::OnReadActivity(const LuckyRollReply& reply) {
    if (reply.resultCode != 0) {
        // Only the digest is forgotten, so the next check reads again; the cached activity stays usable.
        ActivityMD5Manager::Instance().SetMD5Key(ActivityMD5Type::readDrawActMd5, "");
        CDebugLog::instance().CDELog("读取幸运转盘服务器信息出错");
        return;
    }
    // The server answered but gave no activity. The cached JSON is emptied, so a later
    // LoadLocalData has nothing to load, while the info in memory stays as it is.
    if (reply.contentCode != 0) {
        profile().Prizes().LuckyRollJsonData("");
        CDebugLog::instance().CDELog("读取幸运转盘服务器信息出错");
        return;
    }
    // ParseJsonData overwrites just the keys it finds and appends to the award list, so it needs
    // an empty info: six old awards and six new ones would otherwise make twelve. The reset also
    // drops the dealt board, which is restored or dealt again when it is next asked for.
    info = LuckyRollInfo{};
    // Stores the data part alone, and LoadLocalData passes its parsed form straight to
    // ParseJsonData, so both paths must keep to this shape.
    profile().Prizes().LuckyRollJsonData(reply.data ? reply.data->dump() : std::string());
    if (!ParseJsonData(reply.data)) return;
    // Moved out before the call, so a callback that starts another read can store its own callback
    // without losing it. The member is cleared by hand because a moved-from std::function has an
    // unspecified state.
    if (auto cb = std::move(callBack)) {
        callBack = {};
        cb();
    }
}

void LuckyRollManager::LoadLocalData() {
    const std::string& text = profile().Prizes().LuckyRollJsonData();
    if (text.empty()) return;
    const auto doc = MyJsonData::Parse(text);
    // The text is checked before info is reset, so an empty or unreadable cache leaves the current
    // activity in place.
    if (!doc || !doc->is_object()) return;
    info = LuckyRollInfo{};
    ParseJsonData(&*doc);
}

// Fills info key by key; a missing top-level key keeps its default. Bad values throw inside the
// helpers, and the catch turns that into false. Fields read before the throw stay set, so the
// order of the reads decides what an incomplete activity holds.
bool LuckyRollManager::ParseJsonData(const MyJsonData::Json* data) {
    if (!data || !data->is_object()) return false;
    try {
        PlayerInfo& p = profile();
        if (MyJsonData::Find(*data, "actId")) {
            info.actId = MyJsonData::GetString(*data, "actId");
            const int id = Int(*data, "actId");
            const int stored = p.Prizes().LuckyRollGameID();
            // A new activity starts the medals and redeems afresh; a stored id of 0 is left as it is (only
            // the cloud restore replaces it), and nothing is reset then.
            if (id != stored && stored != 0) {
                // The new id is stored together with the zeroed counters, so loading the same
                // activity again finds equal ids and keeps the medals earned since.
                p.Prizes().LuckyRollGameID(id);
                p.Prizes().RedeemNum(0);
                p.Prizes().MedalNum(0);
                p.SaveIfDirty();
            }
        }
        if (MyJsonData::Find(*data, "title")) info.title = MyJsonData::GetString(*data, "title");
        if (MyJsonData::Find(*data, "about")) info.about = MyJsonData::GetString(*data, "about");
        if (MyJsonData::Find(*data, "startTime"))
            info.startTime = ConvertSecondsToDateTime(Number(*data, "startTime"));
        if (MyJsonData::Find(*data, "endTime"))
            info.endTime = ConvertSecondsToDateTime(Number(*data, "endTime"));
        // The number is cast without a range check. A cost type that is neither Key nor Coin makes
        // Afford answer false and SubCost take nothing.
        if (MyJsonData::Find(*data, "costType"))
            info.costType = static_cast<LuckyRollCostType>(Int(*data, "costType"));
        if (MyJsonData::Find(*data, "costNumber")) info.costNumber = Int(*data, "costNumber");
        if (const MyJsonData::Json* list = MyJsonData::Find(*data, "award")) {
            if (!list->is_array()) throw std::runtime_error("award is not a list");
            for (const MyJsonData::Json& e : *list) {
                // One bad entry ends the whole read; entries before it have already been added to
                // the list.
                if (!e.is_object()) throw std::runtime_error("award entry is not an object");
                LuckyRollAward a;
                // The five goods fields are required and throw when missing, while the weight
                // below is optional.
                a.goodsId = Text(e, "goodsId");
                a.goodsName = Text(e, "goodsName");
                a.goodsIcon = Text(e, "goodsIcon");
                a.goodType = static_cast<LotteryGoodType>(Int(e, "goodsType"));
                a.goodsNum = Int(e, "goodsNum");
                // The weights are summed by the board's draw, so a negative one is raised to 0: -5
                // gives a slot no share instead of shrinking the total.
                if (MyJsonData::Find(e, "prob")) a.prob = std::max(0, Int(e, "prob"));
                // The activity names its prizes by the lucky roll's ids where the goods id is one; the
                // popup matches the server's draw on it.
                if (const auto id = EnumFromName<LuckyRollGoodID>(a.goodsId)) a.id = *id;
                info.awardList.push_back(std::move(a));
            }
        }
        return true;
    } catch (const std::exception& e) {
        CDebugLog::instance().CDLogException(e);
        return false;
    }
}

Tovrik::DateTime LuckyRollManager::ConvertSecondsToDateTime(int64_t seconds) {
    return Tovrik::Common::TimeUtility::FromUnixTime(seconds);
}

Tovrik::DateTime LuckyRollManager::ServerTime() {
    // IsInProcess and the free-draw time written by Pay both use this clock, so change it for both
    // together.
    return ServerTimeManager::instance().DServerTime();
}

bool LuckyRollManager::IsInProcess() const {
    // The flag overrides the dates and even the test that an activity is loaded.
    if (isInProcess) return true;
    if (!info.HasLuckyRoll()) return false;
    // Whole days are compared, so the hours do not count: an activity from 20:00 on the 3rd to
    // 08:00 on the 9th runs from midnight of the 3rd through the end of the 9th.
    const Tovrik::DateTime today = ServerTime().Date();
    if (info.startTime.Date() > today) return false;
    return info.endTime.Date() >= today;
}

// Tells whether the next draw can be paid, without changing a balance. A free draw passes at once,
// and a balance equal to the price is enough: 10 keys pay a cost of 10.
bool LuckyRollManager::Afford() const {
    if (IsFree()) return true;
    const PlayerInfo& p = profile();
    switch (info.costType) {
        case LuckyRollCostType::Key:
            return p.amountOfKeys() >= info.costNumber;
        case LuckyRollCostType::Coin:
            return p.amountOfCoins() >= info.costNumber;
    }
    // A cost type outside the enum ends here, so a draw with an unknown currency counts as not
    // affordable.
    return false;
}

// Takes the price without looking at the balance, so callers must have had true from Afford.
// IsFree is asked afresh here; if the free state changes between the two calls, the charge follows
// the new state.
void LuckyRollManager::SubCost() {
    if (IsFree()) return;
    PlayerInfo& p = profile();
    if (info.costType == LuckyRollCostType::Key)
        p.amountOfKeys(p.amountOfKeys() - info.costNumber);
    else if (info.costType == LuckyRollCostType::Coin)
        p.amountOfCoins(p.amountOfCoins() - info.costNumber);
}

// ---- the free-draw count
// ------------------------------------------------------------------------------------

void LuckyRollManager::GetDrawActFreeStatus() {
    // Type 0 asks for the count and type 1 uses a free draw. The result lands in keepNum, and
    // nobody is told here.
    UpdateDrawActFreeStatus(0, freeTimes, {});
}

void LuckyRollManager::RefreshFreeTimes(std::function<void(bool)> callback) {
    // The same question with an answer: the callback gets false when the request fails or when the
    // back-off holds it back.
    UpdateDrawActFreeStatus(0, freeTimes, std::move(callback));
}

void LuckyRollManager::LuckyRoll(std::function<void(bool)> callback) {
    UpdateDrawActFreeStatus(1, freeTimes, [cb = std::move(callback)](bool ok) {
        if (ok) {
            LuckyRollManager& m = Instance();
            // OnFreeStatus has already stored the reply's keepNum when this runs, so the step is
            // taken from that number: a reply of 3 leaves 2, and 0 stays 0. It comes before cb,
            // which therefore sees the lowered count.
            m.keepNum = std::max(0, m.keepNum - 1);
            if (cb) cb(true);
            return;
        }
        // The caller hears of the failure first, then the banner is queued.
        if (cb) cb(false);
        NetworkErrorBanner();
    });
}

void LuckyRollManager::UpdateDrawActFreeStatus(int type, int maxNum, std::function<void(bool)> callback) {
    // A count request joins one already waiting; a use of a free draw is always its own request.
    if (type == 0) {
        for (FreeRequest& q : freeQueue_)
            if (q.type == 0 && !q.sent) {
                // The joining caller shares the waiting request as it stands, including its
                // maxNum, and gets the same result.
                if (callback) q.callbacks.push_back(std::move(callback));
                return;
            }
        // After failures the count is asked again only once the back-off has passed.
        if (!freeInFlight_ && freeFailures_ > 0 && net::NetClock::nowSeconds() < freeRetryAt_) {
            // The callback runs inside this call, not later, so callers must be ready for an
            // answer before the method returns.
            if (callback) callback(false);
            return;
        }
    }
    FreeRequest q;
    q.type = type;
    q.maxNum = maxNum;
    if (callback) q.callbacks.push_back(std::move(callback));
    // Requests are answered in the order they were queued: OnFreeStatus takes the front entry as
    // the one its reply belongs to, so nothing may be put in before it.
    freeQueue_.push_back(std::move(q));
    if (!freeInFlight_) SendNextFreeStatus();
}

// Sends the front request but leaves it in the queue, where its callbacks wait for the reply.
// Callers make sure that no other request is under way.
void LuckyRollManager::SendNextFreeStatus() {
    if (freeQueue_.empty()) return;
    FreeRequest& q = freeQueue_.front();
    // Keeps later count requests from joining this one, whose answer may be older than what they
    // ask for.
    q.sent = true;
    freeInFlight_ = true;
    const std::string user = Corvala::_userid(), t = Corvala::ChannelId(), version = BundleVersion();
    const std::string type = std::to_string(q.type), maxNum = std::to_string(q.maxNum);
    GenericNetworkManager::NetworkRequest r;
    r.url = kFreeStatusPath;
    r.wwwform = {{"userid", user}, {"t", t}, {"version", version}, {"type", type}, {"maxNum", maxNum}};
    r.checksumArray = {user, t, version, type, maxNum};
    r.printResult = true;
    GenericNetworkManager::Instance().GenericAPICall(
        std::move(r), [](const NetworkResult& nr) { Instance().OnFreeStatus(nr.succeeded(), nr.jsonData); });
}

void LuckyRollManager::OnFreeStatus(bool ok, const std::optional<MyJsonData::Json>& reply) {
    // Cleared first, so that a callback below can send a new request straight away.
    freeInFlight_ = false;
    if (freeQueue_.empty()) return;
    // Taken out of the queue before its callbacks run, since they may add requests and change the
    // queue.
    FreeRequest done = std::move(freeQueue_.front());
    freeQueue_.pop_front();
    if (!ok) {
        ++freeFailures_;
        // The first failure uses entry 0 of the table, the second entry 1, and so on; from there
        // the last entry is used again and again. Failed uses of a free draw count here as well,
        // although the wait holds back count requests alone.
        const std::size_t step =
            std::min<std::size_t>(freeFailures_ - 1, std::size(kFreeStatusBackoffSeconds) - 1);
        freeRetryAt_ = net::NetClock::nowSeconds() + kFreeStatusBackoffSeconds[step];
        CDebugLog::instance().CDELog("读取幸运转盘免费次数服务器信息出错");
    } else {
        // A reply that arrived ends the back-off even if its body cannot be read. In that case
        // keepNum keeps its old value and the callbacks still get true, because ok speaks of the
        // request.
        freeFailures_ = 0;
        try {
            const MyJsonData::Json* data = reply ? MyJsonData::GetDictionary(*reply, "data") : nullptr;
            if (!data) throw std::runtime_error("no data");
            keepNum = Int(*data, "keepNum");
        } catch (const std::exception& e) {
            eng::Log::error(std::string("free_error  :") + e.what() + " --- " +
                            std::to_string(ServerTimeManager::GetElapsedRealtime()));
        }
    }
    for (auto& cb : done.callbacks) cb(ok);
    // A callback may already have sent the next request; the test keeps a second one from going
    // out beside it.
    if (!freeInFlight_) SendNextFreeStatus();
}

// ---- the server's draw, the broadcast and the contact ----------------------------------------------------

void LuckyRollManager::StartDraw(std::function<void(const MyJsonData::Json&)> read,
                                 std::function<void()> onFailed) {
    const std::string user = Corvala::_userid(), t = Corvala::ChannelId(), version = BundleVersion();
    GenericNetworkManager::NetworkRequest r;
    r.url = kDrawPath;
    r.wwwform = {{"t", t}, {"version", version}};
    r.checksumArray = {user, t, version};
    r.printResult = true;
    GenericNetworkManager::Instance().GenericAPICall(
        std::move(r), [read = std::move(read), failed = std::move(onFailed)](const NetworkResult& nr) {
            // Points into the reply, so read must take what it needs before it returns.
            const MyJsonData::Json* data =
                nr.succeeded() && nr.jsonData ? MyJsonData::GetDictionary(*nr.jsonData, "data") : nullptr;
            if (!data) {
                // The caller is told before the error slide-in is queued. A missing data part
                // shows that message; a malformed one, below, is just logged.
                if (failed) failed();
                CDebugLog::instance().CDELog("抽奖出错");
                UIScreenController::QueueErrorMessageSlidein(
                    Strings::Get(std::string_view(Error_StartDraw_Net), {"\n"}));
                return;
            }
            try {
                // The caller's success handler runs inside read, so an exception it lets out is
                // caught here too and leads to failed.
                read(*data);
            } catch (const std::exception& e) {
                if (failed) failed();
                CDebugLog::instance().CDLogException(e);
            }
        });
}

// The variant for prizes with numeric ids: an id such as "treasureKey" makes Int throw and ends in
// onFailed.
void LuckyRollManager::DrawGoods(DrawSuccess onSuccess, std::function<void()> onFailed) {
    StartDraw(
        [ok = std::move(onSuccess)](const MyJsonData::Json& data) {
            const int id = Int(data, "goodsId");
            const std::string name = Text(data, "goodsName");
            const int type = Int(data, "goodsType");
            const int num = Int(data, "goodsNum");
            // Called after the four fields have been read, so the handler gets a complete prize or
            // is not called. The id and type are plain casts, and the receiver has to cope with
            // values outside the enums.
            if (ok) ok(static_cast<LuckyRollGoodID>(id), name, static_cast<LuckyRollGoodType>(type), num);
        },
        std::move(onFailed));
}

// The variant that keeps the id as text, so named prizes pass as well. A JSON number 7 arrives as
// "7", which PrizeName recognises as a numbered id.
void LuckyRollManager::DrawGoods(DrawSuccessText onSuccess, std::function<void()> onFailed) {
    StartDraw(
        [ok = std::move(onSuccess)](const MyJsonData::Json& data) {
            const MyJsonData::Json* goods = MyJsonData::Find(data, "goodsId");
            if (!goods) throw std::runtime_error("missing key goodsId");
            const std::string id = MyJsonData::TextForm(*goods);
            const std::string name = Text(data, "goodsName");
            const int type = Int(data, "goodsType");
            const int num = Int(data, "goodsNum");
            if (ok) ok(id, name, static_cast<LuckyRollGoodType>(type), num);
        },
        std::move(onFailed));
}

// Reads the recent winners of the activity in info, so it needs an activity loaded first. The
// result goes into broadCastList, and the callbacks say just whether that worked.
void LuckyRollManager::ReadDrawList(std::function<void()> onSuccess, std::function<void()> onFailed) {
    const std::string user = Corvala::_userid();
    GenericNetworkManager::NetworkRequest r;
    r.url = kDrawListPath;
    r.wwwform = {{"actId", info.actId}};
    r.checksumArray = {user, info.actId};
    r.printResult = true;
    GenericNetworkManager::Instance().GenericAPICall(
        std::move(r), [ok = std::move(onSuccess), failed = std::move(onFailed)](const NetworkResult& nr) {
            const MyJsonData::Json* list =
                nr.succeeded() && nr.jsonData ? MyJsonData::GetList(*nr.jsonData, "data") : nullptr;
            if (!list) {
                if (failed) failed();
                CDebugLog::instance().CDELog("抽奖广播出错");
                return;
            }
            try {
                // Collected in a local list first: a missing or malformed field throws away this
                // reading as a whole, and the earlier broadcast stays.
                std::vector<LuckyRollBroadcastInfo> out;
                for (const MyJsonData::Json& e : *list) {
                    if (!e.is_object()) continue;
                    const int id = Int(e, "goodsId");
                    // Checked before the cast, so the list holds no id above the enum's maximum or
                    // below 0. Such an entry is skipped and the rest are still read.
                    if (id < 0 || id > kLuckyRollGoodIDMax) {
                        CDebugLog::instance().CDLog("抽奖广播，未知的goodsId : " + std::to_string(id));
                        continue;
                    }
                    LuckyRollBroadcastInfo b;
                    b.userId = Int(e, "userId");
                    b.goodsName = Text(e, "goodsName");
                    b.goodsId = static_cast<LuckyRollGoodID>(id);
                    b.nick = Text(e, "nick");
                    b.goodsNum = Int(e, "goodsNum");
                    out.push_back(std::move(b));
                }
                Instance().broadCastList = std::move(out);
                if (ok) ok();
            } catch (const std::exception& e) {
                if (failed) failed();
                CDebugLog::instance().CDLogException(e);
            }
        });
}

bool LuckyRollManager::SubmitContactInfo(const std::string& name, const std::string& phone,
                                         const std::string& address, std::function<void()> onSuccess,
                                         std::function<void()> onFailed) {
    // A phone number is personal data: it travels only over TLS, and no line of the log names it.
    const std::string base = Globals::BASE_URL();
    if (base.rfind("https://", 0) != 0) {
        eng::Log::warning("LuckyRollManager: contact details are sent over HTTPS only; not sent");
        if (onFailed) onFailed();
        return false;
    }
    const std::string user = Corvala::_userid();
    GenericNetworkManager::NetworkRequest r;
    r.url = kContactPath;
    r.wwwform = {{"actId", info.actId}, {"name", name}, {"phone", phone}, {"address", address}};
    r.checksumArray = {user, info.actId, name, phone, address};
    // The other requests here print their results; this one carries the contact details, so it
    // does not.
    r.printResult = false;
    GenericNetworkManager::Instance().GenericAPICall(
        std::move(r), [ok = std::move(onSuccess), failed = std::move(onFailed)](const NetworkResult& nr) {
            if (nr.succeeded()) {
                if (ok) ok();
            } else if (failed) {
                failed();
            }
        });
    // True means that the request went out. Whether the server took the details is told by the
    // callbacks.
    return true;
}

// ---- paying a prize
// ----------------------------------------------------------------------------------------

void LuckyRollManager::Pay(LuckyRollGoodID id, const std::string& name, int num, LuckyRollGoodType) {
    using RT = CelebrationRewardType;
    using O = CelebrationRewardOrigin;
    PlayerInfo& p = profile();
    // A free draw is recorded before the prize is looked at, so it counts as used even when the
    // prize is an already owned character or an unknown id.
    if (IsFree()) {
        p.Prizes().FreeLuckyRollTodayCount(p.Prizes().FreeLuckyRollTodayCount() + 1);
        p.Container<Key::LuckyRoll_LastTime>().Value(ServerTime());
    }
    const std::string& title = info.title;
    // Hands a countable prize to the RewardManager. It shows nothing itself; the block after the
    // switch opens the celebration for it.
    auto single = [&](RT type, PowerupType power) {
        CelebrationReward r = WelfareReward(O::WeeklyChallengeNormal, type, num, title);
        r.powerupType = power;
        RewardManager::AddRewardToUnlock(r, true);
    };
    auto effect = [&](int index) {
        const EffectSkillManager::EffectsSkill* skill = EffectSkillManager::SkillAt(index);
        // An effect that is already owned, or an index without a skill, changes nothing in the
        // profile, but the slide-in with the prize's name still appears.
        if (skill && !EffectSkillManager::HasBoughtEffectSkill1(index)) {
            EffectSkillManager::BoughtEffectSkill1(index, skill->price);
            // Lets a running game take up the new effect; with no game present there is nothing to
            // update.
            if (Game* game = Game::Instance()) game->CheckCharactersEffects();
        }
        UIScreenController::QueueSlideIn(UIScreenController::SlideInType::Unlock, name);
    };
    auto character = [&](Characters::CharacterType c) {
        // Won characters come by the normal unlock path (never the restore path); an owned one is skipped.
        if (p.Collection().IsCollectionComplete(c)) return;
        const auto data = Characters::characterData.TryGet(c);
        // Passes the full price of the character at once, or 1 when the catalogue has no data for
        // it.
        p.Collection().CollectToken(c, data ? data->Price : 1, false, false);
        p.SetDirty();
        p.SaveIfDirty();
        UIScreenController::ShowUnlockAnimationForCharacter(static_cast<int>(c), 0);
    };
    // Stays true for prizes that may wait in the RewardManager. Cases that bring their own
    // slide-in or popup set it to false, or a celebration could open on top of them.
    bool celebrate = true;
    switch (id) {
        case LuckyRollGoodID::Coin:
            single(RT::coins, PowerupType::_notset);
            break;
        case LuckyRollGoodID::Key:
            single(RT::keys, PowerupType::_notset);
            break;
        case LuckyRollGoodID::Hoverboard:
            single(RT::powerup, PowerupType::hoverboard);
            break;
        case LuckyRollGoodID::Scorebooster:
            single(RT::powerup, PowerupType::scorebooster);
            break;
        case LuckyRollGoodID::Headstart2000:
            single(RT::powerup, PowerupType::headstart2000);
            break;
        case LuckyRollGoodID::MyeteryBox:
            QueueWelfareMysteryBoxes(num, false, title);
            break;
        case LuckyRollGoodID::SuperMysteryBox:
            QueueWelfareMysteryBoxes(num, true, title);
            break;
        case LuckyRollGoodID::NonVirtual:
            celebrate = false;
            // The count is saved before the phone popup opens, so it is kept if the player leaves
            // the game at that point.
            p.Container<Key::LuckyRoll_NonVirtualTryCount>().Value(TryCount);
            p.SetDirty();
            p.SaveIfDirty();
            UIScreenController::ClosePopup();
            // The handler is set before the popup is queued, so it is in place when the popup
            // closes and brings the LuckyRollPopup back.
            LuckyRollPhoneNumberOnClose() = [] { UIScreenController::QueuePopup("LuckyRollPopup"); };
            UIScreenController::QueuePopup("LuckyRollPhoneNumberPopup");
            break;
        case LuckyRollGoodID::BingHuoShuangXing:
            celebrate = false;
            // The numbers 0 to 3 in these four cases are positions in EffectSkillManager's list.
            // If that list is reordered, they must change with it, or a prize would unlock another
            // effect.
            effect(0);
            break;
        case LuckyRollGoodID::YouLingGuiHuo:
            celebrate = false;
            effect(1);
            break;
        case LuckyRollGoodID::BinFenYanHuo:
            celebrate = false;
            effect(2);
            break;
        case LuckyRollGoodID::AngelWings:
            celebrate = false;
            effect(3);
            break;
        case LuckyRollGoodID::Badge:
            celebrate = false;
            // Medals go straight into the profile and are added to those held: 3 and a prize of 2
            // make 5. UpdatePoints takes them off again.
            p.Prizes().MedalNum(p.Prizes().MedalNum() + num);
            p.SetDirty();
            p.SaveIfDirty();
            UIScreenController::QueueSlideIn(
                UIScreenController::SlideInType::TwoLineTip,
                Strings::Get(std::string_view("GET_MEDAL"), {std::to_string(num)}));
            break;
        case LuckyRollGoodID::Coco:
            character(Characters::CharacterType::coco);
            break;
        case LuckyRollGoodID::Tavlo:
            // The co-branded character of this prize, known to the catalogue by this name.
            character(Characters::CharacterType::vizaRaCharacter01);
            break;
        case LuckyRollGoodID::None:
            break;
    }
    // Counts whatever waits in the RewardManager, not just this prize. An owned character adds
    // nothing, so with no other reward waiting the current popup stays open.
    if (celebrate && RewardManager::rewardsToUnlockCount() >= 1) {
        UIScreenController::ClosePopup();
        CelebrationPopup::onClose = [] { UIScreenController::QueuePopup("LuckyRollPopup"); };
        UIScreenController::QueuePopup("CelebrationPopup");
    }
}

// One shared slot for what happens when the phone popup closes. It is returned by reference so
// that Pay can set it, and a handler stays until another replaces it.
std::function<void()>& LuckyRollManager::LuckyRollPhoneNumberOnClose() {
    static std::function<void()> onClose;
    return onClose;
}

void LuckyRollManager::UpdatePoints(int points) {
    // Medals are spent whether or not a screen listens for the change.
    PlayerInfo& p = profile();
    // The balance is not compared here, so the caller must check it first: 18 points from 20
    // medals leave 2.
    p.Prizes().MedalNum(p.Prizes().MedalNum() - points);
    p.SetDirty();
    p.SaveIfDirty();
    // Raised after the save, so listeners find the new balance in the profile. The argument is a
    // fixed 0 and does not carry the balance.
    eventUpdatePointsCallback.invoke(0);
}

const std::vector<PointsMallData>& LuckyRollManager::ListPointsMall() const {
    using T = PointsMallData::RedeemType;
    using B = Rovurirediz::BoardType;
    using C = Characters::CharacterType;
    // Built on the first call and kept for the life of the process, so the returned reference
    // stays valid.
    static const std::vector<PointsMallData> mall = [] {
        std::vector<PointsMallData> m;
        // Type decides which of the other fields counts. B{} and C{} are just the zero values of
        // their enums and mark nothing as absent, so read the board or character after checking
        // Type.
        auto add = [&](T type, int points, B board, C chr, int num) {
            PointsMallData d;
            d.Type = type;
            d.RequirePoints = points;
            d.BoardType = board;
            d.CharacterType = chr;
            d.HoverboardNumber = num;
            m.push_back(d);
        };
        // The one entry with an amount: 1 point buys 12 hoverboards. The entries after it sell a
        // single board for 15 points or a character for 18 and leave the amount at 0.
        add(T::HoverboardNum, 1, B{}, C{}, 12);
        add(T::Hoverboard, 15, B::transylvaniaBoard01, C{}, 0);
        add(T::Hoverboard, 15, B::rioBoard01, C{}, 0);
        add(T::Hoverboard, 15, B::kenyaBoard01, C{}, 0);
        add(T::Character, 18, B{}, C::transylvaniaCharacter01, 0);
        add(T::Character, 18, B{}, C::carmen, 0);
        add(T::Character, 18, B{}, C::kenyaCharacter01, 0);
        return m;
    }();
    return mall;
}

int LuckyRollManager::GetPriceBuyNum(int n) {
    // A number outside the table takes the nearest end: -1 gives the first price, and one past the
    // last entry gives the last. The size is cast to int before 1 is subtracted, so the bounds are
    // compared as signed numbers. The table must hold at least one price.
    return LotteryPrice[static_cast<std::size_t>(
        std::clamp(n, 0, static_cast<int>(LotteryPrice.size()) - 1))];
}
