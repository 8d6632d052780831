#pragma once
// The goal ladders' popups: "ScoreActivityPopup" (run-score and coin-magnet goals: rows, a five-stop
// progress bar and its marker) and "ChargeActivityPopup" (charge goals: rows with a buy button that
// picks a store product big enough to reach the goal, and a counter over the top goal). A row is
// collected only in its reached state; the marks are saved before the awards are queued.
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "events/festival/ScoreActivityManager.h"
#include "ui/framework/UIScreen.h"

namespace ui {
class Label;
class Meter;
}  // namespace ui

class ScoreActivityPopup : public UIPopUpScreen {
    ENG_MESSAGES(ScoreActivityPopup, M("OnCollect0", &ScoreActivityPopup::OnCollect0),
                 M("OnCollect1", &ScoreActivityPopup::OnCollect1),
                 M("OnCollect2", &ScoreActivityPopup::OnCollect2),
                 M("OnCollect3", &ScoreActivityPopup::OnCollect3),
                 M("OnCollect4", &ScoreActivityPopup::OnCollect4),
                 M("ClickClose", &ScoreActivityPopup::ClickClose))
  public:
    static constexpr float kStops[5] = {0.25f, 0.438f, 0.62f, 0.808f, 1.0f};
    static constexpr float kMarkerX[5] = {43.8f, 80.75f, 117.5f, 154.5f, 191.0f};
    static constexpr int kRows = 5;
    // The bar's value for a ladder and a counter: full once every goal is reached (whatever the
    // ladder's length), empty for an empty ladder.
    static float BarValue(const std::vector<ScoreActivityManager::ScoreItem>& ladder, int counter);
    // Raised after a goal is collected; the visible popup moves its marker.
    static eng::Event<>& eventRefreshProgressBarStar();
    static void ShowIfNeeded();

    void Init() override;
    void Show() override;
    void Hide() override;
    void RefreshProgressBar();
    void RefreshProgressBarStar();
    void OnClickButtonCollectAward(int row);
    void ClickClose();
    float ShownBarValue() const;
    static void registerType();

  private:
    void RefreshRow(int row, const ScoreActivityManager::ScoreItem& goal);
    void RefreshState(int row, const ScoreActivityManager::ScoreItem& goal);
    void OnCollect0() { OnClickButtonCollectAward(0); }
    void OnCollect1() { OnClickButtonCollectAward(1); }
    void OnCollect2() { OnClickButtonCollectAward(2); }
    void OnCollect3() { OnClickButtonCollectAward(3); }
    void OnCollect4() { OnClickButtonCollectAward(4); }
    ui::Meter* slider_ = nullptr;
    eng::ScopedConnection star_;
};

class ChargeActivityPopup : public UIPopUpScreen {
    ENG_MESSAGES(
        ChargeActivityPopup, M("OnCollect0", &ChargeActivityPopup::OnCollect0),
        M("OnCollect1", &ChargeActivityPopup::OnCollect1), M("OnCollect2", &ChargeActivityPopup::OnCollect2),
        M("OnCollect3", &ChargeActivityPopup::OnCollect3), M("OnCollect4", &ChargeActivityPopup::OnCollect4),
        M("OnCharge0", &ChargeActivityPopup::OnCharge0), M("OnCharge1", &ChargeActivityPopup::OnCharge1),
        M("OnCharge2", &ChargeActivityPopup::OnCharge2), M("OnCharge3", &ChargeActivityPopup::OnCharge3),
        M("OnCharge4", &ChargeActivityPopup::OnCharge4), M("ClickClose", &ChargeActivityPopup::ClickClose))
  public:
    static constexpr int kRows = 5;
    // The counter over the top goal ("350/1000", then "1000/1000"); "0/0" and an empty bar without goals.
    static std::string ProgressText(const std::vector<ScoreActivityManager::ScoreItem>& ladder, int counter);
    static float BarValue(const std::vector<ScoreActivityManager::ScoreItem>& ladder, int counter);
    // The store product a buy button picks for the keys still needed (empty when none qualifies).
    static std::string ChooseProduct(int needed, bool tier100Shown);

    void Init() override;
    void Show() override;
    void RefreshProgressBar();
    void OnClickButtonCharge(int row);
    void OnClickButtonCollectAward(int row);
    void ClickClose();
    static void registerType();

  private:
    void RefreshRow(int row, const ScoreActivityManager::ScoreItem& goal);
    void RefreshState(int row, const ScoreActivityManager::ScoreItem& goal);
    void OnCollect0() { OnClickButtonCollectAward(0); }
    void OnCollect1() { OnClickButtonCollectAward(1); }
    void OnCollect2() { OnClickButtonCollectAward(2); }
    void OnCollect3() { OnClickButtonCollectAward(3); }
    void OnCollect4() { OnClickButtonCollectAward(4); }
    void OnCharge0() { OnClickButtonCharge(0); }
    void OnCharge1() { OnClickButtonCharge(1); }
    void OnCharge2() { OnClickButtonCharge(2); }
    void OnCharge3() { OnClickButtonCharge(3); }
    void OnCharge4() { OnClickButtonCharge(4); }
    ui::Meter* slider_ = nullptr;
};
