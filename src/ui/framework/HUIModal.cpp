/*
 * Keeps a single dialog that is hung under whichever node asks for it. The Show overloads differ
 * only in the panel and buttons they pass to _DoShow, which clears the panel that is up, moves the
 * dialog and stores one handler per button; clicks and the back key run the same handlers.
 * ClearModal parks the dialog instead of destroying it, so the next Show can reuse it. A panel
 * with listeners is one still waiting for an answer, and both IsShown and the back key go by that.
 */
#include "ui/framework/HUIModal.h"

#include <algorithm>
#include <optional>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/platform/Input.h"
#include "engine/ui/Anchor.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

namespace {
eng::Ref<HUIModal>& stored() {
    static eng::Ref<HUIModal> dialog;
    return dialog;
}
// Ids of other UIs that take the back key; absent until the first push.
std::optional<std::vector<std::string>>& otherEscapeUI() {
    static std::optional<std::vector<std::string>> list;
    return list;
}
}  // namespace

HUIModal* HUIModal::instance() {
    if (HUIModal* d = stored().get()) return d;
    if (!eng::Engine::hasCurrent()) return nullptr;
    const auto tpl = eng::Resources::loadTemplate("Prefabs/UI/HModalPopup");
    if (!tpl) return nullptr;
    eng::Node& made = eng::Engine::current().world().clone(*tpl);
    HUIModal* dialog = made.get<HUIModal>();
    if (!dialog) {
        eng::Log::error("HUIModal: Prefabs/UI/HModalPopup has no HUIModal on its root");
        // Nothing has been stored yet, so without this each further call would leave one more
        // useless clone in the world.
        eng::Engine::current().world().destroyNow(made);
        return nullptr;
    }
    stored() = dialog;
    dialog->_anchor = made.get<ui::Anchor>();
    // Puts a new dialog in the same state as a dismissed one: disabled, panels hidden, parked away
    // from the screen.
    dialog->ClearModal();
    return dialog;
}

// Unlike instance(), asking here never loads the dialog.
bool HUIModal::exists() {
    return stored().get() != nullptr;
}

void HUIModal::onDestroy() {
    // Only the dialog in use clears the reference; another HUIModal being destroyed leaves it
    // alone.
    if (stored().get() == this) stored().reset();
}

// With hide false the panel stays visible but has no listeners, so the back key no longer reaches
// it and IsShown() stops counting it.
void HUIModal::clearPanel(HModalPopup& panel, bool hide) {
    for (std::size_t i = 0; i < panel.connections.size() && i < panel.btns.size(); ++i)
        if (panel.btns[i])
            if (auto* button = panel.btns[i]->get<ui::Button>())
                button->clicked.unsubscribe(panel.connections[i]);
    panel.connections.clear();
    panel.listeners.clear();
    if (hide && panel.panel) panel.panel->activate(false);
}

void HUIModal::ClearModal() {
    setEnabled(false);
    for (HModalPopup* p : panels())
        if (p->panel && p->panel->isActiveSelf()) clearPanel(*p, true);
    // Hung under no node again, so the dialog doesn't stay tied to the screen it was shown on.
    node().setParent(nullptr, true);
    node().xform().setPosition({-1000, -1000, -1000});
}

// Being enabled is not enough: a dialog shown without autoClose stays enabled after its answer,
// yet its listeners are gone and it counts as not shown.
bool HUIModal::IsShown() {
    HUIModal* d = stored().get();
    if (!d || !d->enabled()) return false;
    for (HModalPopup* p : d->panels())
        if (!p->listeners.empty()) return true;
    return false;
}

void HUIModal::PushOtherEscapeUI(const std::string& id) {
    auto& list = otherEscapeUI();
    if (!list) list.emplace();
    // Keeps each id in the list once and moves a repeated one to the end: pushing A, B, A leaves
    // B, A.
    std::erase(*list, id);
    list->push_back(id);
}

void HUIModal::PopOtherEscapeUI(const std::string& id) {
    auto& list = otherEscapeUI();
    // Only the id pushed last can be taken off. With A, B in the list, popping A changes nothing
    // until B has gone, so ids have to be popped in reverse order.
    if (list && !list->empty() && list->back() == id) list->pop_back();
}

bool HUIModal::ExistOtherEscapeUI() {
    const auto& list = otherEscapeUI();
    return list && !list->empty();
}

void HUIModal::ResetForTests() {
    otherEscapeUI().reset();
    stored().reset();
}

