#pragma once
// "BirthdayPopup": three birthday offers side by side under a slowly rocking birthday box:
//  1. the board birthdayBoard01 for free, after a rewarded video when one can be offered (a player who
//     owns the board gets 5 keys instead), once per profile;
//  2. a free super mystery box once per UTC day of the server clock;
//  3. the board jinliBoard for money, with a countdown of its availability.
// The notices open it (their birthday jump target); its own once-only check is offered beside.
//
// A free grant's mark (HasReceivedBirthdayBoard, the box's BirthdayBoxReceiveTime) and its prize are
// saved in one write, the button hidden at once, and the handler checks the mark again, so a second
// tap or a late video grants nothing. The money board is the
// delivery's grant of its own order; the popup hears only that order.
//
// Ownership: the layout owns the widgets; the popup's model stage owns the board models (made anew by
// each show, gone with the hide) and the box (made once, by the first load, hidden with the popup).
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Script.h"
#include "engine/math/Vec3.h"
#include "ui/framework/UIScreen.h"

namespace UI::Generic {
class TimerHelper;
}  // namespace UI::Generic
class UIModelStage;

class BirthdayPopup : public UIPopUpScreen {
    ENG_MESSAGES(BirthdayPopup, M("OnClickBuyButton1", &BirthdayPopup::OnClickBuyButton1),
                 M("OnClickVideoButton", &BirthdayPopup::OnClickVideoButton),
                 M("OnClickBuyButton2", &BirthdayPopup::OnClickBuyButton2),
                 M("OnClickBuyButton3", &BirthdayPopup::OnClickBuyButton3),
                 M("ClickClose", &BirthdayPopup::ClickClose))
  public:
    static constexpr const char* NAME = "BirthdayPopup";
    static constexpr const char* HAS_SHOW_PREFS_KEY = "HasShowBirthdayPopup";
    static constexpr const char* BIRTHDAY_BOX_TEMPLATE = "Prefabs/Celebration/Boxes/BirthdayBox";
    static constexpr int kKeysForOwnedBoard = 5;

    UI::Generic::TimerHelper* m_timerHelper = nullptr;
    eng::Node* m_bg1 = nullptr;
    eng::Node* m_bg2 = nullptr;
    eng::Node* m_bg3 = nullptr;
    eng::Node* m_videoButton = nullptr;
    eng::Node* m_buyButton1 = nullptr;
    eng::Node* m_gotButton1 = nullptr;
    eng::Node* m_buyButton2 = nullptr;
    eng::Node* m_gotButton2 = nullptr;
    eng::Node* m_buyButton3 = nullptr;
    eng::Node* m_gotButton3 = nullptr;
    UIModelStage* modelStage = nullptr;

    // Pushes the popup while the switch is on, jinliBoard is active and it has not shown before.
    static bool CheckShowPopup();
    // Whether the daily box may be taken now: a known server time on another UTC day than the last box.
    static bool BoxDue();

    void Init() override;
    void Show() override;
    void Hide() override;
    void update() override;
    void OnClickBuyButton1();
    void OnClickVideoButton();
    void OnClickBuyButton2();
    void OnClickBuyButton3();
    void ClickClose();
    // The video-finished handler: the free board for the birthday slot's video only.
    void GivePrize(const std::string& id);
    eng::Node* birthdayBox() const { return m_birthdayBox.get(); }
    // Stands the box over its panel and starts its rocking (two frames after the first load).
    void PositionBox();
    void remapReferences(const eng::CloneMap& map) override;
    void onDestroy() override;
    static void registerType();

  private:
    void GiveFreeHoverboard();
    void DrawButtons();
    void DrawBuyButton3();
    void ClearBoards();
    eng::Ref<eng::Node> m_birthdayBox;
    eng::Ref<eng::Node> board1_, board3_;
    eng::Vec3 _rotationFrom{}, _rotationTo{};
    float _currentRewardRotationDuration = 0;
    int _rewardRotationDirection = 1;
    bool rocking_ = false;
    bool boxPlaced_ = false;
    eng::RoutineId boxRoutine_ = 0;
    std::string jinliProduct_;
    eng::ScopedConnection video_;
};
