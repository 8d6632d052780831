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
#include "engine/math/Vec3.h"
#include "meta/catalogue/ItemData.h"
#include "meta/profile/PlayerInfo.h"
#include "shop/iap/PurchaseLedger.h"
#include "shop/offers/CustomizationDataStruct.h"
#include "shop/offers/CustomizationGetFlag.h"

namespace ui {
class Label;
class Sprite;
}  // namespace ui
namespace eng {
class Xform;
}  // namespace eng
class UIModelStage;

class CustomizationDataManager : public eng::Script {
  public:
    using Package = CustomizationDataStruct;
    using RewardType = CustomizationRewardType;
    using PackageFilter = std::function<bool(const Package&)>;

    static constexpr const char* CUSTOMIZATION_GIFT_URL = "/game/gift";
    static constexpr const char* CACHE_BOARD_TRY_TYPE_KEY = "PackageCacheBoardTryType";
    static constexpr const char* CACHE_CHARACTER_TRY_TYPE_KEY = "PackageCacheCharacterTryType";
    static constexpr const char* LAST_GIFT_ID_KEY = "LastGiftID";
    static constexpr const char* WECHAT_FREE_TIMES_KEY = "WeChatGetFreePackageTimes";
    // A product id from the server is used as it is when it starts with this, else put under the
    // shop's prefix (this and a dot).
    static constexpr const char* kProductPrefix = "com.tovrik.velmorglidders";
    // One-second polls before the reply is read whatever it holds.
    static constexpr int kPolls = 20;
    static constexpr std::size_t kMaxReplyBytes = 4u << 20;

    // ---- the kept component -------------------------------------------------------------------------
    // Creates the kept object once and, unless on the Google Play channel, subscribes the request to
    // the SDK's user-id event. Later calls do nothing.
    static void Init();
    static CustomizationDataManager& instance();
    static bool HasInstance() { return _instance.get() != nullptr; }
    void awake() override;
    void onDestroy() override;
    // Undoes a try that was still selected when the game stopped.
    static void CheckResetCharacterAndBoardTry();

    // ---- the server's list --------------------------------------------------------------------------
    void askCustomizationData();
    eng::Routine OnRequestCustomizationData();
    // Reads a reply text: code 0 adds its packages to the lists. Whether its list was loaded
    // (a bad element stops the load, as LoadData says). cutOff: the reply did not arrive within the polls (what it holds is then no
    // server's fault, and its failure is logged as information).
    static bool HandleReply(std::string_view text, bool cutOff = false);
    // Files the packages of a reply's "data" array, adding to the lists. A bad element stops the load
    // there with the exception line (what was filed before it stays; the rule engine is not rebuilt
    // and the centre not sorted); else the rule engine is rebuilt and the centre sorted. The number
    // filed.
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
    // empty), as the profile keeps it: that popup writes it when it picks and sells, so the rule reads
    // the same values after a restart as before.
    struct SingaporeLimitState {
        Tovrik::DateTime lastBuyBoardTime, boardLastRndTime, lastBuyCharacterTime, characterLastRndTime;
        std::string lastBoard, lastCharacter;
    };
    static SingaporeLimitState SingaporeLimitNow();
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
    static bool IsFirstRechargePack(int packageType) { return packageType == 45 || packageType == 46; }
    static const Package* GetFirstRechargeShowInButton();
    static bool IsFirstRechargeValid();
    static const Package* GetThirdGiftShowInButton();
    // ---- the package centre ----
    // Whether the centre may open by itself now (its packages' frequency rules).
    static bool CheckShowedTimesOK();
    // A SIM card and a centre package that may still pop up; prunes those that may not.
    static bool IsPackageCenterOn();
    // Selects the remembered tab (the first when the list shrank below it) and queues the centre.
    static bool ShowPackageCenterIfNeed();
    static void SetPackageCenterData(int index);
    static const Package* GetFirstMcenterData();
    static bool IsTagAvailable(int index);
    // Fills in the names of a package whose content is decided on the device (the current pair, the
    // third-payment pick, the city-edition showcase), before it is shown or bought.
    static void RefreshGiftData(Package& package);
    // The same for a package of the lists (found by address; any other is left alone).
    static void RefreshGiftData(const Package& listed);

