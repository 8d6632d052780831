/*
 * Checks the ownership and on/off state of effect skills, which EffectSkillManager reads and
 * changes in the player's profile by table index. Buying, switching and reward items all end in
 * the same profile arrays, and the tests compare the resulting sets of owned and switched-on
 * indexes. An old preference key can also grant a skill during an ownership query, so both the
 * profile and that key have to be cleared between cases.
 */
#include "meta/catalogue/EffectSkillManager.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/platform/Prefs.h"
#include "meta/models/EffectItem.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "testkit/LogCapture.h"

namespace {

using E = EffectSkillManager;

// Gives a case a fresh profile and no legacy key, and clears both again when it goes out of scope,
// even if an ASSERT returns early. A key left behind would grant skill 0 at the next ownership
// query.
struct SkillWorld {
    SkillWorld() {
        PlayerInfo::Reset();
        eng::Prefs::deleteKey(E::LegacyBoughtKey);
    }
    ~SkillWorld() {
        eng::Prefs::deleteKey(E::LegacyBoughtKey);
        PlayerInfo::Reset();
    }
    // Asks the manager and not the profile, and stops at the size of the skill table, since the
    // profile's arrays are longer than that.
    static std::set<int> On() {
        std::set<int> on;
        for (int i = 0; i < static_cast<int>(E::EffecsSkillData.size()); ++i)
            if (E::HasTurnedOnEffectSkill1(i)) on.insert(i);
        return on;
    }
    static std::set<int> Owned() {
        std::set<int> owned;
        for (int i = 0; i < static_cast<int>(E::EffecsSkillData.size()); ++i)
            if (E::HasBoughtEffectSkill1(i)) owned.insert(i);
        return owned;
    }
};

TEST(EffectSkillManager, BuyingAndSwitchingKeepOneSkillOnPerExclusionGroup) {
    enum class Act { Buy, TurnOn, TurnOff, Grant };
    struct Case {
        const char* name;
        std::set<int> ownedBefore, onBefore;
        Act act;
        int index;
        std::set<int> owned, on;
    };
    // Groups: 0 = ice and fire (0), fireworks (2); 1 = ghost (1), green (4); 2 = wings (3).
    const Case cases[] = {
        {"buying switches the skill on", {}, {}, Act::Buy, 1, {1}, {1}},
        {"buying ghost switches green off", {4}, {4}, Act::Buy, 1, {1, 4}, {1}},
        {"buying wings leaves the others on", {0, 4}, {0, 4}, Act::Buy, 3, {0, 3, 4}, {0, 3, 4}},
        {"switching fireworks on turns ice and fire off", {0, 2}, {0}, Act::TurnOn, 2, {0, 2}, {2}},
        {"switching off touches only that skill", {0, 1}, {0, 1}, Act::TurnOff, 0, {0, 1}, {1}},
        {"a reward item grants without switching on", {}, {}, Act::Grant, 3, {3}, {}},
        {"a granted skill of an occupied group leaves the group as it was",
         {1},
         {1},
         Act::Grant,
         4,
         {1, 4},
         {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Built inside the loop so that no case inherits skills from the one before, and ahead of
        // the profile reference because its constructor resets PlayerInfo.
        SkillWorld w;
        PlayerInfoCollection& profile = PlayerInfo::Instance().Collection();
        // The starting state goes straight into the profile; the manager's buy and switch calls
        // are what the case is testing.
        for (int i : c.ownedBefore) profile.CollectEffectsSkills(i, E::EffecsSkillData[i].price);
        // Despite its name, this call with a second argument sets the switch.
        for (int i : c.onBefore) profile.IsTurnOnEffectsSkills(i, true);
        switch (c.act) {
            case Act::Buy:
                E::BoughtEffectSkill1(c.index, E::EffecsSkillData[c.index].price);
                break;
            case Act::TurnOn:
                E::TurnOnEffectSkill(c.index, true);
                break;
            case Act::TurnOff:
                E::TurnOnEffectSkill(c.index, false);
                break;
            case Act::Grant: {
                // The item is built from the enum's text name, so the name entries must stand in
                // the same order as the skill table: entry 3 has to grant skill 3.
                EffectItem item(
                    std::string(Tovrik::Common::EnumNames<E::EffectsType>::entries[c.index].second), 1);
                ASSERT_TRUE(item.Successful());
                item.UseItem();
                break;
            }
        }
        EXPECT_EQ(SkillWorld::Owned(), c.owned);
        EXPECT_EQ(SkillWorld::On(), c.on);
    }
}

TEST(EffectSkillManager, TheLegacyPreferenceGrantsIceAndFireOnceAndIsDeleted) {
    struct Case {
        const char* stored;
        bool owned;
        bool keyLeft;
    };
    // Both spellings of true grant skill 0, switch it on and use up the key. Other text, such as
    // "yes", grants nothing and leaves the key in place.
    for (const Case& c : {Case{"true", true, false}, Case{"True", true, false}, Case{"false", false, true},
                          Case{"yes", false, true}, Case{"", false, true}}) {
        SCOPED_TRACE(c.stored);
        SkillWorld w;
        eng::Prefs::setString(E::LegacyBoughtKey, c.stored);
        // Skill 3 is not the one granted, so this answer is false in each case, yet the query has
        // already done the migration that the next checks look at.
        EXPECT_EQ(E::HasBoughtEffectSkill1(3), false) << "any ownership query migrates first";
        EXPECT_EQ(E::HasBoughtEffectSkill1(0), c.owned);
        EXPECT_EQ(E::HasTurnedOnEffectSkill1(0), c.owned);
        EXPECT_EQ(eng::Prefs::hasKey(E::LegacyBoughtKey), c.keyLeft);
    }
}

TEST(EffectSkillManager, LookupsFallBackToTheFirstSkillAndTrialsNeverCount) {
    SkillWorld w;
    EXPECT_EQ(E::GetEffectsSkillIndex(E::EffectsType::green), 4);
    EXPECT_EQ(E::GetEffectsSkillIndex(E::EffectsType::none), 0);
    // Compares addresses, so the fallback must be the table's own first row and not a copy of it.
    EXPECT_EQ(&E::GetEffectsSkill(E::EffectsType::none), &E::EffecsSkillData[0]);
    EXPECT_EQ(E::GetEffectsSkill(E::EffectsType::wing).price, 120);
    // The trial is recorded in the profile, but the manager still answers that skill 2 was not
    // tried.
    E::TriedEffectSkill(2, true);
    EXPECT_TRUE(PlayerInfo::Instance().Collection().HasTriedEffectsSkills(2)) << "stored";
    EXPECT_FALSE(E::HasTriedEffectSkill1(2));
    EXPECT_FALSE(E::HasBoughtEffectSkill1(-1));
    EXPECT_FALSE(E::HasBoughtEffectSkill1(7)) << "past the table, inside the stored arrays";
    // The profile's arrays keep their stored size, larger than the table.
    EXPECT_EQ(PlayerInfo::Instance()._collectedEffectsSkills.size(), E::kEffectSkillCount);
    EXPECT_EQ(PlayerInfo::Instance()._turnOnEffectsSkills.size(), E::kEffectSkillCount);
    EXPECT_EQ(PlayerInfo::Instance()._triedEffectsSkills.size(), E::kEffectSkillCount);
}

TEST(EffectSkillManager, ARewardItemOfAnUnknownEffectGrantsNothing) {
    SkillWorld w;
    testkit::LogCapture log;
    EffectItem item("sparkles", 1);
    EXPECT_FALSE(item.Successful());
    // Stops the test here if nothing was logged, because front() on an empty list is undefined.
    ASSERT_FALSE(log.lines().empty());
    EXPECT_NE(log.lines().front().text.find("物品子类型错误 : sparkles"), std::string::npos);
    EffectItem wing("WING", 1);
    EXPECT_TRUE(wing.Successful()) << "case is ignored";
    EXPECT_EQ(wing.effectType(), E::EffectsType::wing);
}

TEST(EffectSkillManager, TurnOffAllTellsTheListenersTheGroup) {
    std::vector<int> groups;
    // The subscription lasts as long as c, so c must stay in scope during the calls below. The
    // vector is declared first and therefore outlives the callback that writes to it.
    auto c = E::Instance().TurnOffAllEffects().subscribeScoped([&](int g) { groups.push_back(g); });
    E::Instance().TurnOffAll(1);
    E::Instance().TurnOffAll(2);
    EXPECT_EQ(groups, (std::vector<int>{1, 2}));
}

}  // namespace
