/*
 * Turns the description of a reward or cost into an item object, or into nothing when that fails.
 * The three forms make a chain: the record form reads its fields as text, the name form resolves a
 * kind name, and both end in the form that takes an ItemType, where the class is picked. The id is
 * parsed by the item built there, so success is asked of the item afterwards. The caller owns the
 * result; the manager holds no data between calls.
 */
#include "meta/catalogue/GameItemManager.h"

#include <charconv>

#include "engine/core/Log.h"
#include "events/lottery/TreasuresItem.h"
#include "meta/models/EffectItem.h"
#include "shop/store/Currencys.h"

namespace {
void LogTypeError(std::string_view typeText, std::string_view failure) {
    eng::Log::error("-----------物品类型错误 : " + std::string(typeText) + " - ex : " + std::string(failure));
}

// The text form of a record value: strings as they stand, numbers and flags in decimal; none for null.
std::optional<std::string> TextOf(const nlohmann::json& v) {
    if (v.is_null()) return std::nullopt;
    if (v.is_string()) return v.get<std::string>();
    if (v.is_number_integer()) return std::to_string(v.get<long long>());
    if (v.is_boolean()) return v.get<bool>() ? "True" : "False";
    // Fractions, arrays and objects come out as JSON text. As an amount such text does not read as
    // a whole number: 2.5 becomes "2.5", which ends up as 0 and so as no item.
    return v.dump();
}
}  // namespace

GameItemManager& GameItemManager::Instance() {
    static GameItemManager manager;
    return manager;
}

std::unique_ptr<AGeneralItem> GameItemManager::CreateGeneralItem(ItemType itemType, std::string_view itemId,
                                                                 int num) const {
    // Tested before anything is built, so an empty reward passes quietly instead of logging an id
    // error.
    if (num == 0 || itemId.empty()) return nullptr;
    std::string id(itemId);
    std::unique_ptr<AGeneralItem> item;
    switch (itemType) {
        case ItemType::Currencys:
            item = std::make_unique<CurrencysItem>(std::move(id), num);
            break;
        case ItemType::CurrencysSIM:
            item = std::make_unique<CurrencysItemSIM>(std::move(id), num);
            break;
        case ItemType::Characters:
            item = std::make_unique<CharacterItem>(std::move(id), num);
            break;
        case ItemType::Rovurirediz:
            item = std::make_unique<HoverboardItem>(std::move(id), num);
            break;
        case ItemType::Item:
            item = std::make_unique<OrdinaryItem>(std::move(id), num);
            break;
        case ItemType::Effect:
            item = std::make_unique<EffectItem>(std::move(id), num);
            break;
        case ItemType::Treasures:
            item = std::make_unique<TreasuresItem>(std::move(id), num);
            break;
        case ItemType::PhysicalGoods:
            item = std::make_unique<PhysicalGoodItem>(std::move(id), num);
            break;
        // These kinds are valid names but have no item class here. They are listed rather than
        // caught by a default, so a compiler that warns about unhandled members can point out a
        // newly added kind.
        case ItemType::CharactersTheme:
        case ItemType::HoverboardTheme:
        case ItemType::MatchTicket:
            return nullptr;
    }
    // A value outside the enumeration matches no case and leaves the item null; an item whose id
    // did not read is destroyed here and never reaches the caller.
    if (!item || !item->Successful()) return nullptr;
    // The constructors shown leave the kind at 0, so it must be set before the item is handed out.
    item->SetItemType(itemType);
    return item;
}

std::unique_ptr<AGeneralItem> GameItemManager::CreateGeneralItem(std::string_view type_name,
                                                                 std::string_view itemId, int num) const {
    if (num == 0 || itemId.empty()) return nullptr;
    const auto type = EnumFromName<ItemType>(type_name, false);
    if (!type) {
        LogTypeError(type_name, "no item type of that name");
        return nullptr;
    }
    return CreateGeneralItem(*type, itemId, num);
}

std::unique_ptr<AGeneralItem> GameItemManager::CreateGeneralItem(const nlohmann::json& record) const {
    if (!record.is_object()) return nullptr;
    const auto typeIt = record.find("type");
    // A record without a type is skipped silently, unlike one with an unknown type or without an
    // award or amount, which is logged.
    if (typeIt == record.end() || typeIt->is_null()) return nullptr;
    const std::string typeText = TextOf(*typeIt).value_or(std::string());
    // Numbers were turned into text first, so a type of 2, "2" or "Characters" gives the same
    // kind.
    const auto type = EnumFromName<ItemType>(typeText, false);
    if (!type) {
        LogTypeError(typeText, "no item type of that name");
        return nullptr;
    }
    const auto awardIt = record.find("award");
    const auto id = awardIt == record.end() ? std::nullopt : TextOf(*awardIt);
    if (!id) {
        LogTypeError(typeText, "the record has no \"award\"");
        return nullptr;
    }
    const auto numIt = record.find("num");
    const auto numText = numIt == record.end() ? std::nullopt : TextOf(*numIt);
    if (!numText) {
        LogTypeError(typeText, "the record has no \"num\"");
        return nullptr;
    }
    int num = 0;
    const auto [end, ec] = std::from_chars(numText->data(), numText->data() + numText->size(), num);
    // The whole text must be one int: "12" gives 12 and "-3" gives -3, while "12x", "+5" or a
    // value too large for int gives 0, which the call below answers with null.
    if (ec != std::errc{} || end != numText->data() + numText->size()) num = 0;
    return CreateGeneralItem(*type, *id, num);
}
