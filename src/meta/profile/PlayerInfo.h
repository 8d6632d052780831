#pragma once
// The local player's profile: the one object that holds currencies, scores, owned and selected items,
// progress, per-day flags and the saved state of every live feature. Created on first access through
// Instance() and owned by that single static slot for the whole process; nothing else owns a profile
// (tests build their own with the public constructor). Main thread only.
//
// Every value follows one of ten accessor patterns (see the Set*/Get* helpers below); which one is said
// at each value. Values carried by a key of the profile file live in a slot per key (scalars) or in a
// named member (tables and records); the file format and the save/load live in PlayerInfoFile.cpp.
#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/ordered_map.hpp>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "framework/text/DateTime.h"
#include "framework/text/ProfileClock.h"
#include "framework/util/EnumNames.h"
#include "meta/catalogue/Characters.h"
#include "meta/catalogue/HoverboardCustomizationData.h"
#include "meta/catalogue/Rovurirediz.h"
#include "meta/profile/PlayerInfoFile.h"
#include "meta/profile/ProfileEvent.h"
#include "meta/profile/ProfileKeys.h"
#include "meta/progression/PowerupType.h"
#include "meta/progression/Statistics.h"
#include "shop/iap/InAppData.h"
#include "shop/offers/CustomizationGetFlag.h"
#include "ui/celebration/CelebrationReward.h"

namespace eng {
class Node;
}
struct PVPRecordData;
class PlayerInfo;
class PlayerInfoPrompts;
class PlayerInfoCollection;
class PlayerInfoBoards;
class PlayerInfoAvailability;
class PlayerInfoPowerups;
class PlayerInfoMissions;
class PlayerInfoRewards;
class PlayerInfoPurchases;
class PlayerInfoOffers;
class PlayerInfoDailyRecords;
class PlayerInfoPvp;
class PlayerInfoSocial;
class PlayerInfoTreasures;
class PlayerInfoPrizes;
class PlayerInfoCollect;
class PlayerInfoEvents;

namespace profile_detail {
void MarkDirty(PlayerInfo& owner);
std::string ToText(bool v);
std::string ToText(std::int32_t v);
std::string ToText(double v);
std::string ToText(Tovrik::DateTime v);
std::string ToText(const std::string& v);
template <typename E>
requires std::is_enum_v<E> std::string ToText(E v) {
    const auto name = NameOf(v);
    return name.empty() ? std::to_string(static_cast<long long>(v)) : std::string(name);
}
}  // namespace profile_detail

// Storage type of each value code, given the profile's value container; tables and records (codes c,
// n, k, j, s, e, E, Ec) keep monostate in their slot and live in named members of the profile.
template <ProfileValueCode C, template <typename> class Container>
struct ProfileSlotType {
    using type = std::monostate;
};
// clang-format off
template <template <typename> class Cn> struct ProfileSlotType<ProfileValueCode::i, Cn> { using type = std::int32_t; };
template <template <typename> class Cn> struct ProfileSlotType<ProfileValueCode::I, Cn> { using type = std::int32_t; };
template <template <typename> class Cn> struct ProfileSlotType<ProfileValueCode::Ic, Cn> { using type = Cn<std::int32_t>; };
template <template <typename> class Cn> struct ProfileSlotType<ProfileValueCode::b, Cn> { using type = bool; };
template <template <typename> class Cn> struct ProfileSlotType<ProfileValueCode::B, Cn> { using type = bool; };
template <template <typename> class Cn> struct ProfileSlotType<ProfileValueCode::Bc, Cn> { using type = Cn<bool>; };
template <template <typename> class Cn> struct ProfileSlotType<ProfileValueCode::Y, Cn> { using type = std::uint8_t; };
template <template <typename> class Cn> struct ProfileSlotType<ProfileValueCode::t, Cn> { using type = std::string; };
template <template <typename> class Cn> struct ProfileSlotType<ProfileValueCode::tc, Cn> { using type = Cn<std::string>; };
template <template <typename> class Cn> struct ProfileSlotType<ProfileValueCode::d, Cn> { using type = std::string; };
template <template <typename> class Cn> struct ProfileSlotType<ProfileValueCode::M, Cn> { using type = Tovrik::DateTime; };
template <template <typename> class Cn> struct ProfileSlotType<ProfileValueCode::Mc, Cn> { using type = Cn<Tovrik::DateTime>; };
template <template <typename> class Cn> struct ProfileSlotType<ProfileValueCode::l, Cn> { using type = std::int64_t; };
template <template <typename> class Cn> struct ProfileSlotType<ProfileValueCode::Fc, Cn> { using type = Cn<double>; };
// clang-format on

