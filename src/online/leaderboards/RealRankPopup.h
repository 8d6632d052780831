#pragma once
// "RealRankPopup", the top bar's ranking: a glance at the month's challenge (or high-score) ranking over
// any screen, with the first rows of the top list, the player's own place, and the way to the whole
// ranking screen. It shows what the challenge manager holds and asks for the first page only when none
// was loaded yet; offline, or in a month without an activity, it says so instead of showing rows.
//
// Ownership: the screen controller owns the popup's object; the widget fields are links into it. The
// rows are the layout's own, filled in place.
#include <vector>

#include "engine/core/Event.h"
#include "ui/framework/UIScreen.h"

namespace ui {
class Label;
}  // namespace ui

class RealRankPopup : public UIPopUpScreen {
    ENG_MESSAGES(RealRankPopup, M("OnClickSeeAll", &RealRankPopup::OnClickSeeAll),
                 M("OnClickCloseButton", &RealRankPopup::OnClickCloseButton))
  public:
    static constexpr const char* Name = "RealRankPopup";

    // The rows of the top list, first place first: each is a node with the labels Rank, Name and Score.
    std::vector<eng::Node*> rows;
    ui::Label* titleLabel = nullptr;
    ui::Label* daysLabel = nullptr;
    ui::Label* meRankLabel = nullptr;
    ui::Label* meScoreLabel = nullptr;
    // Shown in place of the rows: offline, loading or no activity.
    ui::Label* stateLabel = nullptr;
    eng::Node* listRoot = nullptr;
    eng::Node* meRoot = nullptr;

    // What the popup shows for the manager's state.
    enum class View { Rows, Loading, Offline, NoActivity };
    static View ViewFor(bool connected, bool loaded, bool activity);

    void Init() override;
    void Show() override;
    void Refresh();
    // To the whole ranking screen; the popup goes.
    void OnClickSeeAll();
    void OnClickCloseButton();
    View view() const { return view_; }
    static void registerType();

  private:
    void Fill();
    View view_ = View::Loading;
    bool asking_ = false;
    eng::ScopedConnection stateChanged_;
};
