/*
 * Reads and changes the board-related values of the player profile, which live in p_ and not in
 * this class. Tokens flow through CollectBoardToken, which unlocks the board through
 * UnlockHoverboard once the total reaches its price. Ownership combines the catalogue, where a
 * board may be always unlocked, with the stored status map. Restoring data takes the same unlock
 * path but skips analytics, the OnBoardUnlocked callback and the restore save.
 */
#include "meta/profile/PlayerInfoBoards.h"

#include "framework/analytics/EventLog.h"
#include "framework/analytics/TapReasonEvent.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "meta/progression/MysteryBox.h"
#include "online/account/binding/DataMigrateManager.h"
#include "online/social/SocialManager.h"
#include "shop/vip/ParentsModelManager.h"
#include "ui/framework/UIScreenController.h"

using Key = ProfileKey;
using Rovurirediz::BoardType;

BoardType PlayerInfoBoards::currentHoverboard() const {
    return p_._currentHoverboard;
}
void PlayerInfoBoards::currentHoverboard(BoardType b) {
    // Choosing the current board again neither marks the profile dirty nor reports a change event.
    if (p_._currentHoverboard == b) return;
    p_._currentHoverboard = b;
    p_.SetDirty();
    TapReasonEvent::ReportCustomEvent("CHANGE_SKATEBOARD", TapReasonCustomEventResult::NEUTRAL);
}
BoardType PlayerInfoBoards::previousHoverboard() const {
    return p_._previousHoverboard;
}
void PlayerInfoBoards::previousHoverboard(BoardType b) {
    p_.SetPlain(p_._previousHoverboard, b);
}

// Created on first use, so callers never get a null object; creating it does not mark the profile
// dirty. The reference is valid only until the setter below replaces the object.
HoverboardCustomizationData& PlayerInfoBoards::hoverboardCustomizationData() {
    if (!p_._hoverboardCustomizationData)
        p_._hoverboardCustomizationData = std::make_unique<HoverboardCustomizationData>("");
    return *p_._hoverboardCustomizationData;
}

void PlayerInfoBoards::hoverboardCustomizationData(std::unique_ptr<HoverboardCustomizationData> data) {
    // Null is turned into empty data, so the stored pointer is not left null.
    if (!data) data = std::make_unique<HoverboardCustomizationData>("");
    p_._hoverboardCustomizationData = std::move(data);
    p_.SetDirty();
}

int PlayerInfoBoards::amountOfRiceDumplings() const {
    return p_.Get<Key::AmountOfRiceDumplings>();
}

bool PlayerInfoBoards::hasShownHoverboardCustmoizationIntroductionPopup() const {
    return p_.Get<Key::HasShownHoverboardCustomizationIntroductionPopup>();
}
void PlayerInfoBoards::hasShownHoverboardCustmoizationIntroductionPopup(bool v) {
    p_.Set<Key::HasShownHoverboardCustomizationIntroductionPopup>(v);
}
int PlayerInfoBoards::gameOverHoverboardAdIndex() const {
    return p_.Get<Key::GameOverHoverboardAdIndex>();
}
void PlayerInfoBoards::gameOverHoverboardAdIndex(int v) {
    p_.Set<Key::GameOverHoverboardAdIndex>(v);
}
bool PlayerInfoBoards::HasSendHolidayCharacterInfo() const {
    return p_.Get<Key::HasSendHolidayCharacterInfo>();
}
void PlayerInfoBoards::HasSendHolidayCharacterInfo(bool v) {
    p_.SetAlways(p_.Ref<Key::HasSendHolidayCharacterInfo>(), v);
}
bool PlayerInfoBoards::HasSendHolidayBoardInfo() const {
    return p_.Get<Key::HasSendHolidayBoardInfo>();
}
void PlayerInfoBoards::HasSendHolidayBoardInfo(bool v) {
    p_.SetAlways(p_.Ref<Key::HasSendHolidayBoardInfo>(), v);
}

// The catalogue is asked first, so an always unlocked board needs no entry in the map. A board
// with no entry counts as locked.
bool PlayerInfoBoards::isHoverboardUnlocked(BoardType b) const {
    const auto board = Rovurirediz::Find(b);
    if (board && board->unlockType == Rovurirediz::UnlockType::alwaysUnlocked) return true;
    auto it = p_._hoverboardUnlockStatus.find(b);
    return it != p_._hoverboardUnlockStatus.end() && it->second;
}