    // ---- the purchase and award ---------------------------------------------------------------------
    // What the award reads besides the package: the offered try board, the colour board and the pair
    // shown. Taken when an order begins, so that the grant is what the player saw.
    struct AwardContext {
        Rovurirediz::BoardType tryBoard = Rovurirediz::BoardType::normal;
        std::optional<std::string> colourBoard;
        std::optional<CharacterCombineHoverboard> pair;
    };
    static AwardContext ContextNow(const Package& d);
    // What the package grants, without granting it.
    static ItemData GetCustomAwardData(const Package& d);
    static ItemData GetCustomAwardData(const Package& d, const AwardContext& context);
    // Grants a bought package and records it; false (nothing granted) when its bundle cannot be.
    static bool OnBuySuccess(const Package& d);
    static bool OnBuySuccess(const Package& d, const AwardContext& context);
    // Buys a package through the purchase ledger: its order is opened, and the package with its award
    // context is captured with the order and saved beside the ledger, so that the delivery of that
    // order (and of no other) grants it once, after a restart too. The order as BuyInApp answers it.
    static PurchaseOrder BuyPackage(const Package& d, const std::string& origin, bool thirdPay = false);
    // The ledger's delivery of a paid gift order: completes the package captured for it, else the listed
    // package of its product. False when the order is no gift package's.
    static bool DeliverOrder(const PurchaseOrder& order);
    // Why the gift package of a paid order cannot be granted now, or nothing (also for an order that is
    // no gift package's): the ledger keeps such an order paid, undelivered, for a later delivery.
    static std::optional<std::string> UndeliverableOrder(const PurchaseOrder& order);
    // The order failed: its capture goes.
    static void ForgetOrder(const std::string& orderId);
    // The captured package of an open order (tests and the popups' texts).
    static std::optional<Package> CapturedPackage(const std::string& orderId);
    static bool IsUltimateGift(const Package* d) {
        return d && (d->packageType == 41 || d->packageType == 48);
    }
    // Grants an ultimate gift directly, then saves the profile and asks for the backup.
    static void GetUltimateGiftReward(const Package& gift);
    static CharacterCombineHoverboard GetStageFirstRechargeCharAndBoard();
    static bool FirstClickUltimateButton() { return m_firstClickUltimateButton; }
    static void FirstClickUltimateButton(bool v) { m_firstClickUltimateButton = v; }
    // Notes that the package was obtained (not for the pair, city-edition and board-try kinds).
    static void markAsBought(const Package* d);
    static bool IsGiftProductId(std::string_view productId);
    // Every character (41) or board (48) not yet owned.
    static std::vector<CharacterCombineHoverboard> GetUltimateGiftDatas(int type);

    // ---- tries ----------------------------------------------------------------------------------------
    // Whether the listed package of the type offers a try today (false for an unlisted one).
    static bool IsShowTryObj(int packageType);
    // Start a try run with the offered board and/or character in place of the player's own; the
    // player's own are cached in the preference store first, so a crash during the run gives them
    // back at the next start. Themes are lent through the board record's trial, which is never saved.
    static void TryHoverboard(int packageType, Rovurirediz::BoardType boardType, bool hasTheme);
    static void TryCharacter(int packageType, Characters::CharacterType charType, bool hasTheme = false,
                             int themeIndex1 = 0, int themeIndex2 = 0);
    static void TryCharacterAndHoverboard(int packageType, Characters::CharacterType charType,
                                          Rovurirediz::BoardType boardType, bool hasHoverboardTheme);
    // The run start of a try; the run controller, when there is one, starts a normal run.
    static void StartGame();
    // Ends a try after its run: the player's own items back, the lent themes returned.
    static void ResetAll();
    static Rovurirediz::BoardType cacheBoardTryType();
    static void cacheBoardTryType(Rovurirediz::BoardType b);
    static Characters::CharacterType cacheCharacterType();
    static void cacheCharacterType(Characters::CharacterType c);
    static void SetHoverboardTryData();
    static void SetNextTryBoard();
    static void ShowHoverboardTryPopup();
    static void ShowColorBoardPopup();
    // Shows the current board's custom sets as the profile has them.
    static void ResetBoardDesplay();
    // The previews of the try-board and colour-board popups: the player's character in its current
    // outfit, riding the offered try board (or, once placed, the colour board with the power of its
    // second colour), placed over the popup's host widget two ends of frame later. A popup whose layout
    // has a model stage (its own 3D camera drawing into the layout) gets the model on that stage;
    // otherwise it goes under the shared popup anchor of the 3D interface camera. The model, or null;
    // it dies with the stage's models (UIModelStage::Clear) or the anchor's (ClearModels).
    static eng::Node* CreateRovuriredizTryModel(eng::Node* ModelPlace, eng::Vec3 positionOffset,
                                                eng::Vec3 characterScale, eng::Vec3 rotationOffset,
                                                UIModelStage* stage = nullptr);
    static eng::Node* CreateColorBoardModel(eng::Node* ModelPlace, eng::Vec3 positionOffset,
                                            eng::Vec3 characterScale, eng::Vec3 rotationOffset,
                                            UIModelStage* stage = nullptr);
    // The popups' scales are for the anchor camera; a model stage draws one popup unit this large.
    static constexpr float kStageScale = 0.095f;

