/*
 * Turns the player's profile into a backup document and applies such a document to the profile
 * again. CreateUploadDocument gathers the values under key names that the restore looks up later.
 * A restore first runs the checks of CheckAndApply, which collect converted values in a Checked
 * record and leave the profile alone until the whole document has passed. ApplyBasic then applies
 * the first group of sections and ApplyRest the remaining ones, in numbered steps. Depending on
 * the step, a value overwrites the present one, can raise it or can switch something on.
 */
#include "online/account/DataRestoreManager.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>
#include <string_view>

#include "data/device/DeviceUtility.h"
#include "data/settings/OnlineSettings.h"
#include "engine/core/Log.h"
#include "events/collection/WeeklyHuntManager.h"
#include "events/festival/HolidayShareManager.h"
#include "events/holiday/DailyTaskLogic.h"
#include "events/holiday/LoginBoxPopup.h"
#include "events/lottery/TreasureMgr.h"
#include "framework/analytics/CDebugLog.h"
#include "framework/text/ProfileClock.h"
#include "framework/util/EnumNames.h"
#include "meta/catalogue/CharacterThemes.h"
#include "meta/catalogue/EffectSkillManager.h"
#include "meta/catalogue/HoverboardManager.h"
#include "meta/catalogue/HoverboardThemes.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoBoards.h"
#include "meta/profile/PlayerInfoCollect.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "meta/profile/PlayerInfoDailyRecords.h"
#include "meta/profile/PlayerInfoMissions.h"
#include "meta/profile/PlayerInfoPowerups.h"
#include "meta/profile/PlayerInfoPrizes.h"
#include "meta/profile/PlayerInfoPrompts.h"
#include "meta/profile/PlayerInfoPurchases.h"
#include "meta/profile/PlayerInfoPvp.h"
#include "meta/profile/PlayerInfoRewards.h"
#include "meta/profile/PlayerInfoSocial.h"
#include "meta/profile/PlayerInfoTreasures.h"
#include "meta/progression/AwardsManager.h"
#include "meta/progression/MissionsManager.h"
#include "online/account/NoticeOnlineSetting.h"
#include "online/account/binding/DataMigrateManager.h"
#include "online/leaderboards/Tournament.h"
#include "run/character/Hoverboard.h"
#include "shop/iap/ReviveRelayManager.h"
#include "shop/offers/CharactersAdManager.h"
#include "shop/offers/CustomizationDataManager.h"
#include "shop/store/TenTimesScoreButtonManager.h"
#include "shop/vip/ParentsModelManager.h"
#include "ui/framework/UIScreenController.h"
#include "ui/front/FrontScreen.h"

using Json = DataRestoreManager::Json;
using Key = ProfileKey;
using AwardId = DataRestoreManager::AwardId;
using Tovrik::Plugins::DeviceUtility::DeviceUtility;

namespace {

// The five characters whose tokens the document carries, in its order.
constexpr Characters::CharacterType kTokenCharacters[] = {
    Characters::CharacterType::fresh, Characters::CharacterType::spike, Characters::CharacterType::nimble,
    Characters::CharacterType::kestrel, Characters::CharacterType::slick};

// The tiered upgrades with their document names.
constexpr std::pair<const char*, PowerupType> kTiers[] = {{"jetpack", PowerupType::jetpack},
                                                          {"sneakers", PowerupType::supersneakers},
                                                          {"magnet", PowerupType::coinmagnet},
                                                          {"multiplier", PowerupType::doubleMultiplier}};

std::string IntListText(const std::vector<int>& values) {
    std::string out;
    // Sixteen characters hold the longest 32-bit value, "-2147483648" with its 11, so
    // std::to_chars cannot run out of room and its error code needs no test. An empty list gives
    // empty text, which ParseIntList() reads back as an empty list.
    char digits[16];
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i) out += ',';
        out.append(digits, std::to_chars(digits, digits + sizeof digits, values[i]).ptr);
    }
    return out;
}

// The whole text has to be one decimal integer. "12a" leaves a rest, " 12" and "+12" are refused
// because std::from_chars skips no blanks and takes no plus sign, and a number too large for int
// gives an error instead of a wrapped value.
std::optional<int> ParseInt(std::string_view text) {
    int v = 0;
    if (text.empty()) return std::nullopt;
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, v);
    if (ec != std::errc() || p != end) return std::nullopt;
    return v;
}

// "3,0,-1" as integers; empty text gives none; nothing when an element is not a decimal integer.
std::optional<std::vector<int>> ParseIntList(std::string_view text) {
    std::vector<int> out;
    if (text.empty()) return out;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        // When no comma is left, npos as the length takes the rest of the text. An empty element
        // is not a number, so "1,,2" and the trailing comma of "1," make the whole list fail.
        const auto v = ParseInt(text.substr(start, comma == std::string_view::npos ? comma : comma - start));
        if (!v) return std::nullopt;
        out.push_back(*v);
        if (comma == std::string_view::npos) return out;
        start = comma + 1;
    }
}

// A version as one decimal number, its dots removed: "2.10.0" is 2100 and "2.9.1" is 291.
std::optional<int> VersionNumber(std::string version) {
    // Text made of dots alone is empty after this, so it yields nothing and not 0.
    std::erase(version, '.');
    return ParseInt(version);
}

// Copies from the start, as many as both lengths allow.
void CopyInto(std::vector<int>& target, const std::vector<int>& source) {
    // The target keeps its length: three values copied into a table of five leave the last two as
    // they were. A caller that must not keep old values has to reset the table first.
    const std::size_t n = std::min(target.size(), source.size());
    std::copy_n(source.begin(), n, target.begin());
}

// The front screen when it is the one showing: restored packages and login-box days change its buttons.
FrontScreen* ShowingFrontScreen() {
    // Whether the controller exists is asked first, so its screens are not queried when it
    // doesn't. Callers must expect null, which they also get when another screen is on top.
    if (!UIScreenController::isInstanced() || UIScreenController::GetTopScreenName() != "FrontUI")
        return nullptr;
    return dynamic_cast<FrontScreen*>(UIScreenController::GetScreenFromCache("FrontUI"));
}

// The fallback lets each caller decide what a missing server time means: empty text where the step
// has to notice it, the minimum date where a date is needed for a comparison.
std::string ServerDateText(const std::string& fallback) {
    return OnlineSettings::instance().GetValue("share_systime", fallback);
}

std::optional<Tovrik::DateTime> ParseDate(const std::string& text) {
    return ProfileClock::ParseDateTime(text);
}

const Json* Member(const Json& doc, std::string_view key) {
    return MyJsonData::Find(doc, key);
}

// A section whose members a step reads: a value that is not an object skips that step.
const Json* Section(const Json& doc, std::string_view key) {
    const Json* v = Member(doc, key);
    return v && v->is_object() ? v : nullptr;
}

}  // namespace

