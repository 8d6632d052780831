#include "app/OpenScreen.h"

#include "app/AdPreview.h"
#include "app/ChallengePreview.h"
#include "app/CollectPreview.h"
#include "app/FestivalActivityPreview.h"
#include "app/FestivalPreview.h"
#include "app/FragmentPreview.h"
#include "app/FrameCapture.h"
#include "app/FriendsPreview.h"
#include "app/GameTypes.h"
#include "app/HolidayPreview.h"
#include "app/LeaguePreview.h"
#include "app/LimitedOfferPreview.h"
#include "app/LotteryPreview.h"
#include "app/OfferPreview.h"
#include "app/RacePreview.h"
#include "app/RoomPreview.h"
#include "app/ScheduledEventPreview.h"
#include "app/TapDriver.h"
#include "app/TopRunPreview.h"
#include "app/TreasurePreview.h"
#include "app/WelfarePreview.h"
#include "debug/menu/DebugMenu.h"
#include "events/festival/EventClock.h"
#include "shop/iap/InAppData.h"
#include "shop/iap/ThirdPaymentManager.h"
#include "shop/store/PayChannelPopups.h"
#include "shop/store/SecondConfirmManager.h"
#include "shop/store/ShopDiscountManager.h"
#include "ui/framework/GameLanguage.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <set>

#include "data/settings/MyJsonData.h"
#include "data/settings/OnlineSettings.h"
#include "data/store/Globals.h"
#include "engine/codec/Png.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/Scenes.h"
#include "engine/core/World.h"
#include "engine/net/Reach.h"
#include "engine/platform/Application.h"
#include "engine/platform/WallClock.h"
#include "engine/present/Presenter.h"
#include "events/activities/SpecificActivity.h"
#include "events/festival/TGEventsManagerController.h"
#include "framework/events/Layers.h"
#include "framework/text/CDateTime.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoBoards.h"
#include "meta/profile/PlayerInfoSocial.h"
#include "online/account/LoginPopups.h"
#include "online/account/NoticeManager.h"
#include "online/account/mail/MailDetailPopup.h"
#include "online/account/mail/MailManager.h"
#include "online/account/profile/PlayerInfoManager.h"
#include "online/account/profile/PlayerInfoPopup.h"
#include "online/friends/SocialSystemManager.h"
#include "online/platform/Corvala.h"
#include "online/platform/SinaRecords.h"
#include "online/social/SocialManager.h"
#include "online/transport/AsyncImageDownload.h"
#include "online/transport/LoadLevelCtrl.h"
#include "pvp/duel/PVPHistoryPopup.h"
#include "pvp/duel/PVPManager.h"
#include "pvp/duel/PVPMatchPopUp2.h"
#include "pvp/duel/PVPResultScreen.h"
#include "pvp/duel/PVPSeasonScreens.h"
#include "run/control/Game.h"
#include "shop/offers/CustomizationDataManager.h"
#include "shop/offers/CustomizeGiftNewPopup.h"
#include "shop/offers/GiftPopupSingapore.h"
#include "shop/offers/SpecialGiftPopup.h"
#include "shop/store/PackPopups.h"
#include "shop/store/TryRovuriredizPopup.h"
#include "ui/celebration/RewardManager.h"
#include "ui/framework/HUIModal.h"
#include "ui/framework/ScreenFrameworkTypes.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"
#include "ui/ingame/GameOverScreen.h"
#include "ui/ingame/PlayLoopTypes.h"

