#pragma once
// Content by resource path: a file's path under the content root without its extension
// ("Prefabs/Screens/FrontUI" -> <root>/Prefabs/Screens/FrontUI.node.json). A missing or broken
// resource answers null and logs; nothing throws.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Routine.h"
#include "engine/core/Script.h"

namespace eng {

class Template;
class Clip;
class AudioClip;

// An asynchronous load (Resources::loadAsync). It advances once per frame at the frame's first
// phase: progress 0.25, 0.5, 0.75, then the asset is loaded, progress is 1 and the request is done.
class ResourceRequest final : public AsyncOp {
  public:
    float progress() const override { return progress_; }
    bool isDone() const override { return done_; }
    // The loaded asset once done (null before, and when the load failed).
    template <typename T>
    std::shared_ptr<const T> asset() const {
        return std::static_pointer_cast<const T>(asset_);
    }

  private:
    friend class Resources;
    std::function<std::shared_ptr<const void>()> load_;
    std::shared_ptr<const void> asset_;
    int stage_ = 0;
    float progress_ = 0;
    bool done_ = false;
};

// Which file kind a resource type comes from and how it is loaded; specialised below.
template <typename T, typename = void>
struct ResourceKind;

class Resources {
  public:
    // The folder resources come from: the override when set, else Application::contentPath().
    static std::string contentRoot();
    // Tests point this at their fixtures; an empty text removes the override. Clears the caches,
    // sounds included.
    static void setContentRoot(std::string root);

    // A text asset (.txt, .csv, .json, tried in that order).
    static std::optional<std::string> loadText(std::string_view path);
    // A raw-bytes asset (".bytes"), byte for byte; nullopt, without a log line, when it is missing or
    // the path is refused (callers decide whether a missing one is an error).
    static std::optional<std::string> loadBytes(std::string_view path);
    // A template (.node.json), parsed and checked once and then shared.
    static std::shared_ptr<const Template> loadTemplate(std::string_view path);
    // A scene file (.scene.json).
    static std::shared_ptr<const Template> loadScene(std::string_view path);
    // The resource paths of the files directly in a folder with that extension, sorted.
    static std::vector<std::string> list(std::string_view folder, std::string_view extension);
    static bool exists(std::string_view path, std::string_view extension);
    // An animation clip (.clip.json), shared: events added at run time reach every player of it.
    static std::shared_ptr<const Clip> loadClip(std::string_view path);
    // A sound (.sound.json, with an optional .wav beside it), shared. Once loaded, a sound is found by
    // its path without any text made.
    static std::shared_ptr<const AudioClip> loadSound(std::string_view path);
    // A data object (.asset.json): {"type": "<registered script type>", "fields": {...}}, made once
    // and shared; it belongs to no node. Null, logged, for unknown types or fields that do not fit.
    static std::shared_ptr<const Script> loadData(std::string_view path);
    template <typename T>
    static std::shared_ptr<const T> loadData(std::string_view path) {
        return std::dynamic_pointer_cast<const T>(loadData(path));
    }
    // Any resource type by path: Template, Clip, AudioClip, or a data object type.
    template <typename T>
    static std::shared_ptr<const T> load(std::string_view path) {
        return ResourceKind<T>::load(path);
    }
    // Every resource of that type directly in a folder, in path order (broken ones left out, logged).
    template <typename T>
    static std::vector<std::shared_ptr<const T>> loadAll(std::string_view folder) {
        std::vector<std::shared_ptr<const T>> out;
        for (const std::string& p : list(folder, ResourceKind<T>::extension()))
            if (auto a = ResourceKind<T>::load(p)) out.push_back(std::move(a));
        return out;
    }
    // Loads over the coming frames of the current engine (see ResourceRequest).
    template <typename T>
    static std::shared_ptr<ResourceRequest> loadAsync(std::string_view path) {
        std::string p(path);
        return startAsync([p] { return std::static_pointer_cast<const void>(ResourceKind<T>::load(p)); });
    }
    // The JSON of a content file; nullopt, logged with `kind`, when missing, refused or broken.
    static std::optional<nlohmann::json> loadJson(std::string_view path, std::string_view extension,
                                                  std::string_view kind);

    // Forgets cached templates, clips and data objects (instances already made keep theirs). Sounds are
    // kept but checked against their files (written, replaced, added or removed) on their next load,
    // which loads them afresh when the files changed: what a load answers is what a fresh load would.
    static void unloadUnused();

    // The file behind a path, or nullopt when the path would leave the content root.
    static std::optional<std::string> filePath(std::string_view path, std::string_view extension);

  private:
    static std::shared_ptr<ResourceRequest> startAsync(std::function<std::shared_ptr<const void>()> load);
};

template <>
struct ResourceKind<Template> {
    static const char* extension() { return ".node.json"; }
    static std::shared_ptr<const Template> load(std::string_view p) { return Resources::loadTemplate(p); }
};
template <>
struct ResourceKind<Clip> {
    static const char* extension() { return ".clip.json"; }
    static std::shared_ptr<const Clip> load(std::string_view p) { return Resources::loadClip(p); }
};
template <>
struct ResourceKind<AudioClip> {
    static const char* extension() { return ".sound.json"; }
    static std::shared_ptr<const AudioClip> load(std::string_view p) { return Resources::loadSound(p); }
};
template <typename T>
struct ResourceKind<T, std::enable_if_t<std::is_base_of_v<Script, T>>> {
    static const char* extension() { return ".asset.json"; }
    static std::shared_ptr<const T> load(std::string_view p) { return Resources::loadData<T>(p); }
};

}  // namespace eng
