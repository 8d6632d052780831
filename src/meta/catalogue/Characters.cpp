/*
 * Builds the built-in character table and the table of key offers, then rewrites single records at
 * run time when another way to unlock a character applies. The Build functions only produce rows;
 * later changes edit one record of characterData and store it again, so the change that runs last
 * decides its price and unlock type. The Unlock functions give the player a character once a
 * condition is met and take the number of tokens from the same record. A few shared lists and
 * chosen characters sit beside the tables, and ResetToBuiltIn puts them back to fixed starting
 * values.
 */
#include "meta/catalogue/Characters.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "data/settings/OnlineSettings.h"
#include "data/store/Globals.h"
#include "engine/core/Log.h"
#include "framework/text/ProfileClock.h"
#include "meta/catalogue/CatalogueHooks.h"
#include "meta/catalogue/CharacterThemes.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "meta/profile/PlayerInfoMissions.h"
#include "meta/progression/MysteryBox.h"
#include "shop/iap/InAppData.h"
#include "shop/store/PopupManager.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"

namespace Characters {

namespace {

using C = CharacterType;
using U = UnlockType;
// Marks "no date" in the tables with the earliest DateTime there is. As the end of an offer window
// it lies before any present time, so an offer with this value at both ends is not in its discount
// window.
constexpr Tovrik::DateTime kNoDate = Tovrik::DateTime::MinValue();

// Year, month, day, so D(2014, 7, 1) is 1 July 2014. Meant for dates written into the tables;
// GetNewCharactersAndBoardsDeadLine, which takes its date apart from a number, goes through
// TryFromParts, where a refusal can be handled.
Tovrik::DateTime D(int y, int m, int d) {
    return Tovrik::DateTime::FromParts(y, m, d);
}

// Fills one row; fields of Model without a parameter here keep their defaults unless
// BuildCharacterData edits them afterwards. The dates come as expiry first and start second, the
// reverse of Offer below. Both have the same type, as do price and price2, so the compiler will
// not notice two swapped arguments.
std::pair<C, Model> Row(C key, TextId name, std::string_view englishName, int price, int price2, U unlock,
                        bool hasOnlineSettings, Tovrik::DateTime expiry, Tovrik::DateTime start,
                        int usePopulation, TextId limited, TextId returning) {
    Model m;
    m.name = name;
    // The model name starts as the text NameOf gives for the key, so a change there also changes
    // what ModelName returns. Characters that need another string are corrected at the end of
    // BuildCharacterData.
    m.modelName = std::string(NameOf(key));
    m.englishName = englishName;
    m.Price = price;
    m.Price2 = price2;
    m.unlockType = unlock;
    m.hasOnlineSettings = hasOnlineSettings;
    m.defaultExpirationDate = expiry;
    m.defaultStartDate = start;
    m.usePopulation = usePopulation;
    m.characterLimitedDescription = limited;
    m.returnCharacterPopupDescription = returning;
    // The record is moved into the pair, so its strings are not copied again for each row.
    return {key, std::move(m)};
}

// The braces fill characterUnlockDataStruct by position, so the argument order has to follow the
// order of its fields. The unlock type is fixed here: a character that takes its offer is sold for
// treasureKeys, whatever its table row says. Start comes before expiry, unlike in Row.
std::pair<C, characterUnlockDataStruct> Offer(C key, int price, int originPrice, Tovrik::DateTime start,
                                              Tovrik::DateTime expiry, TextId r0, TextId r1, TextId r2) {
    return {key, {price, originPrice, start, expiry, U::treasureKeys, r0, r1, r2}};
}

// The returning-character list the offer popups share; see listCurrentVersionReturnCharacters.
SharedCharacterList& _listCurrentVersionReturnCharacters() {
    // Created on the first call, so it does not depend on the order in which globals of different
    // source files are initialised. The function returns the handle itself by reference, which
    // lets callers point it at another list. Readers dereference it without a null test, so only a
    // non-null list may be stored in it.
    static SharedCharacterList list = MakeCharacterList();
    return list;
}
// An unset optional means that the list has not been asked for yet; the public getter creates it
// on demand and ResetToBuiltIn unsets it again.
std::optional<std::vector<CharacterType>>& _listCharactersAlwaysShownByKeys() {
    static std::optional<std::vector<CharacterType>> list;
    return list;
}

// Asks the player's collection each time and keeps no copy, so a character granted a moment ago
// counts as owned in the next check.
bool Owned(C c) {
    return PlayerInfo::Instance().Collection().IsCollectionComplete(c);
}

// Reads the record, lets the change edit it and writes it back in its place; a type without a row is
// left alone (only allHolidayCharacters has none).
template <typename F>
void Rewrite(C c, F&& change) {
    auto m = characterData.TryGet(c);
    if (!m) {
        // The log entry gives the name of the type, which shows which of the configurable
        // character variables or lists held a type without a record.
        eng::Log::warning("Characters: no record to rewrite for " + std::string(NameOf(c)));
        return;
    }
    change(*m);
    // The record is moved from here, so m must not be read after this line. The change itself has
    // to be finished by now, as nothing written to m later would reach the table.
    characterData.Set(c, std::move(*m));
}

// Hands over as many tokens as the record's Price and then shows the unlock animation. The price
// is the one in force at this moment: monkeyking has 100 in the built-in table, but 30 once
// ChangeChatactersToNewUnlockData has applied its offer, and the token count follows. Ownership is
// not tested here; callers test Owned first, or the tokens and the animation would come again on
// each call.
void GrantAndCelebrate(C c) {
    PlayerInfo::Instance().Collection().CollectToken(c, characterData.Get(c).Price, false, true);
    UIScreenController::ShowUnlockAnimationForCharacter(static_cast<int>(c), 0);
}

}  // namespace

// Works in two passes: the rows set what each character has, then the edits below add what only a
// few need, such as token names, mission targets and an ability. Both passes work on the local
// vector, so the table receives finished records. When adding a row, mind that the first date is
// the expiry and the second the start.
std::vector<std::pair<CharacterType, Model>> BuildCharacterData() {
    std::vector<std::pair<CharacterType, Model>> rows{
        Row(C::slick, "CHARACTERS_ZEVE", "Zeve", 0, 0, U::free, false, kNoDate, kNoDate, 0, {}, {}),
        Row(C::summerHolidayCharacter01, "CHARACTERS_SUMMER_HONLIDAY01", "Davur", 200, 0, U::keys, true,
            D(2013, 8, 1), D(2014, 7, 1), 19244, "CHARACTERS_SUMMER_HONLIDAY_LIMITED_DESCRIPTION",
            "RETURN_CHARACTER_SUMMERHOLIDAYCHARACTER01"),
        Row(C::nimble, "CHARACTERS_NIMBLE", "Nimble", 3, 0, U::tokens, false, kNoDate, kNoDate, 0, {}, {}),
        Row(C::fresh, "CHARACTERS_FRESH", "Fresh", 50, 0, U::tokens, false, kNoDate, kNoDate, 0, {}, {}),
        Row(C::spike, "CHARACTERS_SPIKE", "Spike", 200, 0, U::tokens, false, kNoDate, kNoDate, 0, {}, {}),
        Row(C::kestrel, "CHARACTERS_KESTREL", "Kestrel", 500, 0, U::tokens, false, kNoDate, kNoDate, 0, {},
            {}),
        Row(C::lucy, "CHARACTERS_LUCY", "Lucy", 7000, 0, U::coins, false, kNoDate, kNoDate, 0, {}, {}),
        Row(C::ninja, "CHARACTERS_NINJA", "Ninja", 20000, 6, U::coins, false, kNoDate, kNoDate, 0, {}, {}),
        Row(C::frank, "CHARACTERS_FRANK", "Frank", 40000, 6, U::coins, false, kNoDate, kNoDate, 0, {}, {}),
        Row(C::king, "CHARACTERS_KING", "King", 80000, 12, U::coins, false, kNoDate, kNoDate, 0, {}, {}),
        Row(C::tousle, "CHARACTERS_TOUSLE", "Tousle", 150000, 0, U::coins, false, kNoDate, kNoDate, 0, {},
            {}),
        Row(C::tag, "CHARACTERS_STAMPBOT", "Stampbot", 12000, 6, U::Purchase, false, kNoDate, kNoDate, 0, {},
            {}),
        Row(C::zovuz, "CHARACTERS_ZOVUZ", "Zovuz", 30000, 6, U::coins, false, kNoDate, kNoDate, 0, {}, {}),
        Row(C::zoz, "CHARACTERS_ZOZ", "Zoz", 120000, 0, U::coins, false, kNoDate, kNoDate, 0, {}, {}),
        Row(C::zudid, "CHARACTERS_ZUDID", "Zudid", 350000, 0, U::coins, false, kNoDate, kNoDate, 0, {}, {}),
        Row(C::vuradiz, "CHARACTERS_PRINCE_K", "Baron V", 980000, 0, U::coins, false, kNoDate, kNoDate, 0, {},
            {}),
        Row(C::zombiejory, "CHARACTERS_ZOMBIE_ZEVE", "Zombie Zeve", 95000, 0, U::coins, true, D(2012, 11, 11),
            D(2018, 10, 25), 35684, "CHARACTERS_ZOMBIEJORY_LIMITED_DESCRIPTION",
            "RETURN_CHARACTER_ZOMBIEJORY"),
        Row(C::zombieboy, "CHARACTERS_ZOMBIE_BOY", "Gui", 100, 12, U::supermysterybox, true, D(2012, 12, 10),
            D(2013, 10, 23), 36895, "CHARACTERS_ZOMBIEBOY_LIMITED_DESCRIPTION", "RETURN_CHARACTER_ZOMBIEBOY"),
        Row(C::elfnimble, "CHARACTERS_ELF_TRICHY", "Elf Nimble", 50, 12, U::keys, true, D(2018, 1, 14),
            D(2018, 12, 20), 38586, "CHARACTERS_ELFNIMBLE_LIMITED_DESCRIPTION", "RETURN_CHARACTER_ELFNIMBLE"),
        Row(C::tony, "CHARACTERS_TONY", "Tony", 95000, 0, U::coins, true, D(2013, 9, 25), D(2014, 4, 4),
            10019, "CHARACTERS_TONY_LIMITED_DESCRIPTION", "RETURN_CHARACTER_TONY"),
        Row(C::carmen, "CHARACTERS_CARMEN", "Carmen", 95000, 0, U::coins, true, D(2013, 9, 11),
            D(2015, 1, 28), 6967, "CHARACTERS_CARMEN_LIMITED_DESCRIPTION", "RETURN_CHARACTER_CARMEN"),
        Row(C::roberto, "CHARACTERS_ROBERTO", "Roberto", 95000, 0, U::coins, true, D(2013, 5, 30),
            D(2014, 5, 5), 11420, "CHARACTERS_ROBERTO_LIMITED_DESCRIPTION", "RETURN_CHARACTER_ROBERTO"),
        Row(C::kim, "CHARACTERS_KIM", "Kim", 95000, 0, U::coins, true, D(2014, 6, 15), D(2015, 3, 20), 5604,
            "CHARACTERS_KIM_LIMITED_DESCRIPTION", "RETURN_CHARACTER_KIM"),
        Row(C::miyoko, "CHARACTERS_MIYOKO", "Miyoko", 95000, 0, U::coins, true, D(2017, 4, 29), D(2018, 3, 4),
            22291, "CHARACTERS_MIYOKO_LIMITED_DESCRIPTION", "RETURN_CHARACTER_MIYOKO"),
        Row(C::newYear01, "CHARACTERS_NEWYEAR01", {}, 95000, 0, U::coins, true, D(2012, 3, 16),
            D(2013, 11, 26), 11689, "CHARACTERS_NEWYEAR_LIMITED_DESCRIPTION", "RETURN_CHARACTER_NEWYEAR01"),
        Row(C::newYear02, "CHARACTERS_NEWYEAR_ZEVE", {}, 95000, 0, U::coins, true, D(2012, 3, 16),
            D(2013, 11, 26), 6441, "CHARACTERS_NEWYEAR_LIMITED_DESCRIPTION", "RETURN_CHARACTER_NEWYEAR02"),
        Row(C::nick, "CHARACTERS_NICK", "Nick", 95000, 0, U::coins, true, D(2013, 9, 20), D(2014, 2, 24),
            9736, "CHARACTERS_NICK_LIMITED_DESCRIPTION", "RETURN_CHARACTER_NICK"),
        Row(C::coco, "CHARACTERS_COCO", "Coco", 95000, 0, U::coins, true, D(2014, 5, 28), D(2014, 7, 29),
            24284, "CHARACTERS_COCO_LIMITED_DESCRIPTION", "RETURN_CHARACTER_COCO"),
        Row(C::monkeyking, "CHARACTERS_MONKEYKING", "Sun", 100, 12, U::keys, false, kNoDate, kNoDate, 0,
            "CHARACTERS_MONKEYKING_LIMITED_DESCRIPTION", {}),
        Row(C::moscowCharacter01, "CHARACTERS_MOSCOWCHARACTER01", "Alex", 95000, 0, U::coins, true,
            D(2013, 3, 10), D(2013, 9, 4), 7118, "CHARACTERS_MOSCOWCHARACTER01_LIMITED_DESCRIPTION",
            "RETURN_CHARACTER_MOSCOWCHARACTER01"),
        Row(C::halloweenCharacter01, "CHARACTERS_HALLOWEENCHARACTER01", "Eddy", 95000, 12, U::coins, true,
            D(2013, 11, 25), D(2014, 10, 10), 28365, "CHARACTERS_HALLOWEENCHARACTER01_LIMITED_DESCRIPTION",
            "RETURN_CHARACTER_HALLOWEENCHARACTER01"),
        Row(C::londonCharacter01, "CHARACTERS_LONDON_CHARACTER01", "Jamie", 95000, 0, U::coins, true,
            D(2018, 1, 20), D(2013, 11, 5), 21530, "CHARACTERS_LONDON_CHARACTER01_LIMITED_DESCRIPTION",
            "RETURN_CHARACTER_LONDONCHARACTER01"),
        Row(C::mumbaiCharacter01, "CHARACTERS_MUMBAI_CHARACTER01", "Jay", 95000, 0, U::coins, true,
            D(2013, 5, 3), D(2013, 11, 26), 8838, "CHARACTERS_MUMBAI_CHARACTER01_LIMITED_DESCRIPTION",
            "RETURN_CHARACTER_MUMBAICHARACTER01"),
        Row(C::seoulCharacter01, "CHARACTERS_SEOUL_CHARACTER01", "Mina", 95000, 0, U::coins, true,
            D(2012, 3, 16), D(2014, 1, 22), 9649, "CHARACTERS_SEOUL_CHARACTER01_LIMITED_DESCRIPTION",
            "RETURN_CHARACTER_SEOULCHARACTER01"),
        Row(C::nationalDayCharacter01, "CHARACTERS_NATIONAL_DAY_CHARACTER01", "Huan", 200, 0, U::keys, true,
            D(2012, 10, 1), D(2014, 1, 22), 17564, "CHARACTERS_NATIONAL_DAY_CHARACTER01_LIMITED_DESCRIPTION",
            "RETURN_CHARACTER_NATIONALDAYCHARACTER01"),
        Row(C::mexicoCharacter01, "CHARACTERS_MEXICO_CHARACTER01", "Rosa", 95000, 0, U::coins, true,
            D(2013, 5, 13), D(2014, 4, 4), 14188, "CHARACTERS_MEXICO_CHARACTER01_LIMITED_DESCRIPTION",
            "RETURN_CHARACTER_MEXICOCHARACTER01"),
        Row(C::vancouverCharacter01, "CHARACTERS_VANCOUVER_CHARACTER01", "Olivia", 95000, 0, U::coins, true,
            D(2013, 6, 30), D(2014, 5, 29), 14815, "CHARACTERS_VANCOUVER_CHARACTER01_LIMITED_DESCRIPTION",
            "RETURN_CHARACTER_VANCOURCHARACTER01"),
        Row(C::saopauloCharacter01, "CHARACTERS_SAOPAULO_CHARACTER01", "Edison", 95000, 0, U::coins, true,
            D(2013, 8, 18), D(2014, 5, 2), 23258, "CHARACTERS_SAOPAULO_CHARACTER01_LIMITED_DESCRIPTION",
            "RETURN_CHARACTER_SAOPAULOCHARACTER01"),
        Row(C::losangelesCharacter01, "CHARACTERS_LOSANGELES_CHARACTER01", "Wayne", 95000, 0, U::coins, true,
            D(2014, 2, 10), D(2014, 6, 24), 26967, "CHARACTERS_LOSANGELES_CHARACTER01_LIMITED_DESCRIPTION",
            "RETURN_CHARACTER_LOSANGELEScHARACTER01"),
        Row(C::cairoCharacter01, "CHARACTERS_CAIRO_CHARACTER01", "Jasmine", 95000, 0, U::coins, true,
            D(2014, 2, 11), D(2014, 9, 7), 34167, "CHARACTERS_CAIRO_CHARACTER01_LIMITED_DESCRIPTION",
            "RETURN_CHARACTER_CAIROCHARACTER01"),
        Row(C::bangkokCharacter01, "CHARACTERS_BANGKOK_CHARACTER01", "Noon", 95000, 12, U::coins, true,
            D(2014, 4, 30), D(2014, 9, 25), 20440, "CHARACTERS_BANGKOK_CHARACTER01_LIMITED_DESCRIPTION",
            "RETURN_CHARACTER_BANGKOK_CHARACTER01"),
        Row(C::facebookRewardCharacter01, "CHARACTERS_FACEBOOK_REWARD_CHARACTER01", "Dino", 160000, 0,
            U::giftPackage, false, D(2016, 12, 22), D(2014, 1, 1), 0,
            "CHARACTERS_FACEBOOK_REWARD_CHARACTER01_LIMITED_DESCRIPTION", {}),
        Row(C::londonCharacter02, "CHARACTERS_LONDON_CHARACTER02", "Buddy", 95000, 0, U::coins, true,
            D(2018, 1, 14), D(2018, 12, 20), 35874, "CHARACTERS_LONDON_CHARACTER02_LIMITED_DESCRIPTION",
            "RETURN_CHARACTER_LONDON_CHARACTER02"),
        Row(C::lasVegasCharacter01, "CHARACTERS_LAS_VEGAS_CHARACTER01", "Rex", 95000, 0, U::coins, true,
            D(2014, 7, 29), D(2014, 11, 26), 26541, "CHARACTERS_LAS_VEGAS_CHARACTER01_LIMITED_DESCRIPTION",
            "RETURN_CHARACTER_LAS_VEGAS_CHARACTER01"),
        Row(C::lionMan, "CHARACTERS_LIONMAN", "Xiao Wu", 100, 0, U::keys, true, D(2013, 12, 16),
            D(2014, 11, 26), 0, "CHARACTERS_LION_LIMITED_DESCRIPTION", "RETURN_CHARACTER_LIONMAN"),
        Row(C::hawaiiCharacter01, "CHARACTERS_HAWAII_CHARACTER01", "Izzy", 95000, 0, U::coins, true,
            D(2014, 6, 30), D(2015, 1, 15), 20580, "CHARACTERS_HAWAII_CHARACTER01_LIMITED_DESCRIPTION",
            "RETURN_CHARACTER_HAWAII_CHARACTER01"),
        Row(C::arabiaCharacter01, "CHARACTERS_ARABIA_CHARACTER01", "Amira", 95000, 0, U::coins, true,
            D(2014, 4, 9), D(2015, 3, 16), 3388, "CHARACTERS_ARABIA_CHARACTER01_LIMITED_DESCRIPTION",
            "RETURN_CHARACTER_ARABIA_CHARACTER01"),
        Row(C::naZha, "CHARACTERS_NAZHA", "Li", 100, 0, U::keys, true, D(2014, 6, 15), D(2014, 11, 26), 0,
            "CHARACTERS_NAZHA_LIMITED_DESCRIPTION", {}),
        Row(C::veniceCharacter01, "CHARACTERS_VENICE_CHARACTER01", "Marco", 95000, 0, U::coins, true,
            D(2014, 10, 1), D(2015, 5, 7), 4483, "CHARACTERS_VENICE_CHARACTER01_LIMITED_DESCRIPTION",
            "RETURN_CHARACTER_VENICE_CHARACTER01"),
        Row(C::greeceCharacter01, "CHARACTERS_GREECE_CHARACTER01", "Nikos", 95000, 0, U::coins, true,
            D(2014, 10, 2), D(2015, 7, 15), 23672, "CHARACTERS_GREECE_CHARACTER01_LIMITED_DESCRIPTION",
            "RETURN_CHARACTER_GREECE_CHARACTER01"),
        Row(C::kenyaCharacter01, "CHARACTERS_KENYA_CHARACTER01", "Zuri", 95000, 0, U::coins, true,
            D(2014, 11, 11), D(2015, 9, 3), 13642, "CHARACTERS_KENYA_CHARACTER01_LIMITED_DESCRIPTION",
            "RETURN_CHARACTER_KENYA_CHARACTER01"),
        Row(C::Pirates, "CHARACTERS_PIRATES", "Pirates", 20, 36, U::collect, false, D(2014, 6, 20),
            D(2014, 11, 26), 0, "CHARACTERS_PIRATES_LIMITED_DESCRIPTION", {}),
        Row(C::transylvaniaCharacter01, "CHARACTERS_TRANSYLVANIA_CHARACTER01", "Mike", 95000, 0, U::coins,
            true, D(2014, 12, 10), D(2015, 9, 23), 23245,
            "CHARACTERS_TRANSYLVANIA_CHARACTER01_LIMITED_DESCRIPTION",
            "RETURN_CHARACTER_TRANSYLVANIA_CHARACTER01"),
        Row(C::wuchang, "CHARACTERS_WUCHANG", "wuchang", 100, 0, U::keys, true, D(2014, 11, 19),
            D(2014, 11, 26), 0, "CHARACTERS_WUCHANG_LIMITED_DESCRIPTION", {}),
        Row(C::sanfranciscoCharacter01, "CHARACTERS_SANFRANCISCO_CHARACTER01", "Jenny", 95000, 0, U::coins,
            true, D(2015, 2, 16), D(2015, 12, 11), 17569,
            "CHARACTERS_SANFRANCISCO_CHARACTER01_LIMITED_DESCRIPTION",
            "RETURN_CHARACTER_SANFRANCISCO_CHARACTER01"),
        Row(C::pandamm, "CHARACTERS_PANDAMM", "Chun", 95000, 0, U::coins, true, D(2015, 12, 24),
            D(2015, 12, 26), 0, "CHARACTERS_PANDAMM_LIMITED_DESCRIPTION", {}),
        Row(C::pragueCharacter01, "CHARACTERS_PRAGUE_CHARACTER01", "Jaro", 95000, 0, U::coins, true,
            D(2015, 5, 4), D(2016, 1, 22), 26542, "CHARACTERS_PRAGUE_CHARACTER01_LIMITED_DESCRIPTION",
            "RETURN_CHARACTER_PRAGUE_CHARACTER01"),
        Row(C::yuyi, "CHARACTERS_YUYI_CHARACTER01", "Yuyi", 95000, 0, U::coins, true, D(2015, 5, 4),
            D(2016, 1, 22), 0, "CHARACTERS_YUYI_CHARACTER01_LIMITED_DESCRIPTION", {}),
        Row(C::madagascarCharacter01, "CHARACTERS_MADAGASCAR_CHARACTER01", "Aina", 95000, 0, U::coins, true,
            D(2015, 5, 25), D(2016, 2, 17), 26542, "CHARACTERS_MADAGASCAR_CHARACTER01_LIMITED_DESCRIPTION",
            "RETURN_CHARACTER_MADAGASCAR_CHARACTER01"),
        Row(C::peruCharacter01, "CHARACTERS_PERU_CHARACTER01", "Carlos", 95000, 0, U::coins, true,
            D(2017, 1, 13), D(2017, 2, 17), 26542, "CHARACTERS_PERU_CHARACTER01_LIMITED_DESCRIPTION", {}),
        Row(C::singaporeCharacter01, "CHARACTERS_SINGAPORE_CHARACTER01", "Jia", 95000, 0, U::coins, true,
            D(2015, 12, 9), D(2016, 2, 17), 0, "CHARACTERS_SINGAPORE_CHARACTER01_LIMITED_DESCRIPTION", {}),
        Row(C::dragonCharacter01, "CHARACTER_DRAGONCHARACTER01", "dragon", 160000, 0, U::coins, true,
            D(2014, 8, 21), D(2015, 12, 26), 0, "CHARACTERS_DRAGONCHARACTER01_LIMITED_DESCRIPTION", {}),
        Row(C::olympicCharacter01, "CHARACTER_OLYMPICCHARACTER01", "Olympic", 95000, 0, U::coins, true,
            D(2014, 9, 11), D(2015, 12, 26), 0, "CHARACTERS_OLYMPICCHARACTER01_LIMITED_DESCRIPTION",
            "RETURN_CHARACTER_MADAGASCAR_CHARACTER01"),
        Row(C::moonDayGirl, "CHARACTER_CHANGECHARACTER01", "Change", 100, 0, U::keys, true, D(2015, 10, 14),
            D(2015, 12, 26), 0, "CHARACTERS_CHANGECHARACTER01_LIMITED_DESCRIPTION", {}),
        Row(C::icelandCharacter01, "CHARACTERS_ICELAND_CHARACTER01", "Bjarki", 95000, 0, U::coins, true,
            D(2015, 10, 22), D(2016, 7, 14), 0, "CHARACTERS_ICELAND_CHARACTER01_LIMITED_DESCRIPTION", {}),
        Row(C::havanaCharacter01, "CHARACTERS_HAVANA_CHARACTER01", "Ramona", 95000, 0, U::coins, true,
            D(2017, 9, 25), D(2018, 7, 25), 0, "CHARACTERS_HAVANA_CHARACTER01_LIMITED_DESCRIPTION", {}),
        Row(C::washingtonCharacter01, "CHARACTERS_WASHINGTON_CHARACTER01", "Lauren", 95000, 0, U::coins, true,
            D(2016, 1, 1), D(2016, 10, 12), 0, "CHARACTERS_WASHINGTON_CHARACTER01_LIMITED_DESCRIPTION", {}),
        Row(C::holidayCharacter2016, "CHARACTERS_HOLIDAY_CHARACTER_2016", "Malik", 95000, 0, U::coins, true,
            D(2016, 1, 14), D(2016, 10, 31), 0, "CHARACTERS_HOLIDAY_CHARACTER_2016_LIMITED_DESCRIPTION", {}),
        Row(C::lvbu, "CHARACTER_LVBU", "lvbu", 100, 0, U::keys, true, D(2017, 8, 26), D(2018, 8, 15), 0,
            "CHARACTERS_LVBUCHARACTER01_LIMITED_DESCRIPTION", {}),
        Row(C::amsterdamCharacter01, "CHARACTERS_AMSTERDAM_CHARACTER01", "Jolien", 95000, 0, U::coins, true,
            D(2016, 3, 16), D(2016, 11, 7), 0, "CHARACTERS_AMSTERDAM_CHARACTER01_LIMITED_DESCRIPTION", {}),
        Row(C::monacoCharacter01, "CHARACTERS_MONACO_CHARACTER01", "Philip", 95000, 0, U::coins, true,
            D(2015, 7, 25), D(2016, 7, 25), 0, "CHARACTERS_MONACO_CHARACTER01_LIMITED_DESCRIPTION", {}),
        Row(C::copenhagenCharacter01, "CHARACTERS_COPENHAGEN_CHARACTER01", "Freya", 95000, 0, U::coins, true,
            D(2016, 6, 30), D(2017, 4, 6), 0, "CHARACTERS_COPENHAGEN_CHARACTER01_LIMITED_DESCRIPTION", {}),
        Row(C::shanghaiCharacter01, "CHARACTERS_SHANGHAI_CHARACTER01", "Lee", 95000, 0, U::coins, true,
            D(2017, 4, 3), D(2017, 4, 6), 0, "CHARACTERS_SHANGHAI_CHARACTER01_LIMITED_DESCRIPTION", {}),
        Row(C::kaiCharacter01, "CHARACTERS_KAI_CHARACTER01", "Kai", 36, 0, U::keys, true, D(2017, 3, 7),
            D(2017, 4, 6), 0, "CHARACTERS_KAI_CHARACTER01_LIMITED_DESCRIPTION", {}),
        Row(C::yuanCharacter01, "CHARACTERS_YUAN_CHARACTER01", "Yuan", 120, 0, U::keys, true, D(2017, 3, 1),
            D(2017, 4, 6), 0, "CHARACTERS_YUAN_CHARACTER01_LIMITED_DESCRIPTION", {}),
        Row(C::vizaRaCharacter01, "CHARACTERS_VIZARA_CHARACTER01", "Tavlo", 120, 0, U::keys, true,
            D(2017, 3, 7), D(2017, 4, 6), 0, "CHARACTERS_VIZARA_CHARACTER01_LIMITED_DESCRIPTION", {}),
        Row(C::xuezhiqianCharacter01, "CHARACTERS_TAOXI_CHARACTER01", "TaoXi", 120, 0, U::keys, true,
            D(2017, 3, 7), D(2017, 4, 6), 0, "CHARACTERS_TAOXI_CHARACTER01_LIMITED_DESCRIPTION", {}),
        Row(C::marrakeshCharacter01, "CHARACTERS_MARRAKESH_CHARACTER01", "Salma", 95000, 0, U::coins, true,
            D(2016, 12, 20), D(2017, 5, 17), 0, "CHARACTERS_MARRAKESH_CHARACTER01_LIMITED_DESCRIPTION", {}),
        Row(C::xiaoLuCharacter01, "CHARACTERS_XIAOLU_CHARACTER01", "XiaoLu", 120, 0, U::keys, true,
            D(2017, 3, 7), D(2017, 4, 6), 0, "CHARACTERS_XIAOLU_CHARACTER01_LIMITED_DESCRIPTION", {}),
        Row(C::chengduCharacter01, "CHARACTERS_CHENGDU_CHARACTER01", "Dudu", 95000, 0, U::coins, true,
            D(2016, 10, 14), D(2017, 7, 6), 0, "CHARACTERS_CHENGDU_CHARACTER01_LIMITED_DESCRIPTION", {}),
        Row(C::mexicoCharacter02, "CHARACTERS_MEXICO_CHARACTER02", "Manny", 95000, 0, U::coins, true,
            D(2017, 8, 19), D(2017, 9, 18), 0, "CHARACTERS_MEXICO_CHARACTER02_LIMITED_DESCRIPTION", {}),
        Row(C::xianCharacter01, "CHARACTERS_XIAN_CHARACTER01", "TBD", 95000, 0, U::coins, true,
            D(2016, 12, 30), D(2017, 9, 18), 0, "CHARACTERS_XIAN_CHARACTER01_LIMITED_DESCRIPTION", {}),
        Row(C::xiaoQiaoCharacter01, "CHARACTERS_XIAOQIAO_CHARACTER01", "xiaoQiao", 100, 0, U::keys, true,
            D(2016, 12, 30), D(2017, 9, 18), 0, "CHARACTERS_XIAOQIAO_CHARACTER01_LIMITED_DESCRIPTION", {}),
        Row(C::stPetersburgCharacter01, "CHARACTERS_ST_PETERSBURG_CHARACTER01", "Nicolai", 95000, 0, U::coins,
            true, D(2017, 1, 20), D(2017, 11, 1), 0,
            "CHARACTERS_ST_PETERSBURG_CHARACTER01_LIMITED_DESCRIPTION", {}),
        Row(C::guangzhouCharacter01, "CHARACTERS_GUANGZHOU_CHARACTER01", "Mei", 95000, 0, U::coins, true,
            D(2017, 3, 11), D(2018, 1, 4), 0, "CHARACTERS_GUANGZHOU_CHARACTER01_LIMITED_DESCRIPTION", {}),
        Row(C::diaoChanCharacter, "CHARACTERS_DIAOCHAN_CHARACTER01", "Chan", 100, 0, U::keys, true,
            D(2017, 8, 26), D(2018, 8, 15), 0, "CHARACTERS_DIAOCHAN_CHARACTER01_LIMITED_DESCRIPTION", {}),
        Row(C::yangJianCharacter, "CHARACTERS_YANGJIAN_CHARACTER01", "yangJianCharacter", 100, 0, U::keys,
            false, D(2016, 3, 11), D(2018, 1, 4), 0, "CHARACTERS_YANGJIAN_CHARACTER01_LIMITED_DESCRIPTION",
            {}),
        Row(C::chicagoCharacter01, "CHARACTERS_CHICAGO_CHARACTER01", "EZ", 95000, 0, U::coins, true,
            D(2017, 4, 7), D(2017, 12, 13), 0, "UPDATE_SPECIAL_TAG_CHICAGO_CHARACTER", {}),
        Row(C::guilinCharacter01, "CHARACTERS_GUILIN_CHARACTER01", "LiuSanJie", 95000, 0, U::coins, true,
            D(2017, 5, 25), D(2018, 2, 27), 0, "UPDATE_SPECIAL_TAG_GUILIN", {}),
        Row(C::buenosAiresCharacter01, "CHARACTERS_BUENOS_AIRES_CHARACTER01", "Sofia", 95000, 0, U::coins,
            true, D(2017, 6, 25), D(2018, 3, 14), 0, "UPDATE_SPECIAL_TAG_BUENOS_AIRES", {}),
        Row(C::veniceBeachCharacter01, "CHARACTERS_VENICE_BEACH_CHARACTER01", "Dylan", 95000, 0, U::coins,
            true, D(2017, 6, 21), D(2018, 3, 14), 0, "UPDATE_SPECIAL_TAG_VENICE_BEACH", {}),
        Row(C::sanyaCharacter01, "CHARACTERS_SANYA_CHARACTER01", "HaiYin", 95000, 0, U::coins, true,
            D(2017, 8, 25), D(2018, 3, 14), 0, "UPDATE_SPECIAL_TAG_SANYA", {}),
        Row(C::firstPurchaseBonusCharacter01, "CHARACTERS_FIRST_PURCHASE_BONUS_CHARACTER01", "Dodizad", 95000,
            0, U::RewardForInApp, false, D(2018, 6, 21), D(2018, 3, 14), 0,
            "UPDATE_SPECIAL_TAG_FIRSTPURCHASEBONUS", {}),
        Row(C::Ayi, "CHARACTERS_AYI", "Ayi", 95000, 0, U::coins, true, D(2017, 6, 21), D(2018, 3, 14), 0,
            "UPDATE_SPECIAL_TAG_AYI", {}),
        Row(C::hongKongCharacter01, "CHARACTERS_HONG_KONG_CHARACTER01", "Brandon", 95000, 0, U::coins, true,
            D(2017, 10, 25), D(2018, 3, 14), 0, "UPDATE_SPECIAL_TAG_HONG_KONG", {}),
        Row(C::hongKongCharacter02, "CHARACTERS_HONG_KONG_CHARACTER02", "Anqi", 95000, 0, U::giftPackage,
            true, D(2018, 10, 14), D(2018, 9, 26), 0, "UPDATE_SPECIAL_TAG_HONG_KONG", {}),
        Row(C::newOrleansCharacter01, "CHARACTERS_NEW_ORLEANS_CHARACTER01", "Scarlett", 12, 0, U::coins, true,
            D(2017, 11, 11), D(2018, 10, 25), 0, "UPDATE_SPECIAL_TAG_HALLOWEEN", {}),
        Row(C::harbinCharacter01, "CHARACTERS_HARBIN_CHARACTER01", {}, 95000, 0, U::coins, true,
            D(2019, 2, 20), D(2018, 11, 14), 0, "UPDATE_SPECIAL_TAG_HARBIN", {}),
        Row(C::xiaohu, "CHARACTERS_XIAOHU_CHARACTER01", {}, 95000, 0, U::coins, true, D(2018, 2, 20),
            D(2018, 11, 14), 0, "UPDATE_SPECIAL_TAG_HARBIN", {}),
    };
    // Applies a change to the row with the given key by walking the whole vector, which is cheap
    // enough for a table built this rarely in size and number of edits. A key without a row is
    // passed over with no log entry, unlike in Rewrite, so a mistyped key shows only as a missing
    // value.
    auto edit = [&rows](C c, auto&& change) {
        // Binding by reference matters: the change has to edit the row in the vector, and a copy
        // would lose it.
        for (auto& [k, m] : rows)
            if (k == c) change(m);
    };
    // Token names keep the language the text table has at this moment.
    const std::pair<C, std::pair<std::string_view, std::string_view>> tokens[] = {
        {C::slick, {"CHARACTER_TOKEN_NAME_ZEVE", "trophy_zeve_token"}},
        {C::nimble, {"INFO_NIMBLE_HAT", "trophy_nimble_token"}},
        {C::fresh, {"INFO_FRESH_RADIO", "trophy_fresh_token"}},
        {C::spike, {"INFO_SPIKE_GUITAR", "trophy_spike_token"}},
        {C::kestrel, {"INF0_KESTREL_UFO", "trophy_kestrel_token"}}};
    // Whole entries, not structured bindings: a lambda may not capture a binding before clang 16.
    for (const auto& entry : tokens) {
        // The lambda below captures this reference, which is valid because edit runs the lambda
        // before it returns and tokens lives until the end of the function.
        const auto& t = entry.second;
        edit(entry.first, [&t](Model& m) {
            // In the language of the moment the table is built.
            m.tokenName = Strings::Get(t.first);
            // The view refers to a string literal, so its characters outlive the local tokens
            // array.
            m.tokenSprite2dName = t.second;
        });
    }
    // The row gives the Pirates the unlock type collect; this adds a second type beside it, the
    // only unlockType2 set in this table.
    edit(C::Pirates, [](Model& m) {
        m.tokenSprite2dName = "piratesItem";
        m.unlockType2 = U::treasureKeys;
        // The flag and activityStruct are set as a pair, here and in
        // ChangeCharacterUnlockTypeToFacebookPackage. The struct is filled by position, so a new
        // field in it has to be matched in both places.
        m.hasAbility = true;
        m.activityStruct = {ABILITY::bodyChange, 0, "PERSION_ABILITY_PIRATES_NAME",
                            "PERSION_ABILITY_PIRATES_DESC", false};
    });
    // Links a character to the mission target that asks for it. Rows not listed here keep the
    // default missionTargetKey of Model.
    const std::pair<C, MissionTarget> missions[] = {
        {C::kestrel, MissionTarget::HaveKestrel}, {C::lucy, MissionTarget::HaveLucy},
        {C::ninja, MissionTarget::HaveNinja},     {C::frank, MissionTarget::HaveFrank},
        {C::king, MissionTarget::HaveKing},       {C::tousle, MissionTarget::HaveTousle},
        {C::tag, MissionTarget::HaveTag},         {C::zovuz, MissionTarget::HaveZovuz},
        {C::zoz, MissionTarget::HaveZoz},         {C::zudid, MissionTarget::HaveZudid},
        {C::vuradiz, MissionTarget::HaveVuradiZ}};
    // The init capture copies the target into the lambda, so nothing in it refers back to the loop
    // variable.
    for (const auto& entry : missions)
        edit(entry.first, [t = entry.second](Model& m) { m.missionTargetKey = t; });
    // Has to be revised together with the catalogue: a character stays marked as new until it is
    // taken off this list.
    for (C c : {C::halloweenCharacter01, C::harbinCharacter01, C::xiaohu})
        edit(c, [](Model& m) { m.isNewInThisUpdate = true; });
    // Flag one row only. GetUniqueCharacterInCurrentVersion does not stop at the first flagged
    // row, so with two of them the later one in table order would win.
    edit(C::harbinCharacter01, [](Model& m) { m.isUniqueInCurrentVersion = true; });
    // The stampbot is sold as the store product the in-app catalogue keeps for it.
    edit(C::tag, [](Model& m) { m.inAppTier = InAppData::inAppTier34; });
    // This tier is written out here, unlike the stampbot's, so a change to the constants of
    // InAppData does not reach it.
    edit(C::londonCharacter02,
         [](Model& m) { m.inAppTier = "com.tovrik.velmorglidders.customizationGift_ThirdPayment_18"; });
    // Row has already put the NameOf text into modelName; this edit and the next replace it, so
    // ModelName gives "ayi" for Ayi. They have to come after the rows are built, or Row's value
    // would stand.
    edit(C::Ayi, [](Model& m) { m.modelName = "ayi"; });
    edit(C::xuezhiqianCharacter01, [](Model& m) { m.modelName = "xuezhiqiancharacter01"; });
    return rows;
}

// The first price applies inside the discount window and the second outside it.
// xiaoQiaoCharacter01 costs 24 from 1 November 2017 until its expiry on 14 December 2017 and 30 at
// other times. Offers with kNoDate at both ends have no open window, and their two prices are
// equal, so the result is the same either way: 30 for naZha, 15 for elfnimble. An offer here has
// no effect on the character table until ChangeChatactersToNewUnlockData applies it.
std::vector<std::pair<CharacterType, characterUnlockDataStruct>> BuildNewCharacterUnlockData() {
    return {
        Offer(C::xiaoQiaoCharacter01, 24, 30, D(2017, 11, 1), D(2017, 12, 14), {}, {}, {}),
        Offer(C::naZha, 30, 30, kNoDate, kNoDate, {}, {}, {}),
        Offer(C::lvbu, 30, 30, kNoDate, kNoDate, {}, {}, {}),
        Offer(C::lionMan, 30, 30, kNoDate, kNoDate, {}, {}, {}),
        Offer(C::wuchang, 30, 30, kNoDate, kNoDate, {}, {}, {}),
        Offer(C::moonDayGirl, 30, 30, kNoDate, kNoDate, {}, {}, {}),
        Offer(C::monkeyking, 30, 30, kNoDate, kNoDate, {}, {}, {}),
        Offer(C::elfnimble, 15, 15, kNoDate, kNoDate, {}, {}, {}),
        Offer(C::yangJianCharacter, 24, 30, D(2017, 11, 1), D(2018, 2, 22), "EVENT_RIBBON_TEXT_LINE_CHINA",
              "EVENT_CHAR_RIBBON_TEXT_LINE_2_PIRATES", "EVENT_CHAR_RIBBON_TEXT_LINE_5"),
    };
}

// Joins a hand-ordered list with a run of enumerators taken in numeric order. Inserting an entry
// shifts the position of each one after it, so code that works with positions sees different
// numbers from then on. A type that stands in the hand-written part must not also lie in the
// numeric range, or it would appear twice.
std::vector<CharacterType> BuildCharacterEventLogOrder() {
    std::vector<CharacterType> order{C::kestrel,
                                     C::spike,
                                     C::fresh,
                                     C::nimble,
                                     C::slick,
                                     C::facebookRewardCharacter01,
                                     C::wuchang,
                                     C::Pirates,
                                     C::transylvaniaCharacter01,
                                     C::kenyaCharacter01,
                                     C::greeceCharacter01,
                                     C::veniceCharacter01,
                                     C::arabiaCharacter01,
                                     C::hawaiiCharacter01,
                                     C::seoulCharacter01,
                                     C::lionMan,
                                     C::newYear01,
                                     C::newYear02,
                                     C::lasVegasCharacter01,
                                     C::londonCharacter02,
                                     C::elfnimble,
                                     C::bangkokCharacter01,
                                     C::coco,
                                     C::tony,
                                     C::roberto,
                                     C::carmen,
                                     C::kim,
                                     C::zombiejory,
                                     C::halloweenCharacter01,
                                     C::zombieboy,
                                     C::cairoCharacter01,
                                     C::nationalDayCharacter01,
                                     C::losangelesCharacter01,
                                     C::saopauloCharacter01,
                                     C::miyoko,
                                     C::summerHolidayCharacter01,
                                     C::vancouverCharacter01,
                                     C::mexicoCharacter01,
                                     C::moscowCharacter01,
                                     C::mumbaiCharacter01,
                                     C::nick,
                                     C::londonCharacter01,
                                     C::naZha,
                                     C::monkeyking,
                                     C::lucy,
                                     C::tag,
                                     C::ninja,
                                     C::zovuz,
                                     C::frank,
                                     C::king,
                                     C::zoz,
                                     C::tousle,
                                     C::zudid,
                                     C::vuradiz};
    // Covers both ends of the range and relies on the enumerators having consecutive values. A new
    // enumerator between the two joins the list without an edit here, while one numbered after
    // xiaohu stays out until the upper bound is moved. A gap in the numbers would put a value
    // without a name into the list.
    for (int v = static_cast<int>(C::sanfranciscoCharacter01); v <= static_cast<int>(C::xiaohu); ++v)
        order.push_back(static_cast<C>(v));
    return order;
}

// Only lionMan has a placement of its own. For the others the result is empty, which callers have
// to tell apart from a transform of zeros.
std::optional<CharacterUnlockTransform> UnlockPopupTransform(CharacterType c) {
    if (c != C::lionMan) return std::nullopt;
    // The three triples are assigned by position, in the order in which CharacterUnlockTransform
    // declares its members.
    return CharacterUnlockTransform{{-85.f, -110.f, -150.f}, {0.f, -170.f, 0.f}, {21.f, 21.f, 21.f}};
}

// Takes the plain number of a character, for callers that hold it as an int. The cast checks
// nothing, so the number has to belong to a character with a row. The name is returned by value
// and stays usable when the record is rewritten later.
std::string ModelName(int characterType) {
    return characterData.Get(static_cast<CharacterType>(characterType)).modelName;
}

// True only if the online switch is on, the player does not own the character yet, it has an offer
// and the local time lies in the offer's window. Owning the character therefore ends its discount
// at once, even inside the window.
bool IsCharacterInDiscount(CharacterType currentType) {
    // With this switch off no character is in discount, and ChangeChatactersToNewUnlockData then
    // applies the originPrice to each offer.
    if (!OnlineSettings::instance().GoldKey()) return false;
    if (Owned(currentType)) return false;
    const auto offer = NewCharacterUnlockData.TryGet(currentType);
    if (!offer) return false;
    // Read once, so that both comparisons use the same moment.
    const auto now = ProfileClock::NowLocal().Ticks();
    // Both ends belong to the window. For naZha, whose two dates are kNoDate, the first test holds
    // and the second fails, so the answer is false.
    return now >= offer->discountStartTime.Ticks() && now <= offer->discountExpiratationTime.Ticks();
}

// Gives the time left until the date held in defaultDeadLine, a number whose digits read as year,
// month and day: 20180131 stands for 31 January 2018. Without a SIM, or with a number that is no
// date, the result is a default TimeSpan, so callers cannot tell these cases apart by the value.
Tovrik::TimeSpan GetNewCharactersAndBoardsDeadLine() {
    if (!Globals::hasSIM) return {};
    char text[32];
    // Writes the number rounded to a whole one, with no decimal point and no exponent, so that its
    // digits can be cut apart. A number too long for the buffer is truncated to 31 characters and
    // then fails the length test below.
    std::snprintf(text, sizeof text, "%.0f", defaultDeadLine);
    int y = 0, m = 0, d = 0;
    // The length test is needed beside the count of three: 2018113 would also scan, as 2018, 11
    // and 3, but has only seven characters and is refused. Digits after the eighth would likewise
    // go unnoticed by sscanf. Whether month and day form a real date is left to TryFromParts,
    // whose empty result ends in the same warning.
    const auto parsed = std::sscanf(text, "%4d%2d%2d", &y, &m, &d) == 3 && std::string_view(text).size() == 8
                            ? Tovrik::DateTime::TryFromParts(y, m, d)
                            : std::nullopt;
    if (!parsed) {
        eng::Log::warning(std::string("ChangeToDateTime error:") + text);
        return {};
    }
    // The difference is not cut off at zero, so it turns negative once the deadline has passed.
    return {parsed->Ticks() - ProfileClock::NowLocal().Ticks()};
}

// The first call creates an empty list, and later calls return the same one. The reference ends
// with ResetToBuiltIn, which destroys the vector, so fetch it anew and do not keep it.
const std::vector<CharacterType>& listCharactersAlwaysShownByKeys() {
    auto& list = _listCharactersAlwaysShownByKeys();
    if (!list) list.emplace();
    return *list;
}

// Returns the list for editing, and fills it from the popups when it is empty. If nothing suitable
// is found, the caller gets the empty list and the next call searches again. Do not hold the
// reference over another call while the list is empty, as that call may switch to a different list
// and release this one.
std::vector<CharacterType>& listCurrentVersionReturnCharacters() {
    auto& stored = _listCurrentVersionReturnCharacters();
    // The loop has no early exit, so the last popup of type Characters that has a list wins. Its
    // handle is taken over, not its contents: later removals from this list are seen by that popup
    // too. A popup without a list is skipped, which keeps the stored handle non-null.
    if (stored->empty())
        for (const auto& popup : PopupManager::PopupList)
            if (popup.popType == PopupManager::PopType::Characters && popup.characters) stored = popup.characters;
    return *stored;
}

// The first list with entries stays: a later call is ignored until the stored list is empty again.
// This overload shares the vector with the caller, so edits on either side are visible to both.
void listCurrentVersionReturnCharacters(SharedCharacterList list) {
    auto& stored = _listCurrentVersionReturnCharacters();
    // A null handle is dropped here because the readers dereference the stored one untested.
    if (stored->empty() && list) stored = std::move(list);
}

// For callers with a plain vector: it is moved into a new shared list and passed on, and the same
// rule applies, so it is discarded when entries are already stored.
void listCurrentVersionReturnCharacters(std::vector<CharacterType> list) {
    listCurrentVersionReturnCharacters(MakeCharacterList(std::move(list)));
}

// Goes through the getter, so an empty list is first filled from the popups and then filtered. The
// entries are erased in place and the rest keep their order; a popup that shares the vector loses
// the owned characters as well. Once the player owns them all, the list is empty and the next read
// looks through the popups again.
void RemoveCollectedReturnCharacters() {
    auto& list = listCurrentVersionReturnCharacters();
    std::erase_if(list, [](CharacterType c) { return Owned(c); });
}

// Searches the table once and remembers the result. slick doubles as "not found yet", so while no
// row is flagged the search is repeated on each call and slick is returned. With the built-in
// table the answer is harbinCharacter01.
CharacterType GetUniqueCharacterInCurrentVersion() {
    // A remembered result is returned without looking at the table, so a flag changed afterwards
    // goes unseen until the variable is set back to slick, as ResetToBuiltIn does.
    if (UniqueCharacterInCurrentVersion != C::slick) return UniqueCharacterInCurrentVersion;
    for (const auto& [type, model] : characterData)
        if (model.isUniqueInCurrentVersion) UniqueCharacterInCurrentVersion = type;
    return UniqueCharacterInCurrentVersion;
}

// Price and type have to change together: the built-in dragonCharacter01 costs 160000 coins, and
// that number would otherwise be asked in keys. The variable is the one of this namespace;
// CharacterThemes has another of the same name, which starts as naZha and concerns outfits.
void ChangeCharacterUnlockTypeToKeys() {
    Rewrite(keyUnlockCharacterType, [](Model& m) {
        m.Price = 300;
        m.unlockType = U::keys;
    });
}
// Changes only the type. Price stays as it is and is the number of tokens
// UnlockCharacterByMissionLevel hands over, so it must not be cleared here.
void ChangeCharacterUnlockTypeToMissionLevel() {
    Rewrite(missionLevelCharacterType, [](Model& m) { m.unlockType = U::missionlevel; });
}
// Price and Price2 stay in the record; for ninja that is 20000 and 6 with the built-in table.
void ChangeCharacterUnlockTypeTScore() {
    Rewrite(scoreUnlockCharacterType, [](Model& m) { m.unlockType = U::score; });
}
// The grant itself is made by UnlockCharacterByFirstCharge, which uses the same variable and the
// Price left untouched here, 200 for the built-in summerHolidayCharacter01.
void ChangeCharacterUnlockTypeToFirstCharge() {
    Rewrite(firstChargeCharacterType, [](Model& m) { m.unlockType = U::firstcharge; });
}
// Lucy is the starting choice after ResetToBuiltIn; the record keeps its price of 7000, although
// the type is no longer coins.
void ChangeCharacterUnlockTypeToBindPhone() {
    Rewrite(bindPhoneCharacterType, [](Model& m) { m.unlockType = U::BindPhone; });
}
// Counterpart of UnlockCharacterBySevendaytoLogin. Both read sevenDaytoLoginCharacterType when
// they run, so changing the variable between the two calls would mark one character and grant
// another.
void ChangeCharacterUnlockTypeToSevendaytoLogin() {
    Rewrite(sevenDaytoLoginCharacterType, [](Model& m) { m.unlockType = U::sevendaystologin; });
}
// Adds an ability and leaves unlockType alone; facebookRewardCharacter01 already has giftPackage
// in the built-in table. Repeating the call writes the same values again.
void ChangeCharacterUnlockTypeToFacebookPackage() {
    Rewrite(facebookRewardCharacter01PackageType, [](Model& m) {
        m.hasAbility = true;
        m.activityStruct = {ABILITY::addScores, 3, "PERSION_ABILITY_FACEBOOK_NAME",
                            "PERSION_ABILITY_FACEBOOK_DESC", true};
    });
}
// Each listed character keeps its price and gets the type lucky. An empty list changes nothing,
// and a type listed twice is simply written twice.
void ChangeCharacterUnlockTypeToLucky() {
    for (std::size_t i = 0; i < LuckyCharactersList.size(); ++i)
        Rewrite(LuckyCharactersList[i], [](Model& m) { m.unlockType = U::lucky; });
}
// Like the other changes it overwrites unlockType without looking at the old value. A character
// that is also in LuckyCharactersList ends with the type of whichever function ran last, so the
// order of these calls matters.
void ChangeCharacterUnlockTypeToSuperMysterybox() {
    for (C c : MysteryBox::listSuperMysteryBoxCharacters())
        Rewrite(c, [](Model& m) { m.unlockType = U::supermysterybox; });
}
// Copies the offers into the character table for the characters in NewCharactersList. The price
// comes from the offer and not from the current record, so a repeated call does not reduce it
// twice. For yangJianCharacter the record gets 24 during its discount and 30 otherwise; a player
// who owns the character gets 30 in either case, since IsCharacterInDiscount is false then.
void ChangeChatactersToNewUnlockData() {
    for (C c : NewCharactersList) {
        const auto offer = NewCharacterUnlockData.TryGet(c);
        // A listed character without an offer keeps its price and unlock type.
        if (!offer) continue;
        // The price is fixed now; a window that opens or closes later counts at the next download.
        const int price = IsCharacterInDiscount(c) ? offer->price : offer->originPrice;
        // Price2 and the other fields stay as they are. The offer can be captured by reference
        // because Rewrite runs the change before it returns.
        Rewrite(c, [&offer, price](Model& m) {
            m.Price = price;
            m.unlockType = offer->newUnlockType;
        });
    }
}

// Can be called repeatedly: it returns early until the conditions are met, and again once the
// character is owned. It does not look at the record's unlockType, so
// ChangeCharacterUnlockTypeToMissionLevel only marks the character, while the grant is decided
// here.
void UnlockCharacterByMissionLevel() {
    // The same online switch stands before all three Unlock functions, so turning it off stops
    // these grants together.
    if (!OnlineSettings::instance().IsFacebookCharacterOn()) return;
    // Reaching the limit exactly is enough, as only a smaller sum returns.
    if (PlayerInfo::Instance().Missions().missionCompletedSum() < CHARACTER_MISSION_LEVEL_LIMIT) return;
    if (Owned(missionLevelCharacterType)) return;
    GrantAndCelebrate(missionLevelCharacterType);
}

void UnlockCharacterBySevendaytoLogin() {
    if (!OnlineSettings::instance().IsFacebookCharacterOn()) return;
    // The day count comes through a hook that may not be set. An unset hook gives the same empty
    // value as a hook without an answer, and both end in no grant.
    const auto day = CatalogueHooks::loginAwardDayNum ? CatalogueHooks::loginAwardDayNum() : std::nullopt;
    if (!day || *day < WELFARE_LOGINAWARD_DAYNUM) return;
    // The day condition can stay true on later calls, so this test is what keeps tokens and
    // animation from being given again.
    if (Owned(sevenDaytoLoginCharacterType)) return;
    GrantAndCelebrate(sevenDaytoLoginCharacterType);
}

void UnlockCharacterByFirstCharge() {
    if (!OnlineSettings::instance().IsFacebookCharacterOn()) return;
    // Without the hook the amount counts as 0, which means nothing paid.
    const double paid = CatalogueHooks::welfarePayCount ? CatalogueHooks::welfarePayCount() : 0.0;
    // Compares with a small threshold because the amount is a double and a tiny remainder should
    // not count as a payment. The negated form also returns for NaN, which paid <= 0.0001 would
    // let through.
    if (!(paid > 0.0001)) return;
    if (Owned(firstChargeCharacterType)) return;
    // Stands after the Owned test, so a player who already has the character does not get this
    // extra award again. It is optional: without the hook the character is still granted.
    if (CatalogueHooks::giveFirstPayOtherAward) CatalogueHooks::giveFirstPayOtherAward();
    GrantAndCelebrate(firstChargeCharacterType);
}

// Resets the tables, lists and chosen characters of this namespace named below. Outfits are not
// touched; CharacterThemes has its own ResetToBuiltIn, and its keyUnlockCharacterType is a
// separate variable.
void ResetToBuiltIn() {
    characterData.Reset();
    NewCharacterUnlockData.Reset();
    LuckyCharactersList.clear();
    listCharactersChangeUnlockTypeAndPrice.clear();
    // Stores a new empty list instead of clearing the old one, because a popup may share that
    // vector and would lose its entries too.
    _listCurrentVersionReturnCharacters() = MakeCharacterList();
    // Destroys the list, so references obtained from listCharactersAlwaysShownByKeys must not be
    // used after this.
    _listCharactersAlwaysShownByKeys().reset();
    // Makes GetUniqueCharacterInCurrentVersion search the table again on its next call.
    UniqueCharacterInCurrentVersion = C::slick;
    // This and the next six variables choose the character that the matching Change function
    // rewrites. Setting them changes no record, so a different choice has to be made before that
    // function is called.
    keyUnlockCharacterType = C::dragonCharacter01;
    missionLevelCharacterType = C::monkeyking;
    scoreUnlockCharacterType = C::ninja;
    firstChargeCharacterType = C::summerHolidayCharacter01;
    bindPhoneCharacterType = C::lucy;
    sevenDaytoLoginCharacterType = C::zombieboy;
    facebookRewardCharacter01PackageType = C::facebookRewardCharacter01;
}

}  // namespace Characters

// Gives code outside this source file the same answer as Owned, which is local to it.
bool CharacterTypeExt::IsCollectionComplete(Characters::CharacterType t) {
    return PlayerInfo::Instance().Collection().IsCollectionComplete(t);
}
