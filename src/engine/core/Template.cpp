/*
 * Parses JSON node trees into templates and builds live node trees, either from a template or from
 * an existing node. Both builds follow one order: make the whole tree detached while listing its
 * scripts, settle the references once the nodes exist, adopt the root into the world, then refresh
 * its active state. TemplateBuilder does the tree walk for both. The reference step differs: a
 * template sets its stored JSON fields through a CloneResolver, while a live copy has its scripts
 * remap their pointers through a LiveCloneMap.
 */
#include "engine/core/Template.h"

#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"

namespace eng {

namespace {

bool holdsValues(const nlohmann::json& j) {
    return (j.is_array() || j.is_object()) && !j.empty();
}

// Leaves the value empty, taking out only values that hold nothing (a number, a text, an empty array
// or object): destroying one of those allocates nothing. Without a stack of its own, so it walks
// down from the top for each branch it empties; field values are a few levels deep.
void emptyFromTheInside(nlohmann::json& root) {
    using Array = nlohmann::json::array_t;
    using Object = nlohmann::json::object_t;
    // Each pass follows the last elements down to a container whose last element holds nothing,
    // then removes from that container's back until one that holds values turns up. For [[1,2],3]
    // the first pass removes 3, the second removes 2 and 1 from the inner array, and the third
    // removes the now empty inner array.
    while (holdsValues(root)) {
        nlohmann::json* j = &root;
        for (;;) {
            nlohmann::json& last =
                j->is_array() ? j->get_ref<Array&>().back() : std::prev(j->get_ref<Object&>().end())->second;
            // Stopping here means the last element of j can be removed, so every pass takes out at
            // least one value and the outer loop ends. j is never empty at this point, which
            // back() and prev(end()) rely on.
            if (!holdsValues(last)) break;
            j = &last;
        }
        if (j->is_array()) {
            Array& a = j->get_ref<Array&>();
            while (!a.empty() && !holdsValues(a.back())) a.pop_back();
        } else {
            Object& o = j->get_ref<Object&>();
            while (!o.empty() && !holdsValues(std::prev(o.end())->second)) o.erase(std::prev(o.end()));
        }
    }
}

}  // namespace

TemplateComponent::~TemplateComponent() {
    // Runs before the member itself is destroyed, so the JSON destructor finds a container with no
    // children left. A moved-from component holds a null value, for which this does nothing.
    emptyFromTheInside(fields);
}

namespace {

// Fills out depth first and gives up at the first problem, leaving out partly filled; callers drop
// it then. Keys that are absent keep the defaults of TemplateNode. The where argument is the path
// of the parent, empty for a root.
bool parseNode(const nlohmann::json& j, TemplateNode& out, const std::string& source,
               const std::string& where) {
    // Logs and returns false, so that a check can report and leave in one return statement.
    auto fail = [&](const std::string& why) {
        Log::error("Template '" + source + "': " + where + ": " + why);
        return false;
    };
    if (!j.is_object()) return fail("a node must be an object");
    if (j.contains("name")) {
        if (!j["name"].is_string()) return fail("\"name\" must be a text");
        out.name = j["name"].get<std::string>();
    }
    // The path handed to the children as their where: a root "Chunk" gives "Chunk", and its child
    // "Door" gives "Chunk/Door".
    std::string here = where.empty() ? out.name : where + "/" + out.name;
    if (j.contains("tag")) {
        if (!j["tag"].is_string()) return fail("\"tag\" must be a text");
        out.tag = j["tag"].get<std::string>();
    }
    if (j.contains("layer")) {
        const auto& l = j["layer"];
        if (l.is_string()) {
            out.layer = Layers::nameToLayer(l.get<std::string>());
            if (out.layer < 0) return fail("unknown layer \"" + l.get<std::string>() + "\"");
        } else if (l.is_number_integer() && l.get<int>() >= 0 && l.get<int>() < 32) {
            // A number needs no name defined for that layer. 3 is accepted, while 3.0 is stored as
            // a float and falls to the error below.
            out.layer = l.get<int>();
        } else {
            return fail("\"layer\" must be a layer name or 0..31");
        }
    }
    if (j.contains("active")) {
        if (!j["active"].is_boolean()) return fail("\"active\" must be true or false");
        out.active = j["active"].get<bool>();
    }
    // The floats are written through the address of x, so Vec3 must keep x, y and z next to each
    // other in that order. The same holds for the scale.
    if (j.contains("pos") && !readFloats(j["pos"], &out.pos.x, 3)) return fail("\"pos\" must be [x, y, z]");
    if (j.contains("rot") && !readRotation(j["rot"], out.rot))
        return fail("\"rot\" must be Euler degrees or a quaternion");
    if (j.contains("scale") && !readFloats(j["scale"], &out.scale.x, 3))
        return fail("\"scale\" must be [x, y, z]");
    if (j.contains("components")) {
        if (!j["components"].is_array()) return fail("\"components\" must be an array");
        for (const auto& c : j["components"]) {
            if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
                return fail("a component needs a \"type\"");
            std::string type = c["type"].get<std::string>();
            TemplateComponent comp;
            // This points into the registry: a script type has to be registered before a template
            // using it is loaded, and stay registered while the template is in use.
            comp.type = TypeRegistry::find(type);
            if (!comp.type) return fail("unknown type \"" + type + "\"");
            if (c.contains("enabled")) {
                if (!c["enabled"].is_boolean())
                    return fail("\"enabled\" of " + type + " must be true or false");
                comp.enabled = c["enabled"].get<bool>();
            }
            if (c.contains("fields")) {
                if (!c["fields"].is_object()) return fail("\"fields\" of " + type + " must be an object");
                for (const auto& [key, value] : c["fields"].items()) {
                    const FieldInfo* f = comp.type->field(key);
                    if (!f) return fail("unknown field \"" + key + "\" of type " + type);
                    bool fits = true;
                    try {
                        // A field without a check accepts any value here and can still refuse it
                        // when the template is instantiated. The JSON library throws on a wrong
                        // value type, which the catch turns into an ordinary misfit.
                        fits = !f->check || f->check(value);
                    } catch (const std::exception&) {
                        fits = false;
                    }
                    if (!fits)
                        return fail("field \"" + key + "\" of type " + type +
                                    " has a value that does not fit");
                }
                // Copied only once each key and value has passed. The values stay JSON because a
                // reference can be resolved only against a particular clone.
                comp.fields = c["fields"];
            }
            out.components.push_back(std::move(comp));
        }
    }
    if (j.contains("children")) {
        if (!j["children"].is_array()) return fail("\"children\" must be an array");
        for (const auto& c : j["children"]) {
            TemplateNode child;
            // The nested call has already logged its reason, so the failure is passed up without a
            // second message, and one bad node rejects the whole tree.
            if (!parseNode(c, child, source, here)) return false;
            out.children.push_back(std::move(child));
        }
    }
    return true;
}

// Resolves {"ref": "path#Type"} against the new copy of the template.
class CloneResolver final : public RefResolver {
  public:
    explicit CloneResolver(Node& root) : root_(root) {}
    // Looks among the scripts of the node found for one whose registered name equals type exactly,
    // so the name of a base class does not match. When several scripts share the type, the first
    // in script order is returned. An empty type, or "Node", asks for the node itself.
    Object* resolve(std::string_view path, std::string_view type) override {
        Node* n = root_.findChild(path);
        if (!n) return nullptr;
        if (type.empty() || type == "Node") return n;
        for (int i = 0; i < n->scriptCount(); ++i) {
            Script* s = n->script(i);
            const TypeInfo* info = TypeRegistry::of(*s);
            if (info && info->name == type) return s;
        }
        return nullptr;
    }

