/*
 * Fetches the shop's gift packages and keeps them for the offer popups and buttons. The arrival of
 * a user id starts one request; a routine polls it, the reply is checked as a whole, and each
 * element is then read into a record and filed. Records live in two deques, and the package centre
 * holds pointers into them. Reading also compares a package with the player's profile, so one
 * reply can file different packages for different players. Trial selections and the current
 * character and board pair are restored when the component wakes.
 */
#include "shop/offers/CustomizationDataManager.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <exception>
#include <stdexcept>

#include "data/device/DeviceUtility.h"
#include "data/store/Globals.h"
#include "engine/core/Engine.h"
#include "framework/analytics/CDebugLog.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/net/NetClock.h"
#include "engine/net/WebTransfer.h"
#include "engine/platform/Prefs.h"
#include "framework/text/DateTimeFunc.h"
#include "framework/text/ProfileClock.h"
#include "meta/profile/PlayerInfoBoards.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "meta/profile/PlayerInfoMissions.h"
#include "meta/profile/PlayerInfoOffers.h"
#include "meta/profile/PlayerInfoPowerups.h"
#include "meta/profile/PlayerInfoPrompts.h"
#include "meta/profile/PlayerInfoPurchases.h"
#include "online/platform/Corvala.h"
#include "shop/iap/InAppData.h"
#include "shop/offers/GiftManager.h"

using Json = MyJsonData::Json;

// ---- the kept component ---------------------------------------------------------------------------

void CustomizationDataManager::Init() {
    // Does nothing when a manager exists or no engine runs, so instance() can call it each time.
    if (_instance.get() || !eng::Engine::hasCurrent()) return;
    eng::World& world = eng::World::current();
    eng::Node& node = world.create("CustomizationDataManager");
    world.keepAcrossScenes(node);
    CustomizationDataManager& m = node.add<CustomizationDataManager>();
    // Google Play builds never ask for the list.
    if (!Corvala::Version_GOOGLE())
        m.userIdId_ = Corvala::getUserIdHandler().subscribe([] {
            // Looks the manager up again instead of capturing it, so a user id that arrives after
            // the manager is gone does nothing.
            if (CustomizationDataManager* self = _instance.get()) self->askCustomizationData();
        });
}

CustomizationDataManager& CustomizationDataManager::instance() {
    Init();
    if (CustomizationDataManager* m = _instance.get()) return *m;
    // No engine (tools, tests of the rules): a manager that keeps state but never asks the server.
    static CustomizationDataManager detached;
    return detached;
}

// The first component to wake becomes the instance. A later one marks itself and is destroyed
// before it touches the pair or the profile.
void CustomizationDataManager::awake() {
    if (CustomizationDataManager* other = _instance.get(); other && other != this) {
        duplicate_ = true;
        world().destroy(*this);
        return;
    }
    _instance = eng::Ref<CustomizationDataManager>(this);
    _currentCCH = StoredPair();
    CheckResetCharacterAndBoardTry();
}

void CustomizationDataManager::onDestroy() {
    // A duplicate leaves early, since the subscription and the instance belong to the first
    // component.
    if (duplicate_) return;
    Corvala::getUserIdHandler().unsubscribe(std::exchange(userIdId_, 0));
    if (_instance.get() == this) _instance.reset();
}

// Ends a trial that was still running: a selected character or board the player does not own is
// replaced by the one cached in the preferences. The cached value is checked for being a declared
// member, not for ownership. A missing preference reads as 0.
void CustomizationDataManager::CheckResetCharacterAndBoardTry() {
    PlayerInfo& p = PlayerInfo::Instance();
    // A cache outside the catalogue (a damaged preference) falls back to the members numbered 0.
    if (!OwnsCharacter(p.Collection().currentCharacter())) {
        const auto c =
            static_cast<Characters::CharacterType>(eng::Prefs::getInt(CACHE_CHARACTER_TRY_TYPE_KEY, 0));
        p.Collection().currentCharacter(IsDeclared(c) ? c : Characters::CharacterType::slick);
    }
    if (!OwnsBoard(p.Boards().currentHoverboard())) {
        const auto b = static_cast<Rovurirediz::BoardType>(eng::Prefs::getInt(CACHE_BOARD_TRY_TYPE_KEY, 0));
        p.Boards().currentHoverboard(IsDeclared(b) ? b : Rovurirediz::BoardType::normal);
    }
}

int CustomizationDataManager::LastGiftID() {
    return eng::Prefs::getInt(LAST_GIFT_ID_KEY, 0);
}

