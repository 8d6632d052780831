#pragma once
// The fixed bundles of the gift and redeem products: every product the purchase manager delivers,
// bought or redeemed with a code, is passed here, and a product of the table grants its bundle. Each
// delivery of a listed product grants its bundle again; the purchase manager delivers an order once.
// One process-wide object; main thread only.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "meta/catalogue/ItemData.h"

class RedeemCodeManager {
  public:
    static RedeemCodeManager& Instance();

    // Grants the bundle of the product id (matched exactly, case included) and returns true; false,
    // granting nothing, for the empty text or an id outside the table. A grant that fails is logged
    // ("redeem code error, ...") and answers false.
    bool ExecuteCode(std::string_view strKey);

    // Product id to bundle, in the table's order; built once.
    static const std::vector<std::pair<std::string, ItemData>>& RedeemCodeDatas();
};
