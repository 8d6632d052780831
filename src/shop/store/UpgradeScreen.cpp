#include "shop/store/UpgradeScreen.h"

#include "data/settings/OnlineSettings.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "meta/catalogue/EffectSkillManager.h"
#include "meta/models/EffectSkillButton.h"

void UpgradeScreen::Init() {
    UIScreen::Init();
    // The balances the rows are bought with, with the way to more coins: at the top right, clear of
    // the title.
    InitializeCoinbox(nullptr, true, true, true, false, 450, -50, 0, true);
    eng::Node* parent = listRoot ? listRoot : &node();
    auto single = eng::Resources::loadTemplate(singleRowTemplate);
    auto permanent = eng::Resources::loadTemplate(permanentRowTemplate);
    if (!single || !permanent) return eng::Log::error("UpgradeScreen: the row templates are missing");
    float y = 0;
    auto add = [&](const eng::Template& tpl, PowerupType type, bool tiered) {
        eng::Node& row = world().clone(tpl, parent);
        row.xform().setLocalPosition({0, y, 0});
        y -= rowSpacing;
        UpgradeHelper* helper = row.get<UpgradeHelper>();
        if (!helper) return;
        if (tiered)
            helper->InitPermanent(type);
        else
            helper->InitSingle(type);
        cachedUpgradeHelpers.push_back(helper);
    };
    for (PowerupType t : permanents) add(*permanent, t, true);
    for (PowerupType t : singles) add(*single, t, false);
    if (!OnlineSettings::instance().IsFacebookCharacterOn()) return;
    const auto card = eng::Resources::loadTemplate(effectSkillCardTemplate);
    if (!card) return eng::Log::error("UpgradeScreen: the effect-skill card template is missing");
    for (EffectSkillManager::EffectsType type : EffectSkillManager::listInShop) {
        eng::Node& n = world().clone(*card, parent);
        n.xform().setLocalPosition({0, y, 0});
        y -= rowSpacing;
        const int index = EffectSkillManager::GetEffectsSkillIndex(type);
        const auto& s = EffectSkillManager::GetEffectsSkill(type);
        if (EffectSkillButton* b = n.get<EffectSkillButton>())
            b->SetProfiles(index, std::string(s.title), std::string(s.subTitle), s.price,
                           std::string(s.image), std::string(s.backgroundColor), {s.size.x, s.size.y}, s.type,
                           {s.positionOffset.x, s.positionOffset.y, s.positionOffset.z});
    }
}

void UpgradeScreen::remapReferences(const eng::CloneMap& map) {
    UIScreen::remapReferences(map);
    listRoot = map.map(listRoot);
}

void UpgradeScreen::registerType() {
    eng::TypeRegistry::add<UpgradeScreen>(
        "UpgradeScreen",
        {UISCREEN_FIELDS(UpgradeScreen), ENG_FIELD(UpgradeScreen, listRoot),
         ENG_FIELD(UpgradeScreen, singleRowTemplate), ENG_FIELD(UpgradeScreen, permanentRowTemplate),
         ENG_FIELD(UpgradeScreen, effectSkillCardTemplate), ENG_FIELD(UpgradeScreen, rowSpacing)});
}
