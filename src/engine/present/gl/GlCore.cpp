/*
 * Draws a frame with three shader programs: lit meshes for a camera pass, coloured line segments
 * over it, and flat quads in window pixels. The function table and the GL objects are set up by
 * init, and the drawing methods rely on it having succeeded. For a pass, drawPass sets the view
 * and clears, then streams its items one after another through the same few buffers; drawLines
 * follows with its own viewport and blending. Flat drawing is a bracket: beginFlat binds program
 * and buffer, the setters and flatQuad work on that bound state, and endFlat releases it. The
 * methods switch GL state back behind them, because the next pass's clear and the flat quads
 * depend on it.
 */
#include "engine/present/gl/GlCore.h"

#include <SDL.h>
#include <SDL_opengl.h>

#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <vector>

#include "engine/math/Mathf.h"
#include "engine/platform/Quality.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture2D.h"

namespace eng {

namespace {

// The entry points past OpenGL 1.1, looked up through SDL once a context exists.
#define VELMOR_GL_FUNCS(X)                                           \
    X(PFNGLCREATESHADERPROC, glCreateShader)                         \
    X(PFNGLSHADERSOURCEPROC, glShaderSource)                         \
    X(PFNGLCOMPILESHADERPROC, glCompileShader)                       \
    X(PFNGLGETSHADERIVPROC, glGetShaderiv)                           \
    X(PFNGLGETSHADERINFOLOGPROC, glGetShaderInfoLog)                 \
    X(PFNGLDELETESHADERPROC, glDeleteShader)                         \
    X(PFNGLCREATEPROGRAMPROC, glCreateProgram)                       \
    X(PFNGLATTACHSHADERPROC, glAttachShader)                         \
    X(PFNGLBINDATTRIBLOCATIONPROC, glBindAttribLocation)             \
    X(PFNGLLINKPROGRAMPROC, glLinkProgram)                           \
    X(PFNGLGETPROGRAMIVPROC, glGetProgramiv)                         \
    X(PFNGLGETPROGRAMINFOLOGPROC, glGetProgramInfoLog)               \
    X(PFNGLDELETEPROGRAMPROC, glDeleteProgram)                       \
    X(PFNGLUSEPROGRAMPROC, glUseProgram)                             \
    X(PFNGLGETUNIFORMLOCATIONPROC, glGetUniformLocation)             \
    X(PFNGLUNIFORMMATRIX4FVPROC, glUniformMatrix4fv)                 \
    X(PFNGLUNIFORM4FPROC, glUniform4f)                               \
    X(PFNGLUNIFORM3FPROC, glUniform3f)                               \
    X(PFNGLUNIFORM2FPROC, glUniform2f)                               \
    X(PFNGLUNIFORM1IPROC, glUniform1i)                               \
    X(PFNGLUNIFORM1FPROC, glUniform1f)                               \
    X(PFNGLGENVERTEXARRAYSPROC, glGenVertexArrays)                   \
    X(PFNGLBINDVERTEXARRAYPROC, glBindVertexArray)                   \
    X(PFNGLDELETEVERTEXARRAYSPROC, glDeleteVertexArrays)             \
    X(PFNGLGENBUFFERSPROC, glGenBuffers)                             \
    X(PFNGLBINDBUFFERPROC, glBindBuffer)                             \
    X(PFNGLBUFFERDATAPROC, glBufferData)                             \
    X(PFNGLDELETEBUFFERSPROC, glDeleteBuffers)                       \
    X(PFNGLVERTEXATTRIBPOINTERPROC, glVertexAttribPointer)           \
    X(PFNGLENABLEVERTEXATTRIBARRAYPROC, glEnableVertexAttribArray)   \
    X(PFNGLDISABLEVERTEXATTRIBARRAYPROC, glDisableVertexAttribArray) \
    X(PFNGLVERTEXATTRIB3FPROC, glVertexAttrib3f)                     \
    X(PFNGLACTIVETEXTUREPROC, glActiveTexture)                       \
    X(PFNGLGENERATEMIPMAPPROC, glGenerateMipmap)

// One pointer per entry in the list above, under the GL function's own name, so adding a line to
// the list both declares and loads it. They start null, which the destructor uses to tell whether
// loading ever happened.
struct Funcs {
#define VELMOR_GL_MEMBER(type, name) type name = nullptr;
    VELMOR_GL_FUNCS(VELMOR_GL_MEMBER)
#undef VELMOR_GL_MEMBER
};
// Shared by every GlCore and by the free functions here; init overwrites the pointers for
// whichever context is current at that moment.
Funcs gl;

const char* const kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel, uView, uProj;
uniform vec4 uUvTransform;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out float vDepth;
void main() {
    vUv = aUv * uUvTransform.xy + uUvTransform.zw;
    vec4 world = uModel * vec4(aPos, 1.0);
    vec4 view = uView * world;
    vWorld = world.xyz;
    vNormal = transpose(inverse(mat3(uModel))) * aNormal;
    vDepth = view.z;
    gl_Position = uProj * view;
}
)";

// Grey is mixed in before the light, so a coloured light still tints a grey surface: pure red at
// uGrayscale 1 becomes 0.299 in the three channels, and is then lit. A zero normal is replaced by
// straight up, since normalising it would divide by zero. Fog runs linearly between the two range
// values: with 10 and 50, a depth of 30 mixes in half the fog colour. Light and fog leave the
// alpha alone.
const char* const kMeshFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in float vDepth;
in vec2 vUv;
uniform vec4 uColor;
uniform vec3 uEye, uLightDir, uLight, uAmbient, uFogColor;
uniform int uFog;
uniform int uUseTex;
uniform sampler2D uTex;
uniform vec2 uFogRange;
uniform float uGrayscale;  // 0: own colours .. 1: the brightness alone
out vec4 outColor;
void main() {
    vec3 n = length(vNormal) > 0.0 ? normalize(vNormal) : vec3(0.0, 1.0, 0.0);
    if (dot(n, uEye - vWorld) < 0.0) n = -n;  // either side may face the eye
    float lambert = max(0.0, dot(n, -uLightDir));
    vec4 base = uUseTex != 0 ? uColor * texture(uTex, vUv) : uColor;
    base.rgb = mix(base.rgb, vec3(dot(base.rgb, vec3(0.299, 0.587, 0.114))), uGrayscale);
    vec3 c = base.rgb * (uAmbient + uLight * lambert);
    if (uFog != 0) {
        float f = clamp((vDepth - uFogRange.x) / (uFogRange.y - uFogRange.x), 0.0, 1.0);
        c = mix(c, uFogColor, f);
    }
    outColor = vec4(c, base.a);
}
)";

