#include "events/lottery/TreasureItem.h"

#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "events/lottery/TreasureMgr.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoTreasures.h"

void TreasureItem::InitData(int treasureId, bool canClick, int collectId, bool showUsing) {
    treasureId_ = treasureId;
    canClick_ = canClick;
    collectId_ = collectId;
    // treasureId is the id-level key; a key without configuration draws as an empty cell.
    const TreasureConfig* config = TreasureMgr::Instance().GetTreasureConfigByKey(treasureId);
    if (icon) {
        icon->node().activate(config != nullptr);
        if (config) icon->spriteName = config->icon;
    }
    if (bg && !config) bg->spriteName = EmptySprite;
    if (nameLabel) nameLabel->text = config ? config->Name : std::string();
    if (usingMark)
        usingMark->activate(showUsing && config && collectId >= 0 &&
                            PlayerInfo::Instance().Treasures().isWeartreasure(collectId) >= 0);
}

void TreasureItem::ShowNameLable(bool show) {
    if (nameLabel) nameLabel->node().activate(show);
}

void TreasureItem::OnClick() {
    // The action may replace the cell's own: call a copy.
    if (!canClick_ || !OnClickAction) return;
    const std::function<void(int)> action = OnClickAction;
    action(treasureId_);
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
