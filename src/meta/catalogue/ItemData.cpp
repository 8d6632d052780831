/*
 * Turns item names with amounts into the typed fields of a bundle, and pays those fields out to
 * the player's profile. The typed Add methods defined here only build a name, so AddData is the
 * one place where names are sorted into kinds and bad input is dropped. Validate is meant to run
 * before Get, because Get changes the profile step by step and takes nothing back. Get and
 * Unreadable share the same readers, so they refuse the same currency, power-up and token entries.
 * GetItemsInfo and CompareValue read a bundle without granting anything.
 */
#include "meta/catalogue/ItemData.h"

#include <algorithm>
#include <charconv>

#include "engine/core/Log.h"
#include "events/lottery/TreasureMgr.h"
#include "meta/catalogue/CharacterThemes.h"
#include "meta/catalogue/HoverboardCustomizationData.h"
#include "meta/catalogue/HoverboardThemes.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoBoards.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "meta/profile/PlayerInfoPowerups.h"
#include "meta/profile/PlayerInfoTreasures.h"
#include "meta/progression/Upgrades.h"
#include "online/account/AvatarFrameManager.h"
#include "run/control/Game.h"
#include "ui/framework/Strings.h"
#include "ui/wardrobe/CharacterScreen.h"

namespace {
using Characters::CharacterType;
using Rovurirediz::BoardType;

// Sums the amounts under one name: adding 100 and then 50 leaves a single pair holding 150, still
// at the place of its first add. The field is created together with its first entry, so no empty
// field is left behind.
void AddTo(std::optional<ItemData::Amounts>& map, std::string_view name, int number) {
    if (!map) map.emplace();
    for (auto& [key, amount] : *map)
        if (key == name) {
            amount += number;
            return;
        }
    map->emplace_back(std::string(name), number);
}

// Keeps duplicates, unlike AddTo: a value added twice stands in the list twice, and Get then meets
// it twice.
template <typename T>
void Append(std::optional<std::vector<T>>& list, T value) {
    if (!list) list.emplace();
    list->push_back(value);
}

// Empty parts are kept, so there is one part more than there are underscores: "treasure__3" gives
// "treasure", "" and "3". The views point into the text passed in and must not outlive it.
std::vector<std::string_view> SplitUnderscore(std::string_view s) {
    std::vector<std::string_view> out;
    std::size_t start = 0;
    while (true) {
        const auto at = s.find('_', start);
        out.push_back(s.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) return out;
        start = at + 1;
    }
}

// Reads the whole text as a number or gives nothing. The check of `end` turns down trailing text
// and `ec` a value beyond int, so "12" gives 12 while "12a", "" and "99999999999" give nothing. A
// leading minus is accepted, so a caller that needs a lower bound must test for it, as the avatar
// frame branch does.
std::optional<int> Decimal(std::string_view s) {
    int v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (s.empty() || ec != std::errc{} || end != s.data() + s.size()) return std::nullopt;
    return v;
}

// Member names only, letter case significant; numbers do not stand for members here.
template <typename E>
std::optional<E> Member(std::string_view name) {
    for (const auto& [v, n] : Tovrik::Common::EnumNames<E>::entries)
        if (n == name) return v;
    return std::nullopt;
}

// A list of two or more entries is taken literally even with slick in it: [slick, slick] is slick
// named twice, not every character.
bool IsEveryCharacter(const std::vector<CharacterType>& list) {
    return list.size() == 1 && list.front() == CharacterType::slick;
}
bool IsEveryBoard(const std::vector<BoardType>& list) {
    return list.size() == 1 && list.front() == BoardType::normal;
}

// A cell counts as free when its value is below 1, so cells of 0, 7 and 0 give 2. The profile is
// read on each call, so the answer changes as treasures are granted.
int FreeTreasureCells() {
    const auto& cells = PlayerInfo::Instance().Treasures().treasureCollected();
    return static_cast<int>(std::count_if(cells.begin(), cells.end(), [](int c) { return c < 1; }));
}
}  // namespace

