/*
 * Holds the player's profile as typed slots, one for each key, together with tables and part
 * objects for the larger areas. Construction gives each slot its type and default, and InitNew
 * then writes a new player's starting values over them. Setters change a slot and raise _dirty,
 * while writing is left to a save, which a SaveBatch can defer until the outermost batch ends. Day
 * flags are kept as date texts or as second counts and expire by comparison with the clock, so
 * nothing has to clear them.
 */
#include "meta/profile/PlayerInfo.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <utility>

#include "engine/core/Log.h"
#include "events/collection/CollectManager.h"
#include "framework/analytics/SDebug.h"
#include "meta/catalogue/EffectSkillManager.h"
#include "meta/profile/AccountFolders.h"
#include "meta/profile/PlayerInfoAvailability.h"
#include "meta/profile/PlayerInfoBoards.h"
#include "meta/profile/PlayerInfoCollect.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "meta/profile/PlayerInfoDailyRecords.h"
#include "meta/profile/PlayerInfoEvents.h"
#include "meta/profile/PlayerInfoMissions.h"
#include "meta/profile/PlayerInfoOffers.h"
#include "meta/profile/PlayerInfoPowerups.h"
#include "meta/profile/PlayerInfoPrizes.h"
#include "meta/profile/PlayerInfoPrompts.h"
#include "meta/profile/PlayerInfoPurchases.h"
#include "meta/profile/PlayerInfoPvp.h"
#include "meta/profile/PlayerInfoRewards.h"
#include "meta/profile/PlayerInfoSocial.h"
#include "meta/profile/PlayerInfoTreasures.h"
#include "meta/profile/ProfileCodecs.h"
#include "meta/profile/ProfileServices.h"
#include "meta/progression/Achievements.h"
#include "meta/progression/MissionsManager.h"
#include "meta/progression/Trophies.h"

using Tovrik::DateTime;
using Tovrik::DateTimeKind;
using Tovrik::TimeSpan;

namespace {

// Exposes the owning pointer, so that Instance can create the profile and Reset can destroy it
// through the same slot.
std::unique_ptr<PlayerInfo>& InstanceSlot() {
    static std::unique_ptr<PlayerInfo> instance;
    return instance;
}

// The Unix epoch as a local clock shows it: with an offset of +120 minutes it is 1970-01-01 02:00.
// Subtracting it from a local time therefore gives seconds since the UTC epoch. The offset is
// asked for on each call.
DateTime LocalEpoch() {
    return DateTime::UnixEpoch()
        .AddSeconds(ProfileClock::UtcOffsetMinutes() * 60LL)
        .WithKind(DateTimeKind::Local);
}

}  // namespace

namespace profile_detail {
// Raises the flag only; nothing is written to disk here.
void MarkDirty(PlayerInfo& owner) {
    owner._dirty = true;
}
std::string ToText(bool v) {
    return v ? "True" : "False";
}
std::string ToText(std::int32_t v) {
    return std::to_string(v);
}
std::string ToText(double v) {
    return ProfileClock::FormatDouble(v);
}
std::string ToText(DateTime v) {
    return ProfileClock::GeneralDateTime(v);
}
std::string ToText(const std::string& v) {
    return v;
}
}  // namespace profile_detail

