#pragma once
// The playback state of one clip on one ClipPlayer: its time, speed, weight, layer, wrap mode and
// enabled flag. Owned by its player; a pointer stays valid while the state exists (states added with
// addClip live as long as the player or until removeClip; queued copies until they stop).
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Clip.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"

namespace eng {

class ClipPlayer;

// How a state's values meet those of the other states: Blend mixes them by weight; Additive adds its
// change since the curve's first key, times its weight, on top of what the blending states give (a
// property that no blending state animates is left as it is, so poses never drift frame by frame).
enum class AnimationBlendMode { Blend = 0, Additive = 1 };

class ClipState {
  public:
    ClipState(std::string name, std::shared_ptr<const Clip> clip)
        : name_(std::move(name)), clip_(std::move(clip)) {}

    const std::string& name() const { return name_; }
    const Clip& clip() const { return *clip_; }
    const std::shared_ptr<const Clip>& clipPtr() const { return clip_; }
    // For a queued copy, the name of the state it was copied from; else its own name.
    const std::string& sourceName() const { return source_.empty() ? name_ : source_; }
    bool isQueuedCopy() const { return !source_.empty(); }

    // Seconds played; grows past the length on looping clips (the wrap applies to the sampled time).
    // Setting it moves playback without firing the events in between.
    float time() const { return time_; }
    void setTime(float t) {
        time_ = t;
        fresh_ = true;
    }
    float normalizedTime() const { return length() > 0 ? time_ / length() : 0.0f; }
    void setNormalizedTime(float n) { setTime(n * length()); }
    // The time within the clip after the wrap, in [0, length].
    float localTime() const;

    float speed() const { return speed_; }
    void setSpeed(float s) { speed_ = s; }
    float weight() const { return weight_; }
    // Also ends a fade in progress.
    void setWeight(float w) {
        weight_ = w;
        fading_ = false;
    }
    int layer() const { return layer_; }
    void setLayer(int l) { layer_ = l; }
    AnimationBlendMode blendMode() const { return blendMode_; }
    void setBlendMode(AnimationBlendMode m) { blendMode_ = m; }
    // Default follows the clip's mode (Once when the clip has none).
    WrapMode wrapMode() const;
    void setWrapMode(WrapMode m) { wrap_ = m; }
    float length() const { return clip_->length(); }
    float frameRate() const { return clip_->frameRate(); }

    // An enabled state plays (its time advances and its events fire); enabling one does not fade it in.
    bool enabled() const { return enabled_; }
    void setEnabled(bool on) {
        if (on && !enabled_) fresh_ = true;
        enabled_ = on;
    }

    // Restricts the state to part of the model: once a mixing transform is added, the state animates
    // only that node (and, when recursive, the nodes below it), so a state on a higher layer can move
    // the upper body while the legs keep the lower layer's motion. Without any, it animates everything.
    void addMixingTransform(Node& mix, bool recursive = true);
    void removeMixingTransform(const Node& mix);
    bool hasMixingTransforms() const { return !mixing_.empty(); }
    // Whether the state animates that node (a node destroyed since it was added no longer counts).
    bool animates(const Node* target) const;

  private:
    friend class ClipPlayer;
    // Back to what a new state holds (no name, clip or mixing transforms), keeping the storage of its
    // strings and lists for the player to use again.
    void makeOver() {
        std::string name = std::move(name_), source = std::move(source_);
        std::vector<Mixing> mixing = std::move(mixing_);
        name.clear();
        source.clear();
        mixing.clear();
        *this = ClipState(std::string{}, nullptr);
        name_ = std::move(name);
        source_ = std::move(source);
        mixing_ = std::move(mixing);
    }
    struct Mixing {
        Ref<Node> node;
        bool recursive = true;
    };
    std::vector<Mixing> mixing_;

    std::string name_;
    std::string source_;
    std::shared_ptr<const Clip> clip_;
    float time_ = 0;
    float speed_ = 1;
    float weight_ = 0;
    int layer_ = 0;
    AnimationBlendMode blendMode_ = AnimationBlendMode::Blend;
    WrapMode wrap_ = WrapMode::Default;
    bool enabled_ = false;
    // Events at the current time have not fired yet (a start or a jump of the time).
    bool fresh_ = true;
    // Fade towards fadeTarget_ at fadeRate_ weight per second; stopAtZero_ stops the state once faded out.
    bool fading_ = false;
    bool stopAtZero_ = false;
    float fadeTarget_ = 0;
    float fadeRate_ = 0;
    // A queued copy waiting for the others of its layer to finish.
    bool pending_ = false;
    float queuedFade_ = 0;
    bool queuedStopAll_ = false;
    // Set by the last advance when a looping state passed the end of a cycle.
    bool cycleEnded_ = false;
    // The player's lookup entry for this state's clip (ClipPlayer::clipInfos_); checked against the
    // clip on every use, so a replaced clip finds its own entry.
    int clipInfo_ = -1;
};

}  // namespace eng
