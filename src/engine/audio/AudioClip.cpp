/*
 * Builds sound assets from their JSON description and measures WAV files. A clip is made only once
 * its length is known: the JSON states it, or the header of the WAV file supplies it. Failures in
 * the JSON are logged and give null, while wavLength answers -1 and leaves the logging to
 * fromJson.
 */
#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <fstream>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace eng {

std::shared_ptr<const AudioClip> AudioClip::load(std::string_view path) {
    return Resources::loadSound(path);
}

std::shared_ptr<AudioClip> AudioClip::fromJson(const nlohmann::json& j, const std::string& name,
                                               const std::string& wavFile, const std::string& source) {
    if (!j.is_object()) {
        Log::error("Sound '" + source + "': a sound must be an object");
        return nullptr;
    }
    int frequency = 44100, channels = 1;
    // A frequency or channel count that is absent or not an integer keeps its default without a
    // log line; only a bad length rejects the sound.
    if (j.contains("frequency") && j["frequency"].is_number_integer()) frequency = j["frequency"].get<int>();
    if (j.contains("channels") && j["channels"].is_number_integer()) channels = j["channels"].get<int>();
    float length = -1;
    // A length in the JSON wins, so the WAV header is read only when the key is absent.
    if (j.contains("length")) {
        if (!j["length"].is_number() || j["length"].get<float>() < 0) {
            Log::error("Sound '" + source + "': \"length\" must be a number of seconds");
            return nullptr;
        }
        length = j["length"].get<float>();
    } else if (!wavFile.empty()) {
        length = wavLength(wavFile);
    }
    if (length < 0) {
        Log::error("Sound '" + source + "': no \"length\" and no readable .wav beside it");
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>(name, length, frequency, channels);
    clip->setFile(wavFile);
    return clip;
}

float AudioClip::wavLength(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return -1;
    auto u32 = [](const unsigned char* p) {
        return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
               static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
    };
    unsigned char head[12];
    if (!in.read(reinterpret_cast<char*>(head), 12)) return -1;
    if (std::string(reinterpret_cast<char*>(head), 4) != "RIFF" ||
        std::string(reinterpret_cast<char*>(head) + 8, 4) != "WAVE")
        return -1;
    std::uint32_t byteRate = 0;
    // Walk the chunks; a bounded count keeps a corrupt file from looping for long.
    for (int i = 0; i < 64; ++i) {
        unsigned char ch[8];
        if (!in.read(reinterpret_cast<char*>(ch), 8)) return -1;
        std::string id(reinterpret_cast<char*>(ch), 4);
        std::uint32_t size = u32(ch + 4);
        if (id == "fmt ") {
            if (size < 16) return -1;
            std::vector<unsigned char> fmt(size);
            if (!in.read(reinterpret_cast<char*>(fmt.data()), size)) return -1;
            byteRate = u32(fmt.data() + 8);
        } else if (id == "data") {
            // The byte rate must be known by now, so a data chunk ahead of "fmt " fails, and a
            // rate of 0 never reaches the division. For 88200 bytes at 88200 bytes per second the
            // result is 1 second.
            if (byteRate == 0) return -1;
            return static_cast<float>(static_cast<double>(size) / byteRate);
        } else {
            // RIFF chunks are padded to an even size that the size field leaves out: a size of 5
            // skips 6 bytes.
            in.seekg(size + (size & 1u), std::ios::cur);
        }
    }
    return -1;
}

}  // namespace eng
