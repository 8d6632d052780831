#pragma once
// One row of the coin shop's direct-payment tables: a coin or key pack the server sells through the
// telephone bill or WeChat Pay (a CoinShopForThirdpay row). A tap fixes the pay type and buys the row's
// product; the delivery of that order grants the row's amount, bonus and extra once (inside the
// purchase's own save), so the row credits nothing itself. Each tap reports its click and subscribes a
// handler that credits nothing to the third-pay shops' success event; a failure of the purchase clears
// those handlers and gives the message pay back. A second tap while an order waits is refused by the
// purchase manager. Rows of every goods type are offered: 2 is coins, any other value keys; a row
// naming no catalogue product is not offered. A row with a running shop bonus (extraNum) is
// highlighted and moves into the list's head row "004" below the rows highlighted before it. The coin
// screen and the head row are the row's own list's; both outlive the row.
#include <string>

#include "engine/core/Script.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "shop/store/StoreDataManager.h"

class CoinScreen;

class ThirdCoinButtonHelper : public eng::Script {
    ENG_MESSAGES(ThirdCoinButtonHelper, M("OnClick", &ThirdCoinButtonHelper::OnClick))
  public:
    ui::Sprite* icon = nullptr;
    ui::Sprite* iconBg = nullptr;
    ui::Sprite* returnIcon = nullptr;
    ui::Sprite* tipBg = nullptr;
    ui::Label* tipDesc = nullptr;
    ui::Label* itemTitle = nullptr;
    ui::Label* returnTip = nullptr;
    ui::Label* returnNum = nullptr;
    ui::Label* price = nullptr;
    ui::Label* payType = nullptr;
    ui::Sprite* fill = nullptr;
    ui::Sprite* fill2 = nullptr;
    ui::Sprite* rightSticker = nullptr;
    ui::Label* rightLabel = nullptr;
    ui::Label* limitTime = nullptr;

    std::string productId;
    // What the row's purchase brings (the delivery grants it).
    int coinsCount = 0;
    int keysCount = 0;
    bool isTelpay = false;
    float CostPrice = 0;
    CoinScreen* coinScreen = nullptr;
    eng::Node* onDisplayParent = nullptr;
    // The table of the row: 0 the telephone bill, 1 WeChat Pay.
    int _payType = 0;

    // Fills the row; answers false (and hides it) for a row that cannot be sold.
    bool LoadThirdProductData(const CoinShopForThirdpay& item, int tpaytype);
    void OnClick();
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

  private:
    void Highlight();
};