// The parts are made before the constructor's body fills the slots, so a part's constructor may
// keep the reference to the profile but must not read values through it.
PlayerInfo::PlayerInfo()
    : prompts_(std::make_unique<PlayerInfoPrompts>(*this)),
      collection_(std::make_unique<PlayerInfoCollection>(*this)),
      boards_(std::make_unique<PlayerInfoBoards>(*this)),
      availability_(std::make_unique<PlayerInfoAvailability>()),
      powerups_(std::make_unique<PlayerInfoPowerups>(*this)),
      missions_(std::make_unique<PlayerInfoMissions>(*this)),
      rewards_(std::make_unique<PlayerInfoRewards>(*this)),
      purchases_(std::make_unique<PlayerInfoPurchases>(*this)),
      offers_(std::make_unique<PlayerInfoOffers>(*this)),
      dailyRecords_(std::make_unique<PlayerInfoDailyRecords>(*this)),
      pvp_(std::make_unique<PlayerInfoPvp>(*this)),
      social_(std::make_unique<PlayerInfoSocial>(*this)),
      treasures_(std::make_unique<PlayerInfoTreasures>(*this)),
      prizes_(std::make_unique<PlayerInfoPrizes>(*this)),
      collect_(std::make_unique<PlayerInfoCollect>(*this)),
      events_(std::make_unique<PlayerInfoEvents>(*this)) {
    ConstructSlots();

    // The lengths are fixed here. InitNew refills three of these tables with std::fill, which only
    // writes to elements that already exist.
    _collectedCharacterTokens.assign(Characters::kCharacterTableSize, 0);
    _collectedItemNumList.assign(CollectManager::kCollectListSize, 0);
    _unlockedTrophies.assign(Trophies::kTrophyCount, false);
    _achievementProgress.assign(Achievements::NUMBER_OF_ACHIEVEMENTS, 0);
    _collectedEffectsSkills.assign(EffectSkillManager::kEffectSkillCount, 0);
    _turnOnEffectsSkills.assign(EffectSkillManager::kEffectSkillCount, false);
    _triedEffectsSkills.assign(EffectSkillManager::kEffectSkillCount, false);
    _treasureCollected.assign(30, 0);
    _treasureWear.assign(4, -1);
    _leagueMatch1GotAward.assign(7, -1);

    // InitNew walks the entries present in these two maps, so a power-up that is not entered here
    // gets no starting amount or tier there.
    for (auto p : {PowerupType::hoverboard, PowerupType::hoverboard125, PowerupType::headstart500,
                   PowerupType::headstart2000, PowerupType::mysterybox, PowerupType::scorebooster})
        _upgradeAmounts[p] = 0;
    for (auto p : {PowerupType::jetpack, PowerupType::supersneakers, PowerupType::coinmagnet,
                   PowerupType::letters, PowerupType::doubleMultiplier})
        _upgradeTiers[p] = 0;

    _hoverboardCustomizationData = std::make_unique<HoverboardCustomizationData>("");
}

PlayerInfo::~PlayerInfo() {
    // A batch that is still open may have this profile on its list, and would otherwise call into
    // a destroyed object when it ends.
    std::erase(_savesDeferred, this);
}

