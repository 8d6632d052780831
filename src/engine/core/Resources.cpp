#include "engine/core/Resources.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/anim/Clip.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileRead.h"

namespace eng {

namespace {
// What a file looked like when something was made from it: enough to tell, without reading it again,
// whether it was written, replaced, made or removed since.
struct FileStamp {
    bool present = false;
    std::uintmax_t size = 0;
    std::filesystem::file_time_type written{};
    bool operator==(const FileStamp&) const = default;
};
// Reads the file's status only: no text is made, so a kept path can be checked from inside a frame.
FileStamp stampOf(const std::filesystem::path& file) {
    FileStamp stamp;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec) || ec) return stamp;
    stamp.present = true;
    stamp.size = std::filesystem::file_size(file, ec);
    stamp.written = std::filesystem::last_write_time(file, ec);
    return stamp;
}
// A loaded sound and the files it came from. unloadUnused only marks it: sounds are played long after
// a theme change drops the caches, and reading and parsing their descriptions again on the first play
// of each run made that frame allocate. A marked sound is checked against its files on its next load
// and loaded afresh only when they changed, so it is the sound a fresh load would give.
struct SoundEntry {
    std::shared_ptr<const AudioClip> clip;
    std::filesystem::path descriptionFile;
    std::filesystem::path wavFile;  // where a .wav beside it would be, present or not
    FileStamp description;
    FileStamp wav;
    std::uint64_t contentPathVersion = 0;
    bool recheck = false;
};
struct State {
    std::string root;
    std::map<std::string, std::shared_ptr<const Template>, std::less<>> templates;
    std::map<std::string, std::shared_ptr<const Clip>, std::less<>> clips;
    std::map<std::string, SoundEntry, std::less<>> sounds;
    // Sounds found missing: the game plays on without them, and says so once for each.
    std::set<std::string, std::less<>> missingSounds;
    std::map<std::string, std::shared_ptr<const Script>, std::less<>> data;
};
State& state() {
    static State s;
    return s;
}

// Resource paths are relative and stay inside the content root: a path from data must not reach
// other files through "..", a leading slash or a drive.
bool safePath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.front() == '\\') return false;
    if (path.find('\\') != std::string_view::npos || path.find(':') != std::string_view::npos) return false;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        std::string_view part =
            path.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (part == ".." || part == ".") return false;
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return true;
}

std::optional<std::string> readFile(const std::string& file) {
    return readWholeFile(file);
}

std::optional<nlohmann::json> readJson(std::string_view path, std::string_view ext, const char* kind) {
    auto file = Resources::filePath(path, ext);
    std::optional<std::string> text = file ? readFile(*file) : std::nullopt;
    if (!text) {
        Log::error(std::string(kind) + " not found: '" + std::string(path) + "'");
        return std::nullopt;
    }
    nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
    if (j.is_discarded()) {
        Log::error(std::string(kind) + " '" + std::string(path) + "' is not valid JSON");
        return std::nullopt;
    }
    return j;
}
}  // namespace

std::string Resources::contentRoot() {
    const std::string& r = state().root;
    return r.empty() ? Application::contentPath() : r;
}

void Resources::setContentRoot(std::string root) {
    state().root = std::move(root);
    state().sounds.clear();
    state().missingSounds.clear();
    Resources::unloadUnused();
}

std::optional<std::string> Resources::filePath(std::string_view path, std::string_view extension) {
    if (!safePath(path)) return std::nullopt;
    return contentRoot() + "/" + std::string(path) + std::string(extension);
}

bool Resources::exists(std::string_view path, std::string_view extension) {
    auto f = filePath(path, extension);
    std::error_code ec;
    return f && std::filesystem::is_regular_file(*f, ec);
}

std::optional<std::string> Resources::loadText(std::string_view path) {
    if (!safePath(path)) {
        Log::error("Resource path refused: '" + std::string(path) + "'");
        return std::nullopt;
    }
    for (const char* ext : {".txt", ".csv", ".json"}) {
        if (auto text = readFile(*filePath(path, ext))) return text;
    }
    Log::error("Text resource not found: '" + std::string(path) + "'");
    return std::nullopt;
}

std::optional<std::string> Resources::loadBytes(std::string_view path) {
    if (!safePath(path)) return std::nullopt;
    return readFile(*filePath(path, ".bytes"));
}

std::shared_ptr<const Template> Resources::loadTemplate(std::string_view path) {
    auto& cache = state().templates;
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    if (!safePath(path)) {
        Log::error("Resource path refused: '" + std::string(path) + "'");
        return nullptr;
    }
    auto j = readJson(path, ".node.json", "Template");
    if (!j) return nullptr;
    std::shared_ptr<const Template> t = Template::fromJson(*j, std::string(path));
    if (t) cache.emplace(std::string(path), t);
    return t;
}

std::shared_ptr<const Template> Resources::loadScene(std::string_view path) {
    if (!safePath(path)) {
        Log::error("Resource path refused: '" + std::string(path) + "'");
        return nullptr;
    }
    auto j = readJson(path, ".scene.json", "Scene");
    if (!j) return nullptr;
    return Template::sceneFromJson(*j, std::string(path));
}