// The checked document: what each section will apply, read before anything is applied.
struct DataRestoreManager::Checked {
    // An empty optional means that the document has no such key, while an empty list inside it
    // means that the key was there with empty text. The apply steps rely on the difference to tell
    // "leave alone" from "nothing owned".
    std::optional<std::vector<int>> treasureCollected, treasureWear, gotAward, collectList;
    std::optional<std::pair<int, int>> treasureUsed;
    std::optional<int> versionOrder;  // the app's version against the backup's: <0, 0, >0
    std::optional<Tovrik::DateTime> dailyExpire;
    std::optional<std::string> dailyMissionDate;  // with "/" again
    std::optional<Tovrik::DateTime> boxDate, videoDate, shareBoxDate, appDLDate;
    std::optional<Tovrik::DateTime> serverDate;  // read when a per-day date is there
};

// The constructor and destructor are defined below Checked because the owning pointer `checked_`
// needs the complete type to destroy what it holds.
DataRestoreManager::DataRestoreManager() = default;
DataRestoreManager::~DataRestoreManager() = default;

DataRestoreManager& DataRestoreManager::Instance() {
    static DataRestoreManager m;
    return m;
}

// The document writes dates with dashes and the profile with slashes: y/m/d goes out as y-m-d, and
// ProfileDateText() turns it back.
std::string DataRestoreManager::DocumentDate(std::string text) {
    std::replace(text.begin(), text.end(), '/', '-');
    return text;
}

// The slashes are put back before the parse, so the text is tested in the form the profile uses.
// The text is returned and not the parsed date because step 40 compares and stores it as text.
std::optional<std::string> DataRestoreManager::ProfileDateText(std::string text) {
    std::replace(text.begin(), text.end(), '-', '/');
    if (!ParseDate(text)) return std::nullopt;
    return text;
}

// ---- the document ----

std::string DataRestoreManager::CreateUploadJson() {
    return CreateUploadDocument().dump();
}

