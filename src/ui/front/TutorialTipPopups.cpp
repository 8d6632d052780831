#include "ui/front/TutorialTipPopups.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/Root.h"
#include "framework/analytics/TapReasonEvent.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoPowerups.h"
#include "meta/profile/PlayerInfoSocial.h"
#include "meta/progression/Achievements.h"
#include "meta/progression/DoubleCoinUpgradeHelper.h"
#include "meta/progression/PowerupType.h"
#include "online/platform/Corvala.h"
#include "online/social/SocialManager.h"
#include "shop/store/BuyHoverboardButton.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"
#include "ui/ingame/SellConsumable.h"

namespace {
using CT = Characters::CharacterType;

std::vector<std::string> numbered(const std::string& stem, int from, int to) {
    std::vector<std::string> ids;
    for (int i = from; i <= to; ++i) ids.push_back(stem + std::to_string(i));
    return ids;
}

const std::vector<TutorialTipPopup::Tip>& tips() {
    static const std::vector<TutorialTipPopup::Tip> t{
        {"TutorialDoubleCoinsPopup",
         CT::tousle,
         std::nullopt,
         {"UI_SCREEN_GOLD_DOUBLE_EFFECT", "UI_SCREEN_PICK_UP_ONE", "UI_SCREEN_AFTER_BUY",
          "UI_SCREEN_YOU_CAN_GET", "UI_SCREEN_MORE_COMFORTABLE", "UI_SCREEN_DOUBLE_GOLD_COLLECTED"}},
        {"TutorialEndGameMissionsPopup", CT::lucy, std::nullopt,
         numbered("UI_SCREEN_TUTORIALENDGAME_POPUP", 1, 10)},
        {"TutorialMissionPopup", CT::king, std::nullopt, numbered("UI_SCREEN_TUTORIALMISSIONPOPUP", 1, 10)},
        {"TutorialFacebookPopup", CT::nimble, std::nullopt,
         numbered("UI_SCREEN_TUTORIALFACEBOOKPOPUP", 1, 7)},
        {"TutorialRovuriredizPopup", CT::slick, std::nullopt,
         numbered("UI_SCREEN_TUTORIALHOVERBOARDPOPUP", 1, 10)},
        {"TutorialCollectFromFriendsPopup",
         CT::slick,
         std::nullopt,
         {"FRIENDS_HALVEX_TOPTITLE", "FRIENDS_HALVEX_BOTTOMTITLE", "FRIENDS_HALVEX_SUBTITLE",
          "FRIENDS_HALVEX_LINE1BIG", "FRIENDS_HALVEX_LINE1SMALL", "FRIENDS_HALVEX_LINE2BIG",
          "FRIENDS_HALVEX_LINE2SMALL", "FRIENDS_HALVEX_LINE3BIG", "FRIENDS_HALVEX_LINE3SMALL",
          "FRIENDS_HALVEX_COLLECT"}},
        {"TutorialBBSPopup", CT::tousle, std::nullopt, numbered("UI_SCREEN_TUTORIALBBSPOPUP", 1, 7)},
        {"TurboHeadstartIntroductionPopup",
         CT::slick,
         eng::Vec2{43, 18},
         {"TURBO_HEADSTART_INTRODUCTION_POPUP_TITLE", "TURBO_HEADSTART_INTRODUCTION_POPUP_LINE1BIG",
          "TURBO_HEADSTART_INTRODUCTION_POPUP_LINE1SMALL", "TURBO_HEADSTART_INTRODUCTION_POPUP_LINE2BIG",
          "TURBO_HEADSTART_INTRODUCTION_POPUP_LINE2SMALL", "TURBO_HEADSTART_INTRODUCTION_POPUP_LINE3BIG",
          "TURBO_HEADSTART_INTRODUCTION_POPUP_LINE3SMALL",
          "TURBO_HEADSTART_INTRODUCTION_POPUP_BUTTON_TEXT"}}};
    return t;
}
constexpr int NUMBER_OF_FREE_ROVURIREDIZ = 3;
constexpr int NUMBER_OF_FREE_HEADSTARTS = 3;
}  // namespace

