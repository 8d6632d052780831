/*
 * Keeps a handle for UnmatchedEx; a dying object clears it only while still registered.
 */
#include "run/character/modifiers/UnmatchedEx.h"

#include "run/control/SceneInstance.h"

UnmatchedEx* UnmatchedEx::Instance() {
    return FindSceneInstance(instance);
}
void UnmatchedEx::awake() {
    instance = this;
}
void UnmatchedEx::onDestroy() {
    if (instance == this) instance = nullptr;
}
