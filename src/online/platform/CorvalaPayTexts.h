#pragma once
// Readers of the payment texts the platform sends to the receiver: product and order id pairs, the
// payment kind of a success, cancel reports and the Google Play store's price list. Pure functions of
// the text; a text that does not read gives nothing (or empty ids), never an exception.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace CorvalaPayTexts {

// "productId,orderId": split at every comma; with two pieces or more the first two are taken and the
// rest ignored; with fewer both ids are empty.
struct IdPair {
    std::string productId;
    std::string orderId;
};
IdPair ReadIdPair(std::string_view text);

// The payment kind of a success: a decimal integer, 1 direct payment, 2 carrier billing (taken as 0);
// any other integer unchanged. Nothing for a text that is no integer.
std::optional<int> ReadSuccessType(std::string_view text);

// A cancel report: one decimal digit for the payment kind (1 direct, 2 carrier billing taken as 0),
// followed at once by the product id. Nothing for an empty text or one that does not begin with a
// digit.
struct CancelReport {
    int kind = 0;
    std::string productId;
};
std::optional<CancelReport> ReadCancelReport(std::string_view text);

// One price of the store's price list, for a product of the catalogue.
struct StorePrice {
    std::string productId;    // the catalogue's form of the id
    std::int64_t micros = 0;  // millionths of the currency unit
    float price = 0.0f;       // micros / 1,000,000
    std::int32_t whole = 0;   // the price cut to a whole number (what the month card keeps)
    std::string priceText;    // the store's formatted price in the player's currency
};
// The store's answer: a JSON array of product objects with "productId" (lower case), "price" (text)
// and "price_amount_micros" (an integer, read in 64 bits). The result follows the order of the asked
// products (InAppData::GoogleInAppTiers) and holds those the answer names. Nothing when the text is
// no array, or names a product twice. Micros that are missing or no integer read as 0, a missing
// price text as the empty text.
std::optional<std::vector<StorePrice>> ReadPriceList(std::string_view text);

}  // namespace CorvalaPayTexts