// Turns pixels with a top-left origin into clip space, flipping y: on an 800 by 600 screen the
// point (400, 150) lands at (0, 0.5). It divides by uScreen, which is why beginFlat keeps both
// sides at 1 or more.
const char* const kFlatVertex = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
uniform vec2 uScreen;
out vec2 vUv;
void main() {
    vUv = aUv;
    gl_Position = vec4(aPos.x / uScreen.x * 2.0 - 1.0, 1.0 - aPos.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

// The fade is the distance to the nearer clip edge over the softness: with a left edge at 100 and
// softness 20, a pixel centre at 105.5 keeps 0.275 of its alpha, and in a corner the two axes
// multiply. With zero softness uClip is not looked at, so hard edges have to come from the scissor
// box. The pixel position is rebuilt from gl_FragCoord, which holds while the viewport starts at
// 0, 0 and is uScreen high.
const char* const kFlatFragment = R"(#version 330 core
in vec2 vUv;
uniform vec4 uColor;
uniform int uUseTex;
uniform sampler2D uTex;
uniform vec2 uScreen;
uniform vec4 uClip;  // min x, min y, max x, max y in pixels from the top-left
uniform vec2 uSoft;  // fade widths inside the clip edges; 0: hard
uniform int uGray;   // the textured colour drawn as its brightness
uniform int uMask;   // a texture-mask clip: the alpha of uMaskTex at the pixel's mask uv
uniform sampler2D uMaskTex;
uniform vec3 uMaskU, uMaskV;  // planes from pixels (top-left origin) to the mask's uv, v up
out vec4 outColor;
void main() {
    outColor = uUseTex != 0 ? uColor * texture(uTex, vUv) : uColor;
    if (uUseTex != 0 && uGray != 0) outColor.rgb = vec3(dot(outColor.rgb, vec3(0.299, 0.587, 0.114)));
    vec2 p = vec2(gl_FragCoord.x, uScreen.y - gl_FragCoord.y);
    if (uMask != 0) {
        vec3 q = vec3(p, 1.0);
        vec2 m = vec2(dot(uMaskU, q), dot(uMaskV, q));
        if (m.x < 0.0 || m.x >= 1.0 || m.y < 0.0 || m.y >= 1.0) discard;
        // Pictures are uploaded top row first.
        outColor.a *= texture(uMaskTex, vec2(m.x, 1.0 - m.y)).a;
    }
    float fade = 1.0;
    if (uSoft.x > 0.0) fade *= clamp(min(p.x - uClip.x, uClip.z - p.x) / uSoft.x, 0.0, 1.0);
    if (uSoft.y > 0.0) fade *= clamp(min(p.y - uClip.y, uClip.w - p.y) / uSoft.y, 0.0, 1.0);
    outColor.a *= fade;
}
)";

// Segments are already in world space, so there is no model matrix. Locations 0 and 1 match the
// seven-float layout that init records for the line buffer.
const char* const kLineVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec4 aColor;
uniform mat4 uView, uProj;
out vec4 vColor;
void main() {
    vColor = aColor;
    gl_Position = uProj * uView * vec4(aPos, 1.0);
}
)";

