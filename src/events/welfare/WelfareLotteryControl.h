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
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/math/Curve.h"
#include "events/welfare/LuckyRollManager.h"
#include "events/welfare/WelfarePopup.h"

namespace ui {
class Atlas;
class Label;
class Picture;
class Sprite;
}  // namespace ui
class BuyMessage;

class WelfareLotteryItem : public eng::Script {
    ENG_MESSAGES(WelfareLotteryItem, M("OnClick", &WelfareLotteryItem::OnClick))
  public:
    ui::Label* labelName = nullptr;
    ui::Sprite* spriteIcon = nullptr;
    eng::Node* spriteSelection = nullptr;
    eng::Node* button = nullptr;
    // A portrait for a board or character prize; the layout may leave it out (the icon shows then).
    ui::Picture* textureIcon = nullptr;
    // Raised with the prize by a click on the slot, when set.
    std::function<void(const LuckyRollAward&)> SelectionRoll;
    std::optional<LuckyRollAward> goodsinfo;
    const std::optional<LuckyRollAward>& ItemData() const { return goodsinfo; }
    // The slot's node takes the prize kind's name; the icon its kind's size.
    void Init(const LuckyRollAward& award, const std::shared_ptr<ui::Atlas>& atlas, bool isUse);
    void IsUse(bool value);
    void OnClick();
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();
};

class WelfareLotteryControl : public WelfarePanelBase {
    ENG_MESSAGES(WelfareLotteryControl, M("OnClickLottery1", &WelfareLotteryControl::OnClickLottery1),
                 M("OnClickVideo", &WelfareLotteryControl::OnClickVideo),
                 M("OnClickAddCoinAmount", &WelfareLotteryControl::OnClickAddCoinAmount),
                 M("OnCilckItem_1", &WelfareLotteryControl::OnCilckItem_1),
                 M("OnCilckItem_4", &WelfareLotteryControl::OnCilckItem_4),
                 M("StartLottery", &WelfareLotteryControl::StartLottery))
  public:
    ui::Label* labelCoinAmount = nullptr;
    eng::Node* buttonAddCoinAmount = nullptr;
    std::vector<WelfareLotteryItem*> items;
    eng::Node* buttonLottery_1 = nullptr;
    eng::Node* buttonVideo = nullptr;
    ui::Label* labelBtn_Video = nullptr;
    float m_duringTime = 3.0f;
    // Run progress (0 to 1) to the covered fraction of the run's angle; an empty curve eases out.
    eng::Curve m_speedCurve;
    ui::Label* labelBtn_Free = nullptr;
    ui::Label* labelRollBtnNum_1 = nullptr;
    eng::Node* spriteTicketIcon_1 = nullptr;
    ui::Label* labelTime = nullptr;
    std::shared_ptr<ui::Atlas> atlasProfiles, atlasMenu, atlasGeneric, atlasBoardsAtlas, atlasTreasure;
    BuyMessage* buyMessage = nullptr;
    eng::Node* tranSelection = nullptr;
    eng::Node* spriteLotteryBG1_1 = nullptr;
    eng::Node* spriteLotteryBG2_1 = nullptr;
    eng::Node* spriteLotteryBG1_2 = nullptr;
    eng::Node* spriteLotteryBG2_2 = nullptr;

    float waitTipTime = 3.0f;
    int lotteryNum = 0;
    int lotteryPrice = 0;
    int lotteryMax = 0;
    bool lotteryOne = false;
    float timeTips = -1e9f;
    bool islottery = false;
    int targetIndex = -1;
    int preSelectIndex = 0;
    bool m_isFree = false;
    int currentDay = -1;
    // The network check the page asks (tests switch it).
    static inline std::function<bool()> hasNetwork;

    bool HasLotter() const { return lotteryNum > 0 || islottery; }
    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;
    void UpdateData();
    void RefreshData();
    void UpdateState();
    void UpdateTreasure(int keys);
    void OnClickLottery1();
    void OnClickVideo();
    void VideoAdFinished(bool finished, int from);
    void OnClickAddCoinAmount();
    // The details of slot 0's character, and of slot 3's treasure, effect or board.
    void OnCilckItem_1();
    void OnCilckItem_4();
    void StartLottery();
    void SetReward();
    // Charges the draw's keys and reports the money flow.
    void Lottery(int treasureKeyNum);
    const std::shared_ptr<ui::Atlas>& GetAtlasByType(LotteryGoodType type) const;
    // The covered fraction of the run's angle at a progress from 0 to 1: the layout's curve, else an
    // ease-out.
    float Covered(float t) const;
    static float SpeedCurve(float t);
    // The slot under the frame at a run angle, for a ring of `count` slots.
    static int SlotAt(float angle, int count);
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

  private:
    void MoveFrame(int slot);
    void EndRun();
    void Tip(const std::string& text);
    void Finish();
    void SetTime();
    // Busy until the celebration closes, then the next requested draw, 0.2 s later.
    void FreeAfterCelebration();
    int shownLeft_ = -1;
    eng::ScopedConnection keys_;
    eng::ScopedConnection video_;
    bool running_ = false;
    float runTime_ = 0, stepLeft_ = 0, holdLeft_ = -1, startAngle_ = 0, targetAngle_ = 0, nextDrawLeft_ = -1;
};

namespace welfare {
void registerLotteryTypes();
}  // namespace welfare
