/*
 * Builds hidden effect objects on a character model and switches them by skill index. Initialize
 * clones them from the templates; from then on enabling and disabling merely activate or
 * deactivate the stored nodes. Both resets walk the whole catalogue and send each skill to one of
 * those two, so skills no longer wanted are switched off as well. Menu previews take a separate
 * path that clones visible copies and keeps no handle to them. The skill index ties together the
 * template lists, the object lists and the catalogue, and the switch statements here must agree on
 * it.
 */
#include "run/rendering/CharacterEffectSkills.h"

#include <algorithm>

#include "data/settings/OnlineSettings.h"
#include "engine/core/World.h"
#include "engine/math/Quat.h"
#include "meta/catalogue/EffectSkillManager.h"
#include "meta/models/CharacterModel.h"
#include "meta/models/TryEffectSkillFinishPopup.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "run/control/Game.h"

namespace {

// Bounds the loops by the catalogue, not by the template lists, which may be shorter; TemplateOf
// answers null for what they lack.
constexpr int kSkillCount = static_cast<int>(EffectSkillManager::EffecsSkillData.size());

bool OnlineOn() {
    return OnlineSettings::instance().IsFacebookCharacterOn();
}

// Without a game object this counts as outside a run.
bool InRun() {
    Game* game = Game::Instance();
    return game && game->IsInGame.Value();
}

bool Contains(const std::vector<int>& list, int i) {
    return std::find(list.begin(), list.end(), i) != list.end();
}

}  // namespace

const eng::Template* CharacterEffectSkills::TemplateOf(const std::vector<EffectsSkillStruct>& list, int index,
                                                       int element) {
    // The sign is tested before the casts below, since a negative index would turn into a huge
    // unsigned one.
    if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
    const auto& e = list[static_cast<std::size_t>(index)].effectsList;
    if (element < 0 || element >= static_cast<int>(e.size())) return nullptr;
    return e[static_cast<std::size_t>(element)].get();
}

// While a model is bound, a further call changes the model and the flag but builds nothing, so the
// existing objects stay on the model they were cloned onto. _model has to be set before
// SetEffectSkill1, which reads it, as does Instantiate.
void CharacterEffectSkills::Initialize(CharacterModel& model, bool isLocalRunner) {
    const bool firstModel = !_model;
    _model = &model;
    _isLocalRunner = isLocalRunner;
    if (firstModel) SetEffectSkill1();
}

eng::Node* CharacterEffectSkills::Instantiate(int index, int element, eng::Node* parent,
                                              eng::Vec3 localPosition) {
    const eng::Template* tpl = TemplateOf(effectsSkillList, index, element);
    CharacterModel* model = _model.get();
    // a bone the avatar lacks, or a missing template, leaves that object out
    if (!tpl || !parent || !model) return nullptr;
    eng::Node& n = model->world().clone(*tpl, parent);
    n.xform().setLocalPosition(localPosition);
    n.xform().setLocalRotation(eng::Quat::identity());
    // Built switched off, so nothing shows until a skill is enabled.
    n.activate(false);
    return &n;
}

// The offsets are local to the bone or rig node each object hangs on. Without a rig, the effects
// and root parents are null and skills 1 and 4 are left out, while the toe and spine effects are
// still built.
void CharacterEffectSkills::SetEffectSkill1() {
    CharacterModel* model = _model.get();
    if (!model) return;
    CharacterRig* rig = model->CharacterRig();
    eng::Node* effects = rig ? rig->Effects() : nullptr;
    eng::Node* root = rig ? rig->Root() : nullptr;
    // Drops the null that Instantiate returns for a missing bone or template, so one absent part
    // does not stop the rest.
    auto keep = [](Objects& list, eng::Node* n) {
        if (n) list.emplace_back(n);
    };
    for (int i = 0; i < static_cast<int>(effectsSkillList.size()); ++i) {
        switch (i) {
            case 0:
                keep(list0, Instantiate(0, 0, model->leftToe(), {0, -0.75f, 0.5f}));
                keep(list0, Instantiate(0, 1, model->rightToe(), {0.4f, 1.3f, -0.5f}));
                break;
            case 1:
                if (!list1.empty() || !_notShowInRunninglist1.empty()) break;
                // Skills 1 and 4 clone the same template twice: under the effects node for use
                // outside runs, and under the root for the copy that runs show too.
                keep(_notShowInRunninglist1, Instantiate(1, 0, effects, {0.4f, -4, -0.5f}));
                keep(list1, Instantiate(1, 0, root, {0.4f, -1, -0.5f}));
                break;
            case 2:
                keep(list2, Instantiate(2, 0, model->leftToe(), {0.35f, -0.9f, 0.5f}));
                keep(list2, Instantiate(2, 1, model->rightToe(), {0, 1.3f, 0}));
                break;
            case 3:
                keep(list3, Instantiate(3, 0, model->SpineTransform(), {0, 0, 0}));
                break;
            case 4:
                if (!list4.empty() || !_notShowInRunninglist4.empty()) break;
                keep(_notShowInRunninglist4, Instantiate(4, 0, effects, {0, -4, 0}));
                keep(list4, Instantiate(4, 0, root, {0, -4, 0}));
                break;
            default:
                break;
        }
    }
}

void CharacterEffectSkills::SetActive(const Objects& objects, bool on) {
    for (const auto& o : objects)
        if (eng::Node* n = o.get()) n->activate(on);
}

// Returns a reference, so an unknown index needs an empty list that outlives the call; switching
// that list does nothing.
const CharacterEffectSkills::Objects& CharacterEffectSkills::RunObjects(int index) const {
    static const Objects none;
    switch (index) {
        case 0:
            return list0;
        case 1:
            return list1;
        case 2:
            return list2;
        case 3:
            return list3;
        case 4:
            return list4;
        default:
            return none;
    }
}