  private:
    Node& root_;
};

// Pairs a new script with the component it was made from, until its fields are set. Both pointers
// are borrowed: the script belongs to its node, and comp points into the template, which must stay
// unchanged meanwhile.
struct Built {
    Script* script;
    const TemplateComponent* comp;
};

}  // namespace

std::shared_ptr<Template> Template::fromJson(const nlohmann::json& j, const std::string& source) {
    auto t = std::make_shared<Template>();
    t->source_ = source;
    if (!parseNode(j, t->root_, source, "")) return nullptr;
    return t;
}

// Fills roots_ and leaves root_ at its defaults, so a scene template is built with
// instantiateRoots, not instantiate. One bad root rejects the whole scene.
std::shared_ptr<Template> Template::sceneFromJson(const nlohmann::json& j, const std::string& source) {
    if (!j.is_object() || !j.contains("roots") || !j["roots"].is_array()) {
        Log::error("Scene '" + source + "': \"roots\" must be an array of nodes");
        return nullptr;
    }
    auto t = std::make_shared<Template>();
    t->source_ = source;
    for (const auto& r : j["roots"]) {
        TemplateNode n;
        if (!parseNode(r, n, source, "")) return nullptr;
        t->roots_.push_back(std::move(n));
    }
    return t;
}

struct TemplateBuilder {
    // Appends a node's own scripts before those of its children, so fields are later set parent
    // first. The raw parent pointer given to the children stays valid because returning the
    // unique_ptr moves only the pointer, not the node.
    static std::unique_ptr<Node> build(World& w, const TemplateNode& tn, Node* parent,
                                       std::vector<Built>& built) {
        auto n = std::make_unique<Node>(Node::Key{}, w, tn.name);
        n->parent_ = parent;
        n->tag_ = tn.tag;
        n->layer_ = tn.layer;
        n->activeSelf_ = tn.active;
        n->xform_.setLocalPosition(tn.pos);
        n->xform_.setLocalRotation(tn.rot);
        n->xform_.setLocalScale(tn.scale);
        for (const TemplateComponent& c : tn.components) {
            std::unique_ptr<Script> s = c.type->make();
            s->enabled_ = c.enabled;
            Script& ref = n->attach(std::move(s), false);
            built.push_back({&ref, &c});
        }
        // Exactly the template's children: one allocation instead of one per doubling.
        n->children_.reserve(tn.children.size());
        for (const TemplateNode& child : tn.children) n->children_.push_back(build(w, child, n.get(), built));
        // The children went straight into the list, so the node is told once, after the last of
        // them.
        n->childrenChanged();
        return n;
    }

