/*
 * Fills the tutorial tips with their texts and carries out what their buttons do. Each Show hands
 * ShowTip a character and a list that pairs label members with text ids, often built by Numbered
 * from a stem and a running number, and then adjusts what is special to that tip. The OK and close
 * handlers log, pay or open something and close the tip through the controller, while
 * TutorialButton does the same for popups told apart by its tutorialType. The order of closing and
 * opening matters throughout, because ClosePopup takes no argument and leaves the choice of popup
 * to the controller.
 */
#include "ui/front/TutorialTipPopups.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/Root.h"
#include "framework/analytics/Flurry.h"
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
#include "ui/framework/UIScreen.h"
#include "ui/framework/UIScreenController.h"
#include "ui/ingame/SellConsumable.h"

namespace {
using CT = Characters::CharacterType;
using T = TutorialTipPopup;

// Names no popup, so it has to run while the tip is still the one the controller would close.
void closeTip() {
    UIScreenController::ClosePopup();
}
}  // namespace

// ---- the shared base ----

void TutorialTipPopup::ShowTip(
    Characters::CharacterType character, std::optional<eng::Vec2> offset,
    const std::vector<std::pair<ui::Label * TutorialTipPopup::*, std::string>>& texts) {
    CharacterPopup::Show();
    // An empty offset gives the tip no position of its own for the character.
    SetCharacter(character, offset, true);
    // The label is a pointer to member, resolved on this popup. A label the layout leaves null is
    // skipped, and the texts are looked up at each show, so they follow the language loaded by
    // then.
    for (const auto& [label, id] : texts)
        if (ui::Label* l = this->*label) l->text = Strings::Get(id);
}

// The label at index i gets the stem followed by from + i, without padding: stem "X" from 11 with
// three labels gives X11, X12 and X13. The order of the labels is therefore part of the text ids,
// and moving or inserting one shifts the texts of those after it.
std::vector<std::pair<ui::Label * TutorialTipPopup::*, std::string>> TutorialTipPopup::Numbered(
    const std::vector<ui::Label * TutorialTipPopup::*>& labels, const std::string& stem, int from) {
    std::vector<std::pair<ui::Label * TutorialTipPopup::*, std::string>> out;
    for (std::size_t i = 0; i < labels.size(); ++i)
        out.emplace_back(labels[i], stem + std::to_string(from + static_cast<int>(i)));
    return out;
}

// The plain answer, which neither logs nor pays; tips whose OK does more define their own.
void TutorialTipPopup::OkClicked() {
    closeTip();
}

void TutorialTipPopup::CloseClicked() {
    closeTip();
}

// ---- double coins ----

void TutorialDoubleCoinsPopup::Show() {
    ShowTip(CT::tousle, std::nullopt,
            {{&T::line1Big, "UI_SCREEN_GOLD_DOUBLE_EFFECT"},
             {&T::line1Small, "UI_SCREEN_PICK_UP_ONE"},
             {&T::line2Big, "UI_SCREEN_AFTER_BUY"},
             {&T::line2Small, "UI_SCREEN_YOU_CAN_GET"},
             {&T::line3Big, "UI_SCREEN_MORE_COMFORTABLE"},
             {&T::line3Small, "UI_SCREEN_DOUBLE_GOLD_COLLECTED"}});
    // The offer is built once and reused by later shows. After a failure doubleCoins is still
    // null, so the next show tries again.
    if (!doubleCoins && !doubleCoinsPrefab.empty()) {
        if (const auto tpl = eng::Resources::loadTemplate(doubleCoinsPrefab)) {
            eng::Node& made = node().world().clone(*tpl, &node());
            doubleCoins = made.get<DoubleCoinUpgradeHelper>();
            if (doubleCoins) {
                doubleCoins->Init();
                // Made once, at the first show: a later change of the UI root's height leaves it where it is.
                const ui::Root* root = node().findInParents<ui::Root>();
                // Without a UI root above the popup, the height a default Root starts with is
                // used.
                const int height = root ? root->manualHeight : ui::Root{}.manualHeight;
                // Places the offer 180 below the top edge, measured from the middle: a height of
                // 960 gives 480 - 180 = 300.
                made.xform().setLocalPosition({2, static_cast<float>(height / 2 - 180), 0});
                if (auto* touch = made.get<ui::Sprite>()) touch->collider = true;
            } else {
                eng::Log::error("TutorialDoubleCoinsPopup: " + doubleCoinsPrefab +
                                " has no double-coins offer on its root");
                // A clone without the helper would stay as a stray child, and each further show
                // would add another.
                node().world().destroyNow(made);
            }
        } else {
            eng::Log::error("TutorialDoubleCoinsPopup: no template " + doubleCoinsPrefab);
        }
    }
    if (doubleCoins) doubleCoins->IsRecommend = true;
    // Another popup over the tip hides its character until a popup closes.
    HideCharacterUnderOtherPopups("TutorialDoubleCoinsPopup");
}

