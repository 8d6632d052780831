/*
 * Gathers the registration of the components and popups that the front screen draws on, so that
 * one call makes them known to the engine's type registry. Some calls register a single class,
 * while those in a lower-case namespace hand over to another module's own list. The work is pure
 * set-up and keeps no state here. It has to run before anything looks these types up by name.
 */
#include "ui/front/FrontTypes.h"

#include "engine/core/TypeRegistry.h"
#include "events/holiday/HolidayMissionsScreen.h"
#include "events/holiday/RedPacketMainButtonHelper.h"
#include "meta/models/AvatarTypes.h"
#include "meta/models/FireBoardRound.h"
#include "meta/models/HoverboardModelPreviewFactory.h"
#include "meta/models/SpeederFXMenu.h"
#include "online/account/LoginPopups.h"
#include "online/account/binding/PublicPopup.h"
#include "online/account/binding/StartUpChoicePopups.h"
#include "online/account/binding/UpdateApp.h"
#include "online/account/binding/WeChatPopups.h"
#include "online/account/mail/MyMailPopup.h"
#include "shop/giftpacks/bonus/FirstPurchaseBonusMainButtonHelper.h"
#include "shop/offers/NewYearButtonHelper.h"
#include "shop/store/ColorBoardButtonHelper.h"
#include "shop/store/PackPopups.h"
#include "ui/front/BreadCrumbHelper.h"
#include "ui/front/CrewBottomButtonHelper.h"
#include "ui/front/FrontHighscoreLabel.h"
#include "ui/front/FrontScreenModel.h"
#include "ui/front/FrontscreenMenuButton.h"
#include "ui/front/FunctionHelp.h"
#include "ui/front/GuidelineButton.h"
#include "ui/front/PackageGiftButtonHelper.h"
#include "ui/front/SettingsPopup.h"
#include "ui/front/SurveyButtons.h"
#include "ui/front/TutorialTipPopups.h"
#include "ui/front/UILoginBoxShift.h"
#include "ui/front/WelcomePopup.h"
#include "ui/ingame/RevivePopup.h"
#include "ui/ingame/ReviveT.h"
#include "ui/wardrobe/CharacterScaler.h"
#include "ui/wardrobe/RTManager.h"
#include "ui/wardrobe/UIModelController.h"

namespace fronttypes {
// A type added to the front screen needs its header above and a line here. The calls before the
// last lookups register without asking the registry first.
void registerTypes() {
    WelcomePopup::registerType();
    UpdateApp::registerType();
    PublicPopup::registerType();
    PrivacyPolicyPopUp::registerType();
    PrivacyPolicyButton::registerType();
    LoginHalvexOnGameStartPopup::registerType();
    WeChatLoginPopup::registerType();
    WeChatHintPopup::registerType();
    accountpopups::registerTypes();
    WechatOfficeAccount::registerType();
    ForumDize::registerType();
    TutorialTipPopup::registerType();
    settingspopup::registerTypes();
    ReviveT::registerType();
    RevivePopup::registerType();
    GuidelineButton::registerType();
    SurveyButton::registerType();
    QuestionnaireButton::registerType();
    FrontscreenMenuButton::registerType();
    FrontHighscoreLabel::registerType();
    UILoginBoxShift::registerType();
    CrewBottomButtonHelper::registerType();
    FunctionHelp::registerType();
    // This class has no source file of its own: it is defined beside GuidelineButton and shares
    // its blink.
    TutorialIconAnimation::registerType();
    BreadCrumbHelper::registerType();
    PackageGiftButtonHelper::registerType();
    ColorBoardButtonHelper::registerType();
    FirstPurchaseBonusMainButtonHelper::registerType();
    MultiCharacterAndBoardButtonHelper::registerType();
    NewYearButtonHelper::registerType();
    RedPacketMainButtonHelper::registerType();
    holidayscreens::registerTypes();
    FrontScreenModel::registerType();
    HoverboardModelPreviewFactory::registerType();
    SpeederFXMenu::registerType();
    FireBoardRound::registerType();
    // These three are registered when the registry has no entry under their name, so an earlier
    // registration is left in place. The string looked up must match the name that the class
    // registers itself under, or the test would miss it.
    if (!eng::TypeRegistry::find("UIModelController")) UIModelController::registerType();
    if (!eng::TypeRegistry::find("CharacterScaler")) CharacterScaler::registerType();
    if (!eng::TypeRegistry::find("RTManager")) RTManager::registerType();
    avatartypes::registerTypes();
    mailtypes::registerTypes();
}
}  // namespace fronttypes
