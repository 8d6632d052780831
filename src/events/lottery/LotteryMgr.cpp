/*
 * Runs a prize wheel: it fetches the configuration, fills eight cells by weighted draws, picks the
 * winning cell and pays prizes into the profile. A reply travels from GetLorreyInfo through
 * OnConfigReply to ParseJsonData, which sorts the goods into quality lists and has
 * RandomAwardGoods build the cells that CalAwardGoodsId, SettleDraw and PayAllTake then refer to
 * by index. A payment is first worked out by PlanOf, which grants nothing, and then carried out by
 * Pay. Rebuilding the wheel forgets the winning cell and disarms PayAllTake, so ArmAllTake has to
 * come after the last rebuild. Claim marks are changed in memory before the prize is granted,
 * inside one save batch.
 */
#include "events/lottery/LotteryMgr.h"

#include <algorithm>
#include <charconv>
#include <ctime>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>

#include "data/device/DeviceUtility.h"
#include "data/settings/OnlineSettings.h"
#include "engine/core/Log.h"
#include "events/lottery/TreasureMgr.h"
#include "framework/analytics/CDebugLog.h"
#include "framework/text/ProfileClock.h"
#include "framework/util/EnumNames.h"
#include "meta/catalogue/Characters.h"
#include "meta/catalogue/EffectSkillManager.h"
#include "meta/catalogue/ItemData.h"
#include "meta/catalogue/Rovurirediz.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoBoards.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "meta/profile/PlayerInfoPowerups.h"
#include "meta/profile/PlayerInfoPrizes.h"
#include "meta/progression/MysteryBox.h"
#include "online/platform/Corvala.h"
#include "online/social/client/GenericNetworkManager.h"
#include "ui/celebration/CelebrationReward.h"
#include "ui/celebration/RewardManager.h"
#include "ui/framework/GameLanguage.h"
#include "ui/framework/Strings.h"
#include "ui/wardrobe/CharacterScreen.h"

namespace {

using NetworkResult = GenericNetworkManager::NetworkResult;

using Json = MyJsonData::Json;

// Holds the single instance behind a pointer, not as a plain static object, so that ResetForTests
// can destroy it and the next Instance() call builds a fresh one.
std::unique_ptr<LotteryMgr>& Slot() {
    static std::unique_ptr<LotteryMgr> m;
    return m;
}

// A required number, read through its text form as the server writes numbers as text or as numbers.
int Int(const Json& obj, std::string_view key) {
    const Json* v = MyJsonData::Find(obj, key);
    if (!v || v->is_null()) throw std::runtime_error("missing " + std::string(key));
    const std::string text = MyJsonData::TextForm(*v);
    int out = 0;
    // The whole text must be one int: "12" gives 12, while an empty text, "12.5", "12 " or a value
    // outside the int range throws. ParseJsonData catches the exception and rejects the
    // configuration.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    if (ec != std::errc() || end != text.data() + text.size())
        throw std::runtime_error("not a number: " + std::string(key));
    return out;
}

// Absent and null values throw as in Int, but the content is not checked.
std::string Text(const Json& obj, std::string_view key) {
    const Json* v = MyJsonData::Find(obj, key);
    if (!v || v->is_null()) throw std::runtime_error("missing " + std::string(key));
    return MyJsonData::TextForm(*v);
}

// A number outside 0 to 10 becomes None instead of an enum value that no case knows. As an
// insteadType, None means the good has no substitute, see PaysInstead.
LotteryGoodType Type(int v) {
    return v >= 0 && v <= 10 ? static_cast<LotteryGoodType>(v) : LotteryGoodType::None;
}

// Every field read here is required. A single good that lacks one throws, and with it the whole
// new configuration is dropped.
GoodsInfo ReadGood(const Json& g) {
    GoodsInfo out;
    out.goodsId = Text(g, "goodsId");
    out.goodsName = Text(g, "goodsName");
    out.goodsType = Type(Int(g, "goodsType"));
    // Two different weights: appearProbability decides whether the good gets onto the wheel
    // (PickByWeight), probability how often its cell is hit once it is there. For an accumulated
    // good, probability is instead the number of counted draws that earns it, see
    // PayReachedMilestones.
    out.appearProbability = Int(g, "probabilityNew");
    out.probability = Int(g, "probability");
    out.goodsNum = Int(g, "goodsNum");
    out.insteadID = Text(g, "insteadID");
    out.insteadName = Text(g, "insteadName");
    out.insteadType = Type(Int(g, "insteadType"));
    out.insteadNum = Int(g, "insteadNum");
    out.isMarquee = Int(g, "isMarquee");
    out.isMagic = Int(g, "isMagic");
    out.quality = Int(g, "quality");
    return out;
}

// Picks one index by weight among the candidates (weights above 0 only); none when nothing can be drawn.
std::optional<std::size_t> PickByWeight(const std::vector<GoodsInfo>& list,
                                        const std::vector<bool>& allowed) {
    // Summed in long long, as several large int weights could overflow an int.
    long long total = 0;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (allowed[i] && list[i].appearProbability > 0) total += list[i].appearProbability;
    if (total <= 0) return std::nullopt;
    // Walks the weights until the drawn number is used up. With weights 3, 0, 5 the total is 8: a
    // draw of 3 ends at index 0, a draw of 4 leaves 1 after the first good, passes over the second
    // and ends at index 2. The filter in this loop must match the one in the summing loop, or the
    // odds shift and the walk can run off the end.
    long long r = std::uniform_int_distribution<long long>(1, total)(LotteryMgr::Random());
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (!allowed[i] || list[i].appearProbability <= 0) continue;
        r -= list[i].appearProbability;
        if (r <= 0) return i;
    }
    return std::nullopt;
}

