#include "events/lottery/TreasureItem.h"

#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "events/lottery/TreasureMgr.h"

void TreasureItem::InitData(int treasureId, bool canClick, int collectId, bool showUsing) {
    treasureId_ = treasureId;
    canClick_ = canClick;
    collectId_ = collectId;
    const auto config =
        treasureId != 0 ? TreasureMgr::Instance().GetTreasureConfig(treasureId, 0) : std::nullopt;
    if (icon) {
        icon->node().activate(treasureId != 0);
        if (config) icon->spriteName = config->icon;
    }
    if (bg && treasureId == 0) bg->spriteName = EmptySprite;
    if (nameLabel) nameLabel->text = config ? config->Name : std::string();
    if (usingMark) usingMark->activate(showUsing && treasureId != 0);
}

void TreasureItem::ShowNameLable(bool show) {
    if (nameLabel) nameLabel->node().activate(show);
}

void TreasureItem::SetEmptyBgAlpha(float alpha) {
    if (bg && treasureId_ == 0) bg->setAlpha(alpha / 255.0f);
}

void TreasureItem::remapReferences(const eng::CloneMap& map) {
    bg = map.map(bg);
    icon = map.map(icon);
    nameLabel = map.map(nameLabel);
    usingMark = map.map(usingMark);
}

void TreasureItem::registerType() {
    using T = TreasureItem;
    eng::TypeRegistry::add<T>("TreasureItem", {ENG_FIELD(T, bg), ENG_FIELD(T, icon), ENG_FIELD(T, nameLabel),
                                               ENG_FIELD(T, usingMark)});
}
