/*
 * Paints a name plate from one VIP flag and paints it again when the profile reports a change.
 * UpdateVIP reads isSelf and defaultColor, so both must be set before it runs.
 */
#include "pvp/home/RealPVPPlayerInfo.h"

#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Table.h"
#include "engine/ui/Widget.h"
#include "meta/profile/PlayerInfo.h"
#include "shop/vip/VIPManager.h"

void RealPVPPlayerInfo::UpdateVIP(bool isVIP) {
    // The colour is reset first, so a membership that has ended leaves no red name behind.
    if (labelName) labelName->color = defaultColor;
    const bool showable = VIPManager::CanShowSuperVip();
    if (_imgVIP) {
        if (!showable) {
            _imgVIP->node().activate(false);
        } else if (isVIP) {
            _imgVIP->node().activate(true);
            _imgVIP->spriteName = "cjhy_003";
            if (labelName) labelName->color = VIPManager::SUPERVIP_RED_COLOUR;
        } else if (isSelf) {
            _imgVIP->node().activate(true);
            _imgVIP->spriteName = "cjhy_003_001";
        } else {
            _imgVIP->node().activate(false);
        }
    } else if (showable && isVIP && labelName) {
        // A plate without a badge sprite still shows a member by the red name.
        labelName->color = VIPManager::SUPERVIP_RED_COLOUR;
    }
    if (buttonVIP) {
        const bool on = showable && isSelf;
        if (auto* button = buttonVIP->get<ui::Button>()) {
            button->setEnabled(on);
            button->tweenTarget = nullptr;
        }
        if (auto* widget = buttonVIP->get<ui::Widget>()) widget->collider = on;
    }
    if (table) table->reposition();
}

void RealPVPPlayerInfo::SubscribeSuperVip() {
    onSuperVip_ = PlayerInfo::Instance().updateSuperVIP.subscribeScoped(
        [self = eng::Ref<RealPVPPlayerInfo>(this)](bool vip) {
            // The callback holds a Ref, so a plate destroyed in the meantime is skipped.
            if (RealPVPPlayerInfo* s = self.get()) s->UpdateVIP(vip);
        });
}

void RealPVPPlayerInfo::UnsubscribeSuperVip() {
    onSuperVip_.reset();
}

void RealPVPPlayerInfo::onDisable() {
    UnsubscribeSuperVip();
}

void RealPVPPlayerInfo::remapReferences(const eng::CloneMap& map) {
    // A cloned plate must point into its own layout, so a new link field needs a line here too.
    labelName = map.map(labelName);
    table = map.map(table);
    _imgVIP = map.map(_imgVIP);
    buttonVIP = map.map(buttonVIP);
}