class PlayerInfo {
  public:
    using Key = ProfileKey;

    enum class StickerType { noSticker = 0, Discount = 1, Gift = 2 };

    // One trophy-duel match the server has not settled yet; saved as
    // "id@oldTrophy@oldRank@curTrophy@curRank" (the duel records live in PlayerInfoPvp).
    struct PvpNotCompleteRecord {
        std::string id;
        int oldTrophy = 0, oldRank = 0, curTrophy = 0, curRank = 0;
        int myScore = 0, competitorScore = 0;  // filled from the server's record; not saved
        std::string competitorName;
        const PVPRecordData* record = nullptr;
        std::string ToString() const;
        // Nothing (and a debug-log line) for fewer than five parts or a number that does not parse.
        static std::optional<PvpNotCompleteRecord> Parse(const std::string& text);
    };
    enum class LastShowGiftType_SC_Enum { None = 0, SpecialHoverboard = 1, ChineseEditionCharacter = 2 };
    enum class ActivePickupSystemVersion {
        None = 0,
        Version2014And2015 = 1,
        Version2014 = 2,
        Version2015 = 3
    };

    // One profile value in a small object. Owned by its profile and linked to it for the dirty mark;
    // it must not outlive the profile (the profile creates every container and keeps it for its life).
    template <typename T>
    class ValueContainer {
      public:
        ValueContainer(PlayerInfo& owner, T v = T{}) : owner_(&owner), value_(std::move(v)) {}
        const T& Value() const { return value_; }
        // Marks the owning profile dirty even when the value is the same.
        void Value(T v) {
            value_ = std::move(v);
            profile_detail::MarkDirty(*owner_);
        }
        void SetWithoutDirty(T v) { value_ = std::move(v); }
        std::string ToString() const { return profile_detail::ToText(value_); }
        // Compares the held values only.
        friend bool operator==(const ValueContainer& a, const ValueContainer& b) {
            return a.value_ == b.value_;
        }

      private:
        PlayerInfo* owner_;
        T value_;
    };

    // Storage of one key's scalar value; tables and records (codes c, n, k, j, s, e, E, Ec) keep
    // monostate here and live in named members.
    using Slot =
        std::variant<std::monostate, std::int32_t, bool, std::uint8_t, std::string, Tovrik::DateTime,
                     std::int64_t, ValueContainer<std::int32_t>, ValueContainer<bool>,
                     ValueContainer<Tovrik::DateTime>, ValueContainer<double>, ValueContainer<std::string>>;
    template <ProfileValueCode C>
    using SlotType = ProfileSlotType<C, ValueContainer>;

    static constexpr const char* defaultOpenId = "a5c1e9f3b7d2604e8c1f5a9";
    static constexpr int VERSION = 1;
    // The culture of the availability dates the online settings give (day first, or ISO); read by
    // PlayerInfoAvailability::ParseServerDate.
    static constexpr const char* DATETIME_CULTUREINFO = "da-DK";
    static constexpr char PvpSep = '@';
    static constexpr const char* ONLINESETTINGS_PICKUP_SYSTEM_VERSION_KEY = "pickup_system_version";
    static inline bool firstPlay = true;
    static inline bool firstPlayDuration = true;
    static inline std::string configID;

    // Construction defaults; does not read the file.
    PlayerInfo();
    ~PlayerInfo();
    PlayerInfo(const PlayerInfo&) = delete;
    PlayerInfo& operator=(const PlayerInfo&) = delete;

