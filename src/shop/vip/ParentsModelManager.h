#pragma once
// Family mode, as far as the online settings read it: bought and switched on when the preference
// "IsParentsModelOn" is 1. The rest of the manager lands with the VIP subsystem.
#include "engine/platform/Prefs.h"

class ParentsModelManager {
  public:
    static ParentsModelManager& Instance() {
        static ParentsModelManager manager;
        return manager;
    }
    bool IsOn() const { return eng::Prefs::getInt("IsParentsModelOn", 0) == 1; }
};