PlayerInfo& profile() {
    return PlayerInfo::Instance();
}

}  // namespace

// Created on first use, and again after ResetForTests; references taken before a reset are
// dangling afterwards.
LotteryMgr& LotteryMgr::Instance() {
    auto& m = Slot();
    if (!m) m = std::make_unique<LotteryMgr>();
    return *m;
}

// openInLogin is cleared separately because it does not go away with the instance. The engine in
// Random() is not reseeded here.
void LotteryMgr::ResetForTests() {
    Slot().reset();
    openInLogin = false;
}

// One engine for every draw in this code, seeded once on the first call. It is handed out by
// reference, so each draw advances the same sequence.
std::mt19937& LotteryMgr::Random() {
    static std::mt19937 rng{std::random_device{}()};
    return rng;
}

// Given names for RandomName, which draws an index up to size() - 1; the list must never be empty,
// as that bound would wrap around.
const std::vector<std::string>& LotteryMgr::nameList() {
    static const std::vector<std::string> names{
        "明娣", "兰芳", "照捷", "科捷", "慧清", "志强", "秀英", "建华", "海燕", "国栋", "丽娟",
        "文博", "晓东", "春梅", "子轩", "雨涵", "浩然", "欣怡", "俊杰", "婉婷", "宇航", "思远",
        "佳琪", "嘉豪", "梦琪", "天宇", "静怡", "博文", "雅琴", "振华", "淑芬", "立新", "红霞",
        "卫东", "凤英", "永强", "桂兰", "志明", "玉兰", "德华", "美玲", "建军", "丽华", "国庆",
        "秀兰", "海峰", "小燕", "晓梅", "安守", "詹",   "渝豫"};
    return names;
}

// Family names, put before a given name by RandomName. The same rule holds: never empty.
const std::vector<std::string>& LotteryMgr::nameXinList() {
    static const std::vector<std::string> names{"赵", "钱", "孙", "李", "周", "吴", "郑", "王", "冯", "陈",
                                                "褚", "卫", "蒋", "沈", "韩", "杨", "朱", "秦", "尤", "许",
                                                "何", "吕", "施", "张", "孔", "曹", "严", "华", "金", "魏",
                                                "陶", "姜", "戚", "谢", "邹", "喻", "柏", "水", "窦", "章"};
    return names;
}

// ---- the configuration ----------------------------------------------------------------------------

void LotteryMgr::LoadData() {
    GetLorreyInfo();
    TreasureMgr::Instance().GetTreasureProbInfo();
}

// Sends the key of the stored configuration along. ParseJsonData compares the key in the reply
// with the stored one to choose between the stored document and the reply.
void LotteryMgr::GetLorreyInfo() {
    const std::string user = Corvala::_userid(), t = Corvala::ChannelId(),
                      version = Tovrik::Plugins::DeviceUtility::DeviceUtility::GetBundleVersion();
    GenericNetworkManager::NetworkRequest r;
    r.url = kDrawConfigPath;
    r.wwwform = {{"t", t}, {"version", version}, {"key", profile().Prizes().LotteryMD5Key()}};
    r.checksumArray = {user, t, version};
    r.printResult = true;
    // The callback looks the manager up again through Instance() and captures no pointer, so a
    // reply that arrives after the instance was replaced still reaches a living one.
    GenericNetworkManager::Instance().GenericAPICall(std::move(r), [](const NetworkResult& nr) {
        const Json* data = nr.jsonData ? MyJsonData::GetDictionary(*nr.jsonData, "data") : nullptr;
        Instance().OnConfigReply(nr.resultCode, nr.contentCode, data);
    });
}

// A failed request returns before parsing, so the previous configuration, wheel and switches stay
// in force. A successful reply without data is different: ParseJsonData then turns drawOnOff off.
void LotteryMgr::OnConfigReply(int resultCode, int contentCode, const Json* data) {
    if (resultCode != 0 || contentCode != 0) {
        CDebugLog::instance().CDELog("读取幸运转盘服务器信息出错");
        return;
    }
    ParseJsonData(data);
}

