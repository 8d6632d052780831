/*
 * Gives saves one shared event to announce snapshots on and, in builds with VELMOR_FAULTS, a way
 * to spoil the coin amount in a key table before it becomes a payload.
 */
#include "meta/profile/ProfileSaveHooks.h"

#include <charconv>
#include <cstdlib>
#include <string>

#include "meta/profile/ProfileKeyTable.h"

namespace ProfileSaveHooks {

eng::Event<std::string_view>& SnapshotSaved() {
    static eng::Event<std::string_view> event;
    return event;
}

Fault ActiveFault() {
#ifdef VELMOR_FAULTS
    static const Fault fault = [] {
        const char* name = std::getenv("VELMOR_FAULT");
        return name != nullptr && std::string_view(name) == "save-drops-coins" ? Fault::SaveDropsCoins
                                                                               : Fault::None;
    }();
    return fault;
#else
    return Fault::None;
#endif
}

// Halves the stored number, rounding toward zero: "101" becomes "50". Text that does not start
// with a number leaves `coins` at 0, so "0" is written.
void DamageSave(ProfileKeyTable& table) {
    if (ActiveFault() != Fault::SaveDropsCoins) return;
    const std::string* text = table.Find(ProfileKey::AmountOfCoins);
    if (text == nullptr) return;
    int coins = 0;
    std::from_chars(text->data(), text->data() + text->size(), coins);
    table.Set(ProfileKey::AmountOfCoins, std::to_string(coins / 2));
}

}  // namespace ProfileSaveHooks
