/*
 * Turns glTF 2.0 bytes into meshes, materials, a node list and animation curves in the engine's
 * axes, and keeps loaded models in a process-wide cache. load() finds and reads the file,
 * fromBytes() converts it, and resolve() takes a "path#mesh" reference through load() to one mesh.
 * The conversion runs in a fixed order, materials, meshes, nodes, animations, because each step
 * looks up results of earlier ones by index. The cache belongs to one content root and is emptied
 * when the root changes; its lock covers only the table lookups, not the reading and parsing.
 */
#include "engine/render/Model.h"

#include <tiny_gltf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <optional>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/platform/FileRead.h"
#include "engine/render/MeshRenderer.h"

namespace eng {

namespace {

// Both tables and the root are touched only with the lock held, and follow() relies on its caller
// holding it. The transparent std::less<> allows lookups by string_view without building a string.
struct Cache {
    std::mutex lock;
    std::string root;  // the content root the entries come from
    std::map<std::string, std::shared_ptr<const Model>, std::less<>> models;
    std::set<std::string, std::less<>> missing;  // references already reported
    // Entries of another content root say nothing of this one (a miss there may be a model here).
    void follow(const std::string& now) {
        if (now == root) return;
        root = now;
        models.clear();
        missing.clear();
    }
};
Cache& cache() {
    // Made on first use, which C++ guarantees to happen once even when several threads arrive
    // together.
    static Cache c;
    return c;
}

// Images are files beside the model that materials name by path; the loader need not decode them.
bool skipImage(tinygltf::Image*, const int, std::string*, std::string*, int, int, const unsigned char*, int,
               void*) {
    // True reports success to tinygltf, so loading goes on; imagePath() later needs only the uri.
    return true;
}

// Element `i` of an accessor as `n` floats (float components only); false when out of range.
class Reader {
  public:
    // Any index out of range, unknown type or range outside the data leaves data_ null, so callers
    // must test ok() first. An accessor of -1, meaning the attribute is absent, takes the same way
    // out.
    Reader(const tinygltf::Model& m, int accessor) {
        if (accessor < 0 || accessor >= static_cast<int>(m.accessors.size())) return;
        const auto& a = m.accessors[static_cast<std::size_t>(accessor)];
        if (a.bufferView < 0 || a.bufferView >= static_cast<int>(m.bufferViews.size())) return;
        const auto& v = m.bufferViews[static_cast<std::size_t>(a.bufferView)];
        if (v.buffer < 0 || v.buffer >= static_cast<int>(m.buffers.size())) return;
        const auto& b = m.buffers[static_cast<std::size_t>(v.buffer)];
        const int comps = tinygltf::GetNumComponentsInType(static_cast<std::uint32_t>(a.type));
        const int size = tinygltf::GetComponentSizeInBytes(static_cast<std::uint32_t>(a.componentType));
        if (comps <= 0 || size <= 0) return;
        const std::size_t elem = static_cast<std::size_t>(comps) * static_cast<std::size_t>(size);
        // In glTF a byteStride of 0 means tightly packed elements, so the step is then the
        // element's own size.
        const std::size_t stride = v.byteStride ? v.byteStride : elem;
        const std::size_t start = v.byteOffset + a.byteOffset;
        // The last element needs only its own bytes, not a whole stride: three float triples at
        // stride 16 need 16 * 2 + 12 = 44 bytes, not 48. The range must fit both the buffer and
        // its view. An empty accessor skips the test, as count - 1 would wrap around.
        if (a.count > 0 && (start + stride * (a.count - 1) + elem > b.data.size() ||
                            a.byteOffset + stride * (a.count - 1) + elem > v.byteLength))
            return;
        data_ = b.data.data() + start;
        count_ = a.count, comps_ = comps, type_ = a.componentType, stride_ = stride, size_ = size;
    }
    bool ok() const { return data_ != nullptr; }
    std::size_t count() const { return count_; }
    int components() const { return comps_; }
    // Neither i nor c is checked here; callers keep i below count() and c below components().
    // Integers come out as their stored value, a byte of 255 as 255.0.
    float get(std::size_t i, int c) const {
        const unsigned char* p =
            data_ + i * stride_ + static_cast<std::size_t>(c) * static_cast<std::size_t>(size_);
        switch (type_) {
            case TINYGLTF_COMPONENT_TYPE_FLOAT: {
                float f;
                // Copied rather than read through a float pointer, because the bytes need not be
                // aligned for a float.
                std::memcpy(&f, p, 4);
                return f;
            }
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
                return static_cast<float>(*p);
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                std::uint16_t s;
                std::memcpy(&s, p, 2);
                return static_cast<float>(s);
            }
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
                std::uint32_t u;
                std::memcpy(&u, p, 4);
                return static_cast<float>(u);
            }
            default:
                return 0.0f;
        }
    }
    // Kept apart from get() because a float holds whole numbers exactly only up to 16777216, and
    // larger indices would be rounded.
    std::uint32_t index(std::size_t i) const {
        const unsigned char* p = data_ + i * stride_;
        switch (type_) {
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
                return *p;
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                std::uint16_t s;
                std::memcpy(&s, p, 2);
                return s;
            }
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
                std::uint32_t u;
                std::memcpy(&u, p, 4);
                return u;
            }
            default:
                // The largest value stands for an unreadable index type; the range test in
                // fromBytes() then rejects the model instead of drawing wrong triangles.
                return 0xFFFFFFFFu;
        }
    }
    int componentType() const { return type_; }

  private:
    const unsigned char* data_ = nullptr;
    std::size_t count_ = 0, stride_ = 0;
    int comps_ = 0, type_ = 0, size_ = 0;
};

