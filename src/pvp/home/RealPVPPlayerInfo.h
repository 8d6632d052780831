#pragma once
// A race player's name plate on the result screens: the name, and where the super VIP may be shown the
// member's badge (red name) or, on the own plate, the badge that offers the membership; only the own
// plate's badge is a button. A plate for the own player follows the super VIP as it changes, from when
// its owner subscribes it (Subscribe) until it is disabled.
//
// Ownership: the fields are links into the plate's layout.
#include "engine/core/Event.h"
#include "engine/core/Script.h"
#include "engine/math/Color.h"

namespace ui {
class Label;
class Sprite;
class Table;
}  // namespace ui

class RealPVPPlayerInfo : public eng::Script {
  public:
    ui::Label* labelName = nullptr;
    ui::Table* table = nullptr;
    ui::Sprite* _imgVIP = nullptr;
    eng::Node* buttonVIP = nullptr;
    // The name's colour without the super VIP.
    eng::Color defaultColor = eng::Color::white();
    bool isSelf = false;

    virtual void UpdateVIP(bool isVIP);
    void onDisable() override;
    void remapReferences(const eng::CloneMap& map) override;

  protected:
    // The plate follows the profile's super VIP from now on (the own plate).
    void SubscribeSuperVip();
    void UnsubscribeSuperVip();

  private:
    // The own plate's subscription; a copy (a clone of its layout) starts without one.
    eng::UncopiedConnection onSuperVip_;
};
