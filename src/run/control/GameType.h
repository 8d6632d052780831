#pragma once
#include <cstdint>

// The run type.
enum class GameType : int32_t { Normal = 0, PVP = 1, RealPVP = 2 };
