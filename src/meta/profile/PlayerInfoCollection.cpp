/*
 * Tracks what the player owns and wears per character. A character is owned when its token count
 * reaches a threshold worked out from the catalogue, not through a stored flag. CollectToken is
 * the main path: it adds tokens, then either detects the moment of the unlock or buys outfits
 * through UnlockTheme, and ends with events and a backup. Outfit numbers are 1-based, with 0 for
 * the default look. Restored data takes the same path with forRestoreData set, which silences this
 * class's events, analytics and backups.
 */
#include "meta/profile/PlayerInfoCollection.h"
#include "meta/catalogue/CharacterThemes.h"
#include "meta/catalogue/EffectSkillManager.h"

#include <algorithm>

#include "framework/analytics/EventLog.h"
#include "framework/analytics/TapReasonEvent.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/progression/MissionsManager.h"
#include "online/account/binding/DataMigrateManager.h"
#include "online/social/SocialManager.h"
#include "run/character/Character.h"
#include "run/control/Game.h"
#include "run/rendering/CharacterRendering.h"
#include "shop/vip/ParentsModelManager.h"

using Key = ProfileKey;
using Characters::CharacterType;

namespace {
// Characters on this list move by defaultPrice per call, whatever amount the caller gives, both
// when tokens are added and when they are taken.
bool CountsAsDefaultPrice(CharacterType c) {
    const auto& list = Characters::listCharactersChangeUnlockTypeAndPrice;
    return std::find(list.begin(), list.end(), c) != list.end();
}
bool Contains(const std::vector<int>& v, int x) {
    return std::find(v.begin(), v.end(), x) != v.end();
}
}  // namespace

CharacterType PlayerInfoCollection::currentCharacter() const {
    return static_cast<CharacterType>(p_.Get<Key::CurrentCharacter>());
}

void PlayerInfoCollection::currentCharacter(CharacterType c) {
    const int v = static_cast<int>(c);
    if (p_.Get<Key::CurrentCharacter>() == v) return;
    p_.Ref<Key::CurrentCharacter>() = v;
    p_.SetDirty();
    TapReasonEvent::ReportCustomEvent("CHANGE_CHARACTER", TapReasonCustomEventResult::NEUTRAL);
}

int PlayerInfoCollection::GetIndexForLastSelectedTheme(CharacterType c) const {
    auto it = p_._lastSelectedThemes.find(c);
    const auto* themes = CharacterThemes::TryGetCustomThemesForChar(c);
    // A stored index is 1-based, so with 3 outfits 3 is still valid and 4 falls back to 0, the
    // default look. This covers a catalogue with fewer outfits than the stored choice needs.
    if (it == p_._lastSelectedThemes.end() || !themes || it->second > static_cast<int>(themes->size()))
        return 0;
    return it->second;
}

void PlayerInfoCollection::SetLastSelectedTheme(CharacterType c, int themeIndex) {
    // The default look is stored as no entry at all, which the getter reads as 0. Erasing first
    // also clears an older choice when themeIndex is 0.
    p_._lastSelectedThemes.erase(c);
    if (themeIndex > 0) p_._lastSelectedThemes[c] = themeIndex;
    p_.SetDirty();
    TapReasonEvent::ReportCustomEvent("CHANGE_CHARACTER_CLOTH", TapReasonCustomEventResult::NEUTRAL);
}

void PlayerInfoCollection::ThemeSeen(CharacterType c, int index) {
    p_._characterThemesSeen[c].push_back(index);
    p_.SetDirty();
}

bool PlayerInfoCollection::IsThemeSeenForCharacter(CharacterType c, int index) const {
    // The default look does not count as seen, even after ThemeSeen has stored a 0 for it.
    if (index == 0) return false;
    auto it = p_._characterThemesSeen.find(c);
    return it != p_._characterThemesSeen.end() && Contains(it->second, index);
}

