#pragma once
// The scene's hand-over of the purchase success sound to the purchase manager, and the source that
// plays it: the manager keeps the clip, and a store tier's delivery plays it through the helper that
// is in the scene (nothing when none is).
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Script.h"

class InAppHelper : public eng::Script {
  public:
    std::shared_ptr<const eng::AudioClip> purchaseSuccessSound;

    // A world torn down whole deletes its scripts without their destroy step: the helper lets go here.
    ~InAppHelper() override;
    void start() override;
    void onDestroy() override;
    // Plays the clip as a user-interface sound through the helper in the scene, if there is one.
    static void PlayUISound(const std::shared_ptr<const eng::AudioClip>& clip);
    static void registerType();

  private:
    static inline InAppHelper* current_ = nullptr;
};