// Returns true once a configuration was taken over, even if the lottery then stays off because the
// wheel could not be filled or the server's date is unknown. False means that the goods lists and
// the wheel are as they were before.
bool LotteryMgr::ParseJsonData(const Json* data) {
    PlayerInfoPrizes& prizes = profile().Prizes();
    if (!data || !data->is_object()) {
        drawOnOff = 0;
        return false;
    }
    try {
        const std::string key = Text(*data, "key");
        // Declared outside the branch because doc may point into it until the end of the parsing.
        std::optional<Json> cached;
        const Json* doc = data;
        // The same key means the stored document is current and is read in place of the reply;
        // with nothing stored, doc keeps pointing at the reply. Another key replaces both the
        // stored key and the stored text.
        if (key == prizes.LotteryMD5Key()) {
            if (!prizes.LotteryJsonData().empty()) {
                // With the last argument false, a syntax error gives a discarded value and no
                // exception, so a damaged text can be handled on the spot.
                cached = Json::parse(prizes.LotteryJsonData(), nullptr, false);
                if (cached->is_discarded() || !cached->is_object())
                    cached.reset();  // a damaged cache: the reply stands in
                else
                    doc = &*cached;
            }
        } else {
            prizes.LotteryMD5Key(key);
            prizes.LotteryJsonData(data->dump());
        }
        const Json* config = MyJsonData::GetDictionary(*doc, "config");
        if (!config) {
            // Key and text are emptied together. If the key stayed, a later reply with the same
            // key would be taken as matching a document that has no config.
            prizes.LotteryMD5Key("");
            prizes.LotteryJsonData("");
            eng::Log::info("Get Lorreyinfo from server, htD[config] == null");
            profile().SaveIfDirty();
            return false;
        }
        // Everything is read before anything changes, so a broken configuration keeps the previous one.
        const int actId = Int(*config, "actId");
        const int newBtnType = Int(*config, "btnType"), newDrawOnOff = Int(*config, "drawOnOff"),
                  newAllOnOff = Int(*config, "allOnOff"), newDayOnOff = Int(*config, "dayOnOff"),
                  newMaxNum = Int(*config, "maxNum"), newMarquee = Int(*config, "marquee"),
                  newMarqueeNum = Int(*config, "marqueeNum"), newMarqueeTime = Int(*config, "marqueeTime");
        // Optional: when absent, the present twoConfirm stays. A value that is there but null or
        // not a number still throws and rejects the configuration, whereas a null lotteryimage
        // below counts as absent.
        std::optional<int> newTwoConfirm;
        if (MyJsonData::Find(*config, "twoConfirm")) newTwoConfirm = Int(*config, "twoConfirm");
        std::optional<std::string> image;
        if (const Json* v = MyJsonData::Find(*config, "lotteryimage"); v && !v->is_null())
            image = MyJsonData::TextForm(*v);
        const Json* list = MyJsonData::GetList(*config, "goodsList");
        if (!list) throw std::runtime_error("missing goodsList");
        std::vector<GoodsInfo> accumulated, lv1, lv2, lv3;
        std::vector<std::string> names;
        for (const Json& g : *list) {
            if (!g.is_object()) throw std::runtime_error("a good that is no object");
            GoodsInfo good = ReadGood(g);
            // Goods with rewardTotal 1 are milestone prizes. They never enter the wheel's quality
            // lists or the banner names, and their order in goodsList becomes the milestone index.
            if (Int(g, "rewardTotal") == 1) {
                accumulated.push_back(std::move(good));
                continue;
            }
            // The name has to be taken before the next statement moves the good away. That
            // statement sends quality 3 to lv3, 2 to lv2 and any other value to lv1.
            if (good.isMarquee == 1) names.push_back(good.Name());
            (good.quality == 3 ? lv3 : good.quality == 2 ? lv2 : lv1).push_back(std::move(good));
        }

        // Another activity starts its milestones afresh: no counted draws, and -1 for no milestone
        // taken, so index 0 comes next. Reloading the same activity keeps the progress.
        if (actId != prizes.LotteryActID()) {
            prizes.LotteryActID(actId);
            prizes.LotteryTimes(0);
            prizes.LotteryTakeIndex(-1);
        }
        btnType = newBtnType;
        drawOnOff = newDrawOnOff;
        allOnOff = newAllOnOff;
        dayOnOff = newDayOnOff;
        maxNum = newMaxNum;
        marquee = newMarquee;
        marqueeNum = newMarqueeNum;
        marqueeTime = newMarqueeTime;
        if (newTwoConfirm) twoConfirm = *newTwoConfirm;
        if (image) lotteryimage = *image;
        AccumulatedAwards = std::move(accumulated);
        GoodsListQualityLv1 = std::move(lv1);
        GoodsListQualityLv2 = std::move(lv2);
        GoodsListQualityLv3 = std::move(lv3);
        marqueeList = std::move(names);
    } catch (const std::exception& e) {
        CDebugLog::instance().CDLogException(e);
        return false;
    }

    // Must follow the assignments above: it draws from the new lists, and it may set drawOnOff
    // back to 0, which an assignment made later would undo. Its result is not needed here, as the
    // day's free draw is settled either way.
    RandomAwardGoods();
    std::string serverTime;
    std::optional<Tovrik::DateTime> now;
    if (OnlineSettings::instance().TryGetValue("share_systime", serverTime))
        now = ProfileClock::ParseDateTime(serverTime);
    if (!now) {
        // Without the server's date no day can be told: the lottery stays off.
        prizes.isTodayLottery(false);
        profile().SaveIfDirty();
        drawOnOff = 0;
        return true;
    }
    if (dayOnOff == 1) {
        // Year, month and day packed into one number, so that comparing two numbers compares the
        // days: month 3, day 7 adds 307 to the year times 10000.
        const int today = now->Year() * 10000 + now->Month() * 100 + now->Day();
        // The first load of a server day grants its free draw; later loads of that day leave an unused
        // one in place, and a stored day ahead of the server grants nothing.
        if (prizes.theLastLotteryDate() < today) {
            prizes.theLastLotteryDate(today);
            prizes.isTodayLottery(true);
        }
    } else {
        // With the daily draw switched off, a free draw left from before is taken back.
        prizes.isTodayLottery(false);
    }
    profile().SaveIfDirty();
    return true;
}