void CustomizationDataManager::LastGiftID(int v) {
    eng::Prefs::setInt(LAST_GIFT_ID_KEY, v);
    // Written out at once, so that the id survives if the app is killed.
    eng::Prefs::save();
}

eng::Event<>& CustomizationDataManager::ListLoaded() {
    // Created on first use, so listeners can subscribe before any manager exists, and the event
    // outlives the component.
    static eng::Event<> e;
    return e;
}

void CustomizationDataManager::ResetForTests() {
    mData.clear();
    _specialData.clear();
    // The centre points into the two deques emptied above, so all three have to be cleared
    // together.
    mData_Center.clear();
    serverTime = {};
    oneYuanData.reset();
    customizationType = 0;
    hasTwoPackageInLimitedPackage = false;
    m_thirdData.clear();
    m_thirdDataBuilt = false;
    m_firstClickUltimateButton = true;
    currentShowTryBoardType = Rovurirediz::BoardType::normal;
    donotSetTryData = m_hasCreateNewYearPackage = false;
    showFirstRechargeRedPoint = false;
    ColorBoardData.reset();
    m_todayBuyUltimate = false;
    PackageCenterShowedTimes = 0;
    cacheType = CUSTOMIZATIONTYPE::None;
    tryBoard = tryCharacter = IsTryGames = false;
    _currentCCH.reset();
}

CharacterCombineHoverboard CustomizationDataManager::StoredPair() {
    // A stored index outside the table (a damaged profile) names the first pair.
    const auto& list = CombineList();
    const int id = PlayerInfo::Instance().Offers().CurrentCCHID();
    // The table must hold at least one pair, because front() answers for each index out of range.
    return id >= 0 && id < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(id)] : list.front();
}

CharacterCombineHoverboard CustomizationDataManager::CurrentCCH() {
    return _currentCCH.value_or(StoredPair());
}

// ---- the request ------------------------------------------------------------------------------------

void CustomizationDataManager::askCustomizationData() {
    // Unsubscribing first means a second user id does not start another request. The exchange sets
    // the stored id to 0, so onDestroy does not remove the same subscription again.
    Corvala::getUserIdHandler().unsubscribe(std::exchange(userIdId_, 0));
    startRoutine(OnRequestCustomizationData(), "customizationgift");
}

namespace {

// Server seconds: a JSON integer as it is, any other value by the integer reader (a text of digits
// reads as its number; missing or no integer: 0).
int64_t ServerSeconds(const Json& o, std::string_view key) {
    const Json* v = MyJsonData::Find(o, key);
    // Read as 64 bits, so a time such as 4102444800, too large for a 32-bit int, comes through
    // whole.
    if (v && v->is_number_integer()) return v->get<int64_t>();
    return v ? MyJsonData::GetInt(o, key) : 0;
}

}  // namespace

// Sends the form and waits for the answer without blocking the game. It makes at most kPolls waits
// of about a second each, and a wait ends early when the request is done.
eng::Routine CustomizationDataManager::OnRequestCustomizationData() {
    // The request carries no credential of the player, so any base address of the mode is asked.
    const std::string base = Globals::BASE_URL();
    const net::FormFields form = {
        {"t", Corvala::ChannelId()},
        {"version", Tovrik::Plugins::DeviceUtility::DeviceUtility::GetBundleVersion()},
        {"userid", Corvala::_userid()},
        {"operator", PlayerInfo::Instance().Purchases().lastPayType()}};
    net::TransferOptions options;
    // Puts an upper bound on the body of the reply.
    options.maxBodyBytes = kMaxReplyBytes;
    std::unique_ptr<net::WebTransfer> request =
        net::WebTransfer::postForm(base + CUSTOMIZATION_GIFT_URL, form, options);
    co_yield eng::NextFrame{};
    for (int polls = 0; polls < kPolls && !request->isDone(); ++polls) {
        const double until = net::NetClock::nowSeconds() + 1.0;
        // The deadline is copied into the condition, while the request is captured by reference.
        // That reference stays valid because the request lives in the routine's own frame, which
        // outlasts each wait.
        co_yield eng::WaitUntil{
            [until, &request] { return request->isDone() || net::NetClock::nowSeconds() >= until; }};
    }
    // Past the last poll the reply is read whatever it holds (an unfinished one holds no text).
    const bool cutOff = !request->isDone();
    if (cutOff) eng::Log::info("Get customization gift data timeout");
    // No network is an ordinary state of a phone: nothing is logged and the lists keep what they hold.
    if (!cutOff && !request->error().empty()) co_return;
    HandleReply(request->text(), cutOff);
}

