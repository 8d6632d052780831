#include "meta/profile/PlayerInfoFile.h"

#include <sys/stat.h>

#include <algorithm>
#include <charconv>
#include <utility>

#include <nlohmann/json.hpp>

#include "data/store/FileUtil.h"
#include "data/store/Globals.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "events/festival/ScoreChallangeManager.h"
#include "events/holiday/DailyTaskLogic.h"
#include "events/lottery/LotteryManager.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoMissions.h"
#include "meta/profile/PlayerInfoPvp.h"
#include "meta/profile/PlayerInfoRewards.h"
#include "meta/profile/PlayerInfoTreasures.h"
#include "meta/profile/ProfileCodecs.h"
#include "meta/profile/ProfileSaveHooks.h"
#include "meta/profile/ProfileServices.h"
#include "meta/progression/MissionsManager.h"
#include "shop/store/CoinButtonHelper.h"
#include "ui/celebration/RewardManager.h"

using Key = ProfileKey;
using C = ProfileValueCode;
using Tovrik::DateTime;
using Tovrik::Common::BinaryReader;
using Tovrik::Common::BinaryWriter;
using Tovrik::Common::FileUtil;

namespace {

// ---- comma arrays ---------------------------------------------------------------------------------------

struct IntArrayKey {
    Key key;
    std::vector<int> PlayerInfo::*member;
    int fill;
    bool grows;  // a longer stored array grows the array instead of being cut
};
struct BoolArrayKey {
    Key key;
    std::vector<bool> PlayerInfo::*member;
};

const IntArrayKey kIntArrays[] = {
    // indexed by character type value, so it grows past the table size; a cut would lose tokens
    {Key::CollectedCharacterTokens, &PlayerInfo::_collectedCharacterTokens, 0, true},
    {Key::CollectedItemNum, &PlayerInfo::_collectedItemNumList, 0, false},
    {Key::AchievementProgress, &PlayerInfo::_achievementProgress, 0, false},
    {Key::CollectEffectsList, &PlayerInfo::_collectedEffectsSkills, 0, false},
    {Key::TreasureCollectedList, &PlayerInfo::_treasureCollected, 0, true},
    {Key::TreasureWearList, &PlayerInfo::_treasureWear, -1, false},
    {Key::LeagueMatch1GotAward, &PlayerInfo::_leagueMatch1GotAward, -1, false},
};
const BoolArrayKey kBoolArrays[] = {
    {Key::UnlockedTrophies, &PlayerInfo::_unlockedTrophies},
    {Key::TurnOnEffectsList, &PlayerInfo::_turnOnEffectsSkills},
    {Key::TriedEffectsList, &PlayerInfo::_triedEffectsSkills},
};

void BadValue(Key key, std::string_view what) {
    eng::Log::error(std::string("Error loading player info: ") + ToString(key) + " " + std::string(what) +
                    "; the key keeps its default");
}

// ---- absent values ------------------------------------------------------------------------------------

std::int32_t AbsentInt(Key key) {
    switch (key) {
        case Key::AmountOfKeys:
            return 5;
        case Key::playGames:
            return 1;
        case Key::CurrentMissionSet:
        case Key::LasVeGas_HoverboardIndex:
        case Key::LasVeGas_CharacterIndex:
        case Key::GameOverHoverboardAdIndex:
            return -1;
        case Key::TreasureGridNum:
            return 20;
        default:
            return 0;
    }
}

bool AbsentBool(Key key) {
    switch (key) {
        case Key::firstTimePlayGame:
        case Key::IsFreshInstall:
        case Key::showRegisterScreen:
        case Key::canBuyThanksGifts:
        case Key::canBuyFirstGifts:
        case Key::IsFirstReviveNew:
        case Key::isFreeRevive:
        case Key::IsFirstQuickBuyThirdPayment:
        case Key::HasUploadAvatar:
        case Key::LDTVFirstShow:
        case Key::LDTVCanShowRedPoint:
        case Key::Pvp_IsFirstTimePlay:
            return true;
        default:
            return false;
    }
}

std::string AbsentText(Key key) {
    switch (key) {
        case Key::userid:
        case Key::LastPayType:
            return "0";
        case Key::ChannelId:
            return "test";
        case Key::LasVeGas_LastShowGiftType_SC:
            return "None";
        case Key::ShareTime:
            return ProfileClock::GeneralDateTime(DateTime::MinValue());
        case Key::LastDateShowWelfare:
            return PlayerInfo::DateTimeToStamp(DateTime::MinValue());
        case Key::CurrentOpenId:
            return PlayerInfo::defaultOpenId;
        default:
            return CodeOf(key) == C::d ? PlayerInfo::MinDateText() : std::string();
    }
}

// Keys applied outside the generic pass, in the order the load needs.
bool AppliedSeparately(Key key) {
    switch (key) {
        case Key::TutorialCompleted:
        case Key::IsSaveMePopupEnabled:
        case Key::AmountOfMedals:
        case Key::AmountOfCoins:
        case Key::AmountOfKeys:
        case Key::HighestScore:
        case Key::CurrentOpenId:
        case Key::TreasureTokenNum:
        case Key::TreasureKey:
        case Key::TreasureTickHero:
        case Key::TreasureTickLegend:
        case Key::TreasureGridNum:
        case Key::AmountOfZeveCoins:
        case Key::MaxHighRank:
        case Key::MaxTopRunTrophy:
        case Key::MaxPvpGrade:
        case Key::MaxPvpRank:
        case Key::MaxRealPvpLevel:
            return true;
        default:
            return false;
    }
}

std::int32_t ReadInt(const ProfileKeyTable& t, Key key) {
    const auto* text = t.Find(key);
    if (!text) return AbsentInt(key);
    const bool strict = CodeOf(key) == C::i;
    const auto v = strict ? ProfileCodecs::ParseIntStrict(*text) : ProfileCodecs::ParseIntLenient(*text);
    if (!v) {
        if (strict) BadValue(key, "is not an integer: \"" + *text + "\"");
        return AbsentInt(key);
    }
    return *v;
}

bool ReadBool(const ProfileKeyTable& t, Key key, bool absent) {
    const auto* text = t.Find(key);
    if (!text) return absent;
    const auto v = ProfileCodecs::ParseBool(*text);
    if (!v) {
        if (CodeOf(key) == C::b) BadValue(key, "is not a bool: \"" + *text + "\"");
        return absent;
    }
    return *v;
}

// `taken`: the table the texts of text keys may be moved out of (the same as `t`), or null to copy them.
void ApplyScalar(PlayerInfo& info, const ProfileKeyTable& t, Key key, ProfileKeyTable* taken) {
    const auto* text = t.Find(key);
    auto& slot = info.SlotOf(key);
    switch (CodeOf(key)) {
        case C::i:
            std::get<std::int32_t>(slot) = ReadInt(t, key);
            break;
        // the keys added last read through the typed codecs: a text that does not parse gives the default
        case C::I:
            std::get<std::int32_t>(slot) = ProfileCodecs::LoadInt(t, key, AbsentInt(key));
            break;
        case C::b:
            std::get<bool>(slot) = ReadBool(t, key, AbsentBool(key));
            break;
        case C::B:
            std::get<bool>(slot) = ProfileCodecs::LoadBool(t, key, AbsentBool(key));
            break;
        case C::Y:
            std::get<std::uint8_t>(slot) = ProfileCodecs::LoadByte(t, key, 0);
            break;
        case C::t:
        case C::d:
            if (!text)
                std::get<std::string>(slot) = AbsentText(key);
            else if (taken)
                std::get<std::string>(slot) = std::move(*taken->Find(key));
            else
                std::get<std::string>(slot) = *text;
            break;
        case C::tc:
            std::get<PlayerInfo::ValueContainer<std::string>>(slot).SetWithoutDirty(text ? std::string(*text)
                                                                                         : std::string());
            break;
        case C::l: {
            std::int64_t v = 0;
            if (text) {
                if (auto parsed = ProfileCodecs::ParseLongStrict(*text))
                    v = *parsed;
                else
                    BadValue(key, "is not an integer: \"" + *text + "\"");
            }
            std::get<std::int64_t>(slot) = v;
            break;
        }
        case C::M: {
            const DateTime absent =
                key == Key::DailyWordExpireTime ? ProfileClock::NowUtc() : DateTime::MinValue();
            std::optional<DateTime> v;
            if (text) v = ProfileClock::ParseDateTime(*text);
            std::get<DateTime>(slot) = v.value_or(absent);
            break;
        }
        case C::Ic:
            ProfileCodecs::TryRead(
                t, std::get<PlayerInfo::ValueContainer<std::int32_t>>(slot), key,
                [](std::string_view s) { return ProfileCodecs::ParseIntStrict(s); }, 0);
            break;
        case C::Bc:
            ProfileCodecs::TryRead(
                t, std::get<PlayerInfo::ValueContainer<bool>>(slot), key,
                [](std::string_view s) { return ProfileCodecs::ParseBool(s); }, AbsentBool(key));
            break;
        case C::Mc:
            ProfileCodecs::TryRead(
                t, std::get<PlayerInfo::ValueContainer<DateTime>>(slot), key,
                [](std::string_view s) { return ProfileClock::ParseDateTime(s); }, DateTime::MinValue());
            break;
        case C::Fc:
            ProfileCodecs::TryRead(
                t, std::get<PlayerInfo::ValueContainer<double>>(slot), key,
                [](std::string_view s) { return ProfileClock::ParseDouble(s); }, 0.0);
            break;
        default:
            break;
    }
}

// The text of a scalar key added to `out`: the same text as the value's own text form.
void AppendScalarText(std::string& out, const PlayerInfo& info, Key key) {
    const auto& slot = info.SlotOf(key);
    switch (CodeOf(key)) {
        case C::i:
        case C::I:
            ProfileCodecs::AppendNumber(out, std::get<std::int32_t>(slot));
            break;
        case C::b:
        case C::B:
            out += std::get<bool>(slot) ? "True" : "False";
            break;
        case C::Y:
            ProfileCodecs::AppendNumber(out, static_cast<unsigned>(std::get<std::uint8_t>(slot)));
            break;
        case C::t:
        case C::d:
            out += std::get<std::string>(slot);
            break;
        case C::l:
            ProfileCodecs::AppendNumber(out, std::get<std::int64_t>(slot));
            break;
        case C::M:
            ProfileClock::AppendGeneralDateTime(out, std::get<DateTime>(slot));
            break;
        case C::Ic:
            ProfileCodecs::AppendNumber(out,
                                        std::get<PlayerInfo::ValueContainer<std::int32_t>>(slot).Value());
            break;
        case C::Bc:
            out += std::get<PlayerInfo::ValueContainer<bool>>(slot).Value() ? "True" : "False";
            break;
        case C::Mc:
            ProfileClock::AppendGeneralDateTime(out,
                                                std::get<PlayerInfo::ValueContainer<DateTime>>(slot).Value());
            break;
        case C::Fc:
            ProfileClock::AppendDouble(out, std::get<PlayerInfo::ValueContainer<double>>(slot).Value());
            break;
        case C::tc:
            out += std::get<PlayerInfo::ValueContainer<std::string>>(slot).Value();
            break;
        default:
            break;
    }
}

bool IsScalar(ProfileValueCode code) {
    switch (code) {
        case C::i:
        case C::I:
        case C::Ic:
        case C::b:
        case C::B:
        case C::Bc:
        case C::Y:
        case C::t:
        case C::tc:
        case C::d:
        case C::M:
        case C::Mc:
        case C::l:
        case C::Fc:
            return true;
        default:
            return false;
    }
}

// ---- JSON tables --------------------------------------------------------------------------------------

template <typename V>
std::string IntKeyedJson(const std::map<int, V>& table) {
    nlohmann::json j = nlohmann::json::object();
    for (const auto& [k, v] : table) j[std::to_string(k)] = v;
    return j.dump();
}

// Reads the table as the save writes it (one object of numbers or texts, names the numbers' own text)
// straight into the map, without a parsed document in between. Anything else (another form, a name
// such as "07" that the full reading would order by its text, an error) says no, and the full reading
// below decides.
template <typename V>
class IntKeyedReader {
  public:
    using json = nlohmann::json;
    explicit IntKeyedReader(std::map<int, V>& out) : out_(out) {}
    bool null() { return false; }
    bool boolean(bool) { return false; }
    bool number_integer(json::number_integer_t n) { return take(static_cast<long long>(n), n < 0); }
    bool number_unsigned(json::number_unsigned_t n) {
        return n <= static_cast<json::number_unsigned_t>(INT32_MAX) && take(static_cast<long long>(n), false);
    }
    bool number_float(json::number_float_t, const json::string_t&) { return false; }
    bool string(json::string_t& text) {
        if constexpr (std::is_same_v<V, std::string>) {
            if (depth_ != 1 || !keyed_) return false;
            out_[key_] = std::move(text);
            keyed_ = false;
            return true;
        } else {
            (void)text;
            return false;
        }
    }
    bool binary(json::binary_t&) { return false; }
    bool start_object(std::size_t) { return depth_++ == 0; }
    bool key(json::string_t& name) {
        const auto k = ProfileCodecs::ParseIntStrict(name);
        if (!k) return false;
        char digits[16];
        const auto end = std::to_chars(digits, digits + sizeof digits, *k).ptr;
        if (std::string_view(digits, static_cast<std::size_t>(end - digits)) != name) return false;
        key_ = *k;
        keyed_ = true;
        return true;
    }
    bool end_object() {
        --depth_;
        return true;
    }
    bool start_array(std::size_t) { return false; }
    bool end_array() { return false; }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) { return false; }

