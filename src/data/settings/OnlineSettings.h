#pragma once
// The server-driven configuration: a flat table of text keys to text values, sent by the game server
// as one checksummed document, cached in the slot store and typed only when read. The cached copy is
// loaded when the singleton is made, so the last verified document is in force from the first frame.
//
// Singleton for the process, main thread only. A download runs as a routine on the kept object
// "OnlineSettingsDownloader" (an engine must exist); the table is swapped in one assignment, so reads
// during a download see the old settings. After every attempt the after-download handlers run, then
// the follow-up steps in order: a failing step is logged and ends them (Globals holds their state).
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "framework/text/DateTime.h"

namespace eng {
class Node;
}

class OnlineSettings {
  public:
    static constexpr std::string_view URL = "/game/onlinesettings";
    static constexpr int32_t FILEFORMAT_VERSION = 1;
    static constexpr std::string_view DISABLED_SETTING = "disabled";
    static constexpr std::string_view IsSpringFestivalDoubleCoinKey = "IsSringFestivalDoubleCoin";
    // Seconds of game time the download waits for its reply before it gives up.
    static constexpr int MAX_POLLS = 20;

    static OnlineSettings& instance();

    // Payment-method codes looked up in the payment-type lists of server packages.
    int32_t WEIXINPAY = 79, ALIPAY = 31, MESSAGEPAY = 0, ALIPAY_QUICK = 157, VIVOPAY = 666;

    // Typed readers; each answers the default when the key is missing or does not parse.
    int32_t GetValue(std::string_view key, int32_t defaultValue) const;
    bool GetValue(std::string_view key, bool defaultValue) const;
    double GetValue(std::string_view key, double defaultValue) const;
    float GetValue(std::string_view key, float defaultValue) const;
    std::string GetValue(std::string_view key, const std::string& defaultValue) const;
    std::string GetValue(std::string_view key, const char* defaultValue) const {
        return GetValue(key, std::string(defaultValue));
    }
    bool TryGetValue(std::string_view key, std::string& valueString) const;
    bool HasValue(std::string_view key) const;

    using Handler = std::function<void()>;
    // Handlers run, in the order added, after every download attempt; one added twice runs twice.
    // Add answers the registration's id; Remove takes that registration away.
    eng::Connection AddOnFinishedDownloadingOnlineSettingsHandler(Handler handler);
    void RemoveOnFinishedDownloadingOnlineSettingsHandler(eng::Connection id);
    int FinishedDownloadingHandlerCount() const {
        return _onFinishedDownloadingOnlineSettingsHandler->count();
    }

    // Starts a download unless one runs (then logs a warning and does nothing).
    void DownloadNow();
    bool isDownloading() const { return _isDownloading; }
    // The debug-log switch: always off, whatever the settings hold.
    bool showDebug() const { return false; }

    // The settings by key; looked up by a key's text without making a string of it.
    using Table = std::map<std::string, std::string, std::less<>>;

    // Reply checks, public for the tests and the activity list that uses the same form.
    static bool ValidateChecksum(std::string_view response);
    static Table Parse(std::string_view response);

    const Table& settings() const { return _settings; }