void TutorialDoubleCoinsPopup::Hide() {
    CharacterPopup::Hide();
    IsRecommend = false;
    // Undoes the watch that Show began, so a closed tip no longer reacts to other popups.
    StopHidingUnderOtherPopups();
}

void TutorialDoubleCoinsPopup::CloseClicked() {
    closeTip();
}

// ---- missions ----

void TutorialEndGameMissionPopup::Show() {
    // Ten labels take the numbers 1 to 10 in this order, from topTitle with 1 to buttonText with
    // 10.
    ShowTip(CT::lucy, std::nullopt,
            Numbered({&T::topTitle, &T::bottomTitle, &T::subTitle, &T::line1Big, &T::line1Small, &T::line2Big,
                      &T::line2Small, &T::line3Big, &T::line3Small, &T::buttonText},
                     "UI_SCREEN_TUTORIALENDGAME_POPUP", 1));
}

void TutorialEndGameMissionPopup::OkClicked() {
    // Queued before the tip closes, so the mission popup is already in line when the tip goes.
    UIScreenController::QueuePopup("Mission_popup");
    Flurry::LogOkPressedOnPopup(UIScreens::GetFlurryPopUpWithOkAndCloseName(node().name()));
    closeTip();
}

void TutorialEndGameMissionPopup::CloseClicked() {
    // The logged name is worked out from the node's name, so renaming the node can change what the
    // log shows.
    Flurry::LogClosePressedOnPopup(UIScreens::GetFlurryPopUpWithOkAndCloseName(node().name()));
    closeTip();
}

void TutorialMissionPopup::Show() {
    // Here middleTitle takes number 2 and bottomTitle 3, and subTitle has no text; the numbers do
    // not match those of the end-game tip.
    ShowTip(CT::king, std::nullopt,
            Numbered({&T::topTitle, &T::middleTitle, &T::bottomTitle, &T::line1Big, &T::line1Small,
                      &T::line2Big, &T::line2Small, &T::line3Big, &T::line3Small, &T::buttonText},
                     "UI_SCREEN_TUTORIALMISSIONPOPUP", 1));
    // Only x is replaced, and by a fixed value rather than a shift, so repeated shows do not move
    // the title further.
    if (bottomTitle) {
        eng::Xform& x = bottomTitle->node().xform();
        const eng::Vec3 p = x.localPosition();
        x.setLocalPosition({14.0f, p.y, p.z});
    }
}

void TutorialMissionPopup::OkClicked() {
    UIScreenController::QueuePopup("Mission_popup");
    Flurry::LogOkPressedOnPopup(UIScreens::GetFlurryPopUpWithOkAndCloseName(node().name()));
    closeTip();
}

// ---- social ----

void TutorialFaceBookPopup::Show() {
    ShowTip(CT::nimble, std::nullopt,
            Numbered({&T::topTitle, &T::line1Big, &T::line1Small, &T::line2Big, &T::line2Small, &T::line3Big,
                      &T::line3Small},
                     "UI_SCREEN_TUTORIALFACEBOOKPOPUP", 1));
    // Once the connect reward is paid there is no reward to tell of: the title takes its place.
    const bool paid = PlayerInfo::Instance().Social().hasPayedOutFacebook();
    if (topLabel) {
        eng::Xform& x = topLabel->node().xform();
        const eng::Vec3 p = x.localPosition();
        // The height is set in both cases, and the nodes below are switched both ways, because the
        // reward may be paid between two shows of the same popup.
        x.setLocalPosition({p.x, paid ? Y_LINE1_NO_REWARD : Y_LINE1_WITH_REWARD, p.z});
    }
    if (line2Label1) line2Label1->node().activate(!paid);
    if (line2Label2) line2Label2->node().activate(!paid);
    if (line2CoinSprite) line2CoinSprite->node().activate(!paid);
}