// ---- the wheel --------------------------------------------------------------------------------------

bool LotteryMgr::RandomAwardGoods() {
    // ProbabilitySet starts with 0 and so has one entry more than there are cells: cell i owns the
    // numbers above entry i, up to and including entry i + 1.
    mProbabilitySum = 0;
    ProbabilitySet = {0};
    LotteryGoodsList.clear();
    AwardGoodsIndex = -1;
    allTakeArmed_ = false;
    // Appends the good and its running sum together, so cell and interval keep the same index. A
    // negative weight counts as 0, so the sums never fall. Weights 10, 0, 5 give the set 0, 10,
    // 10, 15, in which the middle cell has an empty interval and cannot be hit.
    auto add = [this](const GoodsInfo& g) {
        LotteryGoodsList.push_back(g);
        mProbabilitySum += std::max(0, g.probability);
        ProbabilitySet.push_back(mProbabilitySum);
    };
    std::vector<bool> all3(GoodsListQualityLv3.size(), true);
    const auto top = PickByWeight(GoodsListQualityLv3, all3);
    std::vector<bool> allowed2(GoodsListQualityLv2.size(), true);
    // The quality 2 good must be of another type than the quality 3 one, so goods of that type are
    // barred before the draw.
    if (top)
        for (std::size_t i = 0; i < allowed2.size(); ++i)
            allowed2[i] = GoodsListQualityLv2[i].goodsType != GoodsListQualityLv3[*top].goodsType;
    const auto middle = top ? PickByWeight(GoodsListQualityLv2, allowed2) : std::nullopt;
    std::vector<std::size_t> low;
    std::vector<bool> allowed1(GoodsListQualityLv1.size(), true);
    // Ends early once no allowed good with a weight above 0 is left. Fewer than six such goods in
    // the low list therefore fail the check below, as does a missing top or middle good.
    while (middle && low.size() < 6) {
        const auto pick = PickByWeight(GoodsListQualityLv1, allowed1);
        if (!pick) break;
        allowed1[*pick] = false;  // without replacement: six different goods
        low.push_back(*pick);
    }
    if (!top || !middle || low.size() < 6) {
        // A configuration that cannot fill the wheel switches the lottery off rather than spinning
        // a partial wheel.
        eng::Log::warning("LotteryMgr: the configuration cannot fill the eight cells; the lottery is off");
        // The cells were cleared at the start and nothing has been added yet, so the pool is empty
        // here, never partly filled.
        drawOnOff = 0;
        return false;
    }
    // Fixed order: cell 0 holds the quality 3 good, cell 1 the quality 2 good, cells 2 to 7 the
    // low ones in the order drawn.
    add(GoodsListQualityLv3[*top]);
    add(GoodsListQualityLv2[*middle]);
    for (std::size_t i : low) add(GoodsListQualityLv1[i]);
    return true;
}

// Draws the winning cell and remembers it in AwardGoodsIndex, which PayAllTake later leaves out.
// Nothing is charged or paid here; that is SettleDraw's work. On failure it returns -1 and leaves
// AwardGoodsIndex as it was.
int LotteryMgr::CalAwardGoodsId() {
    if (!WheelReady() || mProbabilitySum <= 0) {
        eng::Log::error(" DrawLottery : randomNum :0");
        return -1;
    }
    // 1 to the sum, both included: every position with a weight above 0 can be drawn, the last too.
    const int r = std::uniform_int_distribution<int>(1, mProbabilitySum)(Random());
    const int i = PositionOf(ProbabilitySet, r);
    if (i < 0) {
        eng::Log::error(" DrawLottery : randomNum :" + std::to_string(r));
        return -1;
    }
    eng::Log::info(" DrawLottery : resultIndex:" + std::to_string(i));
    AwardGoodsIndex = i;
    return i;
}

