#pragma once
// "Signed4399GiftPopup": the player types a 4399 platform gift code and redeems it through the
// platform. The picture beside the field is the package the online setting "package4399ID" names
// (the last one when none matches). A code is checked before anything is sent: one or more ASCII
// letters and digits, else the banner "非法字符" / "请重新输入" and nothing goes out. A good code goes to
// the platform under a redeem order of the purchase ledger, which delivers what the code grants once.
//
// Ownership: a popup of the screen controller; the pictures are nodes of its layout. Main thread only.
#include <string>
#include <string_view>
#include <vector>

#include "ui/framework/UIScreen.h"

namespace ui {
class TextField;
}  // namespace ui

class Signed4399GiftPopup : public UIPopUpScreen {
    ENG_MESSAGES(Signed4399GiftPopup, M("OnClick", &Signed4399GiftPopup::OnClick),
                 M("OnClose", &Signed4399GiftPopup::OnClose))
  public:
    // The packages, in the layout's order: packageIds[i] names the picture packageItems[i].
    std::vector<int> packageIds;
    std::vector<eng::Node*> packageItems;
    ui::TextField* product = nullptr;

    void Show() override;
    void RefreshPackage();
    void OnClick();
    void OnClose();
    static bool Valified(std::string_view product);
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();
};
