#pragma once
// A binding point a layout may carry for the publisher's SDK; it holds nothing and does nothing.
#include "engine/core/Script.h"

class ORQSDKBinding : public eng::Script {
  public:
    static void registerType();
};
