#pragma once
// Stand-in for the revive button until the in-run screens land: the purchase of missing keys.
#include "debug/StandInTrace.h"

class SaveMeButton {
  public:
    static void ActivationPurchase() { StandInTrace::Record("SaveMeButton.ActivationPurchase"); }
};
