#pragma once
// Stand-in for the route manager until route generation lands.
#include "debug/StandInTrace.h"

class RouteManager {
  public:
    static RouteManager& Instance() {
        static RouteManager r;
        return r;
    }
    static void Instantiate() { StandInTrace::Record("RouteManager.Instantiate"); }
    void Reset() { StandInTrace::Record("RouteManager.Reset"); }
    template <class M>
    bool IsModifierAllowedInCurrentRoute(const M&) const {
        return allowModifiers;
    }
    bool allowModifiers = true;
};