// glTF is right-handed: mirroring x turns it into the engine's left-handed axes.
Vec3 mirrored(Vec3 v) {
    return {-v.x, v.y, v.z};
}
// The matching change for rotations: a turn about x looks the same in the mirror, while turns
// about y and z run the other way. A quarter turn about y, (0, 0.707, 0, 0.707), becomes (0,
// -0.707, 0, 0.707). Positions and rotations must both be mirrored or children land in the wrong
// place.
Quat mirrored(Quat q) {
    return {q.x, -q.y, -q.z, q.w};
}

std::string joinPath(std::string_view folder, std::string_view uri) {
    std::string out(folder);
    // No slash for a model at the content root, so "skin" stays "skin" and does not become
    // "/skin".
    if (!out.empty()) out += '/';
    out += uri;
    return out;
}

// The image's resource path without ".png" ("" when it is embedded or not a relative file name).
std::string imagePath(const tinygltf::Model& m, int textureIndex, std::string_view folder) {
    if (textureIndex < 0 || textureIndex >= static_cast<int>(m.textures.size())) return {};
    const int source = m.textures[static_cast<std::size_t>(textureIndex)].source;
    if (source < 0 || source >= static_cast<int>(m.images.size())) return {};
    std::string uri = m.images[static_cast<std::size_t>(source)].uri;
    // Only paths below the model's folder pass. The test for two dots is a plain search, so a name
    // like "a..b.png" is turned away too.
    if (uri.empty() || uri.starts_with("data:") || uri.find("..") != std::string::npos || uri.front() == '/')
        return {};
    // Only ".png" is cut off: "skin.png" beside "Models/Runner" gives "Models/skin", while a name
    // with another ending keeps it.
    if (uri.ends_with(".png")) uri.resize(uri.size() - 4);
    return joinPath(folder, uri);
}

// Unwraps consecutive angles so a turn through 180 degrees keeps going instead of jumping back.
float nearestTurn(float previous, float angle) {
    while (angle - previous > 180.0f) angle -= 360.0f;
    while (angle - previous < -180.0f) angle += 360.0f;
    // From 170 to -170 the difference is -340, so 360 is added and the result is 190: a step of 20
    // degrees instead of a sweep back through 340.
    return angle;
}

}  // namespace

// Of several meshes with one name the first is found. The pointer leads into meshes_, so it lives
// no longer than the model.
const Model::ModelMesh* Model::mesh(std::string_view name) const {
    for (std::size_t i = 0; i < meshes_.size(); ++i)
        if (meshes_[i].mesh && meshes_[i].mesh->name == name) return &meshes_[i];
    return nullptr;
}