void HUIModal::Show(eng::Node& root, const std::string& title, const std::string& content, Action onOK,
                    const std::string& btnOKName, bool autoClose, bool isEscEnable) {
    _DoShow(root, _okPanel, title, content, {std::move(onOK)}, {btnOKName}, autoClose, isEscEnable);
}

void HUIModal::Show(eng::Node& root, const std::string& content, Action onOK, const std::string& btnOKName,
                    bool autoClose, bool isEscEnable) {
    _DoShow(root, _okContentPanel, "", content, {std::move(onOK)}, {btnOKName}, autoClose, isEscEnable);
}

void HUIModal::Show(eng::Node& root, const std::string& title, const std::string& content, Action onYes,
                    Action onNo, const std::string& btnYesName, const std::string& btnNoName, bool autoClose,
                    bool isEscEnable) {
    // "Yes" goes first and "no" second; the back key runs the last listener, so this order is what
    // makes it answer "no".
    _DoShow(root, _yesNoPanel, title, content, {std::move(onYes), std::move(onNo)}, {btnYesName, btnNoName},
            autoClose, isEscEnable);
}

void HUIModal::Show(eng::Node& root, const std::string& content, Action onYes, Action onNo,
                    const std::string& btnYesName, const std::string& btnNoName, bool autoClose,
                    bool isEscEnable) {
    _DoShow(root, _yesNoContentPanel, "", content, {std::move(onYes), std::move(onNo)},
            {btnYesName, btnNoName}, autoClose, isEscEnable);
}

void HUIModal::_DoShow(eng::Node& root, HModalPopup& panel, const std::string& title,
                       const std::string& content, std::vector<Action> actions,
                       std::vector<std::string> names, bool autoClose, bool isEscEnable) {
    // A message still waiting for an answer is replaced: its listeners are dropped without being
    // run.
    for (HModalPopup* p : panels())
        if (p->panel && p->panel->isActiveSelf()) clearPanel(*p, true);
    node().setParent(&root, false);
    // ClearModal left the dialog at -1000 on each axis, so position, rotation and scale are set
    // afresh relative to the new parent.
    node().xform().setLocalPosition({0, 0, 0});
    node().xform().setLocalRotation(eng::Quat::identity());
    node().xform().setLocalScale({1, 1, 1});
    node().setLayer(root.layer());
    if (_anchor) _anchor->apply();
    setEnabled(true);
    if (panel.panel) panel.panel->activate(true);
    if (panel.title) panel.title->text = title;
    if (panel.content) panel.content->text = content;
    panel.isEscEnable = isEscEnable;
    for (std::size_t i = 0; i < panel.btns.size() && i < actions.size(); ++i) {
        // names has no bounds check of its own, so it must be at least as long as actions; the
        // four Show overloads pass lists of equal length.
        if (i < panel.txtBtnNames.size() && panel.txtBtnNames[i]) panel.txtBtnNames[i]->text = names[i];
        Action action = actions[i];
        HModalPopup* p = &panel;
        // The action runs before anything is cleared, so IsShown() is still true inside it. p
        // points to a member of this dialog and stays valid as long as the dialog does.
        auto handler = [this, p, action, autoClose] {
            if (action) action();
            if (!stored().get()) return;  // the action ended the scene
            // With autoClose the dialog goes; otherwise the panel stays on screen with inert buttons.
            if (autoClose)
                ClearModal();
            else
                clearPanel(*p, false);
        };
        // Stored before the button is looked up, so the back key can answer even where the node
        // has no ui::Button.
        panel.listeners.push_back(handler);
        if (eng::Node* btn = panel.btns[i])
            if (auto* button = btn->get<ui::Button>())
                panel.connections.push_back(button->clicked.subscribe([handler](ui::Button&) { handler(); }));
    }
}

void HUIModal::update() {
    if (!eng::Input::getKeyDown(eng::KeyCode::Escape)) return;
    for (HModalPopup* p : panels())
        if (!p->listeners.empty() && p->isEscEnable) {
            // Copied because the handler clears the listeners, which would otherwise destroy the
            // function while it is running.
            const auto last = p->listeners.back();
            last();
        }
    // Reached also when no panel answered, for example one shown with isEscEnable false.
    eng::Input::resetInputAxes();
}

void HUIModal::registerType() {
    eng::TypeRegistry::add<HUIModal>(
        "HUIModal", {ENG_FIELD(HUIModal, _okPanel), ENG_FIELD(HUIModal, _okContentPanel),
                     ENG_FIELD(HUIModal, _yesNoPanel), ENG_FIELD(HUIModal, _yesNoContentPanel)});
}
