#pragma once
// A material: a shader name, a main colour, named values (floats, colours, vectors) such as
// "_MainColor" or "_Fade", a main texture path with offset and scale, and a render queue.
//
// Sharing: materials loaded by path are shared (Material::load answers one const instance per path);
// a renderer that changes its material works on its own copy (MeshRenderer::material()), so the
// shared one, and every other renderer using it, stays as loaded.
//
// File form (".mat.json", every key optional):
//   { "shader": "Unlit/Color", "color": [1, 0, 0, 1], "renderQueue": 2000,
//     "texture": "Textures/rails", "offset": [0, 0], "scale": [1, 1],
//     "floats": { "_Fade": 1 }, "colors": { "_MainColor": "#ff8800" }, "vectors": { "_Distort": [0, 0, 0, 0]
//     } }
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec4.h"

namespace eng {

// Named values set on one renderer over its material, without copying the material.
class PropertyBlock {
  public:
    void setFloat(const std::string& name, float v) { floats_[name] = v; }
    void setColor(const std::string& name, Color c) { colors_[name] = c; }
    void setVector(const std::string& name, Vec4 v) { vectors_[name] = v; }
    std::optional<float> getFloat(std::string_view name) const;
    std::optional<Color> getColor(std::string_view name) const;
    std::optional<Vec4> getVector(std::string_view name) const;
    bool empty() const { return floats_.empty() && colors_.empty() && vectors_.empty(); }
    void clear() { floats_.clear(), colors_.clear(), vectors_.clear(); }

  private:
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, Color, std::less<>> colors_;
    std::map<std::string, Vec4, std::less<>> vectors_;
};

class Material {
  public:
    // Queues from this value on are drawn after the opaque ones, back to front.
    static constexpr int kTransparentQueue = 3000;

    std::string name;
    std::string shader = "Unlit/Color";
    Color color = Color::white();  // also read and written as "_Color"
    int renderQueue = 2000;
    std::string texture;  // resource path of the main texture; empty: none
    Vec2 textureOffset = Vec2::zero();
    Vec2 textureScale = Vec2::one();

    // Named values. "_Color" is `color`; a missing name answers the default.
    void setFloat(const std::string& name, float v);
    float getFloat(std::string_view name, float def = 0.0f) const;
    void setColor(const std::string& name, Color c);
    Color getColor(std::string_view name, Color def = Color::white()) const;
    void setVector(const std::string& name, Vec4 v);
    Vec4 getVector(std::string_view name, Vec4 def = {}) const;
    bool hasProperty(std::string_view name) const;
    // Offsets of named textures; "_MainTex" is the main texture's `textureOffset`.
    void setTextureOffset(const std::string& name, Vec2 offset);
    Vec2 getTextureOffset(std::string_view name) const;
    Vec2 mainTextureOffset() const { return textureOffset; }
    void setMainTextureOffset(Vec2 offset) { textureOffset = offset; }

    // The colour primitives are drawn with: "_MainColor" when set, else `color`, each overridden by
    // the block's value of the same name; alpha times "_Fade" when set.
    Color drawColor(const PropertyBlock* block = nullptr) const;

    // From the file form above; nullopt, logged with `source`, when a key holds a value of the wrong kind.
    static std::optional<Material> fromJson(const nlohmann::json& j, std::string source);
    // The shared material of a ".mat.json" resource path; null, logged, when missing or broken.
    static std::shared_ptr<const Material> load(std::string_view path);
    // Forgets shared materials (renderers keep the ones they hold).
    static void unloadCache();

  private:
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, Color, std::less<>> colors_;
    std::map<std::string, Vec4, std::less<>> vectors_;
    std::map<std::string, Vec2, std::less<>> offsets_;
};

}  // namespace eng
