/*
 * Writes the localised title whenever the cover is enabled, and makes its label field known to
 * cloning and the type registry.
 */
#include "shop/iap/InAppPurchaseOverlay.h"

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "ui/framework/Strings.h"

void InAppPurchaseOverlay::onEnable() {
    if (!titleLabel) {
        eng::Log::warning("In App Purchase Overlay: Title Label not set");
        return;
    }
    titleLabel->text = Strings::Get(std::string_view("CONTACTING_STORE_ANDROID"));
}

void InAppPurchaseOverlay::remapReferences(const eng::CloneMap& map) {
    // Without this, a cloned cover would keep the label pointer of its original.
    titleLabel = map.map(titleLabel);
}

void InAppPurchaseOverlay::registerType() {
    eng::TypeRegistry::add<InAppPurchaseOverlay>("InAppPurchaseOverlay",
                                                 {ENG_FIELD(InAppPurchaseOverlay, titleLabel)});
}
