#include "ui/front/FrontscreenMenuButton.h"

#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/Prefs.h"
#include "framework/analytics/EventLog.h"
#include "meta/catalogue/EffectSkillManager.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoPrompts.h"
#include "online/leaderboards/ChallengeManager.h"
#include "online/platform/Corvala.h"
#include "shop/ads/RewardForVideoButtonHelper.h"
#include "shop/store/PopupManager.h"
#include "shop/store/StoreDataManager.h"
#include "shop/vip/MonthCardManager.h"
#include "ui/framework/UIScreen.h"
#include "ui/framework/UIScreenController.h"
#include "ui/front/GuidelineButton.h"
#include "ui/front/NewerGuideLogHelper.h"

void FrontscreenMenuButton::OnClick() {
    // A hint showing on the same button takes the press: it opens its introduction first (the shop's
    // press is recorded all the same). A shop hint whose introduction is no longer due opens the shop.
    if (GuidelineButton* hint = node().get<GuidelineButton>(); hint && hint->wiggleNow()) {
        const bool shop = static_cast<MenuType>(relevantmenu) == MenuType::ShopMenu;
        const bool due = shop && TurboIntroductionDue();
        if (shop) RecordShopPress();
        hint->OnClick();
        if (!shop || due) return;
        if (const std::string target = ShopRedirect(); !target.empty())
            UIScreenController::PushScreen(target);
        return;
    }
    std::string target;
    switch (static_cast<MenuType>(relevantmenu)) {
        case MenuType::FriendMenu:
            // The friends and rankings button's press, as its hint button reports it.
            EventLog::LogStr(EventLogType::MainMenu, "MainMenu", "Rank");
            NewerGuideLogHelper::CheckFirstClick("Rank");
            target = FriendsMenuTarget();
            break;
        case MenuType::MeMenu:
            target = UIScreens::meMenu_lastScreen;
            break;
        case MenuType::ShopMenu:
            target = ShopTarget();
            break;
        case MenuType::_notset:
            return;
    }
    if (!target.empty()) UIScreenController::PushScreen(target);
}

std::string FrontscreenMenuButton::FriendsMenuTarget() {
    // During a challenge or high-score activity the friends group shows its ranking.
    if (ChallengeManager::Instance().ActivityState != ChallengeManager::CHALLENGE_ACTIVITY_STATE::None)
        return "RealRankUI";
    // Otherwise the friends page last seen, the friends screen ("FriendsUI") at first.
    return UIScreens::friendsMenu_lastScreen.empty() ? UIScreens::FRIENDS_SCREEN
                                                     : UIScreens::friendsMenu_lastScreen;
}

void FrontscreenMenuButton::RecordShopPress() {
    RewardForVideoButtonHelper::OnClickShopMenu();
    EventLog::LogStr(EventLogType::MainMenu, "MainMenu", "Shop");
    NewerGuideLogHelper::CheckFirstClick("Shop");
}

bool FrontscreenMenuButton::TurboIntroductionDue() {
    PlayerInfo& p = PlayerInfo::Instance();
    return !p.Get<PlayerInfo::Key::HasShownTurboHeadstartIntroductionPopup>() &&
           !p.Prompts().isFreshInstall();
}

std::string FrontscreenMenuButton::ShopTarget() {
    RecordShopPress();
    return ShopRedirect();
}

std::string FrontscreenMenuButton::ShopRedirect() {
    if (TurboIntroductionDue()) {
        UIScreenController::QueuePopup("TurboHeadstartIntroductionPopup");
        return {};
    }
    std::string target = UIScreens::shopMenu_lastScreen;
    const bool monthCardDue = !MonthCardManager::Instance().HasBoughtVip() && PopupManager::AnyMonthCard();
    // The effect-skill shop icon (never shown on this platform) sends the first press to the permanent shop.
    const bool effectSkillShopIcon = EffectSkillManager::ShouldShowShopButtonIcon();
    if (Corvala::Version_Free() || Corvala::Version_Halvex()) {
        if (monthCardDue) return "UpgradesUI_shop";
        if (StoreDataManager::hasCoinShopForThirdPay() &&
            eng::Prefs::getInt("HasShownXiaoMiBuyIcon", 0) == 0) {
            eng::Prefs::setInt("HasShownXiaoMiBuyIcon", 1);
            return "CoinsUI_shop";
        }
    }
    if (!monthCardDue && isFirstTimeClickShopButton && effectSkillShopIcon) {
        isFirstTimeClickShopButton = false;
        return "UpgradesUI_shop_Permanent";
    }
    return target;
}

void FrontscreenMenuButton::registerType() {
    eng::TypeRegistry::add<FrontscreenMenuButton>(
        "FrontscreenMenuButton", {ENG_FIELD(FrontscreenMenuButton, relevantmenu),
                                  ENG_FIELD(FrontscreenMenuButton, isFirstTimeClickShopButton)});
}
