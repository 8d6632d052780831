/*
 * Keeps the showRuleTip flag and the visibility of the tips node in step; without a node only the
 * flag changes.
 */
#include "shop/iap/QuickPaymentHelper.h"

#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"

void QuickPaymentHelper::onEnable() {
    showRuleTip = false;
    if (ruleTips) ruleTips->activate(false);
}

void QuickPaymentHelper::OnClickMore() {
    showRuleTip = !showRuleTip;
    if (ruleTips) ruleTips->activate(showRuleTip);
}

void QuickPaymentHelper::OnBackgroud() {
    showRuleTip = false;
    if (ruleTips) ruleTips->activate(false);
}

void QuickPaymentHelper::remapReferences(const eng::CloneMap& map) {
    // A cloned helper must point at the tips of its own copy; otherwise its taps would toggle
    // those of the original.
    ruleTips = map.map(ruleTips);
}

void QuickPaymentHelper::registerType() {
    eng::TypeRegistry::add<QuickPaymentHelper>("QuickPaymentHelper",
                                               {ENG_FIELD(QuickPaymentHelper, ruleTips)});
}