    // ---- typed properties (one key each, with its default) ----
    bool isTurnOnRedEnvelopes() const { return GetValue("isTurnOnRedEnvelopes", false); }
    bool isChangeInAppData() const { return GetValue("isChangeInAppData", false); }
    bool ShowBuySuccessTip() const { return GetValue("isBuyConfirm", false); }
    bool stopPay() const { return GetValue("stopPayFromSecondPay", false); }
    bool shouShowInAppData100() const { return GetValue("shouShowInAppData100", false); }
    bool ShowCoinsTier555() const { return GetValue("ShowCoinsTier555", false); }
    bool LimitCoinsBuy() const { return GetValue("CoinsBuy", false); }
    bool PopupToScreen() const { return GetValue("PopupToScreen", false); }
    bool NewEndingPopup() const { return GetValue("NewEndingPopup", false); }
    bool MultiCharAndBoardHeat() const { return GetValue("MultiCharAndBoardHeat", false); }
    bool HasGDFlow() const { return GetValue("gd3G", false); }
    bool ShowVipDiamondCT() const { return GetValue("ShowVipDiamondCT", false); }
    bool ShowSuperGoldCU() const { return GetValue("ShowSuperGoldCU", false); }
    bool ShowWhiteGoldVIP() const { return GetValue("ShowWhiteGoldVIP", false); }
    bool ShowSuperVIP() const { return GetValue("ShowSuperVIP", false); }
    bool SuperVipChangeName() const { return GetValue("SuperVipChangeName", false); }
    bool NewYearPackageEnable() const { return GetValue("NewYearPackageEnable", false); }
    bool MultiCharAndBoardButton() const { return GetValue("MultiCharAndBoardButton", false); }
    bool GoldKey() const { return GetValue("goldkey", false); }
    bool FreeCharacter() const { return GetValue("FreeCharacter", false); }
    bool isFreeBoardEnable() const { return GetValue("isFreeBoardEnable", false); }
    bool LimitedCharAndBoard() const { return GetValue("LimitedCharAndBoard", false); }
    bool VideoUpgradePowerup() const { return GetValue("VideoUpgradePowerup", false); }
    bool IsFirstRevive1() const { return GetValue("FirstRevive", false); }
    bool IsFirstRevive2() const { return GetValue("FirstRevive2", false); }
    bool IsFirstRevive3() const { return GetValue("FirstRevive3", false); }
    bool Revive5() const { return GetValue("Revive5", false); }
    bool VideoBoxOn() const { return GetValue("VideoBoxOn", false); }
    bool RealPVPVideoBoxOn() const { return GetValue("RealPVPVideoBox", false); }
    bool MainBagVideo() const { return GetValue("CanVideo", false); }
    bool isOppoMoreGameEnable() const { return GetValue("isOppoMoreGameEnable", false); }
    bool IsLeagueMatchOpen() const { return GetValue("LeagueMatch", false); }
    bool isRealPVPShareEnable() const { return GetValue("isRealPVPShareEnable", false); }
    bool isRealPVPQCodeEnable() const { return GetValue("isRealPVPQCodeEnable", false); }
    bool isRealPVPFriendMatchEnable() const { return GetValue("isRealPVPFriendMatchEnable", false); }
    bool UserInfo() const { return GetValue("UserInf", false); }
    bool IsWelfareOnShare() const { return GetValue("IsWelfareOn_Share", false); }
    bool IsWelfareOn_Login() const { return GetValue("IsWelfareOn_Login", false); }
    bool IsWelfareOn_FirstPay() const { return GetValue("IsWelfareOn_FirstPay", false); }
    bool IsWelfareOn_Upgrade() const { return GetValue("IsWelfareOn_Upgrade", false); }
    bool IsWelfareOn_HuiLiu() const { return GetValue("IsWelfareOn_HuiLiu", false); }
    bool IsWelfareOn_Recharge() const { return GetValue("IsWelfareOn_Recharge", false); }
    bool IsWelfareOn_CostTreasure() const { return GetValue("IsWelfareOn_Consume", false); }
    bool IsWelfareOn_Treasure() const { return GetValue("IsWelfareOn_Treasure", false); }
    bool OnActivityShare() const { return GetValue("OnActivityShare", false); }
    bool HasCollectActivityOn() const { return GetValue("HasCollectActivityOn", false); }
    bool Collect() const { return GetValue("Collect", false); }
    bool IsDailyMissionOn() const { return GetValue("IsDailyMissionOn", false); }
    bool HolidayMission() const { return GetValue("HolidayMission", false); }
    bool MysteriousMall() const { return GetValue("MysteriousMall", false); }
    bool IsTreasureOpen() const { return GetValue("Treasure", false); }
    bool IsPackage4399On() const { return GetValue("package4399", false); }
    bool BindWeChat() const { return GetValue("BindWeChat", false); }
    bool InviteNewPlayer() const { return GetValue("InviteNewPlayer", false); }
    bool SharePictureEnable() const { return GetValue("SharePictureEnable", false); }
    bool MyInfoShareEnable() const { return GetValue("MyInfoShareEnable", false); }
    bool RedPacketShareEnable() const { return GetValue("RedPacketShareEnable", false); }
    bool ScreenShotShareEnable() const { return GetValue("ScreenShotShareEnable", false); }
    bool ScreenShotShareQRCodeEnable() const { return GetValue("ScreenShotShareQRCodeEnable", false); }
    bool Unify() const { return GetValue("Unify", false); }
    bool Certification() const { return GetValue("Certification", false); }
    bool MoreGame() const { return GetValue("MoreGame", false); }
    bool IsCallCustomerservice() const { return GetValue("ServiceTel", false); }
    bool IsToprunOn() const { return GetValue("IsToprunOn", false); }
    bool TapReason() const { return GetValue("TapReason", false); }
    bool TapReasonPopup() const { return GetValue("TapReasonPopup", false); }
    bool ReadBasicData() const { return GetValue("ReadBasicData", false); }
    bool RaruButton() const { return GetValue("RaruButton", false); }
    bool DodizadButton() const { return GetValue("DodizadButton", false); }
    bool ShowVideoAd() const { return GetValue("ShowVideoAd", true); }
    bool AdSwitchOn() const { return GetValue("AdSwitchOn", true); }
    bool XiaoMiAds() const { return GetValue("XiaoMiAds", true); }
    bool SaveMe() const { return GetValue("SaveMe", true); }
    bool IsShowMysteryBox() const { return GetValue("MysteryBox", true); }
    bool IsMysteryBoxOn() const { return GetValue("IsMysteryBoxOn", true); }
    bool IsHoverboardCoinBuyOn() const { return GetValue("IsHoverboardCoinBuyOn", true); }
    bool anyCombinationAbility() const { return GetValue("CombinationAbility", true); }
    bool IsChangeToNewTiers() const { return GetValue("ChangeToNewTiers", true); }
    bool PollingOrder() const { return GetValue("PollingOrder", true); }
    bool IsRealPvpOn() const { return GetValue("IsRealPvpOn", true); }
    bool RealPvpRank_Region() const { return GetValue("RealPvpRank_Region", true); }
    int32_t BackupGameData() const { return GetValue("BackupGameData", int32_t{2}); }
    int32_t inAppTier63() const { return GetValue("inAppTier63", int32_t{0}); }
    int32_t inAppTier64() const { return GetValue("inAppTier64", int32_t{0}); }
    int32_t inAppTier67() const { return GetValue("inAppTier67", int32_t{0}); }
    int32_t inAppTier70() const { return GetValue("inAppTier70", int32_t{0}); }
    int32_t inAppTier65() const { return GetValue("inAppTier65", int32_t{1}); }
    int32_t inAppTier71() const { return GetValue("inAppTier71", int32_t{1}); }
    int32_t inAppTier66() const { return GetValue("inAppTier66", int32_t{2}); }
    int32_t inAppTier72() const { return GetValue("inAppTier72", int32_t{2}); }
    int32_t inAppTier73() const { return GetValue("inAppTier73", int32_t{2}); }
    int32_t inAppTier74() const { return GetValue("inAppTier74", int32_t{2}); }
    int32_t inAppTier75() const { return GetValue("inAppTier75", int32_t{2}); }
    int32_t inAppLevel() const { return GetValue("AppTierLevel", int32_t{0}); }
    int32_t ShowAppDllTimes() const { return GetValue("ShowAppDllTimes", int32_t{0}); }
    int32_t getMysteryBoxLimitedNum() const { return GetValue("MysteryBoxLimitedNumber", int32_t{0}); }
    int32_t Package4399ID() const { return GetValue("package4399ID", int32_t{0}); }
    int32_t PvpPlayGamesLimit() const { return GetValue("PvpPlayGamesLimit", int32_t{1}); }
    int32_t IntersitialAdsTotalPay() const { return GetValue("IntersitialAdsTotalPay", int32_t{1}); }
    int32_t RedPackageFreeVideoTimes() const { return GetValue("RedPackageFreeVideoTimes", int32_t{0}); }
    int32_t RedPackagePayVideoTimes() const { return GetValue("RedPackagePayVideoTimes", int32_t{0}); }
    std::string weiXinAttentionID() const { return GetValue("weixinAttentionId", std::string()); }
    std::string realPVPQRCodeURL() const { return GetValue("realPVPQRcodeURL", std::string()); }
    std::string RaruUrl() const { return GetValue("RaruUrl", std::string()); }
    std::string oppoMoreGameUrl() const { return GetValue("oppoMoreGameUrl", std::string()); }
    std::string oppoMoreGamePackage() const { return GetValue("oppoMoreGamePackage", std::string()); }
    std::string ScreenShotShareQRCodeURL() const {
        return GetValue("ScreenShotShareQRCodeURL", std::string());
    }
    std::string RedPacketShareUrl() const { return GetValue("RedPacketShareUrl", std::string()); }
    std::string SpecialPhoneList() const { return GetValue("SpecialPhoneList", std::string()); }
    std::string NoHeatedPhoneList() const { return GetValue("NoHeatedPhoneList", std::string()); }