void PlayerInfoCollection::UnlockTheme(CharacterType c, int index, bool forRestoreData) {
    MissionsManager::Instance().PlayerDidThis(MissionTarget::UnLockRole, 1, false);
    auto& unlocked = p_._characterThemesUnlocked[c];
    // An outfit already on the list ends the call here, so the list stays free of duplicates and
    // OwnThemes can simply add up the list sizes.
    if (Contains(unlocked, index)) return;
    unlocked.push_back(index);
    p_.SetDirty();
    if (!forRestoreData) {
        if (!OnCharacterOutfitUnlocked.empty()) OnCharacterOutfitUnlocked.invoke(c, index);
        SaveRestoreDataIfBound();
        TapReasonEvent::ReportCustomEvent("UNLOCK_NEW_CHARACTER_CLOTH", TapReasonCustomEventResult::POSITIVE);
    }
    // Done for restored outfits as well, so that family mode's record covers them for the
    // characters it unlocked.
    auto& parents = ParentsModelManager::Instance();
    if (parents.IsUnlockedByParentsModel(c)) parents.SaveCharacterThemes(c, index);
}

bool PlayerInfoCollection::IsThemeUnlockedForCharacter(CharacterType c, int index) const {
    if (index == 0) return true;
    auto it = p_._characterThemesUnlocked.find(c);
    return it != p_._characterThemesUnlocked.end() && Contains(it->second, index);
}

int PlayerInfoCollection::OwnThemes() const {
    int n = 0;
    for (const auto& [c, list] : p_._characterThemesUnlocked) n += static_cast<int>(list.size());
    return n;
}

// Growing the array can move it, so a reference from here must not be held across a call that may
// collect tokens for another character. CollectToken asks again at each use, as events are raised
// in between.
int& PlayerInfoCollection::Tokens(CharacterType c) {
    const auto index = static_cast<std::size_t>(c);
    // the array is indexed by the type's value; a catalogue with gaps grows it to fit
    if (index >= p_._collectedCharacterTokens.size()) p_._collectedCharacterTokens.resize(index + 1, 0);
    return p_._collectedCharacterTokens[index];
}

int PlayerInfoCollection::GetCollectedTokens(CharacterType c) const {
    const auto index = static_cast<std::size_t>(c);
    return index < p_._collectedCharacterTokens.size() ? p_._collectedCharacterTokens[index] : 0;
}

bool PlayerInfoCollection::IsCollectionComplete(CharacterType c) const {
    // Asked every frame by the offers that wait for a character: the row is read in place, not copied.
    const Characters::Model* model = Characters::characterData.Peek(c);
    if (!model) return false;
    const long long tokens = GetCollectedTokens(c);
    switch (model->unlockType) {
        case Characters::UnlockType::free:
            return true;
        case Characters::UnlockType::tokens:
            return tokens >= model->Price;
        case Characters::UnlockType::coins:
            // A token stands for 2000 here and for 200 in the default case: a price of 10000 takes
            // 5 tokens or 50. The count is a long long so that the product does not overflow an
            // int.
            return tokens * 2000 >= model->Price;
        default:
            return tokens * 200 >= model->Price;
    }
}

void PlayerInfoCollection::SaveRestoreDataIfBound() {
    if (DataMigrateManager::Instance().HasBoundPhoneNumber() || p_.HasUnlockedRestore())
        SocialManager::instance().SaveRestoreData(true);
}

