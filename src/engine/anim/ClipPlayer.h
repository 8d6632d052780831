#pragma once
// Plays named clips on its node: play, cross-fade, queued cross-fade, stop; advances every enabled
// state by the scaled frame time in its update, fires the clips' events and applies the animated
// values. Headless runs use the numbers only.
//
// Events: each time playback passes an event's time (every loop included) the event's operation is
// called by name on the scripts of this node (Messages.h), with its argument. An event exactly at a
// state's start time fires when the state starts playing. Events fire only for forward playback
// (speed >= 0), and never after the state stops, even within the same frame.
//
// Queued cross-fades make a copy of the state (named "<name> (queued)") that waits until every other
// state of its layer has finished (a once-clip ended, a looping clip reached the end of its cycle,
// a clamped clip reached its end), then cross-fades in. play, crossFade and stop drop the copies
// still waiting on the layers they stop. A dropped copy is kept aside and made over for a later
// queued cross-fade (its name's storage too), so queueing clips every few frames allocates nothing
// once warm; a made-over copy is indistinguishable from a new one.
//
// Ownership: owns its states; clips are shared. Template fields: "clip" (default clip path),
// "clips" (more clip paths), "playAutomatically", "wrapMode".
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/anim/ClipState.h"
#include "engine/core/Event.h"
#include "engine/core/Script.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"

namespace eng {

enum class PlayMode { StopSameLayer = 0, StopAll = 4 };
enum class QueueMode { CompleteOthers = 0, PlayNow = 2 };

// One request made of a player, as it was asked (before the player carried it out): what tests and
// diagnostics read to see which clip was asked for, with which fade and queue rule.
struct ClipCommand {
    enum class Kind { Play, CrossFade, CrossFadeQueued, Stop, StopAll };
    Kind kind = Kind::Play;
    std::string name;  // empty for StopAll and for play() of the default clip
    float fade = 0;    // seconds; 0 for Play and the stops
    QueueMode queue = QueueMode::CompleteOthers;
    PlayMode mode = PlayMode::StopSameLayer;
};
const char* ToString(ClipCommand::Kind k);

class ClipPlayer : public Script {
  public:
    static constexpr float kDefaultFade = 0.3f;

    ClipPlayer() = default;
    ClipPlayer(const ClipPlayer& o);

    // Adds (or replaces) a state for the clip under a name; the first added becomes the default clip
    // when none is set.
    ClipState* addClip(std::shared_ptr<const Clip> clip, std::string name);
    ClipState* addClip(std::shared_ptr<const Clip> clip) {
        std::string n = clip ? clip->name() : std::string{};
        return addClip(std::move(clip), std::move(n));
    }
    void removeClip(std::string_view name);
    int clipCount() const;
    // The state of that name, or nullptr.
    ClipState* state(std::string_view name) const;
    bool has(std::string_view name) const { return state(name) != nullptr; }
    ClipState* operator[](std::string_view name) const { return state(name); }
    const std::vector<std::unique_ptr<ClipState>>& states() const { return states_; }

    // Plays at once at full weight, stopping the others of its layer (or all). False, logged, when
    // there is no such clip. A state already playing keeps its time.
    bool play(std::string_view name, PlayMode mode = PlayMode::StopSameLayer);
    // The default clip.
    bool play();
    // Fades the state in and the others of its layer (or all) out over fade seconds; the faded-out
    // ones stop. A fade of 0 or less is play().
    bool crossFade(std::string_view name, float fade = kDefaultFade, PlayMode mode = PlayMode::StopSameLayer);
    // A copy of the state that starts once the others have finished (CompleteOthers) or now (PlayNow)
    // with a cross-fade. Null, logged, when there is no such clip.
    ClipState* crossFadeQueued(std::string_view name, float fade = kDefaultFade,
                               QueueMode queue = QueueMode::CompleteOthers,
                               PlayMode mode = PlayMode::StopSameLayer);
    // crossFadeQueued without a fade.
    ClipState* playQueued(std::string_view name, QueueMode queue = QueueMode::CompleteOthers,
                          PlayMode mode = PlayMode::StopSameLayer);
    // Holds queued copies aside (made over for later queued cross-fades) until this many exist, live
    // or spare, with room for them in its lists: for an owner that queues more at once than the few
    // every player holds from its first clip, so its queues in play take nothing from the heap.
    void holdQueuedCopiesAside(std::size_t copies);
    // Fades a state towards a weight without stopping others.
    void blend(std::string_view name, float targetWeight = 1.0f, float fade = kDefaultFade);

    void stop();
    // The state and its queued copies.
    void stop(std::string_view name);
    // Whether the state (or a queued copy of it) plays.
    bool isPlaying(std::string_view name) const;
    bool isPlaying() const;

    // Raised for every play, cross-fade, queued cross-fade and stop, before it is carried out (also
    // when the clip is missing, so a request for an unknown name shows). With no listener no command
    // is built.
    Event<const ClipCommand&> commands;

    // While an event of a clip is being delivered: the state whose playback passed it; else null.
    ClipState* firingState() const { return firing_; }
    // While an event of a clip is being delivered: that event, as the clip holds it; else null.
    const ClipEvent* firingEvent() const { return firingEvent_; }

    // Applies the animated values of the enabled states at their current times, weighted.
    void sample();
    // The last sampled value of a property that is not a transform value ("path:property").
    float value(std::string_view path, std::string_view property, float fallback = 0) const;

