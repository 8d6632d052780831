#pragma once
// The gift-package manager: one kept component ("CustomizationDataManager") that asks the game server
// for the packages on sale once per start of the game, keeps the lists until the game ends, and
// answers the screens' questions about them (sale window, buyable, may pop up, icons, the named
// lists, the limited pair and the city-edition showcases). Every answer is worked out afresh from the
// lists, the profile and the device clock. Main thread only.
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/settings/MyJsonData.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Script.h"
#include "meta/catalogue/ItemData.h"
#include "meta/profile/PlayerInfo.h"
#include "shop/offers/CustomizationDataStruct.h"
#include "shop/offers/CustomizationGetFlag.h"

class CustomizationDataManager : public eng::Script {
  public:
    using Package = CustomizationDataStruct;
    using PackageFilter = std::function<bool(const Package&)>;

    static constexpr const char* CUSTOMIZATION_GIFT_URL = "/game/gift";
    static constexpr const char* CACHE_BOARD_TRY_TYPE_KEY = "PackageCacheBoardTryType";
    static constexpr const char* CACHE_CHARACTER_TRY_TYPE_KEY = "PackageCacheCharacterTryType";
    static constexpr const char* LAST_GIFT_ID_KEY = "LastGiftID";
    static constexpr const char* WECHAT_FREE_TIMES_KEY = "WeChatGetFreePackageTimes";
    static constexpr const char* kProductPrefix = "com.tovrik.velmorglidders.";
    // One-second polls before a request counts as failed.
    static constexpr int kPolls = 20;
    // Bounds of what a reply may ask: awards beyond them are not the server's packages.
    static constexpr int kMaxAwardAmount = 1000000;
    static constexpr std::size_t kMaxReplyBytes = 4u << 20;
    static constexpr std::size_t kMaxPackages = 2000;

    // ---- the kept component -------------------------------------------------------------------------
    // Creates the kept object once and, unless on the Google Play channel, subscribes the request to
    // the SDK's user-id event. Later calls do nothing.
    static void Init();
    static CustomizationDataManager& instance();
    static bool HasInstance() { return _instance.get() != nullptr; }
    void awake() override;
    void onDestroy() override;
    // Undoes a try that was still selected when the game stopped.
    void CheckResetCharacterAndBoardTry();

    // ---- the server's list --------------------------------------------------------------------------
    void askCustomizationData();
    eng::Routine OnRequestCustomizationData();
    // Reads a reply text: code 0 replaces the lists with its packages. Whether the reply was filed.
    static bool HandleReply(std::string_view text);
    // Files the packages of a reply's "data" array, replacing the lists. A bad element is skipped with
    // a warning; the rule engine is rebuilt and the centre sorted in every case. The number filed.
    static int LoadData(const MyJsonData::Json& list);
    // One element read into out: filed, left out by the player filters, or bad (with the reason).
    struct ReadResult {
        enum Kind { Filed, Filtered, Bad } kind = Filed;
        std::string reason;
    };
    static ReadResult ReadPackage(const MyJsonData::Json& element, Package& out);
    // Server seconds (from 1970-01-01 at UTC+8) as a local date-time.
    static Tovrik::DateTime ConvertSecondsToDateTime(int64_t seconds);
    static const std::deque<Package>& data() { return mData; }
    static std::deque<Package> specialData();
    static bool hasSpecialPackage() { return !_specialData.empty(); }
    static const Package* GetSpecialByDay(int day);
    static bool CanOpenForUser(const Package* record);
    // Whether one award entry still gives the player something.
    static bool IsPackageAvailable(int itemType, std::string_view name);
    // A package of the type in the main list, in its window and buyable (the first decides).
    static bool IsPackageAvailable(int packageType);
    static void ResetForTests();

    // The lists: ordinary, special (pop day or cancel count) and the package centre (pointers into the
    // other two, sorted by giftSort). Deques, so the centre's pointers stay valid as packages file.
    static inline std::deque<Package> mData;
    static inline std::deque<Package> _specialData;
    static inline std::vector<Package*> mData_Center;
    static inline Tovrik::DateTime serverTime;
    static inline std::optional<Package> oneYuanData;
    // Raised after each reply is filed.
    static eng::Event<>& ListLoaded();

    // ---- fixed tables -------------------------------------------------------------------------------
    static const std::vector<Rovurirediz::BoardType>& Gift_25_AllBoardList();
    static const std::vector<Rovurirediz::BoardType>& LasVegas_SpecialHovarboardList();
    static const std::vector<Characters::CharacterType>& LasVegas_ChineseEditionCharacterList();
    static const std::vector<Characters::CharacterType>& Singapore_LimitCharacterList();
    static const std::vector<Rovurirediz::BoardType>& Singapore_LimitBoardList();
    static const std::vector<Rovurirediz::BoardType>& TryRovuriredizList();
    static const std::vector<CharacterCombineHoverboard>& CombineList();

