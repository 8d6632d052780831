#pragma once
// Labels filled from the localisation table by an id name (UIText) and labels that end with "..."
// when their text does not fit (UILabelLimiter).
#include <string>

#include "engine/core/Script.h"

namespace ui {
class Label;
}

class UIText : public eng::Script {
  public:
    ui::Label* label = nullptr;
    std::string sKey;

    void awake() override;
    void start() override;
    void remapReferences(const eng::CloneMap& map) override;
};

class UILabelLimiter : public eng::Script {
  public:
    void awake() override;
    void start() override;
    // The shown text for a label whose processed text is `processed` and full text `full`: the
    // processed text less its last three characters (code points, not bytes), then "...".
    static std::string Limit(const std::string& processed, const std::string& full);

  private:
    ui::Label* _label = nullptr;
};

namespace uiwidgets {
void registerTextTypes();
}
