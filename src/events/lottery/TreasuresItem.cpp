/*
 * Turns the item's id into a treasure number once, at construction, and looks that number up in
 * TreasureMgr for each text or icon request. A treasure without a config gives empty texts and
 * leaves the sprite's name as it was.
 */
#include "events/lottery/TreasuresItem.h"

#include <charconv>

#include "engine/ui/Sprite.h"
#include "events/lottery/TreasureMgr.h"

TreasuresItem::TreasuresItem(std::string itemId, int amount) : AGeneralItem(std::move(itemId), amount) {
    const auto [end, ec] = std::from_chars(id.data(), id.data() + id.size(), treasureID_);
    // The whole id must be consumed: "12" passes, while "12a" stops before the end and reaches
    // Fail.
    if (ec != std::errc{} || end != id.data() + id.size()) Fail("the treasure id is no decimal number");
}

std::string TreasuresItem::Desc() const {
    const auto config = TreasureMgr::Instance().GetTreasureConfig(treasureID_, 0);
    return config ? config->DisplayDescribe() : std::string();
}

std::string TreasuresItem::Name() const {
    const auto config = TreasureMgr::Instance().GetTreasureConfig(treasureID_, 0);
    return config ? config->DisplayName() : std::string();
}

void TreasuresItem::SetIcon(ui::Sprite& sprite) const {
    if (const auto config = TreasureMgr::Instance().GetTreasureConfig(treasureID_, 0))
        sprite.spriteName = config->icon;
}
