#pragma once
// The store channels' texts, read without trusting them: the billing service's and the iOS store's
// transaction text "order id,product id", and the store's product list "id;price;id;price...".
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace InAppTexts {

struct Transaction {
    std::string orderId, productId;
};
// Both parts, neither empty, exactly one comma; nothing otherwise.
std::optional<Transaction> ReadTransaction(std::string_view text);
// The (id, price text) pairs in order; a last unpaired part is left out, and so is a pair with an empty
// id. Nothing at all for a text of fewer than two parts.
std::vector<std::pair<std::string, std::string>> ReadProductList(std::string_view text);

}  // namespace InAppTexts