    // ---- member names -------------------------------------------------------------------------------
    // A member by its exact name (names only, never a number), else ignoring case; nothing otherwise.
    static std::optional<Characters::CharacterType> CharacterByName(std::string_view name);
    static std::optional<Rovurirediz::BoardType> BoardByName(std::string_view name);
    static bool IsExactCharacterName(std::string_view name);
    static bool IsExactBoardName(std::string_view name);
    static bool OwnsCharacter(Characters::CharacterType c);
    static bool OwnsBoard(Rovurirediz::BoardType b);

    // ---- the current pair ---------------------------------------------------------------------------
    static CharacterCombineHoverboard CurrentCCH();
    static CharacterCombineHoverboard StoredPair();
    static void SetCCurrentCCH();
    static int LastGiftID();
    static void LastGiftID(int v);

    // ---- popup and icon rules -----------------------------------------------------------------------
    static bool isActivityInTime(const Package* m);
    static bool isActivityInTime(const Package& m) { return isActivityInTime(&m); }
    static bool canBuyCustomization(const Package& m);
    static bool IsThirdPaymentPack(int type);
    static bool CheckThirdPaymentAvailable(const Package& m);
    static CharacterCombineHoverboard GetThirdPaymentChaAndBoard(const Package& m);
    static int ShouldShowCustomizeNewPopup(const Package& m);
    static bool CanShowPopupNew(const Package* m);
    static bool CanShowPopupNew(const Package& m) { return CanShowPopupNew(&m); }
    static bool CanShowDoubleCoinPopup();
    static bool CanShowSuperRevive();
    static bool CanShowHoverboardTry();
    static bool CanShowUltimateGift(const Package* m);
    static bool CanShowStageFirstRecharge();
    static bool ShouldShowIcon(const std::vector<int>& packageTypes);
    static bool ShouldShowIconInFrontUI(const Package& m);
    static bool HasGiftType(CUSTOMIZATIONTYPE type);
    static bool ShouldShowPopupInRevive(CUSTOMIZATIONTYPE type);
    static std::string GetCloseButtonType(int type);
    static std::string GetPackageName(CUSTOMIZATIONTYPE type);
    static int getPayType();
    static float getDiscount();
    static bool anyCustomizationPackage();
    static bool HasShowInfo();
    static void HasShowInfo(bool ignored);
    static Tovrik::TimeSpan GetTimeLeftByCustomizationData(const Package& m);
    static Tovrik::TimeSpan GetTimeLeft();
    // The item test of the popups; zeroIsNone: slick and normal name no item.
    static bool ItemTestPasses(const Package& m, bool zeroIsNone = false);

    // ---- the lists and front-screen questions -------------------------------------------------------
    static std::vector<Package> CustomizeNewPopupList_PackageFilter(const PackageFilter& filter);
    static std::vector<Package> CustomizeNewPopupList_PackageFilter_New(const PackageFilter& filter);
    static std::vector<Package> CustomizeNewPopupList_Super();
    static std::vector<Package> CustomizeNewPopupList_Normal();
    static std::vector<Package> CustomizeNewPopUpList_QuickBuy();
    static std::vector<Package> CustomizeNewPopupList_AllChrAndBoards();
    static std::vector<Package> CustomizeNewPopupList_SpecialHoverboard();
    static std::vector<Package> CustomizeNewPopupList_ChineseEditionCharacter();
    static std::vector<Characters::CharacterType> CustomizeNewPopupList_AllChars();
    static const std::vector<Rovurirediz::BoardType>& CustomizeNewPopupList_AllBoards() {
        return Gift_25_AllBoardList();
    }
    static bool AnyChrAndBoardNotUnlock();
    static int ShouldShowCustomizeNewPopup_Super();
    static int ShouldShowCustomizeNewPopup_Normal();
    static int ShouldShowCustomizeNewPopup_QuickBuy();
    static bool ShouldShowCustomizeNewPopup_AllChrsAndBoards();
    static bool ShouldShowIcon_Super();
    static bool ShouldShowIcon_Normal();
    static bool shouldShowPopupInFrontUI();
    static bool shouldShowPopupInFrontUI_Normal();
    static bool shouldShowQuickBuyPopupInFrontUI();
    static bool shouldShowPopupInGoverUI() { return false; }
    static bool NormalRule(const Package& m);

