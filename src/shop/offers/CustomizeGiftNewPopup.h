#pragma once
// Stand-in for the gift popup: the package it shows when it opens.
#include <optional>

#include "shop/offers/CustomizationDataManager.h"

class CustomizeGiftNewPopup {
  public:
    static inline std::optional<CustomizationDataStruct> data;
    // The showcase of a city-edition package: opened from the game-over screen, and the special board
    // or Chinese-edition character shown with its position in the edition list.
    static inline bool isFromGameOverScreen_ = false;
    static inline int lasVegasSpecialBoard_ = 0;
    static inline int lasVegasSpecialBoardIndex_ = -1;
    static inline int lasVegasChineseCharacter_ = 0;
    static inline int lasVegasChineseCharacterdIndex_ = -1;
};
