/*
 * Lends a fixed list of characters and boards for a paid period and takes them back once the
 * period is over. A delivered order leads through Deliver to Activate, which stores the end date,
 * unlocks what the player lacks and leaves a mark in the preference store for each item it
 * unlocked. ResetIfNecessary later compares the end date with the server's date and, by those
 * marks, removes the lent items and leaves the player's own. The marks are the link between the
 * two halves, so granting and taking back must keep them in step with the profile. Themes recorded
 * for an item are kept apart from its mark and can be unlocked again from that record.
 */
#include "shop/vip/ParentsModelManager.h"

#include <algorithm>

#include "data/settings/OnlineSettings.h"
#include "engine/core/Log.h"
#include "engine/platform/Prefs.h"
#include "framework/text/CDateTime.h"
#include "framework/util/EnumNames.h"
#include "meta/catalogue/CharacterThemes.h"
#include "meta/catalogue/HoverboardCustomizationData.h"
#include "meta/catalogue/HoverboardThemes.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoBoards.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "shop/iap/InAppData.h"
#include "shop/iap/PurchaseLedger.h"
#include "shop/vip/MembershipPurchases.h"
#include "shop/vip/VipPrefs.h"
#include "ui/framework/Strings.h"
#include "ui/wardrobe/UIModelController.h"

using Characters::CharacterType;
using Rovurirediz::BoardType;
using Tovrik::DateTime;

namespace {

constexpr const char* kHasBought = "HasBoughtParentsModel";
constexpr const char* kIsOn = "IsParentsModelOn";
constexpr const char* kEndDate = "ParentsModelEndDate";
constexpr const char* kLastCharacter = "ParentsModelLastTimeUnlockedCharacter";
constexpr const char* kLastBoard = "ParentsModelLastTimeUnlockedHoverboard";

DateTime today() {
    return Tovrik::CDateTime::Now().Date().WithKind(Tovrik::DateTimeKind::Local);
}

// Empty when the setting is absent, blank or does not parse. The callers treat that differently:
// Activate falls back to today(), while ResetIfNecessary does nothing.
std::optional<DateTime> serverDate() {
    const std::string text = OnlineSettings::instance().GetValue("share_systime", std::string());
    if (text.empty()) return std::nullopt;
    return VipPrefs::ParseDate(text);
}

// The stored key ends in the enumerator's name, not its number, so reordering the enum is harmless
// but renaming an entry cuts it off from its stored marks and themes.
template <class E>
std::string key(const char* prefix, E value) {
    return prefix + std::string(NameOf(value));
}

}  // namespace

ParentsModelManager::ParentsModelManager()
    : listUnlockCharacters{CharacterType::lucy,    CharacterType::tag,     CharacterType::ninja,
                           CharacterType::zovuz,   CharacterType::frank,   CharacterType::king,
                           CharacterType::zoz,     CharacterType::tousle,  CharacterType::zudid,
                           CharacterType::vuradiz, currentVersionCharacter},
      listUnlockRovurirediz{
          BoardType::snowboard,   BoardType::bouncer,  BoardType::hotrod,     BoardType::teleboard,
          BoardType::skullfire,   BoardType::lowrider, BoardType::speedboard, BoardType::greatWhiteWakeboard,
          BoardType::gliderboard, BoardType::rome,     BoardType::treehugger, BoardType::theoriginal,
          BoardType::surfboard,   BoardType::miami,    BoardType::monster,    currentVersionHoverboard} {}

bool ParentsModelManager::HasBought() const {
    return eng::Prefs::getInt(kHasBought, 0) != 0;
}
void ParentsModelManager::HasBought(bool v) {
    eng::Prefs::setInt(kHasBought, v ? 1 : 0);
}
// Both conditions count: a switch left at 1 reads as off once the purchase flag is cleared.
bool ParentsModelManager::IsOn() const {
    return eng::Prefs::getInt(kIsOn, 0) == 1 && HasBought();
}
void ParentsModelManager::IsOn(bool v) {
    eng::Prefs::setInt(kIsOn, v ? 1 : 0);
}

