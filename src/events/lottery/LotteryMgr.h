#pragma once
// The treasure-hunt lottery as far as the housekeeper and the front screen's rolling banner need it: the
// start-up load (recorded until the lottery lands) and the banner's made-up winners and prizes.
#include <random>
#include <string>
#include <vector>

#include "debug/StandInTrace.h"

class LotteryMgr {
  public:
    static LotteryMgr& Instance() {
        static LotteryMgr m;
        return m;
    }
    void LoadData() { StandInTrace::Record("LotteryMgr.LoadData"); }
    // Winners in one banner line, and the pause in seconds before the next line.
    int marqueeNum = 3;
    float marqueeTime = 20.0f;
    std::vector<std::string> names{"跑酷小王", "风一样的少年", "滑板达人", "金币收割机", "夜跑者", "阿杰"};
    std::vector<std::string> prizes{"超级神秘箱", "限定滑板", "10把钥匙", "5000金币", "角色碎片"};
    static std::string RandomName() { return Instance().pick(Instance().names); }
    static std::string RandomMarqueeName() { return Instance().pick(Instance().prizes); }

  private:
    std::string pick(const std::vector<std::string>& from) {
        if (from.empty()) return {};
        return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(rng_)];
    }
    std::mt19937 rng_{std::random_device{}()};
};