void TutorialFaceBookPopup::OkClicked() {
    SocialManager::UploadRegisterSinaUser();
    Flurry::LogOkPressedOnPopup(UIScreens::GetFlurryPopUpWithOkAndCloseName(node().name()));
    closeTip();
}

// Closing only logs and dismisses; the upload belongs to OK.
void TutorialFaceBookPopup::CloseClicked() {
    Flurry::LogClosePressedOnPopup(UIScreens::GetFlurryPopUpWithOkAndCloseName(node().name()));
    closeTip();
}

// ---- hoverboards ----

void TutorialHoverboardPopup::Show() {
    const std::vector<ui::Label * T::*> labels{&T::topTitle,   &T::bottomTitle, &T::subTitle,   &T::line1Big,
                                               &T::line1Small, &T::line2Big,    &T::line2Small, &T::line3Big,
                                               &T::line3Small, &T::buttonText};
    // Picks one of two sets of ten texts. Before the first use the ids run from 1 to 10,
    // afterwards from 11 to 20, so buttonText reads number 10 or number 20.
    const bool used = Achievements::GetNumberOfRovuriredizUsed() > 0;
    ShowTip(CT::slick, std::nullopt, Numbered(labels, "UI_SCREEN_TUTORIALHOVERBOARDPOPUP", used ? 11 : 1));
    // Kept for OkClicked, which builds its log name from it, so Show has to run first.
    rovurirediZcreenType = used ? "GuidelineHoverboardNeverBought" : "GuidelineHoverboardNeverUsed";
    // ShowTip has just written the title afresh, so the spaces do not pile up over several shows.
    if (!used && topTitle) topTitle->text += "  ";
    // The shop's hoverboard button sells the same number the tip gives.
    BuyHoverboardButton::s_hoverBoardNum = NUMBER_OF_FREE_ROVURIREDIZ;
}

void TutorialHoverboardPopup::OkClicked() {
    // The boards are paid on OK, in the same number that Show gave to the shop button.
    PlayerInfo::Instance().Powerups().IncreaseUpgradeAmount(PowerupType::hoverboard,
                                                            NUMBER_OF_FREE_ROVURIREDIZ);
    Flurry::LogOkPressedOnPopup("POPUP Screen " + rovurirediZcreenType);
    closeTip();
    TapReasonEvent::ReportCustomEvent("GET_FREE_SKATEBOARD", TapReasonCustomEventResult::POSITIVE);
}

// ---- collecting from friends ----

void TutorialCollectFromFriendsPopup::Show() {
    // These ids are named after their labels instead of numbered, so the order of the pairs has no
    // effect on the texts.
    ShowTip(CT::slick, std::nullopt,
            {{&T::topTitle, "FRIENDS_HALVEX_TOPTITLE"},
             {&T::bottomTitle, "FRIENDS_HALVEX_BOTTOMTITLE"},
             {&T::subTitle, "FRIENDS_HALVEX_SUBTITLE"},
             {&T::line1Big, "FRIENDS_HALVEX_LINE1BIG"},
             {&T::line1Small, "FRIENDS_HALVEX_LINE1SMALL"},
             {&T::line2Big, "FRIENDS_HALVEX_LINE2BIG"},
             {&T::line2Small, "FRIENDS_HALVEX_LINE2SMALL"},
             {&T::line3Big, "FRIENDS_HALVEX_LINE3BIG"},
             {&T::line3Small, "FRIENDS_HALVEX_LINE3SMALL"},
             {&T::buttonText, "FRIENDS_HALVEX_COLLECT"}});
}

// Only logs and closes; nothing is collected from friends at this point.
void TutorialCollectFromFriendsPopup::OkClicked() {
    Flurry::LogOkPressedOnPopup(UIScreens::GetFlurryPopUpWithOkAndCloseName(node().name()));
    closeTip();
}

void TutorialCollectFromFriendsPopup::CloseClicked() {
    Flurry::LogClosePressedOnPopup(UIScreens::GetFlurryPopUpWithOkAndCloseName(node().name()));
    closeTip();
}

// ---- the forum ----

