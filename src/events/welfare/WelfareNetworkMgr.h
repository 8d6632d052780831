#pragma once
// The one object behind the welfare hub: the game server's latest welfare reply (the login award of
// the day, the recharge total and the recharge awards claimed), the paid amounts counted and reported,
// the three returning-player packages, the one-time initialisation of a profile's welfare values, the
// tab questions of the front screen and the gift rules, and the claims that go through the server or
// the cloud backup.
//
// Everything that must survive a restart is a welfare value of the profile; the manager holds only
// the last reply and the claims in flight. Money rules:
//  - a claim is one at a time per kind; it counts only when both the transport and the reply's "code"
//    are 0; it is marked in the profile (and saved by the reward keeper) before its reward is queued;
//    a repeated or late reply finds no claim in flight and pays nothing;
//  - a payment made while an upload is in flight is kept: the upload's success subtracts only what it
//    sent, so the later price is reported by the next upload;
//  - the key-spending claim rides on the backup upload and is released on every outcome, a silent
//    server included (a time-out counts as a refusal and clears the claimed bit again).
//
// Main thread only; replies arrive through the signed client's callbacks in later frames.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "events/welfare/WelfareAwards.h"
#include "online/social/client/GenericNetworkManager.h"

class WelfareNetworkMgr {
  public:
    using NetworkResult = GenericNetworkManager::NetworkResult;

    struct DynamicLoginAward {
        bool hasAward = false;
        int dayNum = 0;
    };
    struct HuiLiuAward {
        int Key = 0;
        int Coin = 0;
    };

    static constexpr int HuiLiuMaxID = 3;
    static constexpr const char* kReadPath = "/user/readUserInfo";
    static constexpr const char* kPayNumPath = "/user/addUserPayNum";
    static constexpr const char* kLoginAwardPath = "/user/updateUserLoginAward";
    static constexpr const char* kRechargePath = "/user/updateUserPay";
    // How long a key-spending claim waits for the backup's answer before it counts as refused.
    static constexpr double kBackupClaimTimeoutSeconds = 30;
    static const std::map<int, HuiLiuAward>& HuiLiuAwardConfig();

    static WelfareNetworkMgr& Instance();

    DynamicLoginAward loginAward;
    WelfareRecharge rechargeAward;
    bool sendingRecharge = false;
    // A "/user/readUserInfo" reply was applied in this process.
    bool hasServerState = false;

    // ---- start-up and the server state ----
    // Subscribes the purchase hook (once per process), initialises the profile once, reads the
    // server state, uploads any unreported amount and keeps the returning-player clock.
    void OnStart();
    static void InitWhenFirstStart();
    void Refresh();
    void OnCheckCallback(const NetworkResult& result);
    // The purchase hook: the price of a delivered order.
    void OnPurchaseSuccess(double price);
    void SendRecharge();
    void OnSendPayNumCallback(const NetworkResult& result);
    // The integer amount the upload in flight carries (0 when none).
    int sendingAmount() const { return sendingAmount_; }

    // ---- returning player ----
    static void PayHuiLiu(int id);

    int LocalLoginGotDay() const;
    void LocalLoginGotDay(int day);

    // ---- claim questions ----
    bool CanReceive_WeiXinAttention() const;
    bool CanReceive_Login() const;
    bool CanReceive_FirstPay() const;
    bool CanReceive_HuiLiu() const;
    bool CanReceive_Upgrade() const;
    bool CanReceive_Recharge() const;

    // ---- the tab rules (WelfarePopup's predicates, in the tables' orders) ----
    bool CanShow(WelfareType t) const;
    bool ShouldAlert(WelfareType t) const;
    bool CanShowAny() const;
    bool ShouldAlertAny() const;
    WelfareType FirstWelfareType() const;
    bool CanShow_Login() const;

    // ---- claims ----
    // The login day: false when a claim is in flight, the award is closed or the server's day has no
    // table entry (checked before posting). done hears whether it was paid.
    bool ClaimLogin(std::function<void(bool)> done = {});
    bool loginClaimInFlight() const { return loginDay_ >= 0; }
    // A recharge threshold: false when claimed, not reached, unknown or another claim is in flight.
    bool ClaimRecharge(int level, std::function<void(bool)> done = {});
    int rechargeClaimInFlight() const { return rechargeLevel_; }
    // A key-spending threshold: sets its bit and uploads the backup; the bit stays only when the
    // server stores it. False when claimed, not reached, unknown or another claim is in flight.
    bool ClaimCostTreasure(int level, std::function<void(bool)> done = {});
    int costTreasureClaimInFlight() const { return costLevel_; }
    // Advances the key-spending claim's time limit (called every frame by the popup's panel and the
    // manager's own tick); public for tests driving time.
    void Tick(double now);

    // Raised after anything a panel shows changed (a reply applied, a claim ended).
    eng::Event<>& changed() { return changed_; }

    // ---- around a restore ----
    static void ClearAll();
    void Reset();
    static bool CanResetWhenRestoreData(int oldLv) { return oldLv < 5; }

    static void ResetForTests();

  private:
    WelfareNetworkMgr() = default;
    void Post(const char* path, net::FormFields form, std::vector<std::optional<std::string>> checksum,
              GenericNetworkManager::APICallback callback);
    void EndCostClaim(bool stored);
    void HuiLiuBookkeeping();

    eng::ScopedConnection purchase_;
    eng::Event<> changed_;
    int sendingAmount_ = 0;
    // The unreported amount when the upload in flight was sent, fraction included.
    double sendingTotal_ = 0;
    int loginDay_ = -1;
    int rechargeLevel_ = -1;
    int costLevel_ = 0;
    int costBit_ = 0;
    double costDeadline_ = -1;
    std::function<void(bool)> loginDone_, rechargeDone_, costDone_;
    // Raised by every ResetForTests, so a reply to an earlier process state pays nothing.
    unsigned generation_ = 0;
};