const char* const kLineFragment = R"(#version 330 core
in vec4 vColor;
out vec4 outColor;
void main() {
    outColor = vColor;
}
)";

// Compiles one shader and gives its name, or 0 after deleting the failed object and putting the
// driver's log into error, cut to the 1024-byte buffer. GL never hands out 0 as a shader name, so
// callers can test for it.
GLuint compile(GLenum kind, const char* source, std::string* error) {
    const GLuint s = gl.glCreateShader(kind);
    gl.glShaderSource(s, 1, &source, nullptr);
    gl.glCompileShader(s);
    GLint ok = 0;
    gl.glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (ok) return s;
    char log[1024] = {};
    gl.glGetShaderInfoLog(s, sizeof log, nullptr, log);
    if (error) *error = std::string("shader: ") + log;
    gl.glDeleteShader(s);
    return 0;
}

// Builds a program from two sources, or gives 0 with the reason in error. Nothing is left behind
// on a failure: the vertex shader is deleted when the fragment shader does not compile, and the
// program when it does not link.
GLuint link(const char* vertex, const char* fragment, std::string* error) {
    const GLuint v = compile(GL_VERTEX_SHADER, vertex, error);
    if (!v) return 0;
    const GLuint f = compile(GL_FRAGMENT_SHADER, fragment, error);
    if (!f) {
        gl.glDeleteShader(v);
        return 0;
    }
    const GLuint p = gl.glCreateProgram();
    gl.glAttachShader(p, v);
    gl.glAttachShader(p, f);
    gl.glLinkProgram(p);
    // Deleting straight after the link only marks the shaders: GL keeps them while they are
    // attached and frees them along with the program.
    gl.glDeleteShader(v);
    gl.glDeleteShader(f);
    GLint ok = 0;
    gl.glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (ok) return p;
    char log[1024] = {};
    gl.glGetProgramInfoLog(p, sizeof log, nullptr, log);
    if (error) *error = std::string("program: ") + log;
    gl.glDeleteProgram(p);
    return 0;
}

}  // namespace

// Needs the context of init still current. Names that are still 0 are skipped, so it also cleans
// up after an init that stopped halfway, and the first test covers a table that was never loaded.
GlCore::~GlCore() {
    if (!gl.glDeleteProgram) return;
    if (meshProgram_) gl.glDeleteProgram(meshProgram_);
    if (flatProgram_) gl.glDeleteProgram(flatProgram_);
    if (lineProgram_) gl.glDeleteProgram(lineProgram_);
    // The map also holds 0 for paths whose picture could not be loaded.
    for (auto& [path, id] : textures_)
        if (id) glDeleteTextures(1, &id);
    const GLuint buffers[] = {positions_, normals_, uvs_, indices_, flatBuffer_, lineBuffer_};
    for (GLuint b : buffers)
        if (b) gl.glDeleteBuffers(1, &b);
    if (vao_) gl.glDeleteVertexArrays(1, &vao_);
    if (flatVao_) gl.glDeleteVertexArrays(1, &flatVao_);
    if (lineVao_) gl.glDeleteVertexArrays(1, &lineVao_);
}