// Building the document changes state: it starts the member `uploadJson` afresh and uses up the
// NeedToAdd flags. Of two calls in a row the first carries the one-shot keys, and the second has
// them only if the flags were set again in between. It can throw, as the login-box date below
// shows, so a caller has to be ready for that.
Json DataRestoreManager::CreateUploadDocument() {
    PlayerInfo& p = PlayerInfo::Instance();
    // The data version goes out for a player with a bound phone number or an unlocked restore; for
    // others -1 takes its place.
    const bool vidSent = DataMigrateManager::Instance().HasBoundPhoneNumber() || p.HasUnlockedRestore();
    const std::string minDate = PlayerInfo::MinDateText();
    uploadJson = Json::object();
    Json& doc = uploadJson;
    doc["vid"] = vidSent ? p.DataVersionId() : -1;
    doc["SuperVIP"] = p.DailyRecords().SuperVIP();
    // Step 26 reads these five names. A key renamed on one side would no longer be found on the
    // other.
    doc["gold"] = {{"coins", p.amountOfCoins()},
                   {"keys", p.amountOfKeys()},
                   {"skids", p.Powerups().GetUpgradeAmount(PowerupType::hoverboard)},
                   {"sbster", p.Powerups().GetUpgradeAmount(PowerupType::scorebooster)},
                   {"hstart", p.Powerups().GetUpgradeAmount(PowerupType::headstart2000)}};
    doc["medals"] = p.AmountOfMedals();
    doc["medalsWeek"] = Tournament::Instance().LastTimeCollectedReward();
    doc["double"] = {{"coin", p.Powerups().hasDoubleCoins() ? 1 : 0}};
    doc["task"] = {{"grade", p.Missions().missionCompletedSum()}};
    Json upgrade = Json::object();
    // The same table drives the reading in CheckAndApply, so a tier added to kTiers is both sent
    // and restored.
    for (const auto& [name, type] : kTiers) upgrade[name] = p.Powerups().GetCurrentTier(type);
    doc["upgrade"] = std::move(upgrade);

    const ParentsModelManager& family = ParentsModelManager::Instance();
    Json roles = Json::object();
    for (Characters::CharacterType c : Characters::characterOrder) {
        // A character that is unlocked through the parents model is left out. If it were listed,
        // step 4 would turn that unlock into one the player owns.
        if (!p.Collection().IsCollectionComplete(c) || family.IsUnlockedByParentsModel(c)) continue;
        Json outfits = Json::array();
        // Outfit numbers run from 1 up to and including the size of the list, and step 4 hands
        // them to UnlockTheme unchanged. A character without any outfit still gets an entry with
        // an empty array, as the name alone records the ownership.
        if (const auto* themes = CharacterThemes::TryGetCustomThemesForChar(c))
            for (int i = 1; i <= static_cast<int>(themes->size()); ++i)
                if (p.Collection().IsThemeUnlockedForCharacter(c, i)) outfits.push_back(i);
        roles[std::string(NameOf(c))] = std::move(outfits);
    }
    doc["role"] = std::move(roles);

    HoverboardCustomizationData& owned = p.Boards().hoverboardCustomizationData();
    Json boards = Json::object();
    for (Rovurirediz::BoardType b : Rovurirediz::boardOrder) {
        if (!p.Boards().isHoverboardUnlocked(b) || family.IsUnlockedByParentsModel(b)) continue;
        Json themes = Json::array();
        // Theme positions are 0-based in the catalogue list and 1-based in the document: index 0
        // is sent as 1, and step 5 takes the 1 off again. Changing one side alone would shift each
        // restored theme by one place.
        if (const auto* list = HoverboardThemes::TryGetCustomThemesForBoard(b))
            for (int i = 0; i < static_cast<int>(list->size()); ++i)
                if (owned.IsThemeOwned(b, HoverboardThemes::GetThemeIdentifier(b, i)))
                    themes.push_back(i + 1);
        boards[std::string(NameOf(b))] = std::move(themes);
    }
    doc["skids"] = std::move(boards);

    doc["achievement"] = AwardsManager::Instance().CreateAwardsUploadData();
    doc["hscore"] = p.highestScore();
    doc["daily"] = {{"word", p.Get<Key::DailyWord>()},
                    {"mask", p.Get<Key::DailyWordUnlockMask>()},
                    {"extime", ProfileClock::GeneralDateTime(p.Missions()._dailyWordExpireTime())},
                    {"payout", p.Missions()._dailyWordPayedOut() ? 1 : 0},
                    {"row", p.Get<Key::DailyWordInRow>()},
                    {"day", p.DailyRecords().dailyWordLastPayoutDayOfYear()}};
    doc["version"] = DeviceUtility::GetBundleVersion();
    const auto weekly = WeeklyHuntManager::GetItemsCollected();
    doc["weekly"] = Json(std::vector<int>(weekly.begin(), weekly.end()));
    // The counts carry no names, so the order of kTokenCharacters is their meaning. Step 32 takes
    // an array of exactly five and reads it by the same table.
    Json pieces = Json::array();
    for (Characters::CharacterType c : kTokenCharacters)
        pieces.push_back(p.Collection().GetCollectedTokens(c));
    doc["pieces"] = std::move(pieces);
    doc["DailyMission"] = DailyTaskLogic::GetInstance().GetDailyMissionRestoreData();
    {
        // With no server time the device's own day is sent, so the key is present either way. That
        // matters because step 40 answers a missing key by resetting the daily tasks.
        std::string day = ServerDateText("");
        if (day.empty()) day = ProfileClock::TodayText();
        doc["DailyMissionDate"] = DocumentDate(day);
    }

    // The one-shot keys: each flag is cleared whether or not its key could be written.
    if (NeedToAddShareID) {
        NeedToAddShareID = false;
        doc["shareid"] = HolidayShareManager::holidayShareID();
    }
    if (NeedToAddGiftID) {
        NeedToAddGiftID = false;
        // Calling front() on an empty container is undefined, so the key is left out when there is
        // no package data.
        if (!CustomizationDataManager::data().empty())
            doc["giftid"] = CustomizationDataManager::data().front().version_num;
    }
    // The minimum date steps in when no server time is known, so the four date keys below still
    // have a value to send.
    const std::string serverDay = ServerDateText(minDate);
    if (NeedToAddCollectBoxTime) {
        NeedToAddCollectBoxTime = false;
        const std::string& stored = p.lastTimeGetLoginBoxDate();
        const auto storedDate = ParseDate(stored);
        const auto serverDate = ParseDate(serverDay);
        // Both dates have to parse before they can be compared; otherwise an exception carries
        // both texts to the caller. The flag is already cleared at this point, so the next call
        // does not try the key again unless it is set anew.
        if (!storedDate || !serverDate)
            throw std::runtime_error("the login-box date \"" + stored + "\" or the server date \"" +
                                     serverDay + "\" is not a date");
        // The later of the two days is sent: stored day 5 with server day 7 gives 7, stored day 8
        // with server day 7 gives 8.
        doc["boxTime"] = DocumentDate(*storedDate <= *serverDate ? serverDay : stored);
    }
    if (NeedToAddVideoTime) {
        NeedToAddVideoTime = false;
        doc["videoTime"] = DocumentDate(serverDay);
    }
    if (NeedToAddShareBoxTime) {
        NeedToAddShareBoxTime = false;
        doc["shareGetBoxTime"] = DocumentDate(serverDay);
    }
    if (NeedToAddAppDLTime) {
        NeedToAddAppDLTime = false;
        doc["appDL"] = DocumentDate(serverDay);
    }

    // One character for each skill in table order: with the first and third of four bought the
    // text is "1010". Step 10 reads it by position, so reordering the table would change what
    // older backups mean.
    std::string skills;
    for (int i = 0; i < static_cast<int>(EffectSkillManager::EffecsSkillData.size()); ++i)
        skills += EffectSkillManager::HasBoughtEffectSkill1(i) ? '1' : '0';
    doc["EffectSkill"] = skills;
    doc["ReviveRelay"] = ReviveRelayManager::Instance().HasBoughtReviveRelay() ? 1 : 0;
    doc["TenTimesScore"] = TenTimesScoreButtonManager::Instance().HasBoughtTenTimesScore() ? 1 : 0;
    doc["FirstReCharge"] = p.Purchases().HasBuyFirstRecharge() ? 1 : 0;

    PlayerInfoTreasures& t = p.Treasures();
    const std::vector<int>& collected = t.treasureCollected();
    const std::vector<int>& wear = t.treasureWear();
    // Starts with -1 in all four slots and fills in the collected table's value for each worn id
    // that lies inside it. With worn ids 2 and -1 and collected values 5, 0, 3 the result is
    // "3,-1,-1,-1".
    std::vector<int> wearId(4, -1);
    for (std::size_t j = 0; j < wear.size() && j < wearId.size(); ++j)
        // A worn id outside the collected table has no count to send.
        if (wear[j] >= 0 && static_cast<std::size_t>(wear[j]) < collected.size())
            wearId[j] = collected[static_cast<std::size_t>(wear[j])];
    doc["treasure"] = {{"gridnum", t.treasureGridNum()},
                       {"guid", t.treasureGuide()},
                       {"tokennum", t.treasureTokenNum()},
                       {"free", t.treasureFree()},
                       {"treasureKey", t.treasureKey()},
                       {"treasureTickHero", t.treasureTickHero()},
                       {"treasureLegendTime", t.treasureLegendTime()},
                       {"treasureHeroTime", t.treasureHeroTime()},
                       {"treasureHeroDate", t.treasureHeroDate()},
                       {"treasureLegendDate", t.treasureLegendDate()},
                       {"treasureTickLegend", t.treasureTickLegend()},
                       {"collected", IntListText(collected)},
                       {"wear", IntListText(wear)},
                       {"collectednum", TreasureMgr::Instance().GetCollectedTreasureTypeNum()},
                       {"wearId", IntListText(wearId)}};
    PlayerInfoPvp& pvp = p.Pvp();
    doc["leaguematch"] = {{"gotaward", IntListText(pvp.leagueMatch1GotAward())},
                          {"match1times", pvp.leaguieMatch1Times()},
                          {"matchid", pvp.leagueMatchID()}};
    doc["RankMaxData"] = {{"MaxHighRank", pvp.MaxHighRank()},
                          {"MaxTopRunTrophy", pvp.MaxTopRunTrophy()},
                          {"MaxPvpGrade", pvp.MaxPvpGrade()},
                          {"MaxPvpRank", pvp.MaxPvpRank()},
                          {"MaxRealPvpLevel", pvp.MaxRealPvpLevel()}};
    // Stays 0 without a Hoverboard instance or when the board has no active sets. Each equipped
    // custom set adds one bit, starting at bit 0: sets 0 and 2 give 1 + 4 = 5.
    int boardThemeMask = 0;
    const Rovurirediz::BoardType board = p.Boards().currentHoverboard();
    if (const Hoverboard* modifier = Hoverboard::Instance())
        if (const auto* sets = modifier->GetActiveCustomSets(board))
            // Bit 31 is the sign bit of the 32-bit mask; a set past it has no bit to take.
            for (int pos = 1; pos < static_cast<int>(sets->size()) && pos <= 32; ++pos)
                if (HoverboardManager::Instance().IsCustomSetEquippedForBoard(board, pos - 1))
                    boardThemeMask |= static_cast<int>(1u << (pos - 1));
    const Characters::CharacterType character = p.Collection().currentCharacter();
    doc["CurrentUsing"] = {{"Character", static_cast<int>(character)},
                           {"Hoverboard", static_cast<int>(board)},
                           {"CharacterTheme", p.Collection().GetIndexForLastSelectedTheme(character)},
                           {"HoverboardTheme", boardThemeMask}};
    PlayerInfoSocial& social = p.Social();
    doc["FriendGiftData"] = {{"GiveGiftDay", social.GiveGiftDay()},
                             {"GiveGiftFriends", social.GiveGiftFriends()},
                             {"GotGiftDay", social.GotGiftDay()},
                             {"GotGiftTimes", social.GotGiftTimes()}};
    doc["collectdata"] = {{"PickupNumPerDay", p.Collect().PickupCollectNumPerDay()},
                          {"PickupDate", p.Collect().PickupCollectItemDate()},
                          {"collectList", IntListText(p._collectedItemNumList)}};
    // Two counts travel in one text, the profile's own first and the server's second, as in "3|5".
    // CheckAndApply splits it at the bar and step 16 writes the halves back in this order.
    doc["TreasureUsedCount"] = std::to_string(t.welfareTreasureUsedCount().Value()) + "|" +
                               std::to_string(p.Container<Key::WelfareTreasureUsedCountInServer>().Value());
    Json discount = Json::object();
    for (const auto& [id, value] : p.Purchases().shopDiscount()) discount[id] = value;
    doc["ShopDiscount"] = std::move(discount);
    doc["WelfareShare"] = {{"ShareQQDate", p.Prizes().WelfareShareQQDate()},
                           {"ShareWXDate", p.Prizes().WelfareShareWXDate()}};
    doc["CollectActivityShare"] = {{"ShareQQDate", p.Collect().CollectActivityShareQQDate()},
                                   {"ShareWXDate", p.Collect().CollectActivityShareWXDate()}};
    // Written when the table exists. Step 19 acts on the presence of this key, so without a table
    // the receiving profile keeps its own mission data.
    if (const auto& table = p.Missions().D_missionSaveData()) {
        Json saved = Json::object();
        for (const auto& [k, v] : *table) saved[k] = v;
        doc[PlayerInfoMissions::Key_MissionSaveData] = std::move(saved);
    }
    doc["TotalPay"] = p.Purchases().TotalPay();
    doc["HasReceivedFreeTokenMysteryBox"] = p.Rewards().hasReceivedFreeTokenMysteryBox() ? 1 : 0;
    doc["OwnedFrame"] = p.Boards().OwnedAvatarFrame();
    doc["UsingFrame"] = p.Boards().UsingAvatarFrame();
    // The yes-or-no value goes out as 1 or 0, and step 24 reads anything above 0 as yes.
    doc["RedPacket"] = {{"RedPacketIndex", p.Prizes().RedPacketIndex()},
                        {"RedPacketHasOpen", p.Prizes().RedPacketHasOpen() ? 1 : 0},
                        {"RedPacketOpenTime", p.Prizes().RedPacketOpenTime()},
                        {"RedPacketOpenAwardIndex", p.Prizes().RedPacketOpenAwardIndex()},
                        {"RedPacketShareTime", p.Prizes().RedPacketShareTime()}};
    return doc;
}