// Returns true only when a data array was handed to LoadData. A code other than 0 clears
// oneYuanData but leaves the server time and the lists alone. A reply that is not a JSON object
// changes none of them. Exceptions end here as a log line and false.
bool CustomizationDataManager::HandleReply(std::string_view text, bool cutOff) {
    try {
        CDebugLog::instance().CDLog(std::string("customerdatat:").append(text));
        const std::optional<Json> reply = MyJsonData::Parse(text);
        if (!reply || !reply->is_object()) throw std::runtime_error("the reply is not a JSON object");
        const int code = MyJsonData::GetInt(*reply, "code");
        oneYuanData.reset();
        if (code != 0) return false;
        // Set before the list is loaded, so listeners of ListLoaded already see the new time.
        serverTime = ConvertSecondsToDateTime(ServerSeconds(*reply, "systime"));
        const Json* list = MyJsonData::GetList(*reply, "data");
        if (!list) throw std::runtime_error("the reply holds no data array");
        LoadData(*list);
        return true;
    } catch (const std::exception& e) {
        const std::string line = std::string("Get customization gift exception: ") + e.what();
        // A reply cut off by a slow network is no fault of the server's.
        if (cutOff)
            eng::Log::info(line);
        else
            eng::Log::error(line);
        return false;
    }
}

// Turns Unix seconds into wall-clock time eight hours ahead of UTC, with no time zone kept in the
// result. 0 gives 08:00 on the epoch day, and 86400 gives 08:00 one day later.
Tovrik::DateTime CustomizationDataManager::ConvertSecondsToDateTime(int64_t seconds) {
    // Clamped to the calendar, so a wild value gives a far date instead of an overflow.
    constexpr int64_t kMaxSeconds =
        (Tovrik::DateTime::MaxTicks - Tovrik::DateTime::UnixEpochTicks) / Tovrik::TimeSpan::TicksPerSecond -
        8 * 3600;
    seconds = std::clamp<int64_t>(
        seconds, -8 * 3600 - Tovrik::DateTime::UnixEpochTicks / Tovrik::TimeSpan::TicksPerSecond,
        kMaxSeconds);
    return Tovrik::DateTime(Tovrik::DateTime::UnixEpochTicks, Tovrik::DateTimeKind::Unspecified)
        .AddSeconds(8 * 3600 + seconds);
}

// ---- the loader -------------------------------------------------------------------------------------

