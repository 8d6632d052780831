#pragma once
// Product ids of the revive offer and the revive relay; the store knows them by these ids.
#include <string>
#include <string_view>

namespace InAppProducts {
inline constexpr std::string_view inAppTier80 = "com.tovrik.velmorglidders.revive_x_times";
inline constexpr std::string_view inFirstRevive = "com.tovrek.velmorglidders.FirstRevive1";
inline constexpr std::string_view inRevive = "com.tovrek.velmorglidders.Revive";
inline constexpr std::string_view reviveRelayChanged = "com.tovrek.velmorglidders.reviveRelay";
inline constexpr std::string_view reviveRelayDefault = "com.tovrek.velmorglidders.reviveRelay25";
// The relay product of the current catalogue (the changed table while "isChangeInAppData" is on).
std::string reviveRelay();
// The relay's price in the shop's currency unit.
inline constexpr int reviveRelayPrice = 25;
// The double-ups of a revealed mystery box and super mystery box prize.
inline constexpr std::string_view duMysteryBox = "com.tovrik.velmorglidders.duMysteryBox";
inline constexpr std::string_view duSuperBox = "com.tovrik.velmorglidders.duSuperBox";
}  // namespace InAppProducts
