/*
 * Reads the current theme once at start and passes its colours to the linked rock renderer and
 * dust emitter.
 */
#include "run/environment/visuals/RollImpactColorControl.h"

#include "run/environment/ThemeManager.h"

namespace NORVAK::Velmor::Visuals {

void RollImpactColorControl::start() {
    Themes::ThemeManager* manager = Themes::ThemeManager::Instance();
    const Themes::Theme* current = manager ? manager->Theme() : nullptr;
    // Without a theme both keep the colours they were authored with.
    if (!current) return;
    const Themes::Theme& theme = *current;
    if (_rollImpactRockRenderer)
        _rollImpactRockRenderer->material().setColor("_Color", theme.RollImpactRockColor());
    if (_rollImpactDustParticles)
        _rollImpactDustParticles->setStartColor(theme.RollImpactDustColorMin(),
                                                theme.RollImpactDustColorMax());
}

}  // namespace NORVAK::Velmor::Visuals
