#pragma once
// The coin shop's three collapsible payment-method tabs (WeChat Pay, Alipay, the telephone bill): a
// header each and a container of its packs. Enabled with a payment-choice configuration that sells
// the shop's packs, it opens the tab of the player's last pay type and shows the discount stickers on
// the two direct methods; a tap on a header opens that tab, closes the others and stacks the headers
// (anchored under the background in the normal layout, at fixed places in the pause layout). Without a
// carrier SIM the telephone tab stays hidden. The tabs only choose what shows: the rows inside buy.
#include "engine/core/Script.h"
#include "engine/math/Vec3.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"

class CoinsUITabHelper : public eng::Script {
    ENG_MESSAGES(CoinsUITabHelper, M("Click_Tab_Wechat", &CoinsUITabHelper::Click_Tab_Wechat),
                 M("Click_Tab_Airpay", &CoinsUITabHelper::Click_Tab_Airpay),
                 M("Click_Tab_TelPay", &CoinsUITabHelper::Click_Tab_TelPay))
  public:
    eng::Node* _tabForWechat = nullptr;
    eng::Node* _tabForAirpay = nullptr;
    eng::Node* _tabForTelPay = nullptr;
    eng::Node* _tabWechatContainer = nullptr;
    eng::Node* _tabAirpayContainer = nullptr;
    eng::Node* _tabTelPayContainer = nullptr;
    eng::Node* _triangle_Wechat = nullptr;
    eng::Node* _triangle_Airpay = nullptr;
    eng::Node* _triangle3_TelPay = nullptr;
    ui::Label* discountLabel_Wechat = nullptr;
    ui::Label* discountLabel_Airpay = nullptr;
    ui::Sprite* discountBg_Wechat = nullptr;
    ui::Sprite* discountBg_Airpay = nullptr;
    eng::Node* bg = nullptr;
    eng::Vec3 pos_Tab_W_Open{0, 0, 0}, pos_Tab_W_Close{0, 0, 0};
    eng::Vec3 pos_Tab_A_Open{0, 0, 0}, pos_Tab_A_Close{0, 0, 0};
    eng::Vec3 pos_Tab_T_Open{0, 0, 0}, pos_Tab_T_Close{0, 0, 0};
    eng::Vec3 triangle_normal{0, 0, 0};
    eng::Vec3 triangle_close{0, 0, 90};
    // The open tab: 1 WeChat, 2 Alipay, 3 the telephone bill.
    int show_now = 1;
    bool isCoinScreenPauseUI = false;

    void onEnable() override;
    void Click_Tab_Wechat();
    void Click_Tab_Airpay();
    void Click_Tab_TelPay();
    void RefreshGameObject();
    void SetTel();
    void SetTriangle(eng::Node* target, bool open);
    static void NewPos(eng::Node* target, eng::Vec3 newV);
    static void registerType();

  private:
    static bool CarrierSim();
    // Attaches a header to a side of another object with a vertical offset.
    static void AnchorTo(eng::Node* header, eng::Node* target, bool bottom, float offset);
};
