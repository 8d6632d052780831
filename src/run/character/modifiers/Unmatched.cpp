/*
 * Keeps the latest woken Unmatched as the one Instance returns while it lives.
 */
#include "run/character/modifiers/Unmatched.h"

#include "run/control/SceneInstance.h"

Unmatched* Unmatched::Instance() {
    return FindSceneInstance(instance);
}
void Unmatched::awake() {
    instance = this;
}
void Unmatched::onDestroy() {
    if (instance == this) instance = nullptr;
}