  private:
    bool take(long long n, bool negative) {
        if constexpr (std::is_same_v<V, int>) {
            if (depth_ != 1 || !keyed_ || (negative && n < INT32_MIN) || n > INT32_MAX) return false;
            out_[key_] = static_cast<int>(n);
            keyed_ = false;
            return true;
        } else {
            (void)n, (void)negative;
            return false;
        }
    }
    std::map<int, V>& out_;
    int depth_ = 0;
    int key_ = 0;
    bool keyed_ = false;
};

template <typename V>
std::optional<std::map<int, V>> ParseIntKeyedJson(const std::string& text) {
    {
        std::map<int, V> out;
        IntKeyedReader<V> reader(out);
        if (nlohmann::json::sax_parse(text, &reader)) return out;
    }
    const auto j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object()) return std::nullopt;
    std::map<int, V> out;
    for (const auto& [name, value] : j.items()) {
        const auto key = ProfileCodecs::ParseIntStrict(name);
        if (!key) return std::nullopt;
        if constexpr (std::is_same_v<V, int>) {
            if (!value.is_number_integer()) return std::nullopt;
            const auto n = value.template get<long long>();
            if (n < INT32_MIN || n > INT32_MAX) return std::nullopt;
            out[*key] = static_cast<int>(n);
        } else {
            if (!value.is_string()) return std::nullopt;
            out[*key] = value.template get<std::string>();
        }
    }
    return out;
}

