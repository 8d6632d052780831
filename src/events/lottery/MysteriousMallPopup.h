#pragma once
// The mysterious mall's popup "MysteriousMallPopup": the three goods on show as cells, the time left
// in the rotation (on the server's clock, shared with the front screen's mall button), the special-coin
// balance, the refresh (free once a server day, else one coin) and the rule panel. A cell sells its
// good for special coins, or, short of coins, offers the smallest coin pack that covers the shortfall;
// a physical good goes through the contact form and is charged once the server took the order.
//
// Each cell shows its character, board or bundle as a 3D model on the popup's model stage over the
// cell's "Bg", made only while the popup shows and placed two frames later, once the table has laid
// out; an effect skill, a prize and a board without a preview keep their pictures.
//
// Widgets are found by name in the layout (tools/layouts/lottery_layouts.py). Main thread only.
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec3.h"
#include "events/lottery/MysteriousMallManager.h"
#include "ui/framework/UIScreen.h"

namespace eng {
class Node;
}  // namespace eng
class MysteriousMallPopup;
class UIModelStage;

class MysteriousMallCell : public eng::Script {
  public:
    const MysteriousMallData* m_data = nullptr;
    static inline MysteriousMallPopup* m_shop = nullptr;
    bool canClick = true;

    void SetData(const MysteriousMallData* data);
    static bool HasBuy(const MysteriousMallData& data);
    // The special-coin pack for a shortfall (price minus balance).
    static std::string PackFor(int shortfall);
    void OnClick();
    void OnGetRemainFromServer(int nRemain, bool bHave);
    void OnCommitResult(bool bSuccess);
    void BuySuccess();
    void SetupContainer();
    void update() override;
    void onDestroy() override;
    void Detach();
    // The cell's model, if any; it stands on the popup's stage, not under the cell.
    eng::Node* containerModel() const { return containerModel_.get(); }
    void DestroyModel();
    static void registerType();

    // A model's placement over the cell: offset (interface units), Euler angles (degrees), scale.
    struct Placement {
        eng::Vec3 offset, rotation, scale;
    };
    static constexpr Placement kDefault{{-13, -50, 0}, {33, 160, 8}, {15, 15, 15}};
    static constexpr Placement kCharacter{{0, -50, 0}, {8, -170, 4}, {15, 15, 15}};
    // A board alone is drawn twice a rider's board size, to fill the cell as a character does.
    static constexpr Placement kHoverboard{{0, 0, 0}, {58, -148, 4}, {30, 30, 30}};
    static constexpr Placement kBundle{{-13, -50, 0}, {15, 160, 8}, {15, 15, 15}};

  private:
    void Disabled(const char* text);
    // The good's model, standing on the stage unplaced; null when it has none or none can be made.
    eng::Node* MakeModel(const MysteriousMallData& d, UIModelStage& stage, Placement& placement);
    // The positioning routine: stands the waiting model where its host shows now.
    void DelayPositioning();
    UIModelStage* Stage() const;
    eng::Ref<eng::Node> containerModel_;
    Placement placement_ = kDefault;
    int placeIn_ = -1;  // frames until the model is placed; -1 when none waits
    eng::Connection remain_ = 0;
    eng::Connection commit_ = 0;
};

class MysteriousMallPopup : public UIPopUpScreen {
    ENG_MESSAGES(MysteriousMallPopup, M("OnClickRefresh", &MysteriousMallPopup::OnClickRefresh),
                 M("OnClickBuy", &MysteriousMallPopup::OnClickBuy),
                 M("OnOpenRule", &MysteriousMallPopup::OnOpenRule),
                 M("OnCloseRule", &MysteriousMallPopup::OnCloseRule),
                 M("OnClickCloseButton", &MysteriousMallPopup::OnClickCloseButton),
                 M("OnClickCell0", &MysteriousMallPopup::OnClickCell0),
                 M("OnClickCell1", &MysteriousMallPopup::OnClickCell1),
                 M("OnClickCell2", &MysteriousMallPopup::OnClickCell2))
  public:
    static constexpr int nRefreshConsume = 1;
    float m_expireTime = -1;

    void Init() override;
    void Show() override;
    void Hide() override;
    void update() override;
    void onDestroy() override;
    void RefreshCoin();
    void CreateList(bool bForceRefresh);
    void OnClickRefresh();
    void OnClickBuy();
    void OnOpenRule();
    void OnCloseRule();
    void OnClickCloseButton();
    void OnClickCell0() { ClickCell(0); }
    void OnClickCell1() { ClickCell(1); }
    void OnClickCell2() { ClickCell(2); }
    void OnRequestTimeFinished(bool bSuccess, const std::string& from);
    // "hh:mm:ss" of the seconds left.
    static std::string FormatTime(float t);
    // Starts the server-time request of the countdown.
    void RequestTime();
    MysteriousMallCell* Cell(int i) const;
    UIModelStage* modelStage() const;
    static void registerType();

  private:
    void ClickCell(int i);
    eng::Connection time_ = 0;
    eng::ScopedConnection coins_;
};

namespace mysteriousmall {
void registerTypes();
}  // namespace mysteriousmall
