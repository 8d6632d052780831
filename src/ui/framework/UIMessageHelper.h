#pragma once
// The message label: one label that shows a text for a given time, then squashes flat (game time),
// waits half a second and hides. Texts queued through the screen controller show one after another;
// the run's power-ups and character swap show their names on it directly in big text. Without a menu
// scene a direct message waits with the controller's detached messages.
#include <string>

#include "engine/core/Routine.h"
#include "engine/core/Script.h"
#include "engine/math/Color.h"
#include "engine/math/Vec3.h"
#include "meta/progression/PowerupType.h"
#include "ui/framework/Strings.h"

namespace ui {
class Label;
}

class UIMessageHelper : public eng::Script {
  public:
    static constexpr float SQUASH_TIME = 0.2f;
    static constexpr float HIDE_PAUSE = 0.5f;

    eng::Color shownColor = eng::Color::white();
    eng::Node* tfLabel = nullptr;
    eng::Vec3 smallsize{0.88f, 0.88f, 1};
    eng::Vec3 bigsize{0.6f, 0.6f, 1};

    // The scene controller's label, or none.
    static UIMessageHelper* Instance();
    // On the scene's label when there is one; without a menu scene it joins
    // UIScreenController::detachedMessages; a scene without a label passes it over.
    static void Show(const std::string& text, bool bigText = true, float hideTime = 2.0f,
                     bool useRealTime = false);
    // The localised name of a power-up's upgrade entry; the type's own name for a type without an entry
    // or without a text id, so a message never asks the table for an id it cannot hold. Valid until
    // the next call or a change of language: copy it to keep it.
    static const std::string& PowerupName(PowerupType type);

    void ShowMessage(const std::string& message, bool bigText, float hideTime, bool useRealTime);
    void SetTemporaryHidden(bool hidden);
    void DisableShowLabel();
    ui::Label* label() const { return _label; }
    bool wasPermanentlyHidden() const { return _wasPermanentlyHidden; }

    void awake() override;
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

  private:
    eng::Routine FadeOut(bool useRealTime, float hideTime);

    ui::Label* _label = nullptr;
    float _HideTime = 2.0f;
    bool _wasPermanentlyHidden = false;
};
