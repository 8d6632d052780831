#pragma once
// The summer holiday ranking: players finish missions during the activity, the server ranks them by
// missions finished, and the ranked players claim an end reward once (a virtual reward through the
// celebration popup, or a physical prize through the contact popup). Along the way the popup shows the
// coins the next mission is worth.
//
// SummerHolidayActivityManager holds the ranking, the own entry and the end reward; the popup
// "SummerHolidayActivityPopup" shows them, one SummerHolidayRankCrew row per ranked player. Main
// thread only.
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Event.h"
#include "engine/core/Script.h"
#include "ui/framework/UIScreen.h"

namespace ui {
class Grid;
class Label;
}  // namespace ui

class SummerHolidayActivityManager {
  public:
    static constexpr float PROPORTION = 0.2f;
    static constexpr int NUMBER_BASE = 40;
    static constexpr const char* SUMMERHOLIDAY_REWARD_KEY = "summerholiday_reward_key";
    static constexpr const char* GREATWALL_RANK = "/collect/rank";
    struct SummerHolidayData {
        std::string nickname;
        int num = 0;
        int rank = 0;
    };
    struct SummerHolidayReward {
        int Type = 0;
        int VirtualRewardType = 0;
        int Amount = 0;
    };

    static SummerHolidayActivityManager& Instance();
    bool IsNetworkConnected = false;
    std::function<void()> onClickBackButton;

    void LoadData(const nlohmann::ordered_json& json);
    void LoadRewardData(const nlohmann::ordered_json& json);
    bool HasReward() const;
    void HasReward(bool v);
    const std::vector<SummerHolidayData>& summerHolidayList() const { return list_; }
    const SummerHolidayData& myList();
    const SummerHolidayReward& challengeReward() const { return reward_; }
    // Values above 1 are ignored.
    void proportion(float v) {
        if (v <= 1.0f) proportion_ = v;
    }
    int GetMissonCount();
    int GetMissonFinishCount();
    int GetRawardCoinsInNeed();
    int GetRawardCoins();
    int GetRawardFinishCoins();
    void EventLogSummerHoliday();
    // The player's chosen name, else the text of "ME".
    static std::string DisplayName();
    static void ResetForTests();

  private:
    std::vector<SummerHolidayData> list_;
    SummerHolidayData me_;
    bool hasMe_ = false;
    SummerHolidayReward reward_;
    bool hasReward_ = false;
    float proportion_ = PROPORTION;
};

class SummerHolidayActivityPopup : public UIPopUpScreen {
    ENG_MESSAGES(SummerHolidayActivityPopup,
                 M("OnClickRuleOrPrize", &SummerHolidayActivityPopup::OnClickRuleOrPrize),
                 M("OnClickRuleButton", &SummerHolidayActivityPopup::OnClickRuleButton),
                 M("OnClickCloseButton", &SummerHolidayActivityPopup::OnClickCloseButton))
  public:
    static constexpr const char* kScreenName = "SummerHolidayActivityPopup";
    ui::Label* mainTitle = nullptr;
    ui::Label* missonsCount = nullptr;
    ui::Label* missonsTitle = nullptr;
    ui::Label* rawardCount = nullptr;
    ui::Label* rawardTitle = nullptr;
    ui::Label* myRank = nullptr;
    ui::Label* collectTimeTile = nullptr;
    ui::Label* buttonText = nullptr;
    ui::Grid* _grid = nullptr;
    eng::Node* _challengeRank = nullptr;
    eng::Node* _rulePanel = nullptr;
    ui::Label* _ruleTitle = nullptr;
    ui::Label* _ruleText = nullptr;
    eng::Node* _offlineState = nullptr;

    static void ShowIfNeeded();
    void Init() override;
    void Show() override;
    void Hide() override;
    void SetPanelTargetsDependingOnTheState();
    void updatePrizeState();
    void AddListOfRealRank();
    void ClearGrid();
    void OnClickRuleOrPrize();
    void OnClickRuleButton();
    void OnClickGetPrizeButton();
    void OnClickCloseButton();
    static void registerTypes();

  private:
    bool prizeDue_ = false;
    eng::ScopedConnection rank_;
};
