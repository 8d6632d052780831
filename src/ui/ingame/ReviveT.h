#pragma once
// "Revive5tPopup": sells the five-revive pack to a downed runner before the ordinary revive offer.
// Declining it over a downed runner leads on to "SaveMePopup".
#include <string>

#include "engine/ui/Label.h"
#include "ui/framework/UIScreen.h"

class ReviveT : public UIPopUpScreen {
    ENG_MESSAGES(ReviveT, M("OnClickBuyButton", &ReviveT::OnClickBuyButton),
                 M("ClosePopup", &ReviveT::ClosePopup))
  public:
    static constexpr const char* NAME = "Revive5tPopup";
    // Revives of the pack, shown in the subtitle.
    static constexpr int DefaultTimes = 3;
    ui::Label* _title = nullptr;
    ui::Label* _subTitle = nullptr;
    ui::Label* _clickBuy = nullptr;
    std::string _productId = "com.tovrik.velmorglidders.revive_x_times";

    void awake() override;
    void Show() override;
    void OnClickBuyButton();
    void ClosePopup();
    static void registerType();
};