void PlayerInfoCollection::CollectToken(CharacterType c, int amount, bool forRestoreData,
                                        bool callTokenPickUp) {
    // Taken before the add, because the branches below differ: an owned character spends tokens on
    // outfits, while one that becomes complete now reports its unlock. No outfit is bought in the
    // same call as the unlock.
    const bool wasComplete = IsCollectionComplete(c);
    Tokens(c) += CountsAsDefaultPrice(c) ? Characters::defaultPrice : amount;
    if (wasComplete) {
        // Restored tokens are only added: no outfit is bought with them, and family mode puts back
        // the ones it recorded.
        if (forRestoreData) {
            p_.SetDirty();
            ParentsModelManager::Instance().UnlockThemesIfNecessary(c);
            return;
        }
        if (const auto* themes = CharacterThemes::TryGetCustomThemesForChar(c)) {
            // Goes through the outfits in catalogue order, each priced against what the earlier
            // ones left: with 60 tokens and locked outfits at 40 and 30, the first is bought and
            // the remaining 20 do not reach the second.
            for (std::size_t i = 0; i < themes->size(); ++i) {
                const auto& theme = (*themes)[i];
                // An outfit owned already is neither charged nor reported again.
                if (theme.unlockType != Characters::UnlockType::tokens || theme.price > Tokens(c) ||
                    IsThemeUnlockedForCharacter(c, static_cast<int>(i) + 1))
                    continue;
                UnlockTheme(c, static_cast<int>(i) + 1, false);
                Tokens(c) -= theme.price;
            }
        }
    } else if (!forRestoreData && IsCollectionComplete(c)) {
        // Reached only by a call that lifts the count to the threshold, so further tokens for an
        // owned character do not report the unlock again.
        EventLog::LogStr(EventLogType::UnlockCharacter, "UnlockNormal", std::string(NameOf(c)));
        TapReasonEvent::ReportCustomEvent("UNLOCK_CHARACTER", TapReasonCustomEventResult::POSITIVE);
        if (!OnCharacterUnlocked.empty()) OnCharacterUnlocked.invoke(c);
    }
    p_.SetDirty();
    if (!forRestoreData) {
        if (callTokenPickUp && !OnTokenCollected.empty()) OnTokenCollected.invoke(c);
        SaveRestoreDataIfBound();
    }
    // Family mode's recorded outfits come back with an owned character only, not with a token short of it.
    if (IsCollectionComplete(c)) ParentsModelManager::Instance().UnlockThemesIfNecessary(c);
}

void PlayerInfoCollection::DecreaseToken(CharacterType c, int amount) {
    if (static_cast<std::size_t>(c) >= p_._collectedCharacterTokens.size()) return;
    auto& tokens = Tokens(c);
    // Computed in long long and cut at 0: 3 tokens less 5 leave 0, not -2.
    const long long next =
        static_cast<long long>(tokens) - (CountsAsDefaultPrice(c) ? Characters::defaultPrice : amount);
    tokens = next < 0 ? 0 : static_cast<int>(next);
    p_.SetDirty();
}

bool PlayerInfoCollection::IsTokenUseful(CharacterType c, const CelebrationReward* currentReward,
                                         bool isDoubling) const {
    // Tokens already waiting among the pending rewards count against the need, so the answer turns
    // false once they will cover it.
    long long pending = 0;
    for (const auto& r : p_._pendingRewards)
        if (r.rewardType == CelebrationRewardType::token && r.characterType == static_cast<int>(c))
            pending += r.amount;
    // The need is the character's price while it is incomplete, plus the locked outfits sold for
    // tokens. With 50 and 30 that is 80; holding 40 leaves 40 to find, so 25 pending tokens give
    // true and 40 give false.
    long long price = 0;
    if (!IsCollectionComplete(c))
        if (const auto model = Characters::Find(c)) price = model->Price;
    if (const auto* themes = CharacterThemes::TryGetCustomThemesForChar(c))
        for (std::size_t i = 0; i < themes->size(); ++i)
            if (!IsThemeUnlockedForCharacter(c, static_cast<int>(i) + 1) &&
                (*themes)[i].unlockType == Characters::UnlockType::tokens)
                price += (*themes)[i].price;
    long long have = GetCollectedTokens(c);
    // The amount is added without a look at the reward's type or character, so the caller must
    // pass one that holds tokens of c. When doubling, it is left out.
    if (!isDoubling && currentReward) have += currentReward->amount;
    return have < price && price - have > pending;
}

bool PlayerInfoCollection::IsCharacterNew(CharacterType c) const {
    const auto model = Characters::Find(c);
    // The catalogue flag comes first: the isNew_ members can only hide a mark, not give one to a
    // character the catalogue does not call new.
    if (!model || !model->isNewInThisUpdate) return false;
    // only four characters carry a new mark; the catalogue names them
    const auto name = NameOf(c);
    if (name == "zovuz") return isNew_zovuz;
    if (name == "zoz") return isNew_zoz;
    if (name == "zudid") return isNew_zudid;
    if (name == "vuradiz") return isNew_vuradiz;
    return false;
}

