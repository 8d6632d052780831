#pragma once
// The floating gift-package icon over the celebration and match popups: it drifts around a box of
// 260 by 400 units, bouncing off its edges, keeps its particles moving under a paused game, and a tap
// closes the popup and opens the floating package's offer.
//
// Ownership: a component on the icon; the static data is the package a screen trigger set, kept until
// replaced. The tap's routine runs on the shared routine runner: the closing popup may take the icon
// with it.
#include <optional>

#include "engine/core/Routine.h"
#include "engine/core/Script.h"
#include "engine/fx/ParticleEmitter.h"
#include "engine/math/Vec3.h"
#include "engine/ui/Label.h"
#include "engine/ui/Widget.h"
#include "shop/offers/CustomizationDataManager.h"

class UICimeliaIcon : public eng::Script {
    ENG_MESSAGES(UICimeliaIcon, M("OnButtonClick", &UICimeliaIcon::OnButtonClick))
  public:
    static inline std::optional<CustomizationDataStruct> data;
    ui::Widget* btn = nullptr;
    ui::Label* clickName = nullptr;
    eng::ParticleEmitter* effect = nullptr;
    eng::ParticleEmitter* effect1 = nullptr;
    eng::Vec3 runNormal{0, 0, 0};
    float speed = 2.0f;

    void onEnable() override;
    void start() override;
    void update() override;
    void OnButtonClick();
    static void registerType();

  private:
    static eng::Routine ShowScreen(eng::Ref<eng::Node> icon);
    float _timeAtLastFrame = 0;
    float _deltaTime = 0;
};