namespace {

// Price and product of one package type. A negative price means that the server's bigGiftPrice is
// used. The product is a function because some ids are worked out when asked for.
struct PriceRow {
    int type;
    float price;
    std::string (*product)();
};

// Wraps a constant id in a function, so that it fits the same column as the ids that are worked
// out.
template <const std::string_view& Id>
std::string Fixed() {
    return std::string(Id);
}

// Such a package has an id only if the reply sends a sanfangPoint.
std::string NoProduct() {
    return {};
}

// Built once, on first use. A type without a row, such as 55, keeps a price of 0 and no product
// unless the reply supplies them.
const std::vector<PriceRow>& PriceTable() {
    using namespace InAppData;
    static const std::vector<PriceRow> rows = {
        {0, 8, &Fixed<inAppTier13>},
        {1, 20, &Fixed<inAppTier75>},
        {2, 0, &NoProduct},
        {3, 0.1f, &Fixed<inAppTier24>},
        {4, 2, &inAppTier73},
        {5, 30, &inAppTier74},
        {6, 0.01f, &Fixed<inAppTier27>},
        {7, 49, &Fixed<inAppTier28>},
        {8, 99, &Fixed<inAppTier29>},
        {9, 199, &Fixed<inAppTier30>},
        {10, 299, &Fixed<inAppTier31>},
        {11, 10, &Fixed<inAppTier33>},
        {12, 1, &Fixed<inAppTier34>},
        {13, 20, &Fixed<inAppTier35>},
        {14, 20, &Fixed<inAppTier37>},
        {15, 25, &Fixed<inAppTier38>},
        {16, 20, &Fixed<inAppTier39>},
        {17, 20, &Fixed<inAppTier40>},
        {18, 15, &Fixed<inAppTierLimitTimeCharacter>},
        {19, 20, &Fixed<inAppTierLimitTimeHoverBoard>},
        {21, 20, &NoProduct},
        {22, 20, &NoProduct},
        {27, 10, &NoProduct},
        {28, 15, &NoProduct},
        {29, 0.1f, &Fixed<inAppTierGiftThridPay_ZeroPoint_1>},
        {30, 1, &Fixed<inAppTierGiftThridPay_1>},
        {31, 30, &Fixed<inAppTierGiftThridPay_30>},
        {33, 25, &Fixed<inAppTier50>},
        {34, 1, &Fixed<inAppTier51>},
        {35, 6, &Fixed<inAppTier52>},
        {36, 18, &Fixed<inAppTier53>},
        {37, 30, &Fixed<inAppTier54>},
        {38, 12, &Fixed<inAppTier57>},
        {39, 25, &NoProduct},
        {40, 0, &inAppTier63},
        {41, -1, &inAppTier64_ThirdPayment},
        {43, 0, &inAppTier65},
        {44, 0, &inAppTier66},
        {45, 6, &Fixed<inAppTier68>},
        {46, 20, &Fixed<inAppTier69>},
        {48, -1, &inAppTier67_ThirdPayment},
        {49, 0, &inAppTier70},
        {50, 0, &inAppTier71},
        {51, 0, &inAppTier72},
        {53, 0, &inAppTier76},
        {54, 6, &NoProduct},
        {56, 18, &NoProduct},
        {62, 28, &NoProduct},
        {63, 20, &Fixed<inAppTier40>},
        {64, 30, &Fixed<inAppTierGiftThridPay_30_16>},
        {65, 25, &Fixed<inAppTier50>},
    };
    return rows;
}

// Accepts a text only when all of it is one integer: " 12 " gives 12 and "+7" gives 7, while
// "1.5", "12x", an empty text and a number too large for an int give nothing.
std::optional<int> ParseWholeInt(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    int v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (s.empty() || ec != std::errc{} || end != s.data() + s.size()) return std::nullopt;
    return v;
}

// The parts are views into the text, which has to outlive them. Empty parts are kept, so "a||b"
// gives three parts and an empty text gives one; this keeps two lists matched by position.
std::vector<std::string_view> SplitBar(std::string_view s, char sep = '|') {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t cut = s.find(sep, start);
        parts.push_back(
            s.substr(start, cut == std::string_view::npos ? std::string_view::npos : cut - start));
        if (cut == std::string_view::npos) break;
        start = cut + 1;
    }
    return parts;
}

float ReadFloat(const Json& o, std::string_view key) {
    const double d = MyJsonData::GetDouble(o, key);
    // Infinity and NaN become 0, so later comparisons of the price behave normally.
    return std::isfinite(d) ? static_cast<float>(d) : 0.0f;
}

}  // namespace

// Pairs the two name lists by position for a type 65 package and keeps the first three pairs of
// which the player owns neither half. With five valid pairs and the second board owned, it keeps
// pairs 1, 3 and 4. A missing list, or lists of different length, leave no pairs.
void FillMultiCharacterAndBoardList(CustomizationDataStruct& r) {
    r.MultiCharacterAndBoardList.clear();
    if (r.packageType != static_cast<int>(CUSTOMIZATIONTYPE::MultiCharAndBoard_Pack)) return;
    if (r.charactersList.empty() || r.boardsList.empty()) return;
    const auto chars = SplitBar(r.charactersList);
    const auto boards = SplitBar(r.boardsList);
    if (chars.size() != boards.size()) return;
    for (std::size_t i = 0; i < chars.size() && r.MultiCharacterAndBoardList.size() < 3; ++i) {
        // Both names are checked before the look-ups below are dereferenced, since an unknown name
        // has no member.
        if (!CustomizationDataManager::IsExactCharacterName(chars[i]) ||
            !CustomizationDataManager::IsExactBoardName(boards[i]))
            continue;
        const auto c = *CustomizationDataManager::CharacterByName(chars[i]);
        const auto b = *CustomizationDataManager::BoardByName(boards[i]);
        if (!CustomizationDataManager::OwnsCharacter(c) && !CustomizationDataManager::OwnsBoard(b))
            r.MultiCharacterAndBoardList.push_back({c, b});
    }
}

