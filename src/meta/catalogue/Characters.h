/*
 * Two builder functions hand their rows to two lazily filled tables, and the rest of the game
 * reads those tables through lookups that return copies. Beside the tables stand plain inline
 * variables: lists and single characters, one instance each for the whole program, most of them
 * changeable at run time. After a settings download the Change functions rewrite records in the
 * tables, so code that runs later sees other prices and unlock types than the built-in ones. The
 * grant functions act on an unlock condition and on what the player owns. The name tables at the
 * end tie the two main enums to the spellings used outside the code.
 */
#pragma once
// The character catalogue: one record per character in insertion order, the new-character offers, the
// unlock-celebration placement override and the lists and single characters other features consult.
// Built in code on first read and never saved; the profile stores only what the player owns and has
// seen, keyed by CharacterType. The online settings rewrite a few records after every download.
#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/text/DateTime.h"
#include "framework/util/EnumNames.h"
#include "meta/catalogue/CatalogueTable.h"
#include "meta/progression/MissionTarget.h"

namespace Characters {

// Profile arrays are indexed by the value and servers name characters by the member name: both stay.
enum class CharacterType {
    // Zero is also what a value-initialised CharacterType holds, so a forgotten assignment reads
    // as slick. One variable further down uses this value on purpose as its marker for having no
    // answer yet.
    slick = 0,
    nimble = 1,
    fresh = 2,
    spike = 3,
    kestrel = 4,
    frank = 5,
    tousle = 6,
    king = 7,
    lucy = 8,
    ninja = 9,
    tag = 10,
    zovuz = 11,
    zoz = 12,
    zudid = 13,
    vuradiz = 14,
    zombiejory = 15,
    elfnimble = 16,
    tony = 17,
    carmen = 18,
    roberto = 19,
    kim = 20,
    miyoko = 21,
    nick = 22,
    coco = 23,
    monkeyking = 24,
    moscowCharacter01 = 25,
    halloweenCharacter01 = 26,
    londonCharacter01 = 27,
    mumbaiCharacter01 = 28,
    newYear01 = 29,
    newYear02 = 30,
    seoulCharacter01 = 31,
    mexicoCharacter01 = 32,
    vancouverCharacter01 = 33,
    saopauloCharacter01 = 34,
    summerHolidayCharacter01 = 35,
    losangelesCharacter01 = 36,
    nationalDayCharacter01 = 37,
    cairoCharacter01 = 38,
    zombieboy = 39,
    bangkokCharacter01 = 40,
    facebookRewardCharacter01 = 41,
    londonCharacter02 = 42,
    lasVegasCharacter01 = 43,
    lionMan = 44,
    hawaiiCharacter01 = 45,
    arabiaCharacter01 = 46,
    naZha = 47,
    veniceCharacter01 = 48,
    greeceCharacter01 = 49,
    kenyaCharacter01 = 50,
    Pirates = 51,
    transylvaniaCharacter01 = 52,
    wuchang = 53,
    sanfranciscoCharacter01 = 54,
    pandamm = 55,
    pragueCharacter01 = 56,
    yuyi = 57,
    madagascarCharacter01 = 58,
    peruCharacter01 = 59,
    singaporeCharacter01 = 60,
    dragonCharacter01 = 61,
    olympicCharacter01 = 62,
    moonDayGirl = 63,
    icelandCharacter01 = 64,
    havanaCharacter01 = 65,
    washingtonCharacter01 = 66,
    holidayCharacter2016 = 67,
    lvbu = 68,
    amsterdamCharacter01 = 69,
    monacoCharacter01 = 70,
    copenhagenCharacter01 = 71,
    shanghaiCharacter01 = 72,
    kaiCharacter01 = 73,
    yuanCharacter01 = 74,
    vizaRaCharacter01 = 75,
    xuezhiqianCharacter01 = 76,
    marrakeshCharacter01 = 77,
    xiaoLuCharacter01 = 78,
    chengduCharacter01 = 79,
    mexicoCharacter02 = 80,
    xianCharacter01 = 81,
    xiaoQiaoCharacter01 = 82,
    stPetersburgCharacter01 = 83,
    guangzhouCharacter01 = 84,
    diaoChanCharacter = 85,
    yangJianCharacter = 86,
    chicagoCharacter01 = 87,
    guilinCharacter01 = 88,
    buenosAiresCharacter01 = 89,
    veniceBeachCharacter01 = 90,
    sanyaCharacter01 = 91,
    firstPurchaseBonusCharacter01 = 92,
    Ayi = 93,
    hongKongCharacter01 = 94,
    hongKongCharacter02 = 95,
    newOrleansCharacter01 = 96,
    harbinCharacter01 = 97,
    xiaohu = 98,
    // Equal to kCharacterTableSize, so it lies one past the end of an array with that many
    // elements, whose valid indices are 0 to 98. Code that indexes by character has to rule this
    // value out first. A new real character needs a value, a row, a name entry and a place in the
    // order lists, and the table size has to grow with it.
    allHolidayCharacters = 99,
};

// How a character is obtained, and with that the unit in which its price is counted. A new member
// also needs an entry in the name table near the end, whose array length is written out by hand.
enum class UnlockType {
    free = 0,
    tokens = 1,
    coins = 2,
    keys = 3,
    supermysterybox = 4,
    missionlevel = 5,
    score = 6,
    firstcharge = 7,
    sevendaystologin = 8,
    activity = 9,
    lucky = 10,
    giftPackage = 11,
    treasureKeys = 12,
    // This spelling is repeated as text in the name table, so changing the text there changes the
    // name that outside data has to use.
    newAactivity = 13,
    collect = 14,
    RewardForInApp = 15,
    BindPhone = 16,
    Purchase = 17
};
// Unlike the two enums above it, this one has no name table here, so it can be told apart only by
// value.
enum class ABILITY { bodyChange = 0, addScores = 1 };

// Text ids are the names of the localisation table's entries; empty is no text.
using TextId = std::string_view;

// A default-constructed ability already says bodyChange, because that is value 0. The kind alone
// therefore cannot show that a character has no ability; the separate hasAbility flag in Model
// carries that.
struct PersionAbility {
    ABILITY ability = ABILITY::bodyChange;
    int multiScores = 0;
    // A view does not own its characters. It must point at text that lives as long as the record
    // and its copies, such as a string literal; a view of a temporary string would dangle.
    TextId abilityName;
    TextId abilityDesc;
    bool mustHasSim = false;
};

// One character; a plain value record (a lookup hands out a copy).
struct Model {
    // This is a key for the localisation table and not the text to show. Being a view, it stays
    // cheap when the record is copied, while modelName and tokenName own their text and are
    // duplicated with each copy.
    TextId name;
    // Resource name of the 3D model; the store also forms the in-app product id from it.
    std::string modelName;
    std::string_view englishName;
    // Price in the unit of unlockType; also the token count that completes the character.
    int Price = 0;
    // Second price, zero unless a row sets it. The matching unlockType2 then stays at free, so a
    // zero here with free beside it is also what a row without a second way to unlock looks like.
    int Price2 = 0;
    // Price has no unit of its own, so the two must be changed together. If a record with Price
    // 95000 went from coins to keys and kept its price, it would ask for 95000 keys.
    UnlockType unlockType = UnlockType::free;
    UnlockType unlockType2 = UnlockType::free;
    // Localised token name, taken from the text table when the table is built.
    std::string tokenName;
    std::string_view tokenSprite2dName;
    MissionTarget missionTargetKey = MissionTarget::none;
    TextId characterLimitedDescription;
    bool isNewInThisUpdate = false;
    bool hasOnlineSettings = false;
    // The zero date means none.
    Tovrik::DateTime defaultExpirationDate = Tovrik::DateTime::MinValue();
    // MinValue is the earliest date there is, so a check that now is at or after the start passes
    // for a record without one. The expiry above behaves the other way round: now is past
    // MinValue, so a missing expiry has to be recognised before the comparison, or the character
    // would count as expired.
    Tovrik::DateTime defaultStartDate = Tovrik::DateTime::MinValue();
    TextId returnCharacterPopupDescription;
    bool isUniqueInCurrentVersion = false;
    int usePopulation = 0;
    // Read this before activityStruct, whose default contents look like a real ability of kind
    // bodyChange with a score factor of 0.
    bool hasAbility = false;
    PersionAbility activityStruct;
    std::string_view inAppTier;
};

// One new-character offer; the discount window includes both ends.
struct characterUnlockDataStruct {
    // The amount asked under this offer, kept apart from the Price in the character's own record.
    // Its unit is given by newUnlockType below, which may differ from the unlockType of that
    // record.
    int price = 0;
    int originPrice = 0;
    Tovrik::DateTime discountStartTime = Tovrik::DateTime::MinValue();
    // With both ends left at MinValue the window holds just that one earliest instant, so an offer
    // without dates is never in its discount at any present time. Because the ends are included, a
    // moment exactly equal to the expiry still counts as inside.
    Tovrik::DateTime discountExpiratationTime = Tovrik::DateTime::MinValue();
    UnlockType newUnlockType = UnlockType::free;
    TextId ribbonLabelsTitle0;
    TextId ribbonLabelsTitle1;
    TextId ribbonLabelsTitle2;
};

// Placement of a character model in the unlock celebration, given as three x, y, z triples.
struct CharacterUnlockTransform {
    std::array<float, 3> position{};
    std::array<float, 3> rotation{};  // Euler angles in degrees
    // The empty braces set the three factors to 0 and not to 1, so a default-constructed transform
    // would shrink the model to nothing. Whoever fills in this struct has to set the scale even
    // when no resizing is wanted.
    std::array<float, 3> scale{};
};

// Returns pairs in a vector and not a map, because the position of a row is the insertion order
// that the table keeps. The table below holds the address of this function and calls it when it is
// first read, so no rows exist before that.
std::vector<std::pair<CharacterType, Model>> BuildCharacterData();
std::vector<std::pair<CharacterType, characterUnlockDataStruct>> BuildNewCharacterUnlockData();

// The trailing underscore belongs to the prefix, so the rest of the key follows it directly with
// no further separator.
inline constexpr const char* ONLINE_SETTINGS_CHARACTER_PREFIX_EXPIRE = "character_expiretime_";
inline constexpr const char* ONLINE_SETTINGS_CHARACTER_PREFIX_START = "character_starttime_";

// Number of rows of the character table; sizes the profile's character-token array.
inline constexpr std::size_t kCharacterTableSize = 99;

// The 99 characters (allHolidayCharacters has no row); Get of an unknown type gives the neutral record.
inline CatalogueTable<CharacterType, Model> characterData{&BuildCharacterData};
// The order here is not the order of the enum, and the list can be changed at run time. Being on
// it is separate from having an offer in the table below, so a member still needs its offer looked
// up.
inline std::vector<CharacterType> NewCharactersList{
    CharacterType::naZha,      CharacterType::lvbu,        CharacterType::lionMan,
    CharacterType::wuchang,    CharacterType::moonDayGirl, CharacterType::xiaoQiaoCharacter01,
    CharacterType::monkeyking, CharacterType::elfnimble,   CharacterType::yangJianCharacter};
// Filled on first read, just like the character table, and keyed by the same type. A character may
// have a record there and no offer here, so code has to allow for the offer being absent.
inline CatalogueTable<CharacterType, characterUnlockDataStruct> NewCharacterUnlockData{
    &BuildNewCharacterUnlockData};
// An empty result means that the character has no override and the caller's usual placement
// applies. Test it before reading the value, as dereferencing an empty optional is undefined.
std::optional<CharacterUnlockTransform> UnlockPopupTransform(CharacterType c);
inline std::vector<CharacterType> CharactersBuyInApp;
// Membership in these lists is not exclusive: naZha is also in NewCharactersList. Code that sorts
// characters into groups must therefore decide which list it asks first.
inline std::vector<CharacterType> CharactersBuyBuyByKey{CharacterType::naZha};
// Both characters still have their place in characterOrder, so a loop over that order meets them
// and has to consult this list if it is to leave them out.
inline std::vector<CharacterType> HideCharacters{CharacterType::yuyi, CharacterType::kaiCharacter01};
// Kept apart from HideCharacters, so a check of one list does not cover the other.
// dragonCharacter01 is at the same time the initial keyUnlockCharacterType below, so being listed
// here does not rule out a role elsewhere.
inline std::vector<CharacterType> HideThemeLimitedCharacters{CharacterType::olympicCharacter01,
                                                             CharacterType::dragonCharacter01};
// The digits read as year, month and day run together, not as a count of seconds or ticks. It has
// to be split into those parts before a time span can be worked out: subtracting two such numbers
// gives no number of days across a month's end. A double holds eight digits exactly.
inline constexpr double defaultDeadLine = 20160229.0;
// This and the two selectors below are variables, unlike the constants around them, so the chosen
// character can change while the game runs. Read them at the moment of use and keep no copy.
inline CharacterType scoreUnlockCharacterType = CharacterType::ninja;
inline CharacterType keyUnlockCharacterType = CharacterType::dragonCharacter01;
inline CharacterType missionLevelCharacterType = CharacterType::monkeyking;
// Compare it with the player's mission level and not with a character's Price, which is a separate
// field in its own unit.
inline constexpr int CHARACTER_MISSION_LEVEL_LIMIT = 30;
// The standard coin price of most limited characters; members of the list below count this per token.
inline constexpr int defaultPrice = 95000;
// Starts empty, so no character is counted at defaultPrice per token until something is added. As
// an example, 3 tokens at 95000 come to 285000 coins. Both factors are int, and in 32 bits the
// product fits up to 22605 tokens; one more overflows.
inline std::vector<CharacterType> listCharactersChangeUnlockTypeAndPrice;
inline std::vector<CharacterType> LuckyCharactersList;
// The same character fills three places, so the size is 3 while there is one distinct member. A
// membership test is not affected, but a loop that acts on each entry acts on Pirates three times,
// and removing duplicates would shift the positions.
inline std::vector<CharacterType> CollectCharactersList{CharacterType::Pirates, CharacterType::Pirates,
                                                        CharacterType::Pirates};
// The list and the variable after it name the same character but are separate objects. Replacing
// the character in one leaves the other as it was, so a change has to be made in both.
inline std::vector<CharacterType> PackageCharactersList{CharacterType::facebookRewardCharacter01};
inline CharacterType facebookRewardCharacter01PackageType = CharacterType::facebookRewardCharacter01;
inline CharacterType firstChargeCharacterType = CharacterType::summerHolidayCharacter01;
inline CharacterType bindPhoneCharacterType = CharacterType::lucy;
inline CharacterType sevenDaytoLoginCharacterType = CharacterType::zombieboy;
// A constant, whereas the character that goes with the seven-day login is a variable: the reward
// can be swapped at run time, the number of days cannot.
inline constexpr int WELFARE_LOGINAWARD_DAYNUM = 7;
// Member names, as the special-gift popups append them to product ids.
inline const std::vector<std::string> specialCharacters{
    "kaiCharacter01", "vizaRaCharacter01", "yuanCharacter01", "xuezhiqianCharacter01", "xiaoLuCharacter01"};
// slick stands for "not yet determined".
inline CharacterType UniqueCharacterInCurrentVersion = CharacterType::slick;
// The order in which features visit every character.
inline std::vector<CharacterType> characterOrder{CharacterType::kestrel,
                                                 CharacterType::spike,
                                                 CharacterType::fresh,
                                                 CharacterType::nimble,
                                                 CharacterType::hongKongCharacter02,
                                                 CharacterType::slick,
                                                 CharacterType::facebookRewardCharacter01,
                                                 CharacterType::harbinCharacter01,
                                                 CharacterType::xiaohu,
                                                 CharacterType::lvbu,
                                                 CharacterType::diaoChanCharacter,
                                                 CharacterType::lionMan,
                                                 CharacterType::firstPurchaseBonusCharacter01,
                                                 CharacterType::londonCharacter01,
                                                 CharacterType::elfnimble,
                                                 CharacterType::londonCharacter02,
                                                 CharacterType::holidayCharacter2016,
                                                 CharacterType::stPetersburgCharacter01,
                                                 CharacterType::dragonCharacter01,
                                                 CharacterType::Ayi,
                                                 CharacterType::sanyaCharacter01,
                                                 CharacterType::hongKongCharacter01,
                                                 CharacterType::veniceBeachCharacter01,
                                                 CharacterType::monacoCharacter01,
                                                 CharacterType::buenosAiresCharacter01,
                                                 CharacterType::guilinCharacter01,
                                                 CharacterType::miyoko,
                                                 CharacterType::marrakeshCharacter01,
                                                 CharacterType::olympicCharacter01,
                                                 CharacterType::chengduCharacter01,
                                                 CharacterType::xianCharacter01,
                                                 CharacterType::chicagoCharacter01,
                                                 CharacterType::guangzhouCharacter01,
                                                 CharacterType::xiaoQiaoCharacter01,
                                                 CharacterType::mexicoCharacter02,
                                                 CharacterType::singaporeCharacter01,
                                                 CharacterType::copenhagenCharacter01,
                                                 CharacterType::moonDayGirl,
                                                 CharacterType::shanghaiCharacter01,
                                                 CharacterType::xiaoLuCharacter01,
                                                 CharacterType::kaiCharacter01,
                                                 CharacterType::yuanCharacter01,
                                                 CharacterType::vizaRaCharacter01,
                                                 CharacterType::xuezhiqianCharacter01,
                                                 CharacterType::amsterdamCharacter01,
                                                 CharacterType::havanaCharacter01,
                                                 CharacterType::washingtonCharacter01,
                                                 CharacterType::icelandCharacter01,
                                                 CharacterType::peruCharacter01,
                                                 CharacterType::pragueCharacter01,
                                                 CharacterType::madagascarCharacter01,
                                                 CharacterType::yuyi,
                                                 CharacterType::sanfranciscoCharacter01,
                                                 CharacterType::transylvaniaCharacter01,
                                                 CharacterType::pandamm,
                                                 CharacterType::wuchang,
                                                 CharacterType::Pirates,
                                                 CharacterType::kenyaCharacter01,
                                                 CharacterType::greeceCharacter01,
                                                 CharacterType::veniceCharacter01,
                                                 CharacterType::arabiaCharacter01,
                                                 CharacterType::hawaiiCharacter01,
                                                 CharacterType::seoulCharacter01,
                                                 CharacterType::newYear01,
                                                 CharacterType::newYear02,
                                                 CharacterType::lasVegasCharacter01,
                                                 CharacterType::bangkokCharacter01,
                                                 CharacterType::coco,
                                                 CharacterType::tony,
                                                 CharacterType::roberto,
                                                 CharacterType::carmen,
                                                 CharacterType::kim,
                                                 CharacterType::zombiejory,
                                                 CharacterType::newOrleansCharacter01,
                                                 CharacterType::halloweenCharacter01,
                                                 CharacterType::zombieboy,
                                                 CharacterType::cairoCharacter01,
                                                 CharacterType::nationalDayCharacter01,
                                                 CharacterType::losangelesCharacter01,
                                                 CharacterType::saopauloCharacter01,
                                                 CharacterType::summerHolidayCharacter01,
                                                 CharacterType::vancouverCharacter01,
                                                 CharacterType::mexicoCharacter01,
                                                 CharacterType::moscowCharacter01,
                                                 CharacterType::mumbaiCharacter01,
                                                 CharacterType::nick,
                                                 CharacterType::yangJianCharacter,
                                                 CharacterType::naZha,
                                                 CharacterType::monkeyking,
                                                 CharacterType::lucy,
                                                 CharacterType::tag,
                                                 CharacterType::ninja,
                                                 CharacterType::zovuz,
                                                 CharacterType::frank,
                                                 CharacterType::king,
                                                 CharacterType::zoz,
                                                 CharacterType::tousle,
                                                 CharacterType::zudid,
                                                 CharacterType::vuradiz};
// Numbers the analytics item ids of characters (10011 + position).
std::vector<CharacterType> BuildCharacterEventLogOrder();
// Inline variables are initialised in the order of their definitions here, so characterOrder is
// already filled when this builder runs at program start; that would no longer hold if this line
// moved above it. The ids depend on position: the entry at position 5 has id 10016, and a
// character inserted before it would push it to 10017 and break the link with events already
// recorded. New characters therefore belong at the end.
inline std::vector<CharacterType> characterEventLogOrder = BuildCharacterEventLogOrder();

// The record of a character, or nothing when the table has none (allHolidayCharacters).
inline std::optional<Model> Find(CharacterType c) {
    // Differs from Get, which answers an unknown type with the neutral record: here the caller can
    // tell a missing row from a real one. The result is a copy, so changing its fields leaves the
    // table as it was.
    return characterData.TryGet(c);
}
// Model resource name of a character type given as a number; empty for a type without a row.
std::string ModelName(int characterType);

// Whether the character's new-character offer is in its discount window now: "goldkey" on, the
// character not owned, an offer present, and local now within [start, expiry].
bool IsCharacterInDiscount(CharacterType currentType);
// Time left until defaultDeadLine on a device with a SIM card; the zero span without one.
Tovrik::TimeSpan GetNewCharactersAndBoardsDeadLine();
// Returns a reference and not a copy, so a caller that needs a stable snapshot should copy the
// list.
const std::vector<CharacterType>& listCharactersAlwaysShownByKeys();
// A list of characters held by more than one owner: the returning-character offer and the popup
// schedule's entry it was adopted from see each other's changes.
using SharedCharacterList = std::shared_ptr<std::vector<CharacterType>>;
// Called without an argument it gives a pointer to a new empty list, whereas a default-constructed
// SharedCharacterList is null and cannot be dereferenced. The list is taken by value and moved in,
// so a caller passing a temporary pays for no copy, and one passing a variable keeps its own list
// untouched.
inline SharedCharacterList MakeCharacterList(std::vector<CharacterType> list = {}) {
    return std::make_shared<std::vector<CharacterType>>(std::move(list));
}
// The characters of the current returning-character offer. While the stored list is empty, the getter
// adopts the list of the schedule's last returning-character entry itself (not a copy); the setter
// adopts the given list only while the stored one is empty. A plain list is stored as a list of its own.
std::vector<CharacterType>& listCurrentVersionReturnCharacters();
// Shares the caller's list, so later edits on either side are seen by both. A call has no effect
// while characters are stored: after a list with naZha is set, setting one with lvbu leaves naZha
// in place until the stored list has been emptied.
void listCurrentVersionReturnCharacters(SharedCharacterList list);
// For callers without a shared list. The argument is a copy, so what the caller later does to its
// own vector does not reach the offer.
void listCurrentVersionReturnCharacters(std::vector<CharacterType> list);
// The stored list may be the very one held by the popup schedule, so what is removed here
// disappears there too. If nothing remains, the list counts as empty again and the next read
// adopts from the schedule once more.
void RemoveCollectedReturnCharacters();
// The stored answer uses slick for not yet determined, so slick itself cannot be recorded as a
// found result.
CharacterType GetUniqueCharacterInCurrentVersion();

// Rewrites after a settings download: each reads the current record, changes the named fields and
// writes the record back in its place.
void ChangeCharacterUnlockTypeToKeys();
// Writing back is what makes these rewrites take effect, since a lookup returns a copy and a
// change to that copy alone would be lost. Copies taken before the download keep the old price and
// unlock type, so screens should look the record up again afterwards.
void ChangeCharacterUnlockTypeToMissionLevel();
void ChangeCharacterUnlockTypeTScore();
void ChangeCharacterUnlockTypeToFirstCharge();
void ChangeCharacterUnlockTypeToBindPhone();
void ChangeCharacterUnlockTypeToSevendaytoLogin();
void ChangeCharacterUnlockTypeToFacebookPackage();
void ChangeCharacterUnlockTypeToLucky();
void ChangeCharacterUnlockTypeToSuperMysterybox();
// Works on several characters and draws on the offers, where the price and its unlock type stand
// side by side and can be carried over together.
void ChangeChatactersToNewUnlockData();

// Grants: each gives its character once its condition holds and the player does not own it yet.
void UnlockCharacterByMissionLevel();
// Because a character already owned is not given again, this can be called at each login or
// refresh without granting twice.
void UnlockCharacterBySevendaytoLogin();
void UnlockCharacterByFirstCharge();

// Rebuilds the built-in tables and lists on the next read (tests, and nothing else).
void ResetToBuiltIn();

}  // namespace Characters

