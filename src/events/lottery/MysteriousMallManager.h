#pragma once
// The mysterious mall: a rotating shop of three goods (a discounted character-and-board bundle, a
// character, a board) paid with special coins, drawn by weight from three built-in lists and
// remembered in the preference store; the stock query and the order of its two physical goods; the
// free-refresh counter. The popup and its cells are MysteriousMallPopup.h.
//
// The draws use one generator of the process (tests seed it) and never block the thread. Contact data
// of an order goes over https only and is never logged. Main thread only.
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Event.h"
#include "meta/catalogue/Characters.h"
#include "meta/catalogue/EffectSkillManager.h"
#include "meta/catalogue/Rovurirediz.h"

struct MysteriousMallData {
    enum class GoodsType {
        Character = 0,
        Hoverboard = 1,
        EffectSkill = 2,
        HuaFei = 3,
        XiaoYaZai = 4,
        Coin = 5,
        Key = 6,
        CharacterAndHoverboard = 7,
    };
    std::string GoodsKey;
    GoodsType Type = GoodsType::Character;
    Characters::CharacterType CharacterType{};
    Rovurirediz::BoardType BoardType{};
    int Amount = 1;
    int RequirePoints = 0;
    int Probability = 0;
    EffectSkillManager::EffectsType EffectsType = EffectSkillManager::EffectsType::none;
    std::string Icon;
    float Discount = 0.0f;
    std::string Desc;  // the text id of the line under the goods; none when empty
    // RequirePoints × Discount in single precision, truncated; the list price without a discount factor
    // in (0, 1].
    int DiscountPrice() const;
};

class MysteriousMallManager {
  public:
    static constexpr int Countdown = 1200;
    static constexpr const char* kRemainPath = "/collect/getRemain";
    static constexpr const char* kOrderPath = "/collect/updateUserOrder";
    static MysteriousMallManager& Instance();
    static bool IsAlive();
    static void ResetForTests();
    static std::mt19937& Random();

    bool IsDebug = false;
    bool IsFromMysteriousMall = false;
    int SortID = 0;
    std::function<void()> onClickBackButton;
    eng::Event<bool> OnCommitResult;
    eng::Event<int, bool> OnGetRemain;
    bool HasBoughtHuaFei = false;
    bool HasBoughtXiaoYaZai = false;

    int FreeTime() const { return freeTime_; }
    void FreeTime(int v);
    static std::string CurrentGoodsIDList();
    static void CurrentGoodsIDList(const std::string& v);
    static bool HasBoughtCoin();
    static void HasBoughtCoin(bool v);
    static bool HasBoughtKey();
    static void HasBoughtKey(bool v);

    const std::vector<MysteriousMallData>& firstList() const { return first_; }
    const std::vector<MysteriousMallData>& secondList() const { return second_; }
    const std::vector<MysteriousMallData>& thirdList() const { return third_; }
    const std::vector<MysteriousMallData>& AllMysteriousMallList() const { return all_; }

    // The three goods on show (bundle, character, board): the remembered ones unless forced or gone.
    std::vector<const MysteriousMallData*> GetFinalDataList(bool bForceRefresh);
    // One good of the list by weight; with a bundle given, its character and board are left out.
    const MysteriousMallData* GetNewData(const std::vector<MysteriousMallData>& list,
                                         const MysteriousMallData* firstData);
    // Up to num goods by weight without repetition, in pick order.
    std::vector<const MysteriousMallData*> GetRandDataList(
        std::vector<std::pair<const MysteriousMallData*, int>> setting, int num);
    // One good by weight; the last of the map when the weights add up to nothing.
    const MysteriousMallData* GetRandData(
        const std::vector<std::pair<const MysteriousMallData*, int>>& setting);

    // The stock of a physical good (sort id 13 or 14), answered through OnGetRemain.
    void GetRemainFromServer(int nSortID);
    void OnRemainReply(int resultCode, int contentCode, const std::optional<nlohmann::ordered_json>& reply);
    // The physical good of the kind is being ordered at the price: an accepted order marks it bought
    // and takes the price, once; a refused or repeated answer takes nothing.
    void ArmOrder(MysteriousMallData::GoodsType type, int price);
    // An order of the physical good SortID to the phone number; answers through the callbacks and
    // OnCommitResult. False when it could not be sent (the failure callback has run).
    bool SubmitContactInfo(const std::string& name, const std::string& phone, const std::string& address,
                           std::function<void()> onSuccess, std::function<void()> onFailed);

  private:
    MysteriousMallManager();
    const MysteriousMallData* GetOldData(const std::vector<std::string>& oldKey,
                                         const std::vector<MysteriousMallData>& list) const;
    void ModifyProbability(const MysteriousMallData* data);
    void SettleOrder();
    int freeTime_ = 0;
    std::optional<std::pair<MysteriousMallData::GoodsType, int>> order_;
    std::vector<MysteriousMallData> first_, second_, third_, all_;
};
