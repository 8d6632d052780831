#include "app/OpenScreen.h"

#include "app/FrameCapture.h"
#include "app/GameTypes.h"
#include "app/TapDriver.h"
#include "app/previews/AccountPreview.h"
#include "app/previews/AdPreview.h"
#include "app/previews/DuelPreview.h"
#include "app/previews/FragmentPreview.h"
#include "app/previews/HolidayPreview.h"
#include "app/previews/LeaguePreview.h"
#include "app/previews/LimitedOfferPreview.h"
#include "app/previews/OfferPreview.h"
#include "app/previews/PackPreview.h"
#include "app/previews/Previews.h"
#include "app/previews/RacePreview.h"
#include "app/previews/RoomPreview.h"
#include "app/previews/WelfarePreview.h"
#include "debug/menu/DebugMenu.h"
#include "events/festival/EventClock.h"
#include "shop/iap/InAppData.h"
#include "shop/iap/ThirdPaymentManager.h"
#include "shop/store/PayChannelPopups.h"
#include "shop/store/SecondConfirmManager.h"
#include "shop/store/ShopDiscountManager.h"
#include "shop/vip/MonthCardManager.h"
#include "ui/framework/GameLanguage.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/settings/OnlineSettings.h"
#include "data/settings/SampleReplies.h"
#include "data/store/Globals.h"
#include "engine/codec/Png.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/Scenes.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/present/DrawList.h"
#include "engine/present/Presenter.h"
#include "events/festival/TGEventsManagerController.h"
#include "framework/events/Layers.h"
#include "framework/text/CDateTime.h"
#include "meta/catalogue/Rovurirediz.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoPurchases.h"
#include "meta/profile/PlayerInfoSocial.h"
#include "online/account/LoginPopups.h"
#include "online/account/NoticeManager.h"
#include "online/account/profile/NickNamePopup.h"
#include "online/friends/SocialSystemManager.h"
#include "online/platform/Corvala.h"
#include "online/transport/LoadLevelCtrl.h"
#include "shop/offers/CustomizationDataManager.h"
#include "shop/offers/CustomizeGiftNewPopup.h"
#include "shop/offers/GiftPopupSingapore.h"
#include "shop/offers/SpecialGiftPopup.h"
#include "shop/store/StoreDataManager.h"
#include "shop/store/TryRovuriredizPopup.h"
#include "ui/celebration/CelebrationPopup.h"
#include "ui/celebration/RewardManager.h"
#include "ui/framework/HUIModal.h"
#include "ui/framework/ScreenFrameworkTypes.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"
#include "ui/ingame/PlayLoopTypes.h"