void ApplyComplex(PlayerInfo& info, const ProfileKeyTable& t) {
    // comma arrays: reset to their fill value whether the key is present or not
    for (const auto& a : kIntArrays) {
        auto& array = info.*a.member;
        std::fill(array.begin(), array.end(), a.fill);
        const auto* text = t.Find(a.key);
        if (!text || text->empty()) continue;
        std::vector<int> stored;
        bool ok = true;
        for (auto part : ProfileCodecs::Split(*text, ',')) {
            const auto v = ProfileCodecs::ParseIntStrict(part);
            if (!v) {
                ok = false;
                break;
            }
            stored.push_back(*v);
        }
        if (!ok) {
            BadValue(a.key, "holds an element that is not an integer");
            continue;
        }
        if (a.grows && stored.size() > array.size()) array.resize(stored.size(), a.fill);
        std::copy_n(stored.begin(), std::min(stored.size(), array.size()), array.begin());
    }
    for (const auto& a : kBoolArrays) {
        auto& array = info.*a.member;
        std::fill(array.begin(), array.end(), false);
        const auto* text = t.Find(a.key);
        if (!text || text->empty()) continue;
        auto stored = ProfileCodecs::LoadBoolArray(t, a.key, {});
        if (!stored) {
            BadValue(a.key, "holds an element that is not a bool");
            continue;
        }
        for (std::size_t i = 0; i < std::min(stored->size(), array.size()); ++i) array[i] = (*stored)[i];
    }
    info._currentMissionSetProgress.reset();
    if (const auto* text = t.Find(Key::CurrentMissionSetProgress); text && !text->empty()) {
        if (auto stored = ProfileCodecs::LoadIntArray(t, Key::CurrentMissionSetProgress, {}))
            info._currentMissionSetProgress = std::move(*stored);
        else
            BadValue(Key::CurrentMissionSetProgress, "holds an element that is not an integer");
    }

    // comma tables
    if (const auto* text = t.Find(Key::HasRovuriredizBeenSeen))
        info._hasHoverboardBeenSeen =
            Globals::convertStringToEnumBoolDictionary<Rovurirediz::BoardType>(*text);
    else
        info._hasHoverboardBeenSeen.clear();
    if (const auto* text = t.Find(Key::UnlockedHoverboardTypes)) {
        // two boards were renamed; files from before the rename still carry the old names
        std::string s = *text;
        auto replaceAll = [&s](std::string_view from, std::string_view to) {
            for (auto pos = s.find(from); pos != std::string::npos; pos = s.find(from, pos + to.size()))
                s.replace(pos, from.size(), to);
        };
        if (s.find("kitty") == std::string::npos) replaceAll("fortune", "kitty");
        if (s.find("flamingo") == std::string::npos) replaceAll("miaminewboard", "flamingo");
        info._hoverboardUnlockStatus = Globals::convertStringToEnumBoolDictionary<Rovurirediz::BoardType>(s);
    }
    info._inappHistory =
        Globals::convertStringToStringStringDictionary(ProfileCodecs::LoadString(t, Key::HistoryOfInapp, ""));
    info._hasCharacterBeenSeen = Globals::convertStringToEnumBoolDictionary<Characters::CharacterType>(
        ProfileCodecs::LoadString(t, Key::HasCharacterBeenSeen, ""));
    // an item without its "-" fails the whole table, which then starts empty
    auto themeTable = [&t](Key key) {
        try {
            return Globals::convertStringToEnumIntArrayDictionary<Characters::CharacterType>(
                ProfileCodecs::LoadString(t, key, ""));
        } catch (const std::exception&) {
            BadValue(key, "holds an item without its \"-\"");
            return std::map<Characters::CharacterType, std::vector<int>>{};
        }
    };
    info._characterThemesUnlocked = themeTable(Key::CharacterThemesUnlocked);
    info._lastSelectedThemes = Globals::convertStringToEnumIntDictionary<Characters::CharacterType>(
        ProfileCodecs::LoadString(t, Key::CharacterLastSelectedThemes, ""));
    info._characterThemesSeen = themeTable(Key::CharacterThemesSeen);

    // line forms
    if (const auto* text = t.Find(Key::Welfare_UpgradeGetSet))
        info.welfareUpgradeGetSet_ = ProfileCodecs::StringToSet(*text);
    if (const auto* text = t.Find(Key::Welfare_RechargeGetSet))
        info.welfareRechargeGetSet_ = ProfileCodecs::StringToSet(*text);
    if (const auto* text = t.Find(Key::LuckyHOliday_ReceiveAwardIndexSet))
        info.luckyHoliday_ReceiveAwardIndexSet = ProfileCodecs::StringToSet(*text);
    if (const auto* text = t.Find(Key::WelfareTreasureLastRandResult))
        info.welfareTreasureRandResult = ProfileCodecs::StringToList(*text);
    // A stored record of the score challenge replaces the manager's; without one the manager keeps its own.
    if (const auto* text = t.Find(Key::ScoreChallange_ReceiveDict))
        ScoreChallangeManager::Instance().receiveAwardDict = ProfileCodecs::StringToDict(*text);

    // JSON tables
    info._packageTryTimes.clear();
    if (const auto* text = t.Find(Key::PackageTryTimes)) {
        if (auto v = ParseIntKeyedJson<int>(*text))
            info._packageTryTimes = std::move(*v);
        else
            BadValue(Key::PackageTryTimes, "is not a JSON object of integers");
    }
    info._packageTryDate.clear();
    if (const auto* text = t.Find(Key::PackageTryDate)) {
        if (auto v = ParseIntKeyedJson<std::string>(*text))
            info._packageTryDate = std::move(*v);
        else
            BadValue(Key::PackageTryDate, "is not a JSON object of texts");
    }
    // The stored table, or the empty text, goes to the missions' own reader, which keeps a member that
    // is no text in its JSON form.
    info.missionSaveData.reset();
    const std::string* missionText = t.Find(Key::MissionSaveData);
    info.Missions().GetMissionSaveData(missionText ? *missionText : std::string());
    if (missionText && !missionText->empty() && !info.missionSaveData)
        BadValue(Key::MissionSaveData, "is not a JSON object");

    // records of other components
    info._pendingRewards =
        RewardManager::GetRewardsFromString(ProfileCodecs::LoadString(t, Key::PendingRewards, ""));
    info._stats = std::make_unique<Statistics>();
    if (const auto* text = t.Find(Key::Stats)) {
        // A damaged statistics text costs the counters, never the rest of the profile.
        std::string why;
        if (auto stats = Statistics::Parse(*text, &why))
            *info._stats = std::move(*stats);
        else
            BadValue(Key::Stats, "could not be read (" + why + ")");
    }
    LotteryManager::Instance().SetLottery(
        t.Find(Key::Lottery) ? std::optional<std::string>(*t.Find(Key::Lottery)) : std::nullopt);
    info._hoverboardCustomizationData = std::make_unique<HoverboardCustomizationData>(
        ProfileCodecs::LoadString(t, Key::HoverboardCustomizationData, ""));
    info._customizationGetFlag.clear();
    // A damaged note is dropped by itself: the others still count as obtained.
    if (const auto* text = t.Find(Key::GetCustomizationGiftFlag))
        info._customizationGetFlag = CustomizationGetFlags::FromText(*text);
    info.Pvp().PvpNotPayListStr(ProfileCodecs::LoadString(t, Key::PVP_NotCompleteIdList, ""));
    if (const auto* text = t.Find(Key::DailyMissionProgress); text && !text->empty())
        DailyTaskLogic::GetInstance().RestoreDailyTaskWithString(*text);
    if (const auto* text = t.Find(Key::UseRoleNumOneDay); text && !text->empty())
        MissionsManager::Instance().RestoreUsedCharacterData(*text);
    info._shopDiscount.clear();
    if (const auto* text = t.Find(Key::ShopDiscount)) {
        int bad = 0;
        info._shopDiscount = CoinButtonHelper::getDictionartFromString(*text, &bad);
        if (bad > 0) BadValue(Key::ShopDiscount, "has pieces that do not parse (skipped)");
    }

    // enumerations
    info._lastPurchasedBundle = InAppData::BundleTier::None;
    if (const auto* text = t.Find(Key::LastPurchasedBundle)) {
        if (auto v = EnumFromName<InAppData::BundleTier>(*text))
            info._lastPurchasedBundle = *v;
        else
            BadValue(Key::LastPurchasedBundle, "is not a bundle tier: \"" + *text + "\"");
    }
    info._nextShowHoverboardTryType = Rovurirediz::BoardType::normal;
    if (const auto* text = t.Find(Key::NextShowHoverboardTryType)) {
        if (auto v = EnumFromName<Rovurirediz::BoardType>(*text, true))
            info._nextShowHoverboardTryType = *v;
        else
            BadValue(Key::NextShowHoverboardTryType, "is not a board: \"" + *text + "\"");
    }
    for (auto [key, member] : {std::pair{Key::CurrentHoverboard, &PlayerInfo::_currentHoverboard},
                               std::pair{Key::PreviousHoverboard, &PlayerInfo::_previousHoverboard}}) {
        info.*member = Rovurirediz::BoardType::normal;
        if (const auto* text = t.Find(key)) {
            const auto v = EnumFromName<Rovurirediz::BoardType>(*text);
            if (v && NameOf(*v) == *text) info.*member = *v;
        }
    }
    ProfileCodecs::TryRead(
        t, info.singaporeLastShowGiftType_, Key::Singapore_LastShowGiftType_SC,
        [](std::string_view s) { return EnumFromName<PlayerInfo::LastShowGiftType_SC_Enum>(s); },
        PlayerInfo::LastShowGiftType_SC_Enum::None);
}

}  // namespace

