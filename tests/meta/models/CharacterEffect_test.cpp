/*
 * Creates menu effects by name on a small avatar and checks which bones they hang from and when
 * they go away. MenuEffectWorld boots a run scene because the effect templates are set on the
 * runner's EffectSkills, then builds a separate avatar with just the bones needed. CreateEffect
 * adds its visuals to objEffect, and Clear empties that list and destroys the nodes.
 */
#include "meta/models/CharacterEffect.h"

#include <gtest/gtest.h>

#include "../../run/control/RunFixture.h"
#include "meta/models/CharacterModel.h"
#include "meta/models/CharacterRig.h"
#include "run/character/Character.h"
#include "run/rendering/CharacterEffectSkills.h"
#include "run/rendering/CharacterRendering.h"

namespace {

// A menu avatar beside a run scene whose runner carries one menu template per skill element.
struct MenuEffectWorld : RunWorld {
    MenuEffectWorld() {
        bootGame();
        frame();
        auto* skills = Character::Instance()->Rendering()->EffectSkills();
        // Five groups of two templates each give every pair its own name, from menuFx0_0 to
        // menuFx4_1. They start inactive, so an active visual later shows that CreateEffect
        // switched it on.
        skills->effectsSkillUIList.assign(5, {});
        for (int i = 0; i < 5; ++i)
            for (int e = 0; e < 2; ++e) {
                const std::string name = "menuFx" + std::to_string(i) + "_" + std::to_string(e);
                skills->effectsSkillUIList[i].effectsList.push_back(
                    eng::Template::fromJson({{"name", name}, {"active", false}}, name));
            }
        eng::Node& avatar = engine.world().create("MenuAvatar");
        auto& rig = avatar.add<CharacterRig>();
        for (auto p : {CharacterRig::Point::Root, CharacterRig::Point::LeftToe, CharacterRig::Point::RightToe,
                       CharacterRig::Point::SpineTransform})
            rig.Set(p, &engine.world().create("bone", &avatar));
        model = &avatar.add<CharacterModel>();
        effect = &avatar.add<CharacterEffect>();
    }
    CharacterModel* model = nullptr;
    CharacterEffect* effect = nullptr;
};

// A two-foot effect adds the left visual before the right, and the comparison by index relies on
// that order. "none" still hangs a visual on each toe, while "sparkles" and "3" match no effect
// and add nothing.
TEST(CharacterEffect, EachEffectNameHangsItsVisualsOnItsBones) {
    struct Case {
        const char* id;
        std::vector<const char*> parents;  // "L", "R", "root", "spine"
    };
    for (const Case& c : {Case{"iceAndFire", {"L", "R"}}, Case{"ghost", {"root"}}, Case{"yanHuo", {"L", "R"}},
                          Case{"wing", {"spine"}}, Case{"green", {"root"}}, Case{"none", {"L", "R"}},
                          Case{"sparkles", {}}, Case{"3", {}}}) {
        SCOPED_TRACE(c.id);
        // Each case gets a new world because CreateEffect appends, and visuals from the previous
        // name would spoil the count.
        MenuEffectWorld w;
        w.effect->CreateEffect(*w.model, c.id);
        ASSERT_EQ(w.effect->objEffect.size(), c.parents.size());
        for (std::size_t i = 0; i < c.parents.size(); ++i) {
            const std::string p = c.parents[i];
            eng::Node* want = p == "L"      ? w.model->LeftToe()
                              : p == "R"    ? w.model->RightToe()
                              : p == "root" ? w.model->CharacterRig()->Root()
                                            : w.model->SpineTransform();
            eng::Node* n = w.effect->objEffect[i].get();
            EXPECT_EQ(n->parent(), want);
            EXPECT_TRUE(n->isActiveSelf());
        }
    }
}

TEST(CharacterEffect, CreatingTwiceKeepsBothSetsUntilClear) {
    MenuEffectWorld w;
    w.effect->CreateEffect(*w.model, "iceAndFire");
    w.effect->CreateEffect(*w.model, "wing");
    ASSERT_EQ(w.effect->objEffect.size(), 3u);
    // iceAndFire fills entries 0 and 1, so the wing is entry 2. The Ref does not keep the node
    // alive and reads null once it is destroyed.
    eng::Ref<eng::Node> wing(w.effect->objEffect[2].get());
    w.effect->Clear();
    EXPECT_TRUE(w.effect->objEffect.empty());
    // Clear empties the list at once, but the node itself is checked after a frame has run.
    w.frame();
    EXPECT_EQ(wing.get(), nullptr);
}

}  // namespace
