#include "engine/anim/ClipPlayer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/math/Quat.h"

namespace eng {

namespace {
// A cap on the loops walked for events in one advance, for very short clips and long stalls.
constexpr int kMaxCycles = 64;
// Queued copies each player holds aside from its first clip on.
constexpr std::size_t kQueuedCopiesAside = 4;

struct Due {
    double at;
    const ClipEvent* event;  // in the clip, which the advance holds while it fires
};

// The events due in one advance: a few at most in play, kept inline so an advance allocates nothing;
// a long stall over a short clip spills into the heap.
class DueList {
  public:
    void push_back(const Due& d) {
        if (size_ < kInline)
            inline_[size_] = d;
        else {
            if (spill_.empty()) spill_.assign(inline_, inline_ + kInline);
            spill_.push_back(d);
        }
        ++size_;
    }
    Due* begin() { return size_ <= kInline ? inline_ : spill_.data(); }
    Due* end() { return begin() + size_; }
    bool empty() const { return size_ == 0; }

  private:
    static constexpr std::size_t kInline = 16;
    Due inline_[kInline];
    std::vector<Due> spill_;
    std::size_t size_ = 0;
};
}  // namespace

const char* ToString(ClipCommand::Kind k) {
    switch (k) {
        case ClipCommand::Kind::Play:
            return "Play";
        case ClipCommand::Kind::CrossFade:
            return "CrossFade";
        case ClipCommand::Kind::CrossFadeQueued:
            return "CrossFadeQueued";
        case ClipCommand::Kind::Stop:
            return "Stop";
        case ClipCommand::Kind::StopAll:
            return "StopAll";
    }
    return "Play";
}

void ClipState::addMixingTransform(Node& mix, bool recursive) {
    for (auto& m : mixing_)
        if (m.node.get() == &mix) {
            m.recursive = recursive;
            return;
        }
    mixing_.push_back({Ref<Node>(mix), recursive});
}

void ClipState::removeMixingTransform(const Node& mix) {
    std::erase_if(mixing_, [&](const Mixing& m) { return m.node.get() == &mix; });
}

bool ClipState::animates(const Node* target) const {
    if (mixing_.empty()) return true;
    if (target == nullptr) return false;
    for (const auto& m : mixing_) {
        const Node* mix = m.node.get();
        if (mix == nullptr) continue;
        if (mix == target) return true;
        if (!m.recursive) continue;
        for (const Node* p = target->parent(); p; p = p->parent())
            if (p == mix) return true;
    }
    return false;
}

float ClipState::localTime() const {
    float len = length();
    if (len <= 0) return 0;
    switch (wrapMode()) {
        case WrapMode::Loop: {
            float t = std::fmod(time_, len);
            return t < 0 ? t + len : t;
        }
        case WrapMode::PingPong: {
            float t = std::fmod(std::fabs(time_), 2 * len);
            return t <= len ? t : 2 * len - t;
        }
        default:
            return std::clamp(time_, 0.0f, len);
    }
}

WrapMode ClipState::wrapMode() const {
    if (wrap_ != WrapMode::Default) return wrap_;
    WrapMode m = clip_->wrapMode();
    return m == WrapMode::Default ? WrapMode::Once : m;
}

ClipPlayer::ClipPlayer(const ClipPlayer& o)
    : Script(o), clip(o.clip), clips(o.clips), playAutomatically(o.playAutomatically), wrapMode(o.wrapMode) {
    // A copy has the same clip set, nothing playing.
    for (const auto& s : o.states_) {
        if (s->isQueuedCopy()) continue;
        auto c = std::make_unique<ClipState>(s->name_, s->clip_);
        c->speed_ = s->speed_;
        c->layer_ = s->layer_;
        c->blendMode_ = s->blendMode_;
        c->wrap_ = s->wrap_;
        states_.push_back(std::move(c));
    }
    // The original's lookup entries are worked out from the clips alone, but their targets lie in the
    // original's tree: the copy keeps the order and keys and finds its own targets.
    for (const auto& e : o.clipInfos_) {
        if (std::none_of(states_.begin(), states_.end(),
                         [&](const auto& st) { return st->clip_ == e->clip; }))
            continue;
        auto info = std::make_unique<ClipInfo>();
        info->clip = e->clip;
        info->sorted = e->sorted;
        info->curves.resize(e->curves.size());
        for (std::size_t i = 0; i < e->curves.size(); ++i) {
            CurveInfo& to = info->curves[i];
            const CurveInfo& from = e->curves[i];
            to.key = from.key;
            to.positionAxis = from.positionAxis;
            to.eulerAxis = from.eulerAxis;
            to.scaleAxis = from.scaleAxis;
            to.pathAsBefore = from.pathAsBefore;
        }
        clipInfos_.push_back(std::move(info));
    }
    registered_ = o.registered_;
    if (!states_.empty()) holdQueuedCopyAside();
    // Mixing transforms point into the original's model; a copy sets its own.
    keepRoom(0);
}

void ClipPlayer::awake() {
    if (registered_) return;
    registered_ = true;
    for (const auto& c : clips)
        if (c && !has(c->name())) addClip(c, c->name());
    if (clip && !has(clip->name())) addClip(clip, clip->name());
}

void ClipPlayer::onEnable() {
    if (playAutomatically && clip && !isPlaying()) play(clip->name());
}

ClipState* ClipPlayer::addClip(std::shared_ptr<const Clip> c, std::string name) {
    if (!c) {
        Log::error("ClipPlayer on '" + this->name() + "': addClip without a clip ('" + name + "')");
        return nullptr;
    }
    if (!clip) clip = c;
    for (auto& s : states_)
        if (!s->isQueuedCopy() && s->name_ == name) {
            s->clip_ = std::move(c);
            s->wrap_ = wrapMode;
            infoFor(*s);
            return s.get();
        }
    auto s = std::make_unique<ClipState>(std::move(name), std::move(c));
    s->wrap_ = wrapMode;
    states_.push_back(std::move(s));
    // The clip's lookup entry is made now, while clips are being loaded, so the first frame that plays
    // the clip allocates nothing.
    infoFor(*states_.back());
    holdQueuedCopyAside();
    keepRoom(0);
    return states_.back().get();
}

void ClipPlayer::holdQueuedCopyAside() {
    // Queued copies are held aside from the first clip on, with room in the list for them: a
    // player's first queues (a lane change's clip and the run after it, a guard's first chase) then
    // take nothing from the heap in their frames.
    if (spareQueued_.empty() && spareQueued_.capacity() == 0) {
        spareQueued_.reserve(2 * kQueuedCopiesAside);
        for (std::size_t i = 0; i < kQueuedCopiesAside; ++i) spareQueued_.push_back(newQueuedCopy());
    }
    if (states_.capacity() < states_.size() + kQueuedCopiesAside + 1)
        states_.reserve(2 * states_.size() + kQueuedCopiesAside + 1);
}

void ClipPlayer::holdQueuedCopiesAside(std::size_t copies) {
    holdQueuedCopyAside();
    const auto live = static_cast<std::size_t>(
        std::count_if(states_.begin(), states_.end(), [](const auto& s) { return s->isQueuedCopy(); }));
    if (live + spareQueued_.size() >= copies) return;
    // Room in both lists for every copy at once: all live, or all dropped among the spares.
    if (spareQueued_.capacity() < copies) spareQueued_.reserve(copies);
    const auto named = static_cast<std::size_t>(clipCount());
    if (states_.capacity() < named + copies + 1) states_.reserve(named + copies + 1);
    while (live + spareQueued_.size() < copies) spareQueued_.push_back(newQueuedCopy());
    keepRoom(0);
}

void ClipPlayer::keepRoom(std::size_t newCopies) {
    // Every state enabled at once, each queued copy (live, spare or about to be made) standing for
    // the clip with the most curves: sample() never holds more parts than that.
    std::size_t named = 0, most = 0, copies = spareQueued_.size() + newCopies, longest = 0;
    for (const auto& st : states_) {
        const std::size_t curves = st->clip_ ? st->clip_->curves().size() : 0;
        most = std::max(most, curves);
        if (st->isQueuedCopy())
            ++copies;
        else {
            named += curves;
            longest = std::max(longest, st->name_.size());
        }
    }
    const std::size_t parts = named + copies * most;
    if (parts_.capacity() < parts) parts_.reserve(parts);
    if (merged_.capacity() < parts) merged_.reserve(parts);
    // A queued copy is named "<name> (queued)" after whichever clip it copies.
    queuedNameRoom_ = std::max(queuedNameRoom_, longest + kQueuedSuffix.size());
    auto roomFor = [&](ClipState& q) {
        q.name_.reserve(queuedNameRoom_);
        q.source_.reserve(queuedNameRoom_);
    };
    for (const auto& st : states_)
        if (st->isQueuedCopy()) roomFor(*st);
    for (const auto& st : spareQueued_) roomFor(*st);
}

void ClipPlayer::removeClip(std::string_view name) {
    std::erase_if(states_, [&](const auto& s) { return s->sourceName() == name; });
}

int ClipPlayer::clipCount() const {
    return static_cast<int>(
        std::count_if(states_.begin(), states_.end(), [](const auto& s) { return !s->isQueuedCopy(); }));
}

ClipState* ClipPlayer::state(std::string_view name) const {
    for (const auto& s : states_)
        if (s->name_ == name) return s.get();
    return nullptr;
}

void ClipPlayer::stopState(ClipState& s) {
    s.enabled_ = false;
    s.time_ = 0;
    s.weight_ = 0;
    s.fading_ = false;
    s.fresh_ = true;
    s.pending_ = false;
}

template <class Pred>
void ClipPlayer::dropQueued(Pred drop) {
    const std::size_t firstNew = spareQueued_.size();
    auto out = states_.begin();
    for (auto it = states_.begin(); it != states_.end(); ++it) {
        if ((*it)->isQueuedCopy() && drop(**it)) {
            spareQueued_.push_back(std::move(*it));
            continue;
        }
        if (out != it) *out = std::move(*it);
        ++out;
    }
    states_.erase(out, states_.end());
    // Made over only once all are chosen: the test may read a name held by one of them. Stopped at
    // once, so an advance delivering a dropped copy's events (its handler dropped it) sees it stopped
    // and fires nothing more.
    for (std::size_t i = firstNew; i < spareQueued_.size(); ++i) spareQueued_[i]->makeOver();
}

std::unique_ptr<ClipState> ClipPlayer::takeSpare() {
    // While events are delivered the state being advanced may be a spare already (a handler dropped
    // it): that one is not made over under the advance's feet.
    for (auto it = spareQueued_.rbegin(); it != spareQueued_.rend(); ++it)
        if (it->get() != firing_) {
            std::unique_ptr<ClipState> q = std::move(*it);
            spareQueued_.erase(std::next(it).base());
            return q;
        }
    // Every queued copy ends among the spares once dropped: their list takes room for all of them
    // now, while a copy is made anyway, rather than growing when one is dropped in a later frame.
    const auto copies =
        spareQueued_.size() +
        static_cast<std::size_t>(1 + std::count_if(states_.begin(), states_.end(),
                                                   [](const auto& s) { return s->isQueuedCopy(); }));
    if (spareQueued_.capacity() < copies) spareQueued_.reserve(std::max(copies, 2 * spareQueued_.capacity()));
    keepRoom(1);
    return newQueuedCopy();
}

std::unique_ptr<ClipState> ClipPlayer::newQueuedCopy() const {
    auto q = std::make_unique<ClipState>(std::string{}, nullptr);
    q->name_.reserve(queuedNameRoom_);
    q->source_.reserve(queuedNameRoom_);
    return q;
}

void ClipPlayer::announce(ClipCommand::Kind kind, std::string_view name, float fade, QueueMode queue,
                          PlayMode mode) {
    if (commands.empty()) return;
    if (announcing_) {
        commands.invoke(ClipCommand{kind, std::string(name), fade, queue, mode});
        return;
    }
    command_.kind = kind;
    command_.name.assign(name);
    command_.fade = fade;
    command_.queue = queue;
    command_.mode = mode;
    announcing_ = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{announcing_};
    commands.invoke(command_);
}

void ClipPlayer::dropPending(int layer, bool allLayers) {
    // Only queued copies wait.
    dropQueued([&](const ClipState& s) { return s.pending_ && (allLayers || s.layer_ == layer); });
}

void ClipPlayer::stopOthers(const ClipState& keep, PlayMode mode) {
    for (auto& s : states_)
        if (s.get() != &keep && (mode == PlayMode::StopAll || s->layer_ == keep.layer_) && !s->pending_)
            stopState(*s);
}

bool ClipPlayer::play(std::string_view name, PlayMode mode) {
    announce(ClipCommand::Kind::Play, name, 0, QueueMode::CompleteOthers, mode);
    ClipState* s = state(name);
    if (!s) {
        Log::error("ClipPlayer on '" + this->name() + "': no clip named '" + std::string(name) + "'");
        return false;
    }
    dropPending(s->layer_, mode == PlayMode::StopAll);
    stopOthers(*s, mode);
    if (!s->enabled_) {
        s->time_ = 0;
        s->fresh_ = true;
    }
    s->enabled_ = true;
    s->weight_ = 1;
    s->fading_ = false;
    return true;
}

bool ClipPlayer::play() {
    if (!clip) return false;
    return play(clip->name());
}

bool ClipPlayer::crossFade(std::string_view name, float fade, PlayMode mode) {
    if (fade <= 0) return play(name, mode);
    announce(ClipCommand::Kind::CrossFade, name, fade, QueueMode::CompleteOthers, mode);
    ClipState* s = state(name);
    if (!s) {
        Log::error("ClipPlayer on '" + this->name() + "': no clip named '" + std::string(name) + "'");
        return false;
    }
    dropPending(s->layer_, mode == PlayMode::StopAll);
    for (auto& o : states_) {
        if (o.get() == s || !o->enabled_ || (mode != PlayMode::StopAll && o->layer_ != s->layer_)) continue;
        // Weights fall linearly so the fade ends exactly after `fade` seconds.
        o->fading_ = true;
        o->fadeTarget_ = 0;
        o->fadeRate_ = o->weight_ / fade;
        o->stopAtZero_ = true;
        if (o->weight_ <= 0) stopState(*o);
    }
    if (!s->enabled_) {
        s->time_ = 0;
        s->fresh_ = true;
        s->weight_ = 0;
    }
    s->enabled_ = true;
    s->fading_ = true;
    s->fadeTarget_ = 1;
    s->fadeRate_ = std::fabs(1 - s->weight_) / fade;
    s->stopAtZero_ = false;
    return true;
}

ClipState* ClipPlayer::crossFadeQueued(std::string_view name, float fade, QueueMode queue, PlayMode mode) {
    announce(ClipCommand::Kind::CrossFadeQueued, name, fade, queue, mode);
    ClipState* src = state(name);
    if (!src) {
        Log::error("ClipPlayer on '" + this->name() + "': no clip named '" + std::string(name) +
                   "' to queue");
        return nullptr;
    }
    std::unique_ptr<ClipState> q = takeSpare();
    q->name_.assign(src->sourceName());
    q->name_.append(kQueuedSuffix);
    q->clip_ = src->clip_;
    q->source_.assign(src->sourceName());
    q->speed_ = src->speed_;
    q->layer_ = src->layer_;
    q->blendMode_ = src->blendMode_;
    q->wrap_ = src->wrap_;
    q->mixing_ = src->mixing_;
    q->queuedFade_ = fade;
    q->queuedStopAll_ = mode == PlayMode::StopAll;
    q->pending_ = true;
    states_.push_back(std::move(q));
    ClipState* out = states_.back().get();
    if (queue == QueueMode::PlayNow) startQueued(*out);
    return out;
}

ClipState* ClipPlayer::playQueued(std::string_view name, QueueMode queue, PlayMode mode) {
    return crossFadeQueued(name, 0, queue, mode);
}

void ClipPlayer::startQueued(ClipState& q) {
    q.pending_ = false;
    PlayMode mode = q.queuedStopAll_ ? PlayMode::StopAll : PlayMode::StopSameLayer;
    float fade = q.queuedFade_;
    for (auto& o : states_) {
        if (o.get() == &q || o->pending_ || !o->enabled_ ||
            (mode != PlayMode::StopAll && o->layer_ != q.layer_))
            continue;
        if (fade <= 0) {
            stopState(*o);
            continue;
        }
        o->fading_ = true;
        o->fadeTarget_ = 0;
        o->fadeRate_ = o->weight_ / fade;
        o->stopAtZero_ = true;
    }
    q.enabled_ = true;
    q.time_ = 0;
    q.fresh_ = true;
    if (fade <= 0) {
        q.weight_ = 1;
        q.fading_ = false;
    } else {
        q.weight_ = 0;
        q.fading_ = true;
        q.fadeTarget_ = 1;
        q.fadeRate_ = 1 / fade;
        q.stopAtZero_ = false;
    }
}

void ClipPlayer::blend(std::string_view name, float targetWeight, float fade) {
    ClipState* s = state(name);
    if (!s) {
        Log::error("ClipPlayer on '" + this->name() + "': no clip named '" + std::string(name) + "'");
        return;
    }
    if (!s->enabled_) {
        s->enabled_ = true;
        s->time_ = 0;
        s->fresh_ = true;
        s->weight_ = 0;
    }
    if (fade <= 0) {
        s->weight_ = targetWeight;
        s->fading_ = false;
        return;
    }
    s->fading_ = true;
    s->fadeTarget_ = targetWeight;
    s->fadeRate_ = std::fabs(targetWeight - s->weight_) / fade;
    s->stopAtZero_ = false;
}

void ClipPlayer::stop() {
    announce(ClipCommand::Kind::StopAll, {}, 0, QueueMode::CompleteOthers, PlayMode::StopAll);
    dropQueued([](const ClipState&) { return true; });
    for (auto& s : states_) stopState(*s);
}

void ClipPlayer::stop(std::string_view name) {
    announce(ClipCommand::Kind::Stop, name, 0, QueueMode::CompleteOthers, PlayMode::StopSameLayer);
    // Found first: the name may be a dropped copy's source name, cleared as the copy is made over. The
    // state found is never one of the copies dropped (a copy's own name is never its source's).
    ClipState* s = state(name);
    dropQueued([&](const ClipState& q) { return q.source_ == name; });
    if (s) stopState(*s);
}

bool ClipPlayer::isPlaying(std::string_view name) const {
    for (const auto& s : states_)
        if (s->enabled_ && (s->name_ == name || s->source_ == name)) return true;
    return false;
}

bool ClipPlayer::isPlaying() const {
    for (const auto& s : states_)
        if (s->enabled_) return true;
    return false;
}

void ClipPlayer::update() {
    advance(Time::delta());
}

void ClipPlayer::fire(const ClipEvent& e) {
    std::any arg;
    switch (e.arg) {
        case ClipEventArg::None:
            break;
        case ClipEventArg::Int:
            arg = e.intParameter;
            break;
        case ClipEventArg::Float:
            arg = e.floatParameter;
            break;
        case ClipEventArg::String:
            arg = e.stringParameter;
            break;
    }
    node().post(e.functionName, arg, MessageScope::Self, e.requireReceiver);
}

bool ClipPlayer::advanceState(ClipState& s, float dt) {
    s.cycleEnded_ = false;
    const float len = s.length();
    const WrapMode wrap = s.wrapMode();
    const double a = s.time_;
    double b = a + static_cast<double>(dt) * s.speed_;
    bool ends = false;  // a once-clip reaching its end
    if ((wrap == WrapMode::Once) && (b >= len || b < 0)) ends = true;
    if (wrap == WrapMode::ClampForever && b > len && a >= len) s.cycleEnded_ = true;

    // Collect the events passed in (a, b] (or [a, b] on a fresh start), in playback order.
    DueList due;
    const auto& events = s.clip_->events();
    if (!events.empty() && s.speed_ >= 0) {
        const bool inclusive = s.fresh_;
        auto inWindow = [&](double u) { return (inclusive ? u >= a : u > a) && u <= b; };
        if (wrap == WrapMode::Loop || wrap == WrapMode::PingPong) {
            if (len > 0) {
                int k0 = static_cast<int>(std::floor(a / len));
                int k1 = std::min(static_cast<int>(std::floor(b / len)), k0 + kMaxCycles);
                for (int k = k0; k <= k1; ++k)
                    for (const ClipEvent& e : events) {
                        if (e.time < 0 || e.time > len) continue;
                        bool back = wrap == WrapMode::PingPong && (k % 2) != 0;
                        double u = static_cast<double>(k) * len + (back ? len - e.time : e.time);
                        // An event at the very end of a looping cycle is the start of the next one.
                        if (!back && e.time == len && wrap == WrapMode::Loop) continue;
                        if (inWindow(u)) due.push_back({u, &e});
                    }
            }
        } else {
            double hi = std::min(b, static_cast<double>(len));
            for (const ClipEvent& e : events)
                if (e.time >= 0 && e.time <= len && (inclusive ? e.time >= a : e.time > a) && e.time <= hi)
                    due.push_back({e.time, &e});
        }
        // Insertion sort: stable, in place, and quick for the few events an advance passes.
        for (Due* i = due.begin(); i != due.end(); ++i)
            for (Due* j = i; j != due.begin() && j->at < (j - 1)->at; --j) std::swap(*j, *(j - 1));
    }
    if ((wrap == WrapMode::Loop || wrap == WrapMode::PingPong) && len > 0 &&
        std::floor(b / len) > std::floor(a / len))
        s.cycleEnded_ = true;
    s.fresh_ = false;
    s.time_ = static_cast<float>(b);

    // Held only while events are delivered (most advances pass none): a handler may change or drop
    // the state's clip, or destroy this player.
    std::shared_ptr<const Clip> clipHeld;
    Ref<ClipPlayer> self;
    if (!due.empty()) {
        clipHeld = s.clip_;
        self = this;
    }
    for (const Due& d : due) {
        // A handler may stop this state (or destroy the player): nothing fires after that.
        if (!s.enabled_ || s.pending_) break;
        firing_ = &s;
        firingEvent_ = d.event;
        fire(*d.event);
        if (!self || isDestroyed()) return false;
        firing_ = nullptr;
        firingEvent_ = nullptr;
    }
    if (ends && s.enabled_) {
        stopState(s);
        s.cycleEnded_ = true;
    }
    return true;
}

void ClipPlayer::advance(float dt) {
    if (dt < 0) dt = 0;
    // States added by handlers during this advance start moving from the next one.
    const std::size_t count = states_.size();
    for (std::size_t i = 0; i < count && i < states_.size(); ++i) {
        ClipState* s = states_[i].get();
        if (!s->enabled_ || s->pending_) continue;
        if (!advanceState(*s, dt)) return;
    }
    // Fades.
    for (auto& s : states_) {
        if (!s->fading_ || !s->enabled_) continue;
        float step = s->fadeRate_ * dt;
        if (s->weight_ < s->fadeTarget_)
            s->weight_ = std::min(s->fadeTarget_, s->weight_ + step);
        else
            s->weight_ = std::max(s->fadeTarget_, s->weight_ - step);
        if (s->weight_ == s->fadeTarget_) {
            s->fading_ = false;
            if (s->fadeTarget_ <= 0 && s->stopAtZero_) stopState(*s);
        }
    }
    // Queued copies start once every other state of their layer is done.
    for (std::size_t i = 0; i < states_.size(); ++i) {
        ClipState& q = *states_[i];
        if (!q.pending_) continue;
        bool othersDone = true;
        for (const auto& o : states_) {
            if (o.get() == &q || o->pending_ || !o->enabled_) continue;
            if (!q.queuedStopAll_ && o->layer_ != q.layer_) continue;
            // A fading-out state does not hold the queue back.
            if (o->fading_ && o->fadeTarget_ <= 0) continue;
            if (!o->cycleEnded_) othersDone = false;
        }
        if (othersDone) startQueued(q);
    }
    cleanup();
    bool animated = false;
    for (const auto& s : states_)
        if (s->enabled_ && !s->clip_->curves().empty()) animated = true;
    if (animated) sample();
}

void ClipPlayer::cleanup() {
    // A queued copy that has played and stopped is gone.
    dropQueued([](const ClipState& s) { return !s.pending_ && !s.enabled_; });
}

Node* ClipPlayer::ChildPath::find(Node& from, std::string_view path) {
    if (path.empty()) return &from;
    if (resolved_ && steps_[0].first == &from) {
        // Top down: a node's stamp unchanged means the child found below it is still its live child,
        // so the next kept node may be read.
        bool same = true;
        for (std::size_t i = 0; i < depth_; ++i)
            if (steps_[i].first->childrenStamp() != steps_[i].second) {
                same = false;
                break;
            }
        if (same) return found_;
    }
    resolved_ = false;
    depth_ = 0;
    const Node* n = &from;
    for (std::string_view rest = path;;) {
        const auto slash = rest.find('/');
        const std::string_view part = rest.substr(0, slash);
        if (part.empty() || part == "." || part == ".." || depth_ == kMaxSteps) return from.findChild(path);
        steps_[depth_++] = {n, n->childrenStamp()};
        const Node* next = nullptr;
        for (const auto& c : n->children())
            if (c->name() == part && !c->isDestroyed()) {
                next = c.get();
                break;
            }
        n = next;
        if (!n || slash == std::string_view::npos) break;
        rest = rest.substr(slash + 1);
    }
    resolved_ = true;
    found_ = const_cast<Node*>(n);
    return found_;
}

ClipPlayer::ClipInfo& ClipPlayer::infoFor(ClipState& s) {
    const auto count = static_cast<int>(clipInfos_.size());
    // Curves are only ever appended to a clip, so an entry made before one was added is told by its
    // size; it is made again.
    auto current = [&](const ClipInfo& e) {
        return e.clip == s.clip_ && e.curves.size() == s.clip_->curves().size();
    };
    if (s.clipInfo_ >= 0 && s.clipInfo_ < count &&
        current(*clipInfos_[static_cast<std::size_t>(s.clipInfo_)]))
        return *clipInfos_[static_cast<std::size_t>(s.clipInfo_)];
    for (int i = 0; i < count; ++i)
        if (current(*clipInfos_[static_cast<std::size_t>(i)])) {
            s.clipInfo_ = i;
            return *clipInfos_[static_cast<std::size_t>(i)];
        }
    // Entries of clips no state plays any more go first, so a player handed ever new clips keeps no
    // more entries than it has states (the states' indices are checked on use, so they may shift).
    std::erase_if(clipInfos_, [&](const std::unique_ptr<ClipInfo>& e) {
        return e->clip == s.clip_ ||
               std::none_of(states_.begin(), states_.end(),
                            [&](const std::unique_ptr<ClipState>& st) { return st->clip_ == e->clip; });
    });
    const auto kept = static_cast<int>(clipInfos_.size());
    auto info = std::make_unique<ClipInfo>();
    info->clip = s.clip_;
    const auto& curves = s.clip_->curves();
    info->curves.resize(curves.size());
    info->sorted.resize(curves.size());
    for (std::size_t i = 0; i < curves.size(); ++i) info->sorted[i] = static_cast<int>(i);
    auto byName = [&](int a, int b) {
        const ClipCurve& x = curves[static_cast<std::size_t>(a)];
        const ClipCurve& y = curves[static_cast<std::size_t>(b)];
        if (int c = x.path.compare(y.path)) return c < 0;
        return x.property.compare(y.property) < 0;
    };
    std::stable_sort(info->sorted.begin(), info->sorted.end(), byName);
    int key = 0;
    for (std::size_t k = 0; k < info->sorted.size(); ++k) {
        if (k > 0 && byName(info->sorted[k - 1], info->sorted[k])) ++key;
        CurveInfo& ci = info->curves[static_cast<std::size_t>(info->sorted[k])];
        ci.key = key;
        ci.pathAsBefore = k > 0 && curves[static_cast<std::size_t>(info->sorted[k - 1])].path ==
                                       curves[static_cast<std::size_t>(info->sorted[k])].path;
    }
    for (std::size_t i = 0; i < curves.size(); ++i) {
        const std::string& property = curves[i].property;
        auto axis = [&](std::string_view prefix) -> std::int8_t {
            if (!property.starts_with(prefix) || property.size() != prefix.size() + 2 ||
                property[prefix.size()] != '.')
                return -1;
            char c = property.back();
            return c == 'x' ? 0 : c == 'y' ? 1 : c == 'z' ? 2 : -1;
        };
        info->curves[i].positionAxis = axis("localPosition");
        info->curves[i].eulerAxis = axis("localEulerAngles");
        info->curves[i].scaleAxis = axis("localScale");
    }
    clipInfos_.push_back(std::move(info));
    s.clipInfo_ = kept;
    return *clipInfos_.back();
}

namespace {
// One node's vector property as the clips set it in one sample, before it is set on the node.
struct PendingVec3 {
    Node* target = nullptr;
    Vec3 value;
    int written = 0;  // axes set by the clips (angles only)
};
bool sameBits(Vec3 a, Vec3 b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}
bool sameBits(Quat a, Quat b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}
}  // namespace

void ClipPlayer::sample() {
    // Runs every frame for every animated node, so nothing here is looked up by name: each clip's
    // curves are walked in (path, property) order worked out once, their targets come from kept
    // lookups, and the states' sorted runs are merged rather than sorted again. The parts go into
    // vectors kept between frames, so a warm player samples without allocating.
    //
    // Parts by (path, property); within one, higher layers first, then in the order the states were
    // met. Parts of one clip compare by their keys, which order as their strings do.
    auto before = [](const SampledPart& x, const SampledPart& y) {
        if (x.clip == y.clip) {
            if (x.info->key != y.info->key) return x.info->key < y.info->key;
        } else {
            if (int c = x.curve->path.compare(y.curve->path)) return c < 0;
            if (int c = x.curve->property.compare(y.curve->property)) return c < 0;
        }
        if (x.layer != y.layer) return x.layer > y.layer;
        return x.order < y.order;
    };
    auto sameValue = [](const SampledPart& x, const SampledPart& y) {
        if (x.clip == y.clip) return x.info->key == y.info->key;
        return x.curve->path == y.curve->path && x.curve->property == y.curve->property;
    };
    parts_.clear();
    int order = 0;
    for (const auto& sp : states_) {
        ClipState& s = *sp;
        if (!s.enabled_ || s.weight_ <= 0) continue;
        ClipInfo& info = infoFor(s);
        float t = s.localTime();
        const auto& curves = s.clip_->curves();
        const std::size_t runStart = parts_.size();
        const bool additive = s.blendMode_ == AnimationBlendMode::Additive;
        // The curves of one path come together (a bone's nine axes): the path is looked up, and the
        // mixing transforms asked, once for them all.
        Node* target = nullptr;
        bool animated = true;
        for (int index : info.sorted) {
            const ClipCurve& c = curves[static_cast<std::size_t>(index)];
            CurveInfo& ci = info.curves[static_cast<std::size_t>(index)];
            if (!ci.pathAsBefore) {
                target = ci.target.find(node(), c.path);
                animated = !s.hasMixingTransforms() || s.animates(target);
            }
            if (!animated) continue;
            float v = c.curve.evaluate(t, ci.segment);
            // The curve's value at its first key's time is that key's value.
            if (additive && !c.curve.keys().empty()) v -= c.curve.keys().front().value;
            parts_.push_back({&c, &ci, &info, target, order++, s.layer_, s.weight_, v, additive});
        }
        if (runStart > 0 && parts_.size() > runStart) {
            merged_.clear();
            std::merge(parts_.begin(), parts_.begin() + static_cast<std::ptrdiff_t>(runStart),
                       parts_.begin() + static_cast<std::ptrdiff_t>(runStart), parts_.end(),
                       std::back_inserter(merged_), before);
            parts_.swap(merged_);
        }
    }
    // The components of one node's localPosition, localEulerAngles or localScale come one after
    // another (sorted by path): each is gathered and set once. Angles the clips leave alone are read
    // back from the rotation only then, and only when some are left alone (reading angles out of a
    // rotation may answer another set of three, so they are never read per axis). Nothing is told
    // when the value comes out as the very bits the node already has.
    PendingVec3 position, euler, scale;
    const CurveInfo* eulerLead = nullptr;  // where the angles being gathered keep their last rotation
    auto flushPosition = [&] {
        if (!position.target) return;
        Xform& x = position.target->xform();
        if (!sameBits(x.localPosition(), position.value)) x.setLocalPosition(position.value);
        position = {};
    };
    auto flushEuler = [&] {
        if (!euler.target) return;
        Xform& x = euler.target->xform();
        if (euler.written != 0b111) {
            const Vec3 now = x.localEulerAngles();
            for (int a = 0; a < 3; ++a)
                if (!(euler.written & (1 << a))) (&euler.value.x)[a] = (&now.x)[a];
        }
        if (!eulerLead->eulerKnown || !sameBits(eulerLead->eulerIn, euler.value)) {
            eulerLead->eulerIn = euler.value;
            eulerLead->eulerOut = Quat::euler(euler.value);
            eulerLead->eulerKnown = true;
        }
        const Quat q = eulerLead->eulerOut;
        if (!sameBits(x.localRotation(), q)) x.setLocalRotation(q);
        euler = {};
    };
    auto flushScale = [&] {
        if (!scale.target) return;
        Xform& x = scale.target->xform();
        if (!sameBits(x.localScale(), scale.value)) x.setLocalScale(scale.value);
        scale = {};
    };
    for (std::size_t first = 0; first < parts_.size();) {
        std::size_t last = first;
        while (last < parts_.size() && sameValue(parts_[last], parts_[first])) ++last;
        // Each layer takes its share of what the layers above left; additive parts come on top.
        double acc = 0, used = 0, remaining = 1, added = 0;
        for (std::size_t k = first; k < last; ++k)
            if (parts_[k].additive) added += parts_[k].value * parts_[k].weight;
        for (std::size_t i = first; i < last && remaining > 1e-6;) {
            std::size_t j = i;
            double sum = 0;
            for (; j < last && parts_[j].layer == parts_[i].layer; ++j)
                if (!parts_[j].additive) sum += parts_[j].weight;
            double scaleOfLayer = remaining * (sum > 1 ? 1 / sum : 1);
            for (std::size_t k = i; k < j; ++k) {
                if (parts_[k].additive) continue;
                acc += parts_[k].value * parts_[k].weight * scaleOfLayer;
                used += parts_[k].weight * scaleOfLayer;
            }
            remaining -= remaining * std::min(sum, 1.0);
            i = j;
        }
        const SampledPart& head = parts_[first];
        first = last;
        if (used <= 0) continue;
        float v = static_cast<float>(acc / used + added);
        Node* target = head.target;
        int ax;
        if (target && (ax = head.info->positionAxis) >= 0) {
            if (target != position.target) {
                flushPosition();
                position.target = target;
                position.value = target->xform().localPosition();
            }
            (&position.value.x)[ax] = v;
        } else if (target && (ax = head.info->eulerAxis) >= 0) {
            if (target != euler.target) {
                flushEuler();
                euler.target = target;
                eulerLead = head.info;
            }
            (&euler.value.x)[ax] = v;
            euler.written |= 1 << ax;
        } else if (target && (ax = head.info->scaleAxis) >= 0) {
            if (target != scale.target) {
                flushScale();
                scale.target = target;
                scale.value = target->xform().localScale();
            }
            (&scale.value.x)[ax] = v;
        } else if (head.info->value) {
            *head.info->value = v;
        } else if (auto it = values_.find(ValueKey{head.curve->path, head.curve->property});
                   it != values_.end()) {
            it->second = v;
            head.info->value = &it->second;
        } else {
            auto made = values_.emplace(
                std::pair<std::string, std::string>{head.curve->path, head.curve->property}, v);
            head.info->value = &made.first->second;
        }
    }
    flushPosition();
    flushEuler();
    flushScale();
}

float ClipPlayer::value(std::string_view path, std::string_view property, float fallback) const {
    auto it = values_.find(ValueKey{path, property});
    return it == values_.end() ? fallback : it->second;
}

}  // namespace eng
