/*
 * Answers which offers the player may still buy or be shown, and records purchases, popups and
 * trials in the PlayerInfo it refers to. Dates are mostly stored as text and parsed on each read,
 * with unreadable text treated as no date. Some reads also change state: TryTimes can zero a
 * count, HasChangeCCHDate can stamp today, and the mystery-box counters refresh the prompts data
 * first. The setters differ in whether they mark the profile dirty, so check that before relying
 * on a save.
 */
#include "meta/profile/PlayerInfoOffers.h"

#include "framework/analytics/SDebug.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoPrompts.h"
#include "meta/profile/ProfileDays.h"
#include "meta/profile/ProfileServices.h"
#include "shop/offers/CustomizationGetFlag.h"

using Key = ProfileKey;
using Tier = InAppData::BundleTier;

void PlayerInfoOffers::UpdateLastPurchasedBundle() {
    SDebug::Log("#### UpdateLastPurchasedBundle");
    auto& tier = p_._lastPurchasedBundle;
    // Stops the cast below from stepping beyond BundleTier3.
    if (tier >= Tier::BundleTier3) return;
    tier = static_cast<Tier>(static_cast<int>(tier) + 1);
    p_.SetDirty();
}

namespace {
// Ties each of the three product ids to its bought flag. The match is exact, and any other id
// gives null, which both callers check.
PlayerInfo::ValueContainer<bool>* BundleFlag(PlayerInfo& p, const std::string& id) {
    if (id == "com.tovrek.velmorglidders.FirstGift")
        return &p.Container<ProfileKey::Singapore_IsTier1Buyed>();
    if (id == "com.tovrik.velmorglidders.bundletier8")
        return &p.Container<ProfileKey::Singapore_IsTier2Buyed>();
    if (id == "com.tovrik.velmorglidders.bundletier15")
        return &p.Container<ProfileKey::Singapore_IsTier3Buyed>();
    return nullptr;
}
}  // namespace

// An unknown product is reported as not buyable rather than as not yet bought.
bool PlayerInfoOffers::CanBuyBundle(const std::string& productId) const {
    const auto* flag = BundleFlag(p_, productId);
    return flag && !flag->Value();
}

void PlayerInfoOffers::SetBuyedBundle(const std::string& productId, bool v) {
    if (auto* flag = BundleFlag(p_, productId)) flag->Value(v);
}

// When VersionGoogle() is true the answer is false whatever the stored flag says.
bool PlayerInfoOffers::canBuyThanksGifts() const {
    return !ProfileServices::VersionGoogle() && p_.Get<Key::canBuyThanksGifts>();
}

void PlayerInfoOffers::updateCusomizationFlag(const CustomizationGetFlag& m) {
    // Price and price type together identify a package; the version is only data attached to it. A
    // known pair is updated in place, so this method never adds a second entry for it.
    for (auto& f : p_._customizationGetFlag) {
        if (CustomizationGetFlags::SamePrice(f.price, m.price) && f.priceType == m.priceType) {
            // no dirty mark: the purchase that bought the new version saves it with its own grant
            f.version = m.version;
            return;
        }
    }
    p_._customizationGetFlag.push_back(m);
    p_.SetDirty();
}

bool PlayerInfoOffers::ShouldShowPackageCenter() const {
    return ProfileDays::IsDueOnServerDate(p_.Get<Key::LastDateShowPackageCenter>());
}
void PlayerInfoOffers::ShouldShowPackageCenter(bool v) {
    // Passing false does nothing: a day once recorded cannot be taken back through this setter.
    if (!v) return;
    p_.Ref<Key::LastDateShowPackageCenter>() = ProfileDays::ServerTodayText();
    p_.SetDirty();
}

// The value is stored by enumerator name, not number. Reordering the enum keeps old saves
// readable, while renaming an enumerator makes them read as None.
PlayerInfo::LastShowGiftType_SC_Enum PlayerInfoOffers::LastShowGiftType_SC() const {
    return EnumFromName<PlayerInfo::LastShowGiftType_SC_Enum>(p_.Get<Key::LasVeGas_LastShowGiftType_SC>())
        .value_or(PlayerInfo::LastShowGiftType_SC_Enum::None);
}
void PlayerInfoOffers::LastShowGiftType_SC(PlayerInfo::LastShowGiftType_SC_Enum v) {
    p_.SetAlways(p_.Ref<Key::LasVeGas_LastShowGiftType_SC>(), std::string(NameOf(v)));
}

namespace {
Tovrik::DateTime ReadMoment(const std::string& text) {
    return ProfileClock::ParseDateTime(text).value_or(Tovrik::DateTime::MinValue());
}
}  // namespace

Tovrik::DateTime PlayerInfoOffers::LastBuySuperLimitPackageTime() const {
    return ReadMoment(p_.Get<Key::LastBuySuperLimitPackageTime>());
}
void PlayerInfoOffers::LastBuySuperLimitPackageTime(Tovrik::DateTime v) {
    p_.SetAlways(p_.Ref<Key::LastBuySuperLimitPackageTime>(), ProfileClock::GeneralDateTime(v));
}
Tovrik::DateTime PlayerInfoOffers::LastPackageEndTime() const {
    return ReadMoment(p_.Get<Key::LastPackageEndTime>());
}
void PlayerInfoOffers::LastPackageEndTime(Tovrik::DateTime v) {
    p_.SetAlways(p_.Ref<Key::LastPackageEndTime>(), ProfileClock::GeneralDateTime(v));
}

