#pragma once
// What the catalogue needs from features that live above it or have not landed yet: each hook is filled
// by its owner at start-up and left empty in tests that do not need it (an empty hook counts as "no").
#include <functional>
#include <optional>

#include "meta/catalogue/Characters.h"

namespace CatalogueHooks {
// The welfare server's login-award day, nothing while the welfare state has not been read.
inline std::function<std::optional<int>()> loginAwardDayNum;
// The highest payment total the welfare server reported.
inline std::function<double()> welfarePayCount;
// Pays the first-pay package's coins, keys, head starts and score boosters.
inline std::function<void()> giveFirstPayOtherAward;
// Whether the dragon-boat activity runs; never in this edition.
inline std::function<bool()> dragonBoatActive;
}  // namespace CatalogueHooks
