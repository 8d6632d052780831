#pragma once
// The front screen's red-packet button: shown while today's packets are not all opened. Before the day's
// packet data is loaded it waits for the load and decides then.
//
// Ownership: a component on its button; its wait for the load is a connection it holds, so a button
// destroyed meanwhile hears nothing.
#include "engine/core/Event.h"
#include "engine/core/Script.h"

class RedPacketMainButtonHelper : public eng::Script {
    ENG_MESSAGES(RedPacketMainButtonHelper, M("OnClick", &RedPacketMainButtonHelper::OnClick))
  public:
    // The front screen's right-column refresh: decides now, or once the data is loaded.
    void CheckRedPacket();
    void CheckShowButton();
    void OnClick();
    ~RedPacketMainButtonHelper() override;
    static void registerType();

  private:
    void OnLoadComplete();
    eng::Connection loadConnection_ = 0;
};