bool PlayerInfoCollection::HasCharacterBeenSeen(CharacterType c) const {
    const auto model = Characters::Find(c);
    // A character that is not new, or that the catalogue lacks, reads as seen. Only new ones
    // depend on the stored map, where no entry means unseen.
    if (!model || !model->isNewInThisUpdate) return true;
    auto it = p_._hasCharacterBeenSeen.find(c);
    return it != p_._hasCharacterBeenSeen.end() && it->second;
}

void PlayerInfoCollection::MarkCharacterAsSeen(CharacterType c) {
    p_._hasCharacterBeenSeen[c] = true;
    p_.SetDirty();
}

void PlayerInfoCollection::SetLastCharacterSentToServer(int character, int characterTheme) {
    if (character == lastCharacterSentToServer_ && characterTheme == lastCharacterThemeSentToServer_) return;
    lastCharacterSentToServer_ = character;
    lastCharacterThemeSentToServer_ = characterTheme;
    p_.SetDirty();
}

bool PlayerInfoCollection::shouldSendCharacterToServer() const {
    if (lastCharacterSentToServer_ != static_cast<int>(currentCharacter())) return true;
    // Past the first test the character sent is the current one, so this compares the outfit now
    // selected with the one sent.
    return lastCharacterThemeSentToServer_ !=
           GetIndexForLastSelectedTheme(static_cast<CharacterType>(lastCharacterSentToServer_));
}

void PlayerInfoCollection::CollectEffectsSkills(int index, int price) {
    if (index < 0 || index >= static_cast<int>(p_._collectedEffectsSkills.size())) return;
    // Overwrites the cell instead of adding to it. Ownership is not stored:
    // HasCollectEffectsSkills compares this amount with the table's price, so a higher price there
    // can make an owned skill read as not owned.
    p_._collectedEffectsSkills[index] = price;
    p_.SetDirty();
}

bool PlayerInfoCollection::HasCollectEffectsSkills(int index) const {
    if (index < 0 || index >= static_cast<int>(p_._collectedEffectsSkills.size())) return false;
    const EffectSkillManager::EffectsSkill* skill = EffectSkillManager::SkillAt(index);
    return skill != nullptr && p_._collectedEffectsSkills[index] >= skill->price;
}

// The two switches are stored quietly: they reach the file with the next save.
void PlayerInfoCollection::IsTurnOnEffectsSkills(int index, bool isTurnOn) {
    if (index >= 0 && index < static_cast<int>(p_._turnOnEffectsSkills.size()))
        p_._turnOnEffectsSkills[index] = isTurnOn;
    // the running runner shows or hides the effect at once; without a loaded run only the flag is kept
    if (!Game::IsInstantiated()) return;
    Game* game = Game::Instance();
    if (game == nullptr || game->GetCharacter() == nullptr) return;
    auto* rendering = game->GetCharacter()->Rendering();
    if (rendering == nullptr) return;
    if (isTurnOn)
        rendering->EnableEffectSkill1(index);
    else
        rendering->DisableEffectSkill1(index);
}

bool PlayerInfoCollection::HasTurnOnEffectsSkills(int index) const {
    return index >= 0 && index < static_cast<int>(p_._turnOnEffectsSkills.size()) &&
           p_._turnOnEffectsSkills[index];
}

void PlayerInfoCollection::triedEffectsSkills(int index, bool tried) {
    if (index < 0 || index >= static_cast<int>(p_._triedEffectsSkills.size())) return;
    p_._triedEffectsSkills[index] = tried;
}

bool PlayerInfoCollection::HasTriedEffectsSkills(int index) const {
    return index >= 0 && index < static_cast<int>(p_._triedEffectsSkills.size()) &&
           p_._triedEffectsSkills[index];
}

void PlayerInfoCollection::DebugDeleteAllCharacter() {
    // Starts at 1, so the character with value 0 keeps its tokens; unlocked outfits are not
    // touched.
    for (std::size_t i = 1; i < p_._collectedCharacterTokens.size(); ++i) p_._collectedCharacterTokens[i] = 0;
    p_.SetDirty();
}
