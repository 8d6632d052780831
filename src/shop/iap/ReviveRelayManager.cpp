#include "shop/iap/ReviveRelayManager.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/platform/Prefs.h"

namespace {
// The stored text of a boolean, "True" or "False"; anything else reads as not owned.
bool parseBool(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text == "true";
}
}  // namespace

bool ReviveRelayManager::HasBoughtReviveRelay() const {
    return parseBool(eng::Prefs::getString("HasBoughtReviveRelay", "false"));
}

void ReviveRelayManager::HasBoughtReviveRelay(bool owned) {
    eng::Prefs::setString("HasBoughtReviveRelay", owned ? "True" : "False");
}

void ReviveRelayManager::HasTurnedOnReviveRelay(bool on) {
    eng::Prefs::setString("HasTurnedOnReviveRelay", on ? "True" : "False");
}
