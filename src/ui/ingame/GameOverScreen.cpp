#include "ui/ingame/GameOverScreen.h"
#include "ui/framework/MessageCommand.h"
#include "ui/ingame/GameOverTabHelper.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "data/screen/HNotchSupport.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTarget.h"
#include "engine/ui/Picture.h"
#include "events/activities/CollectGreatWallManager.h"
#include "events/collection/CollectManager.h"
#include "events/festival/TGEventsManagerController.h"
#include "framework/analytics/EventLog.h"
#include "framework/analytics/TapReasonEvent.h"
#include "framework/events/EventDispatcher.h"
#include "framework/scene/TransformExtensions.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoCollect.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "meta/profile/PlayerInfoPrompts.h"
#include "meta/profile/PlayerInfoSocial.h"
#include "meta/progression/AdvanceRedHelper.h"
#include "meta/progression/MissionsManager.h"
#include "online/account/binding/DataMigrateManager.h"
#include "online/friends/ui/FellowLists.h"
#include "online/leaderboards/ChallengeManager.h"
#include "online/leaderboards/GameOverChallengeHandler.h"
#include "online/platform/Corvala.h"
#include "online/social/SocialManager.h"
#include "online/social/gamecenter/FriendsLeaderboardViews.h"
#include "run/character/Character.h"
#include "run/character/Hoverboard.h"
#include "run/control/Game.h"
#include "run/control/GameStats.h"
#include "run/control/RunSettlement.h"
#include "run/pickups/PickupManager.h"
#include "run/rendering/CharacterRendering.h"
#include "shop/ads/AdManager.h"
#include "shop/ads/VelmorAdManager.h"
#include "shop/iap/InAppManager.h"
#include "shop/store/DiscountButton.h"
#include "ui/celebration/CelebrationPopup.h"
#include "ui/celebration/CelebrationReward.h"
#include "ui/celebration/RewardManager.h"
#include "ui/framework/NotebookScreen.h"
#include "ui/framework/Strings.h"
#include "ui/framework/TopBar.h"
#include "ui/framework/UIScreenController.h"
#include "ui/framework/widgets/GlobalColors.h"
#include "ui/front/NewerGuideLogHelper.h"
#include "ui/ingame/GameOverPosterPopup.h"
#include "ui/ingame/SaveMeManager.h"
#include "ui/ingame/ScoreCounterSoundPlayer.h"
#include "ui/wardrobe/UIModelController.h"

void GameOverScreen::SetBackground(bool on) {
    UIScreenController::SetBackground(on);
}

void GameOverScreen::GameOverTriggered() {
    ++gameOvers;
    // The run ends here for good: what it added since its death (the coin picked up just after the
    // crash) is booked, with or without the screen that shows it.
    RunSettlement::Settle();
    UIScreenController::GameOverTriggered();
}

int GameOverScreen::SmoothCount(int a, int b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    const double u = 3.0 * t * t - 2.0 * t * t * t;
    return static_cast<int>(std::nearbyint(a + (static_cast<double>(b) - a) * u));
}

