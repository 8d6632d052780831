#pragma once
// The second welfare page over the lucky-roll board: the six prizes in a ring of slots and a selection
// frame that runs around the ring along a speed curve and stops on the prize drawn beforehand on the
// phone. One click makes one draw, paid in treasure keys at the board's price or free while the server
// grants the weekly free draw (confirmed with the server after the run). It shows the treasure-key
// balance and the time left in the day, when it reloads the prize set.
//
// Every prize is paid once: the slot is marked and the board saved before the grant; the page leaves
// its busy state at the payout when nothing waits for a celebration, else when the celebration closes.
//
// Ownership: components of the panel template "Prefabs/DynamicLoad/Welfare/LotteryPage". Main thread.
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "events/welfare/LuckyRollManager.h"
#include "events/welfare/WelfarePopup.h"

namespace ui {
class Label;
class Sprite;
}  // namespace ui

class WelfareLotteryItem : public eng::Script {
  public:
    ui::Label* labelName = nullptr;
    ui::Sprite* spriteIcon = nullptr;
    eng::Node* spriteSelection = nullptr;
    std::optional<LuckyRollAward> goodsinfo;
    const std::optional<LuckyRollAward>& ItemData() const { return goodsinfo; }
    void Init(const LuckyRollAward& award, bool isUse);
    void IsUse(bool value);
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();
};

class WelfareLotteryControl : public WelfarePanelBase {
    ENG_MESSAGES(WelfareLotteryControl, M("OnClickLottery1", &WelfareLotteryControl::OnClickLottery1),
                 M("OnClickVideo", &WelfareLotteryControl::OnClickVideo),
                 M("OnClickAddCoinAmount", &WelfareLotteryControl::OnClickAddCoinAmount))
  public:
    float m_duringTime = 3.0f;
    float waitTipTime = 3.0f;
    int lotteryNum = 0;
    int lotteryPrice = 0;
    int lotteryMax = 0;
    bool lotteryOne = false;
    double timeTips = -1e9;
    bool islottery = false;
    int targetIndex = -1;
    int preSelectIndex = 0;
    bool m_isFree = false;
    int currentDay = -1;
    std::vector<WelfareLotteryItem*> items;

    bool HasLotter() const { return lotteryNum > 0 || islottery; }
    void onEnable() override;
    void onDisable() override;
    void update() override;
    void UpdateData();
    void RefreshData();
    void UpdateState();
    void UpdateTreasure(int keys);
    void OnClickLottery1();
    void OnClickVideo();
    void OnClickAddCoinAmount();
    void StartLottery();
    void SetReward();
    // The covered fraction of the run's angle at a progress from 0 to 1 (eases out).
    static float SpeedCurve(float t);
    // The slot under the frame at a run angle, for a ring of `count` slots.
    static int SlotAt(float angle, int count);
    static void registerType();

  private:
    void MoveFrame(int slot);
    void EndRun();
    void Tip(const std::string& text);
    void Finish();
    void SetTime();
    int shownLeft_ = -1;
    eng::ScopedConnection keys_;
    bool running_ = false;
    float runTime_ = 0, stepLeft_ = 0, holdLeft_ = -1, startAngle_ = 0, targetAngle_ = 0;
};

namespace welfare {
void registerLotteryTypes();
}  // namespace welfare
