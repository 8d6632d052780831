#pragma once
// The crew list's two bottom button templates, set in the layout: the login row and the collect-all
// button. It holds them and does nothing of its own.
//
// Ownership: a component of the friends screen's layout; the templates are resource paths.
#include <string>

#include "engine/core/Script.h"

class CrewBottomButtonHelper : public eng::Script {
  public:
    std::string LogInPrefab;
    std::string CollectAllPrefab;

    static void registerType();
};
