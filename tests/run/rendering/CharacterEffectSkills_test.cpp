/*
 * Drives a character's effect skills through build, show, hide, reset and preview copying, and
 * judges the outcome by counting objects whose own active flag is on. The fixture boots a run
 * world, makes a bare avatar with its bones, fills five skills with inactive templates and
 * initializes the skills on that avatar. What shows then depends on shared state outside the
 * skills object: the online settings, the game's in-game and trying flags, and the player's
 * collection. Tests set that state first and call the skills afterwards, because it is the calls
 * that read it.
 */
#include "run/rendering/CharacterEffectSkills.h"

#include <gtest/gtest.h>

#include "../control/RunFixture.h"
#include "data/settings/OnlineSettings.h"
#include "data/store/Globals.h"
#include "meta/catalogue/EffectSkillManager.h"
#include "meta/models/CharacterModel.h"
#include "meta/profile/PlayerInfoCollection.h"

namespace {

struct SkillsWorld : RunWorld {
    // The online switch and the SIM flag are set before the boot and before Initialize, so both
    // already hold when the skills are built and first enabled.
    SkillsWorld() {
        OnlineSettings::SetForTests({{"IsFacebookCharacterOn", "true"}});
        Globals::hasSIM = true;
        bootGame();
        frame();
        model = makeModel("avatar");
        for (int i = 0; i < 5; ++i) {
            EffectsSkillStruct run, ui;
            // Skills 0 and 2 get two templates per list, the others one. For i = 2 the loop pushes
            // "skill2" and "ui2" twice, which is why a shown skill 2 counts as 2 below.
            for (int e = 0; e < (i == 0 || i == 2 ? 2 : 1); ++e) {
                run.effectsList.push_back(prefab("skill" + std::to_string(i)));
                ui.effectsList.push_back(prefab("ui" + std::to_string(i)));
            }
            skills.effectsSkillList.push_back(run);
            skills.effectsSkillUIList.push_back(ui);
        }
        skills.Initialize(*model, true);
    }
    // These three values outlive the world, so a trying mode left on here would change what later
    // tests see.
    ~SkillsWorld() {
        Game::isTryEffectSkill = false;
        Globals::hasSIM = false;
        OnlineSettings::ResetForTests();
    }
    CharacterModel* makeModel(const std::string& name) {
        eng::Node& avatar = engine.world().create(name);
        auto& rig = avatar.add<CharacterRig>();
        for (auto p : {CharacterRig::Point::Root, CharacterRig::Point::Effects, CharacterRig::Point::LeftToe,
                       CharacterRig::Point::RightToe, CharacterRig::Point::SpineTransform})
            rig.Set(p, &engine.world().create("bone", &avatar));
        return &avatar.add<CharacterModel>();
    }
    static std::shared_ptr<const eng::Template> prefab(const std::string& name) {
        // Templates start inactive, so a freshly built object counts as 0 in Shown until a skill
        // is enabled.
        return eng::Template::fromJson({{"name", name}, {"active", false}}, name);
    }
    static int Shown(const CharacterEffectSkills::Objects& objects) {
        int n = 0;
        // A null entry adds 0, and an active object adds 1 through the bool.
        for (const auto& o : objects) n += o && o->isActiveSelf();
        return n;
    }
    void turnOn(int i) { PlayerInfo::Instance().Collection().IsTurnOnEffectsSkills(i, true); }

    CharacterModel* model = nullptr;
    CharacterEffectSkills skills;
};

}  // namespace

TEST(CharacterEffectSkills, BuildsHiddenRunObjectsOnTheBones) {
    SkillsWorld w;
    EXPECT_EQ(w.skills.RunObjects(0).size(), 2u);
    EXPECT_EQ(w.skills.RunObjects(0)[0]->parent(), w.model->leftToe());
    EXPECT_EQ(w.skills.RunObjects(0)[1]->xform().localPosition(), eng::Vec3(0.4f, 1.3f, -0.5f));
    EXPECT_EQ(w.skills.RunObjects(1)[0]->parent(), w.model->CharacterRig()->Root());
    EXPECT_EQ(w.skills.NotShownInRunning(4)[0]->parent(), w.model->CharacterRig()->Effects());
    for (int i = 0; i < 5; ++i) EXPECT_EQ(SkillsWorld::Shown(w.skills.RunObjects(i)), 0);
    w.skills.Initialize(*w.model, true);  // built once
    EXPECT_EQ(w.skills.RunObjects(1).size(), 1u);
}