// ---- the restore ----

bool DataRestoreManager::RestoreData(const Json& doc, std::string* why) {
    // One batch for every section: the profile is written once, after the last of them.
    PlayerInfo::SaveBatch batch;
    // A refusal returns before anything was applied. After success `checked_` has just been filled
    // by this very call, so ApplyRest can use the converted values without parsing the document
    // again.
    if (!ParseAndRestoreBasicData(doc, why)) return false;
    ApplyRest(doc, *checked_);
    return true;
}

// Checks the entire document, including the sections that ApplyRest uses. A bad date in
// "videoTime" therefore refuses this call as well, although steps 1 to 24 do not look at it.
bool DataRestoreManager::ParseAndRestoreBasicData(const Json& doc, std::string* why) {
    return CheckAndApply(doc, why, Sections::Basic);
}

// Runs the same checks as a real restore and stops before the first change, so the parsed lists
// and `checked_` keep what an earlier restore left in them. The answer also depends on present
// state such as the owned characters, the app's version and the server date.
bool DataRestoreManager::CanRestore(const Json& doc, std::string* why) {
    return Instance().CheckAndApply(doc, why, Sections::None);
}

// Converts everything into local variables first. Neither the profile nor a member is written
// before the Sections::None return below, and a new check belongs above that line, since a refusal
// after it would leave the profile half restored.
bool DataRestoreManager::CheckAndApply(const Json& doc, std::string* why, Sections apply) {
    // Logs first and then moves the text into `why`, because a moved-from string no longer has to
    // hold the reason. Returning false lets each check refuse in one statement; `why` may be null.
    auto fail = [why](std::string reason) {
        eng::Log::warning("DataRestoreManager: backup refused: " + reason);
        if (why) *why = std::move(reason);
        return false;
    };
    if (!doc.is_object()) return fail("the document is not an object");
    PlayerInfo& p = PlayerInfo::Instance();

    Checked c;
    // The result tells success, not presence. A missing key returns true and leaves `out` empty,
    // and false means that the text was there but did not parse.
    auto listOf = [&](const Json& section, const char* key, std::optional<std::vector<int>>& out) -> bool {
        if (!Member(section, key)) return true;
        out = ParseIntList(MyJsonData::GetString(section, key));
        return out.has_value();
    };
    if (const Json* s = Section(doc, "treasure")) {
        if (!listOf(*s, "collected", c.treasureCollected) || !listOf(*s, "wear", c.treasureWear))
            return fail("a treasure list is not a list of integers");
    }
    if (const Json* s = Section(doc, "leaguematch"); s && !listOf(*s, "gotaward", c.gotAward))
        return fail("\"gotaward\" is not a list of integers");
    if (const Json* s = Section(doc, "collectdata"); s && !listOf(*s, "collectList", c.collectList))
        return fail("\"collectList\" is not a list of integers");

    if (const std::string used = MyJsonData::GetString(doc, "TreasureUsedCount"); !used.empty()) {
        const std::size_t bar = used.find('|');
        if (bar != std::string::npos) {
            // A second bar ends the second number, so "3|5|9" is read as 3 and 5, while "3|" is
            // refused because its second half is empty. Text without any bar is passed over, and
            // step 16 then does nothing.
            const std::string_view rest = std::string_view(used).substr(bar + 1);
            const auto first = ParseInt(std::string_view(used).substr(0, bar));
            const auto second = ParseInt(rest.substr(0, rest.find('|')));
            if (!first || !second) return fail("\"TreasureUsedCount\" is not two integers");
            c.treasureUsed = {*first, *second};
        }
    }
    if (Member(doc, "version")) {
        const std::string backupVersion = MyJsonData::GetString(doc, "version");
        // Needed besides the number test, because "-12" would otherwise be read as a negative
        // version.
        if (backupVersion.find_first_not_of("0123456789.") != std::string::npos)
            return fail("\"version\" is not a version");
        // A platform that reports no version of the app counts as the oldest one.
        std::string appVersion = DeviceUtility::GetBundleVersion();
        if (appVersion.empty()) appVersion = "0";
        const auto app = VersionNumber(appVersion), backup = VersionNumber(backupVersion);
        if (!app) return fail("the app's version \"" + appVersion + "\" is not a number");
        if (!backup) return fail("\"version\" is not a version");
        // Only the order is kept for step 31. App 2.9.1 (291) against backup 2.10.0 (2100) gives
        // -1, so the backup counts as newer.
        c.versionOrder = *app < *backup ? -1 : *app > *backup ? 1 : 0;
    }

    // Owned characters and boards by their names; an unknown name is skipped.
    std::vector<ParsedCharacterData> characters;
    if (const Json* roles = Section(doc, "role")) {
        for (const auto& [name, value] : roles->items()) {
            const auto type = EnumFromName<Characters::CharacterType>(name);
            if (!type) continue;
            // Step 4 completes an unowned character by its catalogue price, which needs the entry.
            // Refusing here, while nothing has been changed, avoids finding that out in the middle
            // of the restore.
            if (!p.Collection().IsCollectionComplete(*type) && !Characters::Find(*type))
                return fail("character \"" + name + "\" has no catalogue entry");
            characters.push_back({*type, MyJsonData::GetIntArray(*roles, name)});
        }
    }
    std::vector<ParsedHoverboardData> boards;
    // No catalogue test is made for boards, since step 5 unlocks them by their type alone.
    if (const Json* skids = Section(doc, "skids")) {
        for (const auto& [name, value] : skids->items())
            if (const auto type = EnumFromName<Rovurirediz::BoardType>(name))
                boards.push_back({*type, MyJsonData::GetIntArray(*skids, name)});
    }
    std::map<AwardId, ParsedAwardData> awards;
    if (const Json* list = Section(doc, "achievement")) {
        for (const auto& [name, value] : list->items()) {
            const auto id = EnumFromName<AwardId>(name);
            // The name is looked up before the value is examined, so an entry for an unknown award
            // cannot refuse the document, whatever it holds. For a known award a value that is not
            // an object does refuse it.
            if (!id) continue;
            if (!value.is_object()) return fail("award \"" + name + "\" is not an object");
            ParsedAwardData a;
            a.awardId = static_cast<int>(*id);
            a.type = MyJsonData::GetInt(value, "type");
            a.status = MyJsonData::GetInt(value, "status");
            a.savedString = MyJsonData::GetString(value, "string");
            a.state = MyJsonData::GetInt(value, "state");
            // The state decides what "num" means: with 1 it is a list and goes to `nums`, with 0
            // it is a single number, and for other states it is not read and `num` is 0.
            if (a.state == 1) {
                a.nums = MyJsonData::GetIntArray(value, "num");
                a.num = 0;
            } else {
                a.num = a.state == 0 ? MyJsonData::GetInt(value, "num") : 0;
            }
            awards[*id] = std::move(a);
        }
    }
    if (const Json* daily = Section(doc, "daily")) {
        // Missing or empty text is accepted and leaves the expiry unset, for which step 27 has a
        // substitute. Text that is there but no date refuses the document.
        if (const std::string ex = MyJsonData::GetString(*daily, "extime"); !ex.empty()) {
            c.dailyExpire = ParseDate(ex);
            if (!c.dailyExpire) return fail("\"extime\" is not a date");
        }
    }
    // Pairs each key with the field it fills, so one loop serves the four dates. The pointers lead
    // into `c` and are valid until it is moved into `checked_` further down.
    const std::pair<const char*, std::optional<Tovrik::DateTime>*> days[] = {
        {"boxTime", &c.boxDate},
        {"videoTime", &c.videoDate},
        {"shareGetBoxTime", &c.shareBoxDate},
        {"appDL", &c.appDLDate}};
    for (const auto& [key, out] : days) {
        if (!Member(doc, key)) continue;
        const auto text = ProfileDateText(MyJsonData::GetString(doc, key));
        if (!text) return fail(std::string("\"") + key + "\" is not a date");
        *out = ParseDate(*text);
    }
    // The server date is needed to compare it with one of these four. An unreadable server date
    // therefore refuses a document that carries one of them and does not matter to any other.
    if (c.boxDate || c.videoDate || c.shareBoxDate || c.appDLDate) {
        const std::string serverDay = ServerDateText(PlayerInfo::MinDateText());
        c.serverDate = ParseDate(serverDay);
        if (!c.serverDate) return fail("the server date \"" + serverDay + "\" is not a date");
    }
    // A missing key is accepted here but has a meaning later on: step 40 then resets the daily
    // tasks.
    if (Member(doc, "DailyMissionDate")) {
        c.dailyMissionDate = ProfileDateText(MyJsonData::GetString(doc, "DailyMissionDate"));
        if (!c.dailyMissionDate) return fail("\"DailyMissionDate\" is not a date");
    }

    if (apply == Sections::None) return true;
    // Kept in a member so that the results outlive this call and ApplyRest can be handed them. The
    // local `c` is moved from here and must not be read below.
    checked_ = std::make_unique<Checked>(std::move(c));
    // Checked: the holders take the document, then every section applies.
    listParsedCharacterData = std::move(characters);
    listParsedHoverboardData = std::move(boards);
    parsedAwards = std::move(awards);
    // The map still holds the levels of an earlier restore. Without the clear, a document that has
    // no "upgrade" section would apply those old levels in step 3.
    parsedUpgradeLevels.clear();
    if (const Json* u = Section(doc, "upgrade"))
        for (const auto& [name, type] : kTiers) parsedUpgradeLevels[type] = MyJsonData::GetInt(*u, name);
    // RestoreData has a batch open when it gets here, but a direct call of
    // ParseAndRestoreBasicData does not, so this one groups the writes in that case.
    PlayerInfo::SaveBatch batch;
    ApplyBasic(doc, *checked_);
    return true;
}