// Loads the table, builds the programs, looks up the uniforms and records the vertex layouts, in
// that order, since each step uses the one before. On false the object may hold some programs
// already; the destructor releases them.
bool GlCore::init(std::string* error) {
    bool all = true;
// Loading goes on past a missing function, so error ends up naming the last one that was missing.
#define VELMOR_GL_LOAD(type, name)                                  \
    gl.name = reinterpret_cast<type>(SDL_GL_GetProcAddress(#name)); \
    if (!gl.name) {                                                 \
        all = false;                                                \
        if (error) *error = "missing " #name;                       \
    }
    VELMOR_GL_FUNCS(VELMOR_GL_LOAD)
#undef VELMOR_GL_LOAD
    if (!all) return false;
    // The three programs are all tried before the check, so with several failures error holds the
    // message of the last.
    meshProgram_ = link(kMeshVertex, kMeshFragment, error);
    flatProgram_ = link(kFlatVertex, kFlatFragment, error);
    lineProgram_ = link(kLineVertex, kLineFragment, error);
    if (!meshProgram_ || !flatProgram_ || !lineProgram_) return false;
    // A uniform that is not active in the linked program gives -1, and GL silently ignores values
    // set at -1.
    auto at = [](GLuint p, const char* n) { return gl.glGetUniformLocation(p, n); };
    uModel_ = at(meshProgram_, "uModel"), uView_ = at(meshProgram_, "uView"),
    uProj_ = at(meshProgram_, "uProj");
    uColor_ = at(meshProgram_, "uColor"), uEye_ = at(meshProgram_, "uEye");
    uLightDir_ = at(meshProgram_, "uLightDir"), uLight_ = at(meshProgram_, "uLight");
    uAmbient_ = at(meshProgram_, "uAmbient"), uFog_ = at(meshProgram_, "uFog");
    uFogColor_ = at(meshProgram_, "uFogColor"), uFogRange_ = at(meshProgram_, "uFogRange");
    uUseTex_ = at(meshProgram_, "uUseTex"), uTex_ = at(meshProgram_, "uTex");
    uUvTransform_ = at(meshProgram_, "uUvTransform");
    uGrayscale_ = at(meshProgram_, "uGrayscale");
    fScreen_ = at(flatProgram_, "uScreen"), fColor_ = at(flatProgram_, "uColor");
    fUseTex_ = at(flatProgram_, "uUseTex"), fTex_ = at(flatProgram_, "uTex");
    fClip_ = at(flatProgram_, "uClip"), fSoft_ = at(flatProgram_, "uSoft");
    fGray_ = at(flatProgram_, "uGray");
    fMask_ = at(flatProgram_, "uMask"), fMaskTex_ = at(flatProgram_, "uMaskTex");
    fMaskU_ = at(flatProgram_, "uMaskU"), fMaskV_ = at(flatProgram_, "uMaskV");
    lView_ = at(lineProgram_, "uView"), lProj_ = at(lineProgram_, "uProj");
    // This vertex array gets no layout here: drawPass sets its pointers per item, because normals
    // and uvs come and go with the mesh.
    gl.glGenVertexArrays(1, &vao_);
    gl.glGenBuffers(1, &positions_);
    gl.glGenBuffers(1, &normals_);
    gl.glGenBuffers(1, &uvs_);
    gl.glGenBuffers(1, &indices_);
    gl.glGenVertexArrays(1, &flatVao_);
    gl.glGenBuffers(1, &flatBuffer_);
    // An attribute pointer remembers the buffer bound when it is set, so the array and its buffer
    // are bound first. Later glBufferData calls replace the contents under the same buffer name,
    // and the layout stays valid.
    gl.glBindVertexArray(flatVao_);
    gl.glBindBuffer(GL_ARRAY_BUFFER, flatBuffer_);
    gl.glEnableVertexAttribArray(0);
    // A flat vertex is x, y, u, v: 16 bytes apart, with the uv starting at byte 8.
    gl.glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float), nullptr);
    gl.glEnableVertexAttribArray(1);
    gl.glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float),
                             reinterpret_cast<const void*>(2 * sizeof(float)));
    gl.glGenVertexArrays(1, &lineVao_);
    gl.glGenBuffers(1, &lineBuffer_);
    gl.glBindVertexArray(lineVao_);
    gl.glBindBuffer(GL_ARRAY_BUFFER, lineBuffer_);
    gl.glEnableVertexAttribArray(0);
    // A line vertex is a position and an RGBA colour: 28 bytes apart, with the colour starting at
    // byte 12. The order must match what drawLines writes.
    gl.glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 7 * sizeof(float), nullptr);
    gl.glEnableVertexAttribArray(1);
    gl.glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, 7 * sizeof(float),
                             reinterpret_cast<const void*>(3 * sizeof(float)));
    gl.glBindVertexArray(0);
    // GL errors stay recorded until read, so this one check covers the object setup above.
    return glGetError() == GL_NO_ERROR;
}