const TutorialTipPopup::Tip* TutorialTipPopup::Find(const std::string& name) {
    for (const Tip& t : tips())
        if (name == t.name) return &t;
    return nullptr;
}

std::vector<std::string> TutorialTipPopup::TextIds() const {
    const Tip* tip = Find(popupName);
    if (!tip) return {};
    // A player who has ridden a board reads the second ten texts.
    if (popupName == "TutorialRovuriredizPopup" && Achievements::GetNumberOfRovuriredizUsed() > 0)
        return numbered("UI_SCREEN_TUTORIALHOVERBOARDPOPUP", 11, 20);
    return tip->textIds;
}

void TutorialTipPopup::Show() {
    CharacterPopup::Show();
    const Tip* tip = Find(popupName);
    if (!tip) {
        eng::Log::error("TutorialTipPopup: no tip for " + popupName);
        return;
    }
    SetCharacter(tip->character, tip->offset, true);
    const std::vector<std::string> ids = TextIds();
    const bool neverUsed =
        popupName == "TutorialRovuriredizPopup" && Achievements::GetNumberOfRovuriredizUsed() == 0;
    for (std::size_t i = 0; i < ids.size() && i < labels.size(); ++i)
        if (labels[i]) labels[i]->text = Strings::Get(ids[i]) + (neverUsed && i == 0 ? "  " : "");
    if (popupName == "TutorialFacebookPopup") {
        // Once the connect reward is paid there is no reward to tell of: the title takes its place.
        const bool paid = PlayerInfo::Instance().Social().hasPayedOutFacebook();
        if (topLabel) {
            eng::Xform& x = topLabel->node().xform();
            const eng::Vec3 p = x.localPosition();
            x.setLocalPosition({p.x, paid ? Y_LINE1_NO_REWARD : Y_LINE1_WITH_REWARD, p.z});
        }
        if (line2Label1) line2Label1->node().activate(!paid);
        if (line2Label2) line2Label2->node().activate(!paid);
        if (line2CoinSprite) line2CoinSprite->node().activate(!paid);
    } else if (popupName == "TutorialMissionPopup" && bottomTitle) {
        eng::Xform& x = bottomTitle->node().xform();
        const eng::Vec3 p = x.localPosition();
        x.setLocalPosition({14.0f, p.y, p.z});
    } else if (popupName == "TutorialRovuriredizPopup") {
        // The shop's hoverboard button sells the same number the tip gives.
        BuyHoverboardButton::s_hoverBoardNum = NUMBER_OF_FREE_ROVURIREDIZ;
    }
    if (popupName == "TutorialDoubleCoinsPopup") {
        if (!doubleCoins) MakeDoubleCoinsWidget();
        if (doubleCoins) doubleCoins->IsRecommend = true;
        // Another popup over the tip hides its character until a popup closes.
        HideCharacterUnderOtherPopups(popupName);
    }
}

void TutorialTipPopup::Hide() {
    CharacterPopup::Hide();
    IsRecommend = false;
    StopHidingUnderOtherPopups();
}

void TutorialTipPopup::MakeDoubleCoinsWidget() {
    if (doubleCoinsPrefab.empty()) return;
    const auto tpl = eng::Resources::loadTemplate(doubleCoinsPrefab);
    if (!tpl) {
        eng::Log::error("TutorialTipPopup: no template " + doubleCoinsPrefab + " for the double-coins offer");
        return;
    }
    eng::Node& made = node().world().clone(*tpl, &node());
    doubleCoins = made.get<DoubleCoinUpgradeHelper>();
    if (!doubleCoins) {
        eng::Log::error("TutorialTipPopup: " + doubleCoinsPrefab + " has no double-coins offer on its root");
        node().world().destroyNow(made);
        return;
    }
    doubleCoins->Init();
    // Made once, at the first show: a later change of the UI root's height leaves it where it is.
    const ui::Root* root = node().findInParents<ui::Root>();
    const int height = root ? root->manualHeight : ui::Root{}.manualHeight;
    made.xform().setLocalPosition({2, static_cast<float>(height / 2 - 180), 0});
    if (auto* touch = made.get<ui::Sprite>()) touch->collider = true;
}

