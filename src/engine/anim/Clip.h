#pragma once
// An animation clip: a length, a frame rate, a wrap mode, named value curves and events. Clips are
// shared assets (one per resource path, Resources::loadClip); events added at run time reach every
// player of the clip, which is what keyframe tables rely on.
//
// File form (".clip.json"):
//   { "length": 1.5, "fps": 30, "wrap": "Loop",            // or "frames": 45 instead of "length"
//     "events": [ { "time": 0.5, "function": "Step", "int": 2 } ],  // or "frame": 15
//     "curves": [ { "path": "", "property": "localPosition.y", "keys": [[0, 0], [0.5, 1, 0, 0]] } ] }
// A key is [time, value] (automatic slopes) or [time, value, inSlope, outSlope].
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math/Curve.h"

namespace eng {

// How playback behaves past the clip's end.
enum class WrapMode {
    Default = 0,       // the clip's own mode (Once for a clip without one)
    Once = 1,          // stops at the end and rewinds
    Loop = 2,          // starts again from the beginning
    PingPong = 4,      // plays back and forth
    ClampForever = 8,  // holds the last frame and keeps playing
};
const char* ToString(WrapMode m);
bool Parse(std::string_view text, WrapMode& out);

// What an event hands to its receiver.
enum class ClipEventArg { None, Int, Float, String };

struct ClipEvent {
    float time = 0;            // seconds into the clip
    std::string functionName;  // operation of the scripts on the animated node (Messages.h)
    ClipEventArg arg = ClipEventArg::Int;
    int intParameter = 0;
    float floatParameter = 0;
    std::string stringParameter;
    // A missing receiver is logged as an error.
    bool requireReceiver = true;
};

// One animated number: a property of the node at a child path ("" is the animated node itself).
struct ClipCurve {
    std::string path;
    std::string property;
    Curve curve;
};

class Clip {
  public:
    Clip() = default;
    Clip(std::string name, float length, float fps = 30, WrapMode wrap = WrapMode::Default)
        : name_(std::move(name)), length_(length > 0 ? length : 0), fps_(fps > 0 ? fps : 30), wrap_(wrap) {}

    // The clip at a resource path (Resources::loadClip), shared; null and logged when missing.
    static std::shared_ptr<const Clip> load(std::string_view path);
    // Null, logged with `source`, when the JSON is not a clip.
    static std::shared_ptr<Clip> fromJson(const nlohmann::json& j, const std::string& name,
                                          const std::string& source);

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    float length() const { return length_; }
    float frameRate() const { return fps_; }
    WrapMode wrapMode() const { return wrap_; }
    void setWrapMode(WrapMode m) { wrap_ = m; }

    // Events stay sorted by time (equal times keep the order they were added). Clips are shared, so
    // these are const: adding an event is meant to reach every player of the clip.
    void addEvent(ClipEvent e) const;
    // The event for a frame of this clip: time = frame / fps.
    void addEventAtFrame(int frame, std::string functionName, int intParameter) const;
    const std::vector<ClipEvent>& events() const { return events_; }
    bool hasEvent(float time, std::string_view functionName) const;

    void addCurve(ClipCurve c) { curves_.push_back(std::move(c)); }
    const std::vector<ClipCurve>& curves() const { return curves_; }

  private:
    std::string name_;
    float length_ = 0;
    float fps_ = 30;
    WrapMode wrap_ = WrapMode::Default;
    mutable std::vector<ClipEvent> events_;
    std::vector<ClipCurve> curves_;
};

}  // namespace eng