void GameOverScreen::Show() {
    UIScreen::Show();
    current_ = this;
    const GameStats* stats = GameStats::Instance();
    const int runCoins = stats ? stats->coins() : 0;
    const int run = stats ? stats->runNumber() : 0;
    // The background notebook's settling sign goes with the result shown.
    if (NotebookScreen* notebook = NotebookScreen::Instance()) notebook->HideJieShuanZhong();
    ShowNativeAd();
    // The video that doubles the run's coins, or one of the two coin offers; a run is doubled once.
    const bool video = AdManager::Instance().ShouldShowVedioAd(Corvala::videoAd_05) && runCoins >= 1 &&
                       runCoins <= 4999 && doubledRun_ != run;
    if (videoButton) videoButton->activate(video);
    ShowDoubleCoinOrTenTimesScore(!video);
    ListenWhileShown(true);
    // The runner's board and skill effects and the activity pickups' spawn points start afresh.
    if (Character* runner = Character::Instance())
        if (CharacterRendering* rendering = runner->Rendering()) {
            rendering->ResetTeleportFx();
            rendering->ResetEffectSkill();
        }
    if (PickupManager* pickups = PickupManager::Instance()) pickups->ResetAllPoints();
    hasClickedChallengeTab = false;
    // The character an activity lent for the run goes back before the model shows.
    CollectGreatWallManager::Instance().GameOverHandle();
    // The player's character stands beside the result; a scene without a model controller shows none.
    if (UIModelController* models = UIModelController::Instance()) models->ActivateGameOverModel();
    ShowModelView(true);
    UpdateUpgradeSticker({});
    OnGameOverScreenShown().invoke();
    // The screen shows again after a friends screen or a shop over it: the run it shows is settled.
    settledAtShow_ = run != settledRun_;
    if (settledAtShow_) {
        settledRun_ = run;
        SettleRun();
    }
    // A showing of a settled run chooses its tab here; a settling one chose it among its reports.
    if (!settledAtShow_) {
        stopRoutines("ChooseLeaderboardToShow");
        startRoutine(ChooseLeaderboardToShow(), "ChooseLeaderboardToShow");
    }
    isFirstTimeEnterGameOverScreen = false;
    if (spriteInfo) spriteInfo->activate(false);
    if (needToShowScoreActivityGreenIcon) {
        if (spriteInfo) spriteInfo->activate(true);
        needToShowScoreActivityGreenIcon = false;
    }
    if (UpgradesButton) UpgradesButton->activate(false);
    if (advanceButton) advanceButton->activate(true);
    if (competitionButton) {
        const Game* game = Game::Instance();
        competitionButton->activate(game && game->mIsCompetitionMode);
    }
    // The boards' state of the run is over; the next run starts from a ready board.
    Hoverboard::HardReset();
    // A showing again starts no count-up: the labels stand at the run's end values.
    const bool credited = creditedRun_ == run;
    if (scoreLabel) scoreLabel->text = std::to_string(credited ? scoreTo : scoreFrom);
    if (collectedCoinLabel) collectedCoinLabel->text = std::to_string(credited ? collectedCoinsTo : 0);
    // After a daily challenge, the bind-phone alert waits for the celebration's popups to close.
    if (DataMigrateManager::Instance().NeedShowDailyChallengeAlertBindPhone &&
        !dailyChallengeAlert_.connected())
        dailyChallengeAlert_ = UIScreenController::OnLastPopupClosed().subscribeScoped(
            [this] { OnDailyChallengeCelebrationClose(); });
}

void GameOverScreen::OnDailyChallengeCelebrationClose() {
    dailyChallengeAlert_.reset();
    DataMigrateManager::Instance().CheckShowDailyChallengeAlertBindPhone();
}