// Puts into each slot the alternative that its key's code stands for. From then on a std::get with
// another type throws, so the code table and the accessors have to agree.
void PlayerInfo::ConstructSlots() {
    using C = ProfileValueCode;
    const std::string minDate = MinDateText();
    for (std::size_t i = 0; i < kProfileKeyCount; ++i) {
        auto& slot = slots_[i];
        switch (kProfileKeyCodes[i]) {
            case C::i:
            case C::I:
                slot.emplace<std::int32_t>(0);
                break;
            case C::Ic:
                // Container slots are given the owning profile along with their first value.
                slot.emplace<ValueContainer<std::int32_t>>(*this, 0);
                break;
            case C::b:
            case C::B:
                slot.emplace<bool>(false);
                break;
            case C::Bc:
                slot.emplace<ValueContainer<bool>>(*this, false);
                break;
            case C::Y:
                slot.emplace<std::uint8_t>(0);
                break;
            case C::t:
                slot.emplace<std::string>();
                break;
            case C::tc:
                slot.emplace<ValueContainer<std::string>>(*this, std::string());
                break;
            case C::d:
                slot.emplace<std::string>(minDate);
                break;
            case C::M:
                slot.emplace<DateTime>(DateTime::MinValue());
                break;
            case C::Mc:
                slot.emplace<ValueContainer<DateTime>>(*this, DateTime::MinValue());
                break;
            case C::l:
                slot.emplace<std::int64_t>(0);
                break;
            case C::Fc:
                slot.emplace<ValueContainer<double>>(*this, 0.0);
                break;
            // A code without a case leaves its slot on the alternative it already holds.
            default:
                break;
        }
    }
    // The exceptions to the defaults by type. They have to follow the loop, which would replace
    // them.
    Ref<Key::LastPayType>() = "0";
    Ref<Key::userid>() = "0";
    Ref<Key::ChannelId>() = "test";
    Ref<Key::LasVeGas_LastShowGiftType_SC>() = "None";
    // The earliest date lies about 62 billion seconds before 1970, so the clamp in DateTimeToStamp
    // turns it into "-2147483648".
    Ref<Key::LastDateShowWelfare>() = DateTimeToStamp(DateTime::MinValue());
    Ref<Key::StartGameDateTime>() = "";
    // The key is a loop variable here, so the slot is reached at run time; std::get throws if a
    // key in the list has no plain 32-bit slot.
    for (Key k : {Key::CurrentMissionSet, Key::GameOverHoverboardAdIndex, Key::LasVeGas_HoverboardIndex,
                  Key::LasVeGas_CharacterIndex})
        std::get<std::int32_t>(SlotOf(k)) = -1;
    Ref<Key::playGames>() = 1;
    Ref<Key::TreasureGridNum>() = 20;
    for (Key k :
         {Key::TreasureHeroDate, Key::TreasureLegendDate, Key::TheLastLotteryDate, Key::TheLotteryClickDate})
        std::get<std::int32_t>(SlotOf(k)) = 20120811;
    for (Key k : {Key::OpenSuperVIP3, Key::firstTimePlayGame, Key::HasUploadAvatar,
                  Key::HasShownHoverboardCustmoizationPopup, Key::showRegisterScreen, Key::canBuyThanksGifts,
                  Key::canBuyFirstGifts, Key::IsFirstReviveNew, Key::isFreeRevive,
                  Key::IsFirstPayBuyThirdPayment, Key::IsFirstQuickBuyThirdPayment, Key::IsFreshInstall,
                  Key::LDTVFirstShow, Key::LDTVCanShowRedPoint})
        std::get<bool>(SlotOf(k)) = true;
    // This key has a container slot, on which the std::get<bool> of the loop above would throw, so
    // it is set through its container.
    Container<Key::Pvp_IsFirstTimePlay>().SetWithoutDirty(true);
}

// Made on first use. The reference holds only until Reset, so it should be asked for again rather
// than kept.
PlayerInfo& PlayerInfo::Instance() {
    auto& slot = InstanceSlot();
    if (!slot) slot = std::make_unique<PlayerInfo>();
    return *slot;
}

// Destroys the profile. The next Instance call makes one with constructor defaults, on which
// InitNew has not run.
void PlayerInfo::Reset() {
    // The missions manager is bound to the profile object it was made with.
    MissionsManager::Reset();
    InstanceSlot().reset();
}

PlayerInfo::SaveBatch::~SaveBatch() {
    // Batches nest and only the outermost one saves: with two open, the inner end lowers the depth
    // to 1 and returns, and the outer one reaches 0 and goes on.
    if (--_saveBatchDepth > 0) return;
    // Taken first: a save made now must not find itself listed again. The two lists take turns, so a
    // batch that defers a save reuses the room of an earlier one.
    static std::vector<PlayerInfo*> spare;  // emptied, kept for the next batch (main thread only)
    std::vector<PlayerInfo*> deferred;
    // After the two swaps deferred holds the profiles to save, and _savesDeferred is empty but
    // owns the spare buffer.
    deferred.swap(spare);
    deferred.swap(_savesDeferred);
    for (PlayerInfo* profile : deferred) {
        if (profile->dontSaveData) {
            // blocked since the save was asked: the snapshot taken then is not written either
            profile->_snapshotPending = false;
            continue;
        }
        // The mark is cleared as it is read, so each snapshot is tried once. When its write fails,
        // the dirty state from the time of the request is put back, joined with changes made
        // since, so that a later save still has a reason to write.
        if (!std::exchange(profile->_snapshotPending, false))
            profile->Save();
        else if (!profile->WriteSnapshot())
            profile->_dirty = profile->_dirty || profile->_dirtyWhenSnapshotAsked;
    }
    deferred.clear();
    // Keeps the larger of the two buffers. The list is cleared first because spare has to be empty
    // whenever it is taken.
    if (deferred.capacity() > spare.capacity()) deferred.swap(spare);
}

