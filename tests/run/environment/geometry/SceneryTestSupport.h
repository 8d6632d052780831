#pragma once
// Routes and a scripted generator for the scenery tests.
#include <cstdint>
#include <deque>

#include "framework/random/IRandomGen.h"
#include "run/routes/PVPRoute.h"
#include "run/routes/Route.h"

namespace scenerytest {

// Answers the queued unit values (as NorvakRandom reads them), then 0.
class ScriptedGen : public NORVAK::Common::Utilities::IRandomGen {
  public:
    std::deque<float> values;
    int draws = 0;
    uint32_t NextUint() override {
        ++draws;
        if (values.empty()) return 0;
        const double v = values.front();
        values.pop_front();
        return static_cast<uint32_t>(v * 4294967296.0 > 4294967040.0 ? 4294967040.0 : v * 4294967296.0);
    }
};

class NoneRoute : public PVPRoute {
  public:
    NORVAK::Velmor::Routes::RouteType Type() const override {
        return NORVAK::Velmor::Routes::RouteType::None;
    }
};

}  // namespace scenerytest