// Builds the combination list for a package of whatever type. Unlike the list above it has no cap
// and keeps owned items. Two lists are paired up to the shorter one, so three characters and two
// boards give two pairs. With only one list, the other half is filled with slick or normal.
void FillThirdPaymentPackageList(CustomizationDataStruct& r) {
    auto list = std::make_shared<std::vector<CharacterCombineHoverboard>>();
    // Stored before it is filled, so the early return below leaves an empty list and not a null
    // pointer.
    r.CombineList_ThirdPayment = list;
    using M = CustomizationDataManager;
    if (r.charactersList.empty() && r.boardsList.empty()) return;
    if (!r.charactersList.empty() && !r.boardsList.empty()) {
        const auto chars = SplitBar(r.charactersList);
        const auto boards = SplitBar(r.boardsList);
        for (std::size_t i = 0; i < std::min(chars.size(), boards.size()); ++i)
            if (!chars[i].empty() && !boards[i].empty() && M::IsExactCharacterName(chars[i]) &&
                M::IsExactBoardName(boards[i]))
                list->push_back({*M::CharacterByName(chars[i]), *M::BoardByName(boards[i])});
    } else if (!r.boardsList.empty()) {
        for (std::string_view b : SplitBar(r.boardsList))
            if (!b.empty() && M::IsExactBoardName(b))
                list->push_back({Characters::CharacterType::slick, *M::BoardByName(b)});
    } else {
        for (std::string_view c : SplitBar(r.charactersList))
            if (!c.empty() && M::IsExactCharacterName(c))
                list->push_back({*M::CharacterByName(c), Rovurirediz::BoardType::normal});
    }
}

// Tells whether one award would still be new to the player. Only double coins, a board and a
// character can be owned already; other kinds count as new. A name that is not an exact member
// also counts as new, and testing that first protects the dereference after it.
bool CustomizationDataManager::IsPackageAvailable(int itemType, std::string_view name) {
    if (itemType == 12) return !PlayerInfo::Instance().Powerups().hasDoubleCoins();
    if (itemType == 11) return !IsExactBoardName(name) || !OwnsBoard(*BoardByName(name));
    if (itemType == 10) return !IsExactCharacterName(name) || !OwnsCharacter(*CharacterByName(name));
    return true;
}

// Asks whether the record's user group fits the player as he is now, which may differ from when
// the list was read. Group 0 wants no spending yet and group 2 an unfinished tutorial. Groups 3
// and 4 split at the last purchase, and both accept a player for whom no day count is available.
// Other groups are open to everyone, and a null record is refused.
bool CustomizationDataManager::CanOpenForUser(const Package* record) {
    if (!record) return false;
    PlayerInfo& p = PlayerInfo::Instance();
    const auto days = [&p] {
        return DateTimeFunc::SubDateAndGetDaysAsResult(ProfileClock::NowLocal(),
                                                       p.Purchases().LastBuySuccessDate());
    };
    switch (record->user) {
        case 0:
            return p.Purchases().inAppPurchaseRMB() < 1;
        case 2:
            return !p.Prompts().IsTutorialCompleted();
        case 3: {
            const auto d = days();
            return !d || *d > 7;
        }
        case 4: {
            const auto d = days();
            return !d || *d < 8;
        }
        default:
            return true;
    }
}

