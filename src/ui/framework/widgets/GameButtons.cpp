/*
 * Carries out the actions of menu buttons and keeps their labels, colours and badges current. A
 * click on a run button passes through UIButtonGame::Send, which either opens the game-over screen
 * or goes on to StartRun. The badges share NewContentBadge, which asks its subclass for a count
 * and a screen name and stops polling once the count has reached 0. The footers fill their labels
 * once in awake. registerTypes makes the types and their fields known to the type registry.
 */
#include "ui/framework/widgets/GameButtons.h"

#include "data/settings/OnlineSettings.h"
#include "data/store/Globals.h"
#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "events/festival/TGEventsManagerController.h"
#include "framework/analytics/EventLog.h"
#include "meta/catalogue/StickerManagers.h"
#include "meta/progression/AwardsManager.h"
#include "online/platform/Corvala.h"
#include "run/control/Game.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"
#include "ui/front/NewerGuideLogHelper.h"
#include "ui/ingame/SaveMeManager.h"

// Entering can only match OnMouseOver and leaving only OnMouseOut, so one hover event sends at
// most once.
void UIButtonSender::OnHover(bool isOver) {
    if ((isOver && trigger == Trigger::OnMouseOver) || (!isOver && trigger == Trigger::OnMouseOut)) Send();
}

// Uses the Send overload that carries the state: with the OnPress trigger it runs with true on the
// press and again with false on the release.
void UIButtonSender::OnPress(bool isPressed) {
    if (trigger == Trigger::OnPress) Send(isPressed);
}

void UIButtonSender::OnClick() {
    if (trigger == Trigger::OnClick) Send();
}

void UIButtonGame::StartRun() {
    TGEventsManagerController::RestoreBoardAfterEventIfNeeded();
    // Must be read before the PushScreen below, because that call asks for the very screen this
    // test looks for.
    const bool fromGameOver = UIScreenController::GetTopScreenName() == "IngameUI";
    EventLog::LogStr(EventLogType::StartGame, "StartGame",
                     fromGameOver ? "FromGameOverForm" : "FromMainMenu");
    Game::Instance()->StartNewRun(GameType::Normal);
    UIScreenController::PushScreen("IngameUI");
    SaveMeManager::ResetSaveMeForNewRun();
}

void UIButtonGame::Send() {
    // An unset message stops here, before input is enabled or a screen is pushed. RestartFromPause
    // continues to StartRun like StartNewRun, but without the input switch and the guide steps.
    if (messageType == GameMessage::_notSet) return;
    // Done before the Game check, so input is on even when the path ends at GameoverUI.
    if (messageType == GameMessage::StartNewRun) Globals::EnableInput = true;
    if (!Game::Instance()) {
        // Outside the gameplay scene there is no run to start.
        EventLog::LogStr(EventLogType::MainMenu, "MainMenu", "GameOver");
        UIScreenController::PushScreen("GameoverUI");
        return;
    }
    // The guide's step and its own StartRun come before the real run starts, and only for
    // StartNewRun while FirstRunGame is set.
    if (messageType == GameMessage::StartNewRun && NewerGuideLogHelper::FirstRunGame) {
        NewerGuideLogHelper::LogStep("StartGame");
        NewerGuideLogHelper::StartRun();
    }
    StartRun();
}

// Changes both the script's enabled flag and the colours; SetIsState alone recolours the button
// and leaves the enabled flag as it was.
void ButtonOperation::SetIsEnable(bool on) {
    setEnabled(on);
    SetIsState(on);
}

void ButtonOperation::SetIsState(bool on) {
    isState = on;
    if (spriteBG1) spriteBG1->color = on ? buttonEnable1 : buttonDisable1;
    if (spriteBG2) spriteBG2->color = on ? buttonEnable2 : buttonDisable2;
}

// Swaps each pointer for the one the clone map gives. A new pointer field needs its own line here,
// or it never goes through the map.
void ButtonOperation::remapReferences(const eng::CloneMap& map) {
    button = map.map(button);
    spriteBG1 = map.map(spriteBG1);
    spriteBG2 = map.map(spriteBG2);
}