namespace velmor_app {

namespace {
constexpr int kCelebrationTapFrame = 60;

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

// The friend's head of the sample gift mail, shown from the picture cache as a download would leave it:
// nothing is fetched.
constexpr const char* kSampleHeadUrl = "http://127.0.0.1/pictures/friend-head";

// A picture of the content folder put in the picture cache under `url`, as a finished download of it
// would leave it, so the screen shows it without fetching anything.
void CacheSamplePicture(const std::filesystem::path& picture, const std::string& url) {
    AsyncImageDownload& pictures =
        AsyncImageDownload::Instance ? *AsyncImageDownload::Instance : AsyncImageDownload::CreateSingleton();
    std::error_code ec;
    std::filesystem::copy_file(std::filesystem::path(eng::Application::contentPath()) / picture,
                               pictures.CacheFile(url), std::filesystem::copy_options::overwrite_existing,
                               ec);
}

// A few mails of every kind, taken in as the mail list's reply would bring them.
void SeedSampleMail() {
    const int64_t now = eng::WallClock::nowUtcMs() / 1000;
    const auto at = [now](int daysAgo) { return std::to_string(now - daysAgo * 86400LL); };
    const std::string list =
        R"([{"id":"s1","title":"新春快乐","content":"送你一份新春礼物，祝跑得更远！",)"
        R"("awardContent":{"coin":3000,"key":5,"hoverboard":3},"award":"1","startTime":)" +
        at(0) + R"(},{"id":"s2","type":4,"title":"1024|)" + kSampleHeadUrl +
        R"(|小青","content":"好友送你一块滑板","awardContent":{"hoverboard":1},"award":"1","startTime":)" +
        at(1) +
        R"(},{"id":"s3","title":"版本更新说明","content":"新角色和新滑板已上线。","SkipModel":2,)"
        R"("extraInfo":"https://127.0.0.1/notes","buttonDisp":"查看详情","startTime":)" +
        at(3) + R"(},{"id":"s4","title":"欢迎来到 Velmor","content":"祝你玩得开心。","startTime":)" + at(6) +
        "}]";
    GenericNetworkManager::NetworkResult reply;
    reply.resultCode = 0;
    reply.contentCode = MailManager::kSuccessCode;
    reply.jsonData = MyJsonData::Parse(R"({"code":200,"data":{"list":)" + list + "}}");
    MailManager::Instance().OnRequestMailDataCallback(reply);
    MailManager::Instance().ChangeState("s4", MailState::MarkRead);
    CacheSamplePicture(std::filesystem::path("Textures") / "Halvex_logo.png",
                       std::string(kSampleHeadUrl) + "96");
    if (const MailData* first = MailManager::Instance().GetMailData("s1")) {
        MailDetailPopup::MailData = *first;
        MailDetailPopup::HasMail = true;
    }
}

constexpr const char* kSampleNoticePicture = "http://127.0.0.1/pictures/notice-1";
// The notice download's reply with the notices given (JSON objects, comma-separated), open for all
// time, taken in by a phone with a SIM card (notices show only there).
void DeliverSampleNotices(const std::string& news) {
    const auto reply =
        MyJsonData::Parse(R"({"code":0,"data":{"news":[)" + news +
                          R"(],"StartDate":"2000-01-01 00:00:00","EndDate":"9999-12-30 00:00:00",)"
                          R"("frequency":1,"frequency_num":1}})");
    Globals::hasSIM = true;
    NoticeManager::Instance().OnRequestNoticeCallback(0, 0, &*reply);
}

// Two news notices as the notice download would bring them: a text notice leading to the shop and a
// picture notice (its picture already in the picture cache, so nothing is fetched). The picture one
// comes first with pictureFirst.
void SeedSampleNotices(bool pictureFirst) {
    const std::string text =
        R"({"TypeId":"1","Type":1,"SkipType":2,"SkipModel":3,"Title":"新版本上线",)"
        R"("Msg":"全新角色和滑板已经登场！\n完成每日挑战可以赢取超级神秘箱，快去商店看看吧。","BtnText":"去商店"})";
    const std::string picture = std::string(R"({"TypeId":"2","Type":2,"SkipType":0,"Picture":")") +
                                kSampleNoticePicture + R"(","Title":"活动","BtnText":"知道了"})";
    const std::string news = pictureFirst ? picture + "," + text : text + "," + picture;
    DeliverSampleNotices(news);
    NoticeManager::Instance().CheckNotice();
    CacheSamplePicture(std::filesystem::path("Textures") / "Halvex_logo.png", kSampleNoticePicture);
}

// Two shop pictures for the upgrades shop's notice carousel, their pictures already in the cache.
void SeedSampleShopNotices() {
    const std::string shop = std::string(R"({"TypeId":"11","Type":3,"SkipType":0,"Picture":")") +
                             kSampleNoticePicture +
                             R"(","Title":"商店"},{"TypeId":"12","Type":3,"SkipType":0,"Picture":")" +
                             kSampleNoticePicture + R"(","Title":"商店"})";
    DeliverSampleNotices(shop);
    CacheSamplePicture(std::filesystem::path("Textures") / "Halvex_logo.png", kSampleNoticePicture);
}

