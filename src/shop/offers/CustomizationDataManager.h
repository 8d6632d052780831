#pragma once
// Records of bought server gift packages and their text form.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "meta/profile/DateTime.h"

struct CustomizationGetFlag {
    float price = 0;
    int priceType = 0;
    int version = 0;
    DateTime time;
    friend bool operator==(const CustomizationGetFlag&, const CustomizationGetFlag&) = default;
};

// A server gift package as far as the campaign popups need it (stand-in until the offers land).
struct CustomizationPackage {
    std::string productId;
    int packageType = 0;
};

namespace CustomizationDataManager {
// Start-up of the package list (recorded until the offers land).
void Init();
// The server's packages by product id; filled by the package list download (tests fill it by hand).
inline std::map<std::string, CustomizationPackage> packagesByProductId;
inline const CustomizationPackage* GetDataByProductId(const std::string& productId) {
    auto it = packagesByProductId.find(productId);
    return it == packagesByProductId.end() ? nullptr : &it->second;
}

// price "_" priceType "_" version "_" time, records joined by ";".
std::string getStringFromFlags(const std::vector<CustomizationGetFlag>& flags);
// Nothing when a record does not parse (for instance after a change of the device's culture).
std::optional<std::vector<CustomizationGetFlag>> getFlagListFromString(std::string_view text);
}  // namespace CustomizationDataManager
