#pragma once
// Stand-in for the scene's theme manager: answers the current theme's environment models by route
// category, kind, sequence, side and variation (numbered from 1).
#include "engine/core/Node.h"
#include "framework/core/SingletonMonobehavior.h"
#include "run/environment/Theme.h"

class ThemeManager : public NORVAK::Common::Components::Singleton::SingletonMonobehavior<ThemeManager> {
  public:
    Theme& GetTheme() { return _theme; }

    // 0 when the theme has no model set of that category or no entry for the kind.
    int GetEnvironmentModelVariationCount(NORVAK::Velmor::Level::RouteCategory category,
                                          const NORVAK::Velmor::Level::EnvironmentKind& kind) const;
    // None when the theme lacks it; a variation above the count is logged and the last one used.
    eng::Node* GetEnvironmentSegmentModel(NORVAK::Velmor::Level::RouteCategory category,
                                          const NORVAK::Velmor::Level::EnvironmentKind& kind,
                                          NORVAK::Velmor::Level::EnvironmentSequence sequence,
                                          NORVAK::Velmor::Level::EnvironmentSide side, int variation) const;

  private:
    Theme _theme;
};