void PlayerInfoBoards::UnlockHoverboard(BoardType b, bool forRestoreData) {
    // Must run before the status is set below, or the board would already look unlocked and the
    // event would never be logged.
    if (!isHoverboardUnlocked(b) && !forRestoreData) {
        EventLog::LogStr(EventLogType::UnlockHoverboard, "UnlockNormal", std::string(NameOf(b)));
        TapReasonEvent::ReportCustomEvent("UNLOCK_NEW_SKATEBOARD", TapReasonCustomEventResult::POSITIVE);
    }
    // Set before the callback, so a listener that asks isHoverboardUnlocked already gets true.
    p_._hoverboardUnlockStatus[b] = true;
    if (!forRestoreData) {
        if (!OnBoardUnlocked.empty()) OnBoardUnlocked.invoke(b);
        // Either a bound phone number or an unlocked restore is enough to save the restore data.
        if (DataMigrateManager::Instance().HasBoundPhoneNumber() || p_.HasUnlockedRestore())
            SocialManager::instance().SaveRestoreData(true);
    }
    p_.SetDirty();
    ParentsModelManager::Instance().UnlockThemesIfNecessary(b);
}

// A board without an entry is left alone and the profile stays clean. An always unlocked board
// still reports as unlocked afterwards, because the catalogue overrides the map.
void PlayerInfoBoards::LockHoverboard(BoardType b) {
    auto it = p_._hoverboardUnlockStatus.find(b);
    if (it == p_._hoverboardUnlockStatus.end()) return;
    it->second = false;
    p_.SetDirty();
}

void PlayerInfoBoards::CollectBoardToken(BoardType b, int amount) {
    // A reference into the profile, so the addition is stored at once. The same counter is used
    // whichever board is passed.
    auto& count = p_.Ref<Key::AmountOfRiceDumplings>();
    count += amount;
    p_.SetDirty();
    const auto board = Rovurirediz::Find(b);
    // Reaching the price exactly is enough: with a price of 50, going from 45 to 50 unlocks the
    // board. The tokens stay added on an early return, and the total is not reduced by the unlock.
    if (isHoverboardUnlocked(b) || !board || count < board->price) return;
    UnlockHoverboard(b, false);
    UIScreenController::ShowUnlockAnimationForHoverboard(b);
    // a board owned now may be the super box's board-token prize
    MysteryBox::SetBoardTokenActive();
}

bool PlayerInfoBoards::HasHoverboardBeenSeen(BoardType b) const {
    const auto board = Rovurirediz::Find(b);
    // Only boards new in this update can be unseen; older and unknown ones count as seen.
    if (!board || !board->isNewInThisUpdate) return true;
    auto it = p_._hasHoverboardBeenSeen.find(b);
    return it != p_._hasHoverboardBeenSeen.end() && it->second;
}

void PlayerInfoBoards::MarkHoverboardAsSeen(BoardType b) {
    p_._hasHoverboardBeenSeen[b] = true;
    p_.SetDirty();
}

int PlayerInfoBoards::OwnedAvatarFrame() const {
    return p_.Get<Key::OwnedAvatarFrame>();
}
void PlayerInfoBoards::OwnedAvatarFrame(int v) {
    p_.Set<Key::OwnedAvatarFrame>(v);
}
int PlayerInfoBoards::UsingAvatarFrame() const {
    return p_.Get<Key::UsingAvatarFrame>();
}
void PlayerInfoBoards::UsingAvatarFrame(int v) {
    // Returning early on an unchanged value keeps OnUsingFrameChanged to real changes. The new
    // frame is stored before the callback, so a listener reads the new value.
    if (p_.Get<Key::UsingAvatarFrame>() == v) return;
    p_.Ref<Key::UsingAvatarFrame>() = v;
    p_.SetDirty();
    if (!OnUsingFrameChanged.empty()) OnUsingFrameChanged.invoke();
}

bool PlayerInfoBoards::ShouldShowStickersForCharacterThemes() const {
    return p_.Get<Key::HasShownHoverboardPopup>() && p_.Get<Key::HasShownFacebookPopup>() &&
           p_.Get<Key::HasShownMission1Popup>();
}

// Entries are set to false, not erased. The normal board keeps its status, and boards the
// catalogue marks as always unlocked still report as unlocked.
void PlayerInfoBoards::DebugDeleteAllHoverboard() {
    for (auto& [b, unlocked] : p_._hoverboardUnlockStatus)
        if (b != BoardType::normal) unlocked = false;
    p_.SetDirty();
}

void PlayerInfoBoards::DebugUnlockCharactersAndHoverboard(bool /*turnOn*/) {
    auto& collection = p_.Collection();
    for (const auto c : Characters::characterOrder) {
        if (c == Characters::CharacterType::Pirates || collection.IsCollectionComplete(c)) continue;
        const auto model = Characters::Find(c);
        // Hands over the full price in one call, or 0 when the character has no catalogue entry.
        collection.CollectToken(c, model ? model->Price : 0, true, true);
    }
    for (const auto b : Rovurirediz::boardOrder)
        if (b != BoardType::cloudBoard && !isHoverboardUnlocked(b)) UnlockHoverboard(b, true);
}