    // The feature records, each over the keys of its feature; owned by the profile for its whole life.
    PlayerInfoPrompts& Prompts() { return *prompts_; }
    PlayerInfoCollection& Collection() { return *collection_; }
    PlayerInfoBoards& Boards() { return *boards_; }
    PlayerInfoAvailability& Availability() { return *availability_; }
    PlayerInfoPowerups& Powerups() { return *powerups_; }
    PlayerInfoMissions& Missions() { return *missions_; }
    PlayerInfoRewards& Rewards() { return *rewards_; }
    PlayerInfoPurchases& Purchases() { return *purchases_; }
    PlayerInfoOffers& Offers() { return *offers_; }
    PlayerInfoDailyRecords& DailyRecords() { return *dailyRecords_; }
    PlayerInfoPvp& Pvp() { return *pvp_; }
    const PlayerInfoPvp& Pvp() const { return *pvp_; }
    PlayerInfoSocial& Social() { return *social_; }
    PlayerInfoTreasures& Treasures() { return *treasures_; }
    PlayerInfoPrizes& Prizes() { return *prizes_; }
    PlayerInfoCollect& Collect() { return *collect_; }
    PlayerInfoEvents& Events() { return *events_; }
    // Marks the profile dirty (feature records that change a saved value).
    void SetDirty() { _dirty = true; }

    static PlayerInfo& Instance();
    // Forgets the single object; the next Instance() builds a fresh one without reading the file.
    static void Reset();

    // Loads the profile file (once per process, before every other manager starts).
    void Init() { Load(); }
    // The new-player reset: writes fields directly, no notification, no data-version raise, dirty untouched.
    void InitNew();
    bool dirty() const { return _dirty; }

    // Writes the whole profile now, on the calling thread, unless dontSaveData: when it returns the
    // copies are on disk. Logs "Error saving player info: ..." and keeps the profile dirty when the
    // payload cannot be built or no slot file could be written, so `dirty()` right after a save tells
    // whether it reached the disk.
    void Save();
    // One flag test when nothing changed.
    void SaveIfDirty() {
        if (_dirty) Save();
    }
    // Gathers the saves asked for while it is open into one, made when the outermost batch closes: a
    // screen change that credits a reward, counts a record and saves the settled run writes the profile
    // once, not once for each. Nothing waits in between (a batch lives within one call on the main
    // thread), so the file is as current when the call returns as it was before. A save deferred by a
    // profile destroyed since (Reset()) is forgotten, never made from the fresh profile.
    //
    // What that one write holds is the outermost batch's choice: the profile as it is when the batch
    // closes, or the snapshot of the last save asked for inside it, byte for byte what that save would
    // have written without the batch (a change made after it and not saved, such as a data-version
    // raise, which does not dirty the profile, waits for the next save as it would have).
    class SaveBatch {
      public:
        enum class Writes { ProfileAtClose, LastSnapshotAsked };
        explicit SaveBatch(Writes writes = Writes::ProfileAtClose) {
            if (_saveBatchDepth++ == 0) _saveBatchKeepsSnapshots = writes == Writes::LastSnapshotAsked;
        }
        ~SaveBatch();
        SaveBatch(const SaveBatch&) = delete;
        SaveBatch& operator=(const SaveBatch&) = delete;
    };
    // Before the save folder is moved away: sets dontSaveData, so nothing of the running profile lands
    // in the folder after the move. Returns what dontSaveData held before, for a move that did not
    // happen.
    static bool StopSavesForFolderMove();
    // Fills the object from the profile file. Never fails: a missing file gives a new player; a value that
    // does not parse falls back to its key's default and the rest loads; a file that cannot be read at all,
    // or one a newer version of the game saved, is moved aside (never rotated over) and a new player
    // starts. What it found is in loadReport(), for the game to tell the player. A free token box mark
    // that earlier builds kept with the preferences is then folded into the profile.
    void Load();

