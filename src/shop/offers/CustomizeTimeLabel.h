#pragma once
// A package button's label that shows the package's title, or the time left in its sale window as a
// running countdown ("hh:mm:ss", the hours counted in full past a day). It runs while its object is
// enabled and a package is set; the front screen's package buttons hand it their package.
#include <optional>
#include <string>

#include "engine/core/Routine.h"
#include "engine/core/Script.h"
#include "framework/text/DateTime.h"
#include "shop/offers/CustomizationDataStruct.h"

namespace ui {
class Label;
}  // namespace ui

class CustomizeTimeLabel : public eng::Script {
  public:
    static constexpr const char* kRoutine = "ChangeEventBtnLabelText";
    // Seconds between two refreshes of the countdown.
    float _timespanToRefreshTimeLabel = 1.0f;

    void SetCustomizationDataStruct(const CustomizationDataStruct* data);
    void onEnable() override;
    void onDisable() override;
    // The countdown's text of a time left.
    static std::string Format(Tovrik::TimeSpan left);
    const std::optional<CustomizationDataStruct>& data() const { return data_; }
    static void registerType();

  private:
    ui::Label* label();
    // Whether the package's icon may show both by its type and on the front screen.
    bool IconShown() const;
    // Whether neither question lets it show.
    bool IconHidden() const;
    eng::Routine ChangeEventBtnLabelText();
    ui::Label* _thisLabel = nullptr;
    std::optional<CustomizationDataStruct> data_;
};