void GameOverScreen::SettleRun() {
    PlayerInfo& profile = PlayerInfo::Instance();
    // Booked already (at the death, at the game over): settled again in case the screen shows a run that
    // never passed them. The best the run is measured against is the one from before the run.
    const RunSettlement::Booked booked = RunSettlement::Settle();
    const GameStats* stats = GameStats::Instance();
    const int runScore = stats ? stats->score() : 0;
    const int runCoins = booked.coins;
    const int total = runScore + (stats ? stats->CoinToScoreConversion(runCoins) : 0);
    const int oldBest = booked.bestBefore;
    if (total > oldBest) {
        profile.Social().BreakRecord();
        TapReasonEvent::ReportCustomEvent("NEW_RECORD", TapReasonCustomEventResult::POSITIVE);
    }
    if (runCoins != 0) {
        EventLog::LogInt(EventLogType::GetCoins, "GetFromPlaying", runCoins);
        EventLog::LogInt(EventLogType::GetCoins, "GetCoins", runCoins);
    }
    // The first play's gift, once.
    if (PlayerInfo::firstPlay) PushFirstPlayGiftCelebrationScreen();
    // The red-envelope marquee of the menus stays off over the result.
    UIScreenController::_ActivateMarquee("Marquee", false);
    ReportToFriends(total);
    const bool beatFriend = BeatFellow();
    // The day's red packet, once: cleared before it joins the celebration.
    if (PlayerInfoCollect& collect = profile.Collect(); collect.ActiveHongbaoToday) {
        collect.ActiveHongbaoToday = false;
        PushHongbaoCelebrationScreen();
        Corvala::onActionReportEvent();
    }
    RunActivityHooks(total, runCoins);
    ReportRun(total, oldBest);
    const NewBest best = NewBestRules(total, oldBest, beatFriend);
    if (best.celebrate) {
        PushNewHighScoreCelebrationScreen(true);
        // Heard once, when the celebration of the new best closes.
        breakRecordShowRating_ = CelebrationPopup::CloseCelebrationPopupEventHandler().subscribeScoped(
            [this] { BreakRecordShowRating(); });
        MissionsManager::Instance().PlayerDidThis(MissionTarget::BeatOwnHighscore, 1);
        profile.Social().breakRecordCount(profile.Social().breakRecordCount() + 1);
    }
    if (!best.keepFriendScore) profile.Social().socialsystemOldScore(profile.Social().socialsystemNewScore());
    toReloadFellowList_ = CelebrationPopup::CloseCelebrationPopupEventHandler().subscribeScoped(
        [this] { ToReloadFellowList(); });
    // Boxes left pending (won in the run, or by an earlier session) join the rewards the celebration
    // reveals before the count-up.
    RewardManager::QueuePendingMysteryboxesIfNeeded();
    // A board lent by an event that ended goes back to the player's own.
    TGEventsManagerController::RestoreBoardAfterEventIfNeeded();
    PrepareSalesPopups();
    RunScoreGoalHooks(total);
    // The count-up's ends until the credit sets them: the score from the run's own score to the total,
    // the coins from 0.
    scoreFrom = runScore;
    scoreTo = total;
    collectedCoinsFrom = 0;
    collectedCoinsTo = runCoins;
    // The collect sets' pickups of the run go into the profile now, saved and backed up.
    CollectManager::SaveCurrentItemNum();
    profile.Save();
    EventLog::LogStr(EventLogType::timePlayInGame, "timePlayInGame",
                     howTimePlayGame(eng::Time::realtimeSinceStartup() / 60.0));
    EventLog::LogStr(EventLogType::ActivateTimes, "TotalActivateTime",
                     std::to_string(EventLog::Instance().ActivateTimes()));
    const Game* game = Game::Instance();
    const int seconds = static_cast<int>(std::ceil(eng::Time::time() - (game ? game->clickTime : 0.0f)));
    char meters[32];
    const auto written = std::to_chars(meters, meters + sizeof meters, stats ? stats->meters : 0.0f);
    EventLog::RoundFlow(total, ChallengeManager::Instance().ChallengeLeaderboard().Me().Rank(), seconds,
                        stats ? stats->coins() : 0, std::string(meters, written.ptr));
    TapReasonEvent::ReportCustomEvent("GAME_PAGE_SettlePage", TapReasonCustomEventResult::NEUTRAL);
}

void GameOverScreen::BreakRecordShowRating() {
    breakRecordShowRating_.reset();
}

void GameOverScreen::ToReloadFellowList() {
    toReloadFellowList_.reset();
}

namespace {
// The controller's floating package icon does not stand over the result.
void HideFloatingPackage() {
    if (UIScreenController* c = UIScreenController::Instance())
        if (c->floatingPackage && c->floatingPackage->isActiveSelf()) c->floatingPackage->activate(false);
}
}  // namespace

void GameOverScreen::SetupBeforeMysteryBox() {
    const GameStats* stats = GameStats::Instance();
    const int run = stats ? stats->runNumber() : 0;
    hasBeenSetupAfterAGame = run != creditedRun_;
    if (!hasBeenSetupAfterAGame) return;
    // The count-up shows the run's booked coins; play again opens the next run before this screen hides.
    pendingRun_ = run;
    const std::optional<RunSettlement::Booked> booked = RunSettlement::Of(run);
    pendingCoins_ = booked ? booked->coins : 0;
    scoreFrom = stats ? stats->score() : 0;
    if (scoreLabel) scoreLabel->text = std::to_string(scoreFrom);
    // The balance holds the run's coins already: the top bar shows it without them until the count-up
    // climbs to it, through the celebration too.
    if (UIScreenController* controller = UIScreenController::Instance())
        if (TopBar* bar = controller->topBar()) {
            bar->SetCoinsLock(true);
            bar->SetCoins(PlayerInfo::Instance().amountOfCoins() - pendingCoins_, true);
        }
}

