/*
 * Fills the coin-back popup from a kind that its opener leaves in CustomizationDataManager, and
 * clears that kind once it has been shown.
 */
#include "shop/offers/CustomizationCoinBackPopup.h"

#include <string>

#include "engine/core/TypeRegistry.h"
#include "engine/ui/Label.h"
#include "shop/offers/CustomizationDataManager.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"

void CustomizationCoinBackPopup::Init() {
    UIPopUpScreen::Init();
    if (closeLbl) closeLbl->text = Strings::Get(std::string_view("OK"));
}

void CustomizationCoinBackPopup::Show() {
    UIPopUpScreen::Show();
    int& kind = CustomizationDataManager::customizationType;
    // Kind 1 puts "15000" into the text and kind 2 "30000". With another kind, or with no label,
    // the content text stays as it was.
    if (contentLbl && kind == 1)
        contentLbl->text = Strings::Get(std::string_view("HOVERBOARD_CUSTOMIZATION_COIN_BACK_POPUP_TITLE"),
                                        {std::to_string(kBoardCoins)});
    else if (contentLbl && kind == 2)
        contentLbl->text = Strings::Get(std::string_view("CHARACTERS_CUSTOMIZATION_COIN_BACK_POPUP_TITLE"),
                                        {std::to_string(kCharacterCoins)});
    // kind is a reference, so this clears the shared static itself.
    kind = 0;
}

void CustomizationCoinBackPopup::OnClose() {
    UIScreenController::ClosePopup(&node());
}

void CustomizationCoinBackPopup::remapReferences(const eng::CloneMap& map) {
    UIPopUpScreen::remapReferences(map);
    // A label field added later needs a line here and an entry in registerType.
    contentLbl = map.map(contentLbl);
    closeLbl = map.map(closeLbl);
}

void CustomizationCoinBackPopup::registerType() {
    using P = CustomizationCoinBackPopup;
    eng::TypeRegistry::add<P>("CustomizationCoinBackPopup",
                              {UISCREEN_FIELDS(P), ENG_FIELD(P, contentLbl), ENG_FIELD(P, closeLbl)});
}
