#include "shop/iap/InAppHelper.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"
#include "shop/iap/InAppManager.h"

InAppHelper::~InAppHelper() {
    if (current_ == this) current_ = nullptr;
}

void InAppHelper::start() {
    current_ = this;
    InAppManager::Instance().purchaseSuccessSound = purchaseSuccessSound;
}

void InAppHelper::onDestroy() {
    if (current_ == this) current_ = nullptr;
}

void InAppHelper::PlayUISound(const std::shared_ptr<const eng::AudioClip>& clip) {
    if (!clip || !current_) return;
    current_->node().getOrAdd<eng::AudioSource>().playOneShot(clip);
}

void InAppHelper::registerType() {
    eng::TypeRegistry::add<InAppHelper>("InAppHelper", {ENG_FIELD(InAppHelper, purchaseSuccessSound)});
}