std::vector<std::string> Resources::list(std::string_view folder, std::string_view extension) {
    std::vector<std::string> out;
    if (!folder.empty() && !safePath(folder)) return out;
    std::string dir = contentRoot() + (folder.empty() ? "" : "/" + std::string(folder));
    std::error_code ec;
    for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        std::string name = it->path().filename().string();
        if (name.size() <= extension.size() || !name.ends_with(extension)) continue;
        name.resize(name.size() - extension.size());
        out.push_back(folder.empty() ? name : std::string(folder) + "/" + name);
    }
    std::sort(out.begin(), out.end());
    return out;
}

void Resources::unloadUnused() {
    state().templates.clear();
    state().clips.clear();
    for (auto& [path, sound] : state().sounds) sound.recheck = true;
    state().data.clear();
}

std::optional<nlohmann::json> Resources::loadJson(std::string_view path, std::string_view extension,
                                                  std::string_view kind) {
    if (!safePath(path)) {
        Log::error("Resource path refused: '" + std::string(path) + "'");
        return std::nullopt;
    }
    return readJson(path, extension, std::string(kind).c_str());
}

namespace {
std::string lastPart(std::string_view path) {
    auto slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// Data objects have no template to point into: references inside them resolve to nothing.
class NoRefs final : public RefResolver {
  public:
    Object* resolve(std::string_view, std::string_view) override { return nullptr; }
};
}  // namespace

std::shared_ptr<const Clip> Resources::loadClip(std::string_view path) {
    auto& cache = state().clips;
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    auto j = loadJson(path, ".clip.json", "Clip");
    if (!j) return nullptr;
    std::shared_ptr<const Clip> c = Clip::fromJson(*j, lastPart(path), std::string(path));
    if (c) cache.emplace(std::string(path), c);
    return c;
}

std::shared_ptr<const AudioClip> Resources::loadSound(std::string_view path) {
    auto& cache = state().sounds;
    if (auto it = cache.find(path); it != cache.end()) {
        SoundEntry& kept = it->second;
        if (!kept.recheck) return kept.clip;
        if (kept.contentPathVersion == Application::contentPathVersion() &&
            stampOf(kept.descriptionFile) == kept.description && stampOf(kept.wavFile) == kept.wav) {
            kept.recheck = false;
            return kept.clip;
        }
        cache.erase(it);
    }
    SoundEntry entry;
    // Stamped before reading, so a write that lands while the sound loads shows as a change later.
    if (auto file = filePath(path, ".sound.json")) {
        entry.descriptionFile = *file;
        entry.wavFile = *filePath(path, ".wav");
        entry.description = stampOf(entry.descriptionFile);
        entry.wav = stampOf(entry.wavFile);
        entry.contentPathVersion = Application::contentPathVersion();
    }
    if (!exists(path, ".sound.json")) {
        if (state().missingSounds.emplace(path).second)
            Log::warning("Sound not found: '" + std::string(path) + "'");  // the game plays on without it
        return nullptr;
    }
    auto j = loadJson(path, ".sound.json", "Sound");
    if (!j) return nullptr;
    std::string wav = exists(path, ".wav") ? *filePath(path, ".wav") : std::string{};
    std::shared_ptr<const AudioClip> c = AudioClip::fromJson(*j, lastPart(path), wav, std::string(path));
    if (c) {
        entry.clip = c;
        cache.emplace(std::string(path), std::move(entry));
    }
    return c;
}

std::shared_ptr<const Script> Resources::loadData(std::string_view path) {
    auto& cache = state().data;
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    auto j = loadJson(path, ".asset.json", "Data object");
    if (!j) return nullptr;
    const std::string source(path);
    if (!j->is_object() || !j->contains("type") || !(*j)["type"].is_string()) {
        Log::error("Data object '" + source + "': needs a \"type\"");
        return nullptr;
    }
    std::string type = (*j)["type"].get<std::string>();
    const TypeInfo* info = TypeRegistry::find(type);
    if (!info) {
        Log::error("Data object '" + source + "': unknown type \"" + type + "\"");
        return nullptr;
    }
    std::shared_ptr<Script> obj = info->make();
    if (j->contains("fields")) {
        const auto& fields = (*j)["fields"];
        if (!fields.is_object()) {
            Log::error("Data object '" + source + "': \"fields\" must be an object");
            return nullptr;
        }
        NoRefs none;
        for (const auto& [key, value] : fields.items()) {
            const FieldInfo* f = info->field(key);
            bool ok = false;
            try {
                ok = f && f->set(*obj, value, none);
            } catch (const std::exception&) {
                ok = false;
            }
            if (!ok) {
                Log::error("Data object '" + source + "': field \"" + key + "\" of " + type +
                           (f ? " has a value that does not fit" : " is unknown"));
                return nullptr;
            }
        }
    }
    cache.emplace(source, obj);
    return obj;
}

std::shared_ptr<ResourceRequest> Resources::startAsync(std::function<std::shared_ptr<const void>()> load) {
    auto req = std::make_shared<ResourceRequest>();
    req->load_ = std::move(load);
    Engine::current().track([req] {
        // A fixed sequence, so loading bars behave the same on every run.
        static constexpr float kProgress[] = {0.25f, 0.5f, 0.75f};
        if (req->stage_ < 3) {
            req->progress_ = kProgress[req->stage_++];
            return true;
        }
        req->asset_ = req->load_();
        req->load_ = nullptr;
        req->progress_ = 1.0f;
        req->done_ = true;
        return false;
    });
    return req;
}

}  // namespace eng