// The two front-screen packs as the gift-package list would bring them: the multi pack with its three
// pairs, and the colour-board pack on the board the front button offers first.
void SeedSamplePacks() {
    CustomizationDataStruct multi;
    multi.packageType = packpopups::MultiCharAndBoard_Pack;
    multi.productId = "com.tovrik.velmorglidders.multipack";
    multi.name = "超值组合礼包";
    multi.price = 30;
    multi.discount = 0.8f;
    multi.costPrice = "68";
    multi.clickTitle = 4;
    multi.payType = {79};
    multi.activityEndTime = Tovrik::CDateTime::UtcNow() + Tovrik::TimeSpan{3 * Tovrik::TimeSpan::TicksPerDay};
    using C = Characters::CharacterType;
    using B = Rovurirediz::BoardType;
    multi.MultiCharacterAndBoardList = {{C::tony, B::kitty}, {C::kim, B::rose}, {C::nick, B::panda}};
    CustomizationDataStruct colour = multi;
    colour.packageType = packpopups::ColorBoard_Pack;
    colour.productId = "com.tovrik.velmorglidders.colorboard";
    colour.name = "炫彩滑板";
    colour.subTitle = "孟买滑板：自动变色#新手滑板：双重主题#里约滑板：双重主题";
    colour.boardName = "mumbaiBoard02";
    colour.clickTitle = 3;
    colour.price = 12;
    colour.discount = 0.85f;
    colour.MultiCharacterAndBoardList.clear();
    // The board try: a free try a day, then the buy with its struck former price.
    CustomizationDataStruct tryBoard = colour;
    tryBoard.packageType = TryRovuriredizPopup::Hoverboard_Try;
    tryBoard.productId = "com.tovrik.velmorglidders.tryboard";
    tryBoard.name = "限时试用滑板";
    tryBoard.subTitle = "先试玩一局，喜欢再带走";
    tryBoard.boardName.clear();
    tryBoard.clickTitle = 4;
    tryBoard.price = 6;
    tryBoard.costPrice = "18";
    tryBoard.discount = 0.35f;
    tryBoard.try_ = 1;
    tryBoard.try_Num = 1;
    CustomizationDataManager::mData = {multi, colour, tryBoard};
    MultiCharAndBoardPopup::data() = multi;
}

// The gift package popups with a package as the server's list would bring it: a character with four
// items on a 40 % discount, the login-day package with its double coins, and the lucky reward gift.
void SeedSampleGiftPackages(const std::string& name) {
    using RT = CustomizationRewardType;
    CustomizationDataStruct gift;
    gift.packageType = 13;
    gift.productId = "com.tovrik.velmorglidders.giftpackage20";
    gift.name = "超值角色礼包";
    gift.subTitle = "角色与四样道具一次带走";
    gift.price = 18;
    gift.costPrice = "30";
    gift.discount = 0.6f;
    gift.clickTitle = 4;
    gift.payType = {79};
    gift.characterName = "tony";
    gift.iHeadStartNum = 3;
    gift.iKeyNum = 10;
    gift.iHoverboardNum = 5;
    gift.iGoldNum = 20000;
    gift.currencyOrder = {RT::Headstarts, RT::Keys, RT::Rovurirediz, RT::Coins};
    gift.activityStartTime = ProfileClock::NowLocal() - Tovrik::TimeSpan::FromDays(1);
    gift.activityEndTime = ProfileClock::NowLocal() + Tovrik::TimeSpan::FromDays(2);
    if (name == CustomizeGiftNewPopup::NAME) CustomizeGiftNewPopup::data = gift;
    if (name == SpecialGiftPopup::NAME) {
        CustomizationDataStruct special = gift;
        special.packageType = 35;
        special.productId = "com.tovrik.velmorglidders.specialgift6";
        special.name = "登录第一天礼包";
        special.subTitle = "双倍金币，永久有效";
        special.popDay = 1;
        special.price = 6;
        special.discount = 1;
        special.clickTitle = 3;
        special.characterName.clear();
        special.isDoubleCoine = true;
        SpecialGiftPopup::data = special;
    }
    if (name == GiftPopupSingapore::NAME) {
        InAppData::Build();
        GiftPopupSingapore::title_ = "恭喜您刷新3次新纪录!!!";
        GiftPopupSingapore::subTitle_ = "仅需8元获得原价80元奖励礼包!";
        GiftPopupSingapore::buttonText_ = "立即购买";
        GiftPopupSingapore::inAppTier_ = std::string(InAppData::inAppTierLuckyRewardGift);
        GiftPopupSingapore::showOnlyOneTime = true;
        GiftPopupSingapore::onlyOneTimeTagText_ = "1折特惠";
        GiftPopupSingapore::SetSources(nullptr, nullptr);
    }
}