// Finds the interval holding r, lower bound excluded and upper bound included. In the set 0, 10,
// 10, 15 the number 10 gives cell 0 and 11 gives cell 2. A number of 0 or less, or above the last
// sum, gives -1. Writing i + 1 < size keeps an empty set from wrapping around.
int LotteryMgr::PositionOf(const std::vector<int>& set, int r) {
    for (std::size_t i = 0; i + 1 < set.size(); ++i)
        if (set[i] < r && r <= set[i + 1]) return static_cast<int>(i);
    return -1;
}

// The pointer leads into LotteryGoodsList and is good only until the next RandomAwardGoods; copy
// the good if it must outlive that.
const GoodsInfo* LotteryMgr::GetAwardGoodinfo(int index) const {
    if (index < 0 || index >= static_cast<int>(LotteryGoodsList.size())) {
        eng::Log::error("index >= LotteryGoodsList.Count");
        return nullptr;
    }
    return &LotteryGoodsList[static_cast<std::size_t>(index)];
}

// For an index off the wheel both outputs are reset, so the caller does not go on with old values.
void LotteryMgr::GetInsteadInfo(int index, std::string& insteadID, int& insteadNum) const {
    if (const GoodsInfo* g = GetAwardGoodinfo(index)) {
        insteadID = g->insteadID;
        insteadNum = g->insteadNum;
    } else {
        insteadID.clear();
        insteadNum = 0;
    }
}

// Hands out the live list, not a copy: a later rebuild changes what the caller sees. A pool of the
// wrong size is logged but still returned.
const std::vector<GoodsInfo>& LotteryMgr::GetAwardPoolList() const {
    // Offline, or before the configuration came, there is no pool yet: the page shows an empty wheel.
    if (LotteryGoodsList.empty())
        eng::Log::warning("LotteryMgr: no award pool yet (no draw configuration)");
    else if (LotteryGoodsList.size() != kWheelSize)
        eng::Log::error("Has't Generate award pool List before.");
    return LotteryGoodsList;
}

// ---- owning and paying --------------------------------------------------------------------------------

bool LotteryMgr::IsItemGotByProductInfo(const GoodsInfo& good) {
    return IsItemGotByProductInfo(good.goodsType, good.goodsId);
}

// Only characters, boards and effects can count as owned; any other type is never owned and is
// paid as it is. A character piece counts as owned once its character's collection is complete. An
// id that names no enum value counts as not owned.
bool LotteryMgr::IsItemGotByProductInfo(LotteryGoodType type, std::string_view goodsId) {
    PlayerInfo& p = profile();
    switch (type) {
        case LotteryGoodType::Character:
        case LotteryGoodType::CharacterPiece:
            if (const auto c = EnumFromName<Characters::CharacterType>(goodsId))
                return p.Collection().IsCollectionComplete(*c);
            return false;
        case LotteryGoodType::Hoverboard:
            if (const auto b = EnumFromName<Rovurirediz::BoardType>(goodsId))
                return p.Boards().isHoverboardUnlocked(*b);
            return false;
        case LotteryGoodType::Effect:
            if (const auto e = EnumFromName<EffectSkillManager::EffectsType>(goodsId)) {
                const int index = EffectSkillManager::GetEffectsSkillIndex(*e);
                return index >= 0 && EffectSkillManager::HasBoughtEffectSkill1(index);
            }
            return false;
        default:
            return false;
    }
}

// Ownership is read at the time of the call, so the answer holds only for the profile as it is
// now. CanPayGood and PayGood both decide through this method, which keeps the check and the
// payment on the same prize.
bool LotteryMgr::PaysInstead(const GoodsInfo& good) {
    return good.insteadType != LotteryGoodType::None && IsItemGotByProductInfo(good);
}