void TutorialBBSPopup::Show() {
    // Seven labels with numbers 1 to 7. Since there is no bottomTitle or subTitle, line1Big
    // already takes number 3.
    ShowTip(CT::tousle, std::nullopt,
            Numbered({&T::topTitle, &T::middleTitle, &T::line1Big, &T::line1Small, &T::line2Big,
                      &T::line2Small, &T::buttonText},
                     "UI_SCREEN_TUTORIALBBSPOPUP", 1));
}

void TutorialBBSPopup::OkClicked() {
    // The tip is closed before the forum call, so it is not left open over whatever that call
    // brings up.
    closeTip();
    Corvala::ForumDize();
}

// ---- the turbo head start ----

void TurboHeadstartIntroductionPopup::Show() {
    // The only tip here that passes its own offset for the character.
    ShowTip(CT::slick, eng::Vec2{43, 18},
            {{&T::topTitle, "TURBO_HEADSTART_INTRODUCTION_POPUP_TITLE"},
             {&T::line1Big, "TURBO_HEADSTART_INTRODUCTION_POPUP_LINE1BIG"},
             {&T::line1Small, "TURBO_HEADSTART_INTRODUCTION_POPUP_LINE1SMALL"},
             {&T::line2Big, "TURBO_HEADSTART_INTRODUCTION_POPUP_LINE2BIG"},
             {&T::line2Small, "TURBO_HEADSTART_INTRODUCTION_POPUP_LINE2SMALL"},
             {&T::line3Big, "TURBO_HEADSTART_INTRODUCTION_POPUP_LINE3BIG"},
             {&T::line3Small, "TURBO_HEADSTART_INTRODUCTION_POPUP_LINE3SMALL"},
             {&T::buttonText, "TURBO_HEADSTART_INTRODUCTION_POPUP_BUTTON_TEXT"}});
}

void TurboHeadstartIntroductionPopup::OkClicked() {
    // OK and close give the player the same result and differ only in the event logged. The node's
    // name is read after Close, so the popup's node has to outlive its closing.
    Close();
    Flurry::LogOkPressedOnPopup(UIScreens::GetFlurryPopUpWithOkAndCloseName(node().name()));
}

void TurboHeadstartIntroductionPopup::CloseClicked() {
    Close();
    Flurry::LogClosePressedOnPopup(UIScreens::GetFlurryPopUpWithOkAndCloseName(node().name()));
}

void TurboHeadstartIntroductionPopup::Close() {
    // Dismissed either way, the introduction pays its head starts and opens the shop.
    PlayerInfo& p = PlayerInfo::Instance();
    // Each call pays, whatever the flag held before; the flag only records that the introduction
    // has been shown.
    p.Powerups().IncreaseUpgradeAmount(PowerupType::headstart2000, NUMBER_OF_FREE_HEADSTARTS);
    p.Set<PlayerInfo::Key::HasShownTurboHeadstartIntroductionPopup>(true);
    // The shop comes next: the controller's notice of the last popup closing would get in its way.
    if (UIScreenController* c = UIScreenController::Instance()) c->ignoreLastPopupClosed = true;
    // The tip closes before the shop is pushed, and after ignoreLastPopupClosed is set, because it
    // is this closing that would raise the notice.
    closeTip();
    UIScreenController::PushScreen("UpgradesUI_shop");
}

// An action other than Ok skips the switch and just closes the popup. For Ok, most cases prepare
// the next popup or screen and then share the ClosePopup at the end; the hoverboard case closes
// first and returns by itself.
void TutorialButton::OnClick() {
    if (buttonAction == ButtonAction::Ok) {
        switch (tutorialType) {
            case TutorialPopupType::Missions1:
            case TutorialPopupType::Missions2:
            case TutorialPopupType::ChangeLogEndGame:
                UIScreenController::QueuePopup("Mission_popup");
                break;
            case TutorialPopupType::CollectFromFriends:
                // Set before the screen is pushed, so the friends screen finds the flag in place
                // when it opens.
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
                // The boards are paid here as well as the sale being opened. The return that
                // follows skips the last ClosePopup, which would otherwise close the sale popup.
                PlayerInfo::Instance().Powerups().IncreaseUpgradeAmount(PowerupType::hoverboard,
                                                                        NUMBER_OF_FREE_ROVURIREDIZ);
                return;
            // Has nothing to open; OK only closes the popup.
            case TutorialPopupType::ChangeLog:
                break;
            default:
                // A type without a case is logged, and the popup still closes, so the player is
                // not stuck in it.
                eng::Log::error("tutorialType was not defined in " + node().name());
                break;
        }
    }
    UIScreenController::ClosePopup();
}