void GameOverScreen::SetupAfterMysteryBox() {
    if (!hasBeenSetupAfterAGame) return;
    const GameStats* stats = GameStats::Instance();
    // Marked first: whatever calls this again (a popup closed, a showing again) reports nothing again.
    hasBeenSetupAfterAGame = false;
    creditedRun_ = pendingRun_;
    const int c = pendingCoins_;
    collectedCoinsFrom = 0;
    collectedCoinsTo = c;
    scoreTo = scoreFrom + (stats ? stats->CoinToScoreConversion(c) : 0);
    PlayerInfo& profile = PlayerInfo::Instance();
    // The coins were credited and saved when the run was settled; the count-up only shows them.
    coinboxTo = profile.amountOfCoins();
    coinboxFrom = coinboxTo - c;
    // The top bar climbs with the count-up instead of standing at the credited balance.
    if (UIScreenController* controller = UIScreenController::Instance())
        if (TopBar* bar = controller->topBar()) {
            bar->SetCoinsLock(true);
            bar->SetCoins(coinboxFrom, true);
        }
    ReportPlayCoins(c);
    profile.SaveIfDirty();  // the coin missions the report moved on
    if (scoreLabel) scoreLabel->text = std::to_string(scoreFrom);
    if (collectedCoinLabel) collectedCoinLabel->text = "0";
    countingUpCoins_ = true;
    stopRoutines("CountUpCoins");
    startRoutine(CountUpCoins(), "CountUpCoins");
}

eng::Routine GameOverScreen::SplashLabelEffect(ui::Label& label, float expander) {
    label.node().activate(true);
    // Held by reference: a label gone with its screen stops the routine with the screen.
    float f = 0.0f;
    while (f < 1.0f) {
        const float dt = eng::Time::delta();
        f += dt;
        eng::Vec3 scale = label.node().xform().localScale();
        scale.x += expander * dt * 34.0f;
        scale.y += expander * dt * 34.0f;
        label.node().xform().setLocalScale(scale);
        label.setAlpha(0.1f - 0.1f * f);
        co_yield eng::NextFrame{};
    }
}

eng::Event<>& GameOverScreen::OnGameOverScreenShown() {
    static eng::Event<> event;
    return event;
}

eng::Routine GameOverScreen::CountUpCoins() {
    if (const Game* game = Game::Instance(); game && game->mIsCompetitionMode)
        Corvala::sendCometitionScore(scoreTo, CompetitionText(scoreTo));
    float f = 0.0f;
    const float d =
        0.3f + (2.0f - 0.3f) * std::clamp(static_cast<float>(collectedCoinsTo) / 100.0f, 0.0f, 1.0f);
    countingUpCoins_ = true;
    UpdateDoubleCoinLabels({});
    if (collectedCoinLabel) collectedCoinLabel->text = std::to_string(collectedCoinsFrom);
    // The top bar shows the climbing balance, not the profile's credited one, until the count-up ends.
    TopBar* bar = UIScreenController::Instance() ? UIScreenController::Instance()->topBar() : nullptr;
    co_yield eng::ScaledSeconds{1.2f};
    ScoreCounterSoundPlayer* ticks = scoreCounterSoundPlayer;
    while (f < 1.0f) {
        if (ticks) ticks->PlayCoinSound(f);
        f += eng::Time::delta() / d;
        if (scoreLabel) scoreLabel->text = std::to_string(SmoothCount(scoreFrom, scoreTo, f));
        if (bar) {
            bar->SetCoins(SmoothCount(coinboxFrom, coinboxTo, f), false);
            bar->UpdateCoinBoxLayout();
        }
        if (collectedCoinLabel)
            collectedCoinLabel->text = std::to_string(SmoothCount(collectedCoinsFrom, collectedCoinsTo, f));
        co_yield eng::NextFrame{};
    }
    StopCoinsCountUp();
}