    // What the last Load found. The game tells the player (and a headless caller) of every state but
    // Loaded and NewPlayer, and of cannotSave.
    struct LoadReport {
        enum class State {
            Loaded,        // a saved profile was read
            NewPlayer,     // no profile yet (or no key to read one): a new player, nothing is wrong
            Unreadable,    // every copy is damaged: they are in keptAside, a new player starts
            NewerVersion,  // a newer game saved the profile: it is in keptAside, a new player starts
        };
        State state = State::NewPlayer;
        std::filesystem::path keptAside;  // where the copies were moved; empty when none were
        std::string cannotSave;           // why no save can be written; "" when saves can be
    };
    const LoadReport& loadReport() const { return loadReport_; }
    static std::string_view ToString(LoadReport::State state);

    // The engine log at information, warning and error level; the context names the object the line is
    // about (accepted as the framework log accepts it).
    static void Log(std::string_view msg, const eng::Node* context = nullptr);
    static void LogWarning(std::string_view msg, const eng::Node* context = nullptr);
    static void LogError(std::string_view msg, const eng::Node* context = nullptr);

    ActivePickupSystemVersion CurrentPickupSystemVersion() const { return _currentpickupSystemVersion; }
    static ActivePickupSystemVersion GetActivePickupSystemVersion();

    // Once true, stays true: every save returns without writing (set before save files are moved).
    bool dontSaveData = false;

    // Change notifications; each fires after the new value is stored.
    ProfileEvent<> onCoinsChanged;
    ProfileEvent<> onKeysChanged;
    ProfileEvent<> onZeveCoinsChanged;
    ProfileEvent<> onTreasureKeysChanged;
    ProfileEvent<> onHighScoreChanged;
    ProfileEvent<bool> updateSuperVIP;

    // ---- generic access to the scalar value of a key ----------------------------------------------------
    template <Key K>
    using ValueOf = typename SlotType<CodeOf(K)>::type;

    template <Key K>
    const ValueOf<K>& Get() const {
        return std::get<ValueOf<K>>(slots_[IndexOf(K)]);
    }
    template <Key K>
    ValueOf<K>& Container() {
        return std::get<ValueOf<K>>(slots_[IndexOf(K)]);
    }
    // Plain pattern: stores and dirties only when the value differs.
    template <Key K>
    void Set(const ValueOf<K>& v) {
        SetPlain(Ref<K>(), v);
    }

    // ---- the ten accessor patterns ------------------------------------------------------------------------
    // 1 plain
    template <typename T>
    void SetPlain(T& field, const T& v) {
        if (field == v) return;
        field = v;
        _dirty = true;
    }
    // 2 always-store
    template <typename T>
    void SetAlways(T& field, const T& v) {
        field = v;
        _dirty = true;
    }
    // 3 saving, with or without the comparison of the plain pattern
    template <typename T>
    void SetSaving(T& field, const T& v, bool compare) {
        if (compare && field == v) return;
        field = v;
        _dirty = true;
        Save();
    }
    // 4 quiet
    template <typename T>
    static void SetQuiet(T& field, const T& v) {
        field = v;
    }
    // 5 counted currency: version raised, stored, dirtied, then notified (handlers read the new amount).
    void SetCounted(std::int32_t& field, std::int32_t v, ProfileEvent<>* notify);
    // 6 one-way flag
    void SetOneWay(bool& field, bool v, bool compare);
    // 7 per-day flag over a date text (local calendar day); 8 the same on the server's date
    bool GetPerDay(const std::string& dateText) const;
    void SetPerDay(std::string& dateText, bool v);
    bool GetPerDayServer(const std::string& dateText) const;
    void SetPerDayServer(std::string& dateText, bool v);
    // 9 same-day text
    static bool IsSameDay(const std::string& dateText);
    void RefreshSameDay(std::string& dateText);
    // 10 stamp window: true within one whole day of the stored moment (also for a future moment)
    static bool GetStampWindow(const std::string& stamp);
    static void SetStampWindow(std::string& stamp, bool v);

    static std::string DateTimeToStamp(Tovrik::DateTime localTime);
    // Nothing for a text that is not a decimal count of seconds.
    static std::optional<Tovrik::DateTime> StampToDateTime(std::string_view timeStamp);
    static std::string MinDateText() { return ProfileClock::ShortDate(Tovrik::DateTime::MinValue()); }

