/*
 * Turns one activity object of the platform's reply into the props that a shop row shows and later
 * pays. LoadData rebuilds the bag from an empty, switched-off state, so a row has to read it after
 * the load. IsOn then joins the loaded flag with Globals::hasSIM.
 */
#include "events/holiday/ViravevActivityBag.h"

#include <climits>

#include <nlohmann/json.hpp>

#include "data/store/Globals.h"

namespace {
// A number outside the int range reads as 0 instead of being cut down: 3000000000 gives 0. A text
// such as "12" goes through TryParseInt.
int intMember(const nlohmann::json& j, const char* key) {
    const auto it = j.find(key);
    if (it == j.end()) return 0;
    if (it->is_number_integer()) {
        const auto v = it->get<std::int64_t>();
        return v >= INT_MIN && v <= INT_MAX ? static_cast<int>(v) : 0;
    }
    if (it->is_string()) return Globals::TryParseInt(it->get_ref<const std::string&>()).value_or(0);
    return 0;
}
}  // namespace

bool ViravevActivityBag::IsOn() const {
    return isOn && Globals::hasSIM;
}

void ViravevActivityBag::LoadData(const nlohmann::json& data) {
    // A reply that does not load leaves no gift behind from an earlier one.
    isOn = false;
    ListViravevGiftItems.clear();
    if (!data.is_object()) return;
    Id = intMember(data, "id");
    if (const auto name = data.find("event_name");
        name != data.end() && name->is_string() && !name->get_ref<const std::string&>().empty())
        GiftName = name->get<std::string>();
    const auto prizes = data.find("prize_list");
    if (prizes != data.end() && prizes->is_array() && !prizes->empty() && prizes->front().is_object()) {
        const auto props = prizes->front().find("game_prop_list");
        if (props != prizes->front().end() && props->is_array())
            for (const auto& prop : *props)
                if (prop.is_object())
                    ListViravevGiftItems.push_back(
                        {intMember(prop, "pp_identity"), intMember(prop, "pp_num")});
    }
    // One prop record is enough to switch the bag on, whatever its amount.
    isOn = !ListViravevGiftItems.empty();
}
