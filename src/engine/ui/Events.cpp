/*
 * Turns the first touch of a frame into hover, select, press, drag, drop and click calls on the
 * scripts of the node under it. Enabled cameras call Events::process from their update, and the
 * first to do so in a frame does the work for its world. raycastAll asks the cameras in order of
 * depth for a hit, and process compares that hit with the nodes remembered in one shared State to
 * decide which handlers to call. Those nodes are held as Refs, which read as null once the node is
 * destroyed, so handlers may destroy nodes.
 */
#include "engine/ui/Events.h"
#include "engine/ui/Focus.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/core/TreeStamp.h"
#include "engine/core/World.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Root.h"
#include "engine/ui/Widget.h"

namespace ui {

namespace {
struct State {
    eng::Ref<eng::Node> pressed, hovered, selected, lastClicked;
    eng::Vec2 pressPos;
    bool dragging = false;
    bool clickCancelled = false;
    float lastClickTime = -100.0f;
    int processedFrame = -1;
    const eng::World* world = nullptr;
    // Copied from the camera that was hit when the touch began, so a finger that moves on to
    // another camera's widgets is still judged by the first one's limits.
    float dragThreshold = 30, clickThreshold = 30;
};
State& state() {
    static State s;
    return s;
}
constexpr float kDoubleClickTime = 0.25f;

// The enabled event cameras of every world, so a touch does not search the whole world for them.
std::vector<EventCamera*>& enabledCameras() {
    static std::vector<EventCamera*> cams;
    return cams;
}

// Calls fn on every enabled EventHandler script of the node.
template <typename F>
void notify(eng::Node* node, F&& fn) {
    if (!node || node->isDestroyed()) return;
    eng::Ref<eng::Node> keep(node);
    // The script count is read again at each step, since a handler may add or remove scripts.
    for (int i = 0; i < node->scriptCount(); ++i) {
        if (!keep) return;  // a handler destroyed the node
        eng::Script* s = node->script(i);
        if (!s || s->isDestroyed() || !s->isActiveAndEnabled()) continue;
        if (auto* h = dynamic_cast<EventHandler*>(s)) fn(*h);
    }
}
}  // namespace

// 0.08 inch of finger travel, in pixels: 12.8 at 160 dpi. A screen that reports no dpi gets a flat
// 30 pixels.
float EventCamera::defaultThreshold() {
    return eng::Screen::dpi() > 0 ? 0.08f * eng::Screen::dpi() : 30.0f;
}

// A Camera on the same node overrides the depth field.
float EventCamera::effectiveDepth() const {
    if (const auto* cam = node().get<eng::Camera>()) return cam->depth;
    return depth;
}

eng::Node* EventCamera::raycast(eng::Vec2 pixels) const {
    if (!eventsEnabled || !isActiveAndEnabled()) return nullptr;
    // The root and its widget list are reused until the tree stamp changes. Collider, active state
    // and layer are not part of that list's upkeep, so they are tested afresh on each call.
    if (const std::uint64_t now = eng::treeStamp(); kept_.stamp != now) {
        const Root* found = node().findInParents<Root>();
        if (!found) found = node().findInTree<Root>();
        kept_.root = found;
        kept_.widgets.clear();
        if (found) found->node().findAllInTree<Widget>(kept_.widgets);
        kept_.stamp = now;
    }
    const Root* root = kept_.root;
    if (!root) return nullptr;
    const eng::Vec3 p = root->screenToWorld(pixels);
    const std::vector<Widget*>& widgets = kept_.widgets;
    Widget* best = nullptr;
    for (Widget* w : widgets) {
        if (!w->collider || !w->isActiveAndEnabled()) continue;
        // One mask bit for each layer: layer 5 needs bit 32 set in eventMask. The & 31 keeps the
        // shift within the mask's width.
        if (!(eventMask & (1u << (w->node().layer() & 31)))) continue;
        // Testing in the widget's own space lets a turned or scaled widget be hit by its real
        // shape. Points exactly on an edge count as inside.
        const eng::Vec3 local = w->node().xform().inverseTransformPoint(p);
        const eng::Rect r = w->localRect();
        if (local.x < r.xMin() || local.x > r.xMax() || local.y < r.yMin() || local.y > r.yMax()) continue;
        // A part of a widget that its panel clips away cannot be touched.
        if (const Panel* panel = w->panel(); panel && !panel->isVisible(p)) continue;
        // Later widgets of equal order were drawn later, so they are on top.
        if (!best || w->drawOrder() >= best->drawOrder()) best = w;
    }
    return best ? &best->node() : nullptr;
}

void EventCamera::onEnable() {
    enabledCameras().push_back(this);
}

void EventCamera::onDisable() {
    std::erase(enabledCameras(), this);
}

EventCamera::~EventCamera() {
    // A world torn down without hooks (its destructor) must not leave the camera listed.
    std::erase(enabledCameras(), this);
}

// The first camera to report a hit wins, highest depth first. through is written only on a hit, so
// the caller must set it beforehand.
eng::Node* EventCamera::raycastAll(eng::World& world, eng::Vec2 pixels, const EventCamera** through) {
    // Only enabled cameras of active nodes can hit anything. Ordered by depth alone they need no
    // search of the world; cameras of equal depth keep the order of the tree, which only a search
    // of the world gives.
    static std::vector<EventCamera*> cams;
    cams.clear();
    for (EventCamera* c : enabledCameras())
        if (&c->world() == &world) cams.push_back(c);
    const auto deeper = [](const EventCamera* a, const EventCamera* b) {
        return a->effectiveDepth() > b->effectiveDepth();
    };
    std::sort(cams.begin(), cams.end(), deeper);
    const auto tied = [](const EventCamera* a, const EventCamera* b) {
        return a->effectiveDepth() == b->effectiveDepth();
    };
    // After sorting, equal depths sit side by side, so comparing neighbours finds every tie.
    // Depths 3, 2, 1 skip the search; 3, 1, 1 need it.
    if (std::adjacent_find(cams.begin(), cams.end(), tied) != cams.end()) {
        cams = world.findAll<EventCamera>();
        // The sort must be stable here to keep tree order among equals. If the search brings in
        // disabled cameras, raycast returns null for them.
        std::stable_sort(cams.begin(), cams.end(), deeper);
    }
    for (const EventCamera* c : cams)
        if (eng::Node* n = c->raycast(pixels)) {
            if (through) *through = c;
            return n;
        }
    return nullptr;
}

void EventCamera::update() {
    Events::process(world());
}

eng::Node* Events::hoveredObject() {
    return state().hovered.get();
}
eng::Node* Events::pressedObject() {
    return state().pressed.get();
}
eng::Node* Events::selectedObject() {
    return state().selected.get();
}

// A destroyed or inactive node counts as null, which clears the selection. The old node hears
// onSelect(false) while it is still the selected object; the new one hears onSelect(true) once it
// has taken its place.
void focus(eng::Node* node) {
    State& s = state();
    if (node && (node->isDestroyed() || !node->isActiveInTree())) node = nullptr;
    if (node == s.selected.get()) return;
    notify(s.selected.get(), [](EventHandler& h) { h.onSelect(false); });
    s.selected = node ? eng::Ref<eng::Node>(node) : eng::Ref<eng::Node>();
    notify(node, [](EventHandler& h) { h.onSelect(true); });
}

// Drops everything without telling any handler, and lets process run again in the same frame.
void Events::reset() {
    state() = State{};
}

void Events::scroll(float delta) {
    // The selected node takes the scroll even when the finger is over another; the hovered one
    // gets it only when nothing is selected.
    eng::Node* n = state().selected ? state().selected.get() : state().hovered.get();
    notify(n, [delta](EventHandler& h) { h.onScroll(delta); });
}

void Events::key(eng::KeyCode k) {
    notify(state().selected.get(), [k](EventHandler& h) { h.onKey(k); });
}

void Events::process(eng::World& world) {
    State& s = state();
    const int frame = eng::Time::frameCount();
    // Several cameras share one pass per frame.
    if (s.processedFrame == frame && s.world == &world) return;
    s.processedFrame = frame;
    s.world = &world;
    if (eng::Input::touchCount() == 0) {
        // A lifted finger hovers over nothing.
        if (eng::Node* h = s.hovered.get()) notify(h, [](EventHandler& e) { e.onHover(false); });
        s.hovered = eng::Ref<eng::Node>();
        return;
    }
    const eng::Touch t = eng::Input::touch(0);

    const EventCamera* cam = nullptr;
    eng::Node* hit = EventCamera::raycastAll(world, t.position, &cam);
    if (hit != s.hovered.get()) {
        notify(s.hovered.get(), [](EventHandler& h) { h.onHover(false); });
        s.hovered = eng::Ref<eng::Node>(hit);
        notify(hit, [](EventHandler& h) { h.onHover(true); });
    }

    switch (t.phase) {
        case eng::TouchPhase::Began: {
            // A press on empty space stores null, so the rest of that touch drags and clicks
            // nothing; it also clears the selection below.
            s.pressed = eng::Ref<eng::Node>(hit);
            s.pressPos = t.position;
            s.dragging = false;
            s.clickCancelled = false;
            s.dragThreshold = cam ? cam->dragThreshold : EventCamera::defaultThreshold();
            s.clickThreshold = cam ? cam->clickThreshold : EventCamera::defaultThreshold();
            if (hit != s.selected.get()) {
                notify(s.selected.get(), [](EventHandler& h) { h.onSelect(false); });
                s.selected = eng::Ref<eng::Node>(hit);
                notify(hit, [](EventHandler& h) { h.onSelect(true); });
            }
            notify(hit, [](EventHandler& h) { h.onPress(true); });
            break;
        }
        case eng::TouchPhase::Moved:
        case eng::TouchPhase::Stationary: {
            if (!s.pressed) break;
            const float moved = (t.position - s.pressPos).magnitude();
            // Once set, this lasts for the whole touch: with a threshold of 30, moving 31 pixels
            // away and back again gives no click.
            if (moved > s.clickThreshold) s.clickCancelled = true;
            if (!s.dragging && moved > s.dragThreshold) {
                s.dragging = true;
                notify(s.pressed.get(), [](EventHandler& h) { h.onDragStart(); });
            }
            // The first onDrag can follow onDragStart in the same frame. It carries the touch's
            // own delta, not the whole distance from pressPos.
            if (s.dragging && t.phase == eng::TouchPhase::Moved) {
                const eng::Vec2 d = t.deltaPosition;
                notify(s.pressed.get(), [d](EventHandler& h) { h.onDrag(d); });
            }
            break;
        }
        case eng::TouchPhase::Ended:
        case eng::TouchPhase::Canceled: {
            eng::Node* pressed = s.pressed.get();
            // Cleared before the handlers run, so pressedObject() is already null inside
            // onPress(false), onDragEnd, onDrop and onClick.
            s.pressed = eng::Ref<eng::Node>();
            if (!pressed) break;
            const float moved = (t.position - s.pressPos).magnitude();
            if (moved > s.clickThreshold) s.clickCancelled = true;
            // Tells whether the node outlived each call below; the raw pointer cannot.
            eng::Ref<eng::Node> keep(pressed);
            notify(pressed, [](EventHandler& h) { h.onPress(false); });
            if (s.dragging) {
                notify(keep.get(), [](EventHandler& h) { h.onDragEnd(); });
                if (hit && hit != keep.get()) notify(hit, [&keep](EventHandler& h) { h.onDrop(keep.get()); });
            }
            // A cancelled touch still releases and ends its drag, but never clicks. A click also
            // needs the finger to lift over the node it pressed.
            if (t.phase == eng::TouchPhase::Ended && keep && hit == keep.get() && !s.clickCancelled) {
                const float now = static_cast<float>(eng::Time::realtimeSinceStartup());
                // Worked out before onClick and before the last click is overwritten, as it
                // compares against the previous one.
                const bool dbl = s.lastClicked.get() == hit && now - s.lastClickTime < kDoubleClickTime;
                notify(hit, [](EventHandler& h) { h.onClick(); });
                if (dbl) notify(keep.get(), [](EventHandler& h) { h.onDoubleClick(); });
                s.lastClicked = eng::Ref<eng::Node>(hit);
                // A double click resets the time so that a third quick click starts a new pair:
                // clicks at 1.0, 1.2 and 1.4 seconds give one double click, at 1.2.
                s.lastClickTime = dbl ? -100.0f : now;
            }
            s.dragging = false;
            break;
        }
    }
}

}  // namespace ui
