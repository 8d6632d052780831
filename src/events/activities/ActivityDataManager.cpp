#include "events/activities/ActivityDataManager.h"

#include "events/activities/CollectGoldBoxManager.h"
#include "events/activities/CollectGreatWallManager.h"
#include "online/social/SocialManager.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"

void ActivityDataManager::Submit(const std::string& num, const std::string& info, const std::string& debris,
                                 void (*onDone)(bool, const std::string&), std::string from) {
    const SocialManager::RunUploadValues v = SocialManager::CurrentRunUploadValues();
    net::FormFields form{{"userid", v.userid}, {"version", v.version}, {"num", num}};
    if (!debris.empty()) form.emplace_back("debris", debris);
    form.insert(form.end(), {{"info", info},
                             {"identifier", ""},
                             {"checksum", ""},
                             {"t", v.channel},
                             {"userType", v.userType},
                             {"coins", v.coins},
                             {"keys", v.keys},
                             {"skids", v.skids},
                             {"sbster", v.sbster},
                             {"hstart", v.hstart},
                             {"vid", v.vid}});
    std::vector<std::string> covered{v.userid, v.channel, v.version, debris.empty() ? num : debris,
                                     v.coins,  v.keys,    v.skids,   v.sbster,
                                     v.hstart, v.vid,     v.userType};
    SocialManager::instance().StartSignedForm(GREATWALL_SUBMIT_SCORE, std::move(form), std::move(covered),
                                              [onDone, from = std::move(from)](bool answered, int code) {
                                                  onDone(answered && (code == 0 || code == 6002), from);
                                              });
}

void ActivityDataManager::StartCoroutineGreatWallSubmitScore(int score, const std::string& userinfo) {
    Submit(
        std::to_string(score), userinfo, "",
        [](bool accepted, const std::string&) {
            CollectGreatWallManager& wall = CollectGreatWallManager::Instance();
            if (!accepted) {
                UIScreenController::QueueSlideIn(SlideInType::TwoLineTip,
                                                 Strings::Get("SUMMERHOLIDAY_SUMBIT_ERROR"));
                return;
            }
            if (wall.IsLongMarchActivity && wall.rewardAmount > 0) wall.rewardAmount = 0;
            wall.GrandTotalUploadScore = wall.GetCollectNum();
        },
        "");
}

void ActivityDataManager::StartCoroutineGoldBoxNum(int score, const std::string& userinfo,
                                                   const std::string& from) {
    Submit(
        std::to_string(score), userinfo, "",
        [](bool accepted, const std::string& origin) {
            CollectGoldBoxManager& boxes = CollectGoldBoxManager::Instance();
            if (accepted) {
                boxes.GrandTotalUploadScore = boxes.GetCollectNum();
            } else if (origin.empty()) {
                UIScreenController::QueueSlideIn(SlideInType::TwoLineTip,
                                                 Strings::Get("SUMMERHOLIDAY_SUMBIT_ERROR"));
            }
        },
        from);
}

void ActivityDataManager::StartCoroutineCollectActivitySubmitFragment(int f1, int f2, int f3, int f4,
                                                                      const std::string& info) {
    const std::string debris = "1:" + std::to_string(f1) + ",2:" + std::to_string(f2) +
                               ",3:" + std::to_string(f3) + ",4:" + std::to_string(f4);
    Submit(
        "0", info, debris, [](bool, const std::string&) {}, "");
}
