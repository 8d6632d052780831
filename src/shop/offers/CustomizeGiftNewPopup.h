#pragma once
// Stand-in for the gift popup: the package it shows when it opens.
#include <optional>

#include "shop/offers/CustomizationDataManager.h"

class CustomizeGiftNewPopup {
  public:
    static inline std::optional<CustomizationDataStruct> data;
};