TEST(CharacterEffectSkills, OnlineSwitchRunAndTryingModeDecideWhatShows) {
    {
        SCOPED_TRACE("with the online switch off enabling does nothing but disabling still hides");
        SkillsWorld w;
        w.skills.EnableEffectSkill1(0);
        OnlineSettings::SetForTests({});
        w.skills.EnableEffectSkill1(2);
        EXPECT_EQ(SkillsWorld::Shown(w.skills.RunObjects(2)), 0);
        // Skill 0 was enabled while the switch was still on, so this call has something to hide.
        w.skills.DisableEffectSkill1(0);
        EXPECT_EQ(SkillsWorld::Shown(w.skills.RunObjects(0)), 0);
    }
    {
        SCOPED_TRACE("in a run only the object on the rig's root shows; on the menu both");
        SkillsWorld w;
        w.skills.EnableEffectSkill1(1);
        EXPECT_EQ(SkillsWorld::Shown(w.skills.NotShownInRunning(1)), 1);
        w.skills.DisableEffectSkill1(1);
        w.game->IsInGame.Value(true);
        w.skills.EnableEffectSkill1(1);
        EXPECT_EQ(SkillsWorld::Shown(w.skills.RunObjects(1)), 1);
        EXPECT_EQ(SkillsWorld::Shown(w.skills.NotShownInRunning(1)), 0);
        w.game->IsInGame.Value(false);
    }
    {
        SCOPED_TRACE("trying skill 2 hides the switched-on skill 0 of its group; wings hide nothing");
        SkillsWorld w;
        w.turnOn(0);
        w.turnOn(1);
        w.skills.ResetEffectSkill();
        Game::isTryEffectSkill = true;
        w.skills.EnableEffectSkill1(2);
        EXPECT_EQ(SkillsWorld::Shown(w.skills.RunObjects(0)), 0);
        EXPECT_EQ(SkillsWorld::Shown(w.skills.RunObjects(2)), 2);
        // Skill 3 is tried while skill 1 is switched on; skill 1 stays visible, unlike skill 0,
        // which the try of skill 2 hid.
        w.skills.EnableEffectSkill1(3);
        EXPECT_EQ(SkillsWorld::Shown(w.skills.RunObjects(1)), 1);
    }
}

TEST(CharacterEffectSkills, ResetsFollowTheProfileOrAGivenList) {
    SkillsWorld w;
    w.turnOn(4);
    w.skills.ResetEffectSkill();
    EXPECT_EQ(SkillsWorld::Shown(w.skills.RunObjects(4)), 1);
    std::vector<int> none;
    // A pointer to an empty list is not the same as a list without skill 4: the empty one leaves
    // skill 4 showing, while {0} hides it and shows both objects of skill 0.
    w.skills.ResetEffectSkill(&none);  // nothing
    EXPECT_EQ(SkillsWorld::Shown(w.skills.RunObjects(4)), 1);
    std::vector<int> dummy{0};
    w.skills.ResetEffectSkill(&dummy);
    EXPECT_EQ(SkillsWorld::Shown(w.skills.RunObjects(4)), 0);
    EXPECT_EQ(SkillsWorld::Shown(w.skills.RunObjects(0)), 2);

    CharacterEffectSkills raceDummy = w.skills;
    raceDummy.Initialize(*w.model, false);
    raceDummy.DisableEffectSkill1(0);
    raceDummy.ResetEffectSkill();  // not the local runner: nothing
    EXPECT_EQ(SkillsWorld::Shown(raceDummy.RunObjects(0)), 0);
}

TEST(CharacterEffectSkills, PreviewsGetCopiesOfTheWantedSkills) {
    SkillsWorld w;
    // Listing the current character makes the wing check answer false for it, yet the preview
    // below still receives its wing. The list is static and the fixture does not touch it, so the
    // test clears it at the end.
    EffectSkillManager::doNotShowWingEffectsList.push_back(
        PlayerInfo::Instance().Collection().currentCharacter());
    EXPECT_FALSE(w.skills.CheckCharactersEffects(3));
    CharacterModel* preview = w.makeModel("preview");
    std::vector<int> wings{3};
    w.skills.SetEffectSkillUI(*preview, &wings);
    eng::Node* spine = preview->SpineTransform();
    ASSERT_EQ(spine->childCount(), 1);
    EXPECT_TRUE(spine->child(0)->isActiveSelf());
    // rfind with position 0 is a prefix test, so the copy's name may carry a suffix.
    EXPECT_EQ(spine->child(0)->name().rfind("ui3", 0), 0u);
    EffectSkillManager::doNotShowWingEffectsList.clear();
}