std::string describe(const UIScreenController& c) {
    std::string line = "screens [";
    for (const std::string& s : c.screenStack()) line += (line.back() == '[' ? "" : ", ") + s;
    line += "], popups [";
    for (const std::string& p : c.popupQueueNames()) line += (line.back() == '[' ? "" : ", ") + p;
    return line + "]";
}
}  // namespace

// The score activity of a list download: a fresh profile has no list yet.
void SeedSampleActivities() {
    const int64_t now = eng::WallClock::nowUtcMs() / 1000;
    const std::string text = R"({"systime":)" + std::to_string(now) +
                             R"(,"list":[{"id":1001,"sortid":1,"title":"Runner's Challenge",)" +
                             R"("starttime":)" + std::to_string(now - 86400) + R"(,"endtime":)" +
                             std::to_string(now + 7 * 86400) +
                             R"(,"actlist":[{"name":"slick","score":20000,"prizetype":3,"prizenum":500},)"
                             R"({"name":"zoz","score":50000,"prizetype":1,"prizenum":3},)"
                             R"({"name":"king","score":100000,"prizetype":2,"prizenum":2}]}]})";
    if (const auto data = MyJsonData::Parse(text)) SpecificActivity::Instance().LoadData(*data);
    if (!SpecificActivity::Instance().listActivityItems.empty())
        SpecificActivity::Instance().listActivityItems[0].hasFinished = true;
}

// A sample server profile for the profile cards: a fresh profile has no server to ask.
PlayerInfoData SampleProfile() {
    PlayerInfoData d;
    d.level = 24, d.maxScore = 186420, d.highScoreMonthRank = 37, d.highScoreMaxRank = 12;
    d.topRunWeekTrophy = 2, d.topRunMaxTrophy = 1, d.realPvpLevel = 3, d.realPvpMaxLevel = 5;
    d.hasCharacters = 9, d.hasRovurirediz = 6, d.hasTreasures = 3;
    d.currentCharacter = static_cast<int32_t>(Characters::CharacterType::spike);
    d.currentHoverboard = static_cast<int32_t>(Rovurirediz::BoardType::normal);
    d.wearTreasure = std::vector<std::string>{"10003", "", "20001"};
    d.SuperVIP = 1, d.Revive = 1;
    return d;
}

// The profile cards show sample records; the own card asks the server on every show, which here is a
// closed loopback port, so the fetch fails at once and never reaches a host outside the machine.
void PrepareProfilePreview(const std::string& name) {
    if (name != "PlayerInfoPopup" && name != "MyInfoPopup" && name != "MyAccountPopup" &&
        name != "MyAvatarPopup" && name != "MyInfoScreen")
        return;
    PlayerInfo& profile = PlayerInfo::Instance();
    profile.playerNickName("跑酷小王");
    profile.corvalaUserId("20251230");
    profile.Boards().OwnedAvatarFrame(0b0101);
    profile.Boards().UsingAvatarFrame(3);
    Globals::BaseUrlOverride = "http://127.0.0.1:9";
    PlayerInfoManager::Instance().Store("10086", SampleProfile());
    PlayerInfoPopup::m_rankData = PlayerInfoPopup::PlayerRecord{"10086", "nimble", "跑酷达人", 1};
}

void FinishProfilePreview(const std::string& name) {
    if (name == "MyInfoPopup" || name == "MyInfoScreen")
        PlayerInfoManager::Instance().Store(Corvala::_userid(), SampleProfile());
}