// The tests run from exact member names to prefixes and the first hit ends the call, so a name
// found in two enums goes to the kind tried first. The amount is kept for currencies, power-ups
// and tokens; for the other kinds it only has to be at least 1.
void ItemData::AddData(std::string_view name, int number) {
    if (number < 1 || name.empty()) return;
    if (Member<Currencys::CurrencyType>(name)) return AddTo(currencys, name, number);
    if (const auto c = Member<CharacterType>(name)) return Append(characters, *c);
    if (const auto b = Member<BoardType>(name)) return Append(rovurirediz, *b);
    if (Member<PowerupType>(name)) return AddTo(items, name, number);
    if (const auto e = Member<EffectSkillManager::EffectsType>(name)) return Append(effects, *e);
    // "trophy_slick_token" splits into three parts and adds to the tokens of slick, stored under
    // the bare character name. "trophy_token" passes both tests too, since they may share one
    // underscore; its second part is then "token", which has to be a character name to count.
    if (name.starts_with("trophy_") && name.ends_with("_token")) {
        const auto parts = SplitUnderscore(name);
        if (parts.size() < 2 || !Member<CharacterType>(parts[1])) return;
        return AddTo(tokens, parts[1], number);
    }
    // "treasure_12_3" gives id 12 and level 3; parts after the third are ignored.
    if (name.starts_with("treasure_")) {
        const auto parts = SplitUnderscore(name);
        if (parts.size() < 3) return;
        const auto id = Decimal(parts[1]), level = Decimal(parts[2]);
        if (!id || !level) return;
        if (!treasures) treasures.emplace();
        for (const auto& [t, l] : *treasures)
            if (t == *id) return;
        treasures->emplace_back(*id, *level);
        return;
    }
    // A part ends at the next underscore, so only a character name without one can be read here.
    // Whether the outfit exists is left to KnownOutfit at grant time.
    if (name.starts_with("characterTheme_")) {
        const auto parts = SplitUnderscore(name);
        if (parts.size() < 3) return;
        const auto c = Member<CharacterType>(parts[1]);
        const auto index = Decimal(parts[2]);
        if (!c || !index) return;
        return Append(characterThems, ItemCharacterThemeData{*c, *index});
    }
    if (name.starts_with("hoverboardTheme_")) {
        const auto parts = SplitUnderscore(name);
        if (parts.size() < 3) return;
        const auto b = Member<BoardType>(parts[1]);
        const auto index = Decimal(parts[2]);
        if (!b || !index) return;
        return Append(hoverboardThems, ItemHoverboardThemeData{*b, *index});
    }
    // A flag, not a count: naming it three times still leaves 1.
    if (name == "doubleCoin") {
        doubleCoin = 1;
        return;
    }
    if (name.starts_with("avatarframe_")) {
        const auto parts = SplitUnderscore(name);
        if (parts.size() < 2) return;
        const auto id = Decimal(parts[1]);
        // Any number above 0: whether such a frame exists is for the grant to find out.
        if (!id || *id < 1) return;
        Append(avatarFrames, static_cast<AvatarFrameId>(*id));
    }
}

// Going through the name applies the same checks as for server content, so a count below 1 is
// dropped silently.
void ItemData::AddCurrency(Currencys::CurrencyType currencyType, int count) {
    AddData(NameOf(currencyType), count);
}
void ItemData::AddCharacter(CharacterType characterType) {
    AddData(NameOf(characterType), 1);
}
void ItemData::AddHoverboard(BoardType boardType) {
    AddData(NameOf(boardType), 1);
}
void ItemData::AddPowerup(PowerupType powerupType, int count) {
    AddData(NameOf(powerupType), count);
}
void ItemData::AddEffectSkill(EffectSkillManager::EffectsType effectType) {
    AddData(NameOf(effectType), 1);
}
// For slick this builds "trophy_slick_token", which AddData takes apart again; the two must keep
// the same format.
void ItemData::AddCharacterToken(CharacterType characterType, int count) {
    AddData("trophy_" + std::string(NameOf(characterType)) + "_token", count);
}
// Id 12 at level 3 becomes "treasure_12_3". The 1 passed along only satisfies AddData's amount
// check.
void ItemData::AddTreasure(int treasureId, int level) {
    AddData("treasure_" + std::to_string(treasureId) + "_" + std::to_string(level), 1);
}
void ItemData::AddCharacterTheme(CharacterType characterType, int themeIndex) {
    AddData("characterTheme_" + std::string(NameOf(characterType)) + "_" + std::to_string(themeIndex), 1);
}
void ItemData::AddHoverboardTheme(BoardType boardType, int themeIndex) {
    AddData("hoverboardTheme_" + std::string(NameOf(boardType)) + "_" + std::to_string(themeIndex), 1);
}