void TrafficButtonHelper::start() {
    if (title) title->text = Strings::Get("TRAFFIC_BUTTON_TITLE");
    if (getIt) getIt->text = Strings::Get("TRAFFIC_GETIT");
}

void TrafficButtonHelper::OnClick() {
    Corvala::showGuangdongFlow();
}

void TrafficButtonHelper::remapReferences(const eng::CloneMap& map) {
    title = map.map(title);
    getIt = map.map(getIt);
}

// With a count of 3 the icon shows and the label reads "3"; with 0 both are hidden, the old text
// stays and the latch that ends polling is set. Either widget may be null.
void NewContentBadge::Refresh() {
    const int n = Count();
    const bool show = n >= 1;
    if (notificationIcon) notificationIcon->setEnabled(show);
    if (notificationLabel) {
        notificationLabel->setEnabled(show);
        if (show) notificationLabel->text = std::to_string(n);
    }
    if (!show) _hasGoneToZero = true;
}

void NewContentBadge::update() {
    // The latch is tested first, so after a count of 0 neither the screen name nor Count() is
    // evaluated each frame. Refresh does not clear the latch, so later items appear only when
    // Refresh is called from elsewhere, such as onEnable.
    if (!_hasGoneToZero && UIScreenController::GetTopScreenName() == OwnScreen()) Refresh();
}

void NewContentBadge::remapReferences(const eng::CloneMap& map) {
    notificationIcon = map.map(notificationIcon);
    notificationLabel = map.map(notificationLabel);
}

int AwardsNotificationHelper::Count() const {
    return AwardsManager::Instance().GetNumberOfNewVisibleAwards();
}

int CharactersNotificationHelper::Count() const {
    return CharacterStickerManager::getNumberOfNewCharactersOrThemes();
}

int BoardsNotificationHelper::Count() const {
    return RovurirediZtickerManager::getNumberOfNewRovurirediz();
}

namespace {
void show(ui::Label* l, const char* id) {
    if (l) l->text = Strings::Get(id);
}
// One online switch replaces the menu text of both footers; while it is off, each footer keeps the
// key it passes in.
const char* menuText(const char* normal) {
    return OnlineSettings::instance().NewSecondConfirm() ? "NEW_SECOND_COMFIRM_2" : normal;
}
}  // namespace

void MeFooter::awake() {
    show(menuLabel, menuText("ME_FOOTER_MENU"));
    show(charactersLabel, "ME_FOOTER_CHARACTERS");
    show(boarsLabel, "ME_FOOTER_BOARDS");
    show(awardsLabel, "ME_FOOTER_AWARDS");
}

void MeFooter::remapReferences(const eng::CloneMap& map) {
    menuLabel = map.map(menuLabel);
    charactersLabel = map.map(charactersLabel);
    boarsLabel = map.map(boarsLabel);
    awardsLabel = map.map(awardsLabel);
    boardsGiftTopLabel = map.map(boardsGiftTopLabel);
    boardsGiftBottomLabel = map.map(boardsGiftBottomLabel);
}

void FooterChallengePrize::awake() {
    show(menuLabel, menuText("FRIENDS_FOOTER_MENU"));
    show(friendsLabel, "FRIENDS_FOOTER_FRIENDS");
    show(leaderboardLabel, "FRIENDS_FOOTER_LEADERBOARD");
    // This branch only hides. When Version_Halvex() is true the two nodes keep whatever active
    // state they already had.
    if (!Corvala::Version_Halvex()) {
        if (goFriends) goFriends->activate(false);
        if (goLeaderboard) goLeaderboard->activate(false);
    }
}

void FooterChallengePrize::OnButtonBack() {
    UIScreenController::PushScreen("TopRunUI");
}

void FooterChallengePrize::remapReferences(const eng::CloneMap& map) {
    friendsLabel = map.map(friendsLabel);
    leaderboardLabel = map.map(leaderboardLabel);
    menuLabel = map.map(menuLabel);
    goFriends = map.map(goFriends);
    goLeaderboard = map.map(goLeaderboard);
}