// The duel's screens show a sample season: a ranking page and a history taken in as their replies
// would bring them. Their own requests go to a closed loopback port and fail at once, which keeps what
// was taken in; the reach policy lets them count as online.
bool IsDuelPreview(const std::string& name) {
    static const std::set<std::string> names{
        "PVPEntry",          "PVPHistoryPopup",       "PVPMatchPopUp2",  "PVPWaitSettleScreen",
        "PVPResultScreen2",  "PVPSeasonResultScreen", "PVPRankUpScreen", "PVPAwardPopup",
        "PVPHeadAwardPopup", "PVPMatchPopUp"};
    return names.count(name) > 0;
}

// A duel just played against 金币猎手: the match record as the last heartbeat left it, and the result
// screen's inputs for a win from 精英Ⅱ with one of its three cups.
void SeedSampleDuel(const std::string& name) {
    PVPManager& m = PVPManager::Instance();
    const bool otherEnded = name != "PVPWaitSettleScreen";
    const auto reply = MyJsonData::Parse(
        std::string(R"({"systime":1767000000,"data":{"pvpId":"sample-duel","actId":"12","ctime":1767000000,)"
                    R"("fromId":"20251230","fromRole":"slick_0_17|25|12|40||3|","fromNick":"跑酷小王",)"
                    R"("fromScore":48210,"fromEnd":1,"fromHead":"slick","fromSkids":"normal",)"
                    R"("toId":"p3","toRole":"tag_0_20|4|30|9||2|","toNick":"金币猎手","toScore":45200,)"
                    R"("toHead":"tag","toSkids":"normal","toEnd":)") +
        (otherEnded ? "1" : "0") + "}}");
    if (reply) m.LoadMatchPlayerData(*reply);
    m.MyPlayerData.AmountOfCups = 17;
    m.MyPlayerData.PreTrophy = 40;
    m.MyPlayerData.PreRank = 12;
    m.MyPlayerData.RewardType = PVPRewardData::RewardType::Epic;
    PVPResultScreen2::SetInputs(m.MatchPlayer);
    PVPRankUpPopup::NewRank = &PVPManager::GetPvpLevelFromCup(24, 0);
}

void PrepareDuelPreview(const std::string& name) {
    if (!IsDuelPreview(name)) return;
    PlayerInfo& profile = PlayerInfo::Instance();
    profile.playerNickName("跑酷小王");
    profile.corvalaUserId("20251230");
    Globals::BaseUrlOverride = "http://127.0.0.1:9";
    if (net::ReachPolicy::current() == net::Reach::Nowhere) net::ReachPolicy::set(net::Reach::LoopbackOnly);
    const char* const nicks[] = {"疾风少年", "铁轨飞人", "滑板达人", "金币猎手",
                                 "夜跑者",   "追风",     "小火车",   "闪电"};
    const char* const roles[] = {"nimble", "fresh", "spike", "tag", "lucy", "king", "frank", "zoz"};
    std::string list;
    for (int i = 0; i < 8; ++i) {
        if (!list.empty()) list += ',';
        list += R"({"userid":"p)" + std::to_string(i) + R"(","rank":)" + std::to_string(i + 1) +
                R"(,"trophy":)" + std::to_string(96 - 9 * i) + R"(,"nick":")" + nicks[i] + R"(","role":")" +
                roles[i] + R"(","Character":")" + std::to_string(i % 5) + R"(","trophyRank":)" +
                std::to_string(1 + i % 4) + (i == 1 ? R"(,"SuperVIP":1)" : "") + "}";
    }
    PVPManager& m = PVPManager::Instance();
    GenericNetworkManager::NetworkResult reply;
    reply.resultCode = 0;
    reply.contentCode = 0;
    reply.jsonData = MyJsonData::Parse(
        R"({"code":0,"data":{"curMonth":12,"lastDay":18,"curRank":25,"preTrophy":0,"award":1,"user":{"win":0,)"
        R"("userId":"20251230","trophy":26,"topRank":18,"Character":"0","Hoverboard":"0","score":360},"list":[)" +
        list + "]}}");
    m.OnGetRankListCallback(reply, true, {});
    reply.jsonData = MyJsonData::Parse(
        R"({"code":0,"data":[)"
        R"({"pvpId":"d1","fromId":"20251230","fromRole":"slick_0_26|25|0|0||1|","fromScore":48210,"fromEnd":1,)"
        R"("toId":"p3","toRole":"tag_0_70|4|0|0||1|","toNick":"金币猎手","toScore":45200,"toEnd":1},)"
        R"({"pvpId":"d2","fromId":"p6","fromRole":"frank_0_40|7","fromNick":"小火车","fromScore":51800,"fromEnd":1,)"
        R"("toId":"20251230","toRole":"slick_0_23|30","toScore":39950,"toEnd":1},)"
        R"({"pvpId":"d3","fromId":"20251230","fromRole":"slick_0_23|30","fromScore":30000,"fromEnd":1,)"
        R"("toId":"p5","toRole":"king_0_23|31","toNick":"追风","toScore":30000,"toEnd":1},)"
        R"({"pvpId":"d4","fromId":"20251230","fromRole":"slick_0_20|33","fromScore":27500,"fromEnd":1,)"
        R"("toId":"p2","toRole":"spike_0_88|3","toNick":"滑板达人","toScore":0,"toEnd":0}]})");
    m.OnGetRecordListCallback(reply);
    if (name != "PVPEntry" && name != "PVPHistoryPopup") SeedSampleDuel(name);
}

