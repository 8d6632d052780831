/*
 * Switches between payment tabs by turning arrows, moving headers and showing at most one pack
 * container. onEnable picks a tab from the last pay type, then fills the stickers. The three click
 * handlers share one pattern: they record show_now, read the SIM state, place the headers and
 * switch the containers. The pause layout uses stored local positions and ends with
 * RefreshGameObject, while the normal layout hangs the headers on ui::Anchor components. The
 * WeChat header is never moved here, so it is the fixed top of every stack.
 */
#include "shop/store/CoinsUITabHelper.h"

#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Anchor.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoPurchases.h"
#include "online/platform/Corvala.h"
#include "shop/iap/ThirdPaymentManager.h"
#include "shop/store/PayChannelPopups.h"
#include "ui/framework/Strings.h"
#include "ui/framework/widgets/GlobalColors.h"

namespace {
void SetShown(eng::Node* n, bool on) {
    if (n) n->activate(on);
}
}  // namespace

// Asked again on every click and refresh, so the layout follows the SIM state of that moment; type
// 0 counts as no SIM.
bool CoinsUITabHelper::CarrierSim() {
    return Corvala::getSimCardType() != 0;
}

void CoinsUITabHelper::onEnable() {
    const ThirdPaymentStruct* config = ThirdPaymentManager::thirdPayment();
    // With any other configuration nothing is touched: the tabs and stickers stay as the layout or
    // an earlier call left them.
    if (!config || config->confirmType != 2 || config->saleProducts != 1) return;
    const int last = PlayerInfo::Instance().Purchases().thirdLastPayType();
    // Pay type 0 opens the WeChat tab just as 1 does; any other value except 2 opens no tab and
    // leaves the present one, but the stickers below are still filled.
    if (last == 2)
        Click_Tab_Airpay();
    else if (last == 0 || last == 1)
        Click_Tab_Wechat();
    // The discount is a fraction that the text shows in tenths: 0.8 is passed on as 8.
    const std::string sticker =
        Strings::Get("SECONDCONFIRMPOPUP1_DISCOUNTT", {paychannels::FloatText(config->discount * 10)});
    for (ui::Label* l : {discountLabel_Wechat, discountLabel_Airpay}) {
        if (!l) continue;
        l->color = GlobalColorsGenerated::DISCOUNT_STICKER_LABEL_COLOR;
        l->text = sticker;
    }
    for (ui::Sprite* s : {discountBg_Wechat, discountBg_Airpay})
        if (s) s->color = GlobalColorsGenerated::DISCOUNT_STICKER_COLOR;
}

// The angles are local and absolute, so repeated calls don't add up. With the default fields a
// closed arrow is turned by 90 degrees about z and an open one by 0.
void CoinsUITabHelper::SetTriangle(eng::Node* target, bool open) {
    if (target) target->xform().setLocalEulerAngles(open ? triangle_normal : triangle_close);
}

// Moves the header while it is inactive and then activates it, so a header that was hidden comes
// back visible. A caller that wants it hidden must hide it after this call, not before.
void CoinsUITabHelper::NewPos(eng::Node* target, eng::Vec3 newV) {
    if (!target) return;
    target->activate(false);
    target->xform().setLocalPosition(newV);
    target->activate(true);
}

// The anchor sits on the header, and getOrAdd reuses it, so a later click overwrites the
// container, side and offset instead of stacking a second anchor. Nothing happens when either
// object is missing.
void CoinsUITabHelper::AnchorTo(eng::Node* header, eng::Node* target, bool bottom, float offset) {
    if (!header || !target) return;
    ui::Anchor& a = header->getOrAdd<ui::Anchor>();
    a.container = eng::Ref<eng::Node>(*target);
    a.side = bottom ? ui::AnchorSide::Bottom : ui::AnchorSide::Top;
    a.pixelOffset = {0, offset};
    a.apply();
}

void CoinsUITabHelper::Click_Tab_Wechat() {
    show_now = 1;
    const bool sim = CarrierSim();
    SetTriangle(_triangle_Wechat, true);
    SetTriangle(_triangle_Airpay, false);
    if (isCoinScreenPauseUI) {
        if (sim) {
            SetShown(_tabForTelPay, true);
            SetTriangle(_triangle3_TelPay, false);
            NewPos(_tabForTelPay, pos_Tab_T_Close);
            NewPos(_tabForAirpay, pos_Tab_A_Close);
        } else {
            // Without the telephone header the Alipay header moves into its place, which leaves no
            // gap in the stack.
            SetShown(_tabForTelPay, false);
            NewPos(_tabForAirpay, pos_Tab_T_Close);
        }
    } else if (sim) {
        SetShown(_tabForTelPay, true);
        SetTriangle(_triangle3_TelPay, false);
        // The stack is built from the bottom up: the telephone header goes 40 above the
        // background's lower edge, then the Alipay header is anchored to the top of that one. The
        // telephone header has to be placed first because the other depends on it.
        AnchorTo(_tabForTelPay, bg, true, 40);
        AnchorTo(_tabForAirpay, _tabForTelPay, false, 42);
    } else {
        AnchorTo(_tabForAirpay, bg, true, 42);
        SetShown(_tabForTelPay, false);
    }
    SetShown(_tabWechatContainer, true);
    SetShown(_tabAirpayContainer, false);
    SetShown(_tabTelPayContainer, false);
    if (isCoinScreenPauseUI) RefreshGameObject();
}