// The base's labels, registered on each tip's own type.
#define TIP_LABEL(P, f) \
    ::eng::field<P>(#f, static_cast<decltype(TutorialTipPopup::f) P::*>(&TutorialTipPopup::f))
// The cast in TIP_LABEL is needed because a pointer to a base member has the base's type, while
// the field list is made for P. A label added to the base has to be added here too, or none of the
// tips registers it.
#define TUTORIAL_TIP_FIELDS(P)                                                                               \
    CHARACTER_POPUP_FIELDS(P), TIP_LABEL(P, topTitle), TIP_LABEL(P, middleTitle), TIP_LABEL(P, bottomTitle), \
        TIP_LABEL(P, subTitle), TIP_LABEL(P, line1Big), TIP_LABEL(P, line1Small), TIP_LABEL(P, line2Big),    \
        TIP_LABEL(P, line2Small), TIP_LABEL(P, line3Big), TIP_LABEL(P, line3Small), TIP_LABEL(P, buttonText)

// The prefab's name is registered as a field, so it can come from the layout; while it is empty,
// Show builds no offer.
void TutorialDoubleCoinsPopup::registerType() {
    using P = TutorialDoubleCoinsPopup;
    eng::TypeRegistry::add<P>("TutorialDoubleCoinsPopup",
                              {TUTORIAL_TIP_FIELDS(P), ENG_FIELD(P, doubleCoinsPrefab)});
}

void TutorialEndGameMissionPopup::registerType() {
    using P = TutorialEndGameMissionPopup;
    eng::TypeRegistry::add<P>("TutorialEndGameMissionPopup", {TUTORIAL_TIP_FIELDS(P)});
}

void TutorialMissionPopup::registerType() {
    using P = TutorialMissionPopup;
    eng::TypeRegistry::add<P>("TutorialMissionPopup", {TUTORIAL_TIP_FIELDS(P)});
}

void TutorialFaceBookPopup::registerType() {
    using P = TutorialFaceBookPopup;
    // The reward widgets and topLabel exist only on this tip, so they are listed beside the shared
    // labels.
    eng::TypeRegistry::add<P>("TutorialFaceBookPopup",
                              {TUTORIAL_TIP_FIELDS(P), ENG_FIELD(P, topLabel), ENG_FIELD(P, line2Label1),
                               ENG_FIELD(P, line2Label2), ENG_FIELD(P, line2CoinSprite)});
}

void TutorialHoverboardPopup::registerType() {
    using P = TutorialHoverboardPopup;
    eng::TypeRegistry::add<P>("TutorialHoverboardPopup", {TUTORIAL_TIP_FIELDS(P)});
}

void TutorialCollectFromFriendsPopup::registerType() {
    using P = TutorialCollectFromFriendsPopup;
    eng::TypeRegistry::add<P>("TutorialCollectFromFriendsPopup", {TUTORIAL_TIP_FIELDS(P)});
}

void TutorialBBSPopup::registerType() {
    using P = TutorialBBSPopup;
    eng::TypeRegistry::add<P>("TutorialBBSPopup", {TUTORIAL_TIP_FIELDS(P)});
}

void TurboHeadstartIntroductionPopup::registerType() {
    using P = TurboHeadstartIntroductionPopup;
    eng::TypeRegistry::add<P>("TurboHeadstartIntroductionPopup",
                              {TUTORIAL_TIP_FIELDS(P), ENG_FIELD(P, line3Small1)});
}

// One call registers the tips and TutorialButton. The base adds no type of its own, as its labels
// go in with each tip, and a new tip has to be added to this list.
void TutorialTipPopup::registerType() {
    TutorialDoubleCoinsPopup::registerType();
    TutorialEndGameMissionPopup::registerType();
    TutorialMissionPopup::registerType();
    TutorialFaceBookPopup::registerType();
    TutorialHoverboardPopup::registerType();
    TutorialCollectFromFriendsPopup::registerType();
    TutorialBBSPopup::registerType();
    TurboHeadstartIntroductionPopup::registerType();
    eng::TypeRegistry::add<TutorialButton>(
        "TutorialButton", {ENG_FIELD(TutorialButton, buttonAction), ENG_FIELD(TutorialButton, tutorialType)});
}