    // ---- properties over several keys or with conditions ----
    int32_t MysteryboxHoverboardRate() const {
        return AtLeastOne(GetValue("MysteryboxHoverboardRate", int32_t{1}));
    }
    int32_t SuperMysteryboxCharacterRate() const {
        return AtLeastOne(GetValue("SuperMysteryboxCharacterRate", int32_t{1}));
    }
    bool ShowDoubleRewardConfirm() const { return GetValue("ShowDoubleRewardConfirm", int32_t{0}) == 1; }
    bool SetPerformanceLevelFalse() const { return GetValue("SetPerformanceLevelFalse", int32_t{0}) == 1; }
    bool isMysteryBoxLimited() const { return getMysteryBoxLimitedNum() > 0; }
    bool isRealPVPRoomEnable() const { return IsRealPvpOn() && GetValue("isRealPVPRoomEnable", false); }
    bool isGameChatEnable() const { return IsRealPvpOn() && GetValue("isGameChatEnable", false); }
    std::string GetIMServerIp(const std::string& defaultValue) const {
        return GetValue("realPVPIMServerIP", defaultValue);
    }
    // Both counts 0 unless "RestorePurchase" holds exactly two integers joined by ";".
    bool getRestoreGift(int32_t& coinNum, int32_t& keyNum) const;
    bool IsShow3DPrint() const { return false; }