ProfileKeyTable PlayerInfoFile::BuildKeyTable(PlayerInfo& info) {
    SaveBuffers buffers;
    FillKeyTable(info, buffers);
    return std::move(buffers.table);
}

// Each text is written in place into the kept table (t.Begin), so a save allocates only for a text
// longer than it was in an earlier save.
void PlayerInfoFile::FillKeyTable(PlayerInfo& info, SaveBuffers& buffers) {
    ProfileKeyTable& t = buffers.table;
    t.Clear();
    for (std::size_t i = 0; i < kProfileKeyCount; ++i) {
        const auto key = static_cast<Key>(i);
        if (!IsScalar(CodeOf(key))) continue;
        // the adverts-off purchase is kept only on the channels that sell it
        if (key == Key::hasCloseAd && !ProfileServices::VersionFree()) continue;
        if (key == Key::HolidayMission && info.Get<Key::HolidayMission>().empty()) continue;
        if (key == Key::CurrentOpenId) continue;
        AppendScalarText(t.Begin(key), info, key);
    }
    t.Begin(Key::CurrentOpenId) = PlayerInfo::currentOpenId();

    for (const auto& a : kIntArrays) ProfileCodecs::AppendInts(t.Begin(a.key), info.*a.member);
    for (const auto& a : kBoolArrays) ProfileCodecs::AppendBools(t.Begin(a.key), info.*a.member);
    if (info.currentMissionSet() >= 0) {
        auto& text = t.Begin(Key::CurrentMissionSetProgress);
        if (info._currentMissionSetProgress)
            ProfileCodecs::AppendInts(text, *info._currentMissionSetProgress);
    }

    Globals::appendEnumBoolDictionary(t.Begin(Key::HasRovuriredizBeenSeen), info._hasHoverboardBeenSeen);
    Globals::appendEnumBoolDictionary(t.Begin(Key::UnlockedHoverboardTypes), info._hoverboardUnlockStatus);
    Globals::appendStringStringDictionary(t.Begin(Key::HistoryOfInapp), info._inappHistory);
    Globals::appendEnumBoolDictionary(t.Begin(Key::HasCharacterBeenSeen), info._hasCharacterBeenSeen);
    Globals::appendEnumIntArrayDictionary(t.Begin(Key::CharacterThemesUnlocked),
                                          info._characterThemesUnlocked);
    Globals::appendEnumIntDictionary(t.Begin(Key::CharacterLastSelectedThemes), info._lastSelectedThemes);
    Globals::appendEnumIntArrayDictionary(t.Begin(Key::CharacterThemesSeen), info._characterThemesSeen);

    ProfileCodecs::AppendSet(t.Begin(Key::Welfare_UpgradeGetSet), info.welfareUpgradeGetSet_);
    ProfileCodecs::AppendSet(t.Begin(Key::Welfare_RechargeGetSet), info.welfareRechargeGetSet_);
    ProfileCodecs::AppendSet(t.Begin(Key::LuckyHOliday_ReceiveAwardIndexSet),
                             info.luckyHoliday_ReceiveAwardIndexSet);
    ProfileCodecs::AppendList(t.Begin(Key::WelfareTreasureLastRandResult), info.welfareTreasureRandResult);
    ProfileCodecs::AppendDict(t.Begin(Key::ScoreChallange_ReceiveDict),
                              ScoreChallangeManager::Instance().receiveAwardDict);

    t.Begin(Key::PackageTryTimes) = buffers.packageTryTimes.Of(info._packageTryTimes, IntKeyedJson<int>);
    t.Begin(Key::PackageTryDate) = buffers.packageTryDate.Of(info._packageTryDate, IntKeyedJson<std::string>);
    if (info.missionSaveData && !info.missionSaveData->empty())
        t.Begin(Key::MissionSaveData) = buffers.missionSaveData.Of(
            *info.missionSaveData,
            [](const std::map<std::string, std::string>& table) { return nlohmann::json(table).dump(); });

    RewardManager::AppendRewards(t.Begin(Key::PendingRewards), info._pendingRewards);
    if (info._stats)
        info._stats->AppendTo(t.Begin(Key::Stats));
    else
        Statistics().AppendTo(t.Begin(Key::Stats));
    if (const auto& lottery = LotteryManager::Instance().Lottery()) t.Begin(Key::Lottery) = *lottery;
    if (info._hoverboardCustomizationData)
        t.Set(Key::HoverboardCustomizationData, info._hoverboardCustomizationData->ToSerializedString());
    t.Set(Key::GetCustomizationGiftFlag, CustomizationGetFlags::ToText(info._customizationGetFlag));
    t.Begin(Key::PVP_NotCompleteIdList) = info.Pvp().PvpNotPayListStr();
    t.Set(Key::DailyMissionProgress, DailyTaskLogic::GetInstance().GetDailyMissionRestoreDataWithString());
    t.Set(Key::UseRoleNumOneDay, MissionsManager::Instance().GetUsedCharacterSaveData());
    t.Set(Key::ShopDiscount, CoinButtonHelper::getStringFromDictionary(info._shopDiscount));

    t.Begin(Key::LastPurchasedBundle) = NameOf(info._lastPurchasedBundle);
    t.Begin(Key::NextShowHoverboardTryType) = NameOf(info._nextShowHoverboardTryType);
    t.Begin(Key::CurrentHoverboard) = NameOf(info._currentHoverboard);
    t.Begin(Key::PreviousHoverboard) = NameOf(info._previousHoverboard);
    {
        auto& text = t.Begin(Key::Singapore_LastShowGiftType_SC);
        const auto gift = info.singaporeLastShowGiftType_.Value();
        if (const auto name = NameOf(gift); !name.empty())
            text = name;
        else
            ProfileCodecs::AppendNumber(text, static_cast<long long>(gift));
    }
}