namespace velmor_app {

namespace {
constexpr int kCelebrationTapFrame = 60;
// The top run's share button is pressed once its labels are in.
constexpr int kTopRunShareFrame = 420;

// A new, empty data folder, so the profile the menus read is a fresh one.
std::filesystem::path freshDataFolder() {
    std::random_device rd;
    for (int attempt = 0; attempt < 16; ++attempt) {
        const auto dir = std::filesystem::temp_directory_path() / ("velmor-open-" + std::to_string(rd()));
        std::error_code ec;
        if (std::filesystem::create_directory(dir, ec)) return dir;
    }
    return {};
}

std::string describe(const UIScreenController& c) {
    std::string line = "screens [";
    for (const std::string& s : c.screenStack()) line += (line.back() == '[' ? "" : ", ") + s;
    line += "], popups [";
    for (const std::string& p : c.popupQueueNames()) line += (line.back() == '[' ? "" : ", ") + p;
    return line + "]";
}
}  // namespace

bool OpenByName(eng::Engine& engine, const std::string& name, std::string& error) {
    UIScreenController* c = UIScreenController::Instance();
    if (!c) {
        error = "the menu scene has no screen controller";
        return false;
    }
    const bool isScreen =
        eng::Resources::exists(std::string(UIScreenController::SCREEN_RESOURCE_PATH) + name, ".node.json");
    const bool isPopup =
        eng::Resources::exists(std::string(UIScreenController::POPUP_RESOURCE_PATH) + name, ".node.json");
    if (holidaypreview::IsEnvelope(name)) return holidaypreview::OpenEnvelope(name, error);
    // The developer menu over the front screen, open at its engine submenu.
    if (name == "DebugMenu" || name == "DebugMenu.Engine") {
        UIScreenController::PushScreen("FrontUI");
        DebugMenu* menu = DebugMenu::instance();
        if (!menu) {
            error = "no engine for the debug menu";
            return false;
        }
        menu->Open();
        if (name == "DebugMenu.Engine") menu->Open(menu->root().FindSubMenu(DebugMenu::kEngineMenu));
        return true;
    }
    if (holidaypreview::IsCentreShare(name)) return OpenByName(engine, "FrontUIActCenterPopup", error);
    if (name == "HModalPopup" || name == "HUIModal") {
        UIScreenController::PushScreen("FrontUI");
        HUIModal* dialog = HUIModal::instance();
        if (!dialog) {
            error = "no layout Prefabs/UI/HModalPopup";
            return false;
        }
        dialog->Show(
            c->popupAnchor ? *c->popupAnchor : c->node(), Strings::Get(std::string_view("DIALOG_TIP_TITLE")),
            Strings::Get(std::string_view("QUIT_GAME_QUESTION")), HUIModal::Action{}, HUIModal::Action{},
            Strings::Get(std::string_view("OK")), Strings::Get(std::string_view("UI_LAYOUT_CANCEL")));
        return true;
    }
    // The one-button notice, with the notice a profile kept from a newer version gives.
    if (name == "PublicTipsPopup") {
        UIScreenController::PushScreen("FrontUI");
        c->PublicTipsPopupOnSureBtn = [] { UIScreenController::CloseTopPopup(); };
        UIScreenController::QueuePopupWithMessResult(
            name, Strings::Get(std::string_view("PROFILE_NEWER_VERSION")), false);
        return true;
    }
    // A banner or the message label over the front screen, with a sample of what a feature would send.
    if (name.rfind("SlideIn.", 0) == 0 || name == "Message") {
        using T = UIScreenController::SlideInType;
        using R = UIScreenController::SlideIn;
        const std::string kind = name == "Message" ? name : name.substr(8);
        UIScreenController::PushScreen("FrontUI");
        if (kind == "Message") {
            UIScreenController::QueueMessage(Strings::Get(std::string_view("UI_DUEL_START")), 5.0f, false);
        } else if (kind == "Mission") {
            UIScreenController::QueueSlideIn(
                R(T::Mission,
                  Strings::Get(std::string_view("MISSION_EARNCOIN_ULTRASHORT_DESCRIPTION"), {"100"})));
        } else if (kind == "MissionSet") {
            UIScreenController::QueueSlideIn(R(T::MissionSet));
        } else if (kind == "ErrorMessage") {
            UIScreenController::QueueErrorMessageSlidein(
                Strings::Get(std::string_view("NETWORK_ERROR_PLAIN")));
        } else if (kind == "TwoLineTip") {
            UIScreenController::QueueSlideIn(
                R(T::TwoLineTip, Strings::Get(std::string_view("UI_SCORE_CHALLENGE_DONE"))));
        } else if (kind == "Unlock") {
            UIScreenController::QueueSlideIn(R(T::Unlock, "Double Coins"));
        } else if (kind == "TopRunTimer") {
            UIScreenController::QueueSlideIn(R(T::TopRunTimer, 45));
        } else if (kind == "Brag") {
            UIScreenController::QueueSlideIn(R(T::Brag));
        } else if (kind == "ViravevIntegralWall") {
            UIScreenController::QueueSlideIn(R(T::ViravevIntegralWall, "5"));
        } else if (kind == "finishSurvey") {
            // A finished survey's: the banner's own two lines, two keys.
            UIScreenController::QueueSlideIn(R(T::finishSurvey, "", "", 2));
        } else if (kind == "AwardFinish") {
            UIScreenController::QueueSlideIn(
                R(T::AwardFinish, UIScreenController::AwardFinshType::Coin,
                  Strings::Get(std::string_view("AWARDFINISH_SLIDEIN_LINE1")),
                  Strings::Get(std::string_view("AWARDFINISH_SLIDEIN_LINE2_COIN")), 300));
        } else {
            error = "no sample for the banner " + kind;
            return false;
        }
        return true;
    }
    // The item shop with VIP cards on sale while the bigger-jackpot event runs: the card rows, and the
    // mystery-box row unfolded by itself.
    if (name == "UpgradesUI_shop.Offers") {
        auto settings = eventclock::ScheduleSettings("BiggerJackpot", "", 1);
        settings.insert({{"ShowSuperVIP", "true"}, {"ShowWhiteGoldVIP", "true"}});
        OnlineSettings::SetForTests(settings);
        TGEventsManagerController::instance().StartEventTimer();
        return OpenByName(engine, "UpgradesUI_shop", error);
    }
    if (name.rfind("EventsPopup.", 0) == 0) return OpenByName(engine, "EventsPopup", error);
    // The testers' panel lists its entries only while the server's switch lets the tester in: the
    // preview turns it on, with a sample server date for the label.
    if (name == "DebugSystemPopup" && !OnlineSettings::instance().HasDebugSystemOn())
        OnlineSettings::SetForTests({{"debugSystem", "true"}, {"share_systime", "2026-12-31 09:30:00"}});
    // The pause screen's top-run section, with its medals: shown once the day's word is complete.
    if (name == "PauseUI.TopRun") {
        PlayerInfo& profile = PlayerInfo::Instance();
        profile.Set<PlayerInfo::Key::DailyWord>(std::string("RUN"));
        profile.Set<PlayerInfo::Key::DailyWordUnlockMask>(7);
        return OpenByName(engine, "PauseUI", error);
    }
    // Last week's second place paid out: the player's character waits in its idles for the high five.
    // With the race results' share on, the reveal offers to share it (the capture taps through it).
    // A mystery box waits to be opened, and its prize table is open over it (the capture taps the
    // prize button once it slid in).
    if (name == "CelebrationPopup.Prizes") {
        RewardManager::AddRewardToUnlock(
            CelebrationReward(CelebrationRewardOrigin::MysteryBox, CelebrationRewardType::coins, 1200, 0, 0));
        return OpenByName(engine, "CelebrationPopup", error);
    }
    // A red packet's prize still to be drawn, under the red packet's title, its draw buttons beside it.
    if (name == "CelebrationPopup.RedPacket") {
        CelebrationReward packet(CelebrationRewardOrigin::RedPacket, CelebrationRewardType::coins, 500, 0, 0);
        packet.isRedPacketAward = true;
        RewardManager::AddRewardToUnlock(packet);
        return OpenByName(engine, "CelebrationPopup", error);
    }
    // A red envelope to share: once revealed, its share button waits under it and the taps wait for
    // the share.
    if (name == "CelebrationPopup.Hongbao") {
        RewardManager::AddRewardToUnlock(CelebrationReward(CelebrationRewardOrigin::ShareHongbao,
                                                           CelebrationRewardType::hongbao, 0, 0, 0));
        return OpenByName(engine, "CelebrationPopup", error);
    }
    // The weekly hunt's box under the hunt's title on the striped background, and an award's bag
    // under the award's title; the capture taps them open.
    if (name == "CelebrationPopup.Hunt" || name == "CelebrationPopup.Award") {
        CelebrationReward r(
            name == "CelebrationPopup.Hunt" ? CelebrationRewardOrigin::WeeklyChallengeMysteryBox
                                            : CelebrationRewardOrigin::Award,
            name == "CelebrationPopup.Hunt" ? CelebrationRewardType::coins : CelebrationRewardType::keys,
            name == "CelebrationPopup.Hunt" ? 800 : 5, 0, 0);
        r.awardTitle = "10000";
        r.awardTierType = com::tovrik::awards::AwardTierType::Gold;
        RewardManager::AddRewardToUnlock(r);
        return OpenByName(engine, "CelebrationPopup", error);
    }
    // The first run's gift: a headstart and a score booster, given as the celebration opens.
    if (name == "CelebrationPopup.FirstPlayGift") {
        RewardManager::AddRewardToUnlock(CelebrationReward(CelebrationRewardOrigin::FirstPlayGift,
                                                           CelebrationRewardType::firstplaygift, 0, 0, 0));
        return OpenByName(engine, "CelebrationPopup", error);
    }
    // A board won (a gift's or a wheel's prize): the board's celebration.
    if (name == "CelebrationPopup.BoardUnlock") {
        UIScreenController::ShowUnlockAnimationForHoverboard(Rovurirediz::BoardType::starboard);
        return OpenByName(engine, "CelebrationPopup", error);
    }
    // The shop selling hoverboards as store packs (no hoverboards for coins): the largest pack with its
    // struck price.
    if (name == "UpgradesUI_shop.HoverboardPacks") {
        OnlineSettings::SetForTests({{"IsHoverboardCoinBuyOn", "false"}});
        return OpenByName(engine, "UpgradesUI_shop", error);
    }
    if (name == "CelebrationPopup.TopRunShare") {
        OnlineSettings::SetForTests({{"isRealPVPShareEnable", "true"}});
        PlayerInfo::Instance().playerNickName(SampleReplies::Pick("疾风少年", "Gale Kid"));
    }
    if (name == "CelebrationPopup.TopRun" || name == "CelebrationPopup.TopRunShare") {
        CelebrationReward medal;
        medal.origin = CelebrationRewardOrigin::TopRun;
        medal.rewardType = CelebrationRewardType::topRun;
        medal.rank = 2;
        medal.score = 260000;
        medal.weekNumber = 42;
        RewardManager::AddRewardToUnlock(medal);
        return OpenByName(engine, "CelebrationPopup", error);
    }
    // A new best score that passed two friends: the brag celebration over the player's avatar.
    if (name == "CelebrationPopup.NewHighScore") {
        PlayerInfo& profile = PlayerInfo::Instance();
        profile.corvalaUserId("20251230");
        auto fellow = [](const char* id, const std::string& nick, const char* role, int score) {
            GFellow f;
            f.Id = id;
            f.Name = nick;
            f.Profile = role;
            f.Score = score;
            return f;
        };
        SocialSystemManager& fellows = SocialSystemManager::Instance();
        // The friend passed shows a downloaded picture, already in the picture cache.
        fellows.SocialSystem.GFellows = {
            fellow("f1", SampleReplies::Pick("疾风少年", "Gale Kid"), "nimble", 48210),
            fellow("f2", SampleReplies::Pick("铁轨飞人", "Rail Flyer"), previews::kSampleHeadUrl, 20960),
            fellow("f3", SampleReplies::Pick("滑板达人", "Board Ace"), "lucy", 18300)};
        fellows.InitLeaderboard();
        previews::CacheSamplePicture(std::filesystem::path("Textures") / "Friends" / "SampleFriend2.png",
                                     std::string(previews::kSampleHeadUrl) + "96");
        // The brag is a phone's: it needs the SIM card beside the switch.
        Globals::hasSIM = true;
        profile.Social().socialsystemOldScore(15000);
        profile.Social().socialsystemNewScore(21450);
        profile.highestScore(21450);
        OnlineSettings::SetForTests({{"IsFacebookCharacterOn", "true"}});
        RewardManager::AddRewardToUnlock(CelebrationReward(CelebrationRewardOrigin::NewHighScore,
                                                           CelebrationRewardType::highscore, 0, 0, 0));
        return OpenByName(engine, "CelebrationPopup", error);
    }
    // The weekly tournament with last week's reward waiting: the results panel with its collect button.
    if (name == "TopRunUI.Results") return OpenByName(engine, "TopRunUI", error);
    // The weekly tournament with no week known (offline): the offline panel and the bands.
    if (name == "TopRunUI.Offline") return OpenByName(engine, "TopRunUI", error);
    // The challenge ranking in its reward period, with the collect button.
    if (name == "RealRankUI.Reward") return OpenByName(engine, "RealRankUI", error);
    // The friends screen on its leaderboard page.
    if (name == "FriendsUI.Leaderboard") return OpenByName(engine, "FriendsUI", error);
    // The add-friend popup on its nearby tab.
    if (name == "Invite_Friends_Popup.Near") return OpenByName(engine, "Invite_Friends_Popup", error);
    // The game-over screen on its top-run page, with the friends grid.
    if (name == "GameoverUI.Friends") return OpenByName(engine, "GameoverUI", error);
    // The same page listing the friend system's fellows, with the invite row at the end.
    if (name == "GameoverUI.Fellows") return OpenByName(engine, "GameoverUI", error);
    // The same page with the weekly tournament on: its bands in place of the friends.
    if (name == "GameoverUI.TopRun") return OpenByName(engine, "GameoverUI", error);
    // The second confirmation asking for the payment method: the coins missing, to pay by WeChat,
    // Alipay or the phone bill at a fifth off.
    if (name == "NotEnoughCurrencyPopup.PaymentMethods") {
        ThirdPaymentStruct choice;
        choice.confirmType = 2;
        choice.discount = choice.firstDiscount = 0.8f;
        ThirdPaymentManager::mdata = choice;
        Corvala::isSupportSms = true;
        return OpenByName(engine, "NotEnoughCurrencyPopup", error);
    }
    // The plain second confirmation of an item bought with money: the double coins beside the
    // showcase character.
    if (name == "NotEnoughCurrencyPopup.SecondConfirm") {
        InAppData::Build();
        SecondConfirmManager& record = SecondConfirmManager::instance();
        record.clearProfile();
        record.confirmType = SecondConfirmType::package;
        const std::string id(InAppData::inAppDoubleCoins_20);
        const PurcharseProfile* row = InAppData::inPurchaseData.get(id);
        record.setProfile("", row ? row->desc : Strings::Get("INAPP_DATA_DOUBLE_COINS"),
                          row ? row->price : 20.0f, id, "1");
        return OpenByName(engine, "NotEnoughCurrencyPopup", error);
    }
    // The coin shop of a player who owns the month card, its reward of today still to collect.
    if (name == "CoinsUI_shop.MonthCard") {
        MonthCardManager& card = MonthCardManager::Instance();
        card.HasBoughtVip(true);
        card.RemainingDays(20);
        card.HasCollectedRewardToday = false;
        return OpenByName(engine, "CoinsUI_shop", error);
    }
    // The coin shop of the VIVO channel with the server's third-payment products: its three pay tabs.
    if (name == "CoinsUI_shop.Vivo") {
        InAppData::Build();
        Corvala::SetChannelForTests(Corvala::Channel::CHANNEL_VV);
        std::vector<CoinShopForThirdpay> rows;
        for (const auto& [id, goods] : {std::pair{std::string(InAppData::inAppThirdCoinTier1), 2},
                                        std::pair{std::string(InAppData::inAppThirdKeyTier1), 1}}) {
            CoinShopForThirdpay r;
            r.appDataId = id;
            r.goodsType = goods;
            r.price = 6;
            r.amount = 100;
            rows.push_back(std::move(r));
        }
        StoreDataManager::cData = std::move(rows);
        return OpenByName(engine, "CoinsUI_shop", error);
    }
    // The preferred payment method on a phone with a SIM card: all three methods, Alipay chosen.
    if (name == "PriorityPayments.AllMethods") {
        Corvala::SetSimCardTypeForTests(1);
        PlayerInfo::Instance().Purchases().thirdLastPayType(2);
        return OpenByName(engine, "PriorityPayments", error);
    }
    // The news notice with its picture notice in front.
    if (name == "NoticePopup.Picture") {
        accountpreview::SeedNotices(true);
        return OpenByName(engine, "NoticePopup", error);
    }
    // The league's samples open their layouts (the sample itself was prepared before).
    if (const std::string layout = leaguepreview::LayoutOf(name); layout != name)
        return OpenByName(engine, layout, error);
    if (roompreview::Is(name) && roompreview::LayoutOf(name) != name)
        return OpenByName(engine, roompreview::LayoutOf(name), error);
    // The race panel over the menus, as a race in full swing fills it.
    if (racepreview::Is(name)) {
        UIScreenController::PushScreen("FrontUI");
        UIScreenController::PushScreen("IngameUI");
        return true;
    }
    // A duel run against the sample opponent: the in-run interface with the opponent's panel.
    if (name == "IngameUI.Rival") {
        UIScreenController::PushScreen("FrontUI");
        return true;
    }
    if (name == "IngameUI.Duel") {
        duelpreview::Prepare("PVPWaitSettleScreen");
        UIScreenController::PushScreen("FrontUI");
        return true;
    }
    // The front screen of a player past the first run: its columns and the banner of lottery wins.
    // (the profile says so before the menu scene shows it: RunOpen)
    if (name == "FrontUI.Returning") return OpenByName(engine, "FrontUI", error);
    // The activity screen on the lucky-holiday draw's page (the preview listed the draw).
    if (name == "ActivityScreen.Lucky") return OpenByName(engine, "ActivityScreen", error);
    // The video offers on a phone with every video ready (the preview set the phone up).
    if (adpreview::Is(name)) return OpenByName(engine, adpreview::Layout(name), error);
    if (offerpreview::Is(name) && offerpreview::Layout(name) != name)
        return OpenByName(engine, offerpreview::Layout(name), error);
    if (limitedofferpreview::Is(name) && limitedofferpreview::Layout(name) != name)
        return OpenByName(engine, limitedofferpreview::Layout(name), error);
    if (fragmentpreview::Is(name) && fragmentpreview::ScreenOf(name) != name)
        return OpenByName(engine, fragmentpreview::ScreenOf(name), error);
    // The welfare hub on one of its tabs (the preview set the tab to open on).
    if (welfarepreview::Is(name) && name != "WelfarePopup" && !welfarepreview::IsLuckyRoll(name))
        return OpenByName(engine, "WelfarePopup", error);
    // The menu scene itself opens as it starts: on the front screen.
    if (name == "MenuUI") {
        UIScreenController::PushScreen("FrontUI");
        return true;
    }
    if (!isScreen && !isPopup) {
        error =
            "no screen or popup is called " + name + " (no layout under Prefabs/Screens or Prefabs/Popups)";
        return false;
    }
    if (name == "NoticePopup" && !NoticeManager::Instance().ShowNoticeDetials())
        accountpreview::SeedNotices(false);
    // The account switch the platform would have asked for: from QQ to WeChat.
    if (name == "GotoLoginTipPopup" && GotoLoginTipPopup::curLoginType == 0) {
        GotoLoginTipPopup::preLoginType = GotoLoginTipPopup::QQ;
        GotoLoginTipPopup::curLoginType = GotoLoginTipPopup::WECHAT;
    }
    if (name == "ResumeBackupPopup") ResumeBackupPopup::textType = 1;
    // A carrier purchase to confirm: the six-keys offer.
    if (name == ChinaTelecomSecondConfirmPopUp::NAME)
        ChinaTelecomSecondConfirmPopUp::SetData(InAppData::SixKeys(), Strings::Get("PAY_CHANNEL_SIX_KEYS"),
                                                6.0f, nullptr);
    // The coin shop during a bonus activity of a day: two tiers carry extra coins or keys.
    if (name.starts_with("CoinsUI_")) {
        InAppData::Build();
        std::map<std::string, int32_t> bonus;
        for (const char* id : {"com.tovrik.velmorglidders.keystier5", "com.tovrik.velmorglidders.coinstier5"})
            if (const InAppProfile* p = InAppData::inAppData.get(id)) bonus[p->inAppTierName] = 20;
        ShopDiscountManager::SetActivity(
            1, static_cast<int32_t>(ShopDiscountManager::instance().Now() + 86400), std::move(bonus));
    }
    // Coins missing for a purchase: the pack that covers them.
    // (unless a sample above has filled the record already)
    if (name == "NotEnoughCurrencyPopup" &&
        SecondConfirmManager::instance().confirmType == SecondConfirmType::none) {
        InAppData::Build();
        SecondConfirmManager& record = SecondConfirmManager::instance();
        record.clearProfile();
        record.confirmType = SecondConfirmType::coins;
        record.cost = 5000;
        record.notEnoughCoins = 5000;
        record.appid = "com.tovrik.velmorglidders.coinstier3";
    }
    // The settings' notice; the popup's own default stays for a download that has none.
    if (name == "Publicpopup" && !OnlineSettings::instance().HasValue("notice_title"))
        accountpreview::SeedPublicNotice();
    if (name == "UpdateAppPopup" && !OnlineSettings::instance().HasValue("latestversion_changelist"))
        accountpreview::SeedUpdateApp();
    if (name == "MyMailPopup" || name == "MailDetailPopup") accountpreview::SeedMail();
    if (name == "NewActivityPopup") accountpreview::SeedActivities();
    if (name == "UpgradesUI_shop" || name == "UpgradesUI_quick") accountpreview::SeedShopNotices();
    if (name == "MultiCharAndBoardPopup" || name == "ColorBoardPopup" || name == TryRovuriredizPopup::NAME)
        packpreview::SeedPacks();
    if (name == CustomizeGiftNewPopup::NAME || name == SpecialGiftPopup::NAME ||
        name == GiftPopupSingapore::NAME)
        packpreview::SeedGiftPackages(name);
    // The paid rename asks about the name the player typed, and the friend removal names the friend.
    if (name == "ConfirmChangeNickName") NickNamePopup::nickName = "Kai";
    if (name == "ConfirmRemoveFriendPopup")
        SocialSystemManager::Instance().removeInfo = {"2025123101", "Maya"};
    // The coin-back popup tells of a board look the player had already: its text with the amount.
    if (name == "CustomizationCoinBackPopup") CustomizationDataManager::customizationType = 1;
    // The result of a later run: the first play's gift does not cover it.
    if (name == "GameoverUI") PlayerInfo::firstPlay = false;
    if (name != "FrontUI") UIScreenController::PushScreen("FrontUI");
    // The revive offer and the keys it lacks come up over the run's own interface.
    if (name == "SaveMePopup" || name == "NotEnoughKeysPopup") UIScreenController::PushScreen("IngameUI");
    if (isScreen)
        UIScreenController::PushScreen(name);
    else
        UIScreenController::QueuePopup(name);
    (void)engine;
    return true;
}

int RunOpen(const OpenRequest& request, std::unique_ptr<eng::Presenter> presenter, bool realClock) {
    const std::filesystem::path data = freshDataFolder();
    if (data.empty()) {
        std::fprintf(stderr, "velmor: could not make a fresh data folder\n");
        return 1;
    }
    eng::Application::setPersistentDataPath(data.string());
    int rc = 0;
    {
        eng::Engine engine(realClock ? std::unique_ptr<eng::Clock>(std::make_unique<eng::SteadyClock>())
                                     : std::unique_ptr<eng::Clock>(std::make_unique<eng::VirtualClock>()));
        Layers::RegisterEngineLayers();
        uiframework::registerTypes();
        playloop::registerTypes();
        GameLanguage::Apply();
        LoadLevelCtrl::FinishLoading();
        if (request.name == "FrontUI.Returning")
            PlayerInfo::Instance().Set<PlayerInfo::Key::TutorialCompleted>(true);
        limitedofferpreview::PrepareMenu(request.name);
        // The in-run screens need the run itself (the HUD stops outside the gameplay scene): the
        // gameplay scene joins the menus.
        const bool withRun = request.name.rfind("IngameUI", 0) == 0 || request.name == "SaveMePopup" ||
                             request.name == "NotEnoughKeysPopup";
        if (withRun) RegisterGameTypes();
        if (!engine.scenes().load("MenuUI") ||
            (withRun && !engine.scenes().load("Merge", eng::LoadMode::Additive))) {
            std::fprintf(stderr, "velmor: the menu scene \"MenuUI\" is missing under %s\n",
                         eng::Application::contentPath().c_str());
            rc = 1;
        }
        const bool capture = !request.screenshot.empty();
        std::unique_ptr<eng::PresentLink> link;
        std::unique_ptr<FrameCapture> shot;
        if (rc == 0 && presenter && capture)
            shot = std::make_unique<FrameCapture>(engine, *presenter, request.drawEveryFrame);
        else if (rc == 0 && presenter)
            link = std::make_unique<eng::PresentLink>(engine, *presenter);
        std::string error;
        if (rc == 0) engine.runFrame();
        // A fresh profile has nothing to celebrate: give the celebration a mystery box of coins to reveal,
        // as a run would have won it.
        const bool celebration = request.name == UIScreens::MYSTERYBOX_POPUP;
        if (rc == 0 && celebration && RewardManager::rewardsToUnlockCount() == 0)
            RewardManager::AddRewardToUnlock(CelebrationReward(CelebrationRewardOrigin::MysteryBox,
                                                               CelebrationRewardType::coins, 1200, 0, 0));
        if (rc == 0) previews::Prepare(request.name);
        // The recharge package shows the super gift on sale, to the end of the day after tomorrow.
        if (rc == 0 && request.name == "RechargePackage") {
            const Tovrik::DateTime end = Tovrik::CDateTime::Now() + Tovrik::TimeSpan::FromHours(48);
            OnlineSettings::SetForTests(
                {{"super_gift_time", std::to_string(end.Year() * 10000 + end.Month() * 100 + end.Day())},
                 {"in_app_super_gift", "12000;10;10"}});
        }
        if (rc == 0 && !OpenByName(engine, request.name, error)) {
            std::fprintf(stderr, "velmor: --open %s: %s\n", request.name.c_str(), error.c_str());
            rc = 2;
        }
        for (int i = 0; rc == 0 && !engine.hasQuit(); ++i) {
            if (presenter && !presenter->pollEvents()) break;
            if ((capture || !presenter) && i >= request.frames) break;
            if (!capture && presenter && request.frames > 0 && i >= request.frames) break;
            // A capture shows the whole reveal: the closed box is tapped open after a second, as a
            // player would (in the window the player taps).
            if (capture && celebration && i == kCelebrationTapFrame)
                if (UIScreen* popup = UIScreenController::GetScreenFromCache(request.name))
                    TapNode(popup->node());
            if (capture &&
                (request.name == "CelebrationPopup.Hunt" || request.name == "CelebrationPopup.Award") &&
                i == kCelebrationTapFrame)
                if (UIScreen* popup = UIScreenController::GetScreenFromCache("CelebrationPopup"))
                    TapNode(popup->node());
            if (capture && request.name == "CelebrationPopup.Prizes" && i == kCelebrationTapFrame)
                if (auto* popup = dynamic_cast<CelebrationPopup*>(
                        UIScreenController::GetScreenFromCache("CelebrationPopup"));
                    popup && popup->prizeButtonNormal)
                    TapNode(*popup->prizeButtonNormal);
            // The top run's share: the high five, then the share button once the labels are in.
            if (capture && request.name == "CelebrationPopup.TopRunShare" &&
                (i == kCelebrationTapFrame || i == kTopRunShareFrame))
                if (auto* popup = dynamic_cast<CelebrationPopup*>(
                        UIScreenController::GetScreenFromCache("CelebrationPopup"))) {
                    if (i == kCelebrationTapFrame)
                        TapNode(popup->node());
                    else if (popup->shareBtn)
                        TapNode(*popup->shareBtn);
                }
            if (i == 10) previews::Finish(request.name);
            if (shot) shot->beforeFrame(i, request.frames);
            engine.runFrame();
        }
        if (rc == 0 && capture) {
            const eng::DrawList* drawn = shot ? &shot->finish().lastList() : nullptr;
            auto image = presenter ? presenter->capture() : std::nullopt;
            const std::string png = image ? codec::encodePng(*image) : std::string{};
            std::ofstream out(request.screenshot, std::ios::binary);
            if (png.empty() || !out.write(png.data(), static_cast<std::streamsize>(png.size()))) {
                std::fprintf(stderr, "velmor: could not write the screenshot %s\n",
                             request.screenshot.c_str());
                rc = 1;
            } else {
                std::printf("velmor screenshot: %s, %dx%d, presenter %s, %d of %d frames drawn\n",
                            request.screenshot.c_str(), image->width, image->height, presenter->name(),
                            shot ? shot->framesDrawn() : 0, engine.time().frameCount);
                // With VELMOR_SHOT_PROBES, every text the picture shows, one a line, as a run's
                // screenshot prints them.
                if (drawn && std::getenv("VELMOR_SHOT_PROBES"))
                    for (const eng::Item2D& item : drawn->items2D) {
                        if (item.kind != eng::Item2D::Kind::Text || item.text.empty()) continue;
                        std::string text = item.text;
                        std::replace(text.begin(), text.end(), '\n', ' ');
                        std::printf("shot text %s\n", text.c_str());
                    }
            }
        }
        if (rc == 0)
            if (UIScreenController* c = UIScreenController::Instance())
                std::printf("velmor open %s: %s\n", request.name.c_str(), describe(*c).c_str());
        // Written out now: an exit report of the sanitizers ends the process without flushing.
        std::fflush(stdout);
        link.reset();
        shot.reset();
        engine.requestQuit();
    }
    std::error_code ec;
    std::filesystem::remove_all(data, ec);
    return rc;
}

}  // namespace velmor_app
