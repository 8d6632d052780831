#pragma once
// A tree of nodes with their scripts and field values, read from a ".node.json" file; World::clone
// instantiates it. Loading checks every type and field name, so a typo fails at load, not later.
//
//   { "name": "Chunk", "layer": "Default", "active": true, "tag": "Untagged",
//     "pos": [0, 0, 40], "rot": [0, 90, 0], "scale": [1, 1, 1],
//     "components": [ { "type": "RouteChunk", "enabled": true, "fields": { "_blockCount": 2 } } ],
//     "children": [ ... ] }
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"

namespace eng {

class World;

struct TemplateComponent {
    TemplateComponent() = default;
    TemplateComponent(const TemplateComponent&) = default;
    TemplateComponent(TemplateComponent&&) noexcept = default;
    TemplateComponent& operator=(const TemplateComponent&) = default;
    TemplateComponent& operator=(TemplateComponent&&) noexcept = default;
    // Empties the fields from the innermost values out: a JSON value holding an array or an object
    // flattens its children into a heap list to destroy them, so a template let go of inside a
    // frame (a bundle unloaded in play) would allocate for each component.
    ~TemplateComponent();

    const TypeInfo* type = nullptr;
    bool enabled = true;
    nlohmann::json fields;
};

struct TemplateNode {
    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    bool active = true;
    Vec3 pos = Vec3::zero();
    Quat rot = Quat::identity();
    Vec3 scale = Vec3::one();
    std::vector<TemplateComponent> components;
    std::vector<TemplateNode> children;
};

class Template {
  public:
    // Null, with the reason logged, when the JSON is not a node tree or names an unknown script type,
    // an unknown field or an unknown layer. `source` names the file in the messages.
    static std::shared_ptr<Template> fromJson(const nlohmann::json& j, const std::string& source);
    // A scene file: {"roots": [node, ...]}.
    static std::shared_ptr<Template> sceneFromJson(const nlohmann::json& j, const std::string& source);
    // The template of a resource path (Resources::loadTemplate), so that a script field can name one;
    // null, logged, when there is none.
    static std::shared_ptr<const Template> load(std::string_view path);

    const std::string& name() const { return root_.name; }
    const TemplateNode& root() const { return root_; }

    // Builds the tree under parent (detached until complete), sets the fields and references, then
    // attaches it, which wakes and enables in tree order. The root gets rootName.
    Node& instantiate(World& world, Node* parent, const std::string& rootName, const Vec3* pos,
                      const Quat* rot) const;
    // For scenes: every root, each under no parent.
    void instantiateRoots(World& world) const;

  private:
    std::string source_;
    TemplateNode root_;
    std::vector<TemplateNode> roots_;
};

// Named layers (0 "Default" and the other built-in ones); the game defines its own names at start-up.
namespace Layers {
int nameToLayer(std::string_view name);  // -1 when unknown
std::string layerToName(int layer);
void define(int layer, std::string name);
// Forgets the name of a layer (0..31); the number stays usable, unnamed.
void undefine(int layer);
}  // namespace Layers

}  // namespace eng
