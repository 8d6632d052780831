#pragma once
// What an award-finish banner shows: coins, keys or an activity prize. Declared with the awards; the
// banners of other features read it, the award model never does.
#include <cstdint>

namespace com::tovrik::awards {

enum class AwardFinshType : int32_t { None = 0, Coin = 1, Key = 2, Activity = 3 };

}  // namespace com::tovrik::awards