    // ---- the New Year packages -------------------------------------------------------------------------
    // Builds the three New Year packages on the device while the online switch "NewYearPackageEnable"
    // is on, once per run (a call with the switch off marks nothing); a package whose character or
    // board the player owns is skipped. A window date that does not read ends the building there. A
    // server list filed later is appended to the main list, which keeps them.
    static void CheckCreateNewYearPackage();
    // One package: the catalogue entries of its character and board become gift-package unlocks for
    // the window, and the record joins the main list. False when the player owns either item or the
    // window's dates do not read.
    static bool CreateNewYearPackage(Characters::CharacterType characterType,
                                     Rovurirediz::BoardType boardType, int packageType);
    // Types 1001 to 1003.
    static bool IsNewYearPackage(int packageType) { return packageType >= 1001 && packageType <= 1003; }
    // A bought New Year package: its character completed and worn in outfit 0, its board unlocked and
    // ridden, both celebrated, as a normal unlock (not a restore). No obtained note is written: the
    // note of another package of the same price would be overwritten. False when a name does not read.
    static bool GrantNewYearPackage(const Package& d);

    // ---- popup buttons and lookups ------------------------------------------------------------------
    // The close sprite's name and size by package type.
    static void SetCloseButton(ui::Sprite* closeButton, int packageType);
    static void SetConnectButtonLabel(ui::Label* connectButtonLabel, int packageType);
    static void SetConnectButtonLabel(ui::Label* connectButtonLabel2, ui::Label* originalPriceLabel2,
                                      int packageType);
    // The package selling the character or board; -1 when none does.
    static int GetPackageTypeByCharacterType(Characters::CharacterType characterType);
    static int GetPackageTypeByBoardType(Rovurirediz::BoardType boardType);
    static void ShowMultiCharAndBoardPopup();
    static int CurrentShowPopup() { return 0; }

    // ---- model placement in popups ------------------------------------------------------------------
    // Puts the model under the anchor with a cleared transform, on the anchor camera's layer.
    static eng::Node& PlaceModelUnderAnchor(eng::Node& model, eng::Node& anchor, int layer);
    // Two ends of frame later, moves the model to where the host is shown (the 2D camera's screen point
    // at depth 3 before the 3D camera), shifted, turned and scaled; then the callback. A host or model
    // gone by then: no move, no callback. PlaceModel starts it on the kept manager.
    static eng::Routine DelayPositioning(eng::Ref<eng::Node> modelHost, eng::Ref<eng::Node> modelToPosition,
                                         eng::Vec3 offset, eng::Vec3 scale, eng::Vec3 rotation,
                                         std::function<void()> callback = {});
    static void PlaceModel(eng::Node& modelHost, eng::Node& modelToPosition, eng::Vec3 offset,
                           eng::Vec3 scale, eng::Vec3 rotation, std::function<void()> callback = {});
    static void ResetTransform(eng::Xform& trans, eng::Vec3 newPosition, eng::Vec3 positionOffset,
                               eng::Vec3 newRotation, eng::Vec3 newScale);
    static void SetLayerRecursively(eng::Node* target, int layer);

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
    static inline bool m_thirdDataBuilt = false;  // the candidates are taken from the first list only
    static inline bool showFirstRechargeRedPoint = false;
    static inline std::optional<Package> ColorBoardData;
    // The current pair; until the manager wakes (or the pair moves), the profile's pair index names it.
    static inline std::optional<CharacterCombineHoverboard> _currentCCH;
    static inline bool m_firstClickUltimateButton = true;
    static inline bool m_todayBuyUltimate = false;
    static inline int PackageCenterShowedTimes = 0;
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
