/*
 * Keeps a single help overlay and moves it to whichever screen asks for it. Instance makes it
 * hidden, Show fills, places and reveals it, and two paths close it again: Hide drops the
 * callback, while OnClick runs it. The copied button and its click connection live from one Show
 * to the next close or Show, and both go through DestroyClone.
 */
#include "ui/front/FunctionHelp.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/platform/Screen.h"

namespace {
eng::Ref<FunctionHelp>& stored() {
    static eng::Ref<FunctionHelp> instance;
    return instance;
}
}  // namespace

// A failed attempt is not remembered, so the next call tries again. Callers must expect null
// without an engine, without the template, or when its root lacks the component.
FunctionHelp* FunctionHelp::Instance() {
    if (FunctionHelp* h = stored().get()) return h;
    if (!eng::Engine::hasCurrent()) return nullptr;
    const auto tpl = eng::Resources::loadTemplate(TEMPLATE);
    if (!tpl) return nullptr;
    eng::Node& made = eng::Engine::current().world().clone(*tpl);
    FunctionHelp* help = made.get<FunctionHelp>();
    if (!help) {
        eng::Log::error(std::string("FunctionHelp: ") + TEMPLATE + " has no FunctionHelp on its root");
        // The useless copy goes at once; otherwise each retry would leave another one in the
        // world.
        eng::Engine::current().world().destroyNow(made);
        return nullptr;
    }
    made.activate(false);
    stored() = help;
    return help;
}

FunctionHelp* FunctionHelp::Existing() {
    return stored().get();
}

void FunctionHelp::onDestroy() {
    // The test keeps a second overlay's end from clearing the reference to the stored one.
    if (stored().get() == this) stored() = nullptr;
}

void FunctionHelp::start() {
    if (_boxCollBG && _spriteBG) _boxCollBG->setSize(_spriteBG->width, _spriteBG->height);
}

// A second Show without a close replaces tip, callback and copy; the earlier callback is dropped
// without being run.
void FunctionHelp::Show(eng::Node& root, ui::Widget* target, const std::string& tips,
                        std::function<void()> callBack) {
    eng::Node& self = node();
    self.setParent(&root, false);
    self.xform().setLocalPosition({0, 0, 0});
    self.xform().setLocalRotation(eng::Quat::identity());
    self.xform().setLocalScale({1, 1, 1});
    _boxTarget = target;
    _callBack = std::move(callBack);
    if (_labelTips) {
        _labelTips->text = tips;
        _labelTips->setEnabled(!tips.empty());
    }
    // An earlier Show may have switched the background off in favour of a copied button.
    if (_buttonBG) _buttonBG->setEnabled(true);
    DestroyClone();
    if (!target) {
        if (_tranShou) _tranShou->activate(false);
        // Without a target the tip sits a quarter of the screen height above the origin: 320 for a
        // height of 1280.
        if (_labelTips)
            _labelTips->node().xform().setLocalPosition(
                {0, static_cast<float>(eng::Screen::height()) / 4.0f, 0});
    } else {
        if (_tranShou) _tranShou->activate(true);
        // The copy takes the taps above the dimming; its own press closes the overlay too.
        eng::Node& copy = world().clone(target->node(), &self, false);
        // Set in world space, so the copy covers its target although their parents differ.
        copy.xform().setPosition(target->node().xform().position());
        copy.xform().setLocalScale({1, 1, 1});
        copy.xform().setLocalRotation(eng::Quat::identity());
        cloneObj = &copy;
        // A target without a button leaves the background enabled, so a tap there can still close
        // the overlay.
        if (ui::Button* button = copy.get<ui::Button>()) {
            if (_buttonBG) _buttonBG->setEnabled(false);
            cloneClick_ = button->clicked.subscribeScoped([this](ui::Button&) { OnClick(); });
        }
        if (_tranShou) {
            const auto corners = target->worldCorners();
            eng::Vec3 centre{0, 0, 0};
            // Four corners at a quarter each give the centre. The hand then drops by half the
            // target's height: a centre at y 20 and a height of 100 put it at -30 and the tip at
            // 12.
            for (const eng::Vec3& c : corners) centre = centre + c * 0.25f;
            _tranShou->xform().setPosition(centre);
            eng::Vec3 hand = _tranShou->xform().localPosition();
            hand.y -= static_cast<float>(target->height) / 2.0f;
            _tranShou->xform().setLocalPosition(hand);
            if (_labelTips) _labelTips->node().xform().setLocalPosition({0, hand.y + 42.0f, 0});
        }
    }
    self.activate(true);
}

void FunctionHelp::DestroyClone() {
    cloneClick_.reset();
    // Deferred: the copy's own press may be what closes the overlay.
    if (eng::Node* c = cloneObj.get()) {
        c->activate(false);
        world().destroy(*c);
    }
    // Cleared right away, so clone() gives null while the node still waits to be destroyed.
    cloneObj = nullptr;
}

void FunctionHelp::Hide() {
    DestroyClone();
    node().activate(false);
    _callBack = nullptr;
}

void FunctionHelp::OnClick() {
    DestroyClone();
    node().activate(false);
    if (_callBack) _callBack();
}

void FunctionHelp::registerType() {
    eng::TypeRegistry::add<FunctionHelp>(
        "FunctionHelp", {ENG_FIELD(FunctionHelp, _spriteBG), ENG_FIELD(FunctionHelp, _boxCollBG),
                         ENG_FIELD(FunctionHelp, _buttonBG), ENG_FIELD(FunctionHelp, _tranShou),
                         ENG_FIELD(FunctionHelp, _labelTips)});
}