// Writes through Ref directly, so these assignments neither step the data version nor invoke
// onHighScoreChanged. Keys and tables not named here keep their values, so a new value that has to
// restart with a new player needs a line of its own.
void PlayerInfo::InitNew() {
    // 1 medals, coins, best score
    Ref<Key::AmountOfMedals>() = 0;
    Ref<Key::AmountOfCoins>() = 0;
    Ref<Key::HighestScore>() = 0;
    // Both scores start equal, so there is no earlier best to compare with.
    _oldHighestScore = Get<Key::HighestScore>();
    // 2 daily word
    Ref<Key::DailyWord>() = "";
    Ref<Key::DailyWordUnlockMask>() = 0;
    // Expires at the moment it is set, matching the empty word above; this time is in UTC, unlike
    // the local times behind the stamps.
    Ref<Key::DailyWordExpireTime>() = ProfileClock::NowUtc();
    Ref<Key::DailyWordPayedOut>() = false;
    Ref<Key::DailyWordInRow>() = 0;
    Ref<Key::DailyWordLastPayoutDayOfYear>() = 0;
    // 3 mystery boxes
    Ref<Key::AmountOfMysteryBoxesOpened>() = 0;
    Ref<Key::AmountOfSuperMysteryBoxesOpened>() = 0;
    Ref<Key::AmountOfMiniMysteryBoxesOpened>() = 0;
    for (Key k : {Key::HasFirstMBKey, Key::HasFirstSMBKey, Key::HasFirstMBToken, Key::HasFreeTokenMysteryBox})
        std::get<bool>(SlotOf(k)) = false;
    Ref<Key::AmountOfSeasonalEggs>() = 0;
    Ref<Key::SpecialChallengeData>() = "";
    // 4 keys, special coins, treasure grid
    Ref<Key::AmountOfKeys>() = 5;
    Ref<Key::AmountOfZeveCoins>() = 0;
    Ref<Key::TreasureGridNum>() = 20;
    // 5 character, missions, purchases
    Ref<Key::CurrentCharacter>() = 0;
    // One before the first set. IsNewUser adds one and so sees 0.
    Ref<Key::CurrentMissionSet>() = -1;
    _currentMissionSetProgress.reset();
    Ref<Key::TutorialCompleted>() = false;
    Ref<Key::InAppPurchaseCount>() = 0;
    Ref<Key::EarnCurrencyData>() = "";
    Ref<Key::PayBonusFacebook>() = false;
    Ref<Key::PayBonusGameCenter>() = false;
    Ref<Key::DoubleCoins>() = false;
    _lastPurchasedBundle = InAppData::BundleTier::None;
    Ref<Key::NumberOfTotalRuns>() = 0;
    Ref<Key::HasCollectedFromFriends>() = false;
    Ref<Key::MissionsVersionLastUpdate>() = 0;
    // 6 introductory popups
    for (Key k :
         {Key::HasShownHoverboardPopup, Key::ShouldShowHoverboardPopup, Key::HasShownFacebookPopup,
          Key::ShouldShowFacebookPopup, Key::HasShownMission1Popup, Key::ShouldShowMission1Popup,
          Key::HasShownMission2Popup, Key::ShouldShowMission2Popup, Key::HasShownCollectPopup,
          Key::ShouldShowCollectPopup, Key::HasShownAwardsIntroductionPopup,
          Key::HasShownHoverboardCustomizationIntroductionPopup, Key::HasShownTurboHeadstartIntroductionPopup,
          Key::IsSaveMePopupEnabled, Key::DummyFriendCollected, Key::DummyFriendShouldShow})
        std::get<bool>(SlotOf(k)) = false;
    Ref<Key::NumberOfRunsSinceLastGuideline>() = 0;
    Ref<Key::NumberOfRuns>() = 0;
    // 7 zeroed in place, sizes kept
    std::fill(_collectedCharacterTokens.begin(), _collectedCharacterTokens.end(), 0);
    std::fill(_unlockedTrophies.begin(), _unlockedTrophies.end(), false);
    std::fill(_achievementProgress.begin(), _achievementProgress.end(), 0);
    // 8 power-up tables over the keys they hold now
    for (auto& [type, amount] : _upgradeAmounts) amount = type == PowerupType::hoverboard ? 3 : 0;
    for (auto& [type, tier] : _upgradeTiers) tier = 0;
    // 9 new-character marks, boards, characters, outfits, rewards
    auto& collection = Collection();
    collection.isNew_zovuz = collection.isNew_zoz = collection.isNew_zudid = collection.isNew_vuradiz = true;
    Ref<Key::MissionCompletedSum>() = 0;
    _hasHoverboardBeenSeen.clear();
    _hoverboardUnlockStatus.clear();
    _inappHistory.clear();
    _currentHoverboard = Rovurirediz::BoardType::normal;
    _previousHoverboard = Rovurirediz::BoardType::normal;
    Ref<Key::BreadCrumbsShownOnFrontPage>() = 0;
    Ref<Key::UnreportedGames>() = 0;
    Ref<Key::UnreportedGamesTimestamp>() = 0;
    _hasCharacterBeenSeen.clear();
    Ref<Key::NeverAskForRating>() = false;
    Ref<Key::LastVersionRated>() = "";
    _characterThemesUnlocked.clear();
    _lastSelectedThemes.clear();
    _characterThemesSeen.clear();
    _pendingRewards.clear();
    // 10 live event
    Ref<Key::ShouldRestoreAfterEvent>() = false;
    Ref<Key::LastEventID>() = 0;
    Ref<Key::LastEventItemID>() = "";
    Ref<Key::LastTimeAnEventWasStarted>() = 0;
    Ref<Key::LastTimeAnEventHasBeenTried>() = 0;
    // 11 statistics and the rest
    _stats = std::make_unique<Statistics>();
    Ref<Key::AwardStatus>() = "";
    Ref<Key::HasCollectedFirstAwardReward>() = false;
    Ref<Key::AmountOfKeysToOpenSuperMysterybox>() = 0;
    Ref<Key::AmountOfCoinsToOpenMysterybox>() = 0;
    Ref<Key::LastShownTopRunIntroPopupVersionNumber>() = 0;
    Ref<Key::HasShownTopRunIntroductionPopup>() = false;
    Ref<Key::hasShownFriendCollectInfoIntroductionPopup>() = false;
    for (Key k :
         {Key::hasScratchShareResult, Key::HasGetScratchAward, Key::IsScratchAward, Key::HasScratchAward})
        std::get<bool>(SlotOf(k)) = false;
    Ref<Key::CharacterNameEventData>() = "";
    Ref<Key::holidayShareData>() = "";
    Ref<Key::dragonBoatActivityData>() = "";
    Ref<Key::CharacterNameCharacterIndex>() = 0;
    Ref<Key::AmountOfRiceDumplings>() = 0;
    Ref<Key::DataVersionId>() = 0;
    Ref<Key::AcCenterId>() = 0;
    Ref<Key::HasShownRedHot>() = false;
    // This progress is held by the missions part, which has to drop it itself.
    missions_->ForgetDailyMissionProgress();
}