namespace CharacterTypeExt {
// The yardstick is the record's Price, which doubles as the number of tokens that completes the
// character. With a Price of 40, 39 tokens are not enough and 40 are.
bool IsCollectionComplete(Characters::CharacterType t);
}

// Specialises the general name lookup for this enum. It has to be visible before the first use of
// EnumNames with this type, so it stands in the same header as the enum.
template <>
struct Tovrik::Common::EnumNames<Characters::UnlockType> {
    using E = Characters::UnlockType;
    // The length is written by hand. A nineteenth entry would not compile until it is raised, but
    // with one entry too few the last element would be silently filled as free with an empty name.
    static constexpr std::array<std::pair<E, std::string_view>, 18> entries{{
        {E::free, "free"},
        {E::tokens, "tokens"},
        {E::coins, "coins"},
        {E::keys, "keys"},
        {E::supermysterybox, "supermysterybox"},
        {E::missionlevel, "missionlevel"},
        {E::score, "score"},
        {E::firstcharge, "firstcharge"},
        {E::sevendaystologin, "sevendaystologin"},
        {E::activity, "activity"},
        {E::lucky, "lucky"},
        {E::giftPackage, "giftPackage"},
        {E::treasureKeys, "treasureKeys"},
        {E::newAactivity, "newAactivity"},
        {E::collect, "collect"},
        {E::RewardForInApp, "RewardForInApp"},
        {E::BindPhone, "BindPhone"},
        {E::Purchase, "Purchase"},
    }};
};