// The history popup rebuilds its rows only from a reply; the preview's request fails, so the rows
// are built from what was taken in.
void FinishDuelPreview(const std::string& name) {
    // The run starts once the run controller stands at the menu, as the match popup would start it.
    if (name == "IngameUI.Duel") {
        PVPMatchPopUp2::StartPvp();
        PVPManager::Instance().MatchPlayer.Other.Score = 21000;
    }
    // A normal run with the next player to beat sliding in.
    if (name == "IngameUI.Rival")
        if (Game* game = Game::Instance()) {
            game->StartNewRun(GameType::Normal);
            UIScreenController::PushScreen("IngameUI");
        }
    // The match popup's own search goes to the closed port: the preview stops it and shows the pairing.
    if (name == "PVPMatchPopUp2")
        if (auto* popup = dynamic_cast<PVPMatchPopUp2*>(UIScreenController::GetScreenFromCache(name))) {
            popup->stopRoutines("MatchTask");
            popup->ShowMatched();
        }
    // The older name of the match popup shows the search itself, still waiting for an opponent.
    if (name == "PVPMatchPopUp")
        if (auto* popup = dynamic_cast<PVPMatchPopUp2*>(UIScreenController::GetScreenFromCache(name)))
            popup->stopRoutines("MatchTask");
    if (name != "PVPHistoryPopup") return;
    if (auto* popup = dynamic_cast<PVPHistoryPopup*>(UIScreenController::GetScreenFromCache(name)))
        popup->AddListOfRealRank();
}

// The friend views show the friends a player who brought three friends in by share would have: the
// channel friend list's reply taken in by the hub as it arrives, each friend's picture as its download
// would leave it (one friend has none and shows the placeholder), a best score that passed two of
// them, one friend ready to collect from and one due for a poke.
bool IsHubFriendsPreview(const std::string& name) {
    return name == "FriendsUI_online" || name == "LeaderboardUI_online" || name == "BragPopup" ||
           name == "GameoverUI.Friends";
}

