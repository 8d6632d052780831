#pragma once
// Two small widgets of the real-time race screens: the animation of a rank icon (its name, the
// upgrade animation and the light), driven by the rank badges, and the drag item whose drags the rank
// list's rows hand to their scroller.
#include <functional>
#include <string>

#include "engine/core/Script.h"
#include "engine/math/Vec2.h"
#include "engine/ui/Events.h"

class MeshUIRenderQueue;
namespace ui {
class Label;
}

class RealPvpUpgradeAniTime : public eng::Script {
  public:
    float waitTime = 0.0f;
    eng::Node* UVAni = nullptr;
    eng::Script* animator = nullptr;
    eng::Node* rankLight = nullptr;
    ui::Label* labelName = nullptr;

    void SetName(const std::string& name);
    void ShowAni();
    void HideAni();
    void lightValue(bool on);
    float WaitTime() const { return waitTime; }
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

  private:
    // Looked up among the children on the first SetName.
    MeshUIRenderQueue* renderQueue = nullptr;
    bool renderQueueLooked_ = false;
};

class InventoryItem : public eng::Script, public ui::EventHandler {
  public:
    std::function<void()> endDrag;
    std::function<void(eng::Vec2)> move;

    // The item does not move itself: its owner scrolls.
    void onDrag(eng::Vec2 delta) override;
    void onDragEnd() override;
    static void registerType();
};