// The scissor box is what confines the clear to the pass's rectangle, as glClear takes no notice
// of the viewport. The test is left on for the caller to switch off. The depth clear works only
// while depth writes are enabled, which is why both drawPass versions turn the depth mask on again
// at their end.
void beginGlPass(const CameraPass& pass) {
    // the quality setting's sample count; effective where the context was made with sample buffers
    if (Quality::antiAliasing() > 0)
        glEnable(GL_MULTISAMPLE);
    else
        glDisable(GL_MULTISAMPLE);
    glEnable(GL_SCISSOR_TEST);
    glViewport(pass.x, pass.y, pass.width, pass.height);
    glScissor(pass.x, pass.y, pass.width, pass.height);
    if (pass.clear == CameraClear::SolidColor) {
        glClearColor(pass.background.r, pass.background.g, pass.background.b, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (pass.clear == CameraClear::Depth) {
        glClear(GL_DEPTH_BUFFER_BIT);
    }
}

// Values common to the pass are set once, then the items are drawn in list order, each streaming
// its own data. Each item's mesh pointer must be set, as it is dereferenced unchecked.
void GlCore::drawPass(const CameraPass& pass, const Lighting& light) {
    beginGlPass(pass);
    // Both sides of a triangle are drawn; the fragment shader turns the normal towards the eye.
    glDisable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    gl.glUseProgram(meshProgram_);
    gl.glUniformMatrix4fv(uView_, 1, GL_FALSE, pass.view.m);
    gl.glUniformMatrix4fv(uProj_, 1, GL_FALSE, pass.projection.m);
    gl.glUniform3f(uEye_, pass.eye.x, pass.eye.y, pass.eye.z);
    gl.glUniform3f(uLightDir_, light.direction.x, light.direction.y, light.direction.z);
    gl.glUniform3f(uLight_, light.light.r, light.light.g, light.light.b);
    gl.glUniform3f(uAmbient_, light.ambient.r, light.ambient.g, light.ambient.b);
    gl.glUniform1i(uFog_, light.fog ? 1 : 0);
    gl.glUniform3f(uFogColor_, light.fogColor.r, light.fogColor.g, light.fogColor.b);
    gl.glUniform2f(uFogRange_, light.fogStart, light.fogEnd);
    gl.glUniform1i(uTex_, 0);
    // textureOf and the bind below act on the active unit, which has to be the one uTex reads.
    gl.glActiveTexture(GL_TEXTURE0);
    gl.glBindVertexArray(vao_);
    for (const DrawItem& item : pass.items) {
        const Mesh& mesh = *item.mesh;
        const auto& tris = mesh.triangles(item.subMesh);
        if (tris.empty()) continue;
        // Either a colour alpha below 1 or a late enough queue makes an item blend. Alpha in the
        // picture alone does not: with colour alpha 1 and a lower queue the item is drawn opaque.
        const bool translucent = item.color.a < 1.0f || item.renderQueue >= Material::kTransparentQueue;
        if (translucent) {
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            // A translucent item is still hidden by nearer opaque ones, but does not hide what
            // comes after it. How overlapping translucent items look therefore depends on the
            // order of the list.
            glDepthMask(GL_FALSE);
        } else {
            glDisable(GL_BLEND);
            glDepthMask(GL_TRUE);
        }
        gl.glUniformMatrix4fv(uModel_, 1, GL_FALSE, item.model.m);
        gl.glUniform4f(uColor_, item.color.r, item.color.g, item.color.b, item.color.a);
        gl.glUniform1f(uGrayscale_, meshGrayscale(item));
        gl.glBindBuffer(GL_ARRAY_BUFFER, positions_);
        gl.glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices().size() * sizeof(Vec3)),
                        mesh.vertices().data(), GL_STREAM_DRAW);
        gl.glEnableVertexAttribArray(0);
        gl.glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vec3), nullptr);
        if (!mesh.normals().empty()) {
            gl.glBindBuffer(GL_ARRAY_BUFFER, normals_);
            gl.glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.normals().size() * sizeof(Vec3)),
                            mesh.normals().data(), GL_STREAM_DRAW);
            gl.glEnableVertexAttribArray(1);
            gl.glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vec3), nullptr);
        } else {
            // With the array off, the shader reads the constant set on the next line, so a mesh
            // without normals is lit as if facing up.
            gl.glDisableVertexAttribArray(1);
            gl.glVertexAttrib3f(1, 0, 1, 0);
        }
        const Material* material = item.renderer ? item.renderer->drawnMaterial(item.subMesh) : nullptr;
        // A mesh without uvs stays plain, and its material's picture is not even loaded.
        const GLuint tex = material && !mesh.uv().empty() ? textureOf(*material) : 0;
        gl.glUniform1i(uUseTex_, tex ? 1 : 0);
        if (tex) {
            glBindTexture(GL_TEXTURE_2D, tex);
            gl.glUniform4f(uUvTransform_, material->textureScale.x, material->textureScale.y,
                           material->textureOffset.x, material->textureOffset.y);
            gl.glBindBuffer(GL_ARRAY_BUFFER, uvs_);
            gl.glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.uv().size() * sizeof(Vec2)),
                            mesh.uv().data(), GL_STREAM_DRAW);
            gl.glEnableVertexAttribArray(2);
            gl.glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vec2), nullptr);
        } else {
            gl.glDisableVertexAttribArray(2);
        }
        // The index buffer binding is part of the bound vertex array, so this has to happen while
        // vao_ is bound.
        gl.glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
        gl.glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(tris.size() * sizeof(std::uint16_t)),
                        tris.data(), GL_STREAM_DRAW);
        // Indices are 16 bits wide, so a mesh can address vertices 0 to 65535.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(tris.size()), GL_UNSIGNED_SHORT, nullptr);
    }
    gl.glBindVertexArray(0);
    gl.glUseProgram(0);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
}

