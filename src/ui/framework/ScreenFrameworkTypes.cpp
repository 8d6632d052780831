/*
 * Collects the type registrations of the screens, popups and widgets in one function, and connects
 * layout labels to the string table. Single classes register through their own static
 * registerType, while whole areas are handed to a namespace's registerTypes, which looks after its
 * own list. A component that neither route reaches is not registered by this function, so a new
 * one needs a line here or in its area's function. The label hook is installed before the first
 * registration.
 */
#include "ui/framework/ScreenFrameworkTypes.h"
#include "events/festival/LuckyHolidayDoubleupButton.h"
#include "events/holiday/DailyTaskUI.h"
#include "events/holiday/RedPacketPopup.h"
#include "online/platform/ShareTypes.h"

#include "engine/ui/Label.h"
#include "ui/framework/Strings.h"

#include "events/lottery/TreasureScreens.h"
#include "events/welfare/WelfarePopup.h"
#include "meta/models/PrizeIconPrefabReferences.h"
#include "online/account/profile/ProfileTypes.h"
#include "online/friends/ui/FellowScreen.h"
#include "online/leaderboards/RealRankScreen.h"
#include "online/leaderboards/TopRunScreen.h"
#include "pvp/duel/DuelScreen.h"
#include "pvp/duel/PVPHintPopups.h"
#include "shop/store/CoinScreen.h"
#include "ui/celebration/AwardCell.h"
#include "ui/celebration/AwardsPopup.h"
#include "ui/celebration/BaseMissionProgress.h"
#include "ui/celebration/Breadcrumb.h"
#include "ui/celebration/CelebrationPopup.h"
#include "ui/celebration/ChallengesScreen.h"
#include "ui/celebration/DailyChallengePage.h"
#include "ui/celebration/DailyChallengeScreen.h"
#include "ui/celebration/MissionCell.h"
#include "ui/celebration/MissionPopup.h"
#include "ui/celebration/MissionSetNumberLightHelper.h"
#include "ui/celebration/MissionsPage.h"
#include "ui/celebration/MysteryBoxDoubleUp.h"
#include "ui/celebration/PrizeListPopup.h"
#include "ui/celebration/PrizeModelView.h"
#include "ui/celebration/TokenMysteryBoxPopup.h"
#include "ui/celebration/UIDailyTimer.h"
#include "ui/celebration/UIPanelStaticDelayer.h"
#include "ui/framework/BackBtnBehaviourAndroid.h"
#include "ui/framework/ConfirmPupop.h"
#include "ui/framework/HUIModal.h"
#include "ui/framework/NotebookScreen.h"
#include "ui/framework/PublicTipsPopup.h"
#include "ui/framework/RuleTipContainerHelper.h"
#include "ui/framework/TopBar.h"
#include "ui/framework/UIButtonChangeScreen.h"
#include "ui/framework/UIMessageHelper.h"
#include "ui/framework/UIScreen.h"
#include "ui/framework/UIScreenController.h"
#include "ui/framework/slidein/UISlideIn.h"
#include "ui/framework/widgets/WidgetTypes.h"
#include "ui/front/UICimeliaIcon.h"
#include "ui/wardrobe/ActivateItemButton.h"
#include "ui/wardrobe/BoardActionButtonView.h"
#include "ui/wardrobe/BoardScreen.h"
#include "ui/wardrobe/CharacterOverlayHelper.h"
#include "ui/wardrobe/CharacterThemeButton.h"
#include "ui/wardrobe/HoverboardCustomizationPopup.h"
#include "ui/wardrobe/HoverboardOverlayHelper.h"
#include "ui/wardrobe/HoverboardThemeButton.h"
#include "ui/wardrobe/MedalBoardPopup.h"
#include "ui/wardrobe/MedalCharacterPopup.h"
#include "ui/wardrobe/OverlayIndex.h"
#include "ui/wardrobe/UIHoverboardThemeShifter.h"

namespace uiframework {
// The label hook captures nothing and asks Strings at the moment it is called, so it follows a
// later change of language. If no language is set by then, the first non-empty id it is asked for
// makes Strings load "english". An id without an entry comes back as the id in square brackets.
void registerTypes() {
    // Layout labels that name a text id show it in the loaded language.
    ui::Label::setTextSource([](const std::string& id) { return Strings::Get(std::string_view(id)); });
    UIScreen::registerTypes();
    UIScreenController::registerTypes();
    // Called without a class or namespace in front, so the name is looked up in uiframework first
    // and then in the global namespace.
    registerButtonTypes();
    BackBtnBehaviourAndroid::registerType();
    HUIModal::registerType();
    NotebookScreen::registerType();
    // Registers the popup under the name "PublicTipsPopup", with the fields shared by screens and
    // its own four: bgFill, outLine, _title and yesBtn.
    PublicTipsPopup::registerType();
    ConfirmPupop::registerType();
    // No include above carries this class's name, so its declaration arrives through another
    // header. The same goes for RedPacketCelebrationButtonHelper, MysterBoxDoubleUpConfirmP and
    // AwardsScreen below: check for them before dropping an include that looks unneeded.
    ReplaceWarningPopup::registerType();
    RuleTipContainerHelper::registerType();
    // Covers the types of the widgets folder as a group; a widget added to that function needs no
    // change here.
    uiwidgets::registerTypes();
    // The celebration's share buttons and popups name the share types.
    sharing::registerTypes();
    CelebrationPopup::registerType();
    RedPacketCelebrationButtonHelper::registerType();
    treasurescreens::registerTypes();
    welfare::registerTypes();
    coinshop::registerTypes();  // the coin shop's screens, rows and popups (opened by name everywhere)
    // The floating gift icon rides on the celebration popup's layout.
    UICimeliaIcon::registerType();
    MysteryBoxDoubleUpButton::registerType();
    LuckyHolidayBirthdayDoubleupButton::registerType();  // the festival awards' double-up
    MysteryBoxDoubleUpPopup::registerType();
    MysterBoxDoubleUpConfirmP::registerType();
    Breadcrumb::registerType();
    ChallengesScreen::registerType();
    MissionCell::registerType();
    MissionsPage::registerType();
    DailyChallengePage::registerType();
    AwardsScreen::registerType();
    prizetables::registerTypes();
    TokenMysteryBoxPopup::registerType();
    PrizeModelView::registerType();
    PrizeIconPrefabReferences::registerType();
    AwardsPopup::registerType();
    MissionPopup::registerType();
    BaseMissionProgress::registerType();
    UIDailyTimer::registerType();
    MissionSetNumberLightHelper::registerType();
    DailyTaskItem::registerType();
    DailyTaskUI::registerType();
    DailyChallengeScreen::registerType();
    UIPanelStaticDelayer::registerType();
    slidein::registerTypes();
    TopBar::registerType();
    UIMessageHelper::registerType();
    HoverboardThemeButton::registerType();
    CharacterThemeButton::registerType();
    BoardActionButtonView::registerType();
    ActivateItemButton::registerType();
    HoverboardCustomizationPopup::registerType();
    OverlayIndex::registerType();
    HoverboardOverlayHelper::registerType();
    CharacterOverlayHelper::registerType();
    UIHoverboardThemeShifter::registerType();
    BoardScreen::registerType();
    MedalCharacterPopup::registerType();
    MedalBoardPopup::registerType();
    // From here on most lines hand over to a whole area, with DuelScreen registered singly beside
    // the duel groups.
    accountprofile::registerTypes();
    DuelScreen::registerType();
    duelscreens::registerTypes();
    challengescreens::registerTypes();
    topruns::registerTypes();
    RegisterFriendsTypes();
}
}  // namespace uiframework
