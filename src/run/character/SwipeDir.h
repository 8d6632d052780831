#pragma once
// The gesture direction handed to the current movement state.
#include <cstdint>

enum class SwipeDir : int32_t { Up = 0, Down = 1, Left = 2, Right = 3, None = 4 };