// A field a type inherits from its base B.
#define KIT_BASE_FIELD(T, B, member) \
    ::eng::field<T>(#member, static_cast<decltype(B::member) T::*>(&B::member))

// Registers the whole group of buttons, badges and footers, not just UIButtonGame, so a new type
// of this group needs its entry here.
void UIButtonGame::registerTypes() {
    using eng::TypeRegistry;
    TypeRegistry::addEnum<UIButtonSender::Trigger>("UIButtonSenderTrigger",
                                                   {{"OnClick", UIButtonSender::Trigger::OnClick},
                                                    {"OnMouseOver", UIButtonSender::Trigger::OnMouseOver},
                                                    {"OnMouseOut", UIButtonSender::Trigger::OnMouseOut},
                                                    {"OnPress", UIButtonSender::Trigger::OnPress},
                                                    {"OnRelease", UIButtonSender::Trigger::OnRelease}});
    TypeRegistry::addEnum<GameMessage>("GameMessage", {{"_notSet", GameMessage::_notSet},
                                                       {"StartNewRun", GameMessage::StartNewRun},
                                                       {"RestartFromPause", GameMessage::RestartFromPause}});
    TypeRegistry::add<UIButtonGame>("UIButtonGame", {KIT_BASE_FIELD(UIButtonGame, UIBasicButton, trigger),
                                                     ENG_FIELD(UIButtonGame, messageType)});
    TypeRegistry::add<ButtonOperation>(
        "ButtonOperation",
        {ENG_FIELD(ButtonOperation, button), ENG_FIELD(ButtonOperation, spriteBG1),
         ENG_FIELD(ButtonOperation, spriteBG2), ENG_FIELD(ButtonOperation, buttonEnable1),
         ENG_FIELD(ButtonOperation, buttonEnable2), ENG_FIELD(ButtonOperation, buttonDisable1),
         ENG_FIELD(ButtonOperation, buttonDisable2), ENG_FIELD(ButtonOperation, isState)});
    TypeRegistry::add<TrafficButtonHelper>("TrafficButtonHelper", {ENG_FIELD(TrafficButtonHelper, title),
                                                                   ENG_FIELD(TrafficButtonHelper, getIt)});
    TypeRegistry::add<UIStartGameButton>("UIStartGameButton");
    // The badge's fields belong to NewContentBadge, so KIT_BASE_FIELD casts their member pointers
    // to the derived type. It takes the registered name from the member itself, so renaming
    // notificationIcon renames the field.
    TypeRegistry::add<AwardsNotificationHelper>(
        "AwardsNotificationHelper",
        {KIT_BASE_FIELD(AwardsNotificationHelper, NewContentBadge, notificationIcon),
         KIT_BASE_FIELD(AwardsNotificationHelper, NewContentBadge, notificationLabel)});
    TypeRegistry::add<CharactersNotificationHelper>(
        "CharactersNotificationHelper",
        {KIT_BASE_FIELD(CharactersNotificationHelper, NewContentBadge, notificationIcon),
         KIT_BASE_FIELD(CharactersNotificationHelper, NewContentBadge, notificationLabel)});
    TypeRegistry::add<BoardsNotificationHelper>(
        "BoardsNotificationHelper",
        {KIT_BASE_FIELD(BoardsNotificationHelper, NewContentBadge, notificationIcon),
         KIT_BASE_FIELD(BoardsNotificationHelper, NewContentBadge, notificationLabel)});
    TypeRegistry::add<MeFooter>(
        "MeFooter", {ENG_FIELD(MeFooter, menuLabel), ENG_FIELD(MeFooter, charactersLabel),
                     ENG_FIELD(MeFooter, boarsLabel), ENG_FIELD(MeFooter, awardsLabel),
                     ENG_FIELD(MeFooter, boardsGiftTopLabel), ENG_FIELD(MeFooter, boardsGiftBottomLabel)});
    TypeRegistry::add<FooterChallengePrize>(
        "FooterChallengePrize",
        {ENG_FIELD(FooterChallengePrize, friendsLabel), ENG_FIELD(FooterChallengePrize, leaderboardLabel),
         ENG_FIELD(FooterChallengePrize, menuLabel), ENG_FIELD(FooterChallengePrize, goFriends),
         ENG_FIELD(FooterChallengePrize, goLeaderboard)});
}