// Covers steps 1 to 24 and relies on the checks having passed, so it has no way to report a
// failure. A section that is missing skips its step. The order matters: step 13 asks which
// characters are owned and so has to come after step 4 has added the restored ones.
void DataRestoreManager::ApplyBasic(const Json& doc, const Checked& c) {
    PlayerInfo& p = PlayerInfo::Instance();

    // 1 double coins: only switched on.
    if (const Json* s = Section(doc, "double")) {
        doubleCoin = MyJsonData::GetInt(*s, "coin");
        if (!p.Powerups().hasDoubleCoins() && doubleCoin == 1) {
            p.Powerups().hasDoubleCoins(true);
            eventRefreshDoubleCoin.invoke(false);
        }
    }
    // 2 mission sets: only rising (past the last set the repeating sets take turns).
    if (const Json* s = Section(doc, "task")) {
        missionLevel = MyJsonData::GetInt(*s, "grade");
        // A backup at 12 against a present sum of 9 gives three skips; an equal or lower backup
        // gives none. The event is raised once after the loop and not for each skip.
        const int skips = missionLevel - p.Missions().missionCompletedSum();
        if (skips >= 1) {
            for (int i = 0; i < skips; ++i) MissionsManager::Instance().SkipAllMission();
            eventRefreshSkipMissions.invoke();
        }
    }
    // 3 upgrade tiers: only rising.
    for (const auto& [type, backupTier] : parsedUpgradeLevels)
        for (int tier = p.Powerups().GetCurrentTier(type); tier < backupTier; ++tier)
            p.Powerups().IncreasePowerupTier(type);
    // 4 characters and outfits: only switched on.
    for (const ParsedCharacterData& entry : listParsedCharacterData) {
        if (!p.Collection().IsCollectionComplete(entry.characterType)) {
            // Ownership is granted by crediting tokens to the amount of the full price. The check
            // has already refused an unowned character without a catalogue entry, so the 0 is a
            // fallback that is not expected to be used.
            const auto model = Characters::Find(entry.characterType);
            p.Collection().CollectToken(entry.characterType, model ? model->Price : 0, true, true);
            NeedToRefreshCharacterScreen = true;
        }
        // Stands outside the ownership test so that a character the player already owns still
        // receives the backup's outfits.
        if (entry.themes && CharacterThemes::TryGetCustomThemesForChar(entry.characterType))
            for (int index : *entry.themes) p.Collection().UnlockTheme(entry.characterType, index, true);
    }
    // 5 boards and themes: only switched on.
    for (const ParsedHoverboardData& entry : listParsedHoverboardData) {
        // The refresh flag is raised inside this test, so a restore that adds no board does not
        // ask the board screen to rebuild.
        if (!p.Boards().isHoverboardUnlocked(entry.boardType)) {
            p.Boards().UnlockHoverboard(entry.boardType, true);
            NeedToRefreshBoardScreen = true;
        }
        const auto* list = HoverboardThemes::TryGetCustomThemesForBoard(entry.boardType);
        if (!entry.themes || !list) continue;
        for (int position : *entry.themes) {
            // Undoes the 1-based numbering of the upload. For a list of three themes the positions
            // 1 to 3 are taken, while 0 or 4 is skipped without affecting the others.
            const int index = position - 1;
            if (index < 0 || index >= static_cast<int>(list->size())) continue;
            p.Boards().hoverboardCustomizationData().SetThemeAcquired(
                entry.boardType, HoverboardThemes::GetThemeIdentifier(entry.boardType, index), index, true);
        }
    }
    // 6 treasures: overwritten; a missing list empties its table.
    if (const Json* s = Section(doc, "treasure")) {
        PlayerInfoTreasures& t = p.Treasures();
        t.treasureGridNum(MyJsonData::GetInt(*s, "gridnum"));
        t.treasureGuide(MyJsonData::GetInt(*s, "guid"));
        t.treasureTokenNum(MyJsonData::GetInt(*s, "tokennum"));
        t.treasureFree(MyJsonData::GetInt(*s, "free"));
        t.treasureKey(MyJsonData::GetInt(*s, "treasureKey"));
        t.treasureTickHero(MyJsonData::GetInt(*s, "treasureTickHero"));
        t.treasureLegendTime(MyJsonData::GetInt(*s, "treasureLegendTime"));
        t.treasureHeroTime(MyJsonData::GetInt(*s, "treasureHeroTime"));
        t.treasureHeroDate(MyJsonData::GetInt(*s, "treasureHeroDate"));
        t.treasureLegendDate(MyJsonData::GetInt(*s, "treasureLegendDate"));
        t.treasureTickLegend(MyJsonData::GetInt(*s, "treasureTickLegend"));
        // CopyInto() leaves the end of a longer table alone, so old counts would survive behind a
        // shorter backup list if the table were not zeroed first.
        std::fill(p._treasureCollected.begin(), p._treasureCollected.end(), 0);
        if (c.treasureCollected) {
            // Cells past the overflow area hold paid treasures waiting for a free cell: a longer list
            // grows the table, as the profile file's does, so none of them is lost.
            if (c.treasureCollected->size() > p._treasureCollected.size())
                p._treasureCollected.resize(c.treasureCollected->size(), 0);
            CopyInto(p._treasureCollected, *c.treasureCollected);
        }
        // An empty wear slot is -1, not 0, because 0 is a valid id. Unlike the collected table
        // this one keeps its size, so entries beyond it are dropped.
        std::fill(p._treasureWear.begin(), p._treasureWear.end(), -1);
        if (c.treasureWear) CopyInto(p._treasureWear, *c.treasureWear);
        // The two tables were written directly and not through a setter, so the profile has to be
        // told that it changed.
        p.SetDirty();
    }
    // 7 league match: overwritten.
    if (const Json* s = Section(doc, "leaguematch")) {
        // Nothing is reset beforehand: entries past the end of the backup's list keep their
        // present values, and without the key the whole list does.
        if (c.gotAward) CopyInto(p.Pvp().leagueMatch1GotAward(), *c.gotAward);
        p.Pvp().leaguieMatch1Times(MyJsonData::GetInt(*s, "match1times"));
        p.Pvp().leagueMatchID(MyJsonData::GetInt(*s, "matchid"));
    }
    // 8 activity pickups: overwritten.
    if (const Json* s = Section(doc, "collectdata")) {
        p.Collect().PickupCollectNumPerDay(MyJsonData::GetInt(*s, "PickupNumPerDay"));
        p.Collect().PickupCollectItemDate(MyJsonData::GetString(*s, "PickupDate"));
        if (c.collectList) CopyInto(p._collectedItemNumList, *c.collectList);
        // The list above is filled in place, without a setter that could mark the profile as
        // changed.
        p.SetDirty();
    }
    // 9 shop discounts: replaced; a value that is not an object only clears them.
    if (const Json* s = Member(doc, "ShopDiscount")) {
        // Starts empty, so a discount that is not in the backup disappears. An entry whose value
        // is no integer is dropped by itself and the others still count.
        std::map<std::string, int> discount;
        if (s->is_object())
            for (const auto& [id, value] : s->items())
                if (const auto v = ParseInt(MyJsonData::TextForm(value))) discount[id] = *v;
        p.Purchases().shopDiscount(discount);
    }
    // 10 effect skills: only switched on.
    if (Member(doc, "EffectSkill")) {
        const std::string skills = MyJsonData::GetString(doc, "EffectSkill");
        // The shorter length wins. Text from an app that knew fewer skills leaves the later ones
        // untouched, and longer text cannot index past the table.
        const std::size_t n = std::min(skills.size(), EffectSkillManager::EffecsSkillData.size());
        for (std::size_t i = 0; i < n; ++i)
            if (skills[i] == '1')
                p.Collection().CollectEffectsSkills(static_cast<int>(i),
                                                    EffectSkillManager::EffecsSkillData[i].price);
    }
    // 11, 12 purchases: only switched on.
    if (Member(doc, "ReviveRelay") && MyJsonData::GetInt(doc, "ReviveRelay") == 1)
        ReviveRelayManager::Instance().HasBoughtReviveRelay(true);
    if (Member(doc, "TenTimesScore") && MyJsonData::GetInt(doc, "TenTimesScore") == 1)
        TenTimesScoreButtonManager::Instance().HasBoughtTenTimesScore(true);
    // 13 the returning-character offer never offers a character the player now owns.
    {
        // Has three answers, as a name that is no character gives nullopt. The value_or(false)
        // below treats that as not owned and leaves the offer alone, while the comparison with
        // false in the loop is not satisfied by it, so the search goes on.
        auto ownedCharacter = [&p](const std::string& name) -> std::optional<bool> {
            const auto type = EnumFromName<Characters::CharacterType>(name);
            if (!type) return std::nullopt;
            return p.Collection().IsCollectionComplete(*type);
        };
        if (ownedCharacter(CharactersAdManager::UnlockedElementNameForCurrentEvent()).value_or(false)) {
            // Allows one refresh for each listed character, so the loop ends even when the player
            // owns them all.
            const std::size_t n = Characters::listCurrentVersionReturnCharacters().size();
            for (std::size_t i = 0; i < n; ++i) {
                CharactersAdManager::RefreshReturnCharacterName();
                if (ownedCharacter(CharactersAdManager::UnlockedElementNameForCurrentEvent()) == false) break;
            }
        }
        // Runs whether or not the offer had to move on, and after the loop, whose number of
        // attempts comes from the list as it was before.
        Characters::RemoveCollectedReturnCharacters();
    }
    // 14 first recharge: only switched on.
    if (Member(doc, "FirstReCharge") && MyJsonData::GetInt(doc, "FirstReCharge") == 1)
        p.Purchases().HasBuyFirstRecharge(true);
    // 15 friend gifts: overwritten.
    if (const Json* s = Section(doc, "FriendGiftData")) {
        p.Social().GiveGiftDay(MyJsonData::GetInt(*s, "GiveGiftDay"));
        p.Social().GiveGiftFriends(MyJsonData::GetString(*s, "GiveGiftFriends"));
        p.Social().GotGiftDay(MyJsonData::GetInt(*s, "GotGiftDay"));
        p.Social().GotGiftTimes(MyJsonData::GetInt(*s, "GotGiftTimes"));
    }
    // 16 treasure keys used: overwritten.
    if (c.treasureUsed) {
        // The container takes the first number and the server's container the second, matching the
        // order in which the upload joined them.
        p.Treasures().welfareTreasureUsedCount().Value(c.treasureUsed->first);
        p.Container<Key::WelfareTreasureUsedCountInServer>().Value(c.treasureUsed->second);
    }
    // 17, 18 share dates: overwritten.
    if (const Json* s = Section(doc, "WelfareShare")) {
        p.Prizes().WelfareShareQQDate(MyJsonData::GetString(*s, "ShareQQDate"));
        p.Prizes().WelfareShareWXDate(MyJsonData::GetString(*s, "ShareWXDate"));
    }
    if (const Json* s = Section(doc, "CollectActivityShare")) {
        p.Collect().CollectActivityShareQQDate(MyJsonData::GetString(*s, "ShareQQDate"));
        p.Collect().CollectActivityShareWXDate(MyJsonData::GetString(*s, "ShareWXDate"));
    }
    // 19 mission save data: replaced.
    if (const Json* s = Section(doc, PlayerInfoMissions::Key_MissionSaveData))
        p.Missions().GetMissionSaveData(*s);
    // 20 to 24: overwritten or switched on.
    if (Member(doc, "TotalPay")) p.Purchases().TotalPay(MyJsonData::GetInt(doc, "TotalPay"));
    if (Member(doc, "HasReceivedFreeTokenMysteryBox"))
        p.Rewards().hasReceivedFreeTokenMysteryBox(MyJsonData::GetInt(doc, "HasReceivedFreeTokenMysteryBox") >
                                                   0);
    // The mask replaces the present one as a whole and is not merged with it: 5 from the backup
    // over a present 8 leaves 5.
    if (Member(doc, "OwnedFrame")) p.Boards().OwnedAvatarFrame(MyJsonData::GetInt(doc, "OwnedFrame"));
    if (Member(doc, "UsingFrame")) p.Boards().UsingAvatarFrame(MyJsonData::GetInt(doc, "UsingFrame"));
    if (const Json* s = Section(doc, "RedPacket")) {
        p.Prizes().RedPacketIndex(MyJsonData::GetInt(*s, "RedPacketIndex"));
        p.Prizes().RedPacketOpenTime(MyJsonData::GetInt(*s, "RedPacketOpenTime"));
        p.Prizes().RedPacketOpenAwardIndex(MyJsonData::GetInt(*s, "RedPacketOpenAwardIndex"));
        p.Prizes().RedPacketShareTime(MyJsonData::GetInt(*s, "RedPacketShareTime"));
        p.Prizes().RedPacketHasOpen(MyJsonData::GetInt(*s, "RedPacketHasOpen") > 0);
    }
}