std::string PlayerInfoFile::BuildPayload(PlayerInfo& info) {
    SaveBuffers buffers;
    BuildPayload(info, buffers);
    return std::move(buffers.payload);
}

void PlayerInfoFile::BuildPayload(PlayerInfo& info, SaveBuffers& buffers) {
    FillKeyTable(info, buffers);
    ProfileSaveHooks::DamageSave(buffers.table);
    const ProfileKeyTable& table = buffers.table;
    BinaryWriter writer(std::move(buffers.payload));
    // The whole payload's room at once (a profile's tens of kB would grow the buffer a dozen times):
    // each entry is its name and text with a length prefix of at most five bytes each, and each
    // power-up entry a short name and four bytes.
    std::size_t room = 16 + 16 * (info._upgradeAmounts.size() + info._upgradeTiers.size() + 2);
    table.ForEach([&](Key key, const std::string& text) {
        room += std::string_view(ToString(key)).size() + text.size() + 10;
    });
    // A profile grows by a few bytes with many runs: room grown, it is grown by an eighth more, so the
    // saves at the next game overs write into the room they have.
    if (writer.buffer().capacity() < room) writer.reserve(room + room / 8);
    writer.WriteInt32(PlayerInfo::VERSION);
    FileUtil::WriteEnumStringDictionary(writer, table);
    FileUtil::WriteEnumIntDictionary(writer, info._upgradeAmounts);
    FileUtil::WriteEnumIntDictionary(writer, info._upgradeTiers);
    buffers.payload = writer.take();
}

