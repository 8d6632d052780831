// Installs the catalogue's answers into the foundation: the character and board names analytics
// reports, and the unlock rules each online-settings download re-applies.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "data/settings/OnlineSettings.h"
#include "data/settings/OnlineSettingsHooks.h"
#include "framework/analytics/AnalyticsHooks.h"
#include "framework/util/EnumNames.h"
#include "meta/catalogue/CharacterThemes.h"
#include "meta/catalogue/Characters.h"
#include "meta/catalogue/Rovurirediz.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/progression/MysteryBox.h"

namespace {

// Keeps the given order and any duplicates, one name per entry; E needs names that NameOf can look
// up.
template <class E>
std::vector<std::string> names(const std::vector<E>& order) {
    std::vector<std::string> out;
    out.reserve(order.size());
    for (E e : order) out.emplace_back(NameOf(e));
    return out;
}

void applyUnlockRules() {
    PlayerInfo& p = PlayerInfo::Instance();
    // The super box's recyclable character changes at most once a day.
    if (!p.GetPerDay(p.Get<PlayerInfo::Key::LastTimeRefreshSuperMysteryBoxRecyclableCharacterDate>())) {
        // The date is marked first, so later downloads on the same day skip the refresh and keep
        // the character chosen.
        p.SetPerDay(p.Ref<PlayerInfo::Key::LastTimeRefreshSuperMysteryBoxRecyclableCharacterDate>(), true);
        MysteryBox::RefreshRecyclableCharacter();
    }
    Characters::ChangeCharacterUnlockTypeToSuperMysterybox();
    Characters::ChangeCharacterUnlockTypeToKeys();
    CharacterThemes::ChangeCharacterThemeUnlockPrice();
    Rovurirediz::ChangeHoverboardUnlockTypeToMysterybox();
    Rovurirediz::ChangedivizedBoardPackageType();
    Rovurirediz::ChangeLuckyBoardUnlockType();
    Rovurirediz::ChangeHoverboardUnlockTypeToLevel();
    Characters::ChangeCharacterUnlockTypeToFacebookPackage();
    Characters::ChangeCharacterUnlockTypeToLucky();
    // Comes after the other rules, so the seven-day login unlock is the last one applied in this
    // pass.
    if (OnlineSettings::instance().IsWelfareOn_Login()) {
        auto& list = MysteryBox::listSuperMysteryBoxCharacters();
        auto it = std::find(list.begin(), list.end(), Characters::sevenDaytoLoginCharacterType);
        // The list is held by reference, so the character leaves MysteryBox's own list. The check
        // is needed because erasing end() is undefined, and on a repeated pass the character may
        // already be gone.
        if (it != list.end()) list.erase(it);
        Characters::ChangeCharacterUnlockTypeToSevendaytoLogin();
    }
}

// Initialising this constant runs the lambda during static initialisation, which is what installs
// the hooks; the value itself carries nothing. Everything here has internal linkage, so no other
// file can refer to it, and a static-library link must be made to keep the object file.
[[maybe_unused]] const bool installed = [] {
    AnalyticsHooks& analytics = AnalyticsHooks::current();
    // An unknown name gives nullopt, which keeps it distinct from a character whose enum value is
    // 0.
    analytics.characterNumber = [](const std::string& name) -> std::optional<int> {
        auto character = EnumFromName<Characters::CharacterType>(name);
        if (!character) return std::nullopt;
        return static_cast<int>(*character);
    };
    // The order tables are read when analytics asks, not at installation, so installing does not
    // depend on those tables being initialised already.
    analytics.characterNames = [] { return names(Characters::characterEventLogOrder); };
    analytics.boardNames = [] { return names(Rovurirediz::boardEventLogOrder); };

    OnlineSettingsHooks& settings = OnlineSettingsHooks::current();
    settings.catalogue = &applyUnlockRules;
    settings.firstCharge = [] { Characters::ChangeCharacterUnlockTypeToFirstCharge(); };
    settings.goldKey = [] {
        Characters::ChangeChatactersToNewUnlockData();
        Rovurirediz::ChangeBoardsToNewUnlockData();
    };
    return true;
}();

}  // namespace