namespace {
// Index 0 is the default look, which every character has.
bool KnownOutfit(const ItemCharacterThemeData& t) {
    // The tests run left to right: the character needs a record, index 0 is accepted without a
    // theme lookup, and a negative index is refused without one.
    return Characters::Find(t.characterType) &&
           (t.themeIndex == 0 ||
            (t.themeIndex >= 1 && CharacterThemes::GetThemeForCharacter(t.characterType, t.themeIndex)));
}
bool KnownBoardTheme(const ItemHoverboardThemeData& t) {
    // Theme 1 asks for position 0. The test for at least 1 stands before the lookup so that no
    // negative position reaches it.
    return Rovurirediz::Find(t.boardType) && t.themeIndex >= 1 &&
           HoverboardThemes::GetThemeIdentifier(t.boardType, t.themeIndex - 1) !=
               HoverboardThemes::ThemeIdentifier::none;
}
std::string OutfitText(const ItemCharacterThemeData& t) {
    return "no outfit " + std::to_string(t.themeIndex) + " of " + std::string(NameOf(t.characterType));
}
}  // namespace

namespace {
// Why one entry of a currency, power-up or token field cannot be read: its name is no member name of
// `T` or its amount is not above 0.
template <class T>
std::optional<std::string> UnreadableEntry(const std::string& name, int amount, std::string_view unknown,
                                           std::string_view amountText) {
    // The name is tested before the amount, so an unknown name with amount 0 is reported as
    // unknown.
    if (!Member<T>(name)) return std::string(unknown) + " \"" + name + "\"";
    if (amount <= 0) return std::string(amountText) + " \"" + name + "\" is not above 0";
    return std::nullopt;
}
std::optional<std::string> UnreadableCurrency(const std::string& name, int amount) {
    return UnreadableEntry<Currencys::CurrencyType>(name, amount, "no currency", "the amount of");
}
std::optional<std::string> UnreadablePowerup(const std::string& name, int amount) {
    return UnreadableEntry<PowerupType>(name, amount, "no power-up", "the amount of");
}
std::optional<std::string> UnreadableToken(const std::string& name, int amount) {
    auto why = UnreadableEntry<CharacterType>(name, amount, "no character", "the token count of");
    // Only an unknown name gets this ending; a bad amount already reads as "the token count of
    // ...".
    if (why && !Member<CharacterType>(name)) *why += " for tokens";
    return why;
}
}  // namespace

// The fields are checked in the order in which Get pays them, and the first reason ends the
// search, so a bundle with several bad entries still yields one text.
std::optional<std::string> ItemData::Unreadable() const {
    const auto first = [](const std::optional<Amounts>& field,
                          auto unreadable) -> std::optional<std::string> {
        if (field)
            for (const auto& [name, amount] : *field)
                if (auto why = unreadable(name, amount)) return why;
        return std::nullopt;
    };
    if (auto why = first(currencys, UnreadableCurrency)) return why;
    if (auto why = first(items, UnreadablePowerup)) return why;
    return first(tokens, UnreadableToken);
}

// The answer holds only for this moment, as the free cells are counted now: 3 treasures against 2
// free cells are refused until the player frees one. Entries unknown to the catalogue are not
// looked at here; they are left to Get.
std::optional<std::string> ItemData::Validate() const {
    if (auto why = Unreadable()) return why;
    if (treasures && static_cast<int>(treasures->size()) > FreeTreasureCells())
        return std::to_string(treasures->size()) + " treasures do not fit into " +
               std::to_string(FreeTreasureCells()) + " free cells";
    return std::nullopt;
}