void PlayerInfoFile::ApplyKeyTable(PlayerInfo& info, const ProfileKeyTable& t) {
    ApplyTable(info, t, nullptr);
}

void PlayerInfoFile::ApplyKeyTable(PlayerInfo& info, ProfileKeyTable&& t) {
    ApplyTable(info, t, &t);
}

void PlayerInfoFile::ApplyTable(PlayerInfo& info, const ProfileKeyTable& t, ProfileKeyTable* taken) {
    const bool tutorialCompleted = ReadBool(t, Key::TutorialCompleted, false);
    info.Ref<Key::TutorialCompleted>() = tutorialCompleted;
    info.Ref<Key::IsSaveMePopupEnabled>() = ReadBool(t, Key::IsSaveMePopupEnabled, tutorialCompleted);
    PlayerInfo::firstPlay = !tutorialCompleted;
    PlayerInfo::firstPlayDuration = !tutorialCompleted;

    // through their setters, before the stored data version replaces what they raised
    info.AmountOfMedals(ReadInt(t, Key::AmountOfMedals));
    info.amountOfCoins(ReadInt(t, Key::AmountOfCoins));
    info.amountOfKeys(ReadInt(t, Key::AmountOfKeys));
    info.ResetHighestScoreTo(ReadInt(t, Key::HighestScore));
    PlayerInfo::currentOpenId(ProfileCodecs::LoadString(t, Key::CurrentOpenId, PlayerInfo::defaultOpenId));

    for (std::size_t i = 0; i < kProfileKeyCount; ++i) {
        const auto key = static_cast<Key>(i);
        // each read once here: a text taken is read nowhere after
        if (IsScalar(CodeOf(key)) && !AppliedSeparately(key)) ApplyScalar(info, t, key, taken);
    }

    // after the data version: each of these raises it once when it differs from the value in memory
    info.SetCounted(info.Ref<Key::TreasureTokenNum>(), ReadInt(t, Key::TreasureTokenNum), nullptr);
    // through its setter: the key notifications are raised once by the load, also for an unchanged count
    info.Treasures().treasureKey(ReadInt(t, Key::TreasureKey));
    info.SetCounted(info.Ref<Key::TreasureTickHero>(), ReadInt(t, Key::TreasureTickHero), nullptr);
    info.SetCounted(info.Ref<Key::TreasureTickLegend>(), ReadInt(t, Key::TreasureTickLegend), nullptr);
    info.SetCounted(info.Ref<Key::TreasureGridNum>(), ReadInt(t, Key::TreasureGridNum), nullptr);
    info.amountOfZeveCoins(ReadInt(t, Key::AmountOfZeveCoins));
    // the best places and levels go through their setters, which keep only what counts as a best
    PlayerInfoPvp& pvp = info.Pvp();
    pvp.MaxHighRank(ReadInt(t, Key::MaxHighRank));
    pvp.MaxTopRunTrophy(ReadInt(t, Key::MaxTopRunTrophy));
    pvp.MaxPvpGrade(ReadInt(t, Key::MaxPvpGrade));
    pvp.MaxPvpRank(ReadInt(t, Key::MaxPvpRank));
    pvp.MaxRealPvpLevel(ReadInt(t, Key::MaxRealPvpLevel));

    ApplyComplex(info, t);
}