namespace {

std::string PrizeTitle() {
    return Strings::Get(std::string_view("UI_LAYOUT_LUCKY_HUNT"));
}

CelebrationReward LotteryReward(CelebrationRewardType type, int amount) {
    CelebrationReward r(CelebrationRewardOrigin::WeeklyChallengeNormal, type, amount, 0, 0);
    r.isWelfare = true;
    r.welfareStr = PrizeTitle();
    return r;
}

// The boxes a prize may hold that are opened as they are won, not kept in a stock.
std::optional<MysteryBox::Type> BoxOf(PowerupType item) {
    if (item == PowerupType::supermysterybox) return MysteryBox::Type::Super;
    if (item == PowerupType::tokenmysterybox) return MysteryBox::Type::Token;
    return std::nullopt;
}
// Each box becomes a separate reward, so the number is bounded: 100 pass, 101 refuse the whole
// prize.
constexpr int kMostBoxesOfAPrize = 100;

// Tells whether any part of the bundle is present. A part missing from this list would make a
// prize that holds nothing else look empty, and PlanOf would refuse it.
bool HasContent(const ItemData& b) {
    return b.currencys || b.characters || b.rovurirediz || b.items || b.effects || b.tokens || b.treasures ||
           b.characterThems || b.hoverboardThems || b.avatarFrames || b.doubleCoin;
}

// How one prize is paid: rewards for the reward keeper, and what it cannot hold (characters and boards
// by the normal unlock path, effects, treasures, outfits, frames, medals, treasure pieces) granted at
// once. None (logged) for a prize that cannot be paid at all.
struct PrizePlan {
    std::vector<CelebrationReward> rewards;
    std::vector<MysteryBox::Type> boxes;  // rolled when paid: a roll moves the boxes' own counts
    std::vector<Characters::CharacterType> characters;
    std::vector<Rovurirediz::BoardType> boards;
    ItemData direct;
};

// Only reads the profile and changes nothing, so CanPay can use it as a trial. Unknown characters
// and boards in a bundle are skipped, while a box count over the limit, an item without a stock or
// a failed validation refuses the prize as a whole.
std::optional<PrizePlan> PlanOf(LotteryGoodType type, const std::string& goodsId, int num) {
    using RT = CelebrationRewardType;
    if (num < 1) {
        eng::Log::error("LotteryMgr: a prize without an amount: " + goodsId);
        return std::nullopt;
    }
    PrizePlan plan;
    // Handled before the bundle is built, because here goodsId names the character itself and num
    // counts its pieces.
    if (type == LotteryGoodType::CharacterPiece) {
        const auto c = EnumFromName<Characters::CharacterType>(goodsId);
        if (!c || !Characters::Find(*c)) {
            eng::Log::error("LotteryMgr: a piece of no character: " + goodsId);
            return std::nullopt;
        }
        CelebrationReward r = LotteryReward(RT::token, num);
        r.characterType = static_cast<int>(*c);
        plan.rewards.push_back(r);
        return plan;
    }
    ItemData bundle;
    bundle.AddData(goodsId, num);
    if (!HasContent(bundle)) {
        eng::Log::error("LotteryMgr: a prize of no catalogue entry: " + goodsId);
        return std::nullopt;
    }
    if (bundle.currencys)
        for (const auto& [name, amount] : *bundle.currencys) {
            const auto currency = EnumFromName<Currencys::CurrencyType>(name);
            std::optional<RT> kind;
            // A name that is no known currency is treated like badge: it falls to the default case
            // and goes into the direct part, which is validated below.
            switch (currency.value_or(Currencys::CurrencyType::badge)) {
                case Currencys::CurrencyType::coin:
                    kind = RT::coins;
                    break;
                case Currencys::CurrencyType::key:
                    kind = RT::keys;
                    break;
                case Currencys::CurrencyType::treasureKey:
                    kind = RT::treasureKey;
                    break;
                case Currencys::CurrencyType::treasureTickHero:
                    kind = RT::treasureTickHero;
                    break;
                case Currencys::CurrencyType::treasureTickLegend:
                    kind = RT::treasureTickLegend;
                    break;
                default:
                    break;
            }
            if (kind)
                plan.rewards.push_back(LotteryReward(*kind, amount));
            else
                plan.direct.AddData(name, amount);  // medals and treasure pieces: the keeper pays neither
        }
    if (bundle.items)
        for (const auto& [name, amount] : *bundle.items) {
            const PowerupType item = EnumFromName<PowerupType>(name).value_or(PowerupType::_notset);
            // A super or token box has no stock to raise: each is a box of its own, rolled as it is paid
            // and opened by the celebration.
            if (const auto box = BoxOf(item)) {
                if (amount > kMostBoxesOfAPrize) {
                    eng::Log::error("LotteryMgr: a prize of " + std::to_string(amount) +
                                    " boxes: " + goodsId);
                    return std::nullopt;
                }
                // One entry per box, so an amount of 3 gives three separate rolls in Pay.
                plan.boxes.insert(plan.boxes.end(), static_cast<std::size_t>(amount), *box);
                continue;
            }
            if (!profile().Powerups().IsUpgradeStackable(item)) {
                eng::Log::error("LotteryMgr: a prize of a power-up the player keeps no stock of: " + goodsId);
                return std::nullopt;
            }
            CelebrationReward r = LotteryReward(RT::powerup, amount);
            r.powerupType = item;
            plan.rewards.push_back(r);
        }
    if (bundle.tokens)
        for (const auto& [name, amount] : *bundle.tokens) {
            const auto c = EnumFromName<Characters::CharacterType>(name);
            if (!c || !Characters::Find(*c)) continue;
            CelebrationReward r = LotteryReward(RT::token, amount);
            r.characterType = static_cast<int>(*c);
            plan.rewards.push_back(r);
        }
    if (bundle.characters)
        for (const auto c : *bundle.characters)
            if (Characters::Find(c)) plan.characters.push_back(c);
    if (bundle.rovurirediz)
        for (const auto b : *bundle.rovurirediz)
            if (Rovurirediz::Find(b)) plan.boards.push_back(b);
    plan.direct.effects = bundle.effects;
    plan.direct.treasures = bundle.treasures;
    plan.direct.characterThems = bundle.characterThems;
    plan.direct.hoverboardThems = bundle.hoverboardThems;
    plan.direct.avatarFrames = bundle.avatarFrames;
    plan.direct.doubleCoin = bundle.doubleCoin;
    // Validated while planning, before anything is granted, so Pay does not stop halfway through a
    // prize. A value from Validate is the reason for refusing.
    if (HasContent(plan.direct))
        if (const auto why = plan.direct.Validate()) {
            eng::Log::error("LotteryMgr: a prize that cannot be granted: " + goodsId + ": " + *why);
            return std::nullopt;
        }
    // The bundle had content, but every entry may have been skipped as an unknown character or
    // board; such a plan would pay nothing and is refused.
    if (plan.rewards.empty() && plan.boxes.empty() && plan.characters.empty() && plan.boards.empty() &&
        !HasContent(plan.direct)) {
        eng::Log::error("LotteryMgr: a prize of no catalogue entry: " + goodsId);
        return std::nullopt;
    }
    return plan;
}

}  // namespace