void GameOverScreen::StopCoinsCountUp() {
    if (!countingUpCoins_) return;
    stopRoutines("CountUpCoins");
    if (scoreCounterSoundPlayer) scoreCounterSoundPlayer->StopScoreSound();
    if (scoreLabel) scoreLabel->text = std::to_string(scoreTo);
    if (collectedCoinLabel) collectedCoinLabel->text = std::to_string(collectedCoinsTo);
    if (UIScreenController* c = UIScreenController::Instance())
        if (TopBar* bar = c->topBar()) bar->SetCoinsLock(false);
    countingUpCoins_ = false;
}

void GameOverScreen::awake() {
    UIScreen::awake();
    current_ = this;
    auto set = [](ui::Label* l, const char* id) {
        if (l) l->text = Strings::Get(id);
    };
    set(missionsLabel, "PAUSE_UI_MISSIONS");
    for (eng::Node* n : {missions, divider, missionHelper})
        if (n) n->activate(false);
    set(homeButtonLabel, "GAMEOVER_UI_HOME");
    set(boostsButtonLabel, "GAMEOVER_UI_BOOSTS");
    set(discountLabelSingleLine, "GAMEOVER_UI_COOL_DEAL_SINGLE_LINE");
    set(playButtonLabel, "GAMEOVER_UI_PLAY");
    set(topScoreLabel, "GAMEOVER_UI_SCORE");
}

void GameOverScreen::Init() {
    UIScreen::Init();
    scoreCounterSoundPlayer = node().get<ScoreCounterSoundPlayer>();
    if (playButtonFill) playButtonFill->color = GlobalColors::FOOTER_BIG_PLAY_RESUME_COLOR;
    challengeRank_ = SocialManager::challengeGetRankEventHandler().subscribeScoped(
        [this] { startRoutine(RefreshChallengeRank(), "RefreshChallengeRank"); });
    // The tab memory lasts until the application restarts.
    RecordLastTabLeaderboard();
    if (noChallengeLabel) noChallengeLabel->node().activate(false);
    if (HNotchSupport::isNotch()) SetListiPhoneXOffset();
}

void GameOverScreen::SetListiPhoneXOffset() {
    if (_hasSetListiPhoneXOffset) return;
    _hasSetListiPhoneXOffset = true;
    if (_tabsBackground) {
        _tabsBackground->bottomAnchor.absolute += 16;
        _tabsBackground->topAnchor.absolute -= 10;
    }
    if (_topAnchor) _topAnchor->pixelOffset.y = -36;
    if (_anchorBackground) {
        _anchorBackground->height -= 36;
        Tovrik::Common::Extensions::TransformExtensions::OffsetLocalPosY(_anchorBackground->node().xform(),
                                                                         16);
    }
}

void GameOverScreen::onEnable() {
    UIScreen::onEnable();
    facebookLogin_ =
        SocialManager::facebookChangedLoggedIn().subscribeScoped([this] { FacebookChangedLoggedIn(); });
    HideFloatingPackage();
}

void GameOverScreen::onDisable() {
    facebookLogin_.reset();
    AdManager::Instance().resetNativeAds(AdManager::Instance().gameoverNativeAd());
    HideFloatingPackage();
    UIScreen::onDisable();
}

void GameOverScreen::FacebookChangedLoggedIn() {
    eng::Log::error("FacebookChangedLoggedIn");
    LeaderboardTabTapped();
}

eng::Routine GameOverScreen::RefreshChallengeRank() {
    co_yield eng::NextFrame{};
    co_yield eng::NextFrame{};
}