void PlayerInfo::Log(std::string_view msg, const eng::Node* context) {
    SDebug::Log(msg, context);
}
void PlayerInfo::LogWarning(std::string_view msg, const eng::Node* context) {
    SDebug::LogWarning(msg, context);
}
void PlayerInfo::LogError(std::string_view msg, const eng::Node* context) {
    SDebug::LogError(msg, context);
}

PlayerInfo::ActivePickupSystemVersion PlayerInfo::GetActivePickupSystemVersion() {
    const auto value = ProfileServices::OnlineSetting(ONLINESETTINGS_PICKUP_SYSTEM_VERSION_KEY);
    // A missing setting silently selects both versions; an unknown text selects both as well, but
    // with a warning. The match is exact, so "2015 " with a trailing blank is unknown.
    if (!value) return ActivePickupSystemVersion::Version2014And2015;
    if (*value == "2014") return ActivePickupSystemVersion::Version2014;
    if (*value == "2015") return ActivePickupSystemVersion::Version2015;
    LogWarning("Incorrect formatting of PickupSystemVersion! - Defaulting.");
    return ActivePickupSystemVersion::Version2014And2015;
}

// ---- patterns ------------------------------------------------------------------------------------------

void PlayerInfo::SetCounted(std::int32_t& field, std::int32_t v, ProfileEvent<>* notify) {
    // Setting the same value changes nothing at all: no version step, no dirty flag and no event.
    if (field == v) return;
    auto& version = Ref<Key::DataVersionId>();
    // wrap instead of overflowing: the version only has to change, and signed overflow is undefined
    version = static_cast<std::int32_t>(static_cast<std::uint32_t>(version) + 1u);
    field = v;
    _dirty = true;
    // Comes last, so listeners read the new value and the new version. The event is optional and
    // may be null.
    if (notify && !notify->empty()) notify->invoke();
}

