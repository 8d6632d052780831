#pragma once
// Builds every kind of general item from a server record or from a kind, an id and an amount. Every
// form answers none for a kind it does not build, an empty id, an id that does not read or an amount of
// 0; a negative amount passes as it stands.
#include <memory>
#include <string_view>

#include <nlohmann/json.hpp>

#include "meta/catalogue/GeneralItems.h"

class GameItemManager {
  public:
    static GameItemManager& Instance();

    // A record {"type": kind name or number, "award": id, "num": amount}.
    std::unique_ptr<AGeneralItem> CreateGeneralItem(const nlohmann::json& record) const;
    std::unique_ptr<AGeneralItem> CreateGeneralItem(ItemType itemType, std::string_view itemId,
                                                    int num) const;
    // The kind by its exact member name or number.
    std::unique_ptr<AGeneralItem> CreateGeneralItem(std::string_view type_name, std::string_view itemId,
                                                    int num) const;
};