    // ---- currencies, scores and run records ---------------------------------------------------------------
    std::int32_t DataVersionId() const { return Get<Key::DataVersionId>(); }
    void DataVersionId(std::int32_t v) { Ref<Key::DataVersionId>() = v; }  // stores without dirtying

    std::int32_t amountOfCoins() const { return Get<Key::AmountOfCoins>(); }
    void amountOfCoins(std::int32_t v) { SetCounted(Ref<Key::AmountOfCoins>(), v, &onCoinsChanged); }
    std::int32_t amountOfKeys() const { return Get<Key::AmountOfKeys>(); }
    void amountOfKeys(std::int32_t v) { SetCounted(Ref<Key::AmountOfKeys>(), v, &onKeysChanged); }
    std::int32_t amountOfZeveCoins() const { return Get<Key::AmountOfZeveCoins>(); }
    void amountOfZeveCoins(std::int32_t v) {
        SetCounted(Ref<Key::AmountOfZeveCoins>(), v, &onZeveCoinsChanged);
    }
    std::int32_t AmountOfMedals() const { return Get<Key::AmountOfMedals>(); }
    void AmountOfMedals(std::int32_t v) { SetCounted(Ref<Key::AmountOfMedals>(), v, nullptr); }

    std::int32_t highestScore() const { return Get<Key::HighestScore>(); }
    // Only a greater score is taken; the previous best becomes oldHighestScore. No version raise.
    void highestScore(std::int32_t v);
    std::int32_t oldHighestScore() const { return _oldHighestScore; }
    void ResetHighestScoreTo(std::int32_t score);
    std::int32_t highestMeters() const { return _highestMeters; }
    void highestMeters(std::int32_t v) { SetPlain(_highestMeters, v); }
    std::int32_t playGames() const { return Get<Key::playGames>(); }
    void playGames(std::int32_t v) { Set<Key::playGames>(v); }
    const std::string& StartGameDateTime() const { return Get<Key::StartGameDateTime>(); }
    void StartGameDateTime(const std::string& v);
    std::int32_t TodayPlayGameTimes() const { return Get<Key::TodayPlayGameTimes>(); }
    void TodayPlayGameTimes(std::int32_t v) { Set<Key::TodayPlayGameTimes>(v); }
    const std::string& lastPlayDate() const { return Get<Key::LastPlayDate>(); }
    void lastPlayDate(const std::string& v) { Set<Key::LastPlayDate>(v); }
    const std::string& earnCurrenyData() const { return Get<Key::EarnCurrencyData>(); }
    void earnCurrenyData(const std::string& v) { SetAlways(Ref<Key::EarnCurrencyData>(), v); }
    bool CanPickupVideoMystreybox() const { return _canPickupVideoMystreybox; }
    void CanPickupVideoMystreybox(bool v) { SetQuiet(_canPickupVideoMystreybox, v); }

    std::int32_t IncrementUnreportedGames();
    Tovrik::DateTime GetFirstUnreportedGameTimestamp() const;
    void ClearUnreportedGames();
    std::int32_t unreportedGames() const { return Get<Key::UnreportedGames>(); }

    std::int32_t currentMissionSet() const { return Get<Key::CurrentMissionSet>(); }
    void currentMissionSet(std::int32_t v) { Set<Key::CurrentMissionSet>(v); }
    // The last mission completed: -1 for every profile, nothing writes it and it is not saved.
    std::int32_t lastMissionCompleted() const { return _lastMissionCompleted; }
    std::int32_t GetCurrentRank() const;
    bool IsNewUser() const;

