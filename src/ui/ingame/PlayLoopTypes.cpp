#include "ui/ingame/PlayLoopTypes.h"

#include "debug/DebugSystemPopup.h"
#include "engine/core/TypeRegistry.h"
#include "events/activities/CollectRankingScreens.h"
#include "events/activities/NewActivityPopup.h"
#include "events/activities/SummerHolidayActivity.h"
#include "events/collection/CollectActivityPopups.h"
#include "events/collection/CollectionScreenTypes.h"
#include "events/collection/RorIzCollectActivityPopup.h"
#include "events/collection/ValenvtineActivityPopup.h"
#include "events/festival/ScheduledEventTypes.h"
#include "meta/progression/AdvanceRedHelper.h"
#include "meta/progression/DoubleCoinUpgradeHelper.h"
#include "meta/progression/TrophiesScreen.h"
#include "meta/progression/UpgradeCoinboxButton.h"
#include "meta/progression/UpgradeHelper.h"
#include "online/social/facebook/FacebookButtons.h"
#include "online/social/gamecenter/GameCenterTypes.h"
#include "online/social/rows/FriendViewTypes.h"
#include "pvp/core/RealPVPDisconnectPopup.h"
#include "pvp/core/RealPvpRaceWidgets.h"
#include "pvp/home/PvpHomeTypes.h"
#include "pvp/net/IngameScreen_RealPVP.h"
#include "pvp/net/PVPHeadInformation.h"
#include "pvp/opponents/HInGameScene.h"
#include "pvp/rooms/RealPVPGameChatPanel.h"
#include "shop/ads/AdPopups.h"
#include "shop/ads/VideoOfferRows.h"
#include "shop/giftpacks/popups/FirstPayPopup.h"
#include "shop/iap/RestorePurchase.h"
#include "shop/offers/CustomizationCoinBackPopup.h"
#include "shop/offers/CustomizationPrizeItem.h"
#include "shop/offers/CustomizeTimeLabel.h"
#include "shop/offers/FestivalPopupTypes.h"
#include "shop/offers/GiftPackagePopup.h"
#include "shop/offers/LimitedOfferTypes.h"
#include "shop/offers/NewPlayerGiftPopup.h"
#include "shop/store/ListTitleComponentHelper.h"
#include "shop/store/PackPopups.h"
#include "shop/store/PayChannelPopups.h"
#include "shop/store/ShopNoticePanel.h"
#include "shop/store/StoreTypes.h"
#include "shop/store/TryRovuriredizPopup.h"
#include "shop/store/UpgradeScreen.h"
#include "shop/vip/FamilyModeScreens.h"
#include "shop/vip/VipPopups.h"
#include "ui/front/FrontScreen.h"
#include "ui/front/FrontTypes.h"
#include "ui/front/Logo.h"
#include "ui/front/TutorialEvent.h"
#include "ui/ingame/GameOverPosterPopup.h"
#include "ui/ingame/GameOverScreen.h"
#include "ui/ingame/GameOverTabHelper.h"
#include "ui/ingame/HoverboardPopup.h"
#include "ui/ingame/IngameHoverboard.h"
#include "ui/ingame/IngameScreen.h"
#include "ui/ingame/PauseScreen.h"
#include "ui/ingame/PauseScreen2.h"
#include "ui/ingame/Revive.h"
#include "ui/ingame/ReviveRelayButton.h"
#include "ui/ingame/SaveMeButtonContentLocation.h"
#include "ui/ingame/SaveMePopup.h"
#include "ui/ingame/ScoreCounterSoundPlayer.h"
#include "ui/ingame/ShieldAlertPopup.h"
#include "ui/ingame/SlideinPowerupButton.h"
#include "ui/ingame/SlideinPowerupHelper.h"
#include "ui/ingame/UIHoverboardUpdateLabel.h"
#include "ui/ingame/UIModelStage.h"
#include "ui/wardrobe/CharacterScreen.h"

namespace playloop {
void registerTypes() {
    FrontScreen::registerType();
    fronttypes::registerTypes();
    Logo::registerType();
    TutorialEvent::registerType();
    IngameScreen::registerType();
    PauseScreen::registerType();
    PauseScreen2::registerType();
    SaveMePopup::registerType();
    gamecenter::registerTypes();   // the Game Center payout popup and buttons
    facebook::registerTypes();     // the Facebook session, buttons and payout popup
    friendviews::registerTypes();  // the friend rows, friends and leaderboard screens, brag popup
    SaveMeButtonContentLocation::registerType();
    ShieldAlertPopup::registerType();
    ReviveRelayButton::registerType();
    if (!eng::TypeRegistry::find("Revive")) Revive::registerType();
    DoubleCoinUpgradeHelper::registerType();
    UpgradeHelper::registerType();
    UpgradeCoinboxButton::registerType();
    AdvanceRedHelper::registerType();
    TrophiesScreen::registerTypes();
    NewActivityPopup::registerTypes();
    CollectGreatWallActivityPopup::registerTypes();
    SummerHolidayActivityPopup::registerTypes();
    CollectActivityPopup::registerTypes();
    RorIzCollectActivityPopup::registerTypes();
    ValenvtineActivityPopup::registerTypes();
    collection::registerScreenTypes();
    UpgradeScreen::registerType();
    ListTitleComponentHelper::registerType();
    ShopNoticePanel::registerTypes();
    restoredata::registerTypes();  // the restore-data rows and popup
    packpopups::registerTypes();   // the multi pack and colour-board pack popups
    NewPlayerGiftPopup::registerType();
    festivalpopups::registerTypes();
    scheduledevents::registerTypes();
    offerpopups::registerTypes();    // the typed sales, quick-buy and first-purchase bonus popups
    giftpopups::registerTypes();     // the gift package popup and its twins
    limitedoffers::registerTypes();  // the limited offers, the package centre and the badges
    CustomizationCoinBackPopup::registerType();
    storetypes::registerTypes();  // the shop's offer rows, buttons and popups
    CustomizeTimeLabel::registerType();
    CustomizationPrizeItem::registerType();
    TryRovuriredizPopup::registerType();
    SlideinPowerupHelper::registerType();
    SlideinPowerupButton::registerType();
    HoverboardPopup::registerType();
    UIModelStage::registerType();
    IngameHoverboard::registerType();
    UIHoverboardUpdateLabel::registerType();
    GameOverScreen::registerType();
    GameOverTabHelper::registerType();
    GameOverPosterPopup::registerType();
    ScoreCounterSoundPlayer::registerType();
    CharacterScreen::registerType();
    adpopups::registerTypes();     // the home image ad, the app-download offer, more games
    videooffers::registerTypes();  // the shop's video item and free-stuff rows
    paychannels::registerTypes();  // the payment-method chooser, quick pay, the carrier confirmation
    familymode::registerTypes();   // the family-mode entry, its purchase popup, explanation and gate
    vipscreens::registerTypes();   // the VIP cards, month card entries, VIP popups, badge and banner
    // The race panel of the HUD: its screen, prop controls, name tags, chat and disconnect popup.
    IngameScreen_RealPVP::registerType();
    HInGameScene::registerType();
    PVPHeadInformation::registerType();
    RealPVPGameChatPanel::registerType();
    RealPVPHeadChat::registerType();
    RealPVPDisconnectPopup::registerType();
    RealPvpUpgradeAniTime::registerType();
    InventoryItem::registerType();
    // The prop race's home: its screens, season and rank-list popups and rank widgets.
    pvphome::registerTypes();
    debugpanel::registerTypes();  // the testers' debug panel and its rows
}
}  // namespace playloop
