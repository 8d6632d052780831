/*
 * Draws a reusable treasure cell from state it keeps, so it can be redrawn at any time without its
 * caller. InitData stores the key, the grid index and the switches, then RefreshView repaints
 * everything from them and from TreasureCellLook. A tap runs the screen's action and repaints
 * again, which picks up changes the action made to the treasure or to what is worn.
 */
#include "events/lottery/TreasureItem.h"

#include <string>

#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Widget.h"
#include "events/lottery/TreasureCells.h"
#include "events/lottery/TreasureMgr.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoTreasures.h"

namespace {
constexpr const char* kEmptyFrame = "treasure_empty";

template <class W>
void show(W* w, bool on) {
    if (w) w->node().activate(on);
}
void show(eng::Node* n, bool on) {
    if (n) n->activate(on);
}
}  // namespace

void TreasureItem::InitData(int treasureId, bool canClick, int collectId, bool showUsing) {
    m_treasureId = treasureId;
    m_collectId = collectId;
    m_showUsingTips = showUsing;
    // Kept besides the collider switch, so OnClick still refuses the tap when the cell has no
    // collider widget or the message arrives another way.
    canClick_ = canClick;
    if (m_collider) m_collider->collider = canClick;
    RefreshView();
}

void TreasureItem::RefreshView() {
    const TreasureLook look = TreasureCellLook(m_treasureId);
    if (!look.configured) {
        if (m_bgSprite) m_bgSprite->spriteName = kEmptyFrame;
        show(m_iconSprite, false);
        show(m_levelLabel, false);
        show(m_nameLable, false);
        show(m_usingTips, false);
        return;
    }
    if (m_bgSprite) {
        // Resets the tint, so an alpha given to the empty frame by SetEmptyBgAlpha does not carry
        // over to a filled one.
        m_bgSprite->color = eng::Color::white();
        m_bgSprite->spriteName = look.frame;
    }
    if (m_iconSprite) {
        m_iconSprite->spriteName = look.icon;
        show(m_iconSprite, true);
    }
    if (m_levelLabel) {
        m_levelLabel->text = look.badge;
        show(m_levelLabel, look.badgeShown);
    }
    if (m_nameLable) {
        const TreasureConfig* c = TreasureMgr::Instance().GetTreasureConfigByKey(m_treasureId);
        m_nameLable->text = c ? c->DisplayName() : std::string();
        show(m_nameLable, m_showName);
    }
    // A cell without a grid index wears nothing: no slot holds index -1 as a treasure.
    show(m_usingTips, m_showUsingTips && m_collectId >= 0 &&
                          PlayerInfo::Instance().Treasures().isWeartreasure(m_collectId) >= 0);
}

// The choice is stored so that later refreshes follow it. The parameter hides the helper named
// show, hence the direct activate call.
void TreasureItem::ShowNameLable(bool show) {
    m_showName = show;
    if (m_nameLable) m_nameLable->node().activate(show);
}

void TreasureItem::OnClick() {
    if (!canClick_) return;
    // The action may replace the cell's own: call a copy.
    if (OnClickAction) {
        const std::function<void(int)> action = OnClickAction;
        action(m_treasureId);
    }
    // Touches the cell after the action has returned, so the action must not destroy the cell.
    RefreshView();
}

// Goes by the frame name now set, so call it after InitData or RefreshView. An alpha of 51 becomes
// 0.2.
void TreasureItem::SetEmptyBgAlpha(float alpha) {
    if (m_bgSprite && m_bgSprite->spriteName == kEmptyFrame) m_bgSprite->setAlpha(alpha / 255.0f);
}

void TreasureItem::remapReferences(const eng::CloneMap& map) {
    m_collider = map.map(m_collider);
    m_bgSprite = map.map(m_bgSprite);
    m_iconSprite = map.map(m_iconSprite);
    m_usingTips = map.map(m_usingTips);
    m_levelLabel = map.map(m_levelLabel);
    m_nameLable = map.map(m_nameLable);
}

// The key, grid index and click switch are left out; InitData supplies them.
void TreasureItem::registerType() {
    using T = TreasureItem;
    eng::TypeRegistry::add<T>(
        "TreasureItem", {ENG_FIELD(T, m_collider), ENG_FIELD(T, m_bgSprite), ENG_FIELD(T, m_iconSprite),
                         ENG_FIELD(T, m_usingTips), ENG_FIELD(T, m_levelLabel), ENG_FIELD(T, m_nameLable),
                         ENG_FIELD(T, m_showUsingTips), ENG_FIELD(T, m_showName)});
}
