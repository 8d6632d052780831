#pragma once
// Labels filled from the localisation table by an id name (UIText), labels that end with "..."
// when their text does not fit (UILabelLimiter), a label's drop shadow kept as a second label
// (UITextShadowHelper) and a coin amount label with its icon (CoinLabelSizer).
#include <string>

#include "engine/core/Script.h"
#include "engine/math/Color.h"
#include "engine/math/Vec3.h"

namespace ui {
class Label;
class Sprite;
}  // namespace ui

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

class UITextShadowHelper : public eng::Script {
  public:
    ui::Label* shadowLabel = nullptr;
    eng::Color frontColor = eng::Color::white();
    eng::Color shadowColor{1, 0, 1, 1};
    bool updateDynamically = false;
    bool fakeHD = false;
    eng::Vec3 shadowOffset;

    void UpdateNow() { UpdateText(); }
    void awake() override;
    void start() override { UpdateText(); }
    void update() override;
    void onEnable() override;
    void onDisable() override;
    void remapReferences(const eng::CloneMap& map) override;

  private:
    void UpdateText();
    ui::Label* _frontLabel = nullptr;
};

class CoinLabelSizer : public eng::Script {
  public:
    ui::Sprite* coinIcon = nullptr;
    ui::Label* coinLabel = nullptr;
    eng::Vec3 originalLabelPos;
    float coinDist = 0;
    float cachedWidth = 0;

    void Init();
    void EnableCoinLabel(bool enable);
    void NewCoinAmount(int coinAmount) { NewCoinAmount(std::to_string(coinAmount)); }
    void NewCoinAmount(const std::string& coinAmount);
    ui::Label* GetCoinLabel() const { return coinLabel; }
    void awake() override { Init(); }
    void remapReferences(const eng::CloneMap& map) override;

  private:
    bool _hasInited = false;
};

namespace uiwidgets {
void registerTextTypes();
}
