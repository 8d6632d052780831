/*
 * Resolves the item id to an effect type once, in the constructor; title, icon and purchase then
 * go through EffectSkillManager by that type.
 */
#include "meta/models/EffectItem.h"

#include "engine/ui/Sprite.h"
#include "run/control/Game.h"
#include "ui/framework/Strings.h"
#include "ui/framework/widgets/SmallWidgets.h"

EffectItem::EffectItem(std::string itemId, int amount) : AGeneralItem(std::move(itemId), amount) {
    if (const auto t = ParseItemId<EffectSkillManager::EffectsType>(id))
        type_ = *t;
    else
        Fail("no effect skill of that name");
}

std::string EffectItem::Name() const {
    return Strings::Get(EffectSkillManager::GetEffectsSkill(type_).title);
}

void EffectItem::SetIcon(ui::Sprite& sprite) const {
    HUIResourcer::SetItemIcon(sprite, std::string(EffectSkillManager::GetEffectsSkill(type_).image));
}

void EffectItem::UseItem() {
    // Recorded first, so the refresh below works on the new purchase; without a game only the
    // record is made.
    EffectSkillManager::BoughtEffectSkill1(type_);
    if (Game* game = Game::Instance()) game->CheckCharactersEffects();
}
