/*
 * Fills two banners and slides them in. Each setup method writes its widgets, activates its object
 * and calls SlideIn last, when the contents are complete. The hunt's banner shows a text it keeps
 * between showings, while the set's banner reads its numbers, icon and name from CollectManager
 * each time.
 */
#include "events/collection/CollectionSlideIns.h"

#include "engine/core/TypeRegistry.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "events/collection/CollectManager.h"
#include "ui/framework/Strings.h"

// ---- the hunt's banner ---------------------------------------------------------------------------------

void UISlideInItemHunt::KeepTexts() {
    text_ = Strings::Get("WEEKLY_HUNT_SLIDEIN");
}

void UISlideInItemHunt::SetupSlideInOffer(const std::string&) {
    // The text is fetched only once here; a kept text stays until KeepTexts is called again.
    if (text_.empty()) KeepTexts();
    SetText(_textLabel, text_);
    ActivateObject();
    SlideIn();
}

void UISlideInItemHunt::remapReferences(const eng::CloneMap& map) {
    _textLabel = map.map(_textLabel);
}

void UISlideInItemHunt::registerType() {
    eng::TypeRegistry::add<UISlideInItemHunt>(
        "UISlideInItemHunt", {UISLIDEIN_FIELDS(UISlideInItemHunt), ENG_FIELD(UISlideInItemHunt, _textLabel)});
}

// ---- the collect set's banner --------------------------------------------------------------------------

void UISlideInCollectItemSetHelper::SetupCollectItem() {
    ActivateObject();
    // The sum is not capped at the target: 12 banked and 3 from the run read "15/40", and 39 with
    // 3 read "42/40".
    const int have = CollectManager::GetCurrentCollectItemNum() + CollectManager::PickupNumPerPlay();
    SetText(line1,
            std::to_string(have) + "/" + std::to_string(CollectManager::GetCurrentCollectItemTotalNum()));
    if (itemIcon) {
        itemIcon->spriteName = CollectManager::GetCurrentCollectItemIcon();
        // At the picture's own size; a set whose icon the atlas lacks keeps the layout's size.
        if (itemIcon->atlasSprite()) {
            const eng::Vec2 size = itemIcon->naturalSize();
            // A picture without a positive size would make the icon vanish, so the layout's size
            // stays.
            if (size.x > 0 && size.y > 0) {
                itemIcon->width = static_cast<int>(size.x);
                itemIcon->height = static_cast<int>(size.y);
            }
        }
    }
    SetText(ItemName, Strings::Get("COLLECT_ITEM_TIP1", {CollectManager::GetCurrentCollectItemName()}));
    SlideIn();
}

// Turns the pointers into those of the cloned banner. A pointer field added to the class needs a
// line here, or a clone would keep pointing at the source's widget.
void UISlideInCollectItemSetHelper::remapReferences(const eng::CloneMap& map) {
    line1 = map.map(line1);
    itemIcon = map.map(itemIcon);
    ItemName = map.map(ItemName);
    characterIcon = map.map(characterIcon);
    boardIcon = map.map(boardIcon);
}

void UISlideInCollectItemSetHelper::registerType() {
    eng::TypeRegistry::add<UISlideInCollectItemSetHelper>(
        "UISlideInCollectItemSetHelper",
        {UISLIDEIN_FIELDS(UISlideInCollectItemSetHelper), ENG_FIELD(UISlideInCollectItemSetHelper, line1),
         ENG_FIELD(UISlideInCollectItemSetHelper, itemIcon),
         ENG_FIELD(UISlideInCollectItemSetHelper, ItemName),
         ENG_FIELD(UISlideInCollectItemSetHelper, characterIcon),
         ENG_FIELD(UISlideInCollectItemSetHelper, boardIcon)});
}
