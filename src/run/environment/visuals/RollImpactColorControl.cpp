#include "run/environment/visuals/RollImpactColorControl.h"

#include "run/environment/ThemeManager.h"

namespace NORVAK::Velmor::Visuals {

void RollImpactColorControl::start() {
    ThemeManager* manager = ThemeManager::Find();
    if (!manager) return;
    const Theme& theme = manager->GetTheme();
    if (_rollImpactRockRenderer)
        _rollImpactRockRenderer->material().setColor("_Color", theme.RollImpactRockColor());
    if (_rollImpactDustParticles)
        _rollImpactDustParticles->setStartColor(theme.RollImpactDustColorMin(),
                                                theme.RollImpactDustColorMax());
}

}  // namespace NORVAK::Velmor::Visuals