// Covers steps 25 to 42 and must follow a successful CheckAndApply for the same document, because
// the awards come from the member `parsedAwards` and the dates and version order from `c`. Steps
// 31 and 34 onwards depend on those values being set exactly when their keys were present.
void DataRestoreManager::ApplyRest(const Json& doc, const Checked& c) {
    PlayerInfo& p = PlayerInfo::Instance();
    // 25 awards: the more advanced of the two, kept by the awards manager.
    if (Section(doc, "achievement")) {
        // The flag is up just for the length of this call. It has to be lowered again afterwards,
        // or it would still be set for awards earned later.
        NeedToStopAwardsSlideIn = true;
        AwardsManager::Instance().RestoreAwards(parsedAwards);
        NeedToStopAwardsSlideIn = false;
    }
    // 26 currencies overwritten; stocks moved by the difference.
    if (const Json* s = Section(doc, "gold")) {
        p.amountOfCoins(MyJsonData::GetInt(*s, "coins"));
        p.amountOfKeys(MyJsonData::GetInt(*s, "keys"));
        for (const auto& [key, type] :
             {std::pair{"skids", PowerupType::hoverboard}, std::pair{"sbster", PowerupType::scorebooster},
              std::pair{"hstart", PowerupType::headstart2000}}) {
            // The stock method takes a change and not a new total: wanting 3 while having 5 passes
            // -2, so a restore can lower a stock as well as raise it.
            const int want = MyJsonData::GetInt(*s, key);
            const int have = p.Powerups().GetUpgradeAmount(type);
            if (want != have) p.Powerups().IncreaseUpgradeAmount(type, want - have);
        }
    }
    // 27 daily word: only when the backup's run of days is longer.
    if (const Json* s = Section(doc, "daily")) {
        const int row = MyJsonData::GetInt(*s, "row");
        // The word, its mask, the expiry and the payout belong together, so either all of them
        // come from the backup or none does. With equal runs the player's own state stays.
        if (row > p.Missions().dailyWordInRow()) {
            p.Missions().dailyWordInRow(row);
            p.Missions().dailyWord(MyJsonData::GetString(*s, "word"));
            p.Missions().dailyWordUnlockedMask(MyJsonData::GetInt(*s, "mask"));
            // The check left this empty if the backup gave no expiry, and the present moment is
            // used instead.
            p.Missions()._dailyWordExpireTime(c.dailyExpire.value_or(ProfileClock::NowUtc()));
            p.Missions()._dailyWordPayedOut(MyJsonData::GetInt(*s, "payout") != 0);
            p.DailyRecords().dailyWordLastPayoutDayOfYear(MyJsonData::GetInt(*s, "day"));
            p.SetDirty();
        }
    }
    // 28 best score: only rising (the setter keeps the better one).
    if (Member(doc, "hscore")) p.highestScore(MyJsonData::GetInt(doc, "hscore"));
    // 29 data version: overwritten (later setters raise it again).
    if (Member(doc, "vid")) {
        p.DataVersionId(MyJsonData::GetInt(doc, "vid"));
        p.SetDirty();
    }
    // 30 the nickname the server kept, registered again without a message.
    if (Member(doc, "userName")) {
        // CreateUploadDocument writes no "userName", so this step runs for a document to which the
        // key was added after the upload.
        const std::string nick = MyJsonData::GetString(doc, "userName");
        p.playerNickName(nick);
        p.hadChangeNickName(true);
        NoticeOnlineSetting::instance().SendNickName(nick, false);
    }
    // 31 weekly hunt: a newer backup completes every period; the same version raises to its counts.
    if (c.versionOrder) {
        // An app newer than the backup matches neither branch, so its counts stay as they are.
        if (*c.versionOrder < 0)
            WeeklyHuntManager::SetItemsCollected({100, 100, 100, 100});
        else if (*c.versionOrder == 0)
            if (const auto weekly = MyJsonData::GetIntArray(doc, "weekly"))
                WeeklyHuntManager::SetItemsCollected(*weekly);
    }
    // 32 character tokens: only rising.
    if (const auto pieces = MyJsonData::GetIntArray(doc, "pieces"); pieces && pieces->size() == 5) {
        for (std::size_t i = 0; i < 5; ++i) {
            const Characters::CharacterType ch = kTokenCharacters[i];
            // A character that is complete has no more use for tokens, unless one of its outfits
            // is unlocked by them; in that case the count still matters and is raised.
            if (p.Collection().IsCollectionComplete(ch) && !CharacterThemes::HasThemeUnlockByToken(ch))
                continue;
            // Hands over the difference, as CollectToken adds to the count: 30 in the backup
            // against 20 here collects 10, and a lower backup collects nothing.
            const int more = (*pieces)[i] - p.Collection().GetCollectedTokens(ch);
            if (more > 0) p.Collection().CollectToken(ch, more, true, true);
        }
    }
    // 33 the gift package seen last.
    if (Member(doc, "giftid")) {
        // The id is stored before the buttons are refreshed, so a refresh that consults it finds
        // the new value.
        CustomizationDataManager::LastGiftID(MyJsonData::GetInt(doc, "giftid"));
        if (FrontScreen* front = ShowingFrontScreen()) {
            front->RefreshPackageButton2();
            front->RefreshButtons(front->rightButtons);
        }
    }
    // 34 to 38: per-day flags, only switched on.
    const std::optional<Tovrik::DateTime>& serverDate = c.serverDate;
    if (c.boxDate) {
        LoginBoxPopup::LastCollectTime(MyJsonData::GetString(doc, "boxTime"));
        // Only the very same day counts for the box, whereas the flags below also accept a later
        // one. On another day the flag is left as it is and not switched off.
        if (serverDate && *serverDate == *c.boxDate) p.HasGetLoginBoxToday(true);
        if (FrontScreen* front = ShowingFrontScreen()) front->CheckTheLoginBoxShow();
    }
    // Holds when the stored day is the server's or a later one: with server day 7, a stored 7 or 8
    // counts and a stored 6 does not. The check has set the server date whenever one of the stored
    // dates is there.
    auto onOrAfterToday = [&serverDate](const std::optional<Tovrik::DateTime>& stored) {
        return stored && serverDate && *serverDate <= *stored;
    };
    if (onOrAfterToday(c.videoDate)) p.DailyRecords().lastTimeAVideoForKeysWasSeen(true);
    if (onOrAfterToday(c.shareBoxDate)) p.Prizes().HasShareBoxToday(true);
    if (Member(doc, "medals")) p.AmountOfMedals(MyJsonData::GetInt(doc, "medals"));
    if (c.appDLDate) {
        // Worked out once so that the log line and the flag below cannot disagree.
        const bool today = onOrAfterToday(c.appDLDate);
        CDebugLog::instance().CDLog("appDL server date " + ServerDateText(PlayerInfo::MinDateText()) +
                                    ", stored " + MyJsonData::GetString(doc, "appDL") +
                                    (today ? ": counts as today" : ": of another day"));
        if (today) p.DailyRecords().HasGetAppDLCoin(true);
    }
    // 39 the weekly reward's week: only rising.
    if (Member(doc, "medalsWeek"))
        Tournament::Instance().LastTimeCollectedReward(MyJsonData::GetInt(doc, "medalsWeek"));
    // 40 daily missions of the same server day.
    {
        // Empty text here means that no server day is known. A backup without a date resets the
        // tasks, one from another day hands over just its date, and one from the same day restores
        // its tasks, which is also what happens when the server day is unknown.
        const std::string serverDay = ServerDateText("");
        if (!c.dailyMissionDate) {
            if (!serverDay.empty()) p.Set<Key::DailyMissionLastResetTime>(serverDay);
            DailyTaskLogic::GetInstance().ResetDailyTask();
        } else if (!serverDay.empty() && *c.dailyMissionDate != serverDay) {
            // Notes the backup's day as that of the last reset and neither resets nor restores any
            // task here. The comparison above is one of texts, which works because
            // ProfileDateText() has put the slashes back.
            p.Set<Key::DailyMissionLastResetTime>(*c.dailyMissionDate);
        } else {
            if (!serverDay.empty()) p.Set<Key::DailyMissionLastResetTime>(serverDay);
            if (const Json* tasks = Member(doc, "DailyMission"))
                DailyTaskLogic::GetInstance().RestoreDailyTask(*tasks);
        }
    }
    // 41 best ranks: the setters keep the better value.
    if (const Json* s = Section(doc, "RankMaxData")) {
        p.Pvp().MaxHighRank(MyJsonData::GetInt(*s, "MaxHighRank"));
        p.Pvp().MaxTopRunTrophy(MyJsonData::GetInt(*s, "MaxTopRunTrophy"));
        p.Pvp().MaxPvpGrade(MyJsonData::GetInt(*s, "MaxPvpGrade"));
        p.Pvp().MaxPvpRank(MyJsonData::GetInt(*s, "MaxPvpRank"));
        p.Pvp().MaxRealPvpLevel(MyJsonData::GetInt(*s, "MaxRealPvpLevel"));
    }
    // 42 "CurrentUsing" is read but the current selection stays the player's.
}
