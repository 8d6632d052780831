/*
 * Creates presenters by name and drives one from the engine's render hook. Each frame goes through
 * one list: rebuilt from the world, or left empty for a presenter that ignores it, then handed to
 * decorate, given the overlay's items and presented.
 */
#include "engine/present/Presenter.h"

#include <algorithm>
#include <cctype>
#include <chrono>

#include "engine/core/Engine.h"
#include "engine/present/SoftPresenter.h"

namespace eng {

namespace {

bool sameText(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // tolower is undefined for negative values, which a plain char can hold, hence the
               // casts.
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

// The two subscriptions are the last members, so they are dropped first on destruction and no
// frame can arrive while the list is being torn down.
PresentLink::PresentLink(Engine& engine, Presenter& presenter)
    : engine_(engine),
      presenter_(presenter),
      hook_(engine.renderHook.subscribeScoped([this] { presentNow(); })),
      pause_(
          presenter.backgrounded().subscribeScoped([&engine](bool paused) { engine.sendAppPause(paused); })) {
    engine.markFramesShown();
}

void addOverlayItems(DrawList& list) {
    if (list.overlay.empty()) return;
    constexpr float kSize = 16.0f, kLine = 20.0f, kMargin = 8.0f, kPad = 4.0f;
    std::size_t longest = 0;
    for (const std::string& l : list.overlay) longest = std::max(longest, l.size());
    // The width is an estimate of 0.55 em per byte, not a measurement. Two lines, the longer of 20
    // bytes, give a box 184 by 48.
    const float width = static_cast<float>(longest) * kSize * 0.55f + 2 * kPad;
    const float height = static_cast<float>(list.overlay.size()) * kLine + 2 * kPad;
    list.addRect({kMargin - kPad, kMargin - kPad, width, height}, {0, 0, 0, 0.6f});
    float y = kMargin;
    for (const std::string& l : list.overlay) {
        list.addText(l, kMargin, y, kSize, Color::white());
        y += kLine;
    }
}

void PresentLink::presentNow() {
    const auto start = std::chrono::steady_clock::now();
    if (presenter_.wantsDrawList()) {
        last_.rebuild(engine_.world(), presenter_.width(), presenter_.height());
    } else {
        last_ = DrawList{};
    }
    if (decorate) decorate(last_);
    if (presenter_.overlayVisible) addOverlayItems(last_);
    presenter_.present(last_);
    lastPresentMs_ =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace eng
