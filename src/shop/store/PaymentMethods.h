#pragma once
// The payment-method choice of the second confirmation, inside "NotEnoughCurrencyPopup": the pending
// purchase of the second-confirm record with its amount and price, and the methods the direct-payment
// configuration, the channel and the phone allow: WeChat Pay (the channel's own payment on two
// channels), Alipay with the quick-pay box, the phone bill and the channel's special payment. The
// player's remembered method is offered alone, with a button for the others. WeChat and Alipay prices
// are the price times the configured rate (rate 1 without a configuration, as in family mode). A
// method button writes the next payment's pay type and buys the record's product directly, under its
// own order (it never reopens the popup); a failure of that order closes the popup once.
//
// TheSpecialBuyHelper is the special-payment button's label: the channel payment's logo, name and the
// discounted price.
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Script.h"
#include "engine/math/Vec3.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Toggle.h"
#include "shop/iap/PurchaseWait.h"

class TheSpecialBuyHelper : public eng::Script {
  public:
    // The channels' own payments.
    enum ALL_PAY_TYPE { PAY_HALVEX = 133, PAY_VIRAVEV = 64, PAY_JINLI = 187, PAY_ANZHI = 0, PAY_MI = 50 };
    ui::Sprite* buyLogo = nullptr;
    ui::Label* buyNameAndPrice = nullptr;
    eng::Node* discountContainer = nullptr;
    ui::Sprite* dicountBg = nullptr;
    ui::Label* dicountLbl = nullptr;

    void LoadInfos(int payT, float cost, float discount);
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();
};

class PaymentMethods : public eng::Script {
    ENG_MESSAGES(PaymentMethods, M("ClickWeiXinPay", &PaymentMethods::ClickWeiXinPay),
                 M("ClickALiPay", &PaymentMethods::ClickALiPay), M("ClickBuy", &PaymentMethods::ClickBuy),
                 M("ClickTheSpecialBuy", &PaymentMethods::ClickTheSpecialBuy),
                 M("OnClickOtherPayTypes", &PaymentMethods::OnClickOtherPayTypes),
                 M("OnCheckMarkChange", &PaymentMethods::OnCheckMarkChange),
                 M("ClickCancel", &PaymentMethods::ClickCancel))
  public:
    static constexpr int PAY_HALVEX = 133;
    static constexpr int PAY_VIRAVEV = 64;

    ui::Label* title = nullptr;
    ui::Label* desc = nullptr;
    ui::Label* desc1 = nullptr;
    ui::Label* payType_Message1 = nullptr;
    ui::Label* payType1_Weixin1 = nullptr;
    ui::Label* payType2_Zhifubao1 = nullptr;
    // The amount and price lines, and in their place the first-revive offer's line.
    eng::Node* descriptionGroup = nullptr;
    eng::Node* reviveGroup = nullptr;
    ui::Label* firstRevivedesc = nullptr;
    eng::Node* threeButtonObject = nullptr;
    eng::Node* goButtonOtherPayTypes = nullptr;
    // [0] WeChat Pay or the channel's, [1] Alipay, [2] the phone bill.
    std::vector<eng::Node*> threeButtons;
    eng::Node* quickPayment = nullptr;
    ui::Toggle* checkboxToggle = nullptr;
    eng::Node* TheSpecialbuy = nullptr;
    ui::Label* discountLabel2 = nullptr;
    ui::Label* discountLabel3 = nullptr;
    // The two stickers' backgrounds.
    ui::Sprite* discountBg1 = nullptr;
    ui::Sprite* discountBg2 = nullptr;
    ui::Sprite* backgroundSprit = nullptr;
    ui::Sprite* outlineSprit = nullptr;
    // The coin artwork, hidden at every showing.
    eng::Node* coinSplash = nullptr;
    // The screen place of the 3D character, and the character shown (on the popup's model stage).
    eng::Node* modelBg = nullptr;
    eng::Ref<eng::Node> container5Model;
    // Stage size of the second-confirm figure per unit of its scale (scale 17: about 170 UI units).
    static constexpr float FIGURE_UNIT = 0.14f;
    bool gotoRegisterScreen = true;
    float cost = 0;
    bool isPerchaseFaied = false;

    // Whether the second confirmation asks for the payment method (a configuration of type 2).
    static bool Wanted();
    // The view's showing: no failure pending, the popup anchor's models gone, the labels filled.
    void Show();
    // The 3D character hides.
    void Hide();
    // Fills the view from the record, the configuration, the channel and the phone.
    void setLabel();
    // The price multiplier of the next direct payment (1 without a configuration).
    static float DiscountRate();
    void ClickWeiXinPay();
    void ClickALiPay();
    void ClickBuy();
    void ClickTheSpecialBuy();
    void OnClickOtherPayTypes();
    void OnCheckMarkChange();
    void ClickCancel();
    void StartPurchase();
    void ShowRegisterScreen();
    // The 3D character, for a caller that wants one (none in the game asks): the showcase character
    // made by the factory's second-confirm build, standing on the popup's model stage over modelBg.
    void SetupCharacter();
    void SetupCharacterModel(eng::Vec3 positionOffset, eng::Vec3 rotationOffset, eng::Vec3 characterScale);
    void PlaceModel(eng::Node& modelHost, eng::Node& modelToPosition, eng::Vec3 offset, eng::Vec3 scale,
                    eng::Vec3 rotation);
    static void ResetTransform(eng::Node& trans, eng::Vec3 newPosition, eng::Vec3 positionOffset,
                               eng::Vec3 newRotation, eng::Vec3 newScale);
    static void DisableContainer(eng::Node* containerAnchor, eng::Node* containerModel);
    static void SetLayerRecursively(eng::Node& target, int layer);
    // Closes the popup on screen.
    void onPurcharseSuccessed();
    // The order of the method chosen last, while it waits ("" when none).
    const std::string& WaitingOrder() const { return orderId_; }

    // A phone whose SIM operator is known can pay by its bill.
    void awake() override;
    // Over a run the pause button hides while the methods show.
    void onEnable() override;
    void onDestroy() override;
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

  private:
    // At the end of the frame: over the host's place on the stage, then ResetTransform.
    eng::Routine DelayPositioning(eng::Ref<eng::Node> modelHost, eng::Ref<eng::Node> modelToPosition,
                                  eng::Vec3 offset, eng::Vec3 scale, eng::Vec3 rotation);
    void Sizes(float height);
    void Widths(int background, int outline);
    // Moves a button to the height y; to the x of `column` as well when one is given.
    void Place(eng::Node* button, float y, const eng::Node* column = nullptr);
    eng::Node* Button(int i) const;
    bool RememberedUsable() const;
    bool SpecialPay() const;
    void onPurcharseFailed();
    PurchaseWait wait_;
    std::string orderId_;
    // Whether a failure of the chosen method's order closes the popup (not for the special payment).
    bool closeOnFailure_ = true;
    eng::ScopedConnection afterRegister_;
};
