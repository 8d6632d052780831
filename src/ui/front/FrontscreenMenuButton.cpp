#include "ui/front/FrontscreenMenuButton.h"

#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Label.h"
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
    // press is recorded all the same).
    if (GuidelineButton* hint = node().get<GuidelineButton>(); hint && hint->wiggleNow()) {
        if (static_cast<MenuType>(relevantmenu) == MenuType::ShopMenu) RecordShopPress();
        hint->OnClick();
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

const char* FrontscreenMenuButton::FriendsCaptionId() {
    // The same choice as FriendsMenuTarget: the button says where a press leads.
    switch (ChallengeManager::Instance().ActivityState) {
        case ChallengeManager::CHALLENGE_ACTIVITY_STATE::ChanllengeActivity:
            return "REALRANK_SCREEN_TITLE";
        case ChallengeManager::CHALLENGE_ACTIVITY_STATE::HighScoreActivity:
            return "HIGH_SCORE_SCREEN_TITLE";
        case ChallengeManager::CHALLENGE_ACTIVITY_STATE::None:
            break;
    }
    return "FRIENDS_FOOTER_FRIENDS";
}

void FrontscreenMenuButton::onEnable() {
    if (static_cast<MenuType>(relevantmenu) != MenuType::FriendMenu) return;
    ShowCaption();
    challengeState_ = ChallengeManager::Instance().mCallBack.subscribeScoped([this] { ShowCaption(); });
}

void FrontscreenMenuButton::onDisable() {
    challengeState_.reset();
}

void FrontscreenMenuButton::ShowCaption() {
    eng::Node* child = node().findChild("Label");
    ui::Label* caption = child ? child->get<ui::Label>() : nullptr;
    if (caption && caption->textId != FriendsCaptionId()) caption->takeTextId(FriendsCaptionId());
}

void FrontscreenMenuButton::RecordShopPress() {
    RewardForVideoButtonHelper::OnClickShopMenu();
    EventLog::LogStr(EventLogType::MainMenu, "MainMenu", "Shop");
    NewerGuideLogHelper::CheckFirstClick("Shop");
}

std::string FrontscreenMenuButton::ShopTarget() {
    RecordShopPress();
    PlayerInfo& p = PlayerInfo::Instance();
    if (!p.Get<PlayerInfo::Key::HasShownTurboHeadstartIntroductionPopup>() && !p.Prompts().isFreshInstall()) {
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