bool LotteryMgr::CanPay(LotteryGoodType type, const std::string& goodsId, int num) {
    return PlanOf(type, goodsId, num).has_value();
}

bool LotteryMgr::CanPayGood(const GoodsInfo& good) {
    return PaysInstead(good) ? CanPay(good.insteadType, good.insteadID, good.insteadNum)
                             : CanPay(good.goodsType, good.goodsId, good.goodsNum);
}

// Plans first and returns false with nothing granted if there is no plan.
bool LotteryMgr::Pay(LotteryGoodType type, const std::string& goodsId, int num) {
    const auto plan = PlanOf(type, goodsId, num);
    if (!plan) return false;
    PlayerInfo& p = profile();
    // What the reward keeper cannot hold is granted in memory first; the keeper's save then writes it with
    // the caller's claim mark and the queued rewards in one profile write, so a prize is granted once even
    // across a crash.
    for (const auto c : plan->characters) {
        // A bundle can hold a character whose collection is already complete; it is passed over,
        // as is an unlocked board below.
        if (p.Collection().IsCollectionComplete(c)) continue;
        // A prize is new content, not a restored backup: the normal unlock path.
        const auto row = Characters::Find(c);
        p.Collection().CollectToken(c, row ? row->Price : 1, false, false);
    }
    for (const auto b : plan->boards)
        if (!p.Boards().isHoverboardUnlocked(b)) p.Boards().UnlockHoverboard(b, false);
    if (HasContent(plan->direct)) plan->direct.Get();
    // Marks the direct grants as changed, so the save at the end writes them even when the plan
    // queues no reward.
    p.SetDirty();
    for (const CelebrationReward& r : plan->rewards) RewardManager::AddRewardToUnlock(r, true);
    for (const MysteryBox::Type box : plan->boxes) {
        // The roll happens here and not in PlanOf, because a prize that is checked with CanPay and
        // then paid is planned twice but must be rolled once.
        CelebrationReward r = MysteryBox::Roll(box);
        r.origin = box == MysteryBox::Type::Super ? CelebrationRewardOrigin::SuperMysteryBox
                                                  : CelebrationRewardOrigin::TokenMysteryBox;
        r.isWelfare = true;
        r.welfareStr = PrizeTitle();
        RewardManager::AddRewardToUnlock(r, true);
    }
    p.SaveIfDirty();
    CharacterScreen::foreRefreshCharacters = true;
    return true;
}

// The result tells which prize was chosen, true for the substitute, and not whether the payment
// worked.
bool LotteryMgr::PayGood(const GoodsInfo& good) {
    if (PaysInstead(good)) {
        Pay(good.insteadType, good.insteadID, good.insteadNum);
        return true;
    }
    Pay(good.goodsType, good.goodsId, good.goodsNum);
    return false;
}

