#pragma once
// What the front screen asks of the New Year popup: it never opens by itself (only the New Year button
// opens it), and the package it shows.
#include <optional>

#include "shop/offers/CustomizationDataManager.h"

struct NewYearPopup {
    // The front screen's popup chain asks first; the popup never pops on arrival.
    static bool CheckShowPopup() { return false; }
    // The package the New Year button opened the popup with.
    static inline std::optional<CustomizationDataStruct> m_data;
};
