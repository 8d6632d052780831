/*
 * Puts a sample state behind the lottery, scratch card, mall and treasure popups, so that each
 * opens with something to show and without a server. Prepare picks one branch by the exact name
 * and writes straight into the singletons, profile values and static fields, so it has to run
 * before the popup opens. A name with no branch here sets nothing. For the lottery pages the
 * sample configuration and the hunt count belong together: the count decides which of the
 * milestones are reached.
 */
#include "app/LotteryPreview.h"

#include "data/settings/MyJsonData.h"
#include "data/settings/OnlineSettings.h"
#include "engine/platform/Prefs.h"
#include "events/lottery/LotteryMgr.h"
#include "events/lottery/LotteryPages.h"
#include "events/lottery/MysteriousMallManager.h"
#include "events/lottery/ScratchActivityManager.h"
#include "framework/text/ProfileClock.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoCollect.h"
#include "meta/profile/PlayerInfoPrizes.h"

namespace lotterypreview {

namespace {

// A configuration as the server sends it: goods of three qualities and four milestones.
constexpr const char* kSampleConfig = R"({"key":"preview","config":{"actId":"7","btnType":"2","drawOnOff":"1",
"allOnOff":"1","dayOnOff":"1","maxNum":"10","marquee":"1","marqueeNum":"3","marqueeTime":"20","goodsList":[
{"goodsId":"frank","goodsName":"神秘角色","goodsType":"2","probabilityNew":"50","probability":"2","goodsNum":"1",
"insteadID":"coin","insteadName":"5000金币","insteadType":"10","insteadNum":"5000","isMarquee":"1","isMagic":"1","quality":"3","rewardTotal":"0"},
{"goodsId":"wing","goodsName":"翅膀特效","goodsType":"4","probabilityNew":"40","probability":"6","goodsNum":"1",
"insteadID":"coin","insteadName":"3000金币","insteadType":"10","insteadNum":"3000","isMarquee":"1","isMagic":"1","quality":"2","rewardTotal":"0"},
{"goodsId":"coin","goodsName":"5000金币","goodsType":"10","probabilityNew":"30","probability":"20","goodsNum":"5000",
"insteadID":"","insteadName":"","insteadType":"0","insteadNum":"0","isMarquee":"1","isMagic":"0","quality":"1","rewardTotal":"0"},
{"goodsId":"key","goodsName":"3把钥匙","goodsType":"9","probabilityNew":"25","probability":"15","goodsNum":"3",
"insteadID":"","insteadName":"","insteadType":"0","insteadNum":"0","isMarquee":"1","isMagic":"0","quality":"1","rewardTotal":"0"},
{"goodsId":"treasureKey","goodsName":"2把宝物钥匙","goodsType":"3","probabilityNew":"20","probability":"10","goodsNum":"2",
"insteadID":"","insteadName":"","insteadType":"0","insteadNum":"0","isMarquee":"1","isMagic":"0","quality":"1","rewardTotal":"0"},
{"goodsId":"treasureToken","goodsName":"50宝物碎片","goodsType":"3","probabilityNew":"20","probability":"12","goodsNum":"50",
"insteadID":"","insteadName":"","insteadType":"0","insteadNum":"0","isMarquee":"1","isMagic":"0","quality":"1","rewardTotal":"0"},
{"goodsId":"headstart2000","goodsName":"超级起跑","goodsType":"7","probabilityNew":"20","probability":"10","goodsNum":"1",
"insteadID":"","insteadName":"","insteadType":"0","insteadNum":"0","isMarquee":"1","isMagic":"0","quality":"1","rewardTotal":"0"},
{"goodsId":"supermysterybox","goodsName":"超级宝箱","goodsType":"8","probabilityNew":"10","probability":"6","goodsNum":"1",
"insteadID":"","insteadName":"","insteadType":"0","insteadNum":"0","isMarquee":"1","isMagic":"1","quality":"1","rewardTotal":"0"},
{"goodsId":"coin","goodsName":"10000金币","goodsType":"10","probabilityNew":"0","probability":"5","goodsNum":"10000",
"insteadID":"","insteadName":"","insteadType":"0","insteadNum":"0","isMarquee":"0","isMagic":"0","quality":"1","rewardTotal":"1"},
{"goodsId":"key","goodsName":"10把钥匙","goodsType":"9","probabilityNew":"0","probability":"10","goodsNum":"10",
"insteadID":"","insteadName":"","insteadType":"0","insteadNum":"0","isMarquee":"0","isMagic":"0","quality":"1","rewardTotal":"1"},
{"goodsId":"treasureKey","goodsName":"5把宝物钥匙","goodsType":"3","probabilityNew":"0","probability":"20","goodsNum":"5",
"insteadID":"","insteadName":"","insteadType":"0","insteadNum":"0","isMarquee":"0","isMagic":"0","quality":"1","rewardTotal":"1"},
{"goodsId":"zoz","goodsName":"神秘角色","goodsType":"2","probabilityNew":"0","probability":"30","goodsNum":"1",
"insteadID":"treasureKey","insteadName":"10把宝物钥匙","insteadType":"3","insteadNum":"10","isMarquee":"0","isMagic":"1","quality":"1","rewardTotal":"1"}
]}})";

}  // namespace

void Prepare(const std::string& name) {
    PlayerInfo& p = PlayerInfo::Instance();
    if (name == "LotteryNewPage" || name == "LotteryPage") {
        // The date is taken from the local clock at the moment of the call, and it is in place
        // before the configuration is parsed.
        OnlineSettings::SetForTests(
            {{"share_systime", ProfileClock::GeneralDateTime(ProfileClock::NowLocal())}});
        // LotteryMgr gets a pointer to a document that lives only for this statement. Should the
        // sample not parse, the manager keeps what it had, while the hunt count below is still
        // set.
        if (const auto doc = MyJsonData::Parse(kSampleConfig)) LotteryMgr::Instance().ParseJsonData(&*doc);
        // Twelve paid hunts, the two milestones they reach already taken.
        p.Prizes().LotteryTimes(12);
        // The index counts from zero. The sample's goods with rewardTotal 1 carry 5, 10, 20 and 30
        // in probability; 12 hunts pass 5 and 10, so the last one taken is index 1.
        p.Prizes().LotteryTakeIndex(1);
    } else if (name == "ScratchPopup") {
        // A reference, so the assignment below replaces the manager's own list; a plain auto would
        // fill a copy that is dropped at the end of the branch.
        auto& goods = ScratchActivityManager::Instance().listScratchObject;
        goods = {{3000, 3, 5, "智能手机", 0.01f}, {3005, 10, 20, "钥匙大礼包", 0.05f}};
        eng::Prefs::setString(ScratchPrefs::kAwardType, "Coins2W");
    } else if (name == "MysteriousMallPopup") {
        p.amountOfZeveCoins(200);
        // The ids go in as one text, separated by commas with no spaces.
        MysteriousMallManager::CurrentGoodsIDList("naZhaAndfireBoard,lionMan,DragonBoard");
    } else if (name == "TreasureInfoPopup") {
        // Gives 10005. The field is static, so it can be set before any popup exists.
        TreasureInfoPopup::m_treasureId = 1 * 10000 + 5;
    }
}

}  // namespace lotterypreview