void TutorialTipPopup::OkClicked() {
    PlayerInfo& p = PlayerInfo::Instance();
    if (popupName == "TutorialEndGameMissionsPopup" || popupName == "TutorialMissionPopup") {
        UIScreenController::QueuePopup("Mission_popup");
    } else if (popupName == "TutorialFacebookPopup") {
        SocialManager::UploadRegisterSinaUser();
    } else if (popupName == "TutorialRovuriredizPopup") {
        p.Powerups().IncreaseUpgradeAmount(PowerupType::hoverboard, NUMBER_OF_FREE_ROVURIREDIZ);
        UIScreenController::ClosePopup();
        TapReasonEvent::ReportCustomEvent("GET_FREE_SKATEBOARD", TapReasonCustomEventResult::POSITIVE);
        return;
    } else if (popupName == "TutorialBBSPopup") {
        UIScreenController::ClosePopup();
        Corvala::ForumDize();
        return;
    } else if (popupName == "TurboHeadstartIntroductionPopup") {
        CloseClicked();
        return;
    }
    UIScreenController::ClosePopup();
}

void TutorialTipPopup::CloseClicked() {
    if (popupName == "TurboHeadstartIntroductionPopup") {
        // Dismissed either way, the introduction pays its head starts and opens the shop.
        PlayerInfo& p = PlayerInfo::Instance();
        p.Powerups().IncreaseUpgradeAmount(PowerupType::headstart2000, NUMBER_OF_FREE_HEADSTARTS);
        p.Set<PlayerInfo::Key::HasShownTurboHeadstartIntroductionPopup>(true);
        // The shop comes next: the controller's notice of the last popup closing would get in its way.
        if (UIScreenController* c = UIScreenController::Instance()) c->ignoreLastPopupClosed = true;
        UIScreenController::ClosePopup();
        UIScreenController::PushScreen("UpgradesUI_shop");
        return;
    }
    UIScreenController::ClosePopup();
}

void TutorialButton::OnClick() {
    if (buttonAction == ButtonAction::Ok) {
        switch (tutorialType) {
            case TutorialPopupType::Missions1:
            case TutorialPopupType::Missions2:
            case TutorialPopupType::ChangeLogEndGame:
                UIScreenController::QueuePopup("Mission_popup");
                break;
            case TutorialPopupType::CollectFromFriends:
                PlayerInfo::Instance().Social().dummyFriendShouldShow(true);
                UIScreenController::PushScreen("FriendsUI");
                break;
            case TutorialPopupType::Facebook:
                UIScreenController::PushScreen("FriendsUI");
                break;
            case TutorialPopupType::Rovurirediz:
                // The tutorial popup goes first: the sale popup would otherwise be the one at the head of
                // the queue, and closed as soon as it opened.
                UIScreenController::ClosePopup();
                SellConsumable::Sell(SellableConsumable::hoverboard);
                PlayerInfo::Instance().Powerups().IncreaseUpgradeAmount(PowerupType::hoverboard,
                                                                        NUMBER_OF_FREE_ROVURIREDIZ);
                return;
            case TutorialPopupType::ChangeLog:
                break;
            default:
                eng::Log::error("tutorialType was not defined in " + node().name());
                break;
        }
    }
    UIScreenController::ClosePopup();
}

void TutorialTipPopup::registerType() {
    eng::TypeRegistry::add<TutorialTipPopup>(
        "TutorialTipPopup",
        {CHARACTER_POPUP_FIELDS(TutorialTipPopup), ENG_FIELD(TutorialTipPopup, popupName),
         ENG_FIELD(TutorialTipPopup, labels), ENG_FIELD(TutorialTipPopup, topLabel),
         ENG_FIELD(TutorialTipPopup, line2Label1), ENG_FIELD(TutorialTipPopup, line2Label2),
         ENG_FIELD(TutorialTipPopup, line2CoinSprite), ENG_FIELD(TutorialTipPopup, bottomTitle),
         ENG_FIELD(TutorialTipPopup, doubleCoinsPrefab)});
    eng::TypeRegistry::add<TutorialButton>(
        "TutorialButton", {ENG_FIELD(TutorialButton, buttonAction), ENG_FIELD(TutorialButton, tutorialType)});
}
