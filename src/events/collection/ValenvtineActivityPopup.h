#pragma once
// "ValenvtineActivityPopup", the heart ladder: the activity's title and dates, a subtitle, the bar of
// the hearts collected towards the ladder's last step and one row per step with its hearts, its keys
// and a check mark once reached.
#include <array>
#include <string>

#include "events/activities/JobHelper.h"
#include "ui/framework/UIScreen.h"

namespace ui {
class Label;
class Sprite;
}  // namespace ui

class ValenvtineActivityPopup : public UIPopUpScreen {
  public:
    static constexpr const char* kScreenName = "ValenvtineActivityPopup";
    static constexpr float kBarWidth = 560.0f;

    void Init() override;
    void Show() override;
    // The bar's value (current / total, clamped to 0..1) with its foreground's depth and the text.
    void RefreshHeartProgressBar(int currentHeartAmount, int totalHeartAmount);
    // Queues the popup once per activity while the front screen shows no challenge tip.
    static void ShowIfNeeded();
    float BarValue() const { return barValue_; }
    int totalNum = 0;
    const JobHelper& Row(std::size_t i) const { return jobHelpers.at(i); }
    static void registerTypes();

  private:
    ui::Label *mainTitle = nullptr, *valentineTimeTile = nullptr, *mainSubtitle = nullptr,
              *rewardLabel = nullptr, *heartProgressText = nullptr;
    ui::Sprite* heartProgressFg = nullptr;
    std::array<eng::Node*, 5> jobHelperItems{};
    // The rows' steps, in row order.
    std::array<JobHelper, JobHelper::kRows> jobHelpers{};
    float barValue_ = 0.0f;
};
