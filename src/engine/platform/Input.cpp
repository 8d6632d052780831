/*
 * Collects touch and key events in queues and turns them into a per-frame picture of the input.
 * The queue calls only append; advanceFrame applies what fits into one frame and leaves the rest
 * for the next, so a game polling once per frame sees each phase of a quick tap. The query methods
 * read the picture made by the last advanceFrame. Acceleration bypasses the queues and changes at
 * once. All of it lives in one unlocked static state, so callers must keep to one thread.
 */
#include "engine/platform/Input.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

namespace eng {

namespace {

struct KeyEvent {
    KeyCode key;
    bool down;
};

// A set of keys held in bits, so pressing and releasing allocates nothing (codes outside the table,
// which no backend sends, go to a set).
struct KeySet {
    static constexpr std::size_t kCount = static_cast<std::size_t>(KeyCode::Count);
    std::bitset<kCount> bits;
    std::set<KeyCode> others;
    // A negative code turns into a huge unsigned value and so also counts as outside the table.
    static bool inTable(KeyCode k) { return static_cast<std::size_t>(k) < kCount; }
    bool count(KeyCode k) const {
        return inTable(k) ? bits.test(static_cast<std::size_t>(k)) : others.count(k) != 0;
    }
    void insert(KeyCode k) {
        if (inTable(k))
            bits.set(static_cast<std::size_t>(k));
        else
            others.insert(k);
    }
    void erase(KeyCode k) {
        if (inTable(k))
            bits.reset(static_cast<std::size_t>(k));
        else
            others.erase(k);
    }
    void clear() {
        bits.reset();
        others.clear();
    }
};

struct State {
    // Room for a few fingers' and keys' events at once, taken when input starts: the first tap or
    // swipe of a run (or of a headless player) would otherwise grow these lists inside its frame.
    static constexpr std::size_t kRoom = 16;
    State() {
        for (std::vector<Touch>* v : {&touches, &touchQueue, &next, &waiting}) v->reserve(kRoom);
        for (std::vector<int>* v : {&changed, &blocked}) v->reserve(kRoom);
        for (std::vector<KeyEvent>* v : {&keyQueue, &keyWaiting}) v->reserve(kRoom);
        lastQueuedPosition.reserve(kRoom);
        keyChanged.reserve(kRoom);
    }
    std::vector<Touch> touches;
    std::vector<Touch> touchQueue;
    std::vector<std::pair<int, Vec2>> lastQueuedPosition;  // by finger; a few fingers at most
    // held lasts from press to release, while wentDown and wentUp are rebuilt by each
    // advanceFrame.
    KeySet held;
    KeySet wentDown;
    KeySet wentUp;
    std::vector<KeyEvent> keyQueue;
    Vec3 acceleration;
    // advanceFrame's lists, kept between frames so a frame allocates nothing.
    std::vector<Touch> next, waiting;
    std::vector<int> changed, blocked;
    std::vector<KeyCode> keyChanged;
    std::vector<KeyEvent> keyWaiting;
};

template <typename T>
bool has(const std::vector<T>& v, T x) {
    return std::find(v.begin(), v.end(), x) != v.end();
}

// Keeps the last queued position of each finger that is down, for the next delta. The entry goes
// when the finger lifts, so a reused finger id does not start with a jump from its old place.
void rememberPosition(State& s, int fingerId, Vec2 position, bool ended) {
    auto it = std::find_if(s.lastQueuedPosition.begin(), s.lastQueuedPosition.end(),
                           [fingerId](const auto& p) { return p.first == fingerId; });
    if (ended) {
        if (it != s.lastQueuedPosition.end()) s.lastQueuedPosition.erase(it);
    } else if (it != s.lastQueuedPosition.end()) {
        it->second = position;
    } else {
        s.lastQueuedPosition.emplace_back(fingerId, position);
    }
}

State& state() {
    static State s;
    return s;
}

bool isEnd(TouchPhase p) {
    return p == TouchPhase::Ended || p == TouchPhase::Canceled;
}
bool isMotion(TouchPhase p) {
    return p == TouchPhase::Moved || p == TouchPhase::Stationary;
}

// The pointer goes into the vector and holds only until the vector grows or is cleared.
Touch* findFinger(std::vector<Touch>& touches, int fingerId) {
    auto it =
        std::find_if(touches.begin(), touches.end(), [&](const Touch& t) { return t.fingerId == fingerId; });
    return it == touches.end() ? nullptr : &*it;
}

// Applies one queued event to the frame being built; false when the finger already changed phase this
// frame, in which case the event waits for the next frame.
bool applyTouch(std::vector<Touch>& next, std::vector<int>& changed, const Touch& e) {
    // For a tap queued whole between two frames, Began enters this frame and marks the finger
    // changed; Ended is then refused and shows in the next frame.
    Touch* t = findFinger(next, e.fingerId);
    if (has(changed, e.fingerId)) {
        // Only consecutive moves share a frame; anything else would hide a phase from the game.
        if (t == nullptr || !isMotion(t->phase) || !isMotion(e.phase)) return false;
        t->position = e.position;
        // Deltas add up, so moves of 3 and 5 in one frame show as a single move of 8 at the last
        // position.
        t->deltaPosition += e.deltaPosition;
        if (e.phase == TouchPhase::Moved) t->phase = TouchPhase::Moved;
        return true;
    }
    if (t == nullptr) {
        // A lift for a finger never seen down is noise; a move for one starts it where it is.
        if (isEnd(e.phase)) return true;
        next.push_back({e.fingerId, e.position, Vec2::zero(), TouchPhase::Began});
    } else {
        *t = e;
        if (e.phase == TouchPhase::Began) t->deltaPosition = Vec2::zero();
    }
    // Reached only when the event took effect. An ignored lift leaves the finger unmarked, so a
    // press queued right after it still enters this frame.
    changed.push_back(e.fingerId);
    return true;
}

}  // namespace

const char* ToString(TouchPhase phase) {
    switch (phase) {
        case TouchPhase::Began:
            return "Began";
        case TouchPhase::Moved:
            return "Moved";
        case TouchPhase::Stationary:
            return "Stationary";
        case TouchPhase::Ended:
            return "Ended";
        case TouchPhase::Canceled:
            return "Canceled";
    }
    return "Canceled";
}

int Input::touchCount() {
    return static_cast<int>(state().touches.size());
}

// An index out of range answers a canceled touch with finger id -1 instead of failing.
Touch Input::touch(int i) {
    const auto& touches = state().touches;
    if (i < 0 || i >= static_cast<int>(touches.size())) {
        return {-1, Vec2::zero(), Vec2::zero(), TouchPhase::Canceled};
    }
    return touches[static_cast<size_t>(i)];
}

bool Input::getKeyDown(KeyCode key) {
    return state().wentDown.count(key);
}
bool Input::getKey(KeyCode key) {
    return state().held.count(key);
}
bool Input::getKeyUp(KeyCode key) {
    return state().wentUp.count(key);
}

void Input::queueTouch(int fingerId, Vec2 position, TouchPhase phase) {
    State& s = state();
    Vec2 delta = Vec2::zero();
    auto last = std::find_if(s.lastQueuedPosition.begin(), s.lastQueuedPosition.end(),
                             [fingerId](const auto& p) { return p.first == fingerId; });
    // Measured from the last queued position, not the one the game last saw, so that the deltas of
    // several moves in one frame sum to the full distance. It must come before rememberPosition,
    // which overwrites or erases the entry.
    if (phase != TouchPhase::Began && last != s.lastQueuedPosition.end()) delta = position - last->second;
    rememberPosition(s, fingerId, position, isEnd(phase));
    s.touchQueue.push_back({fingerId, position, delta, phase});
}

// Takes the caller's delta as given, but still records the position for later calls of the other
// overload.
void Input::queueTouch(const Touch& touch) {
    State& s = state();
    rememberPosition(s, touch.fingerId, touch.position, isEnd(touch.phase));
    s.touchQueue.push_back(touch);
}

void Input::queueKey(KeyCode key, bool down) {
    state().keyQueue.push_back({key, down});
}

void Input::advanceFrame() {
    State& s = state();

    std::vector<Touch>& next = s.next;
    next.clear();
    // Fingers still down carry over as Stationary with no delta until an event says otherwise. A
    // lifted finger was visible for one frame and is dropped here.
    for (const Touch& t : s.touches) {
        if (isEnd(t.phase)) continue;
        next.push_back({t.fingerId, t.position, Vec2::zero(), TouchPhase::Stationary});
    }
    s.changed.clear();
    s.blocked.clear();  // once one event of a finger waits, its later events wait too, keeping order
    std::vector<Touch>& waiting = s.waiting;
    waiting.clear();
    for (const Touch& e : s.touchQueue) {
        // The blocked test comes first: after a refused Ended, a later Began of the same finger
        // must not overtake it. Other fingers are not held up.
        if (has(s.blocked, e.fingerId) || !applyTouch(next, s.changed, e)) {
            if (!has(s.blocked, e.fingerId)) s.blocked.push_back(e.fingerId);
            waiting.push_back(e);
        }
    }
    // Swapping hands the old storage to the scratch lists, which are cleared and refilled next
    // frame without giving up their room.
    s.touches.swap(next);
    s.touchQueue.swap(waiting);

    s.wentDown.clear();
    s.wentUp.clear();
    s.keyChanged.clear();
    std::vector<KeyEvent>& keyWaiting = s.keyWaiting;
    keyWaiting.clear();
    for (const KeyEvent& e : s.keyQueue) {
        // A key changes at most once per frame. Down and up queued together show as getKeyDown in
        // this frame and getKeyUp in the next, with later events of that key waiting in order.
        if (has(s.keyChanged, e.key)) {
            keyWaiting.push_back(e);
            continue;
        }
        const bool isHeld = s.held.count(e.key);
        // Dropped events do not mark the key as changed, so a repeat followed by a real release
        // still releases in this frame.
        if (e.down == isHeld) continue;  // key repeat, or an up for a key never down
        if (e.down) {
            s.held.insert(e.key);
            s.wentDown.insert(e.key);
        } else {
            s.held.erase(e.key);
            s.wentUp.insert(e.key);
        }
        s.keyChanged.push_back(e.key);
    }
    s.keyQueue.swap(keyWaiting);
}

Vec3 Input::acceleration() {
    return state().acceleration;
}

void Input::setAcceleration(Vec3 a) {
    state().acceleration = a;
}

// Replaces everything, including queued events, remembered positions and acceleration; the new
// state reserves its room again.
void Input::reset() {
    state() = State{};
}

// Clears key state only; touches and queued events stay. The later release of a key that was held
// is then ignored by advanceFrame, so getKeyUp does not report it.
void Input::resetInputAxes() {
    State& s = state();
    s.held.clear();
    s.wentDown.clear();
    s.wentUp.clear();
}

namespace {
// Indexed by the KeyCode value, so the order must match the enum exactly. Too many names fail to
// compile, but missing ones would leave null pointers at the end.
constexpr std::array<const char*, static_cast<size_t>(KeyCode::Count)> kKeyNames = {
    "None",      "Backspace",  "Tab",         "Return",
    "Escape",    "Space",      "Delete",      "Insert",
    "Home",      "End",        "PageUp",      "PageDown",
    "UpArrow",   "DownArrow",  "LeftArrow",   "RightArrow",
    "Alpha0",    "Alpha1",     "Alpha2",      "Alpha3",
    "Alpha4",    "Alpha5",     "Alpha6",      "Alpha7",
    "Alpha8",    "Alpha9",     "A",           "B",
    "C",         "D",          "E",           "F",
    "G",         "H",          "I",           "J",
    "K",         "L",          "M",           "N",
    "O",         "P",          "Q",           "R",
    "S",         "T",          "U",           "V",
    "W",         "X",          "Y",           "Z",
    "F1",        "F2",         "F3",          "F4",
    "F5",        "F6",         "F7",          "F8",
    "F9",        "F10",        "F11",         "F12",
    "LeftShift", "RightShift", "LeftControl", "RightControl",
    "LeftAlt",   "RightAlt",   "Menu",        "Keypad0",
    "Keypad1",   "Keypad2",    "Keypad3",     "Keypad4",
    "Keypad5",   "Keypad6",    "Keypad7",     "Keypad8",
    "Keypad9"};
// These spot checks catch a shift at the start of the enum and a key added after Keypad9; a swap
// in between goes unnoticed.
static_assert(static_cast<int>(KeyCode::Escape) == 4 && static_cast<int>(KeyCode::Space) == 5);
static_assert(static_cast<int>(KeyCode::Keypad9) + 1 == static_cast<int>(KeyCode::Count));
}  // namespace

const char* ToString(KeyCode key) {
    const auto i = static_cast<size_t>(key);
    return i < kKeyNames.size() ? kKeyNames[i] : "None";
}

KeyCode ParseKeyCode(std::string_view name) {
    // "Back" is not in the name table, so it needs its own test.
    if (name == "Back") return KeyCode::Back;
    for (size_t i = 0; i < kKeyNames.size(); ++i) {
        if (name == kKeyNames[i]) return static_cast<KeyCode>(i);
    }
    // Matching is exact, including case, and an unknown name gives the same answer as "None".
    return KeyCode::None;
}

}  // namespace eng