    // ---- properties that depend on the edition, the SIM card or family mode ----
    bool NewSecondConfirm() const;
    bool ShowBigCollider() const;
    bool isBBS_forumDize() const;
    bool ShowWechatAccount() const;
    bool BoundPhone() const;
    bool TurnThirdPayment() const;
    bool InviteFriends() const;
    bool ShowReviveBeforeFour() const;
    bool IsFirstRevive() const;
    bool IsTelecomPay() const;
    bool IsPvpOn() const;
    bool IsFacebookCharacterOn() const;
    bool IsLoginBoxOn() const;
    bool UnicomRule() const;
    bool HasDebugSystemOn() const;
    bool shouldShowRestorePopup() const;
    // Only while the front screen is on top.
    bool IsHoverboardRMBBuyOn() const;
    // A VIP package (type 20 or 32) among the server's gift packages, on a phone with a SIM.
    bool IsVipOn() const;
    // Direct payment offered when coins run out.
    bool NeedToPop() const;
    // A coin-payable board (type 3), respectively character (type 2), offer in the sales schedule.
    bool ShowCoinsToBuyHoverboardAd() const;
    bool ShowCoinsToBuyCharacterAd() const;
    // "XMspin" while today ("yyyyMMdd" as a number) lies within "XMstartTime".."XMEndTime".
    bool ShowBigWheel() const;
    // Answers whether the app-download offer shows; hands a new offer to the app-download manager.
    bool ShowAppDLAd() const;
    // Whether now lies in the daily double-coin window; the window is read once per process.
    bool IsSpringFestivalDoubleCoin();
    // "share_systime" as a date and time; the earliest date when missing or not a date.
    Tovrik::DateTime ServerTime() const;
    // The "yyyyMMdd" integer of the key at midnight; nothing when missing or not a date.
    std::optional<Tovrik::DateTime> NewYearPackageStartTime() const;
    std::optional<Tovrik::DateTime> NewYearPackageEndTime() const;
    // The share page; the build's own address when the server names none.
    static constexpr std::string_view DEFAULT_SHARE_URL = "https://www.velmor.net/share";
    std::string ShareUrl() const { return GetValue("ShareUrl", std::string(DEFAULT_SHARE_URL)); }

    // The welfare hub's switches, one per tab: a tab shows only while its switch is on.
    static constexpr std::array<std::string_view, 8> WelfareSwitches = {
        "IsWelfareOn_Login",   "IsWelfareOn_HuiLiu",   "IsWelfareOn_Share",    "IsWelfareOn_FirstPay",
        "IsWelfareOn_Upgrade", "IsWelfareOn_Treasure", "IsWelfareOn_Recharge", "IsWelfareOn_Consume"};

    // Forgets everything and loads the cache again (tests simulate a restart).
    static void ResetForTests();
    // Puts a table in force as a verified download would, without the cache.
    static void SetForTests(const std::map<std::string, std::string>& settings) {
        instance()._settings = Table(settings.begin(), settings.end());
    }

  private:
    friend class OnlineSettingsDownloader;
    OnlineSettings();
    static int32_t AtLeastOne(int32_t v) { return v < 1 ? 1 : v; }
    void LoadFromFile();
    void SaveToFile();
    static eng::Routine DownloadRoutine();
    void Finish(const std::string& error, const std::string& text, bool done);
    void RunFollowUpSteps();
    static std::string CachePath();

    // The value under a key; none when the key is missing.
    const std::string* Find(std::string_view key) const;

    Table _settings;
    bool _isDownloading = false;
    eng::Ref<eng::Node> downloader_;
    std::unique_ptr<eng::Event<>> _onFinishedDownloadingOnlineSettingsHandler =
        std::make_unique<eng::Event<>>();
    std::optional<Tovrik::TimeSpan> springFestivalDoubleCoin_Start_, springFestivalDoubleCoin_End_;
    bool hasInit = false;
};