void PlayerInfoOffers::CheckShowPackagePopupTimes() {
    const auto todayText = ProfileDays::ServerTodayText();
    const auto today = ProfileClock::ParseDateTime(todayText);
    const auto stored = ProfileClock::ParseDateTime(p_.Get<Key::LastDateShowPackageCenterPopup>());
    // Resets the count only when the server day is later than the stored one: stored 3 May and
    // today 4 May resets, while the same or an earlier day does not. An unreadable server date
    // changes nothing; an unreadable stored date counts as a new day.
    if (!today || (stored && today->Date() <= stored->Date())) return;
    p_.Ref<Key::ShowPackageCenterPopupTimes>() = 0;
    p_.Ref<Key::LastDateShowPackageCenterPopup>() = todayText;
    p_.SetDirty();
}

// Uses TodayText from ProfileClock, not the server day used for the package centre. Zeroing the
// count leaves the old date in place, so call this before SetTryTimes: if yesterday ended at 3,
// SetTryTimes alone would store 4 under today's date.
int PlayerInfoOffers::TryTimes(int key) {
    auto date = p_._packageTryDate.find(key);
    auto times = p_._packageTryTimes.find(key);
    if (date == p_._packageTryDate.end() || times == p_._packageTryTimes.end()) return 0;
    const auto stored = ProfileClock::ParseDateTime(date->second);
    const auto today = ProfileClock::ParseDateTime(ProfileClock::TodayText());
    // a new day's count starts at 0 here, before each trial; it reaches the disk with the next save
    if (!stored || (today && *stored < *today)) times->second = 0;
    return times->second;
}

void PlayerInfoOffers::SetTryTimes(int id) {
    const auto today = ProfileClock::TodayText();
    p_._packageTryDate[id] = today;
    ++p_._packageTryTimes[id];  // absent in either table: starts at 1
    // no dirty mark: a trial is counted on disk with the next save some other change asks for
}

Rovurirediz::BoardType PlayerInfoOffers::nextShowHoverboardTryType() const {
    return p_._nextShowHoverboardTryType;
}

void PlayerInfoOffers::nextShowHoverboardTryType(Rovurirediz::BoardType b) {
    if (p_._nextShowHoverboardTryType == b) return;
    p_._nextShowHoverboardTryType = b;
    p_.SetDirty();
}

// True while no usable date is recorded, meaning the text is unreadable or holds the minimum date.
bool PlayerInfoOffers::IsLastChangeCChDate_New() const {
    const auto stored = ProfileClock::ParseDateTime(p_.Get<Key::LastChangeCCHDate>());
    return !stored || *stored == Tovrik::DateTime::MinValue();
}

// The first call without a recorded date starts the period: it stamps today and returns true, so
// merely asking can change the profile.
bool PlayerInfoOffers::HasChangeCCHDate() {
    if (IsLastChangeCChDate_New()) {
        p_.Ref<Key::LastChangeCCHDate>() = ProfileClock::TodayText();
        p_.SetDirty();
        return true;
    }
    // Dereferencing is valid here because the check above has already returned for any text that
    // does not parse.
    const auto stored = *ProfileClock::ParseDateTime(p_.Get<Key::LastChangeCCHDate>());
    const auto days = ProfileDays::DaysBetween(ProfileClock::NowLocal(), stored);
    // A day count that is unavailable, zero or negative gives true; only a positive count gives
    // false.
    return !days || *days <= 0;
}

void PlayerInfoOffers::HasChangeCCHDate(bool v) {
    if (!v) return;
    p_.Ref<Key::LastChangeCCHDate>() = ProfileClock::TodayText();
    p_.SetDirty();
}

// Not const because RefleshData runs before the read and may change the profile. The setter does
// not refresh, so to raise the count, read it here first and then store the result plus one.
int PlayerInfoOffers::MysteryBoxLimitedNum() {
    p_.Prompts().RefleshData();
    return p_.Get<Key::MysteryBoxLimitedNum>();
}
void PlayerInfoOffers::MysteryBoxLimitedNum(int v) {
    // A trace of the day's box count, as information: a box bought is no error.
    SDebug::Log("set MysteryBoxLimitedNum:" + std::to_string(v));
    p_.SetAlways(p_.Ref<Key::MysteryBoxLimitedNum>(), v);
}
int PlayerInfoOffers::SuperMysteryBoxLimitedNum() {
    p_.Prompts().RefleshData();
    return p_.Get<Key::SuperMysteryBoxLimitedNum>();
}
void PlayerInfoOffers::SuperMysteryBoxLimitedNum(int v) {
    SDebug::Log("set SuperMysteryBoxLimitedNum:" + std::to_string(v));
    p_.SetAlways(p_.Ref<Key::SuperMysteryBoxLimitedNum>(), v);
}
