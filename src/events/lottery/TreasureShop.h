#pragma once
// The treasure-key shop ("TreasureCoinsUI"): one button per treasure-key product of the catalogue
// (`TreasureButtonHelper`), the balance, and the purchase through the purchase manager. A purchase
// started here closes and reopens the shop once its keys are delivered, so it comes back on top after
// the payment screens.
//
// Ownership: components of the layout; widget fields are links into it. Main thread only.
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Script.h"
#include "ui/framework/UIScreen.h"

namespace ui {
class Label;
class Sprite;
}  // namespace ui

class TreasureButtonHelper : public eng::Script {
    ENG_MESSAGES(TreasureButtonHelper, M("OnClick", &TreasureButtonHelper::OnClick))
  public:
    ui::Sprite* iconSprite = nullptr;
    ui::Label* priceLabel = nullptr;
    ui::Label* titleLabel = nullptr;
    ui::Label* description1 = nullptr;
    ui::Label* description2 = nullptr;
    eng::Node* Discount = nullptr;
    eng::Node* OriginPro = nullptr;
    std::string product;
    int amount = 0;
    float price = 0.0f;
    std::string name;

    void init(const std::string& productId, int productAmount, const std::string& title, float productPrice,
              const std::string& spriteName);
    // Draws the normal or the sale look, in place (the shop has no coin shop to move buttons within).
    void Setup();
    // Whether a sale of this product runs, and the bonus keys it adds (the online setting named by the
    // product's tier, default 0).
    bool OnSale(int& bonus) const;
    void OnClick();
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();
};

class TreasureCoinsUI : public UIPopUpScreen {
    ENG_MESSAGES(TreasureCoinsUI, M("OnClickClose", &TreasureCoinsUI::OnClickClose))
  public:
    static inline TreasureCoinsUI* Instance = nullptr;
    ui::Label* TreasureKeyNum = nullptr;
    eng::Node* m_itemGrid = nullptr;
    eng::Node* productTemplate = nullptr;
    bool isNeedPopUI = false;

    static void Open();
    void start() override;
    void onDestroy() override;
    void Show() override;
    void update() override;
    void Fill();
    // A numbered button ("1" to "4"): starts that product's payment; the pending flag is set only when
    // a payment really starts.
    void OnClickBuyButton(int number);
    void BuyCallBack();
    void OnClickClose();
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

  private:
    struct Subscriptions {
        eng::ScopedConnection delivered;
        Subscriptions() = default;
        Subscriptions(const Subscriptions&) {}
        Subscriptions& operator=(const Subscriptions&) { return *this; }
    } subs_;
    bool filled_ = false;
    double reopenAt_ = -1;
};

namespace treasureshop {
void registerTypes();
}