void PrepareHubFriendsPreview(const std::string& name) {
    if (!IsHubFriendsPreview(name)) return;
    PlayerInfo& profile = PlayerInfo::Instance();
    profile.playerNickName("跑酷小王");
    profile.corvalaUserId("20251230");
    Globals::BaseUrlOverride = "http://127.0.0.1:9";
    profile.highestScore(15200);
    profile.highestScore(21450);
    const std::string list =
        R"({"list":[{"uid":"f1","openid":"f1","nick":"疾风少年","games":63,"score":48210},)"
        R"({"uid":"f2","openid":"f2","nick":"铁轨飞人","games":37,"score":20960},)"
        R"({"uid":"f3","openid":"f3","nick":"滑板达人","games":12,"score":18300},)"
        R"({"uid":"f4","openid":"f4","nick":"金币猎手","games":4,"score":9050},)"
        R"({"uid":"f5","openid":"f5","nick":"夜跑者","games":0,"score":2400}]})";
    const auto data = MyJsonData::Parse(list);
    if (!data) return;
    std::shared_ptr<SinaFriendList> friends(JSONReader().GetObjectFromHashtable<SinaFriendList>(*data));
    SocialManager& hub = SocialManager::instance();
    hub.getSinaFriendSuccess(std::any(friends));
    if (!hub._friends) return;
    const std::string folder = eng::Application::contentPath() + "/Textures/Friends/";
    int sample = 0;
    for (const auto& f : *hub._friends) {
        if (f->userid == "f4") continue;
        auto picture = std::make_shared<eng::Texture2D>();
        std::ifstream in(folder + "SampleFriend" + std::to_string(sample++ % 4 + 1) + ".png",
                         std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (f->fbProfile && picture->loadImage(bytes)) f->fbProfile->image = picture;
        // Last poked three days ago: due again.
        if (f->userid == "f3" && f->status)
            f->status->lastPokeTime = Tovrik::CDateTime::UtcNow() - Tovrik::TimeSpan::FromHours(72);
    }
}

// The game-over screen opens on its challenge page; the preview turns to the top-run page as a tap would.
void FinishHubFriendsPreview(const std::string& name) {
    if (name != "GameoverUI.Friends") return;
    if (GameOverScreen* screen = GameOverScreen::gameOver_()) {
        screen->TopRunTabTapped();
        screen->RefreshFriends();
    }
}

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
        dialog->Show(c->popupAnchor ? *c->popupAnchor : c->node(), "提示", "确定要结束游戏吗？",
                     HUIModal::Action{}, HUIModal::Action{}, "确定", "取消");
        return true;
    }
    // A banner or the message label over the front screen, with a sample of what a feature would send.
    if (name.rfind("SlideIn.", 0) == 0 || name == "Message") {
        using T = UIScreenController::SlideInType;
        using R = UIScreenController::SlideIn;
        const std::string kind = name == "Message" ? name : name.substr(8);
        UIScreenController::PushScreen("FrontUI");
        if (kind == "Message") {
            UIScreenController::QueueMessage("对战开始", 5.0f, false);
        } else if (kind == "Mission") {
            UIScreenController::QueueSlideIn(R(T::Mission, "收集 100 枚金币"));
        } else if (kind == "MissionSet") {
            UIScreenController::QueueSlideIn(R(T::MissionSet));
        } else if (kind == "ErrorMessage") {
            UIScreenController::QueueErrorMessageSlidein("网络异常，请检查网络！");
        } else if (kind == "TwoLineTip") {
            UIScreenController::QueueSlideIn(R(T::TwoLineTip, "分数挑战完成\n奖励已发放"));
        } else if (kind == "Unlock") {
            UIScreenController::QueueSlideIn(R(T::Unlock, "Double Coins"));
        } else if (kind == "TopRunTimer") {
            UIScreenController::QueueSlideIn(R(T::TopRunTimer, 45));
        } else if (kind == "Brag") {
            UIScreenController::QueueSlideIn(R(T::Brag));
        } else if (kind == "ViravevIntegralWall") {
            UIScreenController::QueueSlideIn(R(T::ViravevIntegralWall, "5"));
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
    if (name == "CelebrationPopup.TopRun") {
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
        auto fellow = [](const char* id, const char* nick, const char* role, int score) {
            GFellow f;
            f.Id = id;
            f.Name = nick;
            f.Profile = role;
            f.Score = score;
            return f;
        };
        SocialSystemManager& fellows = SocialSystemManager::Instance();
        // The friend passed shows a downloaded picture, already in the picture cache.
        fellows.SocialSystem.GFellows = {fellow("f1", "疾风少年", "nimble", 48210),
                                         fellow("f2", "铁轨飞人", kSampleHeadUrl, 20960),
                                         fellow("f3", "滑板达人", "lucy", 18300)};
        fellows.InitLeaderboard();
        CacheSamplePicture(std::filesystem::path("Textures") / "Friends" / "SampleFriend2.png",
                           std::string(kSampleHeadUrl) + "96");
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
    // The news notice with its picture notice in front.
    if (name == "NoticePopup.Picture") {
        SeedSampleNotices(true);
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
        PrepareDuelPreview("PVPWaitSettleScreen");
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
    if (name == "NoticePopup" && !NoticeManager::Instance().ShowNoticeDetials()) SeedSampleNotices(false);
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
        SecondConfirmManager::instance().confirmType == SecondConfirmType::None) {
        InAppData::Build();
        SecondConfirmManager& record = SecondConfirmManager::instance();
        record.clearProfile();
        record.confirmType = SecondConfirmType::coins;
        record.cost = 5000;
        record.notEnoughCoins = 5000;
        record.appid = "com.tovrik.velmorglidders.coinstier3";
    }
    if (name == "MyMailPopup" || name == "MailDetailPopup") SeedSampleMail();
    if (name == "NewActivityPopup") SeedSampleActivities();
    if (name == "UpgradesUI_shop" || name == "UpgradesUI_quick") SeedSampleShopNotices();
    if (name == "MultiCharAndBoardPopup" || name == "ColorBoardPopup" || name == TryRovuriredizPopup::NAME)
        SeedSamplePacks();
    if (name == CustomizeGiftNewPopup::NAME || name == SpecialGiftPopup::NAME ||
        name == GiftPopupSingapore::NAME)
        SeedSampleGiftPackages(name);
    // The coin-back popup tells of a board look the player had already: its text with the amount.
    if (name == "CustomizationCoinBackPopup") CustomizationDataManager::customizationType = 1;
    if (name != "FrontUI") UIScreenController::PushScreen("FrontUI");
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
        // The duel run's preview needs the run itself: the gameplay scene joins the menus.
        const bool withRun = request.name == "IngameUI.Duel" || request.name == "IngameUI.Rival" ||
                             racepreview::Is(request.name);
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
        if (rc == 0) PrepareProfilePreview(request.name);
        if (rc == 0) PrepareDuelPreview(request.name);
        if (rc == 0) challengepreview::Prepare(request.name);
        if (rc == 0) holidaypreview::Prepare(request.name);
        if (rc == 0) toprunpreview::Prepare(request.name);
        if (rc == 0) treasurepreview::Prepare(request.name);
        if (rc == 0) lotterypreview::Prepare(request.name);
        if (rc == 0) welfarepreview::Prepare(request.name);
        if (rc == 0) festivalpreview::Prepare(request.name);
        if (rc == 0) scheduledeventpreview::Prepare(request.name);
        if (rc == 0) festivalactivitypreview::Prepare(request.name);
        if (rc == 0) leaguepreview::Prepare(request.name);
        if (rc == 0) racepreview::Prepare(request.name);
        if (rc == 0) PrepareFriendsPreview(request.name);
        if (rc == 0) PrepareCollectPreview(request.name);
        if (rc == 0) fragmentpreview::Prepare(request.name);
        if (rc == 0) PrepareHubFriendsPreview(request.name);
        if (rc == 0) roompreview::Prepare(request.name);
        if (rc == 0) adpreview::Prepare(request.name);
        if (rc == 0 && offerpreview::Is(request.name)) offerpreview::Prepare(request.name);
        if (rc == 0) limitedofferpreview::Prepare(request.name);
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
            if (i == 10) FinishProfilePreview(request.name);
            if (i == 10) FinishDuelPreview(request.name);
            if (i == 10) racepreview::Finish(request.name);
            if (i == 10) FinishFriendsPreview(request.name);
            if (i == 10) FinishCollectPreview(request.name);
            if (i == 10) FinishHubFriendsPreview(request.name);
            if (i == 10) toprunpreview::Finish(request.name);
            if (i == 10) holidaypreview::Finish(request.name);
            if (i == 10) leaguepreview::Finish(request.name);
            if (i == 10) roompreview::Finish(request.name);
            if (shot) shot->beforeFrame(i, request.frames);
            engine.runFrame();
        }
        if (rc == 0 && capture) {
            if (shot) shot->finish();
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
            }
        }
        if (rc == 0)
            if (UIScreenController* c = UIScreenController::Instance())
                std::printf("velmor open %s: %s\n", request.name.c_str(), describe(*c).c_str());
        link.reset();
        shot.reset();
        engine.requestQuit();
    }
    // A save still being written in the background would otherwise land in a folder just removed.
    PlayerInfo::FinishBackgroundSaves();
    std::error_code ec;
    std::filesystem::remove_all(data, ec);
    return rc;
}

}  // namespace velmor_app
