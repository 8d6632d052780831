/*
 * Switches the parts of a rank icon on and off and passes drags to callbacks. Each part is
 * optional: a null link or an unset callback makes that step do nothing. SetName also refreshes
 * the render queue, which is found at run time instead of being linked by the layout.
 */
#include "pvp/core/RealPvpRaceWidgets.h"

#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Label.h"
#include "ui/framework/widgets/ScreenFit.h"

void RealPvpUpgradeAniTime::SetName(const std::string& name) {
    if (labelName != nullptr) labelName->text = name;
    // The flag is separate from the pointer, so a search that found nothing is not repeated at
    // each SetName.
    if (!renderQueueLooked_) {
        renderQueueLooked_ = true;
        for (MeshUIRenderQueue* q : node().getAll<MeshUIRenderQueue>()) {
            renderQueue = q;
            break;
        }
        // Fallback: the direct children in order, no deeper, stopping at the first that has a
        // queue.
        if (renderQueue == nullptr)
            for (int i = 0; i < node().childCount() && renderQueue == nullptr; ++i)
                if (eng::Node* c = node().child(i)) renderQueue = c->get<MeshUIRenderQueue>();
    }
    if (renderQueue != nullptr) renderQueue->UpdateRenderQueue();
}

void RealPvpUpgradeAniTime::ShowAni() {
    if (UVAni != nullptr) UVAni->activate(true);
    if (animator != nullptr) animator->setEnabled(true);
}

void RealPvpUpgradeAniTime::HideAni() {
    if (UVAni != nullptr) UVAni->activate(false);
    if (animator != nullptr) animator->setEnabled(false);
}

void RealPvpUpgradeAniTime::lightValue(bool on) {
    if (rankLight != nullptr) rankLight->activate(on);
}

// A clone must point at its own parts. The found queue belongs to the source, so it is forgotten
// and the clone's next SetName searches again.
void RealPvpUpgradeAniTime::remapReferences(const eng::CloneMap& map) {
    UVAni = map.map(UVAni);
    animator = map.map(animator);
    rankLight = map.map(rankLight);
    labelName = map.map(labelName);
    renderQueue = nullptr;
    renderQueueLooked_ = false;
}

void RealPvpUpgradeAniTime::registerType() {
    using R = RealPvpUpgradeAniTime;
    eng::TypeRegistry::add<R>("RealPvpUpgradeAniTime",
                              {ENG_FIELD(R, waitTime), ENG_FIELD(R, UVAni), ENG_FIELD(R, animator),
                               ENG_FIELD(R, rankLight), ENG_FIELD(R, labelName)});
}

void InventoryItem::onDrag(eng::Vec2 delta) {
    if (move) move(delta);
}

void InventoryItem::onDragEnd() {
    if (endDrag) endDrag();
}

void InventoryItem::registerType() {
    eng::TypeRegistry::add<InventoryItem>("InventoryItem");
}