// The flag can only go up; a false value is ignored. With compare, a flag that is already set
// causes no further save, while without it each true raises _dirty again.
void PlayerInfo::SetOneWay(bool& field, bool v, bool compare) {
    if (!v) return;
    if (compare && field) return;
    field = true;
    _dirty = true;
}

// True on the stored day and, should the clock have gone back, on days before it. The flag lapses
// by itself: stored on 3 May, it reads false from 4 May on.
bool PlayerInfo::GetPerDay(const std::string& dateText) const {
    const auto today = ProfileClock::ParseDateTime(ProfileClock::TodayText());
    const auto stored = ProfileClock::ParseDateTime(dateText);
    // a text this culture cannot read counts as never
    return today && stored && *today <= *stored;
}

void PlayerInfo::SetPerDay(std::string& dateText, bool v) {
    // False is ignored: the flag cannot be taken back within the day.
    if (!v) return;
    dateText = ProfileClock::TodayText();
    _dirty = true;
}

namespace {
// The server's day text, or the device's when the setting is absent or not a date (the latter would
// otherwise throw on every read of a flag).
std::string ServerTodayText() {
    const auto server = ProfileServices::OnlineSetting("share_systime");
    if (server && ProfileClock::ParseDateTime(*server)) return *server;
    return ProfileClock::TodayText();
}
}  // namespace

bool PlayerInfo::GetPerDayServer(const std::string& dateText) const {
    const auto today = ProfileClock::ParseDateTime(ServerTodayText());
    const auto stored = ProfileClock::ParseDateTime(dateText);
    // The server's text may carry a time, so only the dates are compared. Otherwise a flag stored
    // at 09:00 would already read false at 18:00 on the same day.
    return today && stored && today->Date() <= stored->Date();
}

void PlayerInfo::SetPerDayServer(std::string& dateText, bool v) {
    if (!v) return;
    // Stored as the server wrote it, including a time if there is one, which the reading side cuts
    // off.
    dateText = ServerTodayText();
    _dirty = true;
}