const Model::Animation* Model::animation(std::string_view name) const {
    for (const Animation& a : animations_)
        if (a.name == name) return &a;
    return nullptr;
}

// Walks from the node up to its root and puts each name in front, giving for example
// "Hips/Spine/Head" with the root's name included. An index out of range gives an empty path. The
// guard ends the walk after 256 levels, whatever the parent links say.
std::string Model::nodePath(int i) const {
    std::string out;
    for (int guard = 0; i >= 0 && i < static_cast<int>(nodes_.size()) && guard < 256; ++guard) {
        const ModelNode& n = nodes_[static_cast<std::size_t>(i)];
        out = out.empty() ? n.name : n.name + "/" + out;
        i = n.parent;
    }
    return out;
}

// Makes one world node per model node and returns the first root, or null for a model without
// nodes. Further roots are created beside it under the same parent, so the returned node does not
// always hold the whole model.
Node* Model::instantiate(World& world, Node* parent) const {
    std::vector<Node*> made(nodes_.size(), nullptr);
    Node* first = nullptr;
    // Parents come before their children in nodes_ (the reader orders them so).
    for (std::size_t i = 0; i < nodes_.size(); ++i) {
        const ModelNode& n = nodes_[i];
        // made[] already holds the parent here; a child listed before its parent would find null
        // and end up without it.
        Node* up = n.parent >= 0 ? made[static_cast<std::size_t>(n.parent)] : parent;
        Node& node = world.create(n.name, up);
        node.xform().setLocalPosition(n.position);
        node.xform().setLocalRotation(n.rotation);
        node.xform().setLocalScale(n.scale);
        if (n.mesh >= 0) {
            auto& r = node.add<MeshRenderer>();
            const ModelMesh& mm = meshes_[static_cast<std::size_t>(n.mesh)];
            // A name rather than a pointer: the renderer resolves it through the cache when first
            // asked for its mesh, so path_ has to be a path that load() accepts.
            r.mesh = path_ + "#" + mm.mesh->name;
            r.sharedMaterials = mm.materials;
        }
        made[i] = &node;
        if (!first && n.parent < 0) first = &node;
    }
    return first;
}