    // Maps source nodes and scripts to their copies. find returns null for an object outside the
    // copied tree and for a script that was left out.
    struct LiveCloneMap : CloneMap {
        std::unordered_map<const Object*, Object*> table;
        Object* find(const Object* source) const override {
            auto it = table.find(source);
            return it == table.end() ? nullptr : it->second;
        }
    };

    // Walks the source like build, but takes values from live nodes. Destroyed scripts and
    // children are skipped, so the copy can be smaller than its source.
    static std::unique_ptr<Node> copy(World& w, const Node& src, Node* parent, LiveCloneMap& map,
                                      std::vector<Script*>& copied) {
        auto n = std::make_unique<Node>(Node::Key{}, w, src.name_);
        n->parent_ = parent;
        n->tag_ = src.tag_;
        n->layer_ = src.layer_;
        n->hideFlags_ = src.hideFlags_;
        n->activeSelf_ = src.activeSelf_;
        n->xform_.setLocalPosition(src.xform_.localPosition());
        n->xform_.setLocalRotation(src.xform_.localRotation());
        n->xform_.setLocalScale(src.xform_.localScale());
        for (const auto& s : src.scripts_) {
            if (s->isDestroyed()) continue;
            const TypeInfo* info = TypeRegistry::of(*s);
            // Without a registered copy function the script cannot be duplicated; the clone goes
            // on without it.
            if (!info || !info->copy) {
                Log::warning("Clone of '" + src.name_ +
                             "' leaves out a script whose type is not registered as copyable");
                continue;
            }
            Script& made = n->attach(info->copy(*s), false);
            map.table[s.get()] = &made;
            copied.push_back(&made);
        }
        map.table[&src] = n.get();
        // Room for the source's children at once (a copy inside a frame grew its list once per
        // doubling); copies that later take more children reserve for them in remapReferences.
        n->children_.reserve(src.children_.size());
        for (const auto& c : src.children_)
            if (!c->isDestroyed()) n->children_.push_back(copy(w, *c, n.get(), map, copied));
        n->childrenChanged();
        return n;
    }
};

Node& Template::instantiate(World& world, Node* parent, const std::string& rootName, const Vec3* pos,
                            const Quat* rot) const {
    std::vector<Built> built;
    std::unique_ptr<Node> root = TemplateBuilder::build(world, root_, nullptr, built);
    // Renamed before the fields are set, so that errors about the root's scripts show the final
    // name.
    root->setName(rootName);
    CloneResolver resolver(*root);
    // Fields are set only after the whole tree is built, so a script on the first child can refer
    // to the last one. A field that fails is logged and passed over; the rest are still set.
    for (const Built& b : built) {
        for (const auto& [key, value] : b.comp->fields.items()) {
            // Looked up by name again, because registering the type anew replaces its entry in
            // place and may change its fields after loading.
            const FieldInfo* f = b.comp->type->field(key);
            bool ok = false;
            try {
                ok = f && f->set(*b.script, value, resolver);
            } catch (const std::exception&) {
                ok = false;
            }
            if (!ok)
                Log::error("Template '" + source_ + "': field \"" + key + "\" of " + b.comp->type->name +
                           " on '" + b.script->node().name() +
                           "' has a value that does not fit or a reference that is not found");
        }
    }
    Node& ref = *root;
    world.adoptQuiet(std::move(root), parent);
    // Applied after adoption, when the parent is known, and before the active state is refreshed.
    // A null pointer keeps the local value from the template.
    if (pos) ref.xform().setPosition(*pos);
    if (rot) ref.xform().setRotation(*rot);
    world.refreshActive(ref, parent ? parent->isActiveInTree() : true);
    return ref;
}

// Wraps each root in a temporary template, because instantiate builds root_. Roots are completed
// one after another, and a reference resolves only within its own root.
void Template::instantiateRoots(World& world) const {
    for (const TemplateNode& r : roots_) {
        Template one;
        one.source_ = source_;
        one.root_ = r;
        one.instantiate(world, nullptr, r.name, nullptr, nullptr);
    }
}

// ---- World::clone ---------------------------------------------------------------------------------

Node& World::clone(const Template& tpl, Node* parent) {
    return tpl.instantiate(*this, parent, tpl.name() + "(Clone)", nullptr, nullptr);
}

Node& World::clone(const Template& tpl, Vec3 pos, Quat rot, Node* parent) {
    return tpl.instantiate(*this, parent, tpl.name() + "(Clone)", &pos, &rot);
}

// Returns a copy that is not yet in the world and belongs to the caller; admit puts it in.
std::unique_ptr<Node> World::cloneAside(const Node& src) {
    TemplateBuilder::LiveCloneMap map;
    std::vector<Script*> copied;
    std::unique_ptr<Node> root = TemplateBuilder::copy(*this, src, nullptr, map, copied);
    // Needs the finished map: remapping during the walk would miss objects copied later.
    for (Script* s : copied) s->remapReferences(map);
    root->setName(src.name() + "(Clone)");
    // A copy's root is what its owner destroys later (World::destroy holds it by a Ref until the end
    // of that frame): its liveness token is made with the copy rather than inside that frame.
    root->lifeToken();
    return root;
}

Node& World::admit(std::unique_ptr<Node> n, Node* parent) {
    Node& ref = *n;
    // Its scripts were counted when they were attached aside, where no search could find them: a
    // search that missed since then must look again.
    ++scriptsAttached_;
    adoptQuiet(std::move(n), parent);
    refreshActive(ref, parent ? parent->isActiveInTree() : true);
    return ref;
}

// With keepWorld the copy stays where the source is; otherwise it keeps the source's local values
// under the new parent. For a source at local x 1 under a plain parent at x 10, cloned to no
// parent, the copy lands at x 11 with keepWorld and at x 1 without. The scale stays local in both
// cases.
Node& World::clone(const Node& src, Node* parent, bool keepWorld) {
    std::unique_ptr<Node> root = cloneAside(src);
    Node& ref = *root;
    Vec3 pos = src.xform().position();
    Quat rot = src.xform().rotation();
    adoptQuiet(std::move(root), parent);
    if (keepWorld) {
        ref.xform().setPosition(pos);
        ref.xform().setRotation(rot);
    }
    refreshActive(ref, parent ? parent->isActiveInTree() : true);
    return ref;
}

Node& World::clone(const Node& src, Vec3 pos, Quat rot, Node* parent) {
    // The inner clone has already refreshed the active state when the position and rotation are
    // set.
    Node& n = clone(src, parent, false);
    n.xform().setPosition(pos);
    n.xform().setRotation(rot);
    return n;
}

std::shared_ptr<const Template> Template::load(std::string_view path) {
    return Resources::loadTemplate(path);
}

}  // namespace eng
