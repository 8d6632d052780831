#pragma once
// Compiles every shader at start, so the first frame that shows a material does not stall on it.
#include "engine/core/Script.h"
#include "engine/render/ShaderGlobals.h"

class WarmUpShader : public eng::Script {
  public:
    void start() override { eng::ShaderGlobals::warmUpAll(); }
};
