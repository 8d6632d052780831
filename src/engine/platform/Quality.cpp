/*
 * Holds the quality settings in one static State that the accessors read and the setters check
 * before changing.
 */
#include "engine/platform/Quality.h"

#include <utility>

namespace eng {
namespace {
struct State {
    std::vector<std::string> names{"Good", "Demo Video Mode"};
    int level = 0;
    bool expensive = false;
    int antiAliasing = 0;
};
State& state() {
    static State s;
    return s;
}
}  // namespace

const std::vector<std::string>& Quality::names() {
    return state().names;
}
void Quality::setNames(std::vector<std::string> names) {
    state().names = std::move(names);
    // With level 3 and a new table of two names the level becomes 1; an empty table gives 0, so
    // names()[level()] needs a non-empty table.
    const int count = static_cast<int>(state().names.size());
    if (state().level >= count) state().level = count > 0 ? count - 1 : 0;
}
int Quality::level() {
    return state().level;
}
void Quality::setLevel(int index, bool applyExpensiveChanges) {
    // An ignored index leaves the expensive flag as it was, too.
    if (index < 0 || index >= static_cast<int>(state().names.size())) return;
    state().level = index;
    state().expensive = applyExpensiveChanges;
}
bool Quality::lastChangeWasExpensive() {
    return state().expensive;
}
int Quality::antiAliasing() {
    return state().antiAliasing;
}
void Quality::setAntiAliasing(int samples) {
    if (samples == 0 || samples == 2 || samples == 4 || samples == 8) state().antiAliasing = samples;
}
void Quality::reset() {
    state() = State{};
}

}  // namespace eng
