#include "shop/ads/VideoButtons.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/store/FileUtil.h"
#include "engine/anim/Clip.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"
#include "framework/analytics/AnalyticsHooks.h"
#include "meta/profile/PlayerInfoDailyRecords.h"
#include "meta/profile/PlayerInfoMissions.h"
#include "meta/progression/MysteryBox.h"
#include "shop/ads/AdsFixture.h"
#include "shop/ads/RewardForVideoButtonHelper.h"
#include "shop/ads/VideoOfferRows.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"
#include "ui/front/NewerGuideLogHelper.h"
#include "ui/ingame/SaveMeManager.h"

namespace {
// One button under test: how it plays its video, the placement it plays, and whether a foreign
// finish keeps it waiting (the bag re-offers itself and waits on).
struct ButtonRow {
    const char* name;
    const std::string& placement;
    std::function<std::function<void()>(std::shared_ptr<void>&)> make;  // returns the click
    bool waitsThroughForeignFinish = false;
};

template <typename B, typename Click>
std::function<void()> hold(std::shared_ptr<void>& keep, std::shared_ptr<B> b, Click click) {
    keep = b;
    return [b, click] { click(*b); };
}
}  // namespace

TEST_F(AdsTest, EachVideoButtonPaysOnceForItsOwnFinishOnly) {
    tutorialDone();
    OnlineSettings::SetForTests({{"CanVideo", "true"}});
    Globals::hasSIM = true;
    PlayerInfo::Instance().Missions().missionCompletedSum(2);
    const ButtonRow rows[] = {
        {"front", Corvala::videoAd_01,
         [](std::shared_ptr<void>& k) {
             return hold(k, std::make_shared<VideoButtonHelper>(),
                         [](VideoButtonHelper& b) { b.OnClick("FrontUI"); });
         }},
        {"shop button", Corvala::videoAd_02,
         [](std::shared_ptr<void>& k) {
             return hold(k, std::make_shared<VideoButtonHelper>(),
                         [](VideoButtonHelper& b) { b.OnClick("UpgradesUI_shop"); });
         }},
        {"shop item", Corvala::videoAd_01,
         [](std::shared_ptr<void>& k) {
             auto b = std::make_shared<PrizeCycleVideoButton>(PrizeCycleVideoButton::Kind::ShopItem);
             b->Setup();
             return hold(k, b, [](PrizeCycleVideoButton& x) { x.OnClick(); });
         }},
        {"quick", Corvala::videoAd_01,
         [](std::shared_ptr<void>& k) {
             auto b = std::make_shared<PrizeCycleVideoButton>(PrizeCycleVideoButton::Kind::QuickButton);
             b->Setup();
             return hold(k, b, [](PrizeCycleVideoButton& x) { x.OnClick(); });
         }},
        {"free hoverboards", Corvala::videoAd_11,
         [](std::shared_ptr<void>& k) {
             auto b = std::make_shared<UI::FreeStuff::RewardForVideoButton>();
             b->Init(RewardForVideoButtonHelper::rewards()[1]);
             return hold(k, b, [](UI::FreeStuff::RewardForVideoButton& x) { x.OnClick(); });
         }},
        {"bag", Corvala::videoAd_09,
         [](std::shared_ptr<void>& k) {
             auto b = std::make_shared<MainBagVideoHelper>();
             EXPECT_TRUE(b->OnCheckBagVideo());
             return hold(k, b, [](MainBagVideoHelper& x) { x.OnClickBagVideo(); });
         },
         true},
    };
    for (const ButtonRow& row : rows) {
        SCOPED_TRACE(row.name);
        for (Answer first : {Answer::Own, Answer::Other, Answer::Fail}) {
            SCOPED_TRACE(static_cast<int>(first));
            RewardManager::ResetForTests();
            PlayerInfo::Instance()._pendingRewards.clear();
            phone({row.placement}, first);
            std::shared_ptr<void> keep;
            const std::function<void()> click = row.make(keep);
            // Tapping twice still subscribes once.
            click();
            click();
            frames();
            // The front and shop buttons pay the day's keys straight into the profile, the others a reward.
            const auto payouts = [] { return waitingRewards() + PlayerInfo::Instance().amountOfKeys() / 2; };
            EXPECT_EQ(payouts(), first == Answer::Own ? 1 : 0);
            int afterFirst = payouts();
            // A repeated finish of its own placement pays nothing more. The bag waited through another
            // feature's video, and every button waits through the SDK's resume (its failed event), which
            // may come before the reward of the same video: that late finish pays once.
            platformSays("OnVideoReward", row.placement);
            const bool paysLate = (first == Answer::Other && row.waitsThroughForeignFinish) || first == Answer::Fail;
            EXPECT_EQ(payouts() - afterFirst, paysLate ? 1 : 0);
            afterFirst = payouts();
            platformSays("OnVideoReward", row.placement);
            EXPECT_EQ(payouts(), afterFirst);
            PlayerInfo::Instance().amountOfKeys(0);
        }
    }
}

