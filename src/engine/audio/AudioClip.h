#pragma once
// A sound asset: a name and a length in seconds (headless playback needs only the length). Loaded
// from "<path>.sound.json" ({"length": 0.8} and optional "frequency", "channels"); when the file
// gives no length, a ".wav" beside it gives it from its header. Shared (Resources::loadSound).
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace eng {

class AudioClip {
  public:
    AudioClip() = default;
    AudioClip(std::string name, float length, int frequency = 44100, int channels = 1)
        : name_(std::move(name)),
          length_(length > 0 ? length : 0),
          frequency_(frequency),
          channels_(channels) {}

    // The sound at a resource path, shared; null and logged when missing.
    static std::shared_ptr<const AudioClip> load(std::string_view path);
    // Null, logged, when the JSON is not a sound. wavFile may be empty.
    static std::shared_ptr<AudioClip> fromJson(const nlohmann::json& j, const std::string& name,
                                               const std::string& wavFile, const std::string& source);
    // The length of a PCM WAV file from its header; negative when the file is not one.
    static float wavLength(const std::string& file);

    const std::string& name() const { return name_; }
    float length() const { return length_; }
    int frequency() const { return frequency_; }
    int channels() const { return channels_; }
    // The ".wav" file heard when a mixer plays the clip; empty when there is none.
    const std::string& file() const { return file_; }
    void setFile(std::string file) { file_ = std::move(file); }

  private:
    std::string name_;
    float length_ = 0;
    int frequency_ = 44100;
    int channels_ = 1;
    std::string file_;
};

}  // namespace eng