bool PlayerInfoFile::ApplyPayload(PlayerInfo& info, std::string_view payload) {
    BinaryReader reader(payload);
    ProfileKeyTable table;
    try {
        reader.ReadInt32();  // the version: written, read back, not checked
        // names of other builds' keys are skipped
        for (auto& [key, text] : FileUtil::ReadEnumStringDictionary<Key>(reader))
            table.Set(key, std::move(text));
    } catch (const std::exception& e) {
        eng::Log::error(std::string("Error loading player info: ") + e.what());
        return false;
    }

    ApplyKeyTable(info, std::move(table));

    // The power-up tables: an unreadable table keeps what is in memory; names and numbers this build
    // does not declare are dropped, since a table keyed by an undeclared value could never be saved.
    auto readTable = [&](std::map<PowerupType, int>& target, const char* what) {
        try {
            for (const auto& [type, value] : FileUtil::ReadEnumIntDictionary<PowerupType>(reader))
                if (IsDeclared(type)) target[type] = value;
        } catch (const std::exception& e) {
            eng::Log::error(std::string("Error loading player info: ") + what + ": " + e.what());
        }
    };
    readTable(info._upgradeAmounts, "power-up stock table");
    readTable(info._upgradeTiers, "power-up tier table");
    return true;
}

// ---- PlayerInfo: saving, loading, paths ------------------------------------------------------------------

namespace {

// Moves every file of the logical profile path into a fresh folder beside it ("<prefix>-<ms>"), so that
// a new profile's saves can never rotate over a profile that could not be read. Returns the folder, or
// empty when not every file could be moved (then nothing may be saved over them).
std::filesystem::path KeepFilesAside(const std::filesystem::path& path, const std::string& prefix) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const auto files = FileUtil::GetFilesForPath(path.string(), false);
    if (files.empty()) return {};
    const auto stamp = std::to_string(ProfileClock::NowUtcMs());
    auto folder = path.parent_path() / (prefix + "-" + stamp);
    for (int n = 1; fs::exists(folder, ec); ++n)
        folder = path.parent_path() / (prefix + "-" + stamp + "-" + std::to_string(n));
    fs::create_directories(folder, ec);
    if (ec) {
        eng::Log::error("Could not keep the profile files aside: " + ec.message());
        return {};
    }
    bool all = true;
    for (const auto& f : files) {
        if (!f.exists) continue;
        fs::rename(f.fullPath, folder / fs::path(f.fullPath).filename(), ec);
        if (ec) {
            eng::Log::error("Could not move profile file " + f.fullPath + " aside: " + ec.message());
            all = false;
        }
    }
    return all ? folder : std::filesystem::path();
}

// The version at the head of a payload, or 0 when it is too short to have one.
std::int32_t PayloadVersion(std::string_view payload) {
    if (payload.size() < 4) return 0;
    BinaryReader reader(payload);
    return reader.ReadInt32();
}

}  // namespace

std::filesystem::path PlayerInfo::GetSavePath() {
    return ProfileServices::SaveFolder() / "playerdata";
}

void PlayerInfo::GetLoadPaths(std::filesystem::path& path,
                              std::optional<std::filesystem::path>& externalPath) {
    path = GetSavePath();
    const auto saveFolder = ProfileServices::SaveFolder();
    const auto dataFolder = ProfileServices::PersistentDataFolder();
    std::error_code ec;
    const bool same = std::filesystem::equivalent(saveFolder, dataFolder, ec) ||
                      saveFolder.lexically_normal() == dataFolder.lexically_normal();
    if (same)
        externalPath.reset();
    else
        externalPath = dataFolder / "playerdata";
}

