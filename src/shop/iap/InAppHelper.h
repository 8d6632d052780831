#pragma once
// The scene's hand-over of the purchase success sound to the purchase manager, and the source that
// plays it: the manager keeps the clip, and a store tier's delivery plays it through the helper that
// is in the scene (nothing when none is).
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"
#include "engine/core/Script.h"

class InAppHelper : public eng::Script {
  public:
    std::shared_ptr<const eng::AudioClip> purchaseSuccessSound;

    // A world freed without its destroy steps (an engine's end) skips onDestroy: the helper forgets
    // itself here too, so no later purchase plays through a freed helper.
    ~InAppHelper() override;
    void start() override;
    void onDestroy() override;
    // Plays the clip as a user-interface sound through the helper in the scene, if there is one.
    static void PlayUISound(const std::shared_ptr<const eng::AudioClip>& clip);
    static void registerType();

  private:
    // The helper of the scene; none once it is gone, also when its world ends without destroying it.
    static inline eng::Ref<InAppHelper> current_;
};