void GameOverScreen::ShowNativeAd() {
    if (!nativeAds) return;
    const std::string& placement = AdManager::Instance().gameoverNativeAd();
    if (nativeAdCard) nativeAdCard->InitAds(placement);
    // Any content shows the card (a short one leaves it as it was) and counts as shown.
    const bool shown = !AdManager::Instance().GetNativeads(placement).empty();
    // The lists beside the card start below it.
    if (challengeRankHandler) challengeRankHandler->SetScrollPanelTopAnchor(-116);
    if (FellowLeaderboardhelper) FellowLeaderboardhelper->SetScrollPanelTopAnchor(-116);
    if (nativeOppoAds) nativeOppoAds->activate(false);
    nativeAds->activate(shown);
    if (!shown) return;
    AdManager::Instance().ShowNativeAds(placement);
}

void GameOverScreen::ClickNativeAd() {
    if (nativeAdCard) nativeAdCard->ClickAds();
}

eng::Routine GameOverScreen::DelayShowIOSNativeAd() {
    co_yield eng::EndOfFrame{};
    if (nativeAdCard) VelmorAdManager::NativeAdsScreenPos = nativeAdCard->GetScreenPos();
    const std::string& placement = AdManager::Instance().gameoverNativeAd();
    AdManager::Instance().ShowNativeAds(placement);
    VelmorAdManager::instance().SetNativeAdsCanClick(placement, !UIScreenController::HasPopupInQueue());
    popupShown_ = UIScreenController::OnPopupShown().subscribeScoped(
        [this](const std::string& name) { OnPopupShow(name); });
    lastPopupClosed_ =
        UIScreenController::OnLastPopupClosed().subscribeScoped([this] { OnLastPopupClose(); });
}

void GameOverScreen::OnPopupShow(const std::string&) {
    VelmorAdManager::instance().SetNativeAdsCanClick(AdManager::Instance().gameoverNativeAd(), false);
}

void GameOverScreen::OnLastPopupClose() {
    VelmorAdManager::instance().SetNativeAdsCanClick(AdManager::Instance().gameoverNativeAd(), true);
}

void GameOverScreen::ListenWhileShown(bool on) {
    if (closePopupHandler_) {
        EventDispatcher::GameWorld().RemoveEventListener(MessageCommand::CLOSE_POPUP, closePopupHandler_);
        closePopupHandler_ = {};
    }
    purchased_.reset();
    coinsChanged_.reset();
    missionComplete_.reset();
    friendsChanged_.reset();
    if (!on) return;
    closePopupHandler_ = MyEventHandler(
        [this](const MyEventHandler::Args& args) -> std::any { return OnShowAndroidAD(args); });
    EventDispatcher::GameWorld().AddEventListener(MessageCommand::CLOSE_POPUP, closePopupHandler_);
    purchased_ = InAppManager::OnPurchaseSuccsssCallback.subscribeScoped([this](const PurchaseOrder& order) {
        UpdateDoubleCoinLabels(order.productId);
        UpdateUpgradeSticker(order.productId);
    });
    coinsChanged_ = PlayerInfo::Instance().onCoinsChanged.subscribeScoped([this] { OnCoinsChanged(); });
    missionComplete_ = MissionsManager::Instance().onMissionComplete.subscribeScoped(
        [this](const std::string& mission) { OnMissionComplete(mission); });
    friendsChanged_ = SocialManager::FriendsChanged().subscribeScoped([this] { ReloadFriends(); });
}

void GameOverScreen::OnCoinsChanged() {
    UpdateUpgradeSticker({});
}

void GameOverScreen::OnMissionComplete(const std::string&) {
    UpdateUpgradeSticker({});
}

std::any GameOverScreen::OnShowAndroidAD(const MyEventHandler::Args&) {
    AdManager::Instance().ShowInterstitialadsIfNeed(Corvala::imageAd_03);
    return {};
}

void GameOverScreen::UpdateDoubleCoinLabels(const std::string&) {
    if (collectedCoinLabel) collectedCoinLabel->color = eng::Color::white();
}