namespace {

// The save path and its folder, made again only when the folders it comes from may have changed: working
// them out takes the data folder's text, a folder check and a path join each time.
struct KeptSavePath {
    bool known = false;
    std::uint64_t foldersVersion = 0;
    std::uint64_t dataPathVersion = 0;
    std::filesystem::path path;
    std::filesystem::path folder;
};

const KeptSavePath& CurrentSavePath() {
    static KeptSavePath kept;
    const auto foldersVersion = ProfileServices::FoldersVersion();
    const auto dataPathVersion = eng::Application::persistentDataPathVersion();
    if (!kept.known || kept.foldersVersion != foldersVersion || kept.dataPathVersion != dataPathVersion) {
        kept.path = PlayerInfo::GetSavePath();
        kept.folder = kept.path.parent_path();
        kept.foldersVersion = foldersVersion;
        kept.dataPathVersion = dataPathVersion;
        kept.known = true;
    }
    return kept;
}

// The working room of the saves written at once (a hash context, the folder's listing, names), kept
// from one save to the next instead of made for each; one per thread, as a room serves one save at a
// time.
FileUtil::SaveRoom& KeptSaveRoom() {
    thread_local FileUtil::SaveRoom room;
    return room;
}

// Makes the folder when it is not there (a look at the folder costs no allocation; making it does).
void EnsureFolder(const std::filesystem::path& folder) {
    struct stat st {};
    if (::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return;
    std::filesystem::create_directories(folder);
}

}  // namespace

bool PlayerInfo::StopSavesForFolderMove() {
    PlayerInfo& profile = Instance();
    return std::exchange(profile.dontSaveData, true);
}

void PlayerInfo::Save() {
    if (dontSaveData) return;
    if (_saveBatchDepth > 0) {
        if (_saveBatchKeepsSnapshots) {
            // Built now, as the save would have been; one that cannot be built leaves the close to save
            // the profile as it is then. A failed write at the close leaves the profile dirty if any
            // save asked inside the batch had changes, not only the last.
            const bool unwritten = _snapshotPending && _dirtyWhenSnapshotAsked;
            _snapshotPending = BuildSnapshot();
            if (_snapshotPending)
                _dirtyWhenSnapshotAsked = std::exchange(_dirty, false) || unwritten;
            else
                _dirty = _dirty || unwritten;
        }
        if (std::find(_savesDeferred.begin(), _savesDeferred.end(), this) == _savesDeferred.end())
            _savesDeferred.push_back(this);
        return;
    }
    if (BuildSnapshot() && WriteSnapshot()) _dirty = false;
}

bool PlayerInfo::BuildSnapshot() {
    try {
        if (!ProfileServices::ProfileSecretText())
            throw std::runtime_error("the profile protection key is missing");
        if (!saveBuffers_) saveBuffers_ = std::make_unique<PlayerInfoFile::SaveBuffers>();
        PlayerInfoFile::BuildPayload(*this, *saveBuffers_);
        return true;
    } catch (const std::exception& e) {
        LogError(std::string("Error saving player info: ") + e.what());
        return false;
    }
}

bool PlayerInfo::WriteSnapshot() {
    try {
        const auto* secret = ProfileServices::ProfileSecretText();
        if (!secret) throw std::runtime_error("the profile protection key is missing");
        const std::string& payload = saveBuffers_->payload;
        const auto& savePath = CurrentSavePath();
        EnsureFolder(savePath.folder);
        // Announced before the snapshot can reach the disk: whoever records the saves has heard of
        // every snapshot there, however the process ends.
        ProfileSaveHooks::SnapshotSaved().invoke(payload);
        // Two copies into five rotating slots, written before the save returns: a write that fails
        // raises here and fails this save.
        FileUtil::Save(KeptSaveRoom(), savePath.path.native(), payload, *secret,
                       Globals::PLAYERINFO_REDUNDANT_FILES, Globals::PLAYERINFO_BACKUP_SLOTS);
        return true;
    } catch (const std::exception& e) {
        LogError(std::string("Error saving player info: ") + e.what());
        return false;
    }
}

std::string_view PlayerInfo::ToString(LoadReport::State state) {
    switch (state) {
        case LoadReport::State::Loaded:
            return "Loaded";
        case LoadReport::State::NewPlayer:
            return "NewPlayer";
        case LoadReport::State::Unreadable:
            return "Unreadable";
        case LoadReport::State::NewerVersion:
            return "NewerVersion";
    }
    return "Unknown";
}

void PlayerInfo::Load() {
    LoadFiles();
    Rewards().FoldLegacyFreeTokenBoxMark();
}

void PlayerInfo::LoadFiles() {
    loadReport_ = {};
    std::filesystem::path path;
    std::optional<std::filesystem::path> externalPath;
    GetLoadPaths(path, externalPath);
    // Looked at before anything is read: a game that cannot save must say so before it is played.
    loadReport_.cannotSave = FileUtil::WhyNoSlotCanBeWritten(path.string(), Globals::PLAYERINFO_BACKUP_SLOTS);
    if (!loadReport_.cannotSave.empty()) LogError("Progress cannot be saved: " + loadReport_.cannotSave);
    const auto secret = ProfileServices::ProfileSecret();
    if (!secret) {
        // the files stay as they are: without the key nothing can verify them, and nothing is saved either
        LogError("Error loading player info: the profile protection key is missing");
        InitNew();
        return;
    }
    // The copies that could not be used go aside, out of the slots' rotation; when they cannot all be
    // moved, nothing is saved over them for the rest of the process.
    auto keepAside = [&](LoadReport::State state, const std::string& prefix) {
        loadReport_.state = state;
        loadReport_.keptAside = KeepFilesAside(path, prefix);
        if (!loadReport_.keptAside.empty()) {
            LogError(std::string(state == LoadReport::State::NewerVersion
                                     ? "Newer profile files kept in "
                                     : "Damaged profile files kept in ") +
                     loadReport_.keptAside.string());
        } else {
            dontSaveData = true;
            if (loadReport_.cannotSave.empty())
                loadReport_.cannotSave = "the profile files in " + path.parent_path().string() +
                                         " could not be moved aside, and a save would write over them";
        }
        InitNew();
    };
    std::string payload;
    try {
        std::optional<std::string> external;
        if (externalPath) external = externalPath->string();
        payload = FileUtil::Load(path.string(), *secret,
                                 external ? std::optional<std::string_view>(*external) : std::nullopt, true);
    } catch (const Tovrik::Common::FileNotFoundError& e) {
        // No profile yet: the very first start of a new player, not a fault.
        Log(std::string("No saved player info yet, starting a new player: ") + e.what());
        InitNew();
        return;
    } catch (const std::exception& e) {
        LogError(std::string("Error loading player info: ") + e.what());
        keepAside(LoadReport::State::Unreadable, "playerdata-damaged");
        return;
    }
    // A newer build's profile may hold what this build cannot keep: never read, never saved over.
    if (const auto version = PayloadVersion(payload); version > VERSION) {
        LogError(
            "Error loading player info: the profile was saved by a newer version of the game (profile "
            "version " +
            std::to_string(version) + ", this game reads up to " + std::to_string(VERSION) + ")");
        keepAside(LoadReport::State::NewerVersion, "playerdata-newer-version");
        return;
    }
    if (!PlayerInfoFile::ApplyPayload(*this, payload)) {
        keepAside(LoadReport::State::Unreadable, "playerdata-damaged");
        return;
    }
    loadReport_.state = LoadReport::State::Loaded;
    Log("PlayerInfo currentOpenId = " + _currentOpenId);
    _dirty = false;
}

void PlayerInfo::Editor_DeleteFile() {
    std::filesystem::path path;
    std::optional<std::filesystem::path> externalPath;
    GetLoadPaths(path, externalPath);
    try {
        for (const auto* p : {&path, externalPath ? &*externalPath : nullptr}) {
            if (!p) continue;
            for (const auto& f : FileUtil::GetFilesForPath(p->string(), false))
                if (f.exists) std::filesystem::remove(f.fullPath);
        }
    } catch (const std::exception& e) {
        LogError(std::string("Error deleting file: ") + e.what());
    }
}
