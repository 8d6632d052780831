#pragma once
// One gift package as the game server describes it, and the small value types around it. Kept free of
// the manager so that the profile can hold package notes without the package rules.
#include <memory>
#include <string>
#include <vector>

#include "framework/text/DateTime.h"
#include "meta/catalogue/Characters.h"
#include "meta/catalogue/Rovurirediz.h"

// The package types. A package type travels as a plain int, so numbers without a member pass through.
enum class CUSTOMIZATIONTYPE : int {
    None = -1,
    Price_8 = 0,
    Price_15 = 1,
    FreePackageType = 2,
    Price_Zero_1 = 3,
    Price_2 = 4,
    Price_30 = 5,
    Price_10 = 11,
    Price_1 = 12,
    Price_20 = 13,
    LimitedTimePackageType = 14,
    AllCharacterAndBoardPackageType = 15,
    LasVegas_SpecialHoverboardGiftID = 16,
    LasVegas_ChineseEditionCharacterGiftID = 17,
    Singapore_LimitTimeCharacterGift = 18,
    Singapore_LimitTimeHoverBoardGift = 19,
    Diamond_Vip_Popup = 20,
    DoubleCoinPopup = 21,
    SuperRerive = 22,
    LuckyGift = 23,
    Robot = 24,
    XiaoHei = 25,
    DingZi = 26,
    VipCard_Gold = 27,
    VipCard_WhiteGold = 28,
    Third_Price_0_1 = 29,
    Third_Price_1 = 30,
    Third_Price_30 = 31,
    Diamond_Vip_Popup_2 = 32,
    LimitedTimePackageType_25 = 33,
    Price_1_New = 34,
    Price_6_New = 35,
    Price_18_New = 36,
    Price_30_New = 37,
    Price_12_New = 38,
    TenTimesScorePopup = 39,
    ThirdPayMent = 40,
    UltimateGift = 41,
    VipCard_Diamond_CT = 42,
    ThirdPayMent_1 = 43,
    ThirdPayMent_2 = 44,
    FirstRecharge = 45,
    StageFirstRecharge = 46,
    UltimateGift_Board = 48,
    ThirdPayMent_3 = 49,
    ThirdPayMent_4 = 50,
    ThirdPayMent_5 = 51,
    VipCard_SuperGold_CU = 52,
    ThirdPayMent_6 = 53,
    SummerHolidayCharacter01_Pack = 54,
    FacebookRewardCharacter01_Pack = 55,
    DivizedBoard_Pack = 56,
    ThirdPayMent_7 = 57,
    ThirdPayMent_8 = 58,
    ThirdPayMent_9 = 59,
    ThirdPayMent_10 = 60,
    SuperVip = 61,
    Hoverboard_Try = 62,
    AyiCharacter_Pack = 63,
    ColorBoard_Pack = 64,
    MultiCharAndBoard_Pack = 65,
    BirthdayPackage1 = 1001,
    BirthdayPackage2 = 1002,
    BirthdayPackage3 = 1003,
    ChristmasPackage = 1004,
};

// Where a package pops up.
enum class CUSTOMIZATION_POP_TYPE : int {
    None = 0,
    FrontScreen = 1,
    OverScreen = 2,
    FrontAndOverScreen = 3,
    PvpScreen = 4
};

// The currency kinds of a package, in the order the popups lay them out.
enum class CustomizationRewardType : int {
    Coins = 0,
    Keys = 1,
    Rovurirediz = 2,
    Headstarts = 3,
    ScoreBooster = 4,
    DoubleCoin = 5,
    Character = 6,
    GoldKeys = 7,
    TreasureTickLegend = 8,
};

// A character-and-board pair (slick and normal, the members numbered 0, stand for none).
struct CharacterCombineHoverboard {
    Characters::CharacterType character = Characters::CharacterType::slick;
    Rovurirediz::BoardType board = Rovurirediz::BoardType::normal;
    friend bool operator==(const CharacterCombineHoverboard&, const CharacterCombineHoverboard&) = default;
};

// One gift package. A copy owns its own payment types, currency order and pair list but shares the
// pop screens and the direct-payment pairs with its source, as the popups that edit copies expect.
struct CustomizationDataStruct {
    std::string name;
    std::string subTitle;
    int showIcon = 0;
    int iGoldNum = 0;
    int iHoverboardNum = 0;
    int iKeyNum = 0;
    int iGoldKeyNum = 0;
    int iTreasureTickLegendNum = 0;
    int iPlus5ItemNum = 0;
    int iHeadStartNum = 0;
    int normalBoxNum = 0;
    int superBoxNum = 0;
    int mysteryCharacterNum = 0;
    int mysteryHoverboardNum = 0;
    std::string giftSpriteName;
    std::string giftBgSpriteName;
    int packageType = 0;
    float price = 0;
    int priceType = 0;
    Tovrik::DateTime activityStartTime;
    Tovrik::DateTime activityEndTime;
    std::string discountSpriteColor;
    std::string discountText;
    std::string discountTextColor;
    int version_num = 0;
    int popType = 0;
    int popArea = 0;
    std::vector<int> payType;
    float discount = 0;
    int user = 0;
    std::string characterName;
    std::string boardName;
    int TreasureID = -1;
    bool isDoubleCoine = false;
    std::string charactersList;
    std::string boardsList;
    int clickTitle = 0;
    int rebate = 0;
    std::string rebateTitle;
    std::string rebateSubTitle;
    int limitNum = 0;
    std::string popImg;
    std::string popAbout;
    std::string costPrice;
    int buttonType = 0;
    int frequency = 0;
    int showInRevive = 0;
    int weight = 0;
    int cancelNum = 0;
    int popDay = 0;
    int heat = 0;
    int popPvp = 0;
    int redcolor = 0;
    float bigGiftPrice = 0;
    float popOne = 0;
    float popTwo = 0;
    int daypopNum = 0;
    int loginpopNum = 0;
    int afterBuy = 0;
    // Empty: none.
    std::string productId;
    std::shared_ptr<std::vector<CharacterCombineHoverboard>> CombineList_ThirdPayment;
    std::shared_ptr<std::vector<int>> popScreen;
    int floatPackage = 0;
    int floatArea = 0;
    int floatheated = 0;
    std::string floatTitle;
    bool hasNewSetProductId = false;
    int limitLevel = 0;
    int giftStatus = 0;
    int giftFrequency = 0;
    int giftFrequencyNum = 0;
    int giftLoginNum = 0;
    int giftSort = 0;
    std::string giftImgUrl;
    int try_ = 0;
    int try_Num = 0;
    bool buttonFlash = false;
    bool purchaseByKey = false;
    std::vector<CustomizationRewardType> currencyOrder;
    std::vector<CharacterCombineHoverboard> MultiCharacterAndBoardList;

    // A package with a pop day or a cancel count goes to the special list.
    bool IsSpecial() const { return popDay != 0 || cancelNum != 0; }
    void ResetPrizeData() {
        iGoldNum = iHoverboardNum = iKeyNum = iGoldKeyNum = iPlus5ItemNum = iHeadStartNum = 0;
        normalBoxNum = superBoxNum = mysteryCharacterNum = mysteryHoverboardNum = 0;
        characterName.clear();
        boardName.clear();
    }
};