// Reads one element into r and says what to do with it. Filtered leaves out this package only,
// while Bad ends the whole load. On either result r may be half filled, so it is of use only when
// Filed. The profile is written only near the end, after the other filters have passed.
CustomizationDataManager::ReadResult CustomizationDataManager::ReadPackage(const Json& o, Package& r) {
    using R = ReadResult;
    if (!o.is_object()) return {R::Bad, "an element is not an object"};
    PlayerInfo& p = PlayerInfo::Instance();
    // Spend filter.
    if (const std::string totalPay = MyJsonData::GetString(o, "totalPay"); !totalPay.empty()) {
        const auto parts = SplitBar(totalPay, '-');
        if (parts.size() >= 2) {
            const auto low = ParseWholeInt(parts[0]), high = ParseWholeInt(parts[1]);
            // Both ends belong to the range: "10-50" admits a total of 10 and of 50. A text that
            // does not give two whole numbers filters nothing.
            if (low && high && (p.Purchases().TotalPay() < *low || p.Purchases().TotalPay() > *high))
                return {R::Filtered, "total pay outside the range"};
        }
    }
    r = Package{};
    r.name = MyJsonData::GetString(o, "title");
    r.subTitle = MyJsonData::GetString(o, "subtitle");
    const Json* userValue = MyJsonData::Find(o, "user");
    const auto user = userValue ? ParseWholeInt(MyJsonData::TextForm(*userValue)) : std::nullopt;
    // A missing group counts as Bad, so the packages after this one are not read either.
    if (!user) return {R::Bad, "\"user\" is missing or not an integer"};
    r.user = *user;
    if (const std::string grade = MyJsonData::GetString(o, "userGrade"); !grade.empty()) {
        const auto level = ParseWholeInt(grade);
        if (!level) return {R::Bad, "\"userGrade\" is not an integer"};
        r.limitLevel = *level;
    }
    // With a limit of 3, a player with two completed sets does not get the package.
    if (p.Missions().missionCompletedSum() < r.limitLevel) return {R::Filtered, "too few mission sets"};
    const int type = MyJsonData::GetInt(o, "type");
    const auto days =
        DateTimeFunc::SubDateAndGetDaysAsResult(ProfileClock::NowLocal(), p.Purchases().LastBuySuccessDate());
    if (r.user == 0 && !p.Purchases().IsFirstPayBuyThirdPayment())
        return {R::Filtered, "not a first payment"};
    if (r.user == 2 && p.Prompts().IsTutorialCompleted()) return {R::Filtered, "tutorial completed"};
    // A purchase 7 days ago rules out group 3 and admits group 4; at 8 days it is the other way
    // round. Without a day count neither test filters.
    if (r.user == 3 && days && *days <= 7) return {R::Filtered, "bought within a week"};
    if (r.user == 4 && days && *days >= 8) return {R::Filtered, "no purchase within a week"};
    r.showInRevive = MyJsonData::GetInt(o, "revivePop");
    r.limitNum = MyJsonData::GetInt(o, "limitNum");
    r.rebate = MyJsonData::GetInt(o, "rebate");
    r.popAbout = MyJsonData::GetString(o, "popAbout");
    r.rebateTitle = MyJsonData::GetString(o, "rebateTitle");
    r.rebateSubTitle = MyJsonData::GetString(o, "rebateSubtitle");
    r.popImg = MyJsonData::GetString(o, "popImg");
    r.costPrice = MyJsonData::GetString(o, "costPrice");
    r.packageType = type;
    r.popType = MyJsonData::GetInt(o, "popType");
    r.popArea = MyJsonData::GetInt(o, "popArea");
    r.weight = MyJsonData::GetInt(o, "weight");
    r.frequency = MyJsonData::GetInt(o, "frequency");
    r.heat = MyJsonData::GetInt(o, "heat");
    r.redcolor = MyJsonData::GetInt(o, "redcolor");
    r.bigGiftPrice = ReadFloat(o, "bigGiftPrice");
    r.popOne = ReadFloat(o, "popOne");
    r.popTwo = ReadFloat(o, "popTwo");
    r.daypopNum = MyJsonData::GetInt(o, "daypopNum");
    r.loginpopNum = MyJsonData::GetInt(o, "loginpopNum");
    r.afterBuy = MyJsonData::GetInt(o, "afterBuy");
    r.try_ = MyJsonData::GetInt(o, "turnOnTry");
    r.try_Num = MyJsonData::GetInt(o, "tryNum");
    if (const Json* pay = MyJsonData::Find(o, "payType")) {
        if (!pay->is_array()) return {R::Bad, "\"payType\" is not an array"};
        for (const Json& e : *pay) {
            // Each element has to be a text: "2" in quotes is read, a bare 2 is Bad.
            const auto v = e.is_string() ? ParseWholeInt(e.get<std::string>()) : std::nullopt;
            if (!v) return {R::Bad, "a \"payType\" element is not an integer text"};
            r.payType.push_back(*v);
        }
    }
    // Stays 1 when the reply names no discount.
    r.discount = 1;
    if (const std::string discount = MyJsonData::GetString(o, "discount"); !discount.empty()) {
        const auto d = ProfileClock::ParseDouble(discount);
        if (!d || !std::isfinite(*d)) return {R::Bad, "\"discount\" is not a number"};
        r.discount = static_cast<float>(*d);
    }
    r.buttonType = MyJsonData::GetInt(o, "buttonType");
    r.showIcon = MyJsonData::GetInt(o, "showIcon");
    // Price and product by type.
    r.price = 0;
    for (const PriceRow& row : PriceTable())
        if (row.type == type) {
            // Needs bigGiftPrice, read above. Type 5 costs 30 from its row, while type 41 has -1
            // there and takes the server's price.
            r.price = row.price < 0 ? r.bigGiftPrice : row.price;
            r.productId = row.product();
            break;
        }
    // Type 63 carries this name even without a character award; an award of kind 10 below would
    // replace it.
    if (type == 63) r.characterName = "Ayi";
    if (const std::string point = MyJsonData::GetString(o, "sanfangPoint"); !point.empty()) {
        const std::string_view prefix = kProductPrefix;
        // An id that already starts with the prefix is kept as it is; a bare one gets the prefix
        // and a dot. Either way it replaces the product from the table.
        r.productId = point.rfind(prefix, 0) == 0 ? point : std::string(prefix) + "." + point;
        r.hasNewSetProductId = true;
    }
    const auto timeOf = [&o](std::string_view key) { return ConvertSecondsToDateTime(ServerSeconds(o, key)); };
    r.activityStartTime = timeOf("starttime");
    r.activityEndTime = timeOf("endtime");
    r.version_num = MyJsonData::GetInt(o, "id");
    r.clickTitle = MyJsonData::GetInt(o, "clickTitle");
    r.cancelNum = MyJsonData::GetInt(o, "cancelNum");
    r.popDay = MyJsonData::GetInt(o, "popDay");
    r.popPvp = MyJsonData::GetInt(o, "popPvp");
    r.floatArea = MyJsonData::GetInt(o, "floatArea");
    r.floatheated = MyJsonData::GetInt(o, "floatheated");
    r.floatPackage = MyJsonData::GetInt(o, "floatPackage");
    r.floatTitle = MyJsonData::GetString(o, "floatTitle");
    // Comes after the table look-up, so that the server's price wins. A type 5 package with a
    // bigGiftPrice of 12 and click title 3 costs 12, not 30.
    if (r.bigGiftPrice > 0 && (r.clickTitle == 3 || r.clickTitle == 4)) r.price = r.bigGiftPrice;
    auto screens = std::make_shared<std::vector<int>>();
    if (const std::string popScreen = MyJsonData::GetString(o, "popScreen"); !popScreen.empty())
        for (std::string_view part : SplitBar(popScreen)) {
            const auto v = ParseWholeInt(part);
            if (!v) return {R::Bad, "a \"popScreen\" part is not an integer"};
            screens->push_back(*v);
        }
    // Stored even when the reply names no screens, so the pointer is never null in a filed
    // package.
    r.popScreen = std::move(screens);
    const Json* acts = MyJsonData::GetList(o, "actlist");
    if (!acts) return {R::Bad, "\"actlist\" is missing or not an array"};
    // Cleared by a single owned award, which then filters the whole package further down.
    bool available = true;
    using RT = CustomizationRewardType;
    for (const Json& a : *acts) {
        if (!a.is_object()) return {R::Bad, "an award is not an object"};
        const int kind = MyJsonData::GetInt(a, "awardtype");
        const int amount = MyJsonData::GetInt(a, "awardnum");
        const std::string name = MyJsonData::GetString(a, "awardName");
        // A sum past the int's range would wrap into a wrong count.
        const auto add = [&](int& field, std::optional<RT> order) {
            // Two awards of 2000000000 coins would pass 2147483647, so the second makes ok false
            // and the package is filtered.
            if (__builtin_add_overflow(field, amount, &field)) return false;
            // Keeps the order in which the awards came. Two key awards make two entries here,
            // though their amounts are summed in one field. The kinds added with nullopt leave no
            // entry.
            if (order) r.currencyOrder.push_back(*order);
            return true;
        };
        bool ok = true;
        switch (kind) {
            case 1:
                ok = add(r.iKeyNum, RT::Keys);
                break;
            case 2:
                ok = add(r.iHoverboardNum, RT::Rovurirediz);
                break;
            case 3:
                ok = add(r.iGoldNum, RT::Coins);
                break;
            case 4:
                ok = add(r.iPlus5ItemNum, RT::ScoreBooster);
                break;
            case 5:
                ok = add(r.iHeadStartNum, RT::Headstarts);
                break;
            case 6:
                ok = add(r.normalBoxNum, std::nullopt);
                break;
            case 7:
                ok = add(r.superBoxNum, std::nullopt);
                break;
            case 8:
                ok = add(r.mysteryCharacterNum, std::nullopt);
                break;
            case 9:
                ok = add(r.mysteryHoverboardNum, std::nullopt);
                break;
            case 10:
                r.characterName = name;
                break;
            case 11:
                r.boardName = name;
                break;
            case 12:
                r.isDoubleCoine = true;
                break;
            case 13:
                r.charactersList = name;
                break;
            case 14:
                r.boardsList = name;
                break;
            case 15: {
                // For a treasure the id stands in the award's name, and the amount is not used.
                const auto id = ParseWholeInt(name);
                if (!id) return {R::Bad, "a treasure award names no treasure id"};
                r.TreasureID = *id;
                break;
            }
            case 16:
                ok = add(r.iGoldKeyNum, RT::GoldKeys);
                break;
            // An unknown kind is passed over, and the package can still be filed.
            default:
                break;
        }
        // Only this package is left out; the rest of the reply still loads.
        if (!ok) return {R::Filtered, "award amounts sum past an int"};
        available = available && IsPackageAvailable(kind, name);
    }
    // Both lists are built after the loop because awards of kind 13 and 14, in whatever order they
    // come, supply the names.
    FillMultiCharacterAndBoardList(r);
    FillThirdPaymentPackageList(r);
    r.giftStatus = MyJsonData::GetInt(o, "giftStatus");
    // Only a package meant for the centre has these fields read; LoadData files it there by the
    // same status.
    if (r.giftStatus == 1) {
        r.giftFrequency = MyJsonData::GetInt(o, "giftFrequency");
        r.giftFrequencyNum = MyJsonData::GetInt(o, "giftFrequencyNum");
        r.giftLoginNum = MyJsonData::GetInt(o, "giftLoginNum");
        r.giftSort = MyJsonData::GetInt(o, "giftSort");
        r.giftImgUrl = MyJsonData::GetString(o, "giftImgUrl");
    }
    // Click titles 3 and 4 go by bigGiftPrice, so a package with a price of 0 is left out.
    if (r.bigGiftPrice == 0 && (r.clickTitle == 3 || r.clickTitle == 4))
        return {R::Filtered, "big gift without price"};
    if (!available) return {R::Filtered, "an award is already owned"};
    if (type == 46) {
        if (!Globals::hasSIM) return {R::Filtered, "staged first recharge needs a SIM card"};
        // A new id starts a new staged offer, so the bought mark is taken back. With 12 stored and
        // 13 in the reply, 13 is stored and the mark cleared; if 12 comes again, nothing changes.
        if (p.Purchases().StageFirstRechargeID() != r.version_num) {
            p.Purchases().StageFirstRechargeID(r.version_num);
            p.Purchases().HasBuyStageFirstRecharge(false);
        }
    }
    if (type == 45) {
        if (!Globals::hasSIM) return {R::Filtered, "first recharge needs a SIM card"};
        // Raised only for an icon that is switched on and a first recharge not yet bought.
        if (r.showIcon == 1 && !p.Purchases().HasBuyFirstRecharge()) showFirstRechargeRedPoint = true;
    }
    r.buttonFlash = MyJsonData::GetInt(o, "buttonFlash") > 0;
    return {};
}

