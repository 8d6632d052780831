#pragma once
// "Revive5tPopup": sells the five-revive pack to a downed runner before the ordinary revive offer.
// Declining it over a downed runner leads on to "SaveMePopup".
#include <string>

#include "engine/ui/Label.h"
#include "shop/iap/InAppData.h"
#include "ui/framework/UIScreen.h"

class ReviveT : public UIPopUpScreen {
    ENG_MESSAGES(ReviveT, M("OnClickBuyButton", &ReviveT::OnClickBuyButton),
                 M("ClosePopup", &ReviveT::ClosePopup))
  public:
    static constexpr const char* NAME = "Revive5tPopup";
    ui::Label* _title = nullptr;
    // Tells how many revives the pack holds (SaveMeManager::DefaultTimes).
    ui::Label* _subTitle = nullptr;
    ui::Label* _clickBuy = nullptr;
    std::string _productId{InAppData::inAppTier80};

    void awake() override;
    void Show() override;
    void OnClickBuyButton();
    void ClosePopup();
    static void registerType();
};