void GlCore::drawLines(const CameraPass& pass, const std::vector<DebugLine>& lines) {
    if (lines.empty()) return;
    // Clearing keeps the memory, so steady line counts cost no new allocation.
    lineVertices_.clear();
    for (const DebugLine& l : lines) {
        const Color& c = l.color;
        for (const Vec3& p : {l.from, l.to}) {
            // Seven floats per end point: two segments make four vertices and 28 floats.
            const float v[] = {p.x, p.y, p.z, c.r, c.g, c.b, c.a};
            lineVertices_.insert(lineVertices_.end(), std::begin(v), std::end(v));
        }
    }
    // The pass's viewport again: drawPass has switched its scissor off.
    glViewport(pass.x, pass.y, pass.width, pass.height);
    glEnable(GL_SCISSOR_TEST);
    glScissor(pass.x, pass.y, pass.width, pass.height);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    gl.glUseProgram(lineProgram_);
    gl.glUniformMatrix4fv(lView_, 1, GL_FALSE, pass.view.m);
    gl.glUniformMatrix4fv(lProj_, 1, GL_FALSE, pass.projection.m);
    gl.glBindVertexArray(lineVao_);
    gl.glBindBuffer(GL_ARRAY_BUFFER, lineBuffer_);
    gl.glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(lineVertices_.size() * sizeof(float)),
                    lineVertices_.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(lines.size() * 2));
    gl.glBindVertexArray(0);
    gl.glUseProgram(0);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_SCISSOR_TEST);
}

