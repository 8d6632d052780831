// The facade's login and account calls and the adoption of the platform user id.
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/Prefs.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/progression/MissionsManager.h"
#include "online/account/NoticeOnlineSetting.h"
#include "online/account/binding/DataMigrateManager.h"
#include "online/platform/Corvala.h"
#include "online/platform/CorvalaBridge.h"

using corvala_detail::activity;
using corvala_detail::debugError;
using corvala_detail::debugInfo;

using corvala_detail::gatedCall;
using corvala_detail::ungatedCall;

void corvala_detail::giveUpLocalData() {
    // No save of the player given up, queued or under way, may bring its files back after the deletion.
    PlayerInfo::StopSavesForFolderMove();
    PlayerInfo::Editor_DeleteFile();
    eng::Prefs::deleteAll();
    eng::Prefs::save();
    PlayerInfo::Instance().dontSaveData = true;
}

void Corvala::guestLogin() {
    gatedCall(true, "TravelLogin:", nullptr, "guestLogin");
}

void Corvala::snsLogin(int32_t type) {
    gatedCall(true, "snsLogin:", nullptr, "snsLogin", type);
}

void Corvala::Logout() {
    gatedCall(false, "", nullptr, "logout");
}

void Corvala::snslogout() {
    gatedCall(true, "logout:", nullptr, "logout");
}

void Corvala::GetWeChatUserInfo() {
    gatedCall(false, "", "Corvala.GetWeChatUserInfo called: method will be ignored in simulator",
              "getWXUserInfo");
}

void Corvala::GotoOPPOCenter() {
    if (Version_OP()) gatedCall(false, "", "editor call GotoOPPOCenter", "startGameCenter");
}

void Corvala::GotoVIVOCenter() {
    if (Version_VV()) gatedCall(false, "", "editor call GotoVIVOCenter", "startVIVOCenter");
}

void Corvala::RealNameAuth(const std::string& name, const std::string& idCode) {
    gatedCall(false, "", "RealNameAuth ignore ", "RealNameAuth", name, idCode);
}

bool Corvala::IsUnify() {
    try {
        return activity().call<bool>("IsUnify");
    } catch (const std::exception&) {
        return false;
    }
}

void Corvala::ShowUserCenterUnify() {
    ungatedCall("ShowUserCenterUnify");
}
void Corvala::ShowAlertPopupUnify() {
    ungatedCall("ShowAlertPopupUnify");
}
void Corvala::ShowBindPhoneDialogUnify() {
    ungatedCall("ShowBindPhoneDialogUnify");
}

// ---- the user id -------------------------------------------------------------------------------------

void Corvala::UserId(const std::string& str) {
    try {
        eng::Log::info("onUserLogedInEvent 1.3");
        corvala_detail::leaveUserIdEvent();
        PlayerInfo& profile = PlayerInfo::Instance();
        const std::string stored = profile.corvalaUserId();
        if (Version_WC()) {
            // On WeChat the open id decides who owns the data: another user id only starts a new player.
            // The missions manager holds the previous player's ladder: it is made again for the new one.
            if (!stored.empty() && stored != str && str != "0") {
                profile.InitNew();
                MissionsManager::Reset();
            }
            OnSetNewUID(str);
            return;
        }
        const std::string prev = eng::Prefs::getString(std::string(USERID_PREFS_KEY), "");
        if (!prev.empty() && prev != str && str != "0") {
            if (IsUnify()) {
                corvala_detail::giveUpLocalData();
                DataMigrateManager::Instance().NeedToNotifyDiffPlayer = true;
                return;
            }
            // The report adopts the id this device had before, whatever its outcome.
            NoticeOnlineSetting::instance().changeUID(prev, str);
            return;
        }
        if (!stored.empty() && stored != str && str != "0") {
            corvala_detail::giveUpLocalData();
            MissionsManager::Reset();
            DataMigrateManager::Instance().NeedToNotifyDiffPlayer = true;
            return;
        }
        OnSetNewUID(str);
    } catch (const std::exception& e) {
        debugInfo(std::string("get id error:") + e.what());
    }
}

void Corvala::OnSetNewUID(const std::string& str) {
    try {
        PlayerInfo& profile = PlayerInfo::Instance();
        if (str != "0") {
            profile.corvalaUserId(str);
            eng::Prefs::setString(std::string(USERID_PREFS_KEY), str);
            eng::Prefs::save();
        }
        eng::Log::info("OnSetNewUID----PlayerInfo.Instance.corvalaUserId:" + profile.corvalaUserId());
        if (profile.corvalaUserId().empty()) return;
        debugError("getPredictPayment: HandleGetUserId()");
        HandleGetUserId();
        if (refreshOnlineSettingsAndInapps) refreshOnlineSettingsAndInapps();
    } catch (const std::exception&) {
        debugError(" parse corvala userid error:" + str);
    }
}

void Corvala::HandleGetUserId() {
    if (userIdEvent_.empty()) return;
    debugError(" getUserIdHandler != null");
    userIdEvent_.invoke();
}
