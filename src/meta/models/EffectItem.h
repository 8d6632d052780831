#pragma once
// The general item of an effect skill: granting it records the skill as bought and refreshes the
// effects the runner shows.
#include "meta/catalogue/EffectSkillManager.h"
#include "meta/catalogue/GeneralItems.h"

class EffectItem : public AGeneralItem {
  public:
    EffectItem(std::string itemId, int amount);
    EffectSkillManager::EffectsType effectType() const { return type_; }
    std::string Desc() const override { return Name(); }
    std::string Name() const override;
    void SetIcon(ui::Sprite& sprite) const override;
    void UseItem() override;

  private:
    EffectSkillManager::EffectsType type_ = EffectSkillManager::EffectsType::none;
};
