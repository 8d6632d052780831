#pragma once
// The front screen's red-packet button: shown while today's packets are not all finished. Its label
// reads "新年红包" while the current packet is closed and counts down the time left on an opened paid
// packet; its stars twinkle at random pauses. Pressed, it reveals an opened packet's award again (with
// its buy button), else opens "RedPacketPopup". Before the day's packet data is loaded it waits for the
// load and decides then.
//
// Ownership: a component on its button; its wait for the load is a connection it holds, so a button
// destroyed meanwhile hears nothing. The stars are tweens of the layout the button plays.
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/core/Script.h"

namespace ui {
class Label;
class Tweener;
}  // namespace ui

class RedPacketMainButtonHelper : public eng::Script {
    ENG_MESSAGES(RedPacketMainButtonHelper, M("OnClick", &RedPacketMainButtonHelper::OnClick))
  public:
    static constexpr float minSecondsToNextAnim = 2.0f;
    static constexpr float maxSecondsToNextAnim = 5.0f;

    ui::Label* m_cdLabel = nullptr;
    std::vector<ui::Tweener*> m_starAnis;
    float m_interval = 0.0f;

    // The front screen's right-column refresh: decides now, or once the data is loaded.
    void CheckRedPacket();
    void CheckShowButton();
    // The label: the day change and expiry first, then "新年红包" or the time left.
    void RefreshTime();
    void ActivateStars();
    void OnClick();
    // The label's text for the packet state (no allocation once the text stands).
    static void LabelText(std::string& out, bool opened, long long secondsLeft);

    void onEnable() override;
    void onDisable() override;
    void update() override;
    void remapReferences(const eng::CloneMap& map) override;
    ~RedPacketMainButtonHelper() override;
    static void registerType();

  private:
    void OnLoadComplete();
    eng::Routine AnimateStar(ui::Tweener* star);
    eng::Connection loadConnection_ = 0;
    long long shownSeconds_ = -2;
};