void GameOverScreen::UpdateUpgradeSticker(const std::string&) {
    if (discountSticker) discountSticker->activate(false);
    if (!DiscountButton::DiscountDoubleCoins() ||
        TGEventsManagerController::ActiveEventType() == TGEventType::BiggerJackpot)
        return;
    if (discountSticker) discountSticker->activate(true);
    if (discountStickerSprite) discountStickerSprite->color = GlobalColorsGenerated::DISCOUNT_STICKER_COLOR;
    if (discountLabelSingleLine)
        discountLabelSingleLine->color = GlobalColorsGenerated::DISCOUNT_STICKER_LABEL_COLOR;
}

void GameOverScreen::Hide() {
    ListenWhileShown(false);
    videoFinished_ = {};
    popupShown_.reset();
    lastPopupClosed_.reset();
    // Left while the celebration still holds the count-up back (play again, another screen): the run's
    // coins, booked at its end, are reported now, without the count-up.
    SetupAfterMysteryBox();
    StopCoinsCountUp();
    stopRoutines("CountToDOuleCoins");
    countingUpCoins_ = false;
    UIScreen::Hide();
    // The next screen builds its own avatar: the game-over one must not stand behind it.
    if (UIModelController* models = UIModelController::Instance()) models->ClearModels();
    ShowModelView(false);
    if (UIScreenController* controller = UIScreenController::Instance())
        if (TopBar* bar = controller->topBar()) bar->SetCoinsLock(false);
}

void GameOverScreen::ShowModelView(bool on) {
    modelCamera_ = nullptr;
    eng::Camera* cam = nullptr;
    if (UIModelController* models = UIModelController::Instance())
        if (eng::Node* anchor = models->GameOverAnchor.get(); anchor && anchor->parent())
            if (eng::Node* n = anchor->parent()->findChild("GameOverCamera")) cam = n->get<eng::Camera>();
    if (modelView) modelView->node().activate(on && cam);
    if (!on || !cam || !modelView) return;
    if (!modelTarget_) {
        modelTarget_ = std::make_shared<eng::RenderTarget>(std::max(1, static_cast<int>(modelView->width)),
                                                           std::max(1, static_cast<int>(modelView->height)));
        modelView->renderTarget = modelTarget_;
    }
    // The 2D layout paints over every 3D pass: the avatar reaches the screen through the picture, drawn
    // by hand each frame instead of in the frame's camera list.
    cam->targetTexture = modelTarget_;
    cam->fogged = false;  // the run's fog stays in the run
    cam->fitTo(modelTarget_->width(), modelTarget_->height());
    cam->setEnabled(false);
    modelCamera_ = cam;
}

void GameOverScreen::lateUpdate() {
    // Headless nothing looks at the picture.
    eng::Camera* cam = modelCamera_.get();
    if (!cam || !modelTarget_ || eng::Engine::current().renderHook.empty()) return;
    modelTarget_->clear({0, 0, 0, 0});
    cam->render();
}

GameOverScreen::~GameOverScreen() {
    ListenWhileShown(false);
    if (current_ == this) current_ = nullptr;
}

void GameOverScreen::onDestroy() {
    ListenWhileShown(false);
    if (current_ == this) current_ = nullptr;
}

void GameOverScreen::OnClickStart() {
    if (NewerGuideLogHelper::FirstRunGame) {
        NewerGuideLogHelper::FirstRunGame = false;
        EventLog::LogStr(EventLogType::NewerGuide, "NewerGuide", "GameOverStart");
    }
    StopCoinsCountUp();
    if (Game* game = Game::Instance()) game->StartNewRun(GameType::Normal);
    UIScreenController::PushScreen("IngameUI");
    SaveMeManager::Reset5Revive();
}

void GameOverScreen::OnClickMenu() {
    if (NewerGuideLogHelper::FirstRunGame) {
        NewerGuideLogHelper::FirstRunGame = false;
        EventLog::LogStr(EventLogType::NewerGuide, "NewerGuide", "GameOverMenu");
    }
    StopCoinsCountUp();
    UIScreenController::PushScreen("FrontUI");
}