DateTime ParentsModelManager::EndDate() const {
    if (!eng::Prefs::hasKey(kEndDate)) return today();
    // An end date that does not read ends the period today, as one never stored does.
    return VipPrefs::ParseDate(eng::Prefs::getString(kEndDate, "")).value_or(today());
}
void ParentsModelManager::EndDate(const DateTime& d) {
    eng::Prefs::setString(kEndDate, VipPrefs::DayText(d));
}

// With nothing stored this answers a default name; the take-back then still tests that character's
// mark, so the default alone removes nothing.
std::string ParentsModelManager::LastTimeUnlockedCharacter() const {
    const std::string s = eng::Prefs::getString(kLastCharacter, "");
    return s.empty() ? std::string(NameOf(CharacterType::kim)) : s;
}
void ParentsModelManager::LastTimeUnlockedCharacter(const std::string& name) {
    eng::Prefs::setString(kLastCharacter, name);
}
std::string ParentsModelManager::LastTimeUnlockedHoverboard() const {
    const std::string s = eng::Prefs::getString(kLastBoard, "");
    return s.empty() ? std::string(NameOf(BoardType::sydneyBoard01)) : s;
}
void ParentsModelManager::LastTimeUnlockedHoverboard(const std::string& name) {
    eng::Prefs::setString(kLastBoard, name);
}

// The period runs from the server's day where one is known, otherwise from today(). A repeated
// activation sets the end date anew from that day instead of adding to the earlier one.
void ParentsModelManager::Activate() {
    const DateTime start = serverDate().value_or(today()).Date();
    EndDate(start + Tovrik::TimeSpan::FromDays(PERIOD));
    HasBought(true);
    IsOn(false);
    PlayerInfo& p = PlayerInfo::Instance();
    // Raised just for the character loop, where CollectToken completes characters, and lowered
    // again before the boards are handled.
    NeedToCloseUnlockCharacterAnimation = true;
    for (const CharacterType c : listUnlockCharacters) {
        // A character the player already has gets no new mark, so the take-back will not touch it.
        // On a repeated activation the characters lent before are complete too and keep the mark
        // they have.
        if (p.Collection().IsCollectionComplete(c)) continue;
        // The record first: a stop between the two can only leave a mark of an item still locked.
        SaveCharacter(c, 1);
        // The full price in tokens is added at once to complete the character; without a catalogue
        // entry the amount is 0. TakeBackCharacters works out its deduction in the same way.
        const auto model = Characters::Find(c);
        p.Collection().CollectToken(c, model ? model->Price : 0, false, true);
        NeedToRefreshCharacterScreen = true;
        // Remembered by name so that the take-back can still find this character when a later list
        // holds another in its place.
        if (c == currentVersionCharacter) LastTimeUnlockedCharacter(std::string(NameOf(c)));
    }
    NeedToCloseUnlockCharacterAnimation = false;
    for (const BoardType b : listUnlockRovurirediz) {
        if (p.Boards().isHoverboardUnlocked(b)) continue;
        SaveHoverboard(b, 1);
        p.Boards().UnlockHoverboard(b, false);
        NeedToRefreshBoardScreen = true;
        if (b == currentVersionHoverboard) LastTimeUnlockedHoverboard(std::string(NameOf(b)));
    }
    // Writes the marks and the end date; the profile with the unlocked items is not saved by this
    // method.
    eng::Prefs::save();
}

// Answers false for any other product. For its own, GrantOnce decides whether Activate runs, so
// Activate should not be called directly for an order.
bool ParentsModelManager::Deliver(const PurchaseOrder& order) {
    if (order.productId != InAppData::inAppTier32) return false;
    return MembershipPurchases::GrantOnce(order, "familymode", [this] { Activate(); });
}

