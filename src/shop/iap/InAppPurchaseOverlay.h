#pragma once
// The full-screen cover over the menus while the store is being contacted. The screen controller owns
// its node (shown by ShowInAppPurchaseOverlay, hidden at its start and after each store answer); this
// script only writes the cover's title each time the cover becomes visible. Lives on the cover's node;
// titleLabel is a label below it.
#include "engine/core/Script.h"
#include "engine/ui/Label.h"

class InAppPurchaseOverlay : public eng::Script {
  public:
    ui::Label* titleLabel = nullptr;

    // Writes the localised CONTACTING_STORE_ANDROID into titleLabel; logs (at every showing) and does
    // nothing more when the layout gave no label.
    void onEnable() override;
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();
};