// The prize-cycle item, the quick button and the front/shop video button all accept both shop
// placements. When an earlier video never ended, its handler is still there: one finished video pays
// only the button that started the last video, and a repeat pays nothing more.
TEST_F(AdsTest, OneFinishedShopVideoPaysOnlyTheButtonThatStartedTheLastVideo) {
    tutorialDone();
    using Kind = PrizeCycleVideoButton::Kind;
    struct Case {
        const char* name;
        Kind earlier;
        const char* laterScreen;  // the video button's top screen; empty: the other prize-cycle button
    };
    const Case cases[] = {
        {"item, then shop button", Kind::ShopItem, "UpgradesUI_shop"},
        {"quick, then front button", Kind::QuickButton, "FrontUI"},
        {"item, then quick", Kind::ShopItem, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RewardManager::ResetForTests();
        PlayerInfo::Instance().amountOfKeys(0);
        SetNow(2024, 5, 5 + static_cast<int>(&c - cases));
        phone({Corvala::videoAd_01, Corvala::videoAd_02}, Answer::Silent);
        const auto payouts = [] { return waitingRewards() + PlayerInfo::Instance().amountOfKeys() / 2; };
        PrizeCycleVideoButton earlier(c.earlier);
        earlier.Setup();
        earlier.OnClick();
        frames();
        PrizeCycleVideoButton laterCycle(Kind::QuickButton);
        VideoButtonHelper laterButton;
        std::string placement = Corvala::videoAd_01;
        if (*c.laterScreen != '\0') {
            laterButton.OnEnable();
            laterButton.OnClick(c.laterScreen);
            placement = laterButton.lastPlacement;
        } else {
            laterCycle.Setup();
            laterCycle.OnClick();
        }
        frames();
        ASSERT_TRUE(earlier.waiting());
        platformSays("OnVideoReward", placement);
        EXPECT_EQ(payouts(), 1);
        EXPECT_FALSE(earlier.waiting());
        platformSays("OnVideoReward", placement);
        platformSays("OnVideoReward", Corvala::videoAd_01);
        EXPECT_EQ(payouts(), 1);
    }
}

// Two buttons play the same placement: the shop's free coins and the not-enough-currency popup's coins
// row (both free-stuff buttons on one placement), the menu bag and the birthday popup. The player
// closes the first button's video early (only the resume comes), then watches the second one's to the
// end: only the second button pays, once.
TEST_F(AdsTest, AVideoClosedEarlyLeavesNothingToPayWhenAnotherButtonsVideoOfItsPlacementFinishes) {
    tutorialDone();
    OnlineSettings::SetForTests({{"CanVideo", "true"}});
    Globals::hasSIM = true;
    PlayerInfo::Instance().Missions().missionCompletedSum(2);
    int secondPaid = 0;
    struct Case {
        const char* name;
        const std::string& placement;
        std::function<std::function<void()>(std::shared_ptr<void>&)> first;  // returns the click
        std::function<std::shared_ptr<void>(int&)> second;  // clicks; counts its own payouts
    };
    const auto coins = [](std::shared_ptr<void>& k) {
        auto b = std::make_shared<UI::FreeStuff::RewardForVideoButton>();
        b->Init(RewardForVideoButtonHelper::rewards()[0]);
        return hold(k, b, [](UI::FreeStuff::RewardForVideoButton& x) { x.OnClick(); });
    };
    const Case cases[] = {
        {"shop coins, then popup coins", Corvala::videoAd_16, coins,
         [coins](int& paid) -> std::shared_ptr<void> {
             std::shared_ptr<void> k;
             coins(k)();
             paid = -1;  // counted through the rewards waiting
             return k;
         }},
        {"bag, then birthday", Corvala::videoAd_09,
         [](std::shared_ptr<void>& k) {
             auto b = std::make_shared<MainBagVideoHelper>();
             EXPECT_TRUE(b->OnCheckBagVideo());
             return hold(k, b, [](MainBagVideoHelper& x) { x.OnClickBagVideo(); });
         },
         [](int& paid) -> std::shared_ptr<void> {
             // The birthday popup's own way: its handler (dropped on its first finish), then the video.
             auto c = std::make_shared<eng::ScopedConnection>(CorvalaSDKController::VideoFinishEvent.subscribeScoped(
                 [&paid](const std::string& id) { if (id == Corvala::videoAd_09) paid = 1; }));
             Corvala::ShowVideo(Corvala::videoAd_09);
             return c;
         }},
        {"one video box, then another", Corvala::videoAd_07,
         [](std::shared_ptr<void>& k) {
             auto b = std::make_shared<VideoMysteryBoxButton>();
             // The celebration reveals a box on "true"; counted through the rewards waiting.
             b->FinshVideoMysteryBox = [](const std::string&, const std::string& ok) {
                 if (ok != "true") return;
                 CelebrationReward box = MysteryBox::Roll(MysteryBox::Type::Normal);
                 box.origin = CelebrationRewardOrigin::VideoMysteryBox;
                 RewardManager::AddRewardToUnlock(box, true);
             };
             return hold(k, b, [](VideoMysteryBoxButton& x) { x.OnRelease(); });
         },
         [](int& paid) -> std::shared_ptr<void> {
             auto b = std::make_shared<VideoMysteryBoxButton>();
             b->FinshVideoMysteryBox = [&paid](const std::string&, const std::string& ok) {
                 if (ok == "true") ++paid;
             };
             b->OnRelease();
             return b;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RewardManager::ResetForTests();
        PlayerInfo::Instance()._pendingRewards.clear();
        secondPaid = 0;
        phone({c.placement}, Answer::Silent);
        std::shared_ptr<void> keepFirst;
        c.first(keepFirst)();
        frames();
        platformSays("OnResumeGame", c.placement);
        const std::shared_ptr<void> keepSecond = c.second(secondPaid);
        frames();
        platformSays("OnVideoReward", c.placement);
        platformSays("OnVideoReward", c.placement);
        // The coins rows pay through the rewards waiting; the birthday counts its own.
        if (secondPaid < 0)
            EXPECT_EQ(waitingRewards(), 1);
        else
            EXPECT_EQ(waitingRewards() * 10 + secondPaid, 1);
    }
}

TEST_F(AdsTest, TheFirstVideoOfADayPaysTwoKeysWithTheBannerAndLaterOnesABox) {
    tutorialDone();
    phone({Corvala::videoAd_01});
    VideoButtonHelper button;
    EXPECT_FALSE(button.OnEnable());
    PlayerInfo& p = PlayerInfo::Instance();
    button.OnClick("FrontUI");
    frames();
    EXPECT_EQ(p.amountOfKeys(), 2);
    EXPECT_FALSE(p.dirty());
    EXPECT_EQ(waitingRewards(), 0);
    EXPECT_EQ(UIScreenController::CountWaitingSlideIns(SlideInType::finishSurvey,
                                                       Strings::Get(std::string_view("UI_YOU_GOT")),
                                                       Strings::Get(std::string_view("UPGRADES_KEY"))),
              1);
    EXPECT_TRUE(button.OnEnable());
    button.OnClick("FrontUI");
    frames();
    EXPECT_EQ(p.amountOfKeys(), 2);
    ASSERT_EQ(waitingRewards(), 1);
    EXPECT_EQ(lastReward().origin, CelebrationRewardOrigin::MysteryBox);
    SetNow(2024, 5, 6);
    EXPECT_FALSE(button.OnEnable());
    button.OnClick("FrontUI");
    frames();
    EXPECT_EQ(p.amountOfKeys(), 4);
}

// A stop at any write of a video's prize: after the restart the day's flag and the prize are both
// kept, or neither is (and the next video pays the day's prize); never the flag without the prize.
TEST_F(AdsTest, AStopAtAnyWriteOfAVideoPrizeKeepsTheClaimAndThePrizeTogether) {
    using Tovrik::Common::FileUtil;
    const auto pendingKeys = [] {
        int n = 0;
        for (const CelebrationReward& r : PlayerInfo::Instance()._pendingRewards)
            if (r.rewardType == CelebrationRewardType::keys) ++n;
        return n;
    };
    for (int writesLeft = 0; writesLeft <= 2; ++writesLeft) {
        SCOPED_TRACE("the process ends after " + std::to_string(writesLeft) + " writes");
        std::filesystem::remove_all(SaveFolder());
        std::filesystem::create_directories(SaveFolder());
        PlayerInfo::Reset();
        RewardManager::ResetForTests();
        PlayerInfo::Instance().Init();
        tutorialDone();
        phone({Corvala::videoAd_01});
        PrizeCycleVideoButton button(PrizeCycleVideoButton::Kind::QuickButton);
        ASSERT_EQ(button.Setup().prizeType, UI::VideoAdPrizes::VideoAdPrizeType::DailyVideoPrize);
        int left = writesLeft;
        FileUtil::SetWriteHook([&left](FileUtil::WriteStep step, const std::string& target) {
            if (target.find("playerdata") == std::string::npos) return;
            if (step == FileUtil::WriteStep::Open && left-- <= 0)
                throw std::runtime_error("the process ended");
            if (left < 0) throw std::runtime_error("the process ended");
        });
        button.OnClick();
        frames();
        FileUtil::SetWriteHook(nullptr);
        PlayerInfo::Reset();
        PlayerInfo::Instance().Init();
        EXPECT_EQ(pendingKeys(),
                  PlayerInfo::Instance().DailyRecords().lastTimeAVideoForKeysWasSeen() ? 1 : 0);
    }
}

TEST_F(AdsTest, AVideoButtonElsewhereAsksForNoPlacement) {
    tutorialDone();
    native::Simulator& sdk = phone({Corvala::videoAd_01});
    VideoButtonHelper button;
    button.OnClick("RandomUI");
    const auto shows = sdk.callsOf("ShowVideo");
    ASSERT_EQ(shows.size(), 1u);
    EXPECT_EQ(std::get<std::string>(shows[0].args.at(0)), "");
    frames();
    EXPECT_EQ(PlayerInfo::Instance().amountOfKeys(), 0);
}

TEST_F(AdsTest, TheBagIsOfferedOnlyWithItsSwitchASimAndTwoMissionSets) {
    tutorialDone();
    phone({Corvala::videoAd_09});
    struct Case {
        const char* name;
        bool canVideo, sim;
        int sets;
        bool offered;
    };
    for (const Case& c : {Case{"eligible", true, true, 2, true}, Case{"one set", true, true, 1, false},
                          Case{"no sets", true, true, 0, false}, Case{"no SIM", true, false, 2, false},
                          Case{"switch off", false, true, 2, false}}) {
        OnlineSettings::SetForTests(c.canVideo ? std::map<std::string, std::string>{{"CanVideo", "true"}}
                                               : std::map<std::string, std::string>{});
        Globals::hasSIM = c.sim;
        PlayerInfo::Instance().Missions().missionCompletedSum(c.sets);
        MainBagVideoHelper bag;
        EXPECT_EQ(bag.OnCheckBagVideo(), c.offered) << c.name;
    }
}

// The menu scene's bag: an offered bag drops, then shakes with its effect and its click area shown
// over it; a bag not offered lies in the drop's end pose with its area hidden.
TEST_F(AdsTest, TheMenuBagDropsThenShakesWithItsAreaOverIt) {
    tutorialDone();
    phone({Corvala::videoAd_09});
    Globals::hasSIM = true;
    PlayerInfo::Instance().Missions().missionCompletedSum(2);
    for (const bool offered : {true, false}) {
        SCOPED_TRACE(offered ? "offered" : "not offered");
        OnlineSettings::SetForTests(offered ? std::map<std::string, std::string>{{"CanVideo", "true"}}
                                            : std::map<std::string, std::string>{});
        eng::Node& bag = engine.world().create("video_bag");
        auto& clips = bag.add<eng::ClipPlayer>();
        clips.playAutomatically = false;
        clips.addClip(std::make_shared<eng::Clip>("video_bag_drop", 1.2f, 30.0f, eng::WrapMode::ClampForever),
                      "video_bag_drop");
        clips.addClip(std::make_shared<eng::Clip>("video_bag_shake", 1.6f, 30.0f, eng::WrapMode::Loop),
                      "video_bag_shake");
        eng::Node& effect = engine.world().create("ShakeEffect");
        effect.setParent(&bag);
        eng::Node& area = engine.world().create("VideoArea");
        area.activate(true);
        eng::Node& cameraNode = engine.world().create("MenuCamera");
        cameraNode.xform().setPosition({0, 0, -60});
        auto& helper = bag.add<MainBagVideoHelper>();
        helper.m_bagShakeEffect = &effect;
        helper.m_camera = &cameraNode.add<eng::Camera>();
        bag.xform().setPosition({10, 0, 0});
        helper.Init(&area);
        EXPECT_EQ(helper.OnCheckBagVideo(), offered);
        EXPECT_FALSE(area.isActiveSelf()) << "hidden until the bag has dropped";
        for (int i = 0; i < 120; ++i) engine.runFrame(1.0 / 60);
        const eng::ClipState* shake = clips.state("video_bag_shake");
        const eng::ClipState* drop = clips.state("video_bag_drop");
        ASSERT_TRUE(shake && drop);
        EXPECT_EQ(shake->enabled(), offered);
        EXPECT_EQ(effect.isActiveSelf(), offered);
        EXPECT_EQ(area.isActiveSelf(), offered);
        if (!offered) {
            EXPECT_GE(drop->normalizedTime(), 1.0f) << "held in the drop's end pose";
        }
        engine.world().destroy(bag);
        engine.world().destroy(area);
        engine.world().destroy(cameraNode);
        frames(1);
    }
}

// The coin shop's quick video button: hidden while a popup shows and back when the last one closes;
// its click plays the shop placement.
TEST_F(AdsTest, TheQuickVideoButtonStepsAsideForPopups) {
    tutorialDone();
    native::Simulator& sdk = phone({Corvala::videoAd_01});
    eng::Node& holder = engine.world().create("QuickVideo");
    holder.activate(false);
    eng::Node& button = engine.world().create("Button");
    button.setParent(&holder);
    auto& quick = holder.add<QuickVideoButtonHelper>();
    quick._hideWhenPopupsActive = {&button};
    holder.activate(true);
    EXPECT_TRUE(button.isActiveSelf());
    UIScreenController::OnPopupShown().invoke("SomePopup");
    EXPECT_FALSE(button.isActiveSelf());
    UIScreenController::OnLastPopupClosed().invoke();
    EXPECT_TRUE(button.isActiveSelf());
    const std::size_t before = sdk.callsOf("ShowVideo").size();
    quick.OnClick();
    EXPECT_EQ(sdk.callsOf("ShowVideo").size(), before + 1);
    EXPECT_TRUE(quick.button().waiting());
    holder.activate(false);
    UIScreenController::OnPopupShown().invoke("SomePopup");
    EXPECT_TRUE(button.isActiveSelf()) << "an inactive button hears no popups";
    engine.world().destroy(holder);
    frames(1);
}

// A click on the quick video button: the main-menu line, a new player's first click, then the video and
// its ad line.
TEST_F(AdsTest, TheQuickVideoButtonLogsItsClickBeforeItsVideo) {
    NewerGuideLogHelper::ResetForTests();
    tutorialDone(false);
    NewerGuideLogHelper::CheckIsNewPlayer();
    tutorialDone();
    native::Simulator& sdk = phone({Corvala::videoAd_01}, Answer::Silent);
    std::vector<std::string> heard;
    AnalyticsHooks& hooks = AnalyticsHooks::current();
    const auto saved = hooks.simpleStr;
    hooks.simpleStr = [&](const std::string& type, const std::string& key, const std::string& value,
                          const std::string&) {
        heard.push_back(type + "/" + key + "/" + value + " after " +
                        std::to_string(sdk.callsOf("ShowVideo").size()) + " videos");
    };
    eng::Node& holder = engine.world().create("QuickVideo");
    auto& quick = holder.add<QuickVideoButtonHelper>();
    frames(1);
    heard.clear();
    quick.OnClick();
    hooks.simpleStr = saved;
    EXPECT_EQ(heard, (std::vector<std::string>{"MainMenu/MainMenu/Video after 0 videos",
                                               "NewerGuide/FirstClickMain/Video after 0 videos",
                                               "Ad/VideoAd/11 after 1 videos"}));
    engine.world().destroy(holder);
    frames(1);
    NewerGuideLogHelper::ResetForTests();
}

// The video button's award sets the time back to its normal pace and tells the front screen to redraw
// its video buttons, through the SDK's receiver or, without one, by itself.
TEST_F(AdsTest, AVideoButtonsAwardPutsTheTimeScaleBackToOne) {
    tutorialDone();
    phone({Corvala::videoAd_01});
    int refreshes = 0;
    const eng::ScopedConnection refreshed =
        CorvalaSDKController::VideoRefreshUIEvent.subscribeScoped([&] { ++refreshes; });
    for (const bool receiver : {true, false}) {
        SCOPED_TRACE(receiver ? "with the receiver" : "without it");
        if (!receiver) {
            engine.world().destroy(CorvalaSDKController::SharedInstance()->node());
            frames(1);
            ASSERT_EQ(CorvalaSDKController::SharedInstance(), nullptr);
        }
        refreshes = 0;
        eng::Time::setTimeScale(0.0f);
        VideoButtonHelper button;
        button.OnEnable();
        button.GiveAward();
        EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1.0f);
        EXPECT_EQ(refreshes, 1);
    }
}

// The quick video button draws its prize with the icon set-ups of the prize's kind, on the button's
// own icon, mask panel and glint where a set-up names none; the set-ups of other kinds are turned off.
TEST_F(AdsTest, TheQuickVideoButtonDrawsItsPrizeWithTheSetUpsOfItsKind) {
    tutorialDone();
    phone({Corvala::videoAd_01});
    using UI::VideoAdPrizes::VideoAdPrizeType;
    eng::World& world = engine.world();
    eng::Node& holder = world.create("QuickVideo");
    holder.activate(false);
    auto& icon = world.create("Icon", &holder).add<ui::Sprite>();
    auto& mask = world.create("Mask", &holder).add<ui::Panel>();
    auto& coinsMask = world.create("CoinsMask", &holder).add<ui::Panel>();
    eng::Node& glint = world.create("Glint", &holder);
    auto& quick = holder.add<QuickVideoButtonHelper>();
    quick._defaultIconSprite = &icon;
    quick._defaultMaskPanel = &mask;
    quick._defaultRotateGlint = &glint;
    for (VideoAdPrizeType kind : {VideoAdPrizeType::DailyVideoPrize, VideoAdPrizeType::Coins}) {
        QuickVideoButtonPrizeIconSetup setup;
        setup._prizeType = kind;
        setup._iconPosition = {0, 14, 0};
        setup._iconRotation = {0, 0, -12};
        setup._iconHeight = 64;
        setup._iconMask = std::make_shared<eng::Texture2D>(4, 4);
        if (kind == VideoAdPrizeType::Coins) setup.maskPanel(&coinsMask);
        quick._prizeIconSetups.push_back(setup);
    }
    holder.activate(true);
    // Today's first video: the keys, on the button's own widgets.
    EXPECT_EQ(icon.spriteName, "icon_key_cloud");
    EXPECT_EQ(icon.height, 64);
    EXPECT_NEAR(icon.node().xform().localPosition().y, 14.0f, 1e-4f);
    EXPECT_TRUE(mask.node().isActiveSelf());
    EXPECT_FALSE(coinsMask.node().isActiveSelf()) << "the coins' set-up is not on display";
    EXPECT_FLOAT_EQ(mask.clipRegion.z, static_cast<float>(icon.width));
    EXPECT_FLOAT_EQ(mask.clipRegion.w, 64.0f);
    EXPECT_EQ(mask.clipRegion.x, 0.0f)
        << "the cut is centred where the icon stands, not off by its world place";
    EXPECT_EQ(mask.clipTexture, quick._prizeIconSetups[0]._iconMask) << "the keys' mask cuts the icon";
    EXPECT_NEAR(glint.xform().localEulerAngles().z, 12.0f, 1e-3f)
        << "the glint turns back by the icon's turn";

    // With the day's keys taken the cycle's first prize shows, with its own mask panel.
    PlayerInfo::Instance().DailyRecords().lastTimeAVideoForKeysWasSeen(true);
    holder.activate(false);
    holder.activate(true);
    EXPECT_EQ(icon.spriteName, "Icon_coin_pouch_larger");
    EXPECT_TRUE(coinsMask.node().isActiveSelf());
    EXPECT_EQ(coinsMask.clipTexture, quick._prizeIconSetups[1]._iconMask);
    EXPECT_FALSE(mask.node().isActiveSelf());
    world.destroy(holder);
    frames(1);
}

// The revive offer's video button names itself, steps aside on a click and revives only for its own
// placement: another video leaves the in-run purchase flags as they were.
TEST_F(AdsTest, TheSaveMeVideoButtonRevivesOnlyForItsOwnVideo) {
    eng::World& world = engine.world();
    eng::Node& holder = world.create("VideoSaveMe");
    holder.activate(false);
    auto& title = world.create("Title", &holder).add<ui::Label>();
    auto& button = holder.add<VideoSaveMe>();
    button.saveMeTitle = &title;
    holder.activate(true);
    EXPECT_EQ(title.text, Strings::Get(std::string_view("SAVE_ME_POPUP_BUTTON_LABEL")));
    for (const std::string& id : {std::string(Corvala::videoAd_07), std::string(Corvala::videoAd_04)}) {
        SCOPED_TRACE(id);
        SaveMeManager::SetPurchaseFlags();
        button.VideoSuccess(id);
        const bool own = id == Corvala::videoAd_04;
        EXPECT_EQ(SaveMeManager::IS_PURCHASE_MADE_FROM_INGAME, !own);
        EXPECT_EQ(SaveMeManager::IS_PURCHASE_RUNNING_INGAME, !own);
    }
    button.OnClick();
    EXPECT_FALSE(holder.isActiveSelf());
    SaveMeManager::ClearPurchaseFlags();
    world.destroy(holder);
    frames(1);
}

// The shop's own video button row offers today's keys until they are taken, then a box; a click hides
// the row while its video plays.
TEST_F(AdsTest, TheShopVideoRowOffersKeysThenABoxAndStepsAsideOnAClick) {
    tutorialDone();
    phone({Corvala::videoAd_02});
    for (const bool keysTaken : {false, true}) {
        SCOPED_TRACE(keysTaken ? "keys taken today" : "keys not taken");
        if (keysTaken) PlayerInfo::Instance().DailyRecords().lastTimeAVideoForKeysWasSeen(true);
        eng::Node& row = engine.world().create("VideoButtonRow");
        row.activate(false);
        eng::Node& keys = engine.world().create("Keys");
        eng::Node& box = engine.world().create("Box");
        keys.setParent(&row);
        box.setParent(&row);
        auto& button = row.add<VideoButtonRow>();
        button.keyContainer = &keys;
        button.boxContainer = &box;
        row.activate(true);
        EXPECT_EQ(keys.isActiveSelf(), !keysTaken);
        EXPECT_EQ(box.isActiveSelf(), keysTaken);
        button.OnClick();
        EXPECT_FALSE(row.isActiveSelf());
        EXPECT_TRUE(button.button().waiting());
        engine.world().destroy(row);
        frames(1);
    }
}

TEST_F(AdsTest, TheVideoBoxTellsItsListenerAndNeverPlaysWithoutAVideo) {
    tutorialDone();
    struct Case {
        const char* name;
        bool ready;
        Answer answer;
        std::vector<std::string> heard;
        std::size_t shows;
    };
    const Case cases[] = {
        {"watched", true, Answer::Own, {"true"}, 1},
        {"failed, then finished", true, Answer::Fail, {"false", "true"}, 1},
        {"another slot", true, Answer::Other, {}, 1},
        {"no video", false, Answer::Own, {"false"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        native::Simulator& sdk =
            phone(c.ready ? std::set<std::string>{Corvala::videoAd_07} : std::set<std::string>{}, c.answer);
        const std::size_t before = sdk.callsOf("ShowVideo").size();
        VideoMysteryBoxButton box;
        std::vector<std::string> heard;
        box.FinshVideoMysteryBox = [&](const std::string& id, const std::string& ok) {
            EXPECT_EQ(id, Corvala::videoAd_07);
            heard.push_back(ok);
        };
        box.OnRelease();
        frames();
        // The SDK's resume may come before the reward: the listener still hears the finish.
        if (c.answer == Answer::Fail) platformSays("OnVideoReward", Corvala::videoAd_07);
        EXPECT_EQ(heard, c.heard);
        EXPECT_EQ(sdk.callsOf("ShowVideo").size() - before, c.shows);
    }
}
