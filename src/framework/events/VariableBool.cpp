#include "framework/events/VariableBool.h"

void VariableBool::Add(const void* o) {
    objects.insert(o);
    Update();
}
void VariableBool::Remove(const void* o) {
    objects.erase(o);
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
