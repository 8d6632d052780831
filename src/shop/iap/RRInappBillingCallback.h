#pragma once
// Stand-in for the billing callback receiver until the payment subsystem lands: an empty behaviour on
// the kept object "InAppBillingAndroidGameObject".
#include "engine/core/Script.h"

class RRInappBillingCallback : public eng::Script {};
