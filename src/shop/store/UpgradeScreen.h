#pragma once
// The upgrades shop "UpgradesUI_shop": one row for each consumable and each tiered power-up, made
// from the two row templates under the list node when the screen is first loaded, then the
// effect-skill cards.
#include <string>
#include <vector>

#include "meta/progression/UpgradeHelper.h"
#include "ui/framework/UIScreen.h"

class UpgradeScreen : public UIScreen, public UpgradeRowOwner {
  public:
    eng::Node* listRoot = nullptr;
    std::string singleRowTemplate = "Prefabs/UI/UpgradeRowSingle";
    std::string permanentRowTemplate = "Prefabs/UI/UpgradeRowPermanent";
    // One card per effect skill of the shop list, while the online switch "IsFacebookCharacterOn" holds.
    std::string effectSkillCardTemplate = "Prefabs/UI/EffectSkillCard";
    float rowSpacing = 96;
    std::vector<PowerupType> permanents{PowerupType::jetpack, PowerupType::supersneakers,
                                        PowerupType::coinmagnet, PowerupType::doubleMultiplier};
    std::vector<PowerupType> singles{PowerupType::hoverboard, PowerupType::headstart2000,
                                     PowerupType::scorebooster, PowerupType::mysterybox};

    void Init() override;
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();
};