const CharacterEffectSkills::Objects& CharacterEffectSkills::NotShownInRunning(int index) const {
    static const Objects none;
    return index == 1 ? _notShowInRunninglist1 : index == 4 ? _notShowInRunninglist4 : none;
}

// The range check has to come before the catalogue is indexed below.
void CharacterEffectSkills::EnableEffectSkill1(int index) {
    if (!OnlineOn() || index < 0 || index >= kSkillCount) return;
    // While a skill is being tried, it takes the place of the switched-on skills of its own type.
    // If skills 0 and 2 shared a type and both were switched on, enabling 2 would hide 0; skills
    // of other types stay as they are.
    if (Game::isTryEffectSkill) {
        const int group = EffectSkillManager::EffecsSkillData[static_cast<std::size_t>(index)].type;
        for (int other = 0; other < kSkillCount; ++other)
            if (other != index && EffectSkillManager::HasTurnedOnEffectSkill1(other) &&
                EffectSkillManager::EffecsSkillData[static_cast<std::size_t>(other)].type == group)
                DisableEffectSkill1(other);
    }
    if (index == 3 && !CheckCharactersEffects(3)) return;
    SetActive(RunObjects(index), true);
    // the objects that do not show in runs stay hidden while a run is under way
    if (!InRun()) SetActive(NotShownInRunning(index), true);
}

// Needs no range check, as an unknown index gives empty lists. Both sets are hidden whether or not
// a run is under way, so nothing is left over when a run starts or ends.
void CharacterEffectSkills::DisableEffectSkill1(int index) {
    SetActive(RunObjects(index), false);
    SetActive(NotShownInRunning(index), false);
}

// Skill 3 is the one that depends on the character, and the character asked about is the one
// selected in the profile.
bool CharacterEffectSkills::CheckCharactersEffects(int i) const {
    if (i != 3) return true;
    const auto current = PlayerInfo::Instance().Collection().currentCharacter();
    const auto& banned = EffectSkillManager::doNotShowWingEffectsList;
    return std::find(banned.begin(), banned.end(), current) == banned.end();
}

// Skills are handled in ascending order, which matters during a trial: if switched-on skills 0 and
// 2 shared a type, enabling 0 would hide 2, then enabling 2 would hide 0, and 2 would remain.
void CharacterEffectSkills::ResetEffectSkill() {
    if (!_isLocalRunner) return;
    for (int i = 0; i < kSkillCount; ++i)
        if (EffectSkillManager::HasTurnedOnEffectSkill1(i) && CheckCharactersEffects(i))
            EnableEffectSkill1(i);
        else
            DisableEffectSkill1(i);
    TryEffectSkillFinishPopup::isShowing = false;
}

// With {0, 3}, skill 0 is enabled, 3 too if the character allows it, and the others are hidden.
// Numbers outside the catalogue are ignored. A missing or empty list returns early and leaves both
// the objects and the popup flag untouched.
void CharacterEffectSkills::ResetEffectSkill(const std::vector<int>* listEffect) {
    if (!listEffect || listEffect->empty()) return;
    for (int i = 0; i < kSkillCount; ++i)
        if (Contains(*listEffect, i) && CheckCharactersEffects(i))
            EnableEffectSkill1(i);
        else
            DisableEffectSkill1(i);
    TryEffectSkillFinishPopup::isShowing = false;
}

// Leaves the run copies of skills 1 and 4 alone, so those skills stay visible during the run.
void CharacterEffectSkills::DisableRunningEffects() {
    SetActive(_notShowInRunninglist1, false);
    SetActive(_notShowInRunninglist4, false);
}

void CharacterEffectSkills::EnableRunningEffects() {
    SetActive(_notShowInRunninglist1, true);
    SetActive(_notShowInRunninglist4, true);
}

// Meant for one call per preview model: the copies are not recorded, so a second call would add
// another set on top of the first.
void CharacterEffectSkills::SetEffectSkillUI(CharacterModel& model, const std::vector<int>* showEffect) {
    if (!OnlineOn()) return;
    const bool listed = showEffect && !showEffect->empty();
    CharacterRig* rig = model.CharacterRig();
    eng::Node* root = rig ? rig->Root() : nullptr;
    auto put = [&](int index, int element, eng::Node* parent, bool unitScale) {
        const eng::Template* tpl = TemplateOf(effectsSkillUIList, index, element);
        if (!tpl || !parent) return;
        eng::Node& n = model.world().clone(*tpl, parent);
        n.xform().setLocalPosition(eng::Vec3::zero());
        n.xform().setLocalRotation(eng::Quat::identity());
        if (unitScale) n.xform().setLocalScale(eng::Vec3::one());
        n.activate(true);
    };
    for (int i = 0; i < kSkillCount; ++i) {
        // A list replaces the profile's choice and is not added to it: {1} shows skill 1 alone,
        // whatever else is switched on.
        const bool wanted =
            listed ? Contains(*showEffect, i) : EffectSkillManager::HasTurnedOnEffectSkill1(i);
        if (!wanted) continue;
        switch (i) {
            case 0:
            case 2:
                put(i, 0, model.leftToe(), true);
                put(i, 1, model.rightToe(), true);
                break;
            case 1:
            case 4:
                put(i, 0, root, true);
                break;
            case 3:
                // Keeps the scale the clone came with, where the other skills are set to 1.
                put(i, 0, model.SpineTransform(), false);
                break;
            default:
                break;
        }
    }
}
