#include "engine/platform/Device.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <random>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"

namespace eng {

namespace {

constexpr const char* kModel = "Desktop";
constexpr const char* kGpu = "Software Renderer";

struct State {
    std::mutex mutex;
    std::string idFolder;         // the data folder the cached id belongs to
    std::uint64_t idVersion = 0;  // Application::persistentDataPathVersion when idFolder was read
    std::string id;
    std::string model = kModel;
    std::string gpu = kGpu;
};

State& state() {
    static State s;
    return s;
}

bool wellFormed(const std::string& id) {
    if (id.size() != 32) return false;
    for (char c : id) {
        if (!std::isxdigit(static_cast<unsigned char>(c)) || std::isupper(static_cast<unsigned char>(c)))
            return false;
    }
    return true;
}

std::string freshId() {
    std::random_device device;
    static constexpr char hex[] = "0123456789abcdef";
    std::string id;
    for (int i = 0; i < 32; ++i) id += hex[device() & 15u];
    return id;
}

}  // namespace

void Device::uniqueIdInto(std::string& out) {
    State& s = state();
    // Signed requests ask for the id each time: while the data folder has not moved, the kept id is
    // copied out without asking for the folder (a copy of its text and a check that it exists).
    const std::uint64_t version = Application::persistentDataPathVersion();
    {
        std::lock_guard lock(s.mutex);
        if (!s.id.empty() && s.idVersion == version) {
            out.assign(s.id);
            return;
        }
    }
    out = uniqueId();
}

std::string Device::uniqueId() {
    State& s = state();
    // Signed requests ask for the id each time: while the data folder has not moved, the kept id is
    // answered without asking for the folder (a copy of its text and a check that it exists).
    const std::uint64_t version = Application::persistentDataPathVersion();
    {
        std::lock_guard lock(s.mutex);
        if (!s.id.empty() && s.idVersion == version) return s.id;
    }
    const std::string folder = Application::persistentDataPath();
    std::lock_guard lock(s.mutex);
    if (!s.id.empty() && s.idFolder == folder) {
        s.idVersion = version;
        return s.id;
    }

    const std::string path = folder + "/device_id";
    std::string id;
    if (std::ifstream in(path); in) std::getline(in, id);
    if (!wellFormed(id)) {
        if (std::filesystem::exists(path))
            Log::warning("Device: malformed id in " + path + "; making a new one");
        id = freshId();
        const std::string temp = path + ".tmp";
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << id << '\n';
        out.close();
        std::error_code ec;
        if (out) std::filesystem::rename(temp, path, ec);
        if (!out || ec) {
            Log::error("Device: could not store the id in " + path);
            std::filesystem::remove(temp, ec);
        }
    }
    s.idFolder = folder;
    s.idVersion = version;
    s.id = id;
    return id;
}

std::string Device::model() {
    std::lock_guard lock(state().mutex);
    return state().model;
}
void Device::setModel(const std::string& model) {
    std::lock_guard lock(state().mutex);
    state().model = model;
}
std::string Device::gpuName() {
    std::lock_guard lock(state().mutex);
    return state().gpu;
}
void Device::setGpuName(const std::string& name) {
    std::lock_guard lock(state().mutex);
    state().gpu = name;
}
void Device::resetForTests() {
    std::lock_guard lock(state().mutex);
    State& s = state();
    s.id.clear();
    s.idFolder.clear();
    s.model = kModel;
    s.gpu = kGpu;
}

}  // namespace eng