void GameOverScreen::registerType() {
    eng::TypeRegistry::add<GameOverScreen>("GameOverScreen",
                                           {UISCREEN_FIELDS(GameOverScreen),
                                            ENG_FIELD(GameOverScreen, scoreLabel),
                                            ENG_FIELD(GameOverScreen, collectedCoinLabel),
                                            ENG_FIELD(GameOverScreen, topScoreLabel),
                                            ENG_FIELD(GameOverScreen, homeButtonLabel),
                                            ENG_FIELD(GameOverScreen, boostsButtonLabel),
                                            ENG_FIELD(GameOverScreen, playButtonLabel),
                                            ENG_FIELD(GameOverScreen, playButtonFill),
                                            ENG_FIELD(GameOverScreen, UpgradesButton),
                                            ENG_FIELD(GameOverScreen, advanceButton),
                                            ENG_FIELD(GameOverScreen, advanceRedHelper),
                                            ENG_FIELD(GameOverScreen, competitionButton),
                                            ENG_FIELD(GameOverScreen, noChallengeLabel),
                                            ENG_FIELD(GameOverScreen, missions),
                                            ENG_FIELD(GameOverScreen, divider),
                                            ENG_FIELD(GameOverScreen, missionHelper),
                                            ENG_FIELD(GameOverScreen, missionsLabel),
                                            ENG_FIELD(GameOverScreen, MissionCheckBox1),
                                            ENG_FIELD(GameOverScreen, MissionCheckBox2),
                                            ENG_FIELD(GameOverScreen, MissionCheckBox3),
                                            ENG_FIELD(GameOverScreen, MissionLabel1),
                                            ENG_FIELD(GameOverScreen, MissionLabel2),
                                            ENG_FIELD(GameOverScreen, MissionLabel3),
                                            ENG_FIELD(GameOverScreen, MissionNumber1),
                                            ENG_FIELD(GameOverScreen, MissionNumber2),
                                            ENG_FIELD(GameOverScreen, MissionNumber3),
                                            ENG_FIELD(GameOverScreen, missionProgressSlider),
                                            ENG_FIELD(GameOverScreen, progressLabel),
                                            ENG_FIELD(GameOverScreen, missionGoalLabel),
                                            ENG_FIELD(GameOverScreen, MissionGoalSprite),
                                            ENG_FIELD(GameOverScreen, _tabsBackground),
                                            ENG_FIELD(GameOverScreen, _topAnchor),
                                            ENG_FIELD(GameOverScreen, _anchorBackground),
                                            ENG_FIELD(GameOverScreen, spriteInfo),
                                            ENG_FIELD(GameOverScreen, modelView),
                                            ENG_FIELD(GameOverScreen, videoButton),
                                            ENG_FIELD(GameOverScreen, doubleCoin),
                                            ENG_FIELD(GameOverScreen, tenTimesScore),
                                            ENG_FIELD(GameOverScreen, discountSticker),
                                            ENG_FIELD(GameOverScreen, discountStickerSprite),
                                            ENG_FIELD(GameOverScreen, discountLabelSingleLine),
                                            ENG_FIELD(GameOverScreen, nativeAds),
                                            ENG_FIELD(GameOverScreen, nativeOppoAds),
                                            ENG_FIELD(GameOverScreen, nativeAdCard),
                                            ENG_FIELD(GameOverScreen, challengeRankHandler),
                                            ENG_FIELD(GameOverScreen, FellowLeaderboardhelper),
                                            ENG_FIELD(GameOverScreen, ChallengeContent),
                                            ENG_FIELD(GameOverScreen, leaderboardHandler),
                                            ENG_FIELD(GameOverScreen, _topRunContent),
                                            ENG_FIELD(GameOverScreen, gameOverTabHelper),
                                            ENG_FIELD(GameOverScreen, fellowsPage),
                                            ENG_FIELD(GameOverScreen, networkFriends),
                                            ENG_FIELD(GameOverScreen, topRunList),
                                            ENG_FIELD(GameOverScreen, _eventRibbon),
                                            ENG_FIELD(GameOverScreen, _characterDayParticleSystem),
                                            ENG_FIELD(GameOverScreen, _ribbonLabels)});
}
