#pragma once
// "RorIzCollectActivityPopup", the debris exchange: the activity's title, dates, rules and days left,
// the player's debris total and one row per exchange card (price, stock, exchange button). A row is
// available (blue) when the total reaches its band and the card is in stock, else grey; choosing an
// available row leads into the phone popups, whose confirmation sends the exchange. The back key
// closes an open rule panel first, then the popup.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "events/collection/RorizActivityManager.h"
#include "framework/text/DateTime.h"
#include "ui/framework/UIScreen.h"

namespace ui {
class Label;
class Sprite;
}  // namespace ui

// One card row.
struct RorizCollect {
    static constexpr eng::Color kAvailable{0.08235294f, 0.58431375f, 0.827451f, 1.0f};
    static constexpr eng::Color kGrey{0.5f, 0.5f, 0.5f, 1.0f};
    int activeRorizIndexItem = 0;
    ui::Label* debrisNumber = nullptr;
    ui::Label* leftDebrisNumber = nullptr;
    ui::Label* changeLable = nullptr;
    ui::Sprite* backGround = nullptr;
    bool priced = false;
    // Whether the row's exchange was completed: it can only be set (a false is ignored). Nothing in the
    // game reads it yet.
    bool hasFinishCollectDebris() const { return isCompleteDebris; }
    void hasFinishCollectDebris(bool done) { isCompleteDebris = isCompleteDebris || done; }
    // Run once, when the row is first refreshed, if set; nothing in the game sets it yet.
    std::function<void()> onClickChangeButton;
    bool started = false;
    // The row's colour for a total n and the card list (the bands assume prices rising from 2001 to
    // 2003); grey for a row outside the list.
    static eng::Color RefreshCollectDebrisNumber(int n, const std::vector<RorizCard>& cards, int oneBased);

  private:
    bool isCompleteDebris = false;
};

class RorIzCollectActivityPopup : public UIPopUpScreen {
    ENG_MESSAGES(RorIzCollectActivityPopup,
                 M("OnClickRuleButton", &RorIzCollectActivityPopup::OnClickRuleButton),
                 M("OnClickCloseButton", &RorIzCollectActivityPopup::OnClickCloseButton),
                 M("OnClick", &RorIzCollectActivityPopup::OnClick),
                 M("OnClickRow1", &RorIzCollectActivityPopup::OnClickRow1),
                 M("OnClickRow2", &RorIzCollectActivityPopup::OnClickRow2),
                 M("OnClickRow3", &RorIzCollectActivityPopup::OnClickRow3))
  public:
    static constexpr const char* kScreenName = "RorIzCollectActivityPopup";
    static inline RorIzCollectActivityPopup* instance = nullptr;

    void Init() override;
    void Show() override;
    void Hide() override;
    void onDestroy() override;
    void updateRoleButtonState();
    void OnClickCloseButton();
    // The close button: the popup goes.
    void OnClick();
    void OnClickRuleButton();
    void OnClickRow(int oneBased);
    void OnClickRow1() { OnClickRow(1); }
    void OnClickRow2() { OnClickRow(2); }
    void OnClickRow3() { OnClickRow(3); }
    bool RulesShown() const;
    const RorizCollect& Row(int oneBased) const {
        return rorizCollect[static_cast<std::size_t>(oneBased - 1)];
    }
    // The days-left line: the over text in the prize phase, else the whole days from the server's date
    // to the end date, plus one.
    static std::string LeftTimeText(bool prizePhase, const Tovrik::DateTime& server,
                                    const Tovrik::DateTime& end);
    static void registerTypes();

  private:
    void RefreshRow(RorizCollect& row);
    ui::Label *mainTitle = nullptr, *systemTimeTitle = nullptr, *descTitle = nullptr, *roleTitle = nullptr,
              *leftTime = nullptr, *cardsNumber = nullptr, *_ruleTitle = nullptr, *_ruleText = nullptr;
    eng::Node* _rulePanel = nullptr;
    std::array<RorizCollect, 3> rorizCollect{};
};
