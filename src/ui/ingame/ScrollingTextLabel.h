#pragma once
// A short text that floats from one local position to another at constant speed and fades out over
// the end of its way, then hides (or destroys its object). The hoverboard stock label floats the "+"
// of a grant with it.
//
// A scroll runs on the component itself: deactivating the object ends it. A self-destroying scroll cut
// short that way destroys the object the next time it is activated, so no stray label is left.
#include <string>

#include "engine/core/Script.h"
#include "engine/core/Xform.h"
#include "engine/math/Color.h"
#include "engine/math/Vec3.h"
#include "engine/ui/Label.h"

class ScrollingTextLabel : public eng::Script {
  public:
    ui::Label* label = nullptr;

    void onEnable() override;
    void onDisable() override;
    // Logs "Duration must be > 0" and shows nothing for a duration of 0 or less; a call while a
    // scroll is under way is ignored. The depth of both positions is forced to -1.
    void StartScrolling(const std::string& text, eng::Vec3 startLocalPos, eng::Vec3 endLocalPos,
                        float duration, float fadeOutDuration, bool destroyWhenDone);
    bool isScrolling() const { return _isScrolling; }
    static void registerType();

  private:
    eng::Routine Scroll(std::string text, eng::Vec3 from, eng::Vec3 to, float duration, float fadeOutDuration,
                        bool destroyWhenDone);

    bool _isScrolling = false;
    // The label's transform and colour as they were when the component became active; the transform
    // belongs to the label's node, a child of this one, and lives as long as the label.
    eng::Xform* _labelTransform = nullptr;
    bool _destroyOnDisable = false;
    eng::Color _labelBaseColor = eng::Color::white();
};