// Nothing marks the bundle as granted, so a second call pays its currencies again; keeping a claim
// single is the caller's task.
bool ItemData::Get(std::vector<std::string>* skipped) const {
    if (skipped) skipped->clear();
    // An entry that does not read stops the grant there; what was given before it stays given.
    const auto unreadable = [](const std::optional<std::string>& why) {
        // These reasons go to the log only, not into `skipped`, so Get can answer false with an
        // empty list.
        if (why) eng::Log::error("get item data error!!, " + *why);
        return why.has_value();
    };
    // An entry that cannot be granted (an old server naming a retired outfit) costs the player only that
    // entry: the rest of a bundle whose claim is already marked is still paid, once, and the answer says that
    // not all of it was.
    bool whole = true;
    const auto skip = [&](const std::string& why) {
        eng::Log::error("get item data error!!, " + why);
        if (skipped) skipped->push_back(why);
        whole = false;
    };
    PlayerInfo& p = PlayerInfo::Instance();
    if (currencys)
        for (const auto& [name, amount] : *currencys) {
            // Must come before the next line, which dereferences the Member lookup without a test
            // of its own.
            if (unreadable(UnreadableCurrency(name, amount))) return false;
            Currencys::AddCurrency(*Member<Currencys::CurrencyType>(name), amount);
        }
    const auto giveCharacter = [&](CharacterType c) {
        const auto model = Characters::Find(c);
        if (!model) return skip("no character " + std::to_string(static_cast<int>(c)));
        if (p.Collection().IsCollectionComplete(c)) return;
        // A character is given by collecting as many tokens as its Price. One that is already
        // complete returned above and does not count as skipped.
        p.Collection().CollectToken(c, model->Price, true, true);
        CharacterScreen::needToRefreshSuperMysteryBoxRecyclableCharacter = true;
    };
    if (characters) {
        if (IsEveryCharacter(*characters))
            for (CharacterType c : Characters::characterOrder) giveCharacter(c);
        else
            for (CharacterType c : *characters) giveCharacter(c);
    }
    const auto giveBoard = [&](BoardType b) {
        if (!Rovurirediz::Find(b)) return skip("no board " + std::to_string(static_cast<int>(b)));
        if (!p.Boards().isHoverboardUnlocked(b)) p.Boards().UnlockHoverboard(b, true);
    };
    if (rovurirediz) {
        if (IsEveryBoard(*rovurirediz))
            for (BoardType b : Rovurirediz::boardOrder) giveBoard(b);
        else
            for (BoardType b : *rovurirediz) giveBoard(b);
    }
    if (items)
        for (const auto& [name, amount] : *items) {
            if (unreadable(UnreadablePowerup(name, amount))) return false;
            p.Powerups().IncreaseUpgradeAmount(*Member<PowerupType>(name), amount);
        }
    if (effects)
        for (auto e : *effects) {
            // The placeholder none is passed over without turning the answer to false.
            if (e == EffectSkillManager::EffectsType::none) continue;
            EffectSkillManager::BoughtEffectSkill1(e);
            if (Game* game = Game::Instance()) game->CheckCharactersEffects();
        }
    // Runs after the characters step, so tokens for a character that is complete by then add
    // nothing. An unknown name stops the grant, while a known name without a catalogue record
    // costs only its own entry.
    if (tokens)
        for (const auto& [name, count] : *tokens) {
            if (unreadable(UnreadableToken(name, count))) return false;
            const CharacterType c = *Member<CharacterType>(name);
            if (!Characters::Find(c)) {
                skip("no character \"" + name + "\" for tokens");
                continue;
            }
            if (!p.Collection().IsCollectionComplete(c)) p.Collection().CollectToken(c, count, false, true);
        }
    // A treasure that finds no free cell (the grid filled after the bundle was checked) waits in the
    // overflow area until a grid cell frees: it is granted all the same.
    if (treasures)
        for (const auto& [id, level] : *treasures) p.Treasures().KeepTreasure(id, level);
    if (characterThems)
        for (const auto& t : *characterThems) {
            if (!KnownOutfit(t)) {
                skip(OutfitText(t));
                continue;
            }
            p.Collection().UnlockTheme(t.characterType, t.themeIndex, false);
        }
    if (hoverboardThems)
        for (const auto& t : *hoverboardThems) {
            // An entry naming no theme of its board is the record's to refuse, with its own "Trying to
            // acquire an invalid theme."; it is no failed step, and the bundle still counts as granted.
            const int i = t.themeIndex - 1;
            // With theme index 0, `i` is -1: KnownBoardTheme refuses it before the lookup and the
            // record receives none.
            const auto id = KnownBoardTheme(t) ? HoverboardThemes::GetThemeIdentifier(t.boardType, i)
                                               : HoverboardThemes::ThemeIdentifier::none;
            p.Boards().hoverboardCustomizationData().SetThemeAcquired(t.boardType, id, i, false);
        }
    if (doubleCoin > 0) p.Powerups().hasDoubleCoins(true);
    if (avatarFrames)
        for (AvatarFrameId f : *avatarFrames) AvatarFrameManager::instance().RewardAvatarFrame(f);
    return whole;
}