// Returns null, with the reason logged, when the file does not parse or a mesh breaks a rule; a
// half-built model is never handed out. The folder is what image names are joined to, and source
// becomes the model's path and the prefix of its material names.
std::shared_ptr<Model> Model::fromBytes(std::string_view bytes, std::string_view folder,
                                        const std::string& source) {
    tinygltf::TinyGLTF loader;
    loader.SetImageLoader(&skipImage, nullptr);
    tinygltf::Model g;
    std::string err, warn;
    // The directory where the loader looks for buffers that a .gltf names as separate files.
    const std::string base = Resources::contentRoot() + (folder.empty() ? "" : "/" + std::string(folder));
    bool ok = false;
    // Binary glTF starts with these four characters; everything else is tried as JSON text. The
    // content decides, not the file extension.
    if (bytes.size() >= 4 && bytes.substr(0, 4) == "glTF") {
        ok =
            loader.LoadBinaryFromMemory(&g, &err, &warn, reinterpret_cast<const unsigned char*>(bytes.data()),
                                        static_cast<unsigned>(bytes.size()), base);
    } else {
        ok = loader.LoadASCIIFromString(&g, &err, &warn, bytes.data(), static_cast<unsigned>(bytes.size()),
                                        base);
    }
    if (!ok) {
        Log::error("Model '" + source + "': " + (err.empty() ? "not a glTF 2.0 file" : err));
        return nullptr;
    }
    auto model = std::make_shared<Model>();
    model->path_ = source;

    // Materials, shared by the meshes that use them.
    std::vector<std::shared_ptr<const Material>> materials;
    // One entry per glTF material in the same order, so a primitive's material number indexes this
    // list directly.
    for (const auto& gm : g.materials) {
        auto m = std::make_shared<Material>();
        m->name = source + "#" + gm.name;
        m->shader = "Lit/Texture";
        const auto& f = gm.pbrMetallicRoughness.baseColorFactor;
        if (f.size() == 4)
            m->color = {static_cast<float>(f[0]), static_cast<float>(f[1]), static_cast<float>(f[2]),
                        static_cast<float>(f[3])};
        m->texture = imagePath(g, gm.pbrMetallicRoughness.baseColorTexture.index, folder);
        materials.push_back(std::move(m));
    }
    // One plain material shared by all primitives that name none or one out of range, so each
    // sub-mesh still has a slot.
    const std::shared_ptr<const Material> fallback = std::make_shared<Material>();

    for (const auto& gm : g.meshes) {
        auto mesh = std::make_shared<Mesh>();
        mesh->name = gm.name;
        std::vector<Vec3> pos, nrm;
        std::vector<Vec2> uv;
        std::vector<std::vector<std::uint16_t>> subs;
        ModelMesh out;
        // One primitive without usable normals or uvs clears the flag for the whole mesh, since
        // the mesh keeps these arrays either complete or not at all.
        bool allNormals = true, allUv = true;
        // Morph targets become blend shapes, named by the mesh's "targetNames" extra (else "shape<i>");
        // a primitive without a target of that index adds zero offsets.
        std::size_t targetCount = 0;
        for (const auto& prim : gm.primitives)
            if (prim.mode == TINYGLTF_MODE_TRIANGLES)
                targetCount = std::max(targetCount, prim.targets.size());
        std::vector<std::vector<Vec3>> shapePos(targetCount), shapeNrm(targetCount);
        for (const auto& prim : gm.primitives) {
            // Other modes, such as lines and strips, are passed over. Sub-meshes and materials are
            // appended together below, so slot i still belongs to sub-mesh i after a skip.
            if (prim.mode != TINYGLTF_MODE_TRIANGLES) continue;
            auto at = [&](const char* name) {
                auto it = prim.attributes.find(name);
                return it == prim.attributes.end() ? -1 : it->second;
            };
            Reader p(g, at("POSITION")), n(g, at("NORMAL")), t(g, at("TEXCOORD_0")), ix(g, prim.indices);
            if (!p.ok() || p.components() != 3 || p.componentType() != TINYGLTF_COMPONENT_TYPE_FLOAT) {
                Log::error("Model '" + source + "': mesh '" + gm.name + "' has no float positions");
                return nullptr;
            }
            // All primitives share one vertex list, and this is where the current one starts:
            // after a first primitive of 24 vertices, index 0 of the second becomes 24.
            const std::size_t base = pos.size();
            // Tested before anything is appended. With at most 65534 vertices the highest index is
            // 65533, so the narrowing to 16 bits further down loses nothing and never yields the
            // reserved 65535.
            if (base + p.count() > static_cast<std::size_t>(Mesh::kMaxVertices)) {
                Log::error("Model '" + source + "': mesh '" + gm.name + "' has too many vertices");
                return nullptr;
            }
            // The count must equal that of the positions, because the loop below reads both with
            // the same i.
            const bool hasN = n.ok() && n.components() == 3 && n.count() == p.count();
            const bool hasT = t.ok() && t.components() == 2 && t.count() == p.count() &&
                              t.componentType() == TINYGLTF_COMPONENT_TYPE_FLOAT;
            allNormals = allNormals && hasN;
            allUv = allUv && hasT;
            for (std::size_t i = 0; i < p.count(); ++i) {
                pos.push_back(mirrored(Vec3{p.get(i, 0), p.get(i, 1), p.get(i, 2)}));
                // The filler keeps this array in step with the positions for later primitives; it
                // never reaches the mesh, as allNormals is already false then. The zero uvs work
                // the same way.
                nrm.push_back(hasN ? mirrored(Vec3{n.get(i, 0), n.get(i, 1), n.get(i, 2)}) : Vec3::up());
                // glTF's v runs down the picture; the engine's up from its bottom.
                uv.push_back(hasT ? Vec2{t.get(i, 0), 1.0f - t.get(i, 1)} : Vec2::zero());
            }
            // Every primitive adds p.count() entries to every shape, even to shapes it lacks;
            // otherwise the offsets of later primitives would slide onto the wrong vertices and
            // addBlendShape() would refuse the length.
            for (std::size_t k = 0; k < targetCount; ++k) {
                int dp = -1, dn = -1;
                if (k < prim.targets.size()) {
                    const auto& target = prim.targets[k];
                    if (auto it = target.find("POSITION"); it != target.end()) dp = it->second;
                    if (auto it = target.find("NORMAL"); it != target.end()) dn = it->second;
                }
                Reader d(g, dp), dnr(g, dn);
                const bool hasD = d.ok() && d.components() == 3 && d.count() == p.count();
                const bool hasDn = dnr.ok() && dnr.components() == 3 && dnr.count() == p.count();
                for (std::size_t i = 0; i < p.count(); ++i) {
                    // Offsets are mirrored like positions: the difference of two mirrored points
                    // is the mirrored difference.
                    shapePos[k].push_back(hasD ? mirrored(Vec3{d.get(i, 0), d.get(i, 1), d.get(i, 2)})
                                               : Vec3::zero());
                    shapeNrm[k].push_back(hasDn ? mirrored(Vec3{dnr.get(i, 0), dnr.get(i, 1), dnr.get(i, 2)})
                                                : Vec3::zero());
                }
            }
            std::vector<std::uint16_t> tris;
            // Without readable indices the vertices are taken in order, three to a triangle.
            const std::size_t count = ix.ok() ? ix.count() : p.count();
            if (count % 3 != 0) {
                Log::error("Model '" + source + "': mesh '" + gm.name + "' has a broken triangle list");
                return nullptr;
            }
            tris.reserve(count);
            for (std::size_t i = 0; i < count; i += 3) {
                std::uint32_t v[3];
                for (int k = 0; k < 3; ++k) {
                    v[k] = ix.ok() ? ix.index(i + static_cast<std::size_t>(k))
                                   : static_cast<std::uint32_t>(i + static_cast<std::size_t>(k));
                    // Compared with this primitive's own count before base is added; afterwards an
                    // index too large could point at another primitive's vertices unnoticed.
                    if (v[k] >= p.count()) {
                        Log::error("Model '" + source + "': mesh '" + gm.name +
                                   "' indexes past its vertices");
                        return nullptr;
                    }
                }
                // Mirroring turns the winding: swap two corners so faces keep facing out.
                tris.push_back(static_cast<std::uint16_t>(base + v[0]));
                // With base 24, the triangle 0, 1, 2 is stored as 24, 26, 25.
                tris.push_back(static_cast<std::uint16_t>(base + v[2]));
                tris.push_back(static_cast<std::uint16_t>(base + v[1]));
            }
            subs.push_back(std::move(tris));
            const int mi = prim.material;
            out.materials.push_back(mi >= 0 && mi < static_cast<int>(materials.size())
                                        ? materials[static_cast<std::size_t>(mi)]
                                        : fallback);
        }
        // Vertices go in first, since the normals, uvs, triangles and shapes that follow are
        // checked against vertexCount().
        mesh->setVertices(std::move(pos));
        if (allNormals) mesh->setNormals(std::move(nrm));
        if (allUv) mesh->setUV(std::move(uv));
        for (std::size_t s = 0; s < subs.size(); ++s)
            mesh->setTriangles(std::move(subs[s]), static_cast<int>(s));
        // Has to follow the triangles, because these normals are computed from the faces.
        if (!allNormals) mesh->recalculateNormals();
        std::vector<std::string> targetNames;
        if (gm.extras.Has("targetNames") && gm.extras.Get("targetNames").IsArray()) {
            const auto& names = gm.extras.Get("targetNames");
            // An entry that is not a string still takes its place as an empty name, so names and
            // targets keep the same numbering.
            for (std::size_t k = 0; k < names.ArrayLen(); ++k)
                targetNames.push_back(names.Get(static_cast<int>(k)).IsString()
                                          ? names.Get(static_cast<int>(k)).Get<std::string>()
                                          : std::string());
        }
        for (std::size_t k = 0; k < targetCount; ++k) {
            std::string shape = k < targetNames.size() && !targetNames[k].empty()
                                    ? targetNames[k]
                                    : "shape" + std::to_string(k);
            // Shape names must be unique in a mesh. If targets 0 and 2 are both called "Smile",
            // the second becomes "Smile_2".
            if (mesh->blendShapeIndex(shape) >= 0) shape += "_" + std::to_string(k);
            // Normal offsets fit only the file's own normals, so they are left out when the
            // normals were recalculated.
            mesh->addBlendShape(std::move(shape), std::move(shapePos[k]),
                                allNormals ? std::move(shapeNrm[k]) : std::vector<Vec3>{});
        }
        mesh->recalculateBounds();
        out.mesh = std::move(mesh);
        // Every glTF mesh adds exactly one entry, so a node's mesh number is valid for meshes_ as
        // it stands.
        model->meshes_.push_back(std::move(out));
    }

    // Nodes in an order where parents come first, from the default scene's roots (else every root).
    std::vector<int> parentOf(g.nodes.size(), -1);
    // Needed only to find the roots when the file names no default scene: a node that is nobody's
    // child is one.
    for (std::size_t i = 0; i < g.nodes.size(); ++i)
        for (int c : g.nodes[i].children)
            if (c >= 0 && c < static_cast<int>(g.nodes.size()))
                parentOf[static_cast<std::size_t>(c)] = static_cast<int>(i);
    std::vector<int> roots;
    if (g.defaultScene >= 0 && g.defaultScene < static_cast<int>(g.scenes.size()))
        roots = g.scenes[static_cast<std::size_t>(g.defaultScene)].nodes;
    else
        for (std::size_t i = 0; i < g.nodes.size(); ++i)
            if (parentOf[i] < 0) roots.push_back(static_cast<int>(i));
    // Maps a glTF node number to its place in nodes_, -1 while it is not placed. The animations
    // use it to find their targets.
    std::vector<int> ours(g.nodes.size(), -1);
    std::vector<std::pair<int, int>> todo;  // (glTF node, our parent)
    // Pushed in reverse because the list is worked from its end: roots A, B go in as B, A and come
    // out as A, B. Children are pushed the same way, which keeps the file's order among siblings.
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) todo.push_back({*it, -1});
    while (!todo.empty()) {
        auto [gi, parent] = todo.back();
        todo.pop_back();
        // A node is placed once, even if it is listed twice or is its own ancestor; this is also
        // what makes the loop end on such a file.
        if (gi < 0 || gi >= static_cast<int>(g.nodes.size()) || ours[static_cast<std::size_t>(gi)] >= 0)
            continue;
        const auto& gn = g.nodes[static_cast<std::size_t>(gi)];
        ModelNode n;
        n.name = gn.name.empty() ? "Node" + std::to_string(gi) : gn.name;
        n.parent = parent;
        if (gn.translation.size() == 3)
            n.position =
                mirrored(Vec3{static_cast<float>(gn.translation[0]), static_cast<float>(gn.translation[1]),
                              static_cast<float>(gn.translation[2])});
        // glTF and Quat both order the parts x, y, z, w, so they are passed straight through
        // before mirroring.
        if (gn.rotation.size() == 4)
            n.rotation =
                mirrored(Quat{static_cast<float>(gn.rotation[0]), static_cast<float>(gn.rotation[1]),
                              static_cast<float>(gn.rotation[2]), static_cast<float>(gn.rotation[3])});
        // Not mirrored: a factor along x is the same on both sides of the mirror.
        if (gn.scale.size() == 3)
            n.scale = {static_cast<float>(gn.scale[0]), static_cast<float>(gn.scale[1]),
                       static_cast<float>(gn.scale[2])};
        // With -1 the node stays a plain one, and instantiate() gives it no renderer.
        n.mesh = gn.mesh >= 0 && gn.mesh < static_cast<int>(model->meshes_.size()) ? gn.mesh : -1;
        const int index = static_cast<int>(model->nodes_.size());
        // Recorded as soon as the place is known; the children pushed below carry the same index
        // as their parent.
        ours[static_cast<std::size_t>(gi)] = index;
        model->nodes_.push_back(std::move(n));
        for (auto c = gn.children.rbegin(); c != gn.children.rend(); ++c) todo.push_back({*c, index});
    }

    // Animations: each channel becomes curves of the engine's clip properties.
    for (const auto& ga : g.animations) {
        Animation anim;
        anim.name = ga.name;
        for (const auto& ch : ga.channels) {
            if (ch.sampler < 0 || ch.sampler >= static_cast<int>(ga.samplers.size())) continue;
            if (ch.target_node < 0 || ch.target_node >= static_cast<int>(ours.size())) continue;
            const int node = ours[static_cast<std::size_t>(ch.target_node)];
            // The target lies outside the nodes taken over, for example in another scene, so there
            // is no path to animate.
            if (node < 0) continue;
            const auto& s = ga.samplers[static_cast<std::size_t>(ch.sampler)];
            // The input holds the key times, the output the values.
            Reader in(g, s.input), out(g, s.output);
            if (!in.ok() || !out.ok() || in.count() == 0 || out.count() < in.count()) continue;
            const std::string path = model->nodePath(node);
            const bool step = s.interpolation == "STEP";
            // Builds one curve per axis in two passes: first the keys with flat slopes, then the
            // slopes, since the slope after a key depends on the key that follows. valueOf(k)
            // returns key k already in engine axes.
            auto addCurves = [&](const char* property, int axes, auto valueOf) {
                std::vector<Curve> curves(static_cast<std::size_t>(axes));
                for (std::size_t k = 0; k < in.count(); ++k) {
                    const float t = in.get(k, 0);
                    // The clip is as long as the latest key over all its channels.
                    anim.length = std::max(anim.length, t);
                    const Vec3 v = valueOf(k);
                    for (int a = 0; a < axes; ++a) {
                        float value = (&v.x)[a];
                        Curve& c = curves[static_cast<std::size_t>(a)];
                        // Compared with the last stored key, which is itself unwrapped, so full
                        // turns add up: 350, 10, 30 is stored as 350, 370, 390. Each axis is
                        // unwrapped by itself.
                        if (c.length() > 0 && std::string_view(property) == "localEulerAngles")
                            value = nearestTurn(c.key(c.length() - 1).value, value);
                        // Linear keys: each key's slopes are those of its segments.
                        c.addKey(t, value, 0.0f, 0.0f);
                    }
                }
                for (int a = 0; a < axes; ++a) {
                    Curve& c = curves[static_cast<std::size_t>(a)];
                    std::vector<Keyframe> keys = c.keys();
                    for (std::size_t k = 0; k < keys.size() && !step; ++k) {
                        // The slope is value change over time. For keys (0 s, 0), (0.5 s, 2), (1
                        // s, 2) the middle key gets 4 coming in and 0 going out; the outer sides
                        // of the first and last key get 0. The lower limit on the time step avoids
                        // a division by zero when two keys share a time.
                        const float before = k > 0 ? (keys[k].value - keys[k - 1].value) /
                                                         std::max(1e-6f, keys[k].time - keys[k - 1].time)
                                                   : 0.0f;
                        const float after = k + 1 < keys.size()
                                                ? (keys[k + 1].value - keys[k].value) /
                                                      std::max(1e-6f, keys[k + 1].time - keys[k].time)
                                                : 0.0f;
                        keys[k].inTangent = before;
                        keys[k].outTangent = after;
                    }
                    Channel cc;
                    cc.path = path;
                    // Gives names such as "localPosition.x", one channel per axis.
                    cc.property = std::string(property) + "." + "xyz"[a];
                    cc.curve = Curve(std::move(keys));
                    anim.curves.push_back(std::move(cc));
                }
            };
            // The component count is checked because the value function reads exactly that many
            // per key. Target paths other than these three add no curves.
            if (ch.target_path == "rotation" && out.components() == 4) {
                addCurves("localEulerAngles", 3, [&](std::size_t k) {
                    const Quat q = mirrored(Quat{out.get(k, 0), out.get(k, 1), out.get(k, 2), out.get(k, 3)});
                    // Normalized first, since stored quaternions are often slightly off unit
                    // length and the angle formulas expect unit ones.
                    return q.normalized().eulerAngles();
                });
            } else if (ch.target_path == "translation" && out.components() == 3) {
                addCurves("localPosition", 3, [&](std::size_t k) {
                    return mirrored(Vec3{out.get(k, 0), out.get(k, 1), out.get(k, 2)});
                });
            } else if (ch.target_path == "scale" && out.components() == 3) {
                addCurves("localScale", 3, [&](std::size_t k) {
                    return Vec3{out.get(k, 0), out.get(k, 1), out.get(k, 2)};
                });
            }
        }
        model->animations_.push_back(std::move(anim));
    }
    return model;
}