void ParentsModelManager::TakeBackCharacters() {
    PlayerInfoCollection& collection = PlayerInfo::Instance().Collection();
    const auto takeBack = [&](CharacterType c) {
        const auto model = Characters::Find(c);
        collection.DecreaseToken(c, model ? model->Price : 0);
        SaveCharacter(c, 0);
        NeedToRefreshCharacterScreen = true;
    };
    for (const CharacterType c : listUnlockCharacters)
        if (IsUnlockedByParentsModel(c)) takeBack(c);
    // The current-version character of an earlier version, which this list may no longer hold.
    const std::string last = LastTimeUnlockedCharacter();
    // Searches every named character, not just the list. One taken back by the first loop has its
    // mark at 0 by now, so its tokens are not deducted a second time.
    for (const auto& [c, name] : Tovrik::Common::EnumNames<CharacterType>::entries)
        if (name == last && IsUnlockedByParentsModel(c)) takeBack(c);
}

void ParentsModelManager::TakeBackBoards() {
    PlayerInfoBoards& boards = PlayerInfo::Instance().Boards();
    const auto takeBack = [&](BoardType b) {
        boards.LockHoverboard(b);
        SaveHoverboard(b, 0);
        NeedToRefreshBoardScreen = true;
    };
    for (const BoardType b : listUnlockRovurirediz)
        if (IsUnlockedByParentsModel(b)) takeBack(b);
    const std::string last = LastTimeUnlockedHoverboard();
    // As with the characters, a board locked by the loop above has lost its mark and is passed
    // over here.
    for (const auto& [b, name] : Tovrik::Common::EnumNames<BoardType>::entries)
        if (name == last && IsUnlockedByParentsModel(b)) takeBack(b);
}

void ParentsModelManager::ResetIfNecessary() {
    if (!HasBought()) return;
    // Only the server's date ends the period: the device's clock is the player's to set.
    const std::optional<DateTime> server = serverDate();
    // Without a readable server date the period simply goes on, and the next call tries again.
    if (!server) return;
    // The end day still belongs to the period: with an end date of 10 May, a server date of 10 May
    // changes nothing and 11 May ends it.
    if (server->Date() <= EndDate().Date()) return;
    HasBought(false);
    IsOn(false);
    TakeBackCharacters();
    TakeBackBoards();
    eng::Prefs::save();
    PlayerInfo& p = PlayerInfo::Instance();
    // The selected character may be one just taken back, so this check has to follow
    // TakeBackCharacters. The shown model is changed as well, but only if its controller exists at
    // this moment.
    if (!p.Collection().IsCollectionComplete(p.Collection().currentCharacter())) {
        p.Collection().currentCharacter(CharacterType::slick);
        if (UIModelController* models = UIModelController::Instance()) {
            models->currentlyShownModel = CharacterType::slick;
            models->SelectCurrentModel();
        }
    }
    // Likewise needs the boards locked first; a selected board that is still unlocked stays
    // selected.
    if (!p.Boards().isHoverboardUnlocked(p.Boards().currentHoverboard()))
        p.Boards().currentHoverboard(BoardType::normal);
    p.SetDirty();
    p.Save();
}

// True only for a character Activate unlocked and that has not been taken back since; one the
// player earned reads 0.
bool ParentsModelManager::IsUnlockedByParentsModel(CharacterType c) const {
    return eng::Prefs::getInt(key(KEY_CHARACTER, c), 0) != 0;
}
bool ParentsModelManager::IsUnlockedByParentsModel(BoardType b) const {
    return eng::Prefs::getInt(key(KEY_HOVERBOARD, b), 0) != 0;
}
void ParentsModelManager::SaveCharacter(CharacterType c, int state) {
    eng::Prefs::setInt(key(KEY_CHARACTER, c), state);
}
void ParentsModelManager::SaveHoverboard(BoardType b, int state) {
    eng::Prefs::setInt(key(KEY_HOVERBOARD, b), state);
}

// One decimal digit per index: an index the record cannot hold is left out rather than misread later.
void ParentsModelManager::SaveCharacterThemes(CharacterType c, int themeIndex) {
    if (themeIndex < 0 || themeIndex > 9) return;
    const std::string k = key(KEY_CHARACTER_THEME, c);
    // Appends to the digits already there: "03" and index 7 give "037". A repeated index is stored
    // again, and the ownership check on reading deals with it.
    eng::Prefs::setString(k, eng::Prefs::getString(k, "") + std::to_string(themeIndex));
}
void ParentsModelManager::SaveHoverboardThemes(BoardType b, int themeIndex) {
    if (themeIndex < 0 || themeIndex > 9) return;
    const std::string k = key(KEY_HOVERBOARD_THEME, b);
    eng::Prefs::setString(k, eng::Prefs::getString(k, "") + std::to_string(themeIndex));
}