    // ---- account identity --------------------------------------------------------------------------------
    static const std::string& currentOpenId() { return _currentOpenId; }
    static void currentOpenId(const std::string& v) { SetQuiet(_currentOpenId, v); }
    const std::string& deviceId() const { return Get<Key::DeviceId>(); }
    void deviceId(const std::string& v) { Set<Key::DeviceId>(v); }
    bool isLocalSimCard() const;
    void isLocalSimCard(bool v) { Set<Key::IsUseLocalSimCard>(v); }
    const std::string& userid() const { return Get<Key::userid>(); }
    void userid(const std::string& v) { Set<Key::userid>(v); }
    const std::string& corvalaUserId() const { return Get<Key::corvalaUserId>(); }
    void corvalaUserId(const std::string& v) { Set<Key::corvalaUserId>(v); }
    const std::string& channelId() const { return Get<Key::ChannelId>(); }
    void channelId(const std::string& v) { Set<Key::ChannelId>(v); }
    const std::string& familyNumber() const { return Get<Key::familyNumber>(); }
    void familyNumber(const std::string& v) { Set<Key::familyNumber>(v); }
    const std::string& playerNickName() const { return Get<Key::playerNickName>(); }
    void playerNickName(const std::string& v) { Set<Key::playerNickName>(v); }
    const std::string& playerPhoneNum() const { return Get<Key::playerPhoneNum>(); }
    void playerPhoneNum(const std::string& v) { Set<Key::playerPhoneNum>(v); }
    const std::string& weixinAttentionId() const { return Get<Key::weixinAttentionId>(); }
    void weixinAttentionId(const std::string& v) { Set<Key::weixinAttentionId>(v); }
    bool hadChangeNickName() const { return Get<Key::hadChangeNickName>(); }
    void hadChangeNickName(bool v) { Set<Key::hadChangeNickName>(v); }
    bool hadShowNickName() const { return Get<Key::firstTimeChangeNickName>(); }
    void hadShowNickName(bool v) { Set<Key::firstTimeChangeNickName>(v); }
    bool HasBoundWeChat() const { return Get<Key::HasBoundWeChat>(); }
    void HasBoundWeChat(bool v) { SetSaving(Ref<Key::HasBoundWeChat>(), v, false); }
    const std::string& SelectAvatar() const { return Get<Key::SelectAvatar>(); }
    void SelectAvatar(const std::string& v) { SetSaving(Ref<Key::SelectAvatar>(), v, false); }
    bool HasUploadAvatar() const { return Get<Key::HasUploadAvatar>(); }
    void HasUploadAvatar(bool v) { SetSaving(Ref<Key::HasUploadAvatar>(), v, false); }
    bool showBindingPhoneNumber() const { return Get<Key::ShowBindingPhoneNumber>(); }
    void showBindingPhoneNumber(bool v) { SetSaving(Ref<Key::ShowBindingPhoneNumber>(), v, true); }
    bool HasSendPhoneNumber() const { return Get<Key::HasSendPhoneNumber>(); }
    void HasSendPhoneNumber(bool v) { SetAlways(Ref<Key::HasSendPhoneNumber>(), v); }
    bool HasSendUserId() const { return Get<Key::HasSendUserId>(); }
    void HasSendUserId(bool v) { SetAlways(Ref<Key::HasSendUserId>(), v); }
    bool HasCheckedBuyDataRestore() const { return Get<Key::HasCheckedBuyDataRestore>(); }
    void HasCheckedBuyDataRestore(bool v) { Set<Key::HasCheckedBuyDataRestore>(v); }
    bool HasUnlockedRestore() const;
    void HasUnlockedRestore(bool v) { Set<Key::HasUnlockedRestore>(v); }
    Tovrik::DateTime lastKnownServerTime() const { return _lastKnownServerTime; }
    void lastKnownServerTime(Tovrik::DateTime v) { SetAlways(_lastKnownServerTime, v); }

    // Swaps the save folder for the account folder of `openid`, keeping the current one as `lastid`'s.
    // Returns false and logs "Editor_ChangeFile ..." when an id is unsafe or a step fails; a failed swap is
    // rolled back, so the save folder keeps the current account's files.
    static bool Editor_ChangeFile(const std::string& openid, const std::string& lastid);
    // The config-store id kept for this start (see AccountFolders::ConfigCurrentId).
    static std::string ConfigCurrentId();
    // Deletes the profile's slot files and plain file here and in the second-copy folder; logs failures.
    static void Editor_DeleteFile();