void CoinsUITabHelper::Click_Tab_Airpay() {
    show_now = 2;
    const bool sim = CarrierSim();
    SetTriangle(_triangle_Airpay, true);
    SetTriangle(_triangle_Wechat, false);
    if (isCoinScreenPauseUI) {
        // The open position of the Alipay header applies whenever the WeChat packs are folded
        // away, so Click_Tab_TelPay uses it too.
        NewPos(_tabForAirpay, pos_Tab_A_Open);
        if (sim) {
            SetShown(_tabForTelPay, true);
            SetTriangle(_triangle3_TelPay, false);
            NewPos(_tabForTelPay, pos_Tab_T_Close);
        } else {
            // NewPos activates its target, so the hiding has to come second. Only y is taken from
            // the stored place: a y of -100 gives (0, -140, 0).
            NewPos(_tabForTelPay, {0, pos_Tab_T_Close.y - 40, 0});
            SetShown(_tabForTelPay, false);
        }
    } else if (sim) {
        SetShown(_tabForTelPay, true);
        SetTriangle(_triangle3_TelPay, false);
        AnchorTo(_tabForTelPay, bg, true, 40);
        // With the WeChat packs folded, the Alipay header hangs directly under the WeChat header,
        // 1 unit below its lower edge, in both SIM cases.
        AnchorTo(_tabForAirpay, _tabForWechat, true, -1);
    } else {
        AnchorTo(_tabForTelPay, bg, true, 0);
        SetShown(_tabForTelPay, false);
        AnchorTo(_tabForAirpay, _tabForWechat, true, -1);
    }
    SetShown(_tabAirpayContainer, true);
    SetShown(_tabWechatContainer, false);
    SetShown(_tabTelPayContainer, false);
    if (isCoinScreenPauseUI) RefreshGameObject();
}

void CoinsUITabHelper::Click_Tab_TelPay() {
    show_now = 3;
    const bool sim = CarrierSim();
    SetTriangle(_triangle3_TelPay, true);
    SetTriangle(_triangle_Airpay, false);
    SetTriangle(_triangle_Wechat, false);
    if (isCoinScreenPauseUI) {
        if (sim) {
            SetShown(_tabForTelPay, true);
            NewPos(_tabForTelPay, pos_Tab_T_Open);
        } else {
            SetShown(_tabForTelPay, false);
        }
        NewPos(_tabForAirpay, pos_Tab_A_Open);
    } else {
        // Here the chain runs downwards: Alipay under WeChat, then telephone under Alipay, so the
        // Alipay header must be placed before the telephone header is anchored to it.
        AnchorTo(_tabForAirpay, _tabForWechat, true, -1);
        if (sim) {
            SetShown(_tabForTelPay, true);
            AnchorTo(_tabForTelPay, _tabForAirpay, true, -1);
        } else {
            SetShown(_tabForTelPay, false);
        }
    }
    // The container follows the SIM state, so without a SIM this call closes all three containers.
    SetShown(_tabTelPayContainer, sim);
    SetShown(_tabAirpayContainer, false);
    SetShown(_tabWechatContainer, false);
    if (isCoinScreenPauseUI) RefreshGameObject();
}

// Switches each header off and on again so that its enable handlers run after the move. The WeChat
// and Alipay headers end up active whatever they were before; the telephone header is touched only
// with a SIM, so a hidden one is not brought back.
void CoinsUITabHelper::RefreshGameObject() {
    SetShown(_tabForWechat, false);
    SetShown(_tabForAirpay, false);
    SetShown(_tabForWechat, true);
    SetShown(_tabForAirpay, true);
    if (CarrierSim() && _tabForTelPay) {
        _tabForTelPay->activate(false);
        _tabForTelPay->activate(true);
    }
}

// Puts the telephone tab into its folded state at the pause layout's closed place. It changes
// neither show_now nor the other two tabs.
void CoinsUITabHelper::SetTel() {
    if (CarrierSim()) {
        SetShown(_tabForTelPay, true);
        SetTriangle(_triangle3_TelPay, false);
        NewPos(_tabForTelPay, pos_Tab_T_Close);
        SetShown(_tabTelPayContainer, false);
    } else {
        SetShown(_tabForTelPay, false);
    }
}

void CoinsUITabHelper::registerType() {
    using T = CoinsUITabHelper;
    // The two arrow angles are not in this list, so they keep the defaults of the class unless
    // code sets them.
    eng::TypeRegistry::add<T>("CoinsUITabHelper", {ENG_FIELD(T, _tabForWechat),
                                                   ENG_FIELD(T, _tabForAirpay),
                                                   ENG_FIELD(T, _tabForTelPay),
                                                   ENG_FIELD(T, _tabWechatContainer),
                                                   ENG_FIELD(T, _tabAirpayContainer),
                                                   ENG_FIELD(T, _tabTelPayContainer),
                                                   ENG_FIELD(T, _triangle_Wechat),
                                                   ENG_FIELD(T, _triangle_Airpay),
                                                   ENG_FIELD(T, _triangle3_TelPay),
                                                   ENG_FIELD(T, discountLabel_Wechat),
                                                   ENG_FIELD(T, discountLabel_Airpay),
                                                   ENG_FIELD(T, discountBg_Wechat),
                                                   ENG_FIELD(T, discountBg_Airpay),
                                                   ENG_FIELD(T, bg),
                                                   ENG_FIELD(T, pos_Tab_W_Open),
                                                   ENG_FIELD(T, pos_Tab_W_Close),
                                                   ENG_FIELD(T, pos_Tab_A_Open),
                                                   ENG_FIELD(T, pos_Tab_A_Close),
                                                   ENG_FIELD(T, pos_Tab_T_Open),
                                                   ENG_FIELD(T, pos_Tab_T_Close),
                                                   ENG_FIELD(T, show_now),
                                                   ENG_FIELD(T, isCoinScreenPauseUI)});
}
