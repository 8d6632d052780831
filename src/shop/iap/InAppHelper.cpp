/*
 * Keeps the most recently started helper reachable, so static callers can play a clip through its
 * node.
 */
#include "shop/iap/InAppHelper.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"
#include "shop/iap/InAppManager.h"

void InAppHelper::start() {
    current_ = this;
    InAppManager::Instance().purchaseSuccessSound = purchaseSuccessSound;
}

// A later start() may have replaced this helper; the comparison keeps its end from clearing the
// successor.
InAppHelper::~InAppHelper() {
    if (current_.get() == this) current_.reset();
}

void InAppHelper::onDestroy() {
    if (current_.get() == this) current_.reset();
}

// Without a clip or a started helper, the request is dropped, not queued.
void InAppHelper::PlayUISound(const std::shared_ptr<const eng::AudioClip>& clip) {
    InAppHelper* helper = current_.get();
    if (!clip || !helper) return;
    helper->node().getOrAdd<eng::AudioSource>().playOneShot(clip);
}

void InAppHelper::registerType() {
    eng::TypeRegistry::add<InAppHelper>("InAppHelper", {ENG_FIELD(InAppHelper, purchaseSuccessSound)});
}
