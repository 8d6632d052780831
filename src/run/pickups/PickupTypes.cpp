/*
 * Translates pickup kinds to names and older template names to kinds, and destroys pickups marked
 * by the migration components as they wake. The two translations use different vocabularies and do
 * not round-trip: "saveMeToken" converts to Key, whose printed name "Key" the converter does not
 * know. The version query only reads PlayerInfo, and neither component's wake-up consults it.
 */
#include "run/pickups/PickupTypes.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

#include "engine/core/World.h"
#include "engine/platform/Prefs.h"
#include "framework/core/SwitchDefaultException.h"
#include "meta/profile/PlayerInfo.h"
#include "run/control/DemoVideoModeManager.h"

namespace NORVAK::Velmor::Pickups {

const char* ToString(PickupType t) {
    switch (t) {
        case PickupType::Key:
            return "Key";
        case PickupType::CoinMagnet:
            return "CoinMagnet";
        case PickupType::SuperSneakers:
            return "SuperSneakers";
        case PickupType::JetPack:
            return "JetPack";
        case PickupType::MysteryBox:
            return "MysteryBox";
        case PickupType::MultiplierScore2x:
            return "MultiplierScore2x";
        case PickupType::MysteryPowerup:
            return "MysteryPowerup";
        case PickupType::LetterHuntCharacter:
            return "LetterHuntCharacter";
        case PickupType::SuperMysteryBox:
            return "SuperMysteryBox";
        case PickupType::TokenHunt:
            return "TokenHunt";
        case PickupType::LetterHuntDaily:
            return "LetterHuntDaily";
        case PickupType::PogoStick:
            return "PogoStick";
    }
    // Reached only by a value outside the listed kinds; with no default case, compilers can warn
    // when a new enumerator is left out.
    return "?";
}

bool PickupsMigration::Migration_IsActivePickupSystemVersion2014() {
    using V = PlayerInfo::ActivePickupSystemVersion;
    const V v = PlayerInfo::Instance().CurrentPickupSystemVersion();
    // The combined version counts as well, so true does not mean that 2015 is inactive.
    return v == V::Version2014 || v == V::Version2014And2015;
}

PickupType PickupsMigration::Migration_ConvertFromPickupTypeName2014(std::string_view name) {
    // Ten names, nine kinds: the jetpack template was saved under two spellings.
    static const std::array<std::pair<std::string_view, PickupType>, 10> table{{
        {"doubleScoreMultiplier", PickupType::MultiplierScore2x},
        {"jumpBooster", PickupType::SuperSneakers},
        {"jetpackPickup", PickupType::JetPack},
        {"jetpack pickup", PickupType::JetPack},
        {"dailyLetter", PickupType::LetterHuntDaily},
        {"characterLetter", PickupType::LetterHuntCharacter},
        {"magnetBooster", PickupType::CoinMagnet},
        {"mysteryBox", PickupType::MysteryBox},
        {"mysteryPowerup", PickupType::MysteryPowerup},
        {"saveMeToken", PickupType::Key},
    }};
    // Matching is exact, including case and spaces. SuperMysteryBox, TokenHunt and PogoStick have
    // no entry, so no name yields them.
    for (const auto& [n, t] : table)
        if (n == name) return t;
    // No return follows, so this call must not come back.
    NORVAK::Common::Exceptions::SwitchDefaultException::Throw(name);
}

bool PickupsMigration2014Component::_isThisPogostickPickup() const {
    std::string lower = node().name();
    // Lowercasing lets "PogoStick" match "pogo"; the unsigned char parameter keeps negative char
    // values out of tolower, where they would be undefined behaviour.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower.find("pogo") != std::string::npos;
}

std::string PickupsMigration2014Component::DebugGetGOName(const eng::Node& n) {
    std::string path = n.name();
    // Prepends each ancestor up to the root: Coin under Chunk under Route with id 42 gives
    // "Route/Chunk/Coin,42". The id tells apart siblings that share a name.
    for (const eng::Node* p = n.parent(); p; p = p->parent()) path = p->name() + "/" + path;
    return path + "," + std::to_string(n.id());
}

void PickupsMigration2014Component::awake() {
    if (!DemoVideoModeManager::IsEnabled()) return;
    // Trailers are recorded without the older system's pickups.
    node().setParent(nullptr);
    // Already detached, so the former parent stops listing this node whenever the destruction
    // takes effect.
    world().destroy(node());
}

// Unconditional, unlike the 2014 component: a node carrying this one is destroyed on waking in
// demo video mode or out of it.
void PickupsMigration2015Component::awake() {
    world().destroy(node());
}

}  // namespace NORVAK::Velmor::Pickups