    // ---- a few per-day and one-time flags (their owners' pages add the rest) ---------------------------
    bool HasShowRunningTips() const { return Get<Key::HasShownRunningTips>(); }
    void HasShowRunningTips(bool v) { SetOneWay(Ref<Key::HasShownRunningTips>(), v, false); }
    bool HasShownMonthCardPopupToday() const { return GetPerDay(Get<Key::LastShownMonthCardPopupDate>()); }
    void HasShownMonthCardPopupToday(bool v) { SetPerDay(Ref<Key::LastShownMonthCardPopupDate>(), v); }
    // The date text of the last login-box collection.
    const std::string& lastTimeGetLoginBoxDate() const { return Get<Key::LastTimeGetLoginBoxDate>(); }
    bool HasGetLoginBoxToday() const { return GetPerDayServer(Get<Key::LastTimeGetLoginBoxDate>()); }
    void HasGetLoginBoxToday(bool v) { SetPerDayServer(Ref<Key::LastTimeGetLoginBoxDate>(), v); }
    bool HasLoginToday() const { return IsSameDay(Get<Key::LastLoginDate>()); }
    void RefleshLoginDate() { RefreshSameDay(Ref<Key::LastLoginDate>()); }
    bool HasShowWelfareToday() const { return GetStampWindow(Get<Key::LastDateShowWelfare>()); }
    // Quiet: the time shown reaches the file with the next save.
    void HasShowWelfareToday(bool v) {
        if (!v) return;
        SetStampWindow(Ref<Key::LastDateShowWelfare>(), v);
    }

    // ---- file paths --------------------------------------------------------------------------------------
    static std::filesystem::path GetSavePath();
    // path: the profile file; externalPath: the second copy, read only (nothing when it is the same folder).
    static void GetLoadPaths(std::filesystem::path& path, std::optional<std::filesystem::path>& externalPath);
    static constexpr const char* PlayerDada = "/playerdata";

    // ---- tables and records carried by keys -------------------------------------------------------------
    std::optional<std::vector<int>> _currentMissionSetProgress;
    std::vector<int> _collectedCharacterTokens;
    std::vector<int> _collectedItemNumList;
    std::vector<bool> _unlockedTrophies;
    std::vector<int> _achievementProgress;
    std::vector<int> _collectedEffectsSkills;
    std::vector<bool> _turnOnEffectsSkills;
    std::vector<bool> _triedEffectsSkills;
    std::vector<int> _treasureCollected;
    std::vector<int> _treasureWear;
    std::vector<int> _leagueMatch1GotAward;

    std::map<Rovurirediz::BoardType, bool> _hasHoverboardBeenSeen;
    std::map<Rovurirediz::BoardType, bool> _hoverboardUnlockStatus;
    nlohmann::ordered_map<std::string, std::string> _inappHistory;  // in purchase order, as saved
    std::map<Characters::CharacterType, bool> _hasCharacterBeenSeen;
    std::map<Characters::CharacterType, std::vector<int>> _characterThemesUnlocked;
    std::map<Characters::CharacterType, int> _lastSelectedThemes;
    std::map<Characters::CharacterType, std::vector<int>> _characterThemesSeen;

    std::set<int> welfareUpgradeGetSet_;
    std::set<int> welfareRechargeGetSet_;
    std::vector<int> welfareTreasureRandResult;
    std::set<int> luckyHoliday_ReceiveAwardIndexSet;

    std::map<int, int> _packageTryTimes;
    std::map<int, std::string> _packageTryDate;
    // The mission save table; nothing until the missions page creates it.
    std::optional<std::map<std::string, std::string>> missionSaveData;

    std::vector<CelebrationReward> _pendingRewards;
    std::unique_ptr<Statistics> _stats;  // null until a load or the new-player reset
    std::unique_ptr<HoverboardCustomizationData> _hoverboardCustomizationData;
    std::vector<CustomizationGetFlag> _customizationGetFlag;
    std::map<std::string, int> _shopDiscount;

    InAppData::BundleTier _lastPurchasedBundle = InAppData::BundleTier::None;
    Rovurirediz::BoardType _nextShowHoverboardTryType = Rovurirediz::BoardType::normal;
    Rovurirediz::BoardType _currentHoverboard = Rovurirediz::BoardType::normal;
    Rovurirediz::BoardType _previousHoverboard = Rovurirediz::BoardType::normal;
    ValueContainer<LastShowGiftType_SC_Enum> singaporeLastShowGiftType_{*this};

