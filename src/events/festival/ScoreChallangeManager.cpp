#include "events/festival/ScoreChallangeManager.h"

#include <string>

#include "meta/profile/PlayerInfo.h"
#include "online/platform/Corvala.h"
#include "online/social/client/GenericNetworkManager.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"

void ScoreChallangeManager::SubmitData() {
    const int grade = IdInGame;
    if (!ReachScore || grade < 0 || Instance().receiveAwardDict.count(grade) != 0) return;
    const std::string actId = ActId ? std::to_string(*ActId) : std::string();
    const std::string scoreGrade = std::to_string(grade);
    GenericNetworkManager::NetworkRequest request;
    request.url = "/game/updateActScoreData";
    request.wwwform = {{"actId", actId}, {"scoreGrade", scoreGrade}};
    request.checksumArray = {Corvala::_userid(), actId, scoreGrade};
    request.printResult = true;
    GenericNetworkManager::Instance().GenericAPICall(
        std::move(request), [grade](const GenericNetworkManager::NetworkResult& result) {
            if (!result.succeeded()) {
                UIScreenController::QueueErrorMessageSlidein(Strings::Get("SCORE_CHALLANGE_SUMBIT_ERROR"));
                return;
            }
            // A grade the record has meanwhile (claimed, from the server) keeps what it says.
            Instance().receiveAwardDict.emplace(grade, false);
            PlayerInfo& profile = PlayerInfo::Instance();
            profile.SetDirty();  // the record is saved with the profile
            profile.SaveIfDirty();
        });
}
