#pragma once
// Content by resource path: a file's path under the content root without its extension
// ("Prefabs/Screens/FrontUI" -> <root>/Prefabs/Screens/FrontUI.node.json). A missing or broken
// resource answers null and logs; nothing throws.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Template;

class Resources {
  public:
    // The folder resources come from: the override when set, else Application::contentPath().
    static std::string contentRoot();
    // Tests point this at their fixtures; an empty text removes the override. Clears the cache.
    static void setContentRoot(std::string root);

    // A text asset (.txt, .csv, .json, tried in that order).
    static std::optional<std::string> loadText(std::string_view path);
    // A template (.node.json), parsed and checked once and then shared.
    static std::shared_ptr<const Template> loadTemplate(std::string_view path);
    // A scene file (.scene.json).
    static std::shared_ptr<const Template> loadScene(std::string_view path);
    // The resource paths of the files directly in a folder with that extension, sorted.
    static std::vector<std::string> list(std::string_view folder, std::string_view extension);
    static bool exists(std::string_view path, std::string_view extension);
    // Forgets cached templates (instances already made are not affected).
    static void unloadUnused();

    // The file behind a path, or nullopt when the path would leave the content root.
    static std::optional<std::string> filePath(std::string_view path, std::string_view extension);
};

}  // namespace eng
