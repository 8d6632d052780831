/*
 * Keeps two character lists in catalogue order, the shown character, and the selection and unlock
 * events behind one lazily built instance. Both lists use the same test of ownership, online
 * settings and availability. The browsing list also accepts what
 * CharacterScreen::CanShowInCharacterList allows, so built at the same moment it contains
 * everything the pre-cache list does. A filled list stays as it is until its Init method runs
 * again, so a change of ownership or event does not reach it by itself. A selection reaches
 * UIModelController before handlers run, whereas an unlock runs its handlers first.
 */
#include "ui/wardrobe/CharacterScreenManager.h"

#include <algorithm>
#include <memory>

#include "data/settings/OnlineSettings.h"
#include "data/store/Globals.h"
#include "events/collection/CollectManager.h"
#include "events/festival/FestivalRunHooks.h"
#include "events/festival/TGEventsManagerController.h"
#include "events/welfare/LuckyRollManager.h"
#include "meta/catalogue/CharacterThemes.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoAvailability.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "meta/progression/MysteryBox.h"
#include "shop/vip/VIPManager.h"
#include "ui/wardrobe/UIModelController.h"

using Characters::CharacterType;

namespace {

// Holding a pointer rather than the object itself lets isInitialized look without creating the
// manager, and lets ResetForTesting drop it. The function-local static is constructed on first
// use, so start-up order between source files does not matter.
std::unique_ptr<CharacterScreenManager>& slot() {
    static std::unique_ptr<CharacterScreenManager> s;
    return s;
}

bool contains(const std::vector<CharacterType>& list, CharacterType t) {
    return std::find(list.begin(), list.end(), t) != list.end();
}

}  // namespace

CharacterScreenManager& CharacterScreenManager::Instance() {
    if (!slot()) slot().reset(new CharacterScreenManager());
    return *slot();
}

bool CharacterScreenManager::isInitialized() {
    return slot() != nullptr;
}

// References obtained from Instance() dangle after this call. Handlers stored in the instance go
// with it, while subscribers of the static OnCharacterSelected event stay.
void CharacterScreenManager::ResetForTesting() {
    slot().reset();
}

CharacterScreenManager::CharacterScreenManager() : _playerInfoInstance(&PlayerInfo::Instance()) {}

// One true condition is enough. CanShowInCharacterList tests the same three conditions in negated
// form, so a change to this rule has to be weighed there too.
bool CharacterScreenManager::IsListedWithoutVisibilityRule(CharacterType t,
                                                           const Characters::Model& m) const {
    PlayerInfo& p = PlayerInfo::Instance();
    return p.Collection().IsCollectionComplete(t) || !m.hasOnlineSettings ||
           p.Availability().isCharacterActive(t);
}

// Each entry holds its own copy of the model, taken now. Rebuilding refills the same vector: a
// reference to the list stays valid, but references and iterators to its entries do not.
void CharacterScreenManager::InitCharacters() {
    _characterList = {};
    for (CharacterType t : Characters::characterOrder) {
        const Characters::Model m = Characters::characterData.Get(t);
        if (IsListedWithoutVisibilityRule(t, m) || CharacterScreen::CanShowInCharacterList(t))
            _characterList.emplace_back(t, m);
    }
}

void CharacterScreenManager::InitPreCacheCharacters() {
    _preCacheCharacterList = {};
    for (CharacterType t : Characters::characterOrder) {
        const Characters::Model m = Characters::characterData.Get(t);
        if (IsListedWithoutVisibilityRule(t, m)) _preCacheCharacterList.emplace_back(t, m);
    }
}

// Emptiness is the only sign that the list has not been built, so a build that finds no character
// is repeated on the next call.
const std::vector<CharacterScreenManager::Entry>& CharacterScreenManager::GetCharacterList() {
    if (_characterList.empty()) InitCharacters();
    return _characterList;
}

const std::vector<CharacterScreenManager::Entry>& CharacterScreenManager::GetPreCacheCharacterList() {
    if (_preCacheCharacterList.empty()) InitPreCacheCharacters();
    return _preCacheCharacterList;
}

CharacterType CharacterScreenManager::currenlyShownCharacter() {
    // This block runs once per instance. A running character event wins over the profile's
    // character, and later changes of either no longer move the shown character.
    if (!_hasCenteredOnCharacter) {
        _hasCenteredOnCharacter = true;
        _currentlyShownCharacter = PlayerInfo::Instance().Collection().currentCharacter();
        if (auto c = GetCharacterTypeActiveInEvent()) _currentlyShownCharacter = *c;
    }
    return _currentlyShownCharacter;
}

CharacterType CharacterScreenManager::GetCurrenlySelectedCharacter() const {
    return PlayerInfo::Instance().Collection().currentCharacter();
}

int CharacterScreenManager::GetLastSelectedThemeForCharacterType(CharacterType c) const {
    const int index = PlayerInfo::Instance().Collection().GetIndexForLastSelectedTheme(c);
    // Zero stands for no usable stored theme. A stored 2 is answered as 2 only if theme 2 exists
    // for this character; otherwise, and for 0 or a negative index, the answer is 0.
    return index >= 1 && CharacterThemes::GetThemeForCharacter(c, index) ? index : 0;
}

