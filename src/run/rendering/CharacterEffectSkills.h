#pragma once
// The runner's effect skills (flames at the feet, a ghost trail, fireworks, wings, a green aura): one
// set of effect objects per skill is built on the runner's model once, then shown and hidden as
// skills are switched; the objects that do not show in runs stay hidden while a run is under way.
// Preview models get their own copies. Nothing shows unless the online setting
// "IsFacebookCharacterOn" holds (hiding works regardless).
//
// The runner's rendering owns one of these and forwards its effect-skill operations to it.
//
// Ownership: a plain object. The run objects are children of the model's bones, held by weak handles
// (they live and die with the model); the preview objects belong to the preview model and are not
// recorded. The effect templates are shared content assets, named in the runner's template. Main
// thread.
#include <memory>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/core/TypeRegistry.h"

class CharacterModel;

struct EffectsSkillStruct {
    std::vector<std::shared_ptr<const eng::Template>> effectsList;
    ENG_RECORD(EffectsSkillStruct, ENG_FIELD(EffectsSkillStruct, effectsList))
};

class CharacterEffectSkills {
  public:
    using Objects = std::vector<eng::Ref<eng::Node>>;

    // Templates by catalogue index: element 0 for every skill, element 1 as well for skills 0 and 2.
    std::vector<EffectsSkillStruct> effectsSkillList, effectsSkillUIList;

    // Binds the runner's model and builds the run objects once. isLocalRunner is false for the race
    // dummies (the profile's skills are not theirs).
    void Initialize(CharacterModel& model, bool isLocalRunner);

    void EnableEffectSkill1(int index);
    void DisableEffectSkill1(int index);
    // The profile's switched-on skills; the local runner only.
    void ResetEffectSkill();
    // A given list of skill indices (a race dummy's); nothing for a missing or empty list.
    void ResetEffectSkill(const std::vector<int>* listEffect);
    bool CheckCharactersEffects(int i) const;
    void DisableRunningEffects();
    void EnableRunningEffects();
    // Puts copies of the wanted skills on a preview model: the listed ones, or the profile's when the
    // list is missing or empty.
    void SetEffectSkillUI(CharacterModel& model, const std::vector<int>* showEffect);

    // The run objects of a skill (for skills 1 and 4 the ones shown in runs), and those shown only
    // outside runs.
    const Objects& RunObjects(int index) const;
    const Objects& NotShownInRunning(int index) const;

  private:
    void SetEffectSkill1();
    eng::Node* Instantiate(int index, int element, eng::Node* parent, eng::Vec3 localPosition);
    // The effect template of a skill's element in a list; null when the list lacks it.
    static const eng::Template* TemplateOf(const std::vector<EffectsSkillStruct>& list, int index,
                                           int element);

  public:
    // The preview template of a skill's element (the menu models' copies).
    const eng::Template* UITemplate(int index, int element) const {
        return TemplateOf(effectsSkillUIList, index, element);
    }

  private:
    static void SetActive(const Objects& objects, bool on);

    eng::Ref<CharacterModel> _model;
    bool _isLocalRunner = false;
    Objects list0, list1, list2, list3, list4, _notShowInRunninglist1, _notShowInRunninglist4;
};