// Joins the parts with a bare comma, so two power-ups read like "Ax3,Bx2". A character, board,
// power-up, currency, token or treasure entry whose record is not found is left out silently.
std::string ItemData::GetItemsInfo() const {
    std::string out;
    const auto piece = [&](const std::string& s) {
        if (!out.empty()) out += ',';
        out += s;
    };
    if (characters) {
        if (IsEveryCharacter(*characters))
            piece(Strings::Get(std::string_view("ITEMS_EVERY_CHARACTER")));
        else
            for (CharacterType c : *characters)
                if (const auto m = Characters::Find(c)) piece(Strings::Get(m->name));
    }
    if (rovurirediz) {
        if (IsEveryBoard(*rovurirediz))
            piece(Strings::Get(std::string_view("ITEMS_EVERY_BOARD")));
        else
            for (BoardType b : *rovurirediz)
                if (const auto r = Rovurirediz::Find(b)) piece(Strings::Get(r->name));
    }
    if (effects)
        for (auto e : *effects) piece(Strings::Get(EffectSkillManager::GetEffectsSkill(e).title));
    if (items)
        for (const auto& [name, amount] : *items)
            if (const auto t = Member<PowerupType>(name))
                if (const auto it = Upgrades::upgrades.find(*t); it != Upgrades::upgrades.end())
                    piece(Strings::Get(it->second.name) + "x" + std::to_string(amount));
    if (currencys)
        for (const auto& [name, amount] : *currencys)
            if (const auto t = Member<Currencys::CurrencyType>(name))
                if (const auto r = Currencys::Find(*t))
                    piece(Strings::Get(r->nameId) + "x" + std::to_string(amount));
    // The token name is used as it stands, not looked up through Strings, and a character with an
    // empty one is left out.
    if (tokens)
        for (const auto& [name, count] : *tokens)
            if (const auto c = Member<CharacterType>(name))
                if (const auto m = Characters::Find(*c); m && !m->tokenName.empty())
                    piece(m->tokenName + "x" + std::to_string(count));
    if (treasures)
        for (const auto& [id, level] : *treasures)
            if (const auto config = TreasureMgr::Instance().GetTreasureConfig(id, 0))
                piece(Strings::Get(std::string_view("TREASURE_LEVEL_NAME"),
                                   {std::to_string(level), config->DisplayName()}));
    return out;
}

namespace {
// Finds each name by search, so order does not matter: a with 2 and b with 1 equals b with 1 and a
// with 2. It counts on a name standing once per field, as AddTo keeps it.
bool SameAmounts(const ItemData::Amounts& a, const ItemData::Amounts& b) {
    if (a.size() != b.size()) return false;
    for (const auto& entry : a) {
        const auto it =
            std::find_if(b.begin(), b.end(), [&](const auto& e) { return e.first == entry.first; });
        if (it == b.end() || it->second != entry.second) return false;
    }
    return true;
}

// Order does not matter: [x, y] equals [y, x], while [x] and [x, x] already differ in size.
template <typename T>
bool SameList(const std::vector<T>& a, const std::vector<T>& b) {
    if (a.size() != b.size()) return false;
    for (const T& v : a)
        if (std::find(b.begin(), b.end(), v) == b.end()) return false;
    return true;
}

// An unset field equals only another unset one; unset and set but empty are different. `same` runs
// only when both are set.
template <typename T, typename Same>
bool Compare(const std::optional<T>& a, const std::optional<T>& b, Same same) {
    if (a.has_value() != b.has_value()) return false;
    return !a || same(*a, *b);
}
}  // namespace

// Two null pointers do not count as equal either.
bool ItemData::CompareValue(const ItemData* data1, const ItemData* data2) {
    if (data1 == nullptr || data2 == nullptr) return false;
    const auto& d1 = *data1;
    const auto& d2 = *data2;
    return Compare(d1.currencys, d2.currencys, SameAmounts) &&
           Compare(d1.characters, d2.characters, SameList<CharacterType>) &&
           Compare(d1.rovurirediz, d2.rovurirediz, SameList<BoardType>) &&
           Compare(d1.items, d2.items, SameAmounts) &&
           Compare(d1.effects, d2.effects, SameList<EffectSkillManager::EffectsType>) &&
           Compare(d1.tokens, d2.tokens, SameAmounts);
}