// Unlocks every recorded theme the player does not own yet. The record is left in place, so this
// may be called repeatedly.
void ParentsModelManager::UnlockThemesIfNecessary(CharacterType c) {
    const std::string k = key(KEY_CHARACTER_THEME, c);
    if (!eng::Prefs::hasKey(k) || !CharacterThemes::characterCustomThemes.contains(c)) return;
    PlayerInfoCollection& collection = PlayerInfo::Instance().Collection();
    for (const char digit : eng::Prefs::getString(k, "")) {
        // Skips any other character in the stored text, so the subtraction below yields 0 to 9.
        if (digit < '0' || digit > '9') continue;
        const int index = digit - '0';
        if (!collection.IsThemeUnlockedForCharacter(c, index)) collection.UnlockTheme(c, index, true);
    }
}

void ParentsModelManager::UnlockThemesIfNecessary(BoardType b) {
    const std::string k = key(KEY_HOVERBOARD_THEME, b);
    if (!eng::Prefs::hasKey(k) || !HoverboardThemes::hoverboardCustomThemes().contains(b)) return;
    HoverboardCustomizationData& owned = PlayerInfo::Instance().Boards().hoverboardCustomizationData();
    for (const char digit : eng::Prefs::getString(k, "")) {
        if (digit < '0' || digit > '9') continue;
        const int index = digit - '0';
        // Board themes are owned by identifier, so the recorded index is translated first; the
        // index itself is still handed on with the acquisition.
        const auto id = HoverboardThemes::GetThemeIdentifier(b, index);
        if (!owned.IsThemeOwned(b, id)) owned.SetThemeAcquired(b, id, index, true);
    }
}

// Splits a number written as year, month, day: 20240315 gives 2024, then 202403 % 100 = 3, then
// 15. The bounds keep the year at four digits and the casts in range; a day such as 20240231
// passes them and is left to TryFromParts.
std::optional<DateTime> ParentsModelManager::DateOfNumber(long long n) {
    if (n < 10000101 || n > 99991231) return std::nullopt;
    return DateTime::TryFromParts(static_cast<int>(n / 10000), static_cast<int>(n / 100 % 100),
                                  static_cast<int>(n % 100), 0, 0, 0, Tovrik::DateTimeKind::Local);
}

// Measures against the online setting, not the purchased period's EndDate. An absent setting falls
// back to a date long past and so gives zero.
Tovrik::TimeSpan ParentsModelManager::ParentModeTimeLeft() const {
    const int n = OnlineSettings::instance().GetValue("family_mode_end_time", 19700102);
    std::optional<DateTime> end = DateOfNumber(n);
    if (!end) {
        eng::Log::warning("ChangeToDateTime error:" + std::to_string(n));
        end = DateTime::FromParts(1970, 1, 1, 0, 0, 0, 0, Tovrik::DateTimeKind::Local);
    }
    // The end is midnight at the start of the named day, so that day is not included: for
    // 20240315, six hours are left at 18:00 on 14 March and none from 00:00 on the 15th. A
    // negative span is returned as zero.
    const Tovrik::TimeSpan left = *end - Tovrik::CDateTime::Now();
    return left.ticks > 0 ? left : Tovrik::TimeSpan{};
}

// Each title comes from the online settings when present there, otherwise from the localized
// strings; the two are looked up independently, so they can come from different sources.
void ParentsModelManager::GetTitle(std::string& title1, std::string& title2) const {
    const OnlineSettings& s = OnlineSettings::instance();
    title1 = s.GetValue("ParentsModeTitle1", Strings::Get("PARENTMODE_1TITLE"));
    title2 = s.GetValue("ParentsModeTitle2", Strings::Get("PARENTMODE_2TITLE"));
}
