/*
 * Turns a fixed list of product ids into ready-made item bundles and grants the one whose id is
 * asked for. BuildTable describes each product as a Content, Bundle converts that into an
 * ItemData, and RedeemCodeDatas keeps the finished table for the life of the process. ExecuteCode
 * walks that table and lets the matching bundle grant itself. Nothing here remembers earlier
 * grants, so a repeated call with the same id runs the grant again.
 */
#include "events/holiday/RedeemCodeManager.h"

#include <exception>

#include "engine/core/Log.h"

namespace {
using C = Characters::CharacterType;
using B = Rovurirediz::BoardType;
using P = PowerupType;
using Currency = Currencys::CurrencyType;

// Every field has an empty default, so a table row names only what its product contains.
// Designated initialisers must follow the declaration order, so reordering these fields breaks the
// rows below.
struct Content {
    int coins = 0;
    int keys = 0;
    std::vector<std::pair<P, int>> powerups{};
    std::vector<C> characters{};
    std::vector<B> boards{};
    std::vector<std::pair<C, int>> outfits{};
    std::vector<EffectSkillManager::EffectsType> effects{};
};

// Zero coins or keys add no currency entry at all, while the lists are copied entry by entry
// without checks. The 6 yuan row, for example, becomes 12000 coins, 6 keys and one powerup entry
// of 10 hoverboards.
ItemData Bundle(const Content& c) {
    ItemData d;
    if (c.coins > 0) d.AddCurrency(Currency::coin, c.coins);
    if (c.keys > 0) d.AddCurrency(Currency::key, c.keys);
    for (const auto& [p, n] : c.powerups) d.AddPowerup(p, n);
    for (C ch : c.characters) d.AddCharacter(ch);
    for (B b : c.boards) d.AddHoverboard(b);
    for (const auto& [ch, i] : c.outfits) d.AddCharacterTheme(ch, i);
    for (auto e : c.effects) d.AddEffectSkill(e);
    return d;
}

std::vector<std::pair<std::string, ItemData>> BuildTable() {
    const std::string a = "com.tovrik.velmorglidders.";
    const std::string b = "com.tovrek.velmorglidders.";
    std::vector<std::pair<std::string, ItemData>> t;
    // The id is built as a temporary at each call and moved into the table; the Content is needed
    // only until Bundle has read it.
    const auto add = [&t](std::string id, const Content& c) { t.emplace_back(std::move(id), Bundle(c)); };
    add(a + "Shangchenglibao1", {.coins = 8888,
                                 .powerups = {{P::headstart2000, 8}, {P::scorebooster, 8}},
                                 .characters = {C::Pirates},
                                 .boards = {B::gliderboard}});
    add(a + "Shangchenglibao2", {.coins = 8888,
                                 .powerups = {{P::headstart2000, 8}, {P::scorebooster, 8}},
                                 .characters = {C::summerHolidayCharacter01},
                                 .boards = {B::divizedBoard}});
    add(a + "redeemCodeGift6Yuan", {.coins = 12000, .keys = 6, .powerups = {{P::hoverboard, 10}}});
    add(a + "redeemCodeGift18Yuan",
        {.coins = 36000, .keys = 18, .powerups = {{P::hoverboard, 30}, {P::headstart2000, 10}}});
    add(a + "redeemCodeGift30Yuan",
        {.coins = 60000,
         .keys = 30,
         .powerups = {{P::hoverboard, 50}, {P::headstart2000, 10}, {P::scorebooster, 10}}});
    add(b + "wings", {.effects = {EffectSkillManager::EffectsType::wing}});
    // [slick] alone stands for every character, [normal] alone for every board.
    add(b + "redeemCodeAllCharacters", {.characters = {C::slick}});
    add(b + "redeemCodeAllRovurirediz", {.boards = {B::normal}});
    add(a + "ChannelGiftBag",
        {.coins = 3000, .powerups = {{P::hoverboard, 10}, {P::headstart2000, 3}, {P::scorebooster, 3}}});
    add(b + "robertoAndTheme", {.characters = {C::roberto}, .outfits = {{C::roberto, 1}}});
    add(b + "saopauloCharacter01AndTheme",
        {.characters = {C::saopauloCharacter01}, .outfits = {{C::saopauloCharacter01, 1}}});
    // A character with two outfits takes one pair per outfit index, here 1 and 2, since each pair
    // becomes a single AddCharacterTheme call.
    add(b + "kimAndTheme", {.characters = {C::kim}, .outfits = {{C::kim, 1}, {C::kim, 2}}});
    add(b + "elfnimbleAndTheme", {.characters = {C::elfnimble}, .outfits = {{C::elfnimble, 1}}});
    add(b + "londonCharacter02AndTheme", {.characters = {C::londonCharacter02},
                                          .outfits = {{C::londonCharacter02, 1}, {C::londonCharacter02, 2}}});
    add(b + "singaporeCharacter01AndTheme",
        {.characters = {C::singaporeCharacter01},
         .outfits = {{C::singaporeCharacter01, 1}, {C::singaporeCharacter01, 2}}});
    add(b + "xiaoQiaoCharacter01AndTheme",
        {.characters = {C::xiaoQiaoCharacter01}, .outfits = {{C::xiaoQiaoCharacter01, 1}}});
    add(b + "lvbuDiaochanAndTheme", {.characters = {C::lvbu, C::diaoChanCharacter},
                                     .outfits = {{C::lvbu, 2}, {C::diaoChanCharacter, 2}}});
    add(b + "zovuzPackage", {.coins = 6666, .keys = 6, .characters = {C::zovuz}});
    return t;
}
}  // namespace

RedeemCodeManager& RedeemCodeManager::Instance() {
    static RedeemCodeManager m;
    return m;
}

// The table is built on the first call. If building throws, the static stays uninitialised and the
// next call tries again.
const std::vector<std::pair<std::string, ItemData>>& RedeemCodeManager::RedeemCodeDatas() {
    static const std::vector<std::pair<std::string, ItemData>> table = BuildTable();
    return table;
}

bool RedeemCodeManager::ExecuteCode(std::string_view strKey) {
    if (strKey.empty()) return false;
    try {
        // The lookup sits inside the try because the first call also builds the table, so an
        // exception from there is logged like one from the grant. Ids are compared whole and the
        // first match ends the search, so a second row with the same id would never be reached.
        for (const auto& [id, bundle] : RedeemCodeDatas())
            if (id == strKey) return bundle.Get();
    } catch (const std::exception& e) {
        eng::Log::error(std::string("redeem code error, ") + e.what());
    }
    return false;
}