// These are the names by which servers refer to characters, so the text must stay as it is even if
// a member were renamed in the code.
template <>
struct Tovrik::Common::EnumNames<Characters::CharacterType> {
    using E = Characters::CharacterType;
    // The 100 entries are one more than the character table has rows, because allHolidayCharacters
    // has a name but no record: a name that resolves here may still find nothing in the table.
    // Entries stand in the order of their values, from 0 to 99. One left out would leave a last
    // element of slick with an empty name.
    static constexpr std::array<std::pair<E, std::string_view>, 100> entries{{
        {E::slick, "slick"},
        {E::nimble, "nimble"},
        {E::fresh, "fresh"},
        {E::spike, "spike"},
        {E::kestrel, "kestrel"},
        {E::frank, "frank"},
        {E::tousle, "tousle"},
        {E::king, "king"},
        {E::lucy, "lucy"},
        {E::ninja, "ninja"},
        {E::tag, "tag"},
        {E::zovuz, "zovuz"},
        {E::zoz, "zoz"},
        {E::zudid, "zudid"},
        {E::vuradiz, "vuradiz"},
        {E::zombiejory, "zombiejory"},
        {E::elfnimble, "elfnimble"},
        {E::tony, "tony"},
        {E::carmen, "carmen"},
        {E::roberto, "roberto"},
        {E::kim, "kim"},
        {E::miyoko, "miyoko"},
        {E::nick, "nick"},
        {E::coco, "coco"},
        {E::monkeyking, "monkeyking"},
        {E::moscowCharacter01, "moscowCharacter01"},
        {E::halloweenCharacter01, "halloweenCharacter01"},
        {E::londonCharacter01, "londonCharacter01"},
        {E::mumbaiCharacter01, "mumbaiCharacter01"},
        {E::newYear01, "newYear01"},
        {E::newYear02, "newYear02"},
        {E::seoulCharacter01, "seoulCharacter01"},
        {E::mexicoCharacter01, "mexicoCharacter01"},
        {E::vancouverCharacter01, "vancouverCharacter01"},
        {E::saopauloCharacter01, "saopauloCharacter01"},
        {E::summerHolidayCharacter01, "summerHolidayCharacter01"},
        {E::losangelesCharacter01, "losangelesCharacter01"},
        {E::nationalDayCharacter01, "nationalDayCharacter01"},
        {E::cairoCharacter01, "cairoCharacter01"},
        {E::zombieboy, "zombieboy"},
        {E::bangkokCharacter01, "bangkokCharacter01"},
        {E::facebookRewardCharacter01, "facebookRewardCharacter01"},
        {E::londonCharacter02, "londonCharacter02"},
        {E::lasVegasCharacter01, "lasVegasCharacter01"},
        {E::lionMan, "lionMan"},
        {E::hawaiiCharacter01, "hawaiiCharacter01"},
        {E::arabiaCharacter01, "arabiaCharacter01"},
        {E::naZha, "naZha"},
        {E::veniceCharacter01, "veniceCharacter01"},
        {E::greeceCharacter01, "greeceCharacter01"},
        {E::kenyaCharacter01, "kenyaCharacter01"},
        {E::Pirates, "Pirates"},
        {E::transylvaniaCharacter01, "transylvaniaCharacter01"},
        {E::wuchang, "wuchang"},
        {E::sanfranciscoCharacter01, "sanfranciscoCharacter01"},
        {E::pandamm, "pandamm"},
        {E::pragueCharacter01, "pragueCharacter01"},
        {E::yuyi, "yuyi"},
        {E::madagascarCharacter01, "madagascarCharacter01"},
        {E::peruCharacter01, "peruCharacter01"},
        {E::singaporeCharacter01, "singaporeCharacter01"},
        {E::dragonCharacter01, "dragonCharacter01"},
        {E::olympicCharacter01, "olympicCharacter01"},
        {E::moonDayGirl, "moonDayGirl"},
        {E::icelandCharacter01, "icelandCharacter01"},
        {E::havanaCharacter01, "havanaCharacter01"},
        {E::washingtonCharacter01, "washingtonCharacter01"},
        {E::holidayCharacter2016, "holidayCharacter2016"},
        {E::lvbu, "lvbu"},
        {E::amsterdamCharacter01, "amsterdamCharacter01"},
        {E::monacoCharacter01, "monacoCharacter01"},
        {E::copenhagenCharacter01, "copenhagenCharacter01"},
        {E::shanghaiCharacter01, "shanghaiCharacter01"},
        {E::kaiCharacter01, "kaiCharacter01"},
        {E::yuanCharacter01, "yuanCharacter01"},
        {E::vizaRaCharacter01, "vizaRaCharacter01"},
        {E::xuezhiqianCharacter01, "xuezhiqianCharacter01"},
        {E::marrakeshCharacter01, "marrakeshCharacter01"},
        {E::xiaoLuCharacter01, "xiaoLuCharacter01"},
        {E::chengduCharacter01, "chengduCharacter01"},
        {E::mexicoCharacter02, "mexicoCharacter02"},
        {E::xianCharacter01, "xianCharacter01"},
        {E::xiaoQiaoCharacter01, "xiaoQiaoCharacter01"},
        {E::stPetersburgCharacter01, "stPetersburgCharacter01"},
        {E::guangzhouCharacter01, "guangzhouCharacter01"},
        {E::diaoChanCharacter, "diaoChanCharacter"},
        {E::yangJianCharacter, "yangJianCharacter"},
        {E::chicagoCharacter01, "chicagoCharacter01"},
        {E::guilinCharacter01, "guilinCharacter01"},
        {E::buenosAiresCharacter01, "buenosAiresCharacter01"},
        {E::veniceBeachCharacter01, "veniceBeachCharacter01"},
        {E::sanyaCharacter01, "sanyaCharacter01"},
        {E::firstPurchaseBonusCharacter01, "firstPurchaseBonusCharacter01"},
        {E::Ayi, "Ayi"},
        {E::hongKongCharacter01, "hongKongCharacter01"},
        {E::hongKongCharacter02, "hongKongCharacter02"},
        {E::newOrleansCharacter01, "newOrleansCharacter01"},
        {E::harbinCharacter01, "harbinCharacter01"},
        {E::xiaohu, "xiaohu"},
        {E::allHolidayCharacters, "allHolidayCharacters"},
    }};
};
