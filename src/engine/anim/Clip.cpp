/*
 * Turns JSON descriptions into animation clips and keeps each clip's events sorted by time. The
 * order in fromJson matters: the frame rate is read first because frame numbers are divided by it,
 * then the length because a model's animation is stretched to it, and after that the events and
 * curves. A failed check logs its reason and yields null, so the caller gets a whole clip or none.
 * Events can still be added to a finished clip, through the same sorted insertion.
 */
#include "engine/anim/Clip.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/Model.h"

namespace eng {

namespace {
// Serves both ToString and Parse, so a mode added here is written and read under one name. Case
// counts.
constexpr std::pair<WrapMode, const char*> kWrapNames[] = {
    {WrapMode::Default, "Default"},
    {WrapMode::Once, "Once"},
    {WrapMode::Loop, "Loop"},
    {WrapMode::PingPong, "PingPong"},
    {WrapMode::ClampForever, "ClampForever"},
};

// [0, 1] is a key with automatic tangents; [0, 1, 0, 2] has an in tangent of 0 and an out tangent
// of 2. The whole key is checked before anything is stored, so a refused key leaves the output
// untouched.
bool readKey(const nlohmann::json& k, Keyframe& out) {
    if (!k.is_array() || (k.size() != 2 && k.size() != 4)) return false;
    for (const auto& v : k)
        if (!v.is_number()) return false;
    out.time = k[0].get<float>();
    out.value = k[1].get<float>();
    out.autoTangents = k.size() == 2;
    if (k.size() == 4) {
        out.inTangent = k[2].get<float>();
        out.outTangent = k[3].get<float>();
    }
    return true;
}
}  // namespace

const char* ToString(WrapMode m) {
    for (const auto& [v, n] : kWrapNames)
        if (v == m) return n;
    // Reached only by a value missing from the table; Parse, in contrast, refuses a name it does
    // not know.
    return "Default";
}

bool Parse(std::string_view text, WrapMode& out) {
    // The comma expression assigns the mode and then returns true; without a match the output
    // keeps its earlier value.
    for (const auto& [v, n] : kWrapNames)
        if (text == n) return out = v, true;
    return false;
}

std::shared_ptr<const Clip> Clip::load(std::string_view path) {
    return Resources::loadClip(path);
}

std::shared_ptr<Clip> Clip::fromJson(const nlohmann::json& j, const std::string& name,
                                     const std::string& source) {
    auto fail = [&](const std::string& why) {
        Log::error("Clip '" + source + "': " + why);
        return nullptr;
    };
    if (!j.is_object()) return fail("a clip must be an object");
    // Has to stay above 0, as the frame counts and event frames below are divided by it.
    float fps = 30;
    if (j.contains("fps")) {
        if (!j["fps"].is_number() || j["fps"].get<float>() <= 0)
            return fail("\"fps\" must be a positive number");
        fps = j["fps"].get<float>();
    }
    float length = 0;
    // A "length" wins over "frames", which is then not even checked. Without it, 45 frames at 30
    // fps give 1.5 seconds; with neither, the length is 0.
    if (j.contains("length")) {
        if (!j["length"].is_number() || j["length"].get<float>() < 0)
            return fail("\"length\" must be a number of seconds");
        length = j["length"].get<float>();
    } else if (j.contains("frames")) {
        if (!j["frames"].is_number_integer() || j["frames"].get<int>() < 0)
            return fail("\"frames\" must be a frame count");
        length = static_cast<float>(j["frames"].get<int>()) / fps;
    }
    WrapMode wrap = WrapMode::Default;
    if (j.contains("wrap")) {
        // The type test comes first because get throws on a value that is not a string.
        if (!j["wrap"].is_string() || !Parse(j["wrap"].get<std::string>(), wrap))
            return fail("unknown \"wrap\" mode");
    }
    auto clip = std::make_shared<Clip>(name, length, fps, wrap);
    if (j.contains("events")) {
        if (!j["events"].is_array()) return fail("\"events\" must be an array");
        for (const auto& e : j["events"]) {
            if (!e.is_object() || !e.contains("function") || !e["function"].is_string())
                return fail("an event needs a \"function\"");
            ClipEvent ev;
            ev.functionName = e["function"].get<std::string>();
            // A numeric "frame" wins over "time": frame 15 at 30 fps is 0.5 seconds. A "frame" of
            // another type is passed over in favour of "time".
            if (e.contains("frame") && e["frame"].is_number())
                ev.time = e["frame"].get<float>() / fps;
            else if (e.contains("time") && e["time"].is_number())
                ev.time = e["time"].get<float>();
            else
                return fail("event '" + ev.functionName + "' needs a \"time\" or a \"frame\"");
            // The kind set last stays: an event with both "int" and "string" stores the two values
            // but is marked String.
            ev.arg = ClipEventArg::None;
            if (e.contains("int")) {
                if (!e["int"].is_number_integer()) return fail("\"int\" of an event must be an integer");
                ev.intParameter = e["int"].get<int>();
                ev.arg = ClipEventArg::Int;
            }
            if (e.contains("float")) {
                if (!e["float"].is_number()) return fail("\"float\" of an event must be a number");
                ev.floatParameter = e["float"].get<float>();
                ev.arg = ClipEventArg::Float;
            }
            if (e.contains("string")) {
                if (!e["string"].is_string()) return fail("\"string\" of an event must be a text");
                ev.stringParameter = e["string"].get<std::string>();
                ev.arg = ClipEventArg::String;
            }
            // A value that is not a boolean is ignored and the default stays, whereas a wrong type
            // in the fields above fails the clip.
            if (e.contains("required") && e["required"].is_boolean())
                ev.requireReceiver = e["required"].get<bool>();
            clip->addEvent(std::move(ev));
        }
    }
    if (j.contains("animation")) {
        // "Models/Runner#run": the curves of a model's animation, stretched to this clip's length.
        if (!j["animation"].is_string()) return fail("\"animation\" must be a \"model#animation\" text");
        const std::string ref = j["animation"].get<std::string>();
        const std::size_t hash = ref.find('#');
        const auto model =
            hash == std::string::npos ? nullptr : Model::load(std::string_view(ref).substr(0, hash));
        // The part after '#' is taken only when a model was found, which implies that there is a
        // '#'. The pointer belongs to the model, which stays in scope while the curves are copied.
        const Model::Animation* anim =
            model ? model->animation(std::string_view(ref).substr(hash + 1)) : nullptr;
        if (!anim) return fail("no model animation '" + ref + "'");
        // A 2 second animation in a 3 second clip gives 1.5: a key at 1 s moves to 1.5 s and a
        // tangent of 3 becomes 2. Tangents are value per second, so they shrink as time stretches;
        // otherwise the curve would change shape. If either length is 0, the timing is kept.
        const float scale = length > 0 && anim->length > 0 ? length / anim->length : 1.0f;
        for (const Model::Channel& c : anim->curves) {
            ClipCurve cc;
            cc.path = c.path;
            cc.property = c.property;
            // A copy, so the model's own curve keeps its timing for other clips.
            std::vector<Keyframe> keys = c.curve.keys();
            for (Keyframe& k : keys) {
                k.time *= scale;
                k.inTangent /= scale;
                k.outTangent /= scale;
            }
            cc.curve = Curve(std::move(keys));
            clip->addCurve(std::move(cc));
        }
    }
    // Can accompany "animation": these curves are added after the model's, with no test for a
    // repeated path and property.
    if (j.contains("curves")) {
        if (!j["curves"].is_array()) return fail("\"curves\" must be an array");
        for (const auto& c : j["curves"]) {
            if (!c.is_object() || !c.contains("property") || !c["property"].is_string() ||
                !c.contains("keys") || !c["keys"].is_array())
                return fail("a curve needs a \"property\" and \"keys\"");
            ClipCurve cc;
            cc.property = c["property"].get<std::string>();
            if (c.contains("path")) {
                if (!c["path"].is_string()) return fail("\"path\" of a curve must be a text");
                cc.path = c["path"].get<std::string>();
            }
            std::vector<Keyframe> keys;
            for (const auto& k : c["keys"]) {
                Keyframe key;
                if (!readKey(k, key)) return fail("a key is [time, value] or [time, value, in, out]");
                keys.push_back(key);
            }
            cc.curve = Curve(std::move(keys));
            clip->addCurve(std::move(cc));
        }
    }
    return clip;
}

// Inserts after the events of equal time, so those keep the order in which they were added. The
// search relies on a sorted list. Being const, it also works on a clip handed out by load, and
// whoever shares that clip object sees the new event.
void Clip::addEvent(ClipEvent e) const {
    auto it = std::upper_bound(events_.begin(), events_.end(), e.time,
                               [](float t, const ClipEvent& x) { return t < x.time; });
    events_.insert(it, std::move(e));
}

// Frame 10 at 25 fps lands at 0.4 seconds. The event is marked Int even when the parameter is 0.
void Clip::addEventAtFrame(int frame, std::string functionName, int intParameter) const {
    ClipEvent e;
    e.time = static_cast<float>(frame) / fps_;
    e.functionName = std::move(functionName);
    e.arg = ClipEventArg::Int;
    e.intParameter = intParameter;
    addEvent(std::move(e));
}

// Times are compared exactly, so compute the time as addEventAtFrame does, as a float frame
// divided by the rate, or rounding may hide a match. addEvent itself does not refuse duplicates.
bool Clip::hasEvent(float time, std::string_view functionName) const {
    for (const ClipEvent& e : events_)
        if (e.time == time && e.functionName == functionName) return true;
    return false;
}

}  // namespace eng