std::optional<CharacterType> CharacterScreenManager::GetCharacterTypeActiveInEvent() {
    const TGEventType type = TGEventsManagerController::ActiveEventType();
    if (type != TGEventType::CharacterDay && type != TGEventType::ExpiredLimitedCharacter)
        return std::nullopt;
    return TGEventsManagerController::GetEventCharacter();
}

bool CharacterScreen::CanShowInCharacterList(CharacterType t) {
    const Characters::Model m = Characters::characterData.Get(t);
    PlayerInfo& p = PlayerInfo::Instance();
    const bool owned = p.Collection().IsCollectionComplete(t);
    const OnlineSettings& settings = OnlineSettings::instance();
    // The value stays true for a character that is owned, has no online settings, is active or is
    // in the free state. The others must pass the chain below.
    bool result = true;
    if (!owned && m.hasOnlineSettings && !p.Availability().isCharacterActive(t) &&
        !FreeCharacterManager::IsFreeState(t)) {
        // This switch gates the first four branches. With it off, a character from the key list is
        // not refused at once: it can still pass by the SIM branch or by a running lucky roll.
        const bool facebook = settings.IsFacebookCharacterOn();
        if (facebook && (t == MysteryBox::currentRecyclableCharacter ||
                         contains(MysteryBox::listSuperMysteryBoxCharacters(), t) ||
                         (settings.IsVipOn() &&
                          contains(VIPManager::Instance().NewDiamond().RewardData.ListUnlockCharacters, t))))
            result = true;
        else if (facebook && (t == Characters::sevenDaytoLoginCharacterType ||
                              t == Characters::facebookRewardCharacter01PackageType))
            result = true;
        else if (contains(Characters::LuckyCharactersList, t) && facebook)
            result = true;
        else if (contains(Characters::CharactersBuyBuyByKey, t) && facebook)
            result = true;
        else if ((contains(Characters::listCharactersAlwaysShownByKeys(), t) ||
                  contains(Characters::CharactersBuyInApp, t)) &&
                 Globals::hasSIM)
            result = true;
        else
            result = m.unlockType == Characters::UnlockType::activity &&
                     LuckyRollManager::Instance().IsInProcess();
    }
    // Replaces the earlier result: an unowned, active collect character arrives here with true and
    // still takes CollectManager's answer. InitCharacters applies its own rule first, so it lists
    // an active one without coming here.
    if (m.unlockType == Characters::UnlockType::collect && !owned) result = CollectManager::CanShowCollect();
    if (m.unlockType == Characters::UnlockType::RewardForInApp) return true;
    return result;
}

// Most requests are lowered, but firstTimeToCenterOnCharacter and needToRefreshReturnCharacter
// start raised.
void CharacterScreen::ResetRequestFlags() {
    forceOnGameOverCharacter = foreRefreshCharacters = isFormWeeklyActivity = false;
    forceRefreshOnCharacterScreen = forceCenterOnEventCharacter = false;
    firstTimeToCenterOnCharacter = true;
    needToCenterOnGuaJiang = false;
    needToRefreshReturnCharacter = true;
    needToCenterOnDragon = needToCenterOnMonkeyKing = false;
    needToRefreshSuperMysteryBoxRecyclableCharacter = false;
    m_isLocateCharacter = false;
    m_locateCharacterType = CharacterType::slick;
    lastUIname.clear();
    lastSelectedCharacterSet = false;
    needToCenterOnUniqueCharacter = needToCenterOnLastSelectedCharacter = forceCenterOnHolidayCharacter =
        false;
    allCam_.clear();
    allCamCollected_ = false;
}

void CharacterScreenManager::SelectCharacter(CharacterType t, int themeIndex) {
    UIModelController::SelectModelForPlay(t, themeIndex);
    _onCharacterSelected.invoke();
    OnCharacterSelected().invoke();
}

// While the handlers run, the new character has not yet been selected by this call. The selection
// then goes straight to the model controller, so this method does not itself raise the two
// selection events.
void CharacterScreenManager::OnCharacterUnlocked(CharacterType t, int themeIndex) {
    if (_onCharacterUnlocked.empty()) return;
    _onCharacterUnlocked.invoke(t, themeIndex);
    UIModelController::SelectModelForPlay(t, themeIndex);
}

void CharacterScreenManager::OnFirstPurchaseCharacterUnlocked() {
    OnCharacterUnlocked(CharacterType::firstPurchaseBonusCharacter01, 0);
}

eng::Connection CharacterScreenManager::AddOnCharacterUnlockedListener(UnlockedHandler h) {
    return _onCharacterUnlocked.subscribe(std::move(h));
}

void CharacterScreenManager::RemoveOnCharacterUnlockedListener(eng::Connection id) {
    _onCharacterUnlocked.unsubscribe(id);
}

eng::Connection CharacterScreenManager::AddOnShownCharacterSelectedListener(SelectedHandler h) {
    return _onCharacterSelected.subscribe(std::move(h));
}

void CharacterScreenManager::RemoveOnShownCharacterSelectedListener(eng::Connection id) {
    _onCharacterSelected.unsubscribe(id);
}

// The event lives outside the instance, so subscribing does not create the manager.
eng::Event<>& CharacterScreenManager::OnCharacterSelected() {
    static eng::Event<> e;
    return e;
}