unsigned GlCore::textureOf(const Material& material) {
    // Materials hold a texture path: the upload is made once per path, the first time it is drawn.
    if (material.texture.empty()) return 0;
    // A path that failed before is found here as 0, so a broken picture is not read again for each
    // item.
    if (auto it = textures_.find(material.texture); it != textures_.end()) return it->second;
    GLuint id = 0;
    if (auto tex = Texture2D::load(material.texture)) {
        const codec::RgbaImage& img = tex->image();
        glGenTextures(1, &id);
        glBindTexture(GL_TEXTURE_2D, id);
        const bool point = tex->filterMode == FilterMode::Point;
        // Smooth textures blend between mipmap levels when shrunk; point textures keep hard texels
        // and read the full-size level. The choice is made at upload and stays with the path.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, point ? GL_NEAREST : GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, point ? GL_NEAREST : GL_LINEAR);
        // Model textures tile across their faces.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        // Pictures are kept top row first; GL counts rows from the bottom, as uv v does.
        std::vector<std::uint8_t> flipped(img.rgba.size());
        const std::size_t stride = static_cast<std::size_t>(img.width) * 4;
        // Output row y takes source row height - 1 - y: with three rows, row 0 comes from row 2.
        // The image must hold width times height times 4 bytes.
        for (int y = 0; y < img.height; ++y)
            std::copy_n(img.rgba.data() + static_cast<std::size_t>(img.height - 1 - y) * stride, stride,
                        flipped.data() + static_cast<std::size_t>(y) * stride);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, img.width, img.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     flipped.data());
        gl.glGenerateMipmap(GL_TEXTURE_2D);
    }
    // Stored on failure too, with id 0.
    textures_.emplace(material.texture, id);
    return id;
}

// Opens the bracket that flatQuad and the setFlat calls need: their uniforms go to the program in
// use, and their vertices to the bound buffer.
void GlCore::beginFlat(int width, int height) {
    flatW_ = width > 0 ? width : 1;
    flatH_ = height > 0 ? height : 1;
    glViewport(0, 0, flatW_, flatH_);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    gl.glUseProgram(flatProgram_);
    gl.glUniform2f(fScreen_, static_cast<float>(flatW_), static_cast<float>(flatH_));
    gl.glUniform1i(fTex_, 0);
    // Uniform values live on in the program, so softness, grey and mask are cleared here, or the
    // last quad of an earlier bracket could still affect the first of this one.
    gl.glUniform2f(fSoft_, 0, 0);
    gl.glUniform1i(fGray_, 0);
    gl.glUniform1i(fMask_, 0);
    gl.glUniform1i(fMaskTex_, 1);
    gl.glActiveTexture(GL_TEXTURE0);
    gl.glBindVertexArray(flatVao_);
    gl.glBindBuffer(GL_ARRAY_BUFFER, flatBuffer_);
}

void GlCore::flatQuad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1, Color c,
                      unsigned texture) {
    // Two triangles share the diagonal from (x0, y0) to (x1, y1). The pair u0, v0 belongs to the
    // corner x0, y0, the top-left one when y0 is the smaller y.
    const float v[] = {x0, y0, u0, v0, x1, y0, u1, v0, x1, y1, u1, v1,
                       x0, y0, u0, v0, x1, y1, u1, v1, x0, y1, u0, v1};
    gl.glBufferData(GL_ARRAY_BUFFER, sizeof v, v, GL_STREAM_DRAW);
    gl.glUniform4f(fColor_, c.r, c.g, c.b, c.a);
    gl.glUniform1i(fUseTex_, texture ? 1 : 0);
    if (texture) glBindTexture(GL_TEXTURE_2D, texture);
    glDrawArrays(GL_TRIANGLES, 0, 6);
}

void GlCore::setFlatSoftClip(float x0, float y0, float x1, float y1, float softX, float softY) {
    gl.glUniform4f(fClip_, x0, y0, x1, y1);
    gl.glUniform2f(fSoft_, softX, softY);
}

// Holds for later quads until called with 0, which only switches the mask off and leaves the
// planes as they were.
void GlCore::setFlatMask(unsigned texture, Vec3 u, Vec3 v) {
    gl.glUniform1i(fMask_, texture ? 1 : 0);
    if (!texture) return;
    gl.glUniform3f(fMaskU_, u.x, u.y, u.z);
    gl.glUniform3f(fMaskV_, v.x, v.y, v.z);
    gl.glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, texture);
    // Back to unit 0, since flatQuad binds its picture on whichever unit is active.
    gl.glActiveTexture(GL_TEXTURE0);
}

void GlCore::setFlatGray(bool gray) {
    gl.glUniform1i(fGray_, gray ? 1 : 0);
}

void GlCore::endFlat() {
    gl.glBindVertexArray(0);
    gl.glUseProgram(0);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
}

}  // namespace eng
