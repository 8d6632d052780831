/*
 * Seeds one sample campaign per screen name by writing straight into the managers, the online
 * settings and the profile, with no reply to wait for. Prepare picks a branch by name; every
 * branch but the holiday share replaces the shared activity list with a single entry from Entry,
 * and the two ladder popups pass that entry on to Ladder. Nothing written here is put back
 * afterwards.
 */
#include "app/previews/FestivalActivityPreview.h"

#include "data/settings/OnlineSettings.h"
#include "data/settings/SampleReplies.h"
#include "data/store/Globals.h"
#include "events/activities/SpecificActivity.h"
#include "events/festival/HolidayShareManager.h"
#include "events/festival/LuckyHolidayManager.h"
#include "events/festival/ScoreActivityManager.h"
#include "events/festival/ScoreChallangeManager.h"
#include "framework/text/CDateTime.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoCollect.h"
#include "meta/profile/PlayerInfoPrizes.h"

namespace festivalactivitypreview {

namespace {
// The window is set around the current time, three days back to eleven days ahead, so the activity
// is running on whatever day the preview opens.
SpecificActivitySystem Entry(int sortId, int gameId, int activityId, const std::string& title) {
    SpecificActivitySystem e;
    e.sortId = sortId;
    e.gameId = gameId;
    e.activityId = activityId;
    e.activityTitle = title;
    e.activityStartTime = Tovrik::CDateTime::Now() - Tovrik::TimeSpan::FromDays(3);
    e.activityEndTime = Tovrik::CDateTime::Now() + Tovrik::TimeSpan::FromDays(11);
    return e;
}

void Ladder(const SpecificActivitySystem& entry, int counter) {
    const auto list = SampleReplies::Get("FestivalActivity", "ladder");
    ScoreActivityManager& m = ScoreActivityManager::Instance();
    m.LoadEntry(entry, &list);
    // Set after LoadEntry, so the counter is the score that stands, whatever the load left there.
    m.CurrentScore = counter;
}
}  // namespace

bool Prepare(const std::string& name) {
    // A reference: the assignments below replace the shared list itself, so the sample becomes its
    // only activity.
    auto& list = SpecificActivity::listActivitySystem;
    if (name == "LuckyHolidayPopup" || name == "ActivityScreen.Lucky") {
        list = {Entry(11, 301, 0, SampleReplies::Pick("春节集福抽大奖", "Spring Festival Lucky Draw"))};
        SpecificActivity::Instance().IsActivityFinished = false;
        LuckyHolidayManager& m = LuckyHolidayManager::Instance();
        m.IsNetworkConnected = true;
        m.CollectNumInServer(23);
        m.DrawNum(2);
        PlayerInfo::Instance().Prizes().AddLuckyHolidayReceiveAward(1);
        PlayerInfo::Instance().Prizes().AddLuckyHolidayReceiveAward(3);
        return true;
    }
    if (name == "ScoreChallangePopup") {
        list = {Entry(12, 302, 0, SampleReplies::Pick("新春分数挑战", "New Year Score Challenge"))};
        ScoreChallangeManager& m = ScoreChallangeManager::Instance();
        m.IsNetworkConnected = true;
        m.receiveAwardDict = {{5000, true}, {20000, true}, {70000, false}};
        return true;
    }
    if (name == "ScoreActivityPopup") {
        list = {Entry(3, 303, 0, SampleReplies::Pick("累计得分赢大礼", "Score Big, Win Big"))};
        // front() relies on the one-entry list assigned just above. Both ladder popups fill the
        // same ScoreActivityManager; they differ in activityId (0 here, 2 for the charge popup)
        // and in the counter.
        Ladder(list.front(), 4500);
        return true;
    }
    if (name == "ChargeActivityPopup") {
        list = {Entry(3, 304, 2, SampleReplies::Pick("充值钥匙送好礼", "Buy Keys, Get Gifts"))};
        Ladder(list.front(), 3500);
        return true;
    }
    // The campaign comes from the online settings alone, so the activity list stays as it was. For
    // the activity centre's name this fills only the campaign; holidaypreview seeds the tabs and
    // turns to the share tab.
    if (name == "HolidaySharePopup" || name == "HolidaySharePopup2" ||
        name == "FrontUIActCenterPopup.HolidayShare") {
        Globals::hasSIM = true;
        OnlineSettings::SetForTests(
            {{"holiday_share_id", "5"},
             {"holiday_share_end_time", "20991231"},
             {"holiday_share_title", SampleReplies::Pick("元宵节快乐", "Happy Lantern Festival")},
             {"holiday_share_tips",
              SampleReplies::Pick("分享节日图片给好友，即可领取500金币",
                                  "Share the holiday picture with a friend to claim 500 coins")},
             {"holiday_share_content", SampleReplies::Pick("元宵佳节，一起来跑酷吧！",
                                                           "Happy Lantern Festival: come and run with me!")},
             {"holiday_rawad_type_and_amount", "3#500"},
             {"holiday_share_backColor", "255#236#200#255"},
             {"holiday_share_fontColor", "168#35#30#255"}});
        // Runs after SetForTests, so any of these keys it reads already hold the sample. The 500
        // in the award setting and the 500 in the tip text are separate strings and have to be
        // changed together.
        HolidayShareManager::Instance().InitDragonBoatData();
        return true;
    }
    if (name == "DragonBoatSharePopup" || name == "DragonBoatSharePopup2") {
        list = {Entry(3, 305, 0, SampleReplies::Pick("端午龙舟赛", "Dragon Boat Race"))};
        OnlineSettings::SetForTests(
            {{"dragonboatshare_title", SampleReplies::Pick("端午龙舟赛", "Dragon Boat Race")},
             {"dragonboatshare_tips",
              SampleReplies::Pick("分享龙舟图片给好友，一起过端午",
                                  "Share the dragon boat picture with a friend and celebrate together")},
             {"dragonboatshare_content",
              SampleReplies::Pick("粽叶飘香，龙舟竞渡，端午安康！",
                                  "Rice dumplings and racing boats: happy Dragon Boat Festival!")}});
        return true;
    }
    if (name == "DragonBoatActivityPopup") {
        list = {Entry(3, 305, 0, SampleReplies::Pick("端午龙舟赛", "Dragon Boat Race"))};
        PlayerInfo::Instance().Collect().AmountOfRiceDumplings(45);
        return true;
    }
    // An unknown name gets here with nothing written.
    return false;
}

}  // namespace festivalactivitypreview