bool PlayerInfo::IsSameDay(const std::string& dateText) {
    // Compares the texts themselves, so unlike GetPerDay a later stored day, or the same day
    // written in another format, gives false.
    return dateText == ProfileClock::TodayText();
}

void PlayerInfo::RefreshSameDay(std::string& dateText) {
    auto today = ProfileClock::TodayText();
    // Raises _dirty only when the day has changed, so repeated calls on one day ask for no save.
    if (dateText == today) return;
    dateText = std::move(today);
    _dirty = true;
}

bool PlayerInfo::GetStampWindow(const std::string& stamp) {
    const auto moment = StampToDateTime(stamp);
    if (!moment) return false;
    // Counts elapsed 24-hour spans, not calendar days: a stamp from 23:00 still holds at 22:00 the
    // next day, and no longer at 23:00. A text that is not a stamp has already given false.
    const auto wholeDays = (ProfileClock::NowLocal() - *moment).Days();
    return wholeDays < 1;
}

void PlayerInfo::SetStampWindow(std::string& stamp, bool v) {
    if (v) stamp = DateTimeToStamp(ProfileClock::NowLocal());
}

std::string PlayerInfo::DateTimeToStamp(DateTime localTime) {
    // Parts of a second are dropped. With an offset of +120 minutes, 1970-01-01 02:01:40 local
    // time becomes "100".
    const auto seconds = (localTime.Ticks() - LocalEpoch().Ticks()) / TimeSpan::TicksPerSecond;
    // The stamp stays within 32 bits: a moment outside that range is pinned to the nearer end
    // instead of wrapping round.
    const auto clamped = std::clamp<std::int64_t>(seconds, std::numeric_limits<std::int32_t>::min(),
                                                  std::numeric_limits<std::int32_t>::max());
    return std::to_string(clamped);
}

std::optional<DateTime> PlayerInfo::StampToDateTime(std::string_view timeStamp) {
    std::int64_t seconds = 0;
    auto [end, ec] = std::from_chars(timeStamp.data(), timeStamp.data() + timeStamp.size(), seconds);
    // The whole text has to be a number: "12x", " 12" and an empty text are refused, while a
    // leading minus is accepted.
    if (ec != std::errc{} || end != timeStamp.data() + timeStamp.size() || timeStamp.empty())
        return std::nullopt;
    // the count must fit as 100 ns ticks and land inside the calendar
    if (seconds > std::numeric_limits<std::int64_t>::max() / TimeSpan::TicksPerSecond ||
        seconds < std::numeric_limits<std::int64_t>::min() / TimeSpan::TicksPerSecond)
        return std::nullopt;
    const auto epoch = LocalEpoch();
    // Cannot overflow after the range check above.
    const auto delta = seconds * TimeSpan::TicksPerSecond;
    // The epoch is moved to the other side of each comparison, so the sum is formed only once it
    // is known to lie between 0 and MaxTicks.
    if (delta < -epoch.Ticks() || delta > DateTime::MaxTicks - epoch.Ticks()) return std::nullopt;
    return DateTime(epoch.Ticks() + delta, DateTimeKind::Local);
}

// ---- currencies, scores, records ------------------------------------------------------------------------

void PlayerInfo::highestScore(std::int32_t v) {
    auto& best = Ref<Key::HighestScore>();
    // The best score only goes up here. With a best of 500, a score of 800 makes the old best 500
    // and the new one 800; a score of 500 or less changes nothing.
    if (v <= best) return;
    _oldHighestScore = best;
    best = v;
    _dirty = true;
    if (!onHighScoreChanged.empty()) onHighScoreChanged.invoke();
}

void PlayerInfo::ResetHighestScoreTo(std::int32_t score) {
    // Set before the equality check, so both scores agree afterwards even when the best itself
    // does not change. Unlike highestScore, this can lower the best.
    _oldHighestScore = score;
    auto& best = Ref<Key::HighestScore>();
    if (score == best) return;
    best = score;
    _dirty = true;
    if (!onHighScoreChanged.empty()) onHighScoreChanged.invoke();
}

