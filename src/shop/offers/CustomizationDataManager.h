#pragma once
// Records of bought server gift packages and their text form.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/text/DateTime.h"

struct CustomizationGetFlag {
    float price = 0;
    int priceType = 0;
    int version = 0;
    Tovrik::DateTime time;
    friend bool operator==(const CustomizationGetFlag&, const CustomizationGetFlag&) = default;
};

namespace CustomizationDataManager {
// price "_" priceType "_" version "_" time, records joined by ";".
std::string getStringFromFlags(const std::vector<CustomizationGetFlag>& flags);
// Nothing when a record does not parse (for instance after a change of the device's culture).
std::optional<std::vector<CustomizationGetFlag>> getFlagListFromString(std::string_view text);
}  // namespace CustomizationDataManager
