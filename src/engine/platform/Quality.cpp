#include "engine/platform/Quality.h"

#include <utility>

namespace eng {
namespace {
struct State {
    std::vector<std::string> names{"Good", "Demo Video Mode"};
    int level = 0;
    bool expensive = false;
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
    const int count = static_cast<int>(state().names.size());
    if (state().level >= count) state().level = count > 0 ? count - 1 : 0;
}
int Quality::level() {
    return state().level;
}
void Quality::setLevel(int index, bool applyExpensiveChanges) {
    if (index < 0 || index >= static_cast<int>(state().names.size())) return;
    state().level = index;
    state().expensive = applyExpensiveChanges;
}
bool Quality::lastChangeWasExpensive() {
    return state().expensive;
}
void Quality::reset() {
    state() = State{};
}

}  // namespace eng