void PlayerInfo::StartGameDateTime(const std::string& v) {
    auto& field = Ref<Key::StartGameDateTime>();
    // Only a different value restarts what follows; setting the same text again keeps today's game
    // count.
    if (field == v) return;
    field = v;
    _dirty = true;
    Ref<Key::LDTVCanShowRedPoint>() = true;
    Ref<Key::TodayPlayGameTimes>() = 0;
}

std::int32_t PlayerInfo::IncrementUnreportedGames() {
    auto& count = Ref<Key::UnreportedGames>();
    // The timestamp belongs to the first game of a series, so it is taken only while the count is
    // still 0.
    if (count == 0) Ref<Key::UnreportedGamesTimestamp>() = ProfileClock::NowLocal().Ticks();
    ++count;
    _dirty = true;
    return count;
}

DateTime PlayerInfo::GetFirstUnreportedGameTimestamp() const {
    // Only warns: the stored timestamp is returned all the same, and after a clear it is that of
    // the former series.
    if (Get<Key::UnreportedGames>() < 1)
        LogWarning(
            "PlayerInfo.GetFirstUnreportedGameTimestamp should not be called when number of unreported games "
            "is < 1");
    return DateTime(Get<Key::UnreportedGamesTimestamp>(), DateTimeKind::Local);
}

void PlayerInfo::ClearUnreportedGames() {
    // The timestamp may stay, because the next increment finds a count of 0 and overwrites it.
    Ref<Key::UnreportedGames>() = 0;
    _dirty = true;
}

std::int32_t PlayerInfo::GetCurrentRank() const {
    const int sets = MissionsManager::GetNumberOfBasicMission();
    // Whole division: with 30 sets to a rank, set 65 gives rank 2. The starting set of -1 gives 0
    // there, and the check keeps a count of 0 from being a divisor.
    return sets > 0 ? currentMissionSet() / sets : 0;
}

bool PlayerInfo::IsNewUser() const {
    // Widened before adding, so the largest 32-bit set number cannot overflow. Sets -1 and 0
    // become 0 and 1 and count as new; set 1 becomes 2 and does not.
    const auto raw = std::clamp<std::int64_t>(static_cast<std::int64_t>(currentMissionSet()) + 1, 0, 30);
    return raw < 2;
}

bool PlayerInfo::isLocalSimCard() const {
    const auto setting = ProfileServices::OnlineSetting("UseLocalSimCard");
    // A missing or unreadable setting counts as off, and the profile's own flag matters only when
    // the setting is on.
    const bool enabled = setting && ProfileCodecs::ParseBool(*setting).value_or(false);
    return enabled && Get<Key::IsUseLocalSimCard>();
}

bool PlayerInfo::HasUnlockedRestore() const {
    // The version check masks the stored flag without changing it.
    return !ProfileServices::VersionWC() && Get<Key::HasUnlockedRestore>();
}

std::string PlayerInfo::ConfigCurrentId() {
    // configID is the cache that the first read fills; it has to live on, because that read also
    // clears the record on disk.
    return AccountFolders::ConfigCurrentId(ProfileServices::SaveFolder(), configID);
}

bool PlayerInfo::Editor_ChangeFile(const std::string& openid, const std::string& lastid) {
    bool broughtIn = false;
    // the running profile still holds the old account: from here on it must never be written
    const bool blockedBefore = StopSavesForFolderMove();
    if (!AccountFolders::ChangeFile(ProfileServices::SaveFolder(), openid, lastid, &broughtIn)) {
        // a refused or failed swap leaves the save folder as it was, so the running profile may still save
        Instance().dontSaveData = blockedBefore;
        return false;
    }
    if (!broughtIn) Editor_DeleteFile();
    return true;
}
