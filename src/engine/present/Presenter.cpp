#include "engine/present/Presenter.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Engine.h"
#include "engine/present/SoftPresenter.h"

namespace eng {

namespace {

bool sameText(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

std::unique_ptr<Presenter> makePresenter(std::string_view name, int width, int height) {
    if (sameText(name, "null")) return std::make_unique<NullPresenter>(width, height);
    if (sameText(name, "soft")) return std::make_unique<SoftPresenter>(width, height);
    return nullptr;
}

PresentLink::PresentLink(Engine& engine, Presenter& presenter)
    : engine_(engine),
      presenter_(presenter),
      hook_(engine.renderHook.subscribeScoped([this] { presentNow(); })) {}

void PresentLink::presentNow() {
    if (presenter_.wantsDrawList()) {
        last_ = DrawList::build(engine_.world(), presenter_.width(), presenter_.height());
    } else {
        last_ = DrawList{};
    }
    if (decorate) decorate(last_);
    presenter_.present(last_);
}

}  // namespace eng