    // ---- limited pair, city editions, Singapore -----------------------------------------------------
    static bool AnyPackage14();
    static bool AnyCCH();
    static bool LasVegas_Check(int packageType, bool isFromGameOver);
    static bool HasBuyLasVegas(int packageType, bool isFromGameOver);
    // The next false flag after start, wrapping round and ending at start itself (from index 0 to
    // the end when start is -1); -1 when none. A start outside the list counts as -1.
    static int GetNextIndex(const std::vector<bool>& vList, int start);
    static int LasVegas_GetNextBoardIndex();
    static int LasVegas_GetNextCharacterIndex();
    static std::vector<Characters::CharacterType> Singapore_LimitCharacterList_NotBuy();
    static std::vector<Rovurirediz::BoardType> Singapore_LimitBoardList_NotBuy();
    static bool SingaporeRule(const Package& m);
    // The limited character-and-board popup's record of its last purchase and pick (member names or
    // empty); that popup writes it when it sells, and until then nothing was bought or picked.
    struct SingaporeLimitState {
        Tovrik::DateTime lastBuyBoardTime, boardLastRndTime, lastBuyCharacterTime, characterLastRndTime;
        std::string lastBoard, lastCharacter;
    };
    static inline SingaporeLimitState singaporeLimit;
    static int shouldShowSpecialHoverboardAndChineseCharacter();
    static void showSpecialHoverboardAndChineseCharacterPopup();
    static void showSpecialHoverboardAndChineseCharacterPopup_2(bool boardFlag, bool chrFlag);
    static void showSpecialHoverboardAndChineseCharacterPopup_3();
    // Which showcase the choice opens; the screen that opens it is installed by the character screen.
    static std::optional<PlayerInfo::LastShowGiftType_SC_Enum> ChooseShowcase(bool boardFlag, bool chrFlag);
    static inline std::function<void(PlayerInfo::LastShowGiftType_SC_Enum)> openShowcase;

    // ---- look-ups the front-screen buttons use ------------------------------------------------------
    static const Package* GetDataByProductId(std::string_view productId);
    static const Package* GetGiftData(int packageType);
    static std::vector<Package> PackagesOfType(int packageType);
    static bool IsFirstRechargePack(int packageType) { return packageType == 45 || packageType == 46; }
    static const Package* GetFirstRechargeShowInButton();
    static bool IsFirstRechargeValid();
    static const Package* GetThirdGiftShowInButton();
    static bool CheckShowedTimesOK();
    static bool IsPackageCenterOn() { return !mData_Center.empty(); }
    // Recorded until the package's own refresh lands.
    static void RefreshGiftData(const Package& package);

    // ---- the purchase and award ---------------------------------------------------------------------
    // What the package grants, without granting it.
    static ItemData GetCustomAwardData(const Package& d);
    // Grants a bought package and records it; false (nothing granted) when its bundle cannot be.
    static bool OnBuySuccess(const Package& d);
    // Notes that the package was obtained (not for the pair, city-edition and board-try kinds).
    static void markAsBought(const Package* d);
    static bool IsGiftProductId(std::string_view productId);
    // Every character (41) or board (48) not yet owned.
    static std::vector<CharacterCombineHoverboard> GetUltimateGiftDatas(int type);

    // ---- the notes' text form -----------------------------------------------------------------------
    static std::string getStringFromFlags(const std::vector<CustomizationGetFlag>& flags) {
        return CustomizationGetFlags::ToText(flags);
    }
    static std::vector<CustomizationGetFlag> getFlagListFromString(std::string_view text) {
        return CustomizationGetFlags::FromText(text);
    }

    // ---- the manager's state ------------------------------------------------------------------------
    // One manager per process: its state lives with the class, so that the questions asked before the
    // kept object exists (tools, early screens) and after see the same values. Nothing here is saved.
    static inline std::vector<Package> m_thirdData;
    static inline bool showFirstRechargeRedPoint = false;
    static inline std::optional<Package> ColorBoardData;
    // The current pair; until the manager wakes (or the pair moves), the profile's pair index names it.
    static inline std::optional<CharacterCombineHoverboard> _currentCCH;
    static inline bool m_firstClickUltimateButton = true;
    static inline bool m_todayBuyUltimate = false;
    static inline int PackageCenterShowedTimes = 0;
    // How often the centre may pop since start (the centre's own rules set it).
    static inline int PackageCenterShowTimes = 0;
    static inline Rovurirediz::BoardType currentShowTryBoardType = Rovurirediz::BoardType::normal;
    static inline bool donotSetTryData = false;
    static inline CUSTOMIZATIONTYPE cacheType = CUSTOMIZATIONTYPE::None;
    static inline bool tryBoard = false;
    static inline bool tryCharacter = false;
    static inline bool IsTryGames = false;
    static inline bool m_hasCreateNewYearPackage = false;

    static inline int customizationType = 0;
    static inline bool hasTwoPackageInLimitedPackage = false;
    static inline int totalCancelTimes = 0;

  private:
    static inline eng::Ref<CustomizationDataManager> _instance;
    eng::Connection userIdId_ = 0;
    bool duplicate_ = false;
};
