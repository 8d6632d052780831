#pragma once
// A generator that hands out a script of draws and counts them, for the picker tests.
#include <deque>

#include "framework/random/IRandomGen.h"

namespace pickers_test {

class ScriptedGen : public NORVAK::Common::Utilities::IRandomGen {
  public:
    ScriptedGen() = default;
    explicit ScriptedGen(std::deque<uint32_t> values) : values_(std::move(values)) {}
    uint32_t NextUint() override {
        ++draws;
        if (values_.empty()) return 0;
        const uint32_t v = values_.front();
        values_.pop_front();
        return v;
    }
    int draws = 0;

  private:
    std::deque<uint32_t> values_;
};

}  // namespace pickers_test