    std::map<PowerupType, int> _upgradeAmounts;
    std::map<PowerupType, int> _upgradeTiers;

    // Raw slot of a key (loading and the owning pages); writes through it do not dirty.
    template <Key K>
    ValueOf<K>& Ref() {
        return std::get<ValueOf<K>>(slots_[IndexOf(K)]);
    }
    Slot& SlotOf(Key key) { return slots_[IndexOf(key)]; }
    const Slot& SlotOf(Key key) const { return slots_[IndexOf(key)]; }

  private:
    friend void profile_detail::MarkDirty(PlayerInfo&);
    // Load's reading of the files.
    void LoadFiles();

    std::unique_ptr<PlayerInfoPrompts> prompts_;
    std::unique_ptr<PlayerInfoCollection> collection_;
    std::unique_ptr<PlayerInfoBoards> boards_;
    std::unique_ptr<PlayerInfoAvailability> availability_;
    std::unique_ptr<PlayerInfoPowerups> powerups_;
    std::unique_ptr<PlayerInfoMissions> missions_;
    std::unique_ptr<PlayerInfoRewards> rewards_;
    std::unique_ptr<PlayerInfoPurchases> purchases_;
    std::unique_ptr<PlayerInfoOffers> offers_;
    std::unique_ptr<PlayerInfoDailyRecords> dailyRecords_;
    std::unique_ptr<PlayerInfoPvp> pvp_;
    std::unique_ptr<PlayerInfoSocial> social_;
    std::unique_ptr<PlayerInfoTreasures> treasures_;
    std::unique_ptr<PlayerInfoPrizes> prizes_;
    std::unique_ptr<PlayerInfoCollect> collect_;
    std::unique_ptr<PlayerInfoEvents> events_;
    friend class PlayerInfoFile;

    void ConstructSlots();

    bool _dirty = false;
    // What the last save built, kept so that the next one writes its texts into the same room; made by
    // the first save.
    std::unique_ptr<PlayerInfoFile::SaveBuffers> saveBuffers_;
    // saveBuffers_ holds a snapshot a batch keeping snapshots is still to write, and whether the profile
    // was dirty when that save was asked for (what a failed write leaves it).
    bool _snapshotPending = false;
    bool _dirtyWhenSnapshotAsked = false;
    // Builds the payload into saveBuffers_; false (logged) when it cannot be built.
    bool BuildSnapshot();
    // Writes (or hands to the writer) the payload in saveBuffers_; false (logged) when no copy could be
    // written. Leaves the dirty flag to the caller.
    bool WriteSnapshot();
    LoadReport loadReport_;
    std::array<Slot, kProfileKeyCount> slots_;
    std::int32_t _oldHighestScore = 0;
    std::int32_t _highestMeters = 0;
    std::int32_t _lastMissionCompleted = -1;
    bool _canPickupVideoMystreybox = false;
    Tovrik::DateTime _lastKnownServerTime = Tovrik::DateTime::MinValue();
    ActivePickupSystemVersion _currentpickupSystemVersion = ActivePickupSystemVersion::Version2014And2015;

    static inline std::string _currentOpenId = defaultOpenId;
    // Open SaveBatch scopes, and the profiles that asked for a save inside them (in asking order).
    static inline int _saveBatchDepth = 0;
    static inline bool _saveBatchKeepsSnapshots = false;
    static inline std::vector<PlayerInfo*> _savesDeferred;
};

template <>
struct Tovrik::Common::EnumNames<PlayerInfo::LastShowGiftType_SC_Enum> {
    using E = PlayerInfo::LastShowGiftType_SC_Enum;
    static constexpr std::array<std::pair<E, std::string_view>, 3> entries{
        {{E::None, "None"},
         {E::SpecialHoverboard, "SpecialHoverboard"},
         {E::ChineseEditionCharacter, "ChineseEditionCharacter"}}};
};