// Reads the elements in order, files the accepted ones and returns how many were filed. Filtered
// elements are skipped without a log line. A list that is not an array files nothing, but the
// listeners are still told.
int CustomizationDataManager::LoadData(const Json& list) {
    // The packages of the reply are added to the lists (the request answers once per process).
    int filed = 0;
    if (list.is_array())
        for (const Json& element : list) {
            Package r;
            const ReadResult result = ReadPackage(element, r);
            if (result.kind == ReadResult::Bad) {
                // The load stops here; what was filed before stays.
                eng::Log::error("Get customization gift exception: " + result.reason);
                // The listeners are told on this path too, so they can use the packages filed so
                // far.
                ListLoaded().invoke();
                return filed;
            }
            if (result.kind != ReadResult::Filed) continue;
            // Read before the record is moved into its list, because r must not be relied on after
            // the move.
            const bool centre = r.giftStatus == 1;
            std::deque<Package>& into = r.IsSpecial() ? _specialData : mData;
            into.push_back(std::move(r));
            // The pointer stays valid while more packages are added, since push_back on a deque
            // does not move its elements. With a vector it could dangle.
            if (centre) mData_Center.push_back(&into.back());
            ++filed;
        }
    if (Globals::hasSIM) GiftManager::Init();
    // The smallest giftSort comes first, and equal ones keep the order in which they were filed.
    std::stable_sort(mData_Center.begin(), mData_Center.end(),
                     [](const Package* a, const Package* b) { return a->giftSort < b->giftSort; });
    ListLoaded().invoke();
    return filed;
}

// Returns a copy, empty when the SIM card type is 0. A pointer into the result does not outlive
// it; GetSpecialByDay gives one into the kept list.
std::deque<CustomizationDataStruct> CustomizationDataManager::specialData() {
    if (Corvala::getSimCardType() == 0) return {};
    return _specialData;
}

// The first special package for the day, or null. It reads the kept list directly, without the SIM
// card test above.
const CustomizationDataStruct* CustomizationDataManager::GetSpecialByDay(int day) {
    for (const Package& p : _specialData)
        if (p.popDay == day) return &p;
    return nullptr;
}