// Settles one draw: checks the prize, takes the price, then pays. A free draw uses up only the
// day's free turn; a paid one takes a ticket and counts towards the milestones.
bool LotteryMgr::SettleDraw(int index, bool free) {
    const GoodsInfo* good = GetAwardGoodinfo(index);
    if (!good || !CanPayGood(*good)) return false;  // nothing charged for a prize that cannot be paid
    // Copied because good points into the wheel's list, which a rebuild would clear.
    const GoodsInfo prize = *good;
    PlayerInfo& p = profile();
    PlayerInfoPrizes& prizes = p.Prizes();
    // The claim is marked in memory and written by the same save as the prize, so neither is kept
    // without the other: one profile write when the batch ends.
    const PlayerInfo::SaveBatch oneSave;
    if (free) {
        prizes.isTodayLottery(false);
    } else {
        prizes.LotteryTimes(prizes.LotteryTimes() + 1);
        // Not the saving setter: a save of the charge alone would lose the prize to a crash.
        p.Ref<ProfileKey::LotteryTickNum>() = std::max(0, prizes.lotteryTickNum() - 1);
    }
    p.SetDirty();
    PayGood(prize);
    p.SaveIfDirty();
    return true;
}

// Pays every milestone newly reached, in order, and returns each index with PayGood's answer. With
// thresholds 5, 10, 20, 50, 12 counted draws and index 0 already taken, it pays index 1 and stops
// at index 2, as 12 is below 20. With fewer than four milestone goods it does nothing.
std::vector<std::pair<int, bool>> LotteryMgr::PayReachedMilestones() {
    std::vector<std::pair<int, bool>> paid;
    if (AccumulatedAwards.size() < 4) return paid;
    const PlayerInfo::SaveBatch oneSave;  // each index with its prize, all in one profile write
    PlayerInfoPrizes& prizes = profile().Prizes();
    const int times = prizes.LotteryTimes();
    // Starts after the last index taken: -1 starts at 0, and 3 leaves nothing to do. Stopping at
    // the first unreached milestone relies on the thresholds rising with the index.
    for (int i = std::max(0, prizes.LotteryTakeIndex() + 1); i < 4; ++i) {
        const GoodsInfo good = AccumulatedAwards[static_cast<std::size_t>(i)];
        if (times < good.probability) break;
        // Stored with the prize in the reward keeper's save.
        prizes.LotteryTakeIndex(i);
        paid.emplace_back(i, PayGood(good));
    }
    profile().SaveIfDirty();
    return paid;
}

// Allows one PayAllTake for the wheel as it stands. A rebuild, such as one from a configuration
// reply, disarms it again, so the permission never passes to a different set of cells.
void LotteryMgr::ArmAllTake() {
    allTakeArmed_ = WheelReady();
}

bool LotteryMgr::PayAllTake() {
    if (!allTakeArmed_) return false;  // a repeated or late answer pays nothing more
    // Disarmed before the first payment, so a second call made while the prizes are being paid
    // returns false.
    allTakeArmed_ = false;
    const PlayerInfo::SaveBatch oneSave;  // seven prizes, one profile write
    // The cells and the winning index are copied first, so the loop pays one fixed set of prizes
    // even if the members change meanwhile. The winning cell is left out because it is settled by
    // SettleDraw.
    const std::vector<GoodsInfo> wheel = LotteryGoodsList;
    const int won = AwardGoodsIndex;
    for (std::size_t i = 0; i < wheel.size(); ++i)
        if (static_cast<int>(i) != won) PayGood(wheel[i]);
    profile().SaveIfDirty();
    return true;
}

// ---- the banner ---------------------------------------------------------------------------------------

std::string LotteryMgr::RandomName() {
    // The Chinese banner puts a family name before a given one; any other language draws a whole
    // made-up name of its own table.
    if (Strings::Language() != GameLanguage::Chinese) {
        // Both ends are included, so the string table needs an entry for each number from 1 to
        // kMadeUpNames after the prefix.
        const int n = std::uniform_int_distribution<int>(1, kMadeUpNames)(Random());
        return Strings::Get(std::string(kMadeUpNamePrefix) + std::to_string(n));
    }
    const auto& given = nameList();
    const auto& family = nameXinList();
    const std::string& g = given[std::uniform_int_distribution<std::size_t>(0, given.size() - 1)(Random())];
    const std::string& f = family[std::uniform_int_distribution<std::size_t>(0, family.size() - 1)(Random())];
    return f + g;
}

// Draws evenly from the goods marked for the banner and gives an empty text while there are none.
// A name that starts with kSampleGoodsPrefix is a string key and is looked up; any other is shown
// as the server sent it.
std::string LotteryMgr::RandomMarqueeName() {
    const auto& list = Instance().marqueeList;
    if (list.empty()) return {};
    const std::string& name = list[std::uniform_int_distribution<std::size_t>(0, list.size() - 1)(Random())];
    return name.starts_with(kSampleGoodsPrefix) ? Strings::Get(std::string_view(name)) : name;
}

// Packs a day like ParseJsonData does, but in the device's time zone, so near midnight it can
// differ from the server's day. tm_year counts from 1900 and tm_mon from 0: the values 100, 2 and
// 7 give 20000307.
int LotteryMgr::GetTime(std::int64_t unixSeconds) {
    const std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    localtime_r(&t, &local);
    return (local.tm_year + 1900) * 10000 + (local.tm_mon + 1) * 100 + local.tm_mday;
}
