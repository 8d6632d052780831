#pragma once
// Keeps a folding row of the upgrades shop's list in view as it opens or closes. The row grows from
// its folded to its unfolded height (the two ends of its height tween); when the row's new extent
// would stick out below the bottom or above the top of the clipped list, the list scrolls by moving
// its scroll panel (and the panel's clip the other way, so the window stays put). The row also tells
// its screen which row was toggled last (IndexExpanded) and asks it whether that row is open.
//
// The row's top stays where the table put it while the row folds (the table lines rows up by their
// tops), so the row's extent after the toggle is measured down from that top. The list's window is
// the panel's clip region as it stood when the list was at rest (its top line, ScrollPanelStartY,
// given by the screen one frame after it first ran).
//
// Ownership: links only; the screen (Parrent) is the row's ancestor and outlives it.
#include "engine/core/Script.h"

namespace ui {
class Panel;
class TweenSize;
}  // namespace ui
class UpgradeScreen;

class TableElementAlwaysVisible : public eng::Script {
    ENG_MESSAGES(TableElementAlwaysVisible, M("OnClick", &TableElementAlwaysVisible::OnClick))
  public:
    // Set in the layout, or the first panel above the row when the row starts.
    ui::Panel* _scrollPanel = nullptr;
    // The row's height tween: `from` the folded height, `to` the unfolded one.
    ui::TweenSize* _largestTweenHeight = nullptr;
    // How long the list waits, in frames, before it follows a row that opens while all are closed.
    static constexpr int kFramesBeforeFollow = 3;
    // The top of the row lands this far below the list's top edge when the list scrolls up to it.
    static constexpr float kTopMargin = 10;

    void ScrollPanelStartY(float y) { _scrollPanelStartY = y; }
    float ScrollPanelStartY() const { return _scrollPanelStartY; }
    int Index() const { return _index; }
    void Index(int i) { _index = i; }
    void Parrent(UpgradeScreen* owner) { _parrent = owner; }
    UpgradeScreen* Parrent() const { return _parrent; }

    // The row's current height differs from its folded height.
    bool IsExpanded() const;
    // The row is folded, so the coming toggle opens it.
    bool WillExpand() const;
    void OnClick() { ToggleButtonScale(); }
    void ToggleButtonScale();
    bool AreAllClosed() const;
    bool hasAnotherElementOpenOnTop() const;
    bool hasAnotherElementOpenOnBottom() const;
    void TheElementIsOnBottom(float bottomPointOnScreen, float bottomPointOfTable);
    void TheElementIsOnTop(float topPointOnScreen, float topPointOfTable);
    void MovePanelBy(float noOfPixels);
    eng::Routine MovePanelAfterFrames(float noOfPixels, int frames);

    void start() override;
    void onDestroy() override;
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

  private:
    int From() const;
    int To() const;
    int Growth() const { return To() - From(); }
    float CurrentHeight() const;
    // The row's y in the scroll panel's space: its folded centre.
    float RowYInPanel() const;

    float _scrollPanelStartY = 0;
    UpgradeScreen* _parrent = nullptr;
    int _index = 0;
};