    const std::shared_ptr<const Clip>& defaultClip() const { return clip; }
    void setDefaultClip(std::shared_ptr<const Clip> c) { clip = std::move(c); }

    // Template fields.
    std::shared_ptr<const Clip> clip;
    std::vector<std::shared_ptr<const Clip>> clips;
    bool playAutomatically = true;
    WrapMode wrapMode = WrapMode::Default;

    void awake() override;
    void onEnable() override;
    void update() override;

    // Advances every state by dt seconds (update uses the scaled frame time).
    void advance(float dt);

  private:
    void stopState(ClipState& s);
    void stopOthers(const ClipState& keep, PlayMode mode);
    void dropPending(int layer, bool allLayers);
    void startQueued(ClipState& q);
    bool advanceState(ClipState& s, float dt);  // false when the player was destroyed meanwhile
    void fire(const ClipEvent& e);
    void cleanup();
    // Tells the commands' listeners, in a command kept between calls (one built afresh when a listener
    // asks the player for another command meanwhile).
    void announce(ClipCommand::Kind kind, std::string_view name, float fade, QueueMode queue, PlayMode mode);
    // Removes the queued copies matching drop from states_, keeping the others' order; the removed
    // ones go to spareQueued_.
    template <class Pred>
    void dropQueued(Pred drop);
    // A queued copy to make over: a spare one, or a new one.
    std::unique_ptr<ClipState> takeSpare();
    std::unique_ptr<ClipState> newQueuedCopy() const;
    void holdQueuedCopyAside();
    // Room for the most parts sample() can meet (with newCopies more queued copies) and for the
    // queued copies' names, taken when clips are added or a queued copy is made rather than grown
    // inside a later frame that first plays more at once.
    void keepRoom(std::size_t newCopies);
    static constexpr std::string_view kQueuedSuffix = " (queued)";
    std::size_t queuedNameRoom_ = 0;

    std::vector<std::unique_ptr<ClipState>> states_;
    // Queued copies dropped from states_, stopped, holding no clip or node, kept for the next queued
    // cross-fade: never more than the most copies the player held at once. Kept (not destroyed) also
    // so an advance whose event handler dropped the copy it delivers for still finds it, stopped.
    std::vector<std::unique_ptr<ClipState>> spareQueued_;
    ClipCommand command_;
    bool announcing_ = false;
    // The sampled non-transform values by (path, property), found without building a key string.
    using ValueKey = std::pair<std::string_view, std::string_view>;
    struct ValueKeyLess {
        using is_transparent = void;
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            return ValueKey{a.first, a.second} < ValueKey{b.first, b.second};
        }
    };
    std::map<std::pair<std::string, std::string>, float, ValueKeyLess> values_;
    // A findChild kept between frames: looked up again only when a node on the way has changed its
    // children since (Node::childrenStamp). Paths with "", "." or ".." parts, and paths deeper than
    // kMaxSteps, are looked up each time. Kept inline, so a player meeting a new clip allocates nothing
    // per curve.
    struct ChildPath {
        Node* find(Node& from, std::string_view path);

      private:
        static constexpr std::size_t kMaxSteps = 12;
        bool resolved_ = false;
        std::uint8_t depth_ = 0;
        Node* found_ = nullptr;
        // Each node whose children were searched, from `from` down, and its children stamp then.
        std::array<std::pair<const Node*, std::uint64_t>, kMaxSteps> steps_{};
    };
    // What sample() needs of one curve, worked out once per clip instead of from its strings every
    // frame.
    struct CurveInfo {
        ChildPath target;
        int key = 0;  // rank of the curve's (path, property) among the clip's: equal keys, equal strings
        // The component of localPosition, localEulerAngles or localScale the curve animates, or -1.
        std::int8_t positionAxis = -1, eulerAxis = -1, scaleAxis = -1;
        // The curve before this one in (path, property) order names the same path, so it has the same
        // target within one sample and its lookup stands for this one's.
        bool pathAsBefore = false;
        // The key the last sample's time fell before (Curve::evaluate's kept segment).
        int segment = 1;
        // The last angles turned into a rotation where this curve led its node's angles, and the
        // rotation: a node held still (or between keys of equal angles) needs no new one.
        mutable bool eulerKnown = false;
        mutable Vec3 eulerIn;
        mutable Quat eulerOut;
        // The entry of values_ this curve's value goes to, once it has one (entries are never erased,
        // and a map keeps its entries in place). Set from sample(), which sees curves as const.
        mutable float* value = nullptr;
    };
    struct ClipInfo {
        std::shared_ptr<const Clip> clip;  // held, so no other clip is made at a cached address
        std::vector<CurveInfo> curves;     // by the clip's curve index
        std::vector<int> sorted;           // curve indices by (path, property), equal ones in clip order
    };
    ClipInfo& infoFor(ClipState& s);
    std::vector<std::unique_ptr<ClipInfo>> clipInfos_;

    struct SampledPart {
        const ClipCurve* curve;
        const CurveInfo* info;
        const ClipInfo* clip;
        Node* target;  // the curve's path below this node, or null
        int order;
        int layer;
        float weight;
        float value;  // additive parts: the change since the curve's first key
        bool additive;
    };
    std::vector<SampledPart> parts_;   // sample()'s scratch, kept between frames
    std::vector<SampledPart> merged_;  // the same, for merging the states' runs
    bool registered_ = false;
    ClipState* firing_ = nullptr;
    const ClipEvent* firingEvent_ = nullptr;
};

}  // namespace eng
