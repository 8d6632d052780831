#pragma once
// The popups of the payment channels:
// - "ChinaTelecomSecondConfirmPopUp": confirms a carrier purchase (name, price, help line) and starts it
//   through the platform store on the pay button;
// - "PriorityPayments": the player's preferred payment method (Alipay, WeChat or the telephone bill)
//   and the Alipay quick-pay box, which leads to "Alipay_Register_Screen" or to "RemovePayPopup";
// - "RemovePayPopup": cancels the quick-pay agreement through the SDK.
// PriorityPaymentsSetting is the settings entry that names the preferred method and opens the chooser.
// Every SDK handler a popup subscribes is removed on its own answer and when the popup is destroyed.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Toggle.h"
#include "meta/catalogue/ItemData.h"
#include "ui/framework/UIScreen.h"

class ChinaTelecomSecondConfirmPopUp : public UIPopUpScreen {
    ENG_MESSAGES(ChinaTelecomSecondConfirmPopUp,
                 M("BuyButtonClick", &ChinaTelecomSecondConfirmPopUp::BuyButtonClick),
                 M("ClickClose", &ChinaTelecomSecondConfirmPopUp::ClickClose))
  public:
    static constexpr const char* NAME = "ChinaTelecomSecondConfirmPopUp";
    // The one product whose price is a monthly charge.
    static constexpr const char* kMonthlyProduct = "com.tovrik.velmorglidders.vip_diamond_ct";

    ui::Label* NameLabel = nullptr;
    ui::Label* CostLabel = nullptr;
    ui::Label* HelpLabel = nullptr;

    // The product to confirm, kept for the next showing.
    static inline float price = 0;
    static inline std::string title;
    static inline std::string giftid;
    static inline ItemData m_awardData;
    static inline bool hasAwardData = false;
    // Called once when the popup hides (cleared first).
    static inline std::function<void()> onClose_;

    static void SetData(const std::string& _giftid, const std::string& _title, float _price,
                        const ItemData* awardData);
    void Show() override;
    void Hide() override;
    void BuyButtonClick();
    void ClickClose();
    static void registerType();
};

class PriorityPayments : public UIPopUpScreen {
    ENG_MESSAGES(PriorityPayments, M("OnClickTaobaoPayment", &PriorityPayments::OnClickTaobaoPayment),
                 M("OnClickWeiXinPayment", &PriorityPayments::OnClickWeiXinPayment),
                 M("OnClickHuaFeiPayment", &PriorityPayments::OnClickHuaFeiPayment),
                 M("OnCheckMarkChange", &PriorityPayments::OnCheckMarkChange),
                 M("ShowRegisterScreen", &PriorityPayments::ShowRegisterScreen),
                 M("ClickCancel", &PriorityPayments::ClickCancel))
  public:
    static constexpr const char* NAME = "PriorityPayments";

    ui::Label* mainlable = nullptr;
    // The selection marks; each mark's parent is its method's row.
    ui::Sprite* taobaoSprite = nullptr;
    ui::Sprite* weixinSprite = nullptr;
    ui::Sprite* huafeiSprite = nullptr;
    ui::Toggle* checkboxToggle = nullptr;
    ui::Label* labelAlipayDiscount = nullptr;
    ui::Label* labelWetChatDiscount = nullptr;
    bool gotoRegisterScreen = false;

    enum class Row { Alipay = 0, WeChat = 1, Carrier = 2 };
    struct RowPlace {
        Row row;
        float x;
    };
    // Where the shown rows stand on their line (local x, y and z 0): Alipay alone at 69; with the carrier
    // beside it Alipay 21 and the carrier -28; with WeChat beside it Alipay 21 and WeChat 48. With every
    // method shown, none: the rows keep their laid-out places.
    static std::vector<RowPlace> RowPlaces(bool weChat, bool sim);

    void Show() override;
    void OnClickTaobaoPayment();
    void OnClickWeiXinPayment();
    void OnClickHuaFeiPayment();
    void OnCheckMarkChange();
    void ShowRegisterScreen();
    void ClickCancel();
    static void registerType();

  private:
    // Marks one method (0 carrier, 1 WeChat, 2 Alipay) and clears the others.
    void Mark(int method);
    void PlaceRows(bool weChat, bool sim, eng::Node* alipayRow, eng::Node* weChatRow, eng::Node* carrierRow);
    bool showing_ = false;
    // The rows' laid-out x (Alipay, WeChat, carrier), read at the first showing.
    bool laidOut_ = false;
    float layoutX_[3] = {0, 0, 0};
};

class RemovePayPopup : public UIPopUpScreen {
    ENG_MESSAGES(RemovePayPopup, M("ClickOk", &RemovePayPopup::ClickOk),
                 M("ClickCancel", &RemovePayPopup::ClickCancel), M("ClosePopup", &RemovePayPopup::ClosePopup))
  public:
    static constexpr const char* NAME = "RemovePayPopup";
    // Seconds the cancelled notice stays before the popup closes.
    static constexpr float kNoticeSeconds = 2.5f;

    ui::Label* mainTitle = nullptr;
    ui::Label* DescTitle1 = nullptr;
    ui::Label* DescTitle2 = nullptr;
    ui::Label* DescTitle = nullptr;
    eng::Node* content = nullptr;
    eng::Node* unsignTip = nullptr;

    void Show() override;
    void ClickOk();
    void UnsignQuickSuccess(const std::string& reply);
    void UnsignQuickFailed(const std::string& reply);
    void ClickCancel();
    void ClosePopup();
    void onDestroy() override;
    static void registerType();

  private:
    void RemoveHandlers();
    eng::Connection successId_ = 0;
    eng::Connection failedId_ = 0;
};

// The settings entry of the preferred payment method: hidden without a payment-method configuration
// or with a channel's own payment.
class PriorityPaymentsSetting : public eng::Script {
    ENG_MESSAGES(PriorityPaymentsSetting, M("OnClick", &PriorityPaymentsSetting::OnClick))
  public:
    ui::Label* mainTitle = nullptr;
    ui::Label* secondTitle = nullptr;

    // A payment-method configuration without a channel's own payment: the entry is offered.
    static bool Offered();
    void onEnable() override;
    void OnClick();
    static void registerType();
};

namespace paychannels {
// Registers the payment channels' screen components.
void registerTypes();
// A float as the shortest text that reads back ("7.5", "8").
std::string FloatText(float v);
}  // namespace paychannels
