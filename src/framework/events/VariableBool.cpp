/*
 * Keeps the holders in a list without duplicates; every change ends in Update, which derives the
 * flag from that list and fires only on a flip.
 */
#include "framework/events/VariableBool.h"

#include <algorithm>

void VariableBool::Add(const void* o) {
    if (std::find(objects.begin(), objects.end(), o) == objects.end()) objects.push_back(o);
    Update();
}
void VariableBool::Remove(const void* o) {
    // Order carries no meaning, so the last holder fills the gap.
    if (auto it = std::find(objects.begin(), objects.end(), o); it != objects.end()) {
        *it = objects.back();
        objects.pop_back();
    }
    Update();
}
void VariableBool::Clear() {
    objects.clear();
    Update();
}
void VariableBool::Update() {
    bool now = !objects.empty();
    bool changed = now != value;
    value = now;
    if (changed) OnChange.invoke(value);
}