// Returns the cached model or reads it from disk. A failure is logged and not remembered, so each
// further call looks for the file again; it is resolve() that remembers misses.
std::shared_ptr<const Model> Model::load(std::string_view path) {
    Cache& c = cache();
    const std::string root = Resources::contentRoot();
    {
        std::lock_guard<std::mutex> hold(c.lock);
        c.follow(root);
        if (auto it = c.models.find(path); it != c.models.end()) return it->second;
    }
    std::optional<std::string> file;
    // When both files exist the .glb is taken.
    for (const char* ext : {".glb", ".gltf"})
        if (Resources::exists(path, ext)) {
            file = Resources::filePath(path, ext);
            break;
        }
    if (!file) {
        Log::error("Model not found: '" + std::string(path) + "'");
        return nullptr;
    }
    std::string why;
    const std::optional<std::string> read = readWholeFile(*file, &why);
    if (!read) {
        Log::error("Model '" + std::string(path) + "' cannot be read: " + why);
        return nullptr;
    }
    const std::string& bytes = *read;
    const std::size_t slash = path.rfind('/');
    // "Models/Runner" gives the folder "Models"; a path without a slash gives an empty one.
    const std::string_view folder =
        slash == std::string_view::npos ? std::string_view{} : path.substr(0, slash);
    std::shared_ptr<const Model> m = fromBytes(bytes, folder, std::string(path));
    if (!m) return nullptr;
    std::lock_guard<std::mutex> hold(c.lock);
    // Another thread may have loaded the same path while the lock was free. emplace() then keeps
    // the earlier model and this one is dropped, so all callers share one object.
    return c.models.emplace(std::string(path), std::move(m)).first->second;
}

// The returned pointer leads into a model held by the cache, so it is good only until
// unloadCache() or a change of content root, unless the caller also holds the model. MeshRenderer
// copies the shared mesh and materials out of it at once. A name without '#' is no model reference
// and gives null without a log line.
const Model::ModelMesh* Model::resolve(std::string_view reference) {
    const std::size_t hash = reference.find('#');
    if (hash == std::string_view::npos) return nullptr;
    Cache& c = cache();
    const std::string root = Resources::contentRoot();
    {
        std::lock_guard<std::mutex> hold(c.lock);
        c.follow(root);
        // A known miss answers null silently, so a renderer asking every frame neither touches the
        // disk nor fills the log.
        if (c.missing.count(reference)) return nullptr;
    }
    // The lock must be free here: load() takes the same mutex, which is not recursive, and would
    // otherwise block forever.
    const auto model = load(reference.substr(0, hash));
    const ModelMesh* mesh = model ? model->mesh(reference.substr(hash + 1)) : nullptr;
    if (!mesh) {
        // When the model itself failed, load() has already logged why; only a missing mesh name is
        // reported here.
        if (model)
            Log::error("Model '" + std::string(reference.substr(0, hash)) + "' has no mesh '" +
                       std::string(reference.substr(hash + 1)) + "'");
        std::lock_guard<std::mutex> hold(c.lock);
        c.missing.emplace(reference);
    }
    return mesh;
}

// Also forgets the misses, so a reference that failed before is looked up on disk again. Models
// and meshes still held elsewhere by shared pointers live on.
void Model::unloadCache() {
    Cache& c = cache();
    std::lock_guard<std::mutex> hold(c.lock);
    c.models.clear();
    c.missing.clear();
}

}  // namespace eng
